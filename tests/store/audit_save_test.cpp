// What a save ran, read back from the audit log: each statement with the
// login, the database and its outcome, the refused one with the server's text.
#include "audit/audit_log.h"
#include "save_fixture.h"
#include "store/load/load.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace wdx::store;
namespace test = wdx::test;

namespace {

// One line of the log, by its fields.
struct Logged {
    // The fields in their order in the log, without the first one of each line, which logged()
    // leaves out.
    std::string action, login, role, database, outcome, statement, message;
};

// Points the state folder at a temporary directory, so each test reads a log of its own and the
// user's real one stays untouched.
class AuditSaveTest : public test::SaveTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_state.isValid());
        m_savedState = qgetenv("XDG_STATE_HOME");
        // Set before the base fixture starts, so that whatever it logs goes to the temporary
        // folder as well.
        qputenv("XDG_STATE_HOME", m_state.path().toUtf8());
        SaveTest::SetUp();
    }
    // A variable that was unset comes back as an empty one, which the state folder treats the same
    // way.
    void TearDown() override { qputenv("XDG_STATE_HOME", m_savedState); }

    std::vector<Logged> logged() const {
        QFile file(wdx::audit::AuditLog::defaultPath());
        std::vector<Logged> lines;
        // Without a log file the list is empty, and the checks on the lines then fail in the test
        // itself.
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        // The newline at the end of the file yields one last empty piece, which is passed over;
        // any other line without eight fields is reported as a failure.
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> f = line.split('\t');
            if (f.size() == 8)
                lines.push_back({f[1].toStdString(), f[2].toStdString(), f[3].toStdString(),
                                 f[4].toStdString(), f[5].toStdString(), f[6].toStdString(),
                                 f[7].toStdString()});
            else if (!line.isEmpty())
                ADD_FAILURE() << "a line of " << f.size() << " fields: " << line.toStdString();
        }
        return lines;
    }

private:
    QTemporaryDir m_state;
    QByteArray m_savedState;
};

// Looks for both fragments anywhere in the statement, so the tests do not depend on its full
// wording.
bool mentions(const Logged& line, const std::string& a, const std::string& b) {
    return line.statement.find(a) != std::string::npos &&
           line.statement.find(b) != std::string::npos;
}

} // namespace

TEST_F(AuditSaveTest, EveryStatementOfASaveIsLoggedDoneWithLoginAndDatabase) {
    set("BOB", "T_UNGRANTED", PrivilegeKind::Select, true, false);
    set("ALICE", "T_ORDERS", PrivilegeKind::Select, false, false);
    ASSERT_TRUE(save().empty());

    const std::vector<Logged> lines = logged();
    // Two edits, two lines: one grant and one revoke, with nothing else logged by the fixture.
    ASSERT_EQ(lines.size(), 2u);
    for (const Logged& line : lines) {
        EXPECT_EQ(line.action, "save");
        EXPECT_EQ(line.login, "SYSDBA");
        EXPECT_EQ(line.role, "-");
        EXPECT_EQ(line.database, database);
        EXPECT_EQ(line.outcome, "done");
        EXPECT_EQ(line.message, "");
    }
    const auto logs = [&lines](const std::string& a, const std::string& b) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const Logged& l) { return mentions(l, a, b); });
    };
    EXPECT_TRUE(logs("GRANT SELECT ON \"T_UNGRANTED\"", "BOB"));
    EXPECT_TRUE(logs("REVOKE SELECT ON \"T_ORDERS\"", "ALICE"));
}

TEST_F(AuditSaveTest, AStatementTheServerRefusesIsLoggedWithTheServersText) {
    // ALICE may pass on her SELECT, not an INSERT she does not hold.
    connection.close();
    // The privileges are loaded again after the change of login, so that the edits are made and
    // saved as ALICE.
    openAs("ALICE");
    load();
    set("ZED", "T_ORDERS", PrivilegeKind::Select, true, false);
    set("ZED", "T_ORDERS", PrivilegeKind::Insert, true, false);
    const SlotFailures failures = save();
    // One of the two edits fails; this also makes front() valid below.
    ASSERT_EQ(failures.size(), 1u);

    const std::vector<Logged> lines = logged();
    const auto refused = std::find_if(lines.begin(), lines.end(),
                                      [](const Logged& l) { return l.outcome == "refused"; });
    // Must hold before the iterator is used.
    ASSERT_NE(refused, lines.end());
    EXPECT_TRUE(mentions(*refused, "GRANT INSERT", "ZED")) << refused->statement;
    EXPECT_EQ(refused->login, "ALICE");
    // An empty message would be found in any text, so the comparison below means something only
    // after this check.
    EXPECT_NE(refused->message, "");
    // Compares the first 20 characters, or the whole message if it is shorter; the two texts may
    // differ after that.
    EXPECT_NE(failures.front().message.find(refused->message.substr(0, 20)), std::string::npos)
        << failures.front().message << " / " << refused->message;
    // The refused statement does not take the other one with it: the SELECT grant of the same save
    // is logged as done.
    const auto done = std::find_if(lines.begin(), lines.end(), [](const Logged& l) {
        return l.outcome == "done" && mentions(l, "GRANT SELECT", "ZED");
    });
    EXPECT_NE(done, lines.end()) << "the grant she may make is saved and logged";
}
