// Arbitrary text and arbitrary handler answers: the parser always ends, and
// every item list is a line break followed by runs and breaks.
#include "markup/HTMLPnl_parse.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace wdx {
namespace {

// Pieces that reach every branch of the parser, mixed with single characters.
const std::array<const char*, 24> Pieces{
    "<",  ">", "#", "<br>", "<A href=\"", "</A>", "<A>",   "<H1>", "</h>", "<F3>", "</f>", "#var",
    "##", " ", ",", "=",    "\"",         "href", "<BR/>", "x_1",  "\r",   "\n",   "é",    "<h5 "};

// `maxLength` limits the number of pieces, not of characters. With 20 steps and the nine
// characters of the longest piece a text can reach 180. The length is drawn from 0 upwards, so
// empty text occurs as well.
QString RandomText(std::mt19937& rng, int maxLength) {
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<int> piece(0, static_cast<int>(Pieces.size()) - 1);
    // The range starts at 1 to leave out the null character.
    std::uniform_int_distribution<int> ascii(1, 127);
    std::bernoulli_distribution usePiece(0.6);
    QString text;
    for (int n = length(rng); n > 0; --n) {
        if (usePiece(rng))
            text += QString::fromUtf8(Pieces[static_cast<std::size_t>(piece(rng))]);
        else
            text += QChar(ascii(rng));
    }
    return text;
}

// A line may be empty or hold "\r" and "\n" from the pieces, so line ends inside a line are
// covered too.
QStringList RandomLines(std::mt19937& rng) {
    QStringList lines;
    for (int n = std::uniform_int_distribution<int>(0, 5)(rng); n > 0; --n)
        lines << RandomText(rng, 20);
    return lines;
}

void ExpectWellFormed(const THTMLCash& cash) {
    // A failed ASSERT leaves only this function, not the test that called it. The caller therefore
    // checks HasFailure afterwards.
    ASSERT_GE(cash.Count(), 1);
    EXPECT_EQ(cash[0].Kind, ik_Break);
    for (const THTMLItem& item : cash) {
        ASSERT_TRUE(item.Kind == ik_Text || item.Kind == ik_Break);
        if (item.Kind == ik_Text) {
            EXPECT_FALSE(item.Text.isEmpty());
            // Substitution must have used up each "#", and a "<" must have begun a tag, so neither
            // may turn up in the text of a run.
            EXPECT_FALSE(item.Text.contains(u'#'));
            EXPECT_FALSE(item.Text.contains(u'<'));
        }
    }
}

TEST(HTMLRandomMarkupTest, AnyTextAndAnyAnswerGiveAWellFormedItemList) {
    // The fixed seed repeats the same rounds on each run with the same standard library.
    std::mt19937 rng(20240517);
    THTMLLook look;
    look.RefColor = 0xFF0000;
    look.Color = 0xFFFFFF;
    for (int round = 0; round < 20000; ++round) {
        // A new markup for each round keeps variables and the saved link colour from leaking into
        // the next.
        THTMLMarkup markup;
        std::uniform_int_distribution<int> handlerKind(0, 3);
        // Kind 0 sets no handler. Kind 1 answers "#", kind 2 random text, and kind 3 doubles the
        // current value, so "[?]" becomes "[?]#[?]".
        const int kind = handlerKind(rng);
        int calls = 0;
        if (kind > 0) {
            markup.SetOnGetVariable([&rng, &calls, kind](const QString&, QString& value) {
                ++calls;
                if (kind == 1)
                    value = QStringLiteral("#");
                else if (kind == 2)
                    value = RandomText(rng, 8);
                else
                    value += QStringLiteral("#") + value;
            });
        }
        markup.SetText(RandomLines(rng));
        // Text added through Lines is not registered, so unknown names occur besides the known
        // ones.
        if (rng() % 2 == 0)
            markup.Lines() << RandomText(rng, 20);
        if (markup.Params().Count() > 0 && rng() % 2 == 0)
            markup.Params().ParamByName(markup.Params()[0].Name).AsString = RandomText(rng, 10);
        markup.BuildItems(look);
        ExpectWellFormed(markup.Cash());
        // Each "#" of the text is asked for exactly once: answers add none.
        if (kind > 0) {
            // FlattenText still holds the variables after a build, because the substitution works
            // on a copy. "##" counts as two questions.
            EXPECT_EQ(calls, markup.FlattenText().count(u'#'));
        }
        // The first bad round ends the test, so one fault isn't reported for thousands of rounds.
        if (HasFailure()) {
            ADD_FAILURE() << "round " << round << ": "
                          << markup.Text().join(QStringLiteral("\\n")).toStdString();
            return;
        }
    }
}

} // namespace
} // namespace wdx
