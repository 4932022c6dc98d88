// The settings of a real program run: kept from one run to the next in a
// file named after the program file, and a location that cannot be written
// costs one warning line and nothing else.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// An exit code of -1 stands for a run that did not end normally, so a comparison with 0 fails for
// a crash or a timeout as well.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class SettingsProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("bin"));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("config"));
    }

    // The probe program under another file name.
    QString install(const QString& name) const {
        const QString target = m_dir.filePath("bin/" + name);
        // QFile::copy does not overwrite, so a test can install each name once; the fresh folder
        // of every test makes the same name free again.
        EXPECT_TRUE(QFile::copy(QStringLiteral(WARDEX_SETTINGS_PROBE), target));
        return target;
    }

    ProgramRun run(const QString& program, const QStringList& args,
                   const QString& configFolder = QString()) const {
        // The system environment is kept and one variable replaced, so the child still finds its
        // libraries while its settings go to the test's folder.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME",
                   configFolder.isEmpty() ? m_dir.filePath("config") : configFolder);
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, args);
        ProgramRun result;
        // waitForFinished also returns false when the program could not be started, so that case
        // ends here too, with exitCode still -1.
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the program did not end";
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SettingsProcessTest, PathsSurviveARestartOfTheSameProgramFile) {
    const QString program = install("wardex");
    // The probe prints its lists before it adds its arguments, so a first run shows an empty
    // security path and no DB lines.
    ProgramRun first =
        run(program, {"--isc4", "srv:/sec/isc4.gdb", "srv:/data/a.fdb", "srv:/data/b.fdb"});
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, "ISC4 \n");
    EXPECT_TRUE(QFile::exists(m_dir.filePath("config/wardex.ini")));

    ProgramRun second = run(program, {"srv:/DATA/A.fdb"});
    EXPECT_EQ(second.exitCode, 0);
    // The path added last comes first: a was added before b, so b is listed before a.
    EXPECT_EQ(second.out, "DB srv:/data/b.fdb\nDB srv:/data/a.fdb\nISC4 srv:/sec/isc4.gdb\n");
    EXPECT_EQ(second.err, QString());
}

TEST_F(SettingsProcessTest, AProgramFileOfAnotherNameUsesAnotherFile) {
    const QString one = install("wardex");
    const QString two = install("wardex-copy");
    ASSERT_EQ(run(one, {"--isc4", "srv:/sec/isc4.gdb", "srv:/data/a.fdb"}).exitCode, 0);

    ProgramRun other = run(two, {"srv:/data/z.fdb"});
    EXPECT_EQ(other.exitCode, 0);
    EXPECT_EQ(other.out, "ISC4 \n"); // starts with empty lists
    EXPECT_TRUE(QFile::exists(m_dir.filePath("config/wardex-copy.ini")));

    // Runs without arguments add nothing, so they show what each program file has stored, after
    // both have written.
    EXPECT_EQ(run(one, {}).out, "DB srv:/data/a.fdb\nISC4 srv:/sec/isc4.gdb\n");
    EXPECT_EQ(run(two, {}).out, "DB srv:/data/z.fdb\nISC4 \n");
}

TEST_F(SettingsProcessTest, AnUnwritableLocationCostsOneWarningLineAndTheProgramEnds) {
    const QString program = install("wardex");
    // A plain file stands where a parent folder is needed, so "blocker/config" cannot be created,
    // whatever rights the user running the tests has.
    QFile blocker(m_dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // Both the window's value and the path lists fail to be written.
    ProgramRun r = run(program, {"--isc4", "srv:/sec/isc4.gdb", "srv:/data/a.fdb"},
                       m_dir.filePath("blocker/config"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "ISC4 \n");
    // Two failed writes must share one line, so the newlines are counted rather than the text
    // merely searched.
    EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.endsWith('\n'));
    EXPECT_TRUE(r.err.startsWith("wardex: warning:")) << r.err.toStdString();
}
