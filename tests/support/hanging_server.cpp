/*
 * Starts a private server through scripts/server and freezes or resumes its process with signals.
 * The constructor settles folder and port first, because runScript hands both to the script; then
 * it starts the server, reads the process id from firebird.pid and copies the database template
 * in. hang and goOn share m_hanging, which changes only when the signal could be sent. The
 * destructor resumes the server, stops it and removes the folder.
 */
#include "support/hanging_server.h"

#include "support/test_env.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace wdx::test {

namespace {

// A port nothing listens on now: the system's choice for a listener of our
// own, closed again.
int freePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves sin_port at 0, which asks the system to pick a port; getsockname
    // reads the choice back into the same structure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = probe >= 0 &&
                       bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (probe >= 0)
        close(probe);
    if (!bound)
        throw std::runtime_error("no free port for a private server");
    return ntohs(address.sin_port);
}

} // namespace

HangingServer::HangingServer(const std::string& name)
    : m_folder(std::filesystem::weakly_canonical(fixtureDir() + "/..").string() + "/hanging-" +
               name + "-" + std::to_string(getpid()))
    , m_port(freePort()) {
    runScript("start");
    std::ifstream pidFile(m_folder + "/firebird.pid");
    long pid = 0;
    if (!(pidFile >> pid) || pid <= 0) {
        // No destructor runs for an object whose constructor throws, so the server just started is
        // stopped here.
        runScript("stop");
        throw std::runtime_error("the private server of " + name + " left no process id");
    }
    m_pid = static_cast<pid_t>(pid);
    const std::string file = m_folder + "/privs.fdb";
    std::filesystem::copy_file(fixtureDir() + "/privs-template.fdb", file,
                               std::filesystem::copy_options::overwrite_existing);
    m_database = "127.0.0.1/" + std::to_string(m_port) + ":" + file;
}

HangingServer::~HangingServer() {
    try {
        // A process held by SIGSTOP cannot act on a request to shut down, so it is resumed before
        // the script stops it.
        goOn();
        runScript("stop");
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    } catch (const std::exception&) {
        // A destructor does not throw; the next start of this folder stops it.
    }
}

void HangingServer::hang() {
    // A second call sends no signal, and a failed kill leaves the flag as it was, so goOn has
    // nothing to undo.
    if (!m_hanging && kill(m_pid, SIGSTOP) == 0)
        m_hanging = true;
}

void HangingServer::goOn() {
    if (m_hanging && kill(m_pid, SIGCONT) == 0)
        m_hanging = false;
}

void HangingServer::runScript(const char* command) const {
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WARDEX_TEST_PORT"), QString::number(m_port));
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral(WARDEX_SOURCE_DIR "/scripts/server"),
                 {QString::fromLatin1(command), QString::fromStdString(m_folder)});
    // waitForFinished is also false when the script could not be started at all.
    if (!script.waitForFinished(60000) || script.exitCode() != 0)
        throw std::runtime_error("scripts/server " + std::string(command) +
                                 " failed: " + script.readAllStandardError().toStdString());
}

} // namespace wdx::test
