/*
 * Turns the text of an alias file into a list of alias definitions. read loads the file and hands
 * it to parse, which goes through it line by line: a header selects or creates an alias, and
 * addParam puts the lines below it into that alias. Lines with no selected alias are dropped.
 */
#include "aliases/alias_file.h"

#include "settings/settings_file.h"

#include <QFile>
#include <QStringView>

namespace wdx::aliases {

namespace {

constexpr auto AliasFileName = "wardex-aliases.conf";
constexpr auto DriverParam = "TYPE";

bool isComment(QStringView line) {
    return line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'));
}

// The name of a section header "[name]", or empty when the line is none or
// is broken.
QString sectionName(QStringView line) {
    if (!line.startsWith(QLatin1Char('[')) || !line.endsWith(QLatin1Char(']')))
        return {};
    return line.mid(1, line.size() - 2).trimmed().toString();
}

void addParam(AliasDefinition& alias, QStringView line) {
    // Only the first equals sign splits, so "A = b=c" is stored as "A=b=c".
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return;
    const QString name = line.left(equals).trimmed().toString();
    if (name.isEmpty())
        return;
    const QString value = line.mid(equals + 1).trimmed().toString();
    if (name.compare(QLatin1String(DriverParam), Qt::CaseInsensitive) == 0) {
        // The first TYPE with a value sets the driver, even across repeated sections; TYPE lines
        // never enter params.
        if (alias.driver.isEmpty())
            alias.driver = value;
        return;
    }
    alias.params.append(name + QLatin1Char('=') + value);
}

} // namespace

QString AliasFile::defaultPath() {
    return settings::SettingsFile::configFolder() + QLatin1Char('/') + QLatin1String(AliasFileName);
}

AliasDefinitions AliasFile::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return parse(QString::fromUtf8(file.readAll()));
}

AliasDefinitions AliasFile::parse(const QString& text) {
    AliasDefinitions aliases;
    // Index of the section being read; -1 before the first one and after a broken header.
    qsizetype current = -1;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || isComment(line))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const QString name = sectionName(line);
            // Cleared before the name is checked, so lines under a broken header do not land in
            // the alias above it.
            current = -1;
            if (name.isEmpty())
                continue;
            if (AliasDefinition* known = findAlias(aliases, name)) {
                // Kept as an index, since push_back may move the elements and leave a pointer
                // dangling.
                current = known - aliases.data();
            } else {
                aliases.push_back({name, {}, {}});
                current = static_cast<qsizetype>(aliases.size()) - 1;
            }
            continue;
        }
        if (current >= 0)
            addParam(aliases[static_cast<std::size_t>(current)], line);
    }
    return aliases;
}

} // namespace wdx::aliases
