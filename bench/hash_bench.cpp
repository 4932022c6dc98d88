// One password hash of the security database against the two calls of the
// system's crypt(3) that do the same work (2 x 25 DES encryptions).
// Prints the time per operation of each and, last, their ratio.
#include "accounts/password_hash.h"

#include <crypt.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Rounds = 7; // the best of these is reported
constexpr int HashesPerRound = 4000;

const std::vector<std::string>& passwords() {
    static const std::vector<std::string> list = {
        "masterkey", "Secret12", "x", "p@ss wörd", "a much longer passphrase", ""};
    return list;
}

// Keeps the compiler from dropping the work.
unsigned sink = 0;

double hashPasswordMicros() {
    const auto start = Clock::now();
    for (int i = 0; i < HashesPerRound; ++i) {
        const std::string hash = wdx::accounts::hashPassword(passwords()[i % passwords().size()]);
        sink += static_cast<unsigned char>(hash[0]);
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / HashesPerRound;
}

double twoSystemCryptsMicros(crypt_data& data) {
    const auto start = Clock::now();
    for (int i = 0; i < HashesPerRound; ++i) {
        const char* first = crypt_r(passwords()[i % passwords().size()].c_str(), "9z", &data);
        const std::string key = first ? first + 2 : "";
        const char* second = crypt_r(key.c_str(), "9z", &data);
        sink += static_cast<unsigned char>(second ? second[2] : 0);
    }
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / HashesPerRound;
}

} // namespace

int main() {
    auto data = std::make_unique<crypt_data>();
    // Both sides must compute the same thing, or the comparison means nothing.
    for (const std::string& password : passwords()) {
        const std::string first = crypt_r(password.c_str(), "9z", data.get());
        const std::string second = crypt_r(first.substr(2).c_str(), "9z", data.get());
        if (wdx::accounts::hashPassword(password) != second.substr(2)) {
            std::fprintf(stderr, "hash_bench: HashPassword differs from crypt(3)\n");
            return 1;
        }
    }

    double hash = 1e300;
    double crypt = 1e300;
    // Interleaved, so that a busy moment of the machine hits both sides alike.
    for (int round = 0; round < Rounds; ++round) {
        hash = std::min(hash, hashPasswordMicros());
        crypt = std::min(crypt, twoSystemCryptsMicros(*data));
    }
    std::printf("HashPassword:        %8.2f us per hash (best of %d x %d)\n", hash, Rounds,
                HashesPerRound);
    std::printf("2 x crypt(3) (DES):  %8.2f us per pair\n", crypt);
    std::printf("(checksum %u)\n", sink);
    std::printf("hash/crypt ratio: %.3f\n", hash / crypt);
    return 0;
}
