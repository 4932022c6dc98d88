#pragma once

#include <QString>

#include <vector>

namespace wdx::mounts {

// One line of the kernel's mount table (the format of /proc/self/mountinfo).
struct MountEntry {
    QString root;       // the folder of the file system that is mounted
    QString mountPoint; // where it is mounted
    QString fsType;     // "cifs", "nfs4", "ext4", ...
    QString source;     // "//host/share", "host:/export", "/dev/sda1", ...
};

// The mounts of a process, in the order the kernel lists them: a later mount
// on the same point hides an earlier one.
class MountTable {
public:
    // The table of the running process.
    static QString defaultPath();

    // Reads the table at path; a missing or unreadable file gives no mounts.
    static MountTable read(const QString& path = defaultPath());
    // Lines that do not have the format are skipped.
    static MountTable parse(const QString& text);

    const std::vector<MountEntry>& entries() const { return m_entries; }

    // The mount that holds the absolute path: the deepest mount point above
    // it, the last listed of equal ones; null when none does.
    const MountEntry* mountOf(const QString& path) const;

private:
    std::vector<MountEntry> m_entries;
};

// A file's path in the form in which the server of its network file system
// opens it: on a cifs or smb3 mount of //host/share, "\\host\share:" and the
// path inside the share with backslashes (a share name ending in "$" loses
// it, so //host/d$ gives the drive form \\host\d:\...); on an nfs mount of
// host:/export, "host:/export/" and the path inside. Any other path, and a
// path on no network file system, is given back unchanged.
QString serverFormOf(const QString& path, const MountTable& table);

} // namespace wdx::mounts
