#include "accounts/unix_pass.h"

#include "common/secret.h"

#include <array>
#include <cstdint>

namespace wdx::accounts {

namespace {

// Tables of the Data Encryption Standard (FIPS 46), bit positions counted
// from 1 at the most significant bit.

constexpr std::array<std::uint8_t, 64> InitialPermutation = {
    58, 50, 42, 34, 26, 18, 10, 2,  60, 52, 44, 36, 28, 20, 12, 4,  62, 54, 46, 38, 30, 22,
    14, 6,  64, 56, 48, 40, 32, 24, 16, 8,  57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35,
    27, 19, 11, 3,  61, 53, 45, 37, 29, 21, 13, 5,  63, 55, 47, 39, 31, 23, 15, 7};

constexpr std::array<std::uint8_t, 64> FinalPermutation = {
    40, 8,  48, 16, 56, 24, 64, 32, 39, 7,  47, 15, 55, 23, 63, 31, 38, 6,  46, 14, 54, 22,
    62, 30, 37, 5,  45, 13, 53, 21, 61, 29, 36, 4,  44, 12, 52, 20, 60, 28, 35, 3,  43, 11,
    51, 19, 59, 27, 34, 2,  42, 10, 50, 18, 58, 26, 33, 1,  41, 9,  49, 17, 57, 25};

constexpr std::array<std::uint8_t, 56> PermutedChoice1 = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
    35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
    46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

constexpr std::array<std::uint8_t, 48> PermutedChoice2 = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

constexpr std::array<std::uint8_t, 16> KeyRotations = {1, 1, 2, 2, 2, 2, 2, 2,
                                                       1, 2, 2, 2, 2, 2, 2, 1};

constexpr std::array<std::uint8_t, 48> Expansion = {
    32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
    16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};

constexpr std::array<std::array<std::uint8_t, 64>, 8> SBoxes = {{
    {14, 4,  13, 1, 2,  15, 11, 8, 3, 10, 6, 12, 5,  9,  0,  7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5, 3, 8,  4, 1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2, 4, 9,  1, 7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4, 9,  7,  2, 13, 12, 0,  5,  10, 3,  13, 4,  7, 15, 2,
     8,  14, 12, 0,  1,  10, 6,  9, 11, 5,  0, 14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,
     9,  3,  2,  15, 13, 8,  10, 1, 3,  15, 4, 2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7, 11, 4,  2,  8,  13, 7, 0,  9, 3, 4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0, 11, 1, 2, 12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7, 4,  15, 14, 3,  11, 5, 2,  12},
    {7, 13, 14, 3, 0, 6,  9, 10, 1,  2, 8,  5, 11, 12, 4,  15, 13, 8,  11, 5, 6, 15,
     0, 3,  4,  7, 2, 12, 1, 10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3, 14,
     5, 2,  8,  4, 3, 15, 0, 6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8, 5,  3, 15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8, 6,  4, 2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1, 14, 2, 13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6, 8,  0, 13, 3,  4,  14, 7,  5, 11, 10, 15, 4, 2, 7, 12,
     9,  5,  6,  1,  13, 14, 0, 11, 3, 8,  9,  14, 15, 5,  2, 8,  12, 3,  7, 0, 4, 10,
     1,  13, 11, 6,  4,  3,  2, 12, 9, 5,  15, 10, 11, 14, 1, 7,  6,  0,  8, 13},
    {4, 11, 2,  14, 15, 0,  8,  13, 3, 12, 9,  7, 5,  10, 6,  1,  13, 0,  11, 7,  4, 9,
     1, 10, 14, 3,  5,  12, 2,  15, 8, 6,  1,  4, 11, 13, 12, 3,  7,  14, 10, 15, 6, 8,
     0, 5,  9,  2,  6,  11, 13, 8,  1, 4,  10, 7, 9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2, 8,  4, 6, 15, 11, 1,  10, 9,  3, 14, 5,  0,  12, 7,  1,  15, 13, 8, 10, 3,
     7,  4, 12, 5, 6, 11, 0,  14, 9,  2,  7, 11, 4,  1,  9,  12, 14, 2,  0,  6, 10, 13,
     15, 3, 5,  8, 2, 1,  14, 7,  4,  10, 8, 13, 15, 12, 9,  0,  3,  5,  6,  11},
}};

constexpr std::array<std::uint8_t, 32> PPermutation = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23,
                                                       26, 5, 18, 31, 10, 2,  8,  24, 14, 32, 27,
                                                       3,  9, 19, 13, 30, 6,  22, 11, 4,  25};

constexpr bool finalUndoesInitial() {
    for (std::size_t i = 0; i < 64; ++i) {
        if (FinalPermutation[InitialPermutation[i] - 1u] != i + 1)
            return false;
    }
    return true;
}
static_assert(finalUndoesInitial());

// The expansion as this implementation computes it: group n of E is six
// neighbouring bits of the right half, so rotating the half brings them to
// the bottom. Checked against the table at compile time.
constexpr std::array<unsigned, 8> GroupRotations = {27, 23, 19, 15, 11, 7, 3, 31};

constexpr bool rotationsMatchExpansion() {
    for (std::size_t n = 0; n < 8; ++n) {
        for (unsigned b = 0; b < 6; ++b) {
            // Bit b from the top of group n holds right-half bit position
            // (rotation + 5 - b) mod 32, counted from the least significant bit.
            const unsigned fromBottom = (GroupRotations[n] + 5 - b) % 32;
            if (Expansion[6 * n + b] != 32 - fromBottom)
                return false;
        }
    }
    return true;
}
static_assert(rotationsMatchExpansion());

constexpr std::uint32_t rotateRight(std::uint32_t value, unsigned count) {
    count &= 31;
    return count == 0 ? value : (value >> count) | (value << (32 - count));
}

constexpr std::uint32_t rotateLeft28(std::uint32_t value, unsigned count) {
    return ((value << count) | (value >> (28 - count))) & 0x0FFFFFFFu;
}

// S-box n and the permutation P in one: the round function's output for a
// six-bit group entering S-box n.
using SpTable = std::array<std::array<std::uint32_t, 64>, 8>;

constexpr SpTable makeSpTable() {
    SpTable table{};
    for (std::size_t n = 0; n < 8; ++n) {
        for (unsigned v = 0; v < 64; ++v) {
            const unsigned row = ((v >> 4) & 2u) | (v & 1u);
            const unsigned column = (v >> 1) & 15u;
            const std::uint32_t sOut = std::uint32_t{SBoxes[n][row * 16 + column]} << (28 - 4 * n);
            std::uint32_t permuted = 0;
            for (unsigned k = 0; k < 32; ++k) {
                if ((sOut >> (32 - PPermutation[k])) & 1u)
                    permuted |= 1u << (31 - k);
            }
            table[n][v] = permuted;
        }
    }
    return table;
}

// Two neighbouring S-boxes (2i, 2i + 1) with P: a lookup by twelve bits of
// the expanded half, so a round needs four lookups instead of eight.
using SpPairTable = std::array<std::array<std::uint32_t, 4096>, 4>;

constexpr SpPairTable makeSpPairTable() {
    constexpr SpTable single = makeSpTable();
    SpPairTable table{};
    for (std::size_t i = 0; i < 4; ++i) {
        for (unsigned v = 0; v < 4096; ++v)
            table[i][v] = single[2 * i][v >> 6] | single[2 * i + 1][v & 0x3F];
    }
    return table;
}
constexpr SpPairTable SpPairs = makeSpPairTable();

// PC-1 by key byte: the bits that the seven key bits of byte b give to the
// halves C and D (28 bits each, bit 1 at the top).
struct HalfTables {
    std::array<std::array<std::uint32_t, 128>, 8> c{};
    std::array<std::array<std::uint32_t, 128>, 8> d{};
};

constexpr HalfTables makePc1Tables() {
    HalfTables tables{};
    for (unsigned b = 0; b < 8; ++b) {
        for (unsigned v = 0; v < 128; ++v) {
            for (unsigned m = 0; m < 56; ++m) {
                const unsigned source = PermutedChoice1[m] - 1u;
                if (source / 8 != b || source % 8 == 7)
                    continue;
                if (((v >> (6 - source % 8)) & 1u) == 0)
                    continue;
                if (m < 28)
                    tables.c[b][v] |= 1u << (27 - m);
                else
                    tables.d[b][v] |= 1u << (55 - m);
            }
        }
    }
    return tables;
}
constexpr HalfTables Pc1 = makePc1Tables();

// PC-2 by seven-bit chunk j of C and D (chunks 0 to 3 of C, 4 to 7 of D):
// the bits it gives to the 48-bit round key, bit 1 at bit 47.
using Pc2Tables = std::array<std::array<std::uint64_t, 128>, 8>;

constexpr Pc2Tables makePc2Tables() {
    Pc2Tables tables{};
    for (unsigned j = 0; j < 8; ++j) {
        for (unsigned v = 0; v < 128; ++v) {
            for (unsigned m = 0; m < 48; ++m) {
                const unsigned source = PermutedChoice2[m] - 1u;
                if (source / 7 != j)
                    continue;
                if ((v >> (6 - source % 7)) & 1u)
                    tables[j][v] |= std::uint64_t{1} << (47 - m);
            }
        }
    }
    return tables;
}
constexpr Pc2Tables Pc2 = makePc2Tables();

constexpr std::string_view CryptAlphabet =
    "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

constexpr int EncryptionCount = 25;
constexpr std::size_t KeyLength = 8;
constexpr char SaltFill = '.';

// A 48-bit round key or expanded half block as two 24-bit words: groups 1
// to 4 and groups 5 to 8 of six bits, the first group at the top.
struct Halves {
    std::uint32_t high = 0;
    std::uint32_t low = 0;
};
using RoundKeys = std::array<Halves, 16>;

RoundKeys makeRoundKeys(std::string_view key) {
    std::uint32_t c = 0;
    std::uint32_t d = 0;
    for (std::size_t b = 0; b < KeyLength && b < key.size() && key[b] != '\0'; ++b) {
        const unsigned v = static_cast<unsigned char>(key[b]) & 0x7Fu;
        c |= Pc1.c[b][v];
        d |= Pc1.d[b][v];
    }
    RoundKeys keys{};
    for (std::size_t round = 0; round < 16; ++round) {
        c = rotateLeft28(c, KeyRotations[round]);
        d = rotateLeft28(d, KeyRotations[round]);
        const std::uint64_t k = Pc2[0][(c >> 21) & 0x7F] | Pc2[1][(c >> 14) & 0x7F] |
                                Pc2[2][(c >> 7) & 0x7F] | Pc2[3][c & 0x7F] |
                                Pc2[4][(d >> 21) & 0x7F] | Pc2[5][(d >> 14) & 0x7F] |
                                Pc2[6][(d >> 7) & 0x7F] | Pc2[7][d & 0x7F];
        keys[round] = {static_cast<std::uint32_t>(k >> 24) & 0xFFFFFFu,
                       static_cast<std::uint32_t>(k) & 0xFFFFFFu};
    }
    return keys;
}

// The salt character's value: its place in the crypt alphabet for a
// character of that alphabet.
int saltValue(char character) {
    const int code = static_cast<unsigned char>(character);
    if (code > 'Z')
        return code - 59;
    if (code > '9')
        return code - 53;
    return code - 46;
}

// Salt bit j of character i exchanges expansion entries 6i + j and 6i + j + 24:
// bit 23 - (6i + j) of the two expanded halves.
std::uint32_t saltMask(char first, char second) {
    const std::array<int, 2> values = {saltValue(first), saltValue(second)};
    std::uint32_t mask = 0;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 6; ++j) {
            if ((values[static_cast<std::size_t>(i)] >> j) & 1)
                mask |= 1u << (23 - (6 * i + j));
        }
    }
    return mask;
}

