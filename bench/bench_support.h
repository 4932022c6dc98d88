#pragma once

// What the database benchmarks share: the SYSDBA password, taken from the
// environment and never from the command line, the number of rounds, the
// login, timing by the median of the rounds, the process's resident memory,
// and errors reported as such.
#include "db/connection.h"
#include "db/errors.h"

#include <QByteArray>
#include <QtGlobal>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <optional>
#include <vector>

namespace wdx::bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The process's resident memory in bytes (/proc/self/statm); 0 when unreadable.
inline double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    if (!(statm >> size >> resident))
        return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Hands the heap's free pages back to the system, so that the resident
// memory counts what is held, not what was freed and kept for reuse.
inline void trimHeap() {
    malloc_trim(0);
}

// Bytes in decimal megabytes, as memory figures are given.
inline double megabytes(double bytes) {
    return bytes / 1e6;
}

// The SYSDBA password of the test environment; null, after saying so, when unset.
inline const char* sysdbaPassword() {
    const char* password = std::getenv("WARDEX_SYSDBA_PASSWORD");
    if (!password)
        std::fprintf(stderr, "WARDEX_SYSDBA_PASSWORD is not set\n");
    return password;
}

// Argument `index` as a number of rounds, at least 1; `fallback` when it is absent.
inline int roundsArgument(int argc, char* argv[], int index, int fallback) {
    return argc > index ? std::max(1, std::atoi(argv[index])) : fallback;
}

// The command line of a database benchmark, `operandCount` operands (named
// in `operands` for the usage line) then the optional number of rounds, and
// the password. None, after saying why, when either is missing.
struct Arguments {
    int rounds = 0;
    const char* password = nullptr;
};
inline std::optional<Arguments> readArguments(int argc, char* argv[], const char* operands,
                                              int operandCount, int defaultRounds) {
    if (argc < operandCount + 1) {
        std::fprintf(stderr, "usage: %s %s [rounds]\n", argv[0], operands);
        return std::nullopt;
    }
    const char* password = sysdbaPassword();
    if (!password)
        return std::nullopt;
    return Arguments{roundsArgument(argc, argv, operandCount + 1, defaultRounds), password};
}

// A login prompt that answers as SYSDBA with the given password.
inline db::LoginPrompt sysdbaLogin(const char* password) {
    return [password](db::LoginRequest& r) {
        r.userName = "SYSDBA";
        r.password = common::Secret(password);
        return true;
    };
}

// The offscreen platform unless the caller chose one: a benchmark needs no screen.
inline void offscreenUnlessSet() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs a benchmark's body: what it throws is reported on stderr with the
// program's name and ends the run with exit code 1 instead of an abort. A
// lost connection says how that comes about while a benchmark runs.
template <class Body> int runReportingErrors(const char* program, Body body) {
    try {
        return body();
    } catch (const db::ServerError& e) {
        std::fprintf(stderr, "%s: the server failed the run: %s (SQLCODE %d, engine code %ld)\n",
                     program, e.what(), e.sqlCode(), static_cast<long>(e.gdsCode()));
        if (e.isLostConnection())
            std::fprintf(stderr,
                         "%s: the connection was lost: the server was stopped, or the "
                         "database shut down or replaced, while the benchmark ran\n",
                         program);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
    }
    return 1;
}

} // namespace wdx::bench
