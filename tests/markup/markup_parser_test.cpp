// The markup's text model without a window: joining lines, tokens, tags,
// links and variables.
#include "common/ascii_text.h"
#include "markup/markup_parser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace wdx::markup {

using namespace common;

namespace {

constexpr Color white = 0xFFFFFF;
// Colours hold red in the lowest byte and blue in the highest, the reverse of the usual RRGGBB
// notation.
constexpr Color blue = 0xFF0000;
constexpr Color red = 0x0000FF;

// Fonts told apart by their colours; the base font is left-aligned black.
HtmlLook testLook() {
    HtmlLook look;
    for (const HtmlFontSlot slot : htmlFontSlots) {
        HtmlFontData& font = look.fonts[slot];
        font.slot = slot;
        // The slot index lands in the green byte, so index 2 gives 0x000200 and no two slots share
        // a colour.
        font.color = 0x000100u * static_cast<Color>(slotIndex(slot));
        font.bold = slot != HtmlFontSlot::Font;
    }
    // This has to follow the loop, which would otherwise overwrite it. F1 gets a colour of its own
    // so that the link tests can name the colour they expect to be saved and restored.
    look.fonts[HtmlFontSlot::F1].color = red;
    look.refColor = blue;
    look.color = white;
    return look;
}

// Items as text: a run as its characters in brackets, a line break as "/".
std::string describe(const HtmlCache& cache) {
    std::string out;
    for (const HtmlItem& item : cache)
        out += item.kind == HtmlItemKind::Break ? std::string("/")
                                                : "[" + item.text.toStdString() + "]";
    return out;
}

// Returns the first run whose text matches exactly, trailing separator included: "now" does not
// find "now ". It throws instead of returning a null pointer, so a missing run fails the test with
// its name.
const HtmlItem& runWithText(const HtmlCache& cache, const QString& text) {
    for (const HtmlItem& item : cache) {
        if (item.kind == HtmlItemKind::Text && item.text == text)
            return item;
    }
    throw std::runtime_error("no run " + text.toStdString());
}

class HtmlMarkupTest : public testing::Test {
protected:
    // Takes the two steps in the order they need: setText stores the lines, buildItems turns them
    // into items. The result refers to the markup's own list, not to a copy, so a later build also
    // changes what an earlier reference shows.
    const HtmlCache& build(const QStringList& lines) {
        markup.setText(lines);
        markup.buildItems(look);
        return markup.cache();
    }

