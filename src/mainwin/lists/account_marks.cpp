#include "mainwin/lists/account_marks.h"

#include "mainwin/grid/row_icons.h"
#include "mainwin/lists/list_rows.h"

#include <QBrush>
#include <QFont>
#include <QListWidget>
#include <QListWidgetItem>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace wdx::mainwin {

namespace {

bool anyAdmin(const std::vector<accounts::AccountSummary>& accounts) {
    return std::any_of(accounts.begin(), accounts.end(),
                       [](const accounts::AccountSummary& a) { return a.admin; });
}

bool noneActive(const std::vector<accounts::AccountSummary>& accounts) {
    return !accounts.empty() &&
           std::none_of(accounts.begin(), accounts.end(),
                        [](const accounts::AccountSummary& a) { return a.active; });
}

} // namespace

std::vector<accounts::AccountSummary>
accountsNamed(const std::vector<accounts::AccountSummary>& all, const std::string& userName) {
    std::vector<accounts::AccountSummary> named;
    std::copy_if(all.begin(), all.end(), std::back_inserter(named),
                 [&userName](const accounts::AccountSummary& a) { return a.userName == userName; });
    return named;
}

QString accountHint(const std::vector<accounts::AccountSummary>& accounts) {
    // The InterBase layout keeps neither state nor flag: nothing to tell.
    if (std::all_of(accounts.begin(), accounts.end(),
                    [](const accounts::AccountSummary& a) { return a.plugin.empty(); }))
        return {};
    QStringList lines;
    for (const accounts::AccountSummary& account : accounts) {
        QStringList says;
        says << (account.active ? QStringLiteral("active")
                                : QStringLiteral("inactive: cannot log in"));
        if (account.admin)
            says << QStringLiteral("admin flag");
        const QString plugin = account.plugin.empty() ? QStringLiteral("account")
                                                      : QString::fromStdString(account.plugin);
        lines << plugin + QStringLiteral(": ") + says.join(QStringLiteral(", "));
    }
    return lines.join(u'\n');
}

QPixmap markedDecoration(const QPixmap& icon, bool admin, bool inactive) {
    if (icon.isNull() || (!admin && !inactive))
        return icon;
    QImage image = icon.toImage().convertToFormat(QImage::Format_ARGB32);
    if (inactive) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                const int grey = (qGray(p) + 255) / 2;
                image.setPixel(x, y, qRgba(grey, grey, grey, qAlpha(p)));
            }
        }
    }
    if (admin) {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.setBrush(QColor(255, 0, 0));
        const int side = std::max(4, image.width() / 2);
        painter.drawEllipse(image.width() - side, image.height() - side, side - 1, side - 1);
    }
    return QPixmap::fromImage(image);
}

void markAccountEntry(QListWidgetItem& item,
                      const std::vector<accounts::AccountSummary>& accounts) {
    const bool admin = anyAdmin(accounts);
    const bool inactive = noneActive(accounts);
    item.setData(Qt::DecorationRole,
                 markedDecoration(granteeDecoration(granteeOf(item)), admin, inactive));
    QFont font = item.listWidget() ? item.listWidget()->font() : item.font();
    font.setBold(admin);
    font.setItalic(inactive);
    item.setFont(font);
    if (inactive)
        item.setForeground(QBrush(QColor(128, 128, 128)));
    else
        item.setData(Qt::ForegroundRole, QVariant());
    item.setToolTip(accountHint(accounts));
    QStringList plugins;
    for (const accounts::AccountSummary& account : accounts)
        plugins << QString::fromStdString(account.plugin);
    item.setData(AccountPluginsRole, plugins);
}

} // namespace wdx::mainwin
