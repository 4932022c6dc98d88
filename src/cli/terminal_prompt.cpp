/*
 * Reads a password from the controlling terminal with echo switched off. EchoOff saves the
 * terminal's settings in globals, because a signal handler receives nothing but the signal number,
 * and both its destructor and the handler restore from them. As there is one set of globals, only
 * one EchoOff may live at a time.
 */
#include "cli/terminal_prompt.h"

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace wdx::cli {

namespace {

// The terminal's settings while echo is off, for the signal handler.
int g_terminal = -1;
termios g_saved{};

void restoreAndRaise(int signal) {
    if (g_terminal >= 0)
        tcsetattr(g_terminal, TCSAFLUSH, &g_saved);
    // With the default action back, raising the signal again ends the process as that signal
    // normally would.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Echo off while it lives; an interrupt or a termination puts it back first.
class EchoOff {
public:
    explicit EchoOff(int terminal)
        : m_terminal(terminal) {
        if (tcgetattr(terminal, &g_saved) != 0)
            return;
        // Set only after g_saved is filled and before the handlers go in, so the handler never
        // restores settings that were not read.
        g_terminal = terminal;
        m_interrupt = std::signal(SIGINT, restoreAndRaise);
        m_terminate = std::signal(SIGTERM, restoreAndRaise);
        m_hangup = std::signal(SIGHUP, restoreAndRaise);
        termios quiet = g_saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // Line mode lets the erase key work and delivers the input once Enter is pressed.
        quiet.c_lflag |= ICANON;
        m_active = tcsetattr(terminal, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff() {
        // Nothing was saved or installed when the settings could not be read, so there is nothing
        // to undo.
        if (g_terminal < 0)
            return;
        tcsetattr(m_terminal, TCSAFLUSH, &g_saved);
        std::signal(SIGINT, m_interrupt);
        std::signal(SIGTERM, m_terminate);
        std::signal(SIGHUP, m_hangup);
        g_terminal = -1;
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

    bool active() const { return m_active; }

private:
    int m_terminal;
    bool m_active = false;
    void (*m_interrupt)(int) = SIG_DFL;
    void (*m_terminate)(int) = SIG_DFL;
    void (*m_hangup)(int) = SIG_DFL;
};

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            close(fd);
    }
};

void writeText(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        // A write may take only part: if 12 of 20 bytes went out, the next round sends the
        // remaining 8.
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

std::optional<common::Secret> askPasswordAtTerminal(const std::string& user) {
    // Declared before EchoOff, so the descriptor is still open when the settings are put back.
    const Descriptor terminal{open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)};
    if (terminal.fd < 0 || !isatty(terminal.fd))
        return std::nullopt;
    common::Secret password;
    {
        const EchoOff quiet(terminal.fd);
        if (!quiet.active())
            return std::nullopt;
        writeText(terminal.fd, "Password for " + user + ": ");
        char c = 0;
        // End of input or a read error ends the loop as well. Enter alone gives an empty password,
        // which differs from the nullopt returned without a terminal.
        while (read(terminal.fd, &c, 1) == 1 && c != '\n' && c != '\r')
            password.append(c);
        c = 0;
    }
    // The Enter key was not echoed either, so the line is ended here.
    writeText(terminal.fd, "\n");
    return password;
}

} // namespace wdx::cli