    HtmlMarkup markup;
    // Each test gets a new fixture and so a new look; a test may change it before build without
    // affecting the others.
    HtmlLook look = testLook();
};

// ------------------------------------------------------------ joining lines

struct FlattenCase {
    QStringList lines;
    QString flat;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FlattenCase. Failing cases are then printed as their lines joined with "|" rather than as raw
// bytes.
void PrintTo(const FlattenCase& c, std::ostream* os) {
    *os << '{' << c.lines.join(QStringLiteral("|")).toStdString() << '}';
}

class HtmlFlattenTextTest : public testing::TestWithParam<FlattenCase> {};

TEST_P(HtmlFlattenTextTest, JoinsLines) {
    HtmlMarkup markup;
    markup.setText(GetParam().lines);
    EXPECT_EQ(markup.flattenText(), GetParam().flat);
}

// The third case adds up as "a " for the first line, " " for the empty one and "b " for the last.
// In the last case a carriage return inside a line turns into a space too, and the line end adds
// another.
INSTANTIATE_TEST_SUITE_P(Lines, HtmlFlattenTextTest,
                         testing::Values(
                             // A line ending with ">" runs straight into the next.
                             FlattenCase{{"<F1>", "<F1> <br>"}, "<F1><F1> <br>"},
                             // Any other line end becomes one space.
                             FlattenCase{{"one", "two"}, "one two "},
                             // An empty line gives one space, an empty first line nothing.
                             FlattenCase{{"a", "", "b"}, "a  b "}, FlattenCase{{"", "x"}, "x "},
                             // The final empty line after a "<br>" adds one space.
                             FlattenCase{{"Best regards.   <br>", ""}, "Best regards.   <br> "},
                             FlattenCase{{}, ""}, FlattenCase{{"a\rb"}, "a b "}));

// ------------------------------------------------------------------ tokens

std::vector<QString> tokens(const QString& s) {
    std::vector<QString> tokens;
    qsizetype pos = 0;
    // The loop ends only because readToken moves pos forward whenever text is left; a call that
    // left pos alone here would hang the test.
    while (pos < s.size())
        tokens.push_back(HtmlMarkup::readToken(s, pos));
    return tokens;
}

TEST(HtmlReadTokenTest, SeparatorsStayWithTheWordBeforeThem) {
    EXPECT_EQ(tokens("Any suggestions are welcome. <br>"),
              (std::vector<QString>{"Any ", "suggestions ", "are ", "welcome. ", "<br>"}));
    // "-" is a separator like the space, so it closes the first word and "6 " becomes a token of
    // its own.
    EXPECT_EQ(tokens("Header-6 SIX<BR></h>"),
              (std::vector<QString>{"Header-", "6 ", "SIX", "<BR>", "</h>"}));
    EXPECT_EQ(tokens("a,+-/*=:;b"), (std::vector<QString>{"a,+-/*=:;", "b"}));
    // Separators alone after a tag, and "<" ending a word.
    EXPECT_EQ(tokens("<br>, x"), (std::vector<QString>{"<br>", ", ", "x"}));
    // A full stop is not a separator and stays inside the word.
    EXPECT_EQ(tokens("x.y<b>"), (std::vector<QString>{"x.y", "<b>"}));
}

// The token of an unclosed tag is given the missing ">", so code that handles tags can rely on
// both brackets: "<F1 cd" is returned as "<F1 cd>", and a lone "<" as "<>".
TEST(HtmlReadTokenTest, UnclosedTagRunsToTheEnd) {
    EXPECT_EQ(tokens("ab <F1 cd"), (std::vector<QString>{"ab ", "<F1 cd>"}));
    EXPECT_EQ(tokens("x<"), (std::vector<QString>{"x", "<>"}));
    // At the end of the text the token is empty and pos stays where it is, not one past the end.
    qsizetype pos = 3;
    EXPECT_EQ(HtmlMarkup::readToken("abc", pos), QString());
    EXPECT_EQ(pos, 3);
}

// Skipping happens before a word, not after it: the first call stops at 1, directly behind "A",
// and the second passes the two spaces to reach "href". The third passes " = =" in one go. Quotes
// mean nothing here, so the quoted value comes back in two halves; a caller that wants it whole
// cannot use readWord for it.
TEST(HtmlReadWordTest, SkipsSpacesAndEqualsSigns) {
    const QString t = QStringLiteral("A  href = =\"x y\"");
    qsizetype pos = 0;
    EXPECT_EQ(HtmlMarkup::readWord(t, pos), "A");
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(HtmlMarkup::readWord(t, pos), "href");
    EXPECT_EQ(HtmlMarkup::readWord(t, pos), "\"x");
    EXPECT_EQ(HtmlMarkup::readWord(t, pos), "y\"");
    EXPECT_EQ(HtmlMarkup::readWord(t, pos), "");
    EXPECT_EQ(pos, t.size());
}

// -------------------------------------------------------------- item lists

TEST_F(HtmlMarkupTest, EmptyTextGivesTheInitialLineBreakOnly) {
    const HtmlCache& cache = build({});
    ASSERT_EQ(cache.count(), 1);
    EXPECT_EQ(cache[0].kind, HtmlItemKind::Break);
    // The initial break already carries the base font, although no text follows it.
    EXPECT_EQ(cache[0].font, look.fonts[HtmlFontSlot::Font]);
}

// The lines join to "<F1><F1> <br>Any suggestions are welcome. <br>". The space before the first
// "<br>" is a run of its own, item 1, and the break after it is item 2. The last line ends with
// ">", so no space follows the final break.
TEST_F(HtmlMarkupTest, AboutLinesStartWithAnEmptyLineInF1) {
    const HtmlCache& cache = build({"<F1>", "<F1> <br>", "Any suggestions are welcome. <br>"});
    EXPECT_EQ(describe(cache), "/[ ]/[Any ][suggestions ][are ][welcome. ]/");
    EXPECT_EQ(cache[1].font, look.fonts[HtmlFontSlot::F1]);
    EXPECT_EQ(cache[2].font, look.fonts[HtmlFontSlot::F1]);
}

// A closing tag need not match the opening one: "</h>" ends H6 and "</H4>" ends F4. There is no
// stack of fonts, so closing always leads to the base font. Items 1 to 4 are the three runs of the
// header and its break, which shows that breaks take the current font as well.
TEST_F(HtmlMarkupTest, ClosingFontTagsReturnToTheBaseFont) {
    const HtmlCache& cache = build({"<H6>Header-6 SIX<BR></h>", "<H2>a<F3>b</F3>c<F4>d</H4>e"});
    EXPECT_EQ(describe(cache), "/[Header-][6 ][SIX]/[a][b][c][d][e ]");
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(cache[i].font, look.fonts[HtmlFontSlot::H6]) << i;
    EXPECT_EQ(runWithText(cache, "a").font, look.fonts[HtmlFontSlot::H2]);
    EXPECT_EQ(runWithText(cache, "b").font, look.fonts[HtmlFontSlot::F3]);
    // Not back to H2, the font before the opening tag.
    EXPECT_EQ(runWithText(cache, "c").font, look.fonts[HtmlFontSlot::Font]);
    EXPECT_EQ(runWithText(cache, "d").font, look.fonts[HtmlFontSlot::F4]);
    EXPECT_EQ(runWithText(cache, "e ").font, look.fonts[HtmlFontSlot::Font]);
}

// Tags with unknown names such as H7, F5 and F12 are dropped without changing the font, so "d" is
// still in H1. Only the first word of a tag is compared, which is why "<f4 size=2>" selects F4.
TEST_F(HtmlMarkupTest, FontTagsMatchOnlyTheirExactNames) {
    const HtmlCache& cache = build({"<h1>a<H7>b<F5>c<F12>d<f4 size=2>e"});
    EXPECT_EQ(runWithText(cache, "a").font, look.fonts[HtmlFontSlot::H1]);
    EXPECT_EQ(runWithText(cache, "d").font, look.fonts[HtmlFontSlot::H1]);
    EXPECT_EQ(runWithText(cache, "e ").font, look.fonts[HtmlFontSlot::F4]);
}

struct TagCase {
    QString tag;
    bool isBreak;
};

void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.tag.toStdString();
}

// The first word of the tag decides. Spaces and "=" end a word, so "<br=x>" is a break, while "/"
// belongs to the word and makes "<BR/>" an unknown tag.
class HtmlLineBreakTagTest : public testing::TestWithParam<TagCase> {};

TEST_P(HtmlLineBreakTagTest, BreaksOnlyOnTheWordBr) {
    HtmlMarkup markup;
    markup.setText({"a" + GetParam().tag + "b"});
    markup.buildItems(testLook());
    // An unknown tag leaves no item behind, but it still parts the text into two runs. The space
    // after "b" comes from the line end.
    EXPECT_EQ(describe(markup.cache()), GetParam().isBreak ? "/[a]/[b ]" : "/[a][b ]");
}

INSTANTIATE_TEST_SUITE_P(Tags, HtmlLineBreakTagTest,
                         testing::Values(TagCase{"<BR>", true}, TagCase{"<br>", true},
                                         TagCase{"<bR >", true}, TagCase{"< br>", true},
                                         TagCase{"<BR clear=all>", true}, TagCase{"<br=x>", true},
                                         TagCase{"<BR/>", false}, TagCase{"<BRX>", false},
                                         TagCase{"<>", false}, TagCase{"<b r>", false}));

// A link changes the colour and adds the underline but keeps the rest of the font around it, here
// the bold of F1. Quotes outside a tag are plain characters and stay in the runs, as in "\"ref ".
TEST_F(HtmlMarkupTest, LinkWithHrefCarriesItsReference) {
    const HtmlCache& cache =
        build({"<F1>This is <A href=\"ref one\">reference</a> equal to \"ref one\"<br>"});
    const HtmlItem& link = runWithText(cache, "reference");
    EXPECT_EQ(link.ref, "ref one");
    EXPECT_EQ(link.font.color, blue);
    EXPECT_TRUE(link.font.underline);
    EXPECT_TRUE(link.font.bold);
    for (const char* text : {"This ", "is ", "equal ", "to ", "\"ref ", "one\""}) {
        const HtmlItem& run = runWithText(cache, text);
        EXPECT_EQ(run.font, look.fonts[HtmlFontSlot::F1]) << text;
        EXPECT_TRUE(run.ref.isEmpty());
    }
    // This is the colour saved at the start of the link for its end to restore, F1's red, not the
    // blue of the link itself.
    EXPECT_EQ(markup.linkColor(), red);
}

// When refColor equals the panel colour, blue text on it would be replaced by text in that very
// colour, so the link keeps the font around it. The reference is set all the same.
TEST_F(HtmlMarkupTest, LinkInThePanelColourKeepsItsLookAndReference) {
    look.refColor = look.color;
    const HtmlCache& cache = build({"a <A href=r>b</A> c"});
    const HtmlItem& link = runWithText(cache, "b");
    EXPECT_EQ(link.font, look.fonts[HtmlFontSlot::Font]);
    EXPECT_EQ(link.ref, "r");
}

// Comparing the whole font of "now " shows that the end of the link takes back both the colour and
// the underline.
TEST_F(HtmlMarkupTest, LinkWithoutHrefIsStyledButHasNoReference) {
    const HtmlCache& cache = build({"<F1>mail <A>me@example.org</A> now"});
    const HtmlItem& address = runWithText(cache, "me@example.org");
    EXPECT_TRUE(address.ref.isEmpty());
    EXPECT_EQ(address.font.color, blue);
    EXPECT_TRUE(address.font.underline);
    EXPECT_EQ(runWithText(cache, "now ").font, look.fonts[HtmlFontSlot::F1]);
}

struct HrefCase {
    QString tag;
    QString ref;
};

void PrintTo(const HrefCase& c, std::ostream* os) {
    *os << c.tag.toStdString();
}

class HtmlHrefTest : public testing::TestWithParam<HrefCase> {};

TEST_P(HtmlHrefTest, ReferenceIsTheRestOfTheTag) {
    HtmlMarkup markup;
    markup.setText({GetParam().tag + "x"});
    markup.buildItems(testLook());
    // The two items are the initial break and the run "x ". The check has to be fatal because the
    // next line reads item 1.
    ASSERT_EQ(markup.cache().count(), 2);
    EXPECT_EQ(markup.cache()[1].ref, GetParam().ref);
}

// The reference is all that follows "href" and its equals signs, less one double quote at each
// end. Later attributes therefore become part of it, quotes inside it stay, and single quotes are
// kept. "href" counts only as the second word of the tag, so a "name" before it leaves the
// reference empty, and "<Ahref=one>" is no link at all because its first word is not "A".
INSTANTIATE_TEST_SUITE_P(
    Attributes, HtmlHrefTest,
    testing::Values(HrefCase{"<A href=\"one\">", "one"}, HrefCase{"<a HREF = = one>", "one"},
                    HrefCase{"<A href='one'>", "'one'"},
                    HrefCase{"<A href=\"one\" target=\"two\">", "one\" target=\"two"},
                    HrefCase{"<A href=one two>", "one two"}, HrefCase{"<A href=\"\">", ""},
                    HrefCase{"<A href=\">", ""}, HrefCase{"<A href>", ""},
                    HrefCase{"<A name=\"x\" href=\"one\">", ""}, HrefCase{"<Ahref=one>", ""}));

// Font and reference are separate state. F2 replaces the whole font, underline included, while the
// reference lasts until "</A>".
TEST_F(HtmlMarkupTest, FontTagInsideALinkReplacesItsLookButKeepsTheReference) {
    const HtmlCache& cache = build({"<A href=r>a<F2>b</A>c"});
    EXPECT_TRUE(runWithText(cache, "a").font.underline);
    EXPECT_EQ(runWithText(cache, "b").font, look.fonts[HtmlFontSlot::F2]);
    EXPECT_EQ(runWithText(cache, "b").ref, "r");
    EXPECT_TRUE(runWithText(cache, "c ").ref.isEmpty());
}

// There is one saved colour, not a stack of them. The first "A" saves red from F1, then the second
// saves F2's colour over it, and the single "</A>" restores that.
TEST_F(HtmlMarkupTest, SecondLinkStartOverwritesTheSavedColour) {
    const HtmlCache& cache = build({"<F1><A>x<F2><A>y</A>z"});
    // The colour before the second "A" is F2's, not F1's.
    EXPECT_EQ(runWithText(cache, "z ").font.color, look.fonts[HtmlFontSlot::F2].color);
    EXPECT_FALSE(runWithText(cache, "z ").font.underline);
}

// The saved colour starts as 0, so a link end with no start before it turns F1's red into black.
// After a build that saved red, the same stray tag under F2 gives red.
TEST_F(HtmlMarkupTest, LinkEndWithoutStartSetsTheSavedColour) {
    const HtmlCache& cache = build({"<F1></A>x"});
    EXPECT_EQ(runWithText(cache, "x ").font.color, Color{0});
    // The saved colour lasts from one build to the next.
    build({"<F1><A>a</A>"});
    markup.setText({"<F2></A>b"});
    markup.buildItems(look);
    EXPECT_EQ(runWithText(markup.cache(), "b ").font.color, red);
}

// The tag swallows the joined line too, since lines are flattened before tokens are read. Nothing
// of it is shown as text.
TEST_F(HtmlMarkupTest, UnclosedTagHidesTheRestOfTheText) {
    EXPECT_EQ(describe(build({"shown <F1 hidden", "also hidden"})), "/[shown ]");
}

// Without "</A>" the reference carries on across the break. The items are break, "a", break, "b ".
TEST_F(HtmlMarkupTest, UnclosedLinkRunsToTheEnd) {
    const HtmlCache& cache = build({"<A href=r>a<br>b"});
    EXPECT_EQ(runWithText(cache, "b ").ref, "r");
    EXPECT_EQ(cache[2].kind, HtmlItemKind::Break);
}

// --------------------------------------------------------------- variables

TEST_F(HtmlMarkupTest, RegistersEachNewNameOnceInUpperCase) {
    // A name ends at the first character that is not an ASCII letter, digit or underscore, so
    // "#ABC-" gives ABC. The lone "#" and "#é" have empty names and register nothing. Three
    // spellings of abc make one parameter.
    markup.setText({"#abc #Abc x#ABC-#d_1e", "#", "#é"});
    const HtmlParams& params = markup.params();
    ASSERT_EQ(params.count(), 2);
    EXPECT_EQ(params[0].name, "ABC");
    EXPECT_EQ(params[0].asString, "[?]");
    EXPECT_EQ(params[1].name, "D_1E");
    EXPECT_TRUE(markup.variableExists("abc"));
    EXPECT_TRUE(markup.variableExists("d_1E"));
    EXPECT_FALSE(markup.variableExists("ab"));
}

// The return value tells whether the text changed, and the comparison minds letter case: "#ONE" is
// a new text but names the same parameter. Parameters outlive a change of text and keep their
// values.
TEST_F(HtmlMarkupTest, setTextTakesOnlyADifferentText) {
    EXPECT_TRUE(markup.setText({"#one"}));
    markup.params().paramByName("one").asString = "1";
    EXPECT_FALSE(markup.setText({"#one"}));
    EXPECT_TRUE(markup.setText({"#ONE"}));
    EXPECT_EQ(markup.params().count(), 1);
    EXPECT_EQ(markup.params()[0].asString, "1");
}

// The outer brackets are added by describe; the placeholder itself is "[?]". Values are read at
// each build, so a changed one needs buildItems again but no setText.
TEST_F(HtmlMarkupTest, VariablesShowPlaceholderThenValue) {
    EXPECT_EQ(describe(build({"Variable: #varname<br>"})), "/[Variable: ][[?]]/");
    markup.params().paramByName("varname").asString = "VARDATA";
    markup.buildItems(look);
    EXPECT_EQ(describe(markup.cache()), "/[Variable: ][VARDATA]/");
}

TEST_F(HtmlMarkupTest, UnknownAndEmptyNames) {
    markup.setText({"#known"});
    // Changed inside the list: new names are not registered.
    markup.lines() = QStringList{"#Other-#", "##known"};
    QString s = markup.flattenText();
    markup.substituteVariables(s);
    EXPECT_EQ(s, "???Other-??? ???[?] ");
}

// Variables are replaced inside tags too. Removing "#" from a value keeps it from being taken for
// another variable.
TEST_F(HtmlMarkupTest, HashIsRemovedFromValues) {
    markup.setText({"<#v>"});
    markup.params().paramByName("V").asString = "#a#b#";
    QString s = markup.flattenText();
    markup.substituteVariables(s);
    EXPECT_EQ(s, "<ab>");
}

TEST_F(HtmlMarkupTest, HandlerGetsTheUpperCasedNameAndCurrentValue) {
    std::vector<std::pair<QString, QString>> asked;
    markup.setOnGetVariable([&asked](const QString& name, QString& value) {
        asked.emplace_back(name, value);
        if (name == "VARNAME")
            value = "<F1>given";
    });
    markup.setText({"#varName #zz"});
    markup.lines().append("#new");
    markup.buildItems(look);
    const HtmlCache& cache = markup.cache();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], std::make_pair(QString("VARNAME"), QString("[?]")));
    EXPECT_EQ(asked[1], std::make_pair(QString("ZZ"), QString("[?]")));
    EXPECT_EQ(asked[2], std::make_pair(QString("NEW"), QString("???new")));
    // The answer is markup like the rest of the text.
    EXPECT_EQ(runWithText(cache, "given ").font, look.fonts[HtmlFontSlot::F1]);
}

