/*
 * Turns ending signals into events of the Qt loop. The handler records the first signal, starts
 * the grace alarm and writes the signal's number as one byte into a pipe; the notifier then wakes
 * readPipe, which emits received outside the handler. Handlers and object share the pipe, the
 * grace and the first signal through globals, because a handler is passed no object.
 */
#include "shutdown/ending_signals.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace wdx::shutdown {

namespace {

constexpr std::array endingSignals{SIGTERM, SIGINT, SIGHUP};

// Set before the handlers are installed, read by them.
int g_pipe[2] = {-1, -1};
unsigned g_grace = 5;
std::atomic<int> g_first{0};

void onEndingSignal(int number) {
    const int saved = errno;
    int none = 0;
    // A failed exchange loads the first signal into none, so SIGTERM (15) followed by SIGINT (2)
    // exits with 143, not 130.
    if (!g_first.compare_exchange_strong(none, number))
        _exit(EndingSignals::exitStatus(none)); // a second one: no waiting any more
    alarm(g_grace);
    const char byte = static_cast<char>(number);
    // A full pipe loses nothing: one byte is enough to be woken.
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
    errno = saved;
}

void onGraceOver(int) {
    _exit(EndingSignals::exitStatus(g_first.load()));
}

void install(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

bool setFlags(int fd) {
    return fcntl(fd, F_SETFD, FD_CLOEXEC) == 0 &&
           fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) == 0;
}

} // namespace

EndingSignals::EndingSignals(int graceSeconds, QObject* parent)
    : QObject(parent) {
    if (g_pipe[0] >= 0)
        throw std::logic_error("EndingSignals: one instance at a time");
    if (pipe(g_pipe) != 0 || !setFlags(g_pipe[0]) || !setFlags(g_pipe[1]))
        throw std::runtime_error("EndingSignals: no pipe for the signals");
    // alarm(0) would cancel the alarm instead of starting it, so zero and below become one second.
    g_grace = static_cast<unsigned>(graceSeconds > 0 ? graceSeconds : 1);
    g_first = 0;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndingSignals::readPipe);
    // Comes before the others: their handler starts the alarm, and SIGALRM's default action would
    // end the process without the promised exit status.
    install(SIGALRM, onGraceOver);
    for (const int number : endingSignals)
        install(number, onEndingSignal);
}

EndingSignals::~EndingSignals() {
    // The handlers go before the pipe is closed, so none writes to a closed descriptor.
    for (const int number : endingSignals)
        install(number, SIG_DFL);
    alarm(0);
    install(SIGALRM, SIG_DFL);
    delete m_notifier;
    close(g_pipe[0]);
    close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void EndingSignals::readPipe() {
    char byte = 0;
    while (read(g_pipe[0], &byte, 1) == 1)
        emit received(static_cast<unsigned char>(byte));
}

} // namespace wdx::shutdown
