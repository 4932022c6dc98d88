/*
 * Lists the aliases that use one driver and looks up an alias's server name; the short forms make
 * a temporary alias manager for a single call.
 */
#include "paths/alias_list.h"

#include "aliases/alias_manager.h"

namespace wdx::paths {

void fillAliasList(QStringList& list) {
    fillAliasList(list, aliases::AliasManager());
}

void fillAliasList(QStringList& list, const aliases::AliasManager& aliases) {
    list = aliases.aliasNames();
    // The index stays put after a removal, because the next name moves into that place.
    for (qsizetype i = 0; i < list.size();) {
        if (aliases.driverName(list[i]) == QLatin1String(aliases::IntrbaseDriver))
            ++i;
        else
            list.removeAt(i);
    }
    // Added after the filter, which would otherwise test it as an alias.
    list.prepend(QLatin1String(ManualPathEntry));
}

QString getAliasServerName(const QString& alias) {
    return getAliasServerName(alias, aliases::AliasManager());
}

QString getAliasServerName(const QString& alias, const aliases::AliasManager& aliases) {
    for (const QString& line : aliases.aliasParams(alias)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        if (line.left(equals).compare(QLatin1String(aliases::ServerNameParam),
                                      Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

} // namespace wdx::paths