// With each answer reduced to nothing, the flattened "a #x b # " keeps just its own spaces and
// letters. Two calls for two hashes show that answers are not searched again.
TEST_F(HtmlMarkupTest, HandlerAnsweringHashStillEnds) {
    int calls = 0;
    markup.setOnGetVariable([&calls](const QString&, QString& value) {
        ++calls;
        value = "#";
    });
    markup.setText({"a #x b", "#"});
    QString s = markup.flattenText();
    markup.substituteVariables(s);
    EXPECT_EQ(s, "a  b  ");
    EXPECT_EQ(calls, 2);

    // This answer names the variable it stands for. "#X#" is reduced to "X", and the empty name
    // gives "##", which is reduced to nothing.
    markup.setOnGetVariable([](const QString& name, QString& value) { value = "#" + name + "#"; });
    s = markup.flattenText();
    markup.substituteVariables(s);
    EXPECT_EQ(s, "a X b  ");
}

// paramByName never fails: a missing name is added in upper case with an empty value. findParam is
// the lookup without that side effect and returns null. Equal addresses prove that both spellings
// reach the same entry.
TEST(HtmlParamsTest, ParamByNameFindsWithoutCaseAndAddsMissing) {
    HtmlParams params;
    params.addParam("ONE", "1");
    EXPECT_EQ(&params.paramByName("one"), &params.paramByName("One"));
    EXPECT_EQ(params.paramByName("oNe").asString, "1");
    HtmlParam& added = params.paramByName("two");
    EXPECT_EQ(added.name, "TWO");
    EXPECT_TRUE(added.asString.isEmpty());
    EXPECT_EQ(params.count(), 2);
    EXPECT_EQ(params.findParam("three"), nullptr);
}

// The backquote and the brace are the neighbours of "a" and "z" in ASCII, so they catch a range
// that is off by one.
TEST(HtmlUpperAsciiTest, MapsOnlyAsciiLetters) {
    EXPECT_EQ(common::upperAscii(QStringLiteral("az_09AZ\u00e9\u00df{`")),
              QStringLiteral("AZ_09AZ\u00e9\u00df{`"));
}

} // namespace
} // namespace wdx::markup
