/*
 * Builds the list of aliases to choose from, keeping those of one driver below a fixed first
 * entry, and looks up an alias's server name among its "name=value" lines.
 */
#include "store/alias_list.h"

#include "platform/aliases/AliasManager.h"

namespace wdx::store {

void fillAliasList(QStringList& list) {
    fillAliasList(list, platform::AliasManager());
}

void fillAliasList(QStringList& list, const platform::AliasManager& aliases) {
    list = aliases.AliasNames();
    // The index moves on only past a kept name, as a removal shifts the next one into its place.
    for (qsizetype i = 0; i < list.size();) {
        if (aliases.DriverName(list[i]) == QLatin1String(platform::IntrbaseDriver))
            ++i;
        else
            list.removeAt(i);
    }
    list.prepend(QLatin1String(ManualPathEntry));
}

QString getAliasServerName(const QString& alias) {
    return getAliasServerName(alias, platform::AliasManager());
}

QString getAliasServerName(const QString& alias, const platform::AliasManager& aliases) {
    for (const QString& line : aliases.AliasParams(alias)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        // The value is all that follows the first "=", so later ones stay in it.
        if (line.left(equals).compare(QLatin1String(platform::ServerNameParam),
                                      Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

} // namespace wdx::store
