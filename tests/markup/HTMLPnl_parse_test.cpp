// The markup's text model without a window: joining lines, tokens, tags,
// links and variables.
#include "markup/HTMLPnl_parse.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace wdx {
namespace {

constexpr TColor White = 0xFFFFFF;
// TColor keeps red in the lowest byte and blue in the highest, so 0xFF0000 is blue and 0x0000FF is
// red.
constexpr TColor Blue = 0xFF0000;
constexpr TColor Red = 0x0000FF;

// Fonts told apart by their colours; the base font is left-aligned black.
THTMLLook TestLook() {
    // BuildItems takes its fonts and colours from this struct alone, which lets the parser be
    // tested without a panel.
    THTMLLook look;
    for (int slot = 0; slot < HTMLFontCount; ++slot) {
        THTMLFontData& font = look.Fonts[static_cast<std::size_t>(slot)];
        font.Slot = static_cast<THTMLFontSlot>(slot);
        // The slot number goes into the green byte, so slot 2 gets 0x000200 and slot 3 gets
        // 0x000300. A run given the wrong font then fails the comparison.
        font.Color = slot == hs_Font ? 0 : 0x000100u * static_cast<TColor>(slot);
        // Bold sets the tag fonts further apart from the base font and shows whether a link keeps
        // the style of the font around it.
        font.Bold = slot != hs_Font;
    }
    // F1 gets a colour of its own that is easy to recognise when a test asks which colour was
    // saved at the start of a link.
    look.Fonts[hs_F1].Color = Red;
    // The link colour must differ from the panel colour below. When the two are equal, links are
    // not restyled, which one test checks on purpose.
    look.RefColor = Blue;
    look.Color = White;
    return look;
}

// Items as text: a run as its characters in brackets, a line break as "/".
std::string Describe(const THTMLCash& cash) {
    // Brackets make run borders and spaces inside a run visible. A run whose text is itself "[?]"
    // therefore appears as "[[?]]".
    std::string out;
    for (const THTMLItem& item : cash)
        out += item.Kind == ik_Break ? std::string("/") : "[" + item.Text.toStdString() + "]";
    return out;
}

// Returns the first run whose text matches exactly, including any separator it ends with: the last
// word "e" of a line is found as "e ". The reference points into the list, so don't use it after
// the next build. A missing run throws, which fails the test without a null check at each call.
const THTMLItem& RunWithText(const THTMLCash& cash, const QString& text) {
    for (const THTMLItem& item : cash) {
        if (item.Kind == ik_Text && item.Text == text)
            return item;
    }
    throw std::runtime_error("no run " + text.toStdString());
}

// Tests change `look` first and then call Build, which sets the text and makes the items from it.
// The returned reference is to the list inside `markup`, so a second Build changes what an earlier
// reference shows. The markup also carries its variables and saved link colour from one Build to
// the next within a test.
class HTMLMarkupTest : public testing::Test {
protected:
    const THTMLCash& Build(const QStringList& lines) {
        markup.SetText(lines);
        markup.BuildItems(look);
        return markup.Cash();
    }

