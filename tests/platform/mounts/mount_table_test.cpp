#include "mounts/mount_table.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace wdx::mounts {
namespace {

// A mount table as the kernel writes it: the root file system, a local disk,
// network shares and exports, one local disk mounted inside a share, and
// two mounts on one point of which the later one counts.
const char* const table = R"(22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw
30 22 0:40 / /mnt/k rw,relatime shared:7 - cifs //winhost/d$ rw,vers=3.0
31 22 0:41 / /mnt/data rw,relatime - smb3 //winhost/data rw
32 22 0:42 / /srv/db rw,relatime shared:9 master:2 - nfs fileserver:/export/db rw
33 22 0:43 / /mnt/n rw - nfs4 nas:/ rw
34 30 8:2 / /mnt/k/local rw - ext4 /dev/sdb1 rw
35 22 0:44 /sub/folder /mnt/bound rw - cifs //winhost/share rw
36 22 0:45 / /mnt/my\040share rw - cifs //winhost/with\040blank rw
37 22 0:46 / /mnt/twice rw - ext4 /dev/sdc1 rw
38 22 0:47 / /mnt/twice rw - nfs later:/vol rw
not a mount line
39 22 0:48 / relative rw - cifs //bad/entry rw
)";

struct Case {
    const char* path;
    const char* expected;
};

TEST(MountTable, GivesFilesOnNetworkMountsInTheServersForm) {
    const MountTable mounts = MountTable::parse(QString::fromUtf8(table));
    const Case cases[] = {
        // A share ending in "$" names a drive: the "$" goes.
        {"/mnt/k/data/db.gdb", R"(\\winhost\d:\data\db.gdb)"},
        // Any other share name stays whole.
        {"/mnt/data/x.gdb", R"(\\winhost\data:\x.gdb)"},
        {"/srv/db/a/b.fdb", "fileserver:/export/db/a/b.fdb"},
        {"/mnt/n/x.fdb", "nas:/x.fdb"},
        // The folder of the share that is mounted comes before the rest.
        {"/mnt/bound/x.gdb", R"(\\winhost\share:\sub\folder\x.gdb)"},
        {"/mnt/my share/isc4.gdb", R"(\\winhost\with blank:\isc4.gdb)"},
        {"/mnt/twice/y.fdb", "later:/vol/y.fdb"},
        // Local files, also one on a disk mounted inside a share, and a
        // folder whose name only begins like a mount point.
        {"/home/user/db.gdb", "/home/user/db.gdb"},
        {"/mnt/k/local/db.gdb", "/mnt/k/local/db.gdb"},
        {"/mnt/kk/db.gdb", "/mnt/kk/db.gdb"},
        {"relative/db.gdb", "relative/db.gdb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(serverFormOf(QString::fromUtf8(c.path), mounts), QString::fromUtf8(c.expected))
            << c.path;
}

TEST(MountTable, SkipsLinesWithoutTheFormat) {
    const MountTable mounts = MountTable::parse(QString::fromUtf8(table));
    EXPECT_EQ(mounts.entries().size(), 10u);
    const MountEntry* blank = mounts.mountOf(QStringLiteral("/mnt/my share/a"));
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->source, QStringLiteral("//winhost/with blank"));
    EXPECT_EQ(blank->fsType, QStringLiteral("cifs"));
}

TEST(MountTable, ReadsAFileAndTakesAMissingOneAsEmpty) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("mountinfo"));
    std::ofstream(path.toStdString()) << table;
    EXPECT_EQ(serverFormOf(QStringLiteral("/mnt/data/x.gdb"), MountTable::read(path)),
              QStringLiteral(R"(\\winhost\data:\x.gdb)"));
    const MountTable none = MountTable::read(dir.filePath(QStringLiteral("missing")));
    EXPECT_TRUE(none.entries().empty());
    EXPECT_EQ(serverFormOf(QStringLiteral("/mnt/data/x.gdb"), none),
              QStringLiteral("/mnt/data/x.gdb"));
}

TEST(MountTable, ReadsTheRunningProcesssTable) {
    const MountTable own = MountTable::read();
    ASSERT_FALSE(own.entries().empty());
    EXPECT_NE(own.mountOf(QStringLiteral("/")), nullptr);
}

} // namespace
} // namespace wdx::mounts
