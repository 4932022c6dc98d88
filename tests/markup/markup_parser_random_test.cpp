// Arbitrary text and arbitrary handler answers: the parser always ends, and
// every item list is a line break followed by runs and breaks.
#include "markup/markup_parser.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace wdx::markup {

using namespace common;

namespace {

// Pieces that reach every branch of the parser, mixed with single characters.
const std::array<const char*, 24> pieces{
    "<",  ">", "#", "<br>", "<A href=\"", "</A>", "<A>",   "<H1>", "</h>", "<F3>", "</f>", "#var",
    "##", " ", ",", "=",    "\"",         "href", "<BR/>", "x_1",  "\r",   "\n",   "é",    "<h5 "};

// The length counts picks, not characters: one pick may add the nine characters of an opened link
// tag or a single character, so a text can be far longer than maxLength. A length of 0 gives an
// empty text.
QString randomText(std::mt19937& rng, int maxLength) {
    std::uniform_int_distribution<int> length(0, maxLength);
    // Both bounds of the distribution are inclusive; without the minus one, index 24 would read
    // past the array.
    std::uniform_int_distribution<int> piece(0, static_cast<int>(pieces.size()) - 1);
    std::uniform_int_distribution<int> ascii(1, 127);
    std::bernoulli_distribution usePiece(0.6);
    QString text;
    for (int n = length(rng); n > 0; --n) {
        if (usePiece(rng))
            text += QString::fromUtf8(pieces[static_cast<std::size_t>(piece(rng))]);
        else
            text += QChar(ascii(rng));
    }
    return text;
}

QStringList randomLines(std::mt19937& rng) {
    QStringList lines;
    for (int n = std::uniform_int_distribution<int>(0, 5)(rng); n > 0; --n)
        lines << randomText(rng, 20);
    return lines;
}

// The ASSERT on the count comes first because cache[0] needs an item. A "<" can never remain in a
// run, since even an unclosed one is read as a tag.
void expectWellFormed(const HtmlCache& cache) {
    ASSERT_GE(cache.count(), 1);
    EXPECT_EQ(cache[0].kind, HtmlItemKind::Break);
    for (const HtmlItem& item : cache) {
        ASSERT_TRUE(item.kind == HtmlItemKind::Text || item.kind == HtmlItemKind::Break);
        if (item.kind == HtmlItemKind::Text) {
            EXPECT_FALSE(item.text.isEmpty());
            EXPECT_FALSE(item.text.contains(u'#'));
            EXPECT_FALSE(item.text.contains(u'<'));
        }
    }
}

// The fixed seed makes a failing round come back on the next run with the same standard library.
TEST(HtmlRandomMarkupTest, AnyTextAndAnyAnswerGiveAWellFormedItemList) {
    std::mt19937 rng(20240517);
    HtmlLook look;
    look.refColor = 0xFF0000;
    look.color = 0xFFFFFF;
    for (int round = 0; round < 20000; ++round) {
        HtmlMarkup markup;
        std::uniform_int_distribution<int> handlerKind(0, 3);
        const int kind = handlerKind(rng);
        int calls = 0;
        // Kind 0 installs no handler, so those rounds show the stored parameter values instead.
        if (kind > 0) {
            // All three kinds of answer can hold "#". Kind 3 also builds on the value it is given:
            // "[?]" becomes "[?]#[?]".
            markup.setOnGetVariable([&rng, &calls, kind](const QString&, QString& value) {
                ++calls;
                if (kind == 1)
                    value = QStringLiteral("#");
                else if (kind == 2)
                    value = randomText(rng, 8);
                else
                    value += QStringLiteral("#") + value;
            });
        }
        markup.setText(randomLines(rng));
        // A line added through lines() bypasses setText, so its variable names are not registered
        // as parameters.
        if (rng() % 2 == 0)
            markup.lines() << randomText(rng, 20);
        if (markup.params().count() > 0 && rng() % 2 == 0)
            markup.params().paramByName(markup.params()[0].name).asString = randomText(rng, 10);
        markup.buildItems(look);
        expectWellFormed(markup.cache());
        // Each "#" of the text is asked for exactly once: answers add none.
        if (kind > 0) {
            EXPECT_EQ(calls, markup.flattenText().count(u'#'));
        }
        // A failed ASSERT in expectWellFormed leaves only that helper, so the loop has to ask for
        // failures itself and stop at the first bad round.
        if (HasFailure()) {
            ADD_FAILURE() << "round " << round << ": "
                          << markup.text().join(QStringLiteral("\\n")).toStdString();
            return;
        }
    }
}

} // namespace
} // namespace wdx::markup