    THTMLMarkup markup;
    THTMLLook look = TestLook();
};

// ------------------------------------------------------------ joining lines

struct FlattenCase {
    QStringList lines;
    QString flat;
};

// GoogleTest finds this overload through the namespace of the argument and uses it to name the
// failing case. The "|" shows line borders, so {"a", "", "b"} prints as {a||b}.
void PrintTo(const FlattenCase& c, std::ostream* os) {
    *os << '{' << c.lines.join(QStringLiteral("|")).toStdString() << '}';
}

class HTMLFlattenTextTest : public testing::TestWithParam<FlattenCase> {};

TEST_P(HTMLFlattenTextTest, JoinsLines) {
    THTMLMarkup markup;
    markup.SetText(GetParam().lines);
    EXPECT_EQ(markup.FlattenText(), GetParam().flat);
}

// For {"a", "", "b"} the parts are "a ", " " and "b ", which join to "a  b ". In the last case the
// carriage return gives one space and the line end another.
INSTANTIATE_TEST_SUITE_P(Lines, HTMLFlattenTextTest,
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

std::vector<QString> Tokens(const QString& s) {
    std::vector<QString> tokens;
    // ReadToken moves `pos` past what it returned. The loop ends only because each call before the
    // end of the text advances it.
    qsizetype pos = 0;
    while (pos < s.size())
        tokens.push_back(THTMLMarkup::ReadToken(s, pos));
    return tokens;
}

TEST(HTMLReadTokenTest, SeparatorsStayWithTheWordBeforeThem) {
    EXPECT_EQ(Tokens("Any suggestions are welcome. <br>"),
              (std::vector<QString>{"Any ", "suggestions ", "are ", "welcome. ", "<br>"}));
    // The hyphen is a separator, so it closes the token "Header-" and "6" begins a new one. A tag
    // needs no separator before it: "SIX" ends where "<BR>" starts.
    EXPECT_EQ(Tokens("Header-6 SIX<BR></h>"),
              (std::vector<QString>{"Header-", "6 ", "SIX", "<BR>", "</h>"}));
    // A run of different separators stays in one piece behind its word and is not cut into single
    // characters.
    EXPECT_EQ(Tokens("a,+-/*=:;b"), (std::vector<QString>{"a,+-/*=:;", "b"}));
    // Separators alone after a tag, and "<" ending a word.
    EXPECT_EQ(Tokens("<br>, x"), (std::vector<QString>{"<br>", ", ", "x"}));
    // The full stop is not a separator, so "x.y" remains one token.
    EXPECT_EQ(Tokens("x.y<b>"), (std::vector<QString>{"x.y", "<b>"}));
}

TEST(HTMLReadTokenTest, UnclosedTagRunsToTheEnd) {
    // The token gets the missing ">" added, so code that handles tags can count on both brackets.
    // Everything after the "<" belongs to the tag, here "F1 cd".
    EXPECT_EQ(Tokens("ab <F1 cd"), (std::vector<QString>{"ab ", "<F1 cd>"}));
    EXPECT_EQ(Tokens("x<"), (std::vector<QString>{"x", "<>"}));
    // At the end of the text the result is empty and `pos` stays where it is, so a further call
    // does no harm.
    qsizetype pos = 3;
    EXPECT_EQ(THTMLMarkup::ReadToken("abc", pos), QString());
    EXPECT_EQ(pos, 3);
}

TEST(HTMLReadWordTest, SkipsSpacesAndEqualsSigns) {
    // Quotes are ordinary characters here. The first call stops at index 1, before the spaces. The
    // third skips " = =" and reads from the quote at index 11 up to the space at 13, which cuts
    // the quoted value in two.
    const QString t = QStringLiteral("A  href = =\"x y\"");
    qsizetype pos = 0;
    EXPECT_EQ(THTMLMarkup::ReadWord(t, pos), "A");
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(THTMLMarkup::ReadWord(t, pos), "href");
    EXPECT_EQ(THTMLMarkup::ReadWord(t, pos), "\"x");
    EXPECT_EQ(THTMLMarkup::ReadWord(t, pos), "y\"");
    // An empty word signals the end of the text, with `pos` equal to its size.
    EXPECT_EQ(THTMLMarkup::ReadWord(t, pos), "");
    EXPECT_EQ(pos, t.size());
}

// -------------------------------------------------------------- item lists

TEST_F(HTMLMarkupTest, EmptyTextGivesTheInitialLineBreakOnly) {
    const THTMLCash& cash = Build({});
    // The count is asserted, not just expected, because indexing an empty list below would be
    // invalid.
    ASSERT_EQ(cash.Count(), 1);
    EXPECT_EQ(cash[0].Kind, ik_Break);
    EXPECT_EQ(cash[0].Font, look.Fonts[hs_Font]);
}

TEST_F(HTMLMarkupTest, AboutLinesStartWithAnEmptyLineInF1) {
    // The lines join to "<F1><F1> <br>Any suggestions are welcome. <br>". The space between the
    // second "<F1>" and the first "<br>" becomes a run of its own, which gives the first line its
    // only content.
    const THTMLCash& cash = Build({"<F1>", "<F1> <br>", "Any suggestions are welcome. <br>"});
    EXPECT_EQ(Describe(cash), "/[ ]/[Any ][suggestions ][are ][welcome. ]/");
    EXPECT_EQ(cash[1].Font, look.Fonts[hs_F1]);
    // Item 2 is the line break, so breaks carry the current font just as runs do.
    EXPECT_EQ(cash[2].Font, look.Fonts[hs_F1]);
}

TEST_F(HTMLMarkupTest, ClosingFontTagsReturnToTheBaseFont) {
    // The closing name need not match the opening one: "</h>" ends H6 and "</H4>" ends F4. Items 1
    // to 4 are the three runs of the heading and the break after them, which comes before "</h>"
    // and so still has H6.
    const THTMLCash& cash = Build({"<H6>Header-6 SIX<BR></h>", "<H2>a<F3>b</F3>c<F4>d</H4>e"});
    EXPECT_EQ(Describe(cash), "/[Header-][6 ][SIX]/[a][b][c][d][e ]");
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(cash[i].Font, look.Fonts[hs_H6]) << i;
    EXPECT_EQ(RunWithText(cash, "a").Font, look.Fonts[hs_H2]);
    EXPECT_EQ(RunWithText(cash, "b").Font, look.Fonts[hs_F3]);
    // Not back to H2, the font before the opening tag.
    EXPECT_EQ(RunWithText(cash, "c").Font, look.Fonts[hs_Font]);
    EXPECT_EQ(RunWithText(cash, "d").Font, look.Fonts[hs_F4]);
    EXPECT_EQ(RunWithText(cash, "e ").Font, look.Fonts[hs_Font]);
}

TEST_F(HTMLMarkupTest, FontTagsMatchOnlyTheirExactNames) {
    // H7, F5 and F12 are not font names, so these tags change nothing and "d" is still in H1. F12
    // is not taken for F1 with something behind it. "<f4 size=2>" does count, because only the
    // first word of the tag names the font and its case doesn't matter.
    const THTMLCash& cash = Build({"<h1>a<H7>b<F5>c<F12>d<f4 size=2>e"});
    EXPECT_EQ(RunWithText(cash, "a").Font, look.Fonts[hs_H1]);
    EXPECT_EQ(RunWithText(cash, "d").Font, look.Fonts[hs_H1]);
    EXPECT_EQ(RunWithText(cash, "e ").Font, look.Fonts[hs_F4]);
}

struct TagCase {
    QString tag;
    bool isBreak;
};

void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.tag.toStdString();
}

class HTMLLineBreakTagTest : public testing::TestWithParam<TagCase> {};

TEST_P(HTMLLineBreakTagTest, BreaksOnlyOnTheWordBr) {
    THTMLMarkup markup;
    // A tag that isn't a line break still separates the words and leaves no text behind, hence
    // "/[a][b ]" for the false cases.
    markup.SetText({"a" + GetParam().tag + "b"});
    markup.BuildItems(TestLook());
    EXPECT_EQ(Describe(markup.Cash()), GetParam().isBreak ? "/[a]/[b ]" : "/[a][b ]");
}

// The results follow the way ReadWord splits a tag: leading spaces are skipped, and a space or "="
// ends the word. So "<br=x>" gives "br" and breaks, while "<BR/>" gives "BR/" and "<b r>" gives
// "b", which don't.
INSTANTIATE_TEST_SUITE_P(Tags, HTMLLineBreakTagTest,
                         testing::Values(TagCase{"<BR>", true}, TagCase{"<br>", true},
                                         TagCase{"<bR >", true}, TagCase{"< br>", true},
                                         TagCase{"<BR clear=all>", true}, TagCase{"<br=x>", true},
                                         TagCase{"<BR/>", false}, TagCase{"<BRX>", false},
                                         TagCase{"<>", false}, TagCase{"<b r>", false}));

TEST_F(HTMLMarkupTest, LinkWithHrefCarriesItsReference) {
    const THTMLCash& cash =
        Build({"<F1>This is <A href=\"ref one\">reference</a> equal to \"ref one\"<br>"});
    const THTMLItem& link = RunWithText(cash, "reference");
    // The reference keeps its inner space and loses the quotes around it. The same characters
    // outside the tag are plain text and split into the runs "\"ref " and "one\"".
    EXPECT_EQ(link.Ref, "ref one");
    EXPECT_EQ(link.Font.Color, Blue);
    EXPECT_TRUE(link.Font.Underline);
    // The link style changes only colour and underline. Bold comes from the F1 font the link
    // stands in.
    EXPECT_TRUE(link.Font.Bold);
    for (const char* text : {"This ", "is ", "equal ", "to ", "\"ref ", "one\""}) {
        const THTMLItem& run = RunWithText(cash, text);
        EXPECT_EQ(run.Font, look.Fonts[hs_F1]) << text;
        EXPECT_TRUE(run.Ref.isEmpty());
    }
    // LinkColor is the colour saved when the link began, here F1's red, and the closing tag puts
    // it back.
    EXPECT_EQ(markup.LinkColor(), Red);
}

TEST_F(HTMLMarkupTest, LinkInThePanelColourKeepsItsLookAndReference) {
    // Equal link and panel colours switch the styling off, underline included. The reference is
    // stored separately from the font, so the link still has its target.
    look.RefColor = look.Color;
    const THTMLCash& cash = Build({"a <A href=r>b</A> c"});
    const THTMLItem& link = RunWithText(cash, "b");
    EXPECT_EQ(link.Font, look.Fonts[hs_Font]);
    EXPECT_EQ(link.Ref, "r");
}

TEST_F(HTMLMarkupTest, LinkWithoutHrefIsStyledButHasNoReference) {
    const THTMLCash& cash = Build({"<F1>mail <A>me@example.org</A> now"});
    // Neither "@" nor "." is a separator, so the address is a single run.
    const THTMLItem& address = RunWithText(cash, "me@example.org");
    EXPECT_TRUE(address.Ref.isEmpty());
    EXPECT_EQ(address.Font.Color, Blue);
    EXPECT_TRUE(address.Font.Underline);
    EXPECT_EQ(RunWithText(cash, "now ").Font, look.Fonts[hs_F1]);
}

struct HrefCase {
    QString tag;
    QString ref;
};

void PrintTo(const HrefCase& c, std::ostream* os) {
    *os << c.tag.toStdString();
}

class HTMLHrefTest : public testing::TestWithParam<HrefCase> {};

TEST_P(HTMLHrefTest, ReferenceIsTheRestOfTheTag) {
    THTMLMarkup markup;
    markup.SetText({GetParam().tag + "x"});
    markup.BuildItems(TestLook());
    // The list must be the initial break and the run "x ", so that index 1 below is the run after
    // the tag.
    ASSERT_EQ(markup.Cash().Count(), 2);
    EXPECT_EQ(markup.Cash()[1].Ref, GetParam().ref);
}

// The reference is the text after "href" and its equals signs up to the end of the tag, less one
// double quote at each end. That is why a second attribute ends up inside it. "href" must come
// directly after "A": with "name" in front there is no reference, and "<Ahref=one>" is not a link
// tag at all.
INSTANTIATE_TEST_SUITE_P(
    Attributes, HTMLHrefTest,
    testing::Values(HrefCase{"<A href=\"one\">", "one"}, HrefCase{"<a HREF = = one>", "one"},
                    HrefCase{"<A href='one'>", "'one'"},
                    HrefCase{"<A href=\"one\" target=\"two\">", "one\" target=\"two"},
                    HrefCase{"<A href=one two>", "one two"}, HrefCase{"<A href=\"\">", ""},
                    HrefCase{"<A href=\">", ""}, HrefCase{"<A href>", ""},
                    HrefCase{"<A name=\"x\" href=\"one\">", ""}, HrefCase{"<Ahref=one>", ""}));

TEST_F(HTMLMarkupTest, FontTagInsideALinkReplacesItsLookButKeepsTheReference) {
    // The font tag replaces the whole font, so colour and underline of the link are gone for "b".
    // The reference is separate state that lasts until "</A>".
    const THTMLCash& cash = Build({"<A href=r>a<F2>b</A>c"});
    EXPECT_TRUE(RunWithText(cash, "a").Font.Underline);
    EXPECT_EQ(RunWithText(cash, "b").Font, look.Fonts[hs_F2]);
    EXPECT_EQ(RunWithText(cash, "b").Ref, "r");
    EXPECT_TRUE(RunWithText(cash, "c ").Ref.isEmpty());
}

TEST_F(HTMLMarkupTest, SecondLinkStartOverwritesTheSavedColour) {
    // There is one saved colour and no stack of open links. The first "<A>" saves F1's red, the
    // second replaces it with F2's colour, and the single "</A>" ends the underline and restores
    // that.
    const THTMLCash& cash = Build({"<F1><A>x<F2><A>y</A>z"});
    // The colour before the second "A" is F2's, not F1's.
    EXPECT_EQ(RunWithText(cash, "z ").Font.Color, look.Fonts[hs_F2].Color);
    EXPECT_FALSE(RunWithText(cash, "z ").Font.Underline);
}

TEST_F(HTMLMarkupTest, LinkEndWithoutStartSetsTheSavedColour) {
    const THTMLCash& cash = Build({"<F1></A>x"});
    // A new markup starts with a saved colour of 0, so "</A>" without a link turns the red F1 text
    // black.
    EXPECT_EQ(RunWithText(cash, "x ").Font.Color, TColor{0});
    // The saved colour lasts from one build to the next.
    Build({"<F1><A>a</A>"});
    markup.SetText({"<F2></A>b"});
    markup.BuildItems(look);
    EXPECT_EQ(RunWithText(markup.Cash(), "b ").Font.Color, Red);
}

TEST_F(HTMLMarkupTest, UnclosedTagHidesTheRestOfTheText) {
    // The lines are joined before tokens are read, so the open "<F1" takes the second line with
    // it.
    EXPECT_EQ(Describe(Build({"shown <F1 hidden", "also hidden"})), "/[shown ]");
}

TEST_F(HTMLMarkupTest, UnclosedLinkRunsToTheEnd) {
    const THTMLCash& cash = Build({"<A href=r>a<br>b"});
    EXPECT_EQ(RunWithText(cash, "b ").Ref, "r");
    // The items are break, "a", break, "b ". The line break inside the link doesn't end the
    // reference.
    EXPECT_EQ(cash[2].Kind, ik_Break);
}

// --------------------------------------------------------------- variables

TEST_F(HTMLMarkupTest, RegistersEachNewNameOnceInUpperCase) {
    // A name consists of ASCII letters, digits and underscores. "-" ends "ABC" and may be followed
    // by the next "#", and a "#" can stand in the middle of a word. A "#" alone or before "é" has
    // no name and registers nothing.
    markup.SetText({"#abc #Abc x#ABC-#d_1e", "#", "#é"});
    const THTMLParams& params = markup.Params();
    ASSERT_EQ(params.Count(), 2);
    EXPECT_EQ(params[0].Name, "ABC");
    EXPECT_EQ(params[0].AsString, "[?]");
    EXPECT_EQ(params[1].Name, "D_1E");
    EXPECT_TRUE(markup.VariableExists("abc"));
    EXPECT_TRUE(markup.VariableExists("d_1E"));
    // Names are compared whole, so the beginning of a known name isn't found.
    EXPECT_FALSE(markup.VariableExists("ab"));
}

TEST_F(HTMLMarkupTest, SetTextTakesOnlyADifferentText) {
    EXPECT_TRUE(markup.SetText({"#one"}));
    markup.Params().ParamByName("one").AsString = "1";
    EXPECT_FALSE(markup.SetText({"#one"}));
    // A change of case alone counts as a different text, so the names are collected again. "ONE"
    // is already known, so it keeps its entry and the value "1".
    EXPECT_TRUE(markup.SetText({"#ONE"}));
    EXPECT_EQ(markup.Params().Count(), 1);
    EXPECT_EQ(markup.Params()[0].AsString, "1");
}

TEST_F(HTMLMarkupTest, VariablesShowPlaceholderThenValue) {
    EXPECT_EQ(Describe(Build({"Variable: #varname<br>"})), "/[Variable: ][[?]]/");
    markup.Params().ParamByName("varname").AsString = "VARDATA";
    // No SetText is needed after a new value, because BuildItems substitutes the variables afresh.
    markup.BuildItems(look);
    EXPECT_EQ(Describe(markup.Cash()), "/[Variable: ][VARDATA]/");
}

TEST_F(HTMLMarkupTest, UnknownAndEmptyNames) {
    markup.SetText({"#known"});
    // Changed inside the list: new names are not registered.
    markup.Lines() = QStringList{"#Other-#", "##known"};
    QString s = markup.FlattenText();
    markup.SubstituteVariables(s);
    EXPECT_EQ(s, "???Other-??? ???[?] ");
}

TEST_F(HTMLMarkupTest, HashIsRemovedFromValues) {
    markup.SetText({"<#v>"});
    // Each "#" in the value is dropped, so "a" and "b" are not looked up as variables in turn. The
    // value stands inside angle brackets, which shows that substitution works on tags too.
    markup.Params().ParamByName("V").AsString = "#a#b#";
    QString s = markup.FlattenText();
    markup.SubstituteVariables(s);
    EXPECT_EQ(s, "<ab>");
}

TEST_F(HTMLMarkupTest, HandlerGetsTheUpperCasedNameAndCurrentValue) {
    std::vector<std::pair<QString, QString>> asked;
    markup.SetOnGetVariable([&asked](const QString& name, QString& value) {
        asked.emplace_back(name, value);
        if (name == "VARNAME")
            value = "<F1>given";
    });
    markup.SetText({"#varName #zz"});
    // Appending to the list directly bypasses registration, so the handler is asked about "NEW"
    // with the unknown-name text as the current value. That text keeps the spelling of the source,
    // while the name argument is in upper case.
    markup.Lines().append("#new");
    markup.BuildItems(look);
    const THTMLCash& cash = markup.Cash();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0], std::make_pair(QString("VARNAME"), QString("[?]")));
    EXPECT_EQ(asked[1], std::make_pair(QString("ZZ"), QString("[?]")));
    EXPECT_EQ(asked[2], std::make_pair(QString("NEW"), QString("???new")));
    // The answer is markup like the rest of the text.
    EXPECT_EQ(RunWithText(cash, "given ").Font, look.Fonts[hs_F1]);
}

