// A secret owns the only copy of its bytes and wipes every buffer it lets go.
#include "common/secret.h"
#include "support/freed_blocks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

using wdx::common::Secret;
using wdx::test::FreedBlocks;

namespace {

// The text a Secret holds is checked first, then the memory it gives back. FreedBlocks takes the
// password as its needle and is created before the frees it is to see; afterwards no block freed
// by a Secret may still hold it. One test frees a plain string instead, to show that the watch can
// find a leftover.
const std::string password = "Wdx-Secret-4711";

// True for an empty string as well, so a caller has to rule that out first.
bool allZero(const std::string& bytes) {
    return bytes.find_first_not_of('\0') == std::string::npos;
}

} // namespace

TEST(Secret, HoldsItsTextAndCompares) {
    Secret s(password);
    EXPECT_EQ(s.view(), password);
    EXPECT_EQ(std::string(s.data()), password) << "NUL-terminated";
    EXPECT_EQ(s.size(), password.size());
    EXPECT_EQ(s, Secret(password));
    EXPECT_NE(s, Secret("other"));
    EXPECT_TRUE(Secret().empty());
    EXPECT_EQ(std::string(Secret().data()), "");
    EXPECT_EQ(Secret::fromQString(QString::fromUtf8("p\xC3\xA4sswort")).view(), "p\xC3\xA4sswort")
        << "as UTF-8";

    Secret built;
    built.append("CREATE USER X PASSWORD '").append(password).append('\'');
    EXPECT_EQ(built.view(), "CREATE USER X PASSWORD '" + password + "'");
    Secret copy = built;
    Secret moved = std::move(built);
    EXPECT_EQ(copy, moved);
    EXPECT_TRUE(built.empty());
}

TEST(Secret, WipesWhatItOwnedWhenItGoes) {
    std::optional<Secret> s(std::in_place, password);
    const void* owned = s->data();
    FreedBlocks blocks(password, owned);
    s.reset();
    const std::string freed = blocks.watchedBytes();
    ASSERT_FALSE(freed.empty()) << "its buffer was freed through operator delete";
    EXPECT_TRUE(allZero(freed));
    EXPECT_EQ(blocks.holdingNeedle(), 0);
}

TEST(Secret, LeavesNoCopyBehindWhenItGrowsIsAssignedOrCleared) {
    FreedBlocks blocks(password);
    {
        Secret s(password);
        // Twenty rounds of 30 bytes take the 15 of the password to 615, so a buffer sized for the
        // password alone must be replaced and wiped.
        for (int i = 0; i < 20; ++i)
            s.append(" and more text to make it grow");
        Secret assigned("x");
        assigned = s;
        // Here the target already holds the password, which the assignment must not leave in a
        // freed block.
        assigned = Secret("y");
        Secret cleared(password);
        cleared.clear();
        EXPECT_TRUE(cleared.empty());
        cleared.append("again");
    }
    // The QByteArray of the conversion is Qt's own allocation; fromQString wipes it.
    { const Secret fromText = Secret::fromQString(QString::fromStdString(password)); }
    // Without any frees the zero below would prove nothing.
    EXPECT_GT(blocks.freed(), 3);
    EXPECT_EQ(blocks.holdingNeedle(), 0);
}

TEST(Secret, TheWatchSeesAPlainTextThatKeepsThePassword) {
    // Long enough to outgrow the string's inline buffer, so the bytes lie in a heap block that
    // reset frees.
    std::optional<std::string> plain(std::in_place, password + " in a long enough text");
    FreedBlocks blocks(password);
    plain.reset();
    EXPECT_EQ(blocks.holdingNeedle(), 1);
}

TEST(Utf8Size, CountsTheBytesOfTheConversion) {
    // toUtf8 itself supplies the expected size, also for the unpaired surrogate; the fourth text
    // needs 3 + 4 = 7 bytes.
    for (const QString& text :
         {QString(), QStringLiteral("ascii"), QString::fromUtf8("p\xC3\xA4ss"),
          QString::fromUtf8("\xE2\x82\xAC\xF0\x9F\x94\x91"), QString(QChar(0xD800)) + "x"})
        EXPECT_EQ(wdx::common::utf8Size(text), static_cast<std::size_t>(text.toUtf8().size()))
            << text.toStdString();
}

TEST(Wipe, EmptiesTextsAndLeavesSharedCharactersAlone) {
    QByteArray bytes("Wdx-bytes");
    wdx::common::wipe(bytes);
    EXPECT_TRUE(bytes.isEmpty());

    // Shared characters are another text's: wiping them would change it.
    const QString shown = QStringLiteral("shown");
    // The copy shares its characters with shown, so wipe may only let go of them.
    QString shared = shown;
    wdx::common::wipe(shared);
    EXPECT_TRUE(shared.isEmpty());
    EXPECT_EQ(shown, QStringLiteral("shown"));
}
