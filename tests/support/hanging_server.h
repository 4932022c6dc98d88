#pragma once

#include <string>

#include <sys/types.h>

namespace wdx::test {

// A private Firebird server of one test's own (scripts/server, in a folder
// of its own under the build folder, on a free port), which the test can
// make hang (SIGSTOP) and go on (SIGCONT), by its process id. Never the
// server the other tests share. It is let go on and stopped however the
// test ends.
class HangingServer {
public:
    // Starts it and copies the fixture database's template to its folder;
    // throws when it cannot.
    explicit HangingServer(const std::string& name);
    ~HangingServer();
    HangingServer(const HangingServer&) = delete;
    HangingServer& operator=(const HangingServer&) = delete;

    void hang();
    void goOn();
    bool hanging() const { return m_hanging; }

    // The copy of the fixture on this server, as a connection names it.
    const std::string& database() const { return m_database; }
    int port() const { return m_port; }

private:
    void runScript(const char* command) const;

    std::string m_folder;
    int m_port = 0;
    pid_t m_pid = 0;
    std::string m_database;
    bool m_hanging = false;
};

} // namespace wdx::test