TEST_F(HTMLMarkupTest, HandlerAnsweringHashStillEnds) {
    int calls = 0;
    markup.SetOnGetVariable([&calls](const QString&, QString& value) {
        ++calls;
        // If answers were searched again for variables, this one would ask for the next forever.
        // Both "#" signs are replaced by nothing, so "a #x b # " becomes "a  b  ", with one call
        // for each.
        value = "#";
    });
    markup.SetText({"a #x b", "#"});
    QString s = markup.FlattenText();
    markup.SubstituteVariables(s);
    EXPECT_EQ(s, "a  b  ");
    EXPECT_EQ(calls, 2);

    markup.SetOnGetVariable([](const QString& name, QString& value) { value = "#" + name + "#"; });
    s = markup.FlattenText();
    markup.SubstituteVariables(s);
    // For "x" the answer "#X#" shrinks to "X", and for the empty name "##" shrinks to nothing.
    EXPECT_EQ(s, "a X b  ");
}

TEST(HTMLParamsTest, ParamByNameFindsWithoutCaseAndAddsMissing) {
    THTMLParams params;
    params.AddParam("ONE", "1");
    // Equal addresses show that both spellings reach the same stored entry and not a copy, so a
    // value assigned through the reference stays.
    EXPECT_EQ(&params.ParamByName("one"), &params.ParamByName("One"));
    EXPECT_EQ(params.ParamByName("oNe").AsString, "1");
    // Asking for a missing name creates it, in upper case and with an empty value. FindParam below
    // returns a null pointer for a missing name instead.
    THTMLParam& added = params.ParamByName("two");
    EXPECT_EQ(added.Name, "TWO");
    EXPECT_TRUE(added.AsString.isEmpty());
    EXPECT_EQ(params.Count(), 2);
    EXPECT_EQ(params.FindParam("three"), nullptr);
}

TEST(HTMLUpperAsciiTest, MapsOnlyAsciiLetters) {
    // "`" and "{" are the characters just before "a" and just after "z", so a range that is off by
    // one would change them. "é" and "ß" must stay: a Unicode conversion would turn "ß" into "SS"
    // and lengthen the name.
    EXPECT_EQ(UpperAscii(QStringLiteral("az_09AZ\u00e9\u00df{`")),
              QStringLiteral("AZ_09AZ\u00e9\u00df{`"));
}

} // namespace
} // namespace wdx
