#include "mounts/mount_table.h"

#include <QFile>
#include <QStringList>

#include <optional>

namespace wdx::mounts {

namespace {

// The kernel writes blanks, tabs, newlines and backslashes of a field as
// three octal digits after a backslash.
QString unescapeField(const QString& field) {
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        if (c == u'\\' && i + 3 < field.size()) {
            const QString digits = field.mid(i + 1, 3);
            bool ok = false;
            const int code = digits.toInt(&ok, 8);
            if (ok && digits.size() == 3) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Fields: id, parent id, major:minor, root, mount point, options, optional
// fields up to "-", then type, source and super options.
bool parseLine(const QString& line, MountEntry& entry) {
    const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
    if (fields.size() < 10)
        return false;
    const qsizetype separator = fields.indexOf(QStringLiteral("-"), 6);
    if (separator < 0 || separator + 2 >= fields.size())
        return false;
    entry.root = unescapeField(fields[3]);
    entry.mountPoint = unescapeField(fields[4]);
    entry.fsType = unescapeField(fields[separator + 1]);
    entry.source = unescapeField(fields[separator + 2]);
    return entry.mountPoint.startsWith(u'/');
}

// The part of path below the mount point, with its leading "/" (empty for
// the mount point itself); none when path is not below it.
std::optional<QString> pathBelow(const QString& path, const QString& mountPoint) {
    if (mountPoint == QLatin1String("/"))
        return path == mountPoint ? QString() : path;
    if (path == mountPoint)
        return QString();
    if (path.startsWith(mountPoint) && path[mountPoint.size()] == u'/')
        return path.mid(mountPoint.size());
    return std::nullopt;
}

bool isCifs(const QString& type) {
    return type == QLatin1String("cifs") || type == QLatin1String("smb3") ||
           type == QLatin1String("smbfs");
}

bool isNfs(const QString& type) {
    return type == QLatin1String("nfs") || type == QLatin1String("nfs4");
}

// The path inside the exported file system: the mounted folder, then the
// rest below the mount point.
QString insidePath(const MountEntry& mount, const QString& below) {
    const QString root = mount.root == QLatin1String("/") ? QString() : mount.root;
    return root + below;
}

QString cifsForm(const MountEntry& mount, const QString& inside) {
    // "//host/share" names the share as "\\host\share".
    if (!mount.source.startsWith(QLatin1String("//")))
        return {};
    QString share = mount.source;
    while (share.endsWith(u'/') && share.size() > 2)
        share.chop(1);
    share.replace(u'/', u'\\');
    if (share.endsWith(u'$'))
        share.chop(1);
    QString rest = inside.isEmpty() ? QStringLiteral("/") : inside;
    rest.replace(u'/', u'\\');
    return share + u':' + rest;
}

QString nfsForm(const MountEntry& mount, const QString& inside) {
    const qsizetype colon = mount.source.indexOf(u':');
    if (colon <= 0)
        return {};
    QString exported = mount.source;
    while (exported.endsWith(u'/') && exported.size() > colon + 2)
        exported.chop(1);
    if (inside.isEmpty())
        return exported;
    if (exported.endsWith(u'/'))
        exported.chop(1);
    return exported + inside;
}

} // namespace

QString MountTable::defaultPath() {
    return QStringLiteral("/proc/self/mountinfo");
}

MountTable MountTable::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The kernel's files report no size: read until the end.
    return parse(QString::fromUtf8(file.readAll()));
}

MountTable MountTable::parse(const QString& text) {
    MountTable table;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        MountEntry entry;
        if (parseLine(line, entry))
            table.m_entries.push_back(std::move(entry));
    }
    return table;
}

const MountEntry* MountTable::mountOf(const QString& path) const {
    const MountEntry* found = nullptr;
    for (const MountEntry& entry : m_entries) {
        if (!pathBelow(path, entry.mountPoint))
            continue;
        if (!found || entry.mountPoint.size() >= found->mountPoint.size())
            found = &entry;
    }
    return found;
}

QString serverFormOf(const QString& path, const MountTable& table) {
    const MountEntry* mount = table.mountOf(path);
    if (!mount)
        return path;
    const QString inside = insidePath(*mount, *pathBelow(path, mount->mountPoint));
    QString form;
    if (isCifs(mount->fsType))
        form = cifsForm(*mount, inside);
    else if (isNfs(mount->fsType))
        form = nfsForm(*mount, inside);
    return form.isEmpty() ? path : form;
}

} // namespace wdx::mounts
