#pragma once

#include "accounts/account_store.h"

#include <QPixmap>
#include <QString>

#include <vector>

class QListWidgetItem;

namespace wdx::mainwin {

// The plugins of the accounts of a user list entry's name (a QStringList).
inline constexpr int AccountPluginsRole = Qt::UserRole + 1;

// The accounts of exactly that name.
std::vector<accounts::AccountSummary>
accountsNamed(const std::vector<accounts::AccountSummary>& all, const std::string& userName);
// The hint of a user with those accounts: per plugin, whether the account
// is inactive and whether it has the admin flag. Empty for none, and for
// accounts of the InterBase layout, which keeps neither.
QString accountHint(const std::vector<accounts::AccountSummary>& accounts);
// The user's icon with the marks of its accounts: greyed when none of them
// may log in, a red dot at its lower right when the name has the admin flag.
QPixmap markedDecoration(const QPixmap& icon, bool admin, bool inactive);
// Marks an entry of the user list as its accounts say: the icon, grey text
// for an account that cannot log in, bold for the admin flag, the hint, and
// the plugins (AccountPluginsRole). An entry without accounts loses its marks.
void markAccountEntry(QListWidgetItem& item, const std::vector<accounts::AccountSummary>& accounts);

} // namespace wdx::mainwin