// Four groups of the expansion from a half block rotated so that the last
// of them sits at the bottom: each group before it starts four bits higher.
constexpr std::uint32_t fourGroups(std::uint32_t x) {
    return ((x & 0x3F000u) << 6) | ((x & 0x3F00u) << 4) | ((x & 0x3F0u) << 2) | (x & 0x3Fu);
}

constexpr Halves expand(std::uint32_t r) {
    return {fourGroups(rotateRight(r, GroupRotations[3])),
            fourGroups(rotateRight(r, GroupRotations[7]))};
}

// Every bit of the half block lands where the table E puts it.
constexpr bool expandMatchesTable() {
    for (unsigned bit = 1; bit <= 32; ++bit) {
        const Halves e = expand(1u << (32 - bit));
        const std::uint64_t got = (std::uint64_t{e.high} << 24) | e.low;
        std::uint64_t want = 0;
        for (unsigned m = 0; m < 48; ++m) {
            if (Expansion[m] == bit)
                want |= std::uint64_t{1} << (47 - m);
        }
        if (got != want)
            return false;
    }
    return true;
}
static_assert(expandMatchesTable());

struct Block {
    std::uint32_t left = 0;
    std::uint32_t right = 0;
};

std::uint32_t roundFunction(std::uint32_t r, const Halves& k, std::uint32_t salt) {
    Halves e = expand(r);
    const std::uint32_t swap = (e.high ^ e.low) & salt;
    e.high ^= swap ^ k.high;
    e.low ^= swap ^ k.low;
    return SpPairs[0][e.high >> 12] ^ SpPairs[1][e.high & 0xFFFu] ^ SpPairs[2][e.low >> 12] ^
           SpPairs[3][e.low & 0xFFFu];
}

