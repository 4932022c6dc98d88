#include "aliases/databases_conf.h"

#include <QFile>
#include <QStringView>

#include <algorithm>

namespace wdx::aliases {

namespace {

constexpr auto DefaultConfPath = "/etc/firebird/3.0/databases.conf";
constexpr auto LocalServerPrefix = "localhost:";

// The line without its comment: "#" outside double quotes starts one.
QStringView withoutComment(QStringView line) {
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('"'))
            quoted = !quoted;
        else if (line[i] == QLatin1Char('#') && !quoted)
            return line.left(i);
    }
    return line;
}

AliasDefinition serverAlias(const QString& name) {
    return {name,
            QLatin1String(IntrbaseDriver),
            {QLatin1String(ServerNameParam) + QLatin1Char('=') + QLatin1String(LocalServerPrefix) +
             name}};
}

int braceBalance(QStringView text) {
    return static_cast<int>(text.count(QLatin1Char('{')) - text.count(QLatin1Char('}')));
}

// Reads one line outside a settings block: an alias definition "name = path",
// perhaps opening a block. Returns the block depth after the line.
int readDefinition(QStringView line, AliasDefinitions& aliases) {
    const qsizetype brace = line.indexOf(QLatin1Char('{'));
    const QStringView definition = brace < 0 ? line : line.left(brace).trimmed();
    const int depth = brace < 0 ? 0 : std::max(0, braceBalance(line.mid(brace)));
    const qsizetype equals = definition.indexOf(QLatin1Char('='));
    if (equals < 0)
        return depth;
    const QString name = definition.left(equals).trimmed().toString();
    const QStringView path = definition.mid(equals + 1).trimmed();
    if (!name.isEmpty() && !path.isEmpty() && !findAlias(aliases, name))
        aliases.push_back(serverAlias(name));
    return depth;
}

} // namespace

QString DatabasesConf::defaultPath() {
    return QLatin1String(DefaultConfPath);
}

AliasDefinitions DatabasesConf::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return parse(QString::fromUtf8(file.readAll()));
}

AliasDefinitions DatabasesConf::parse(const QString& text) {
    AliasDefinitions aliases;
    // Lines inside the braces of a block are settings of the alias before it.
    int depth = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = withoutComment(line).trimmed();
        if (line.isEmpty())
            continue;
        if (depth > 0)
            depth = std::max(0, depth + braceBalance(line));
        else
            depth = readDefinition(line, aliases);
    }
    return aliases;
}

} // namespace wdx::aliases
