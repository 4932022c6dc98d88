// A save of the grid's pending edits (as F2 does it: planned, the chain
// checked, written in one transaction, read back) against running the same
// GRANT statements with isql-fb from a script in one transaction, in one run
// on the load benchmark's database. Each round grants INSERT on every table
// to three users (6,000 slots) both ways and revokes it again between them,
// untimed.
//
//   save_bench <database> <work folder> [rounds]
//
// The last line reads "save/isql ratio: <number>".
#include "bench_support.h"
#include "store_calls.h"

#include "db/connection.h"
#include "db/transaction.h"
#include "jobs/session_worker.h"
#include "mainwin/pending_sql.h"
#include "mainwin/save_edits.h"
#include "store/store_session.h"
#include "store/write/write.h"

#include <QApplication>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace wdx;

namespace {

using wdx::bench::Clock;
using wdx::bench::median;
using wdx::bench::secondsSince;

constexpr int EditedUsers = 3;

// INSERT on every table for the edited users, granted or revoked as the
// grid edits it; the number of slots set.
int setInserts(store::StoreSession& module, const std::vector<std::string>& users, bool granted) {
    int set = 0;
    for (const store::CatalogueEntry& entry : module.objectCatalogue.entries()) {
        if (entry.type != store::ObjectType::Relation || entry.name.rfind("RDB$", 0) == 0 ||
            entry.name.rfind("MON$", 0) == 0 || entry.name.rfind("SEC$", 0) == 0)
            continue;
        for (const std::string& user : users) {
            module.privList.setCurrent({user}, entry.ref(), store::PrivilegeKind::Insert,
                                       {granted, false, module.login.user});
            ++set;
        }
    }
    return set;
}

const mainwin::ChainQuestion goOn = [](const store::SavePlan&) { return true; };

// A bar that keeps its position and shows nothing, for the store's write alone.
class QuietBar : public store::ProgressBar {
public:
    void setMaximum(int) override {}
    void setPosition(int position) override { m_position = position; }
    int position() const override { return m_position; }

private:
    int m_position = 0;
};

// The save as F2 runs it: planned and written on the session's worker.
bool saveQuietly(jobs::SessionWorker& worker) {
    const mainwin::SaveOutcome outcome = mainwin::saveEdits(worker, goOn);
    if (!outcome.refused.empty()) {
        std::fprintf(stderr, "refused: %s\n", outcome.refused.front().message.c_str());
        return false;
    }
    return true;
}

// The benchmark itself; main reports what it throws.
// Runs the statements that saving the pending edits would run as an isql-fb
// script in one transaction and puts the store's saved copy back; the seconds
// isql-fb took, none when it failed.
std::optional<double> timeIsqlScript(store::StoreSession& module, const std::string& database,
                                     const QString& script, const char* password) {
    QStringList lines{QStringLiteral("SET AUTODDL OFF;")};
    // The statements as the save runs them, one by one.
    lines << mainwin::plannedStatementsSql(store::planChanges(module));
    module.privList.restoreSaved();
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return std::nullopt;
    file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
    file.close();
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("ISC_PASSWORD"), QString::fromLocal8Bit(password));
    isql.setProcessEnvironment(env);
    isql.setStandardInputFile(script);
    const auto start = Clock::now();
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-ch"),
                QStringLiteral("UTF8"), QString::fromStdString(database)});
    if (!isql.waitForFinished(-1) || isql.exitCode() != 0) {
        std::fprintf(stderr, "isql-fb failed: %s\n", isql.readAllStandardError().constData());
        return std::nullopt;
    }
    return secondsSince(start);
}

int run(int argc, char* argv[]) {
    const auto arguments = wdx::bench::readArguments(argc, argv, "<database> <work folder>", 2, 5);
    if (!arguments)
        return 2;
    const std::string database = argv[1];
    const QString script = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/save.sql");
    const int rounds = arguments->rounds;
    const char* password = arguments->password;
    wdx::bench::offscreenUnlessSet();
    QApplication app(argc, argv);

    store::StoreSession module;
    db::Connection& connection = module.connection();
    connection.setDatabaseName(database);
    connection.setLoginPrompt(wdx::bench::sysdbaLogin(password));
    connection.open();
    bench::loadStore(module);

    std::vector<std::string> users;
    for (const store::Grantee& user : module.privList.grantees()) {
        if (user.type == store::ObjectType::User && user.name != "SYSDBA" && !user.isPublic() &&
            static_cast<int>(users.size()) < EditedUsers)
            users.push_back(user.name);
    }
    jobs::SessionWorker worker(module);

    std::vector<double> saveTimes;
    std::vector<double> applyTimes;
    std::vector<double> isqlTimes;
    int changed = 0;
    for (int round = 0; round < rounds; ++round) {
        // The program's save, as F2 runs it.
        changed = setInserts(module, users, true);
        auto start = Clock::now();
        if (!saveQuietly(worker))
            return 1;
        saveTimes.push_back(secondsSince(start));
        setInserts(module, users, false);
        if (!saveQuietly(worker))
            return 1;

        // The store's write alone, for comparison: planned beforehand.
        setInserts(module, users, true);
        const store::SavePlan plan = store::planChanges(module);
        QuietBar progress;
        start = Clock::now();
        if (!store::applyChanges(module, progress, plan).empty())
            return 1;
        applyTimes.push_back(secondsSince(start));
        setInserts(module, users, false);
        if (!saveQuietly(worker))
            return 1;

        // The same statements from a script, in one transaction.
        setInserts(module, users, true);
        const std::optional<double> isqlSeconds =
            timeIsqlScript(module, database, script, password);
        if (!isqlSeconds)
            return 1;
        isqlTimes.push_back(*isqlSeconds);
        bench::loadStore(module);
        setInserts(module, users, false);
        if (!saveQuietly(worker))
            return 1;
    }

    const double save = median(saveTimes);
    const double apply = median(applyTimes);
    const double isql = median(isqlTimes);
    std::printf("changed slots per save: %d\n", changed);
    std::printf("save (plan, write, read back): %.1f ms (median of %d)\n", save * 1000, rounds);
    std::printf("write and read back alone:     %.1f ms (median of %d)\n", apply * 1000, rounds);
    std::printf("isql-fb script:                %.1f ms (median of %d)\n", isql * 1000, rounds);
    std::printf("save/isql ratio: %.3f\n", save / isql);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return wdx::bench::runReportingErrors("save_bench", [&] { return run(argc, argv); });
}