// Encrypts a zero block repeatedly. The final permutation of one encryption
// and the initial permutation of the next cancel, and those of a zero block
// leave it zero, so only the last output is permuted (by the caller).
Block encryptZeroBlock(const RoundKeys& keys, std::uint32_t salt) {
    Block block;
    for (int e = 0; e < EncryptionCount; ++e) {
        for (const auto& k : keys) {
            const std::uint32_t next = block.left ^ roundFunction(block.right, k, salt);
            block.left = block.right;
            block.right = next;
        }
        std::swap(block.left, block.right);
    }
    return block;
}

std::uint64_t finalPermutation(Block block) {
    const std::uint64_t in = (std::uint64_t{block.left} << 32) | block.right;
    std::uint64_t out = 0;
    for (unsigned k = 0; k < 64; ++k) {
        if ((in >> (64 - FinalPermutation[k])) & 1u)
            out |= std::uint64_t{1} << (63 - k);
    }
    return out;
}

} // namespace

std::string unixCrypt(std::string_view key, std::string_view salt) {
    const char salt0 = salt.size() > 0 ? salt[0] : SaltFill;
    const char salt1 = salt.size() > 1 ? salt[1] : SaltFill;
    RoundKeys keys = makeRoundKeys(key);
    const Block block = encryptZeroBlock(keys, saltMask(salt0, salt1));
    // The round keys are the password's bits in another order.
    common::wipe(keys.data(), sizeof keys);
    const std::uint64_t bits = finalPermutation(block);

    std::string result;
    result.reserve(CryptResultLength);
    result += salt0;
    result += salt1;
    // Eleven groups of six bits from the top; the last has two zero bits appended.
    for (int group = 0; group < 11; ++group) {
        const int shift = 58 - 6 * group;
        const std::uint64_t v = shift >= 0 ? (bits >> shift) : (bits << -shift);
        result += CryptAlphabet[v & 0x3F];
    }
    return result;
}

} // namespace wdx::accounts
