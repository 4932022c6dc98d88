// The markup panel on the offscreen platform: fonts, layout, drawing, links.
// Expected positions come from the metrics of the fonts the panel uses.
#include "markup/HTMLPnl.h"
#include "markup/PanelTesting.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>

namespace wdx {
namespace {

using namespace wdx::test;

// A named face keeps the measured widths from depending on the default font of the platform.
const QString Face = QStringLiteral("DejaVu Sans");

// Gives every font of the panel the face, keeping its height and style.
void UseFace(THTMLPanel& panel, const QString& family) {
    for (int slot = 0; slot < HTMLFontCount; ++slot) {
        THTMLFont& font = panel.FontOf(static_cast<THTMLFontSlot>(slot));
        font.SetName(family);
    }
}

// A white panel without border or bevel, so client and image coordinates agree.
struct PlainPanel {
    // With the default margins of 4 on each side, the 393 pixels leave 385 for a line. Tests
    // further down calculate with both numbers.
    explicit PlainPanel(int width = 393, int height = 149) {
        panel.resize(width, height);
        panel.SetBevelOuter(THTMLPanel::bvNone);
        panel.SetColor(clWhite);
        UseFace(panel, Face);
        // Only the base font gets a new height and colour. The heading and F fonts keep the values
        // of their kinds unless a test changes them.
        panel.Font().SetHeight(11);
        panel.Font().SetColor(clBlack);
    }
    THTMLPanel panel;
};

// ------------------------------------------------------------------- fonts

struct KindCase {
    // The number given to the THTMLFont constructor. HTMLFontKind supplies it for a font slot of
    // the panel.
    int kind;
    int height;
    bool bold;
    bool italic;
    TColor color;
    TAlignment alignment;
    int shadowDelta;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << "kind " << c.kind;
}

class HTMLFontKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(HTMLFontKindTest, ConstructorSetsTheKindsValues) {
    const KindCase& c = GetParam();
    const THTMLFont font(c.kind);
    EXPECT_EQ(font.Height(), c.height);
    EXPECT_EQ(font.Bold(), c.bold);
    EXPECT_EQ(font.Italic(), c.italic);
    // Underline and the silver shadow colour are the same for the ten kinds tested, so they are
    // checked here and not listed in the cases.
    EXPECT_FALSE(font.Underline());
    EXPECT_EQ(font.Color(), c.color);
    EXPECT_EQ(font.Alignment(), c.alignment);
    EXPECT_EQ(font.ShadowColor(), clSilver);
    EXPECT_EQ(font.ShadowDelta(), c.shadowDelta);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HTMLFontKindTest,
                         testing::Values(KindCase{1, 24, true, false, clRed, taCenter, 2},
                                         KindCase{2, 19, true, false, clRed, taCenter, 2},
                                         KindCase{3, 19, true, false, clBlack, taCenter, 1},
                                         KindCase{4, 16, true, true, clBlack, taCenter, 1},
                                         KindCase{5, 13, true, false, clBlack, taLeftJustify, 1},
                                         KindCase{6, 13, true, true, clBlack, taLeftJustify, 1},
                                         KindCase{10, 11, true, false, clRed, taLeftJustify, 1},
                                         KindCase{11, 11, true, false, clBlue, taLeftJustify, 1},
                                         KindCase{12, 11, true, false, clBlue, taLeftJustify, 0},
                                         KindCase{13, 11, true, false, clBlack, taLeftJustify, 0}));

TEST(HTMLFontTest, OtherKindsKeepThePlatformFont) {
    const QFont platform;
    // The numbers lie below, between and above the kinds that have values of their own, including
    // a negative one. They take face and weight from the default QFont and draw no shadow, as the
    // delta is 0.
    for (const int kind : {0, 7, 9, 14, -1}) {
        const THTMLFont font(kind);
        EXPECT_EQ(font.Name(), platform.family());
        EXPECT_GT(font.Height(), 0);
        EXPECT_EQ(font.Bold(), platform.bold());
        EXPECT_EQ(font.Color(), clWindowText);
        EXPECT_EQ(font.Alignment(), taLeftJustify);
        EXPECT_EQ(font.ShadowColor(), clWhite);
        EXPECT_EQ(font.ShadowDelta(), 0);
    }
    // Size is the height converted to points at 96 dots per inch and rounded: 24 * 72 / 96 is 18,
    // 19 gives 14.25 and so 14, 13 gives 9.75 and so 10, and 11 gives 8.25 and so 8.
    EXPECT_EQ(THTMLFont(1).Size(), 18);
    EXPECT_EQ(THTMLFont(2).Size(), 14);
    EXPECT_EQ(THTMLFont(5).Size(), 10);
    EXPECT_EQ(THTMLFont(10).Size(), 8);
}

TEST(HTMLFontTest, AssignCopiesEverythingWithoutNotifying) {
    THTMLFont source(4);
    source.SetName(Face);
    source.SetUnderline(true);
    source.SetCharset(204);
    // The values set here differ from what the constructor gives kind 4, so a target that merely
    // had the same kind would not pass.
    source.SetShadowDelta(-3);
    int calls = 0;
    THTMLFont target(0);
    target.OnShadowChange = [&calls] { ++calls; };
    target.Assign(source);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(target.Font(), source.Font());
    EXPECT_EQ(target.Color(), clBlack);
    EXPECT_EQ(target.Charset(), 204);
    EXPECT_EQ(target.Alignment(), taCenter);
    EXPECT_EQ(target.ShadowColor(), clSilver);
    EXPECT_EQ(target.ShadowDelta(), -3);

    // A plain font brings face, height, style and colour only.
    QFont plain(QStringLiteral("Liberation Sans"));
    // 12 points are 12 * 96 / 72 = 16 pixels, the height expected below.
    plain.setPointSize(12);
    target.Assign(plain, clGreen);
    EXPECT_EQ(target.Name(), "Liberation Sans");
    EXPECT_EQ(target.Height(), 16);
    // The bold style copied from kind 4 is replaced by the plain font's. Alignment and shadow have
    // no counterpart in a QFont and stay as they were.
    EXPECT_FALSE(target.Bold());
    EXPECT_EQ(target.Color(), clGreen);
    EXPECT_EQ(target.Alignment(), taCenter);
    EXPECT_EQ(target.ShadowDelta(), -3);
    EXPECT_EQ(calls, 0);
}

TEST(HTMLFontTest, ShadowSettersNotifyAndSwallowTheOwnersFailure) {
    THTMLFont font(1);
    int calls = 0;
    font.OnShadowChange = [&calls] { ++calls; };
    font.SetShadowColor(clRed);
    font.SetShadowDelta(2);
    font.SetAlignment(taRightJustify);
    // Three setters ran but only the two for the shadow call back. The alignment setter doesn't.
    EXPECT_EQ(calls, 2);

    // The setter must store its value even though the callback throws, and the exception must not
    // reach the caller.
    font.OnShadowChange = [] { throw std::runtime_error("owner failed"); };
    EXPECT_NO_THROW(font.SetShadowDelta(5));
    EXPECT_NO_THROW(font.SetShadowColor(clBlue));
    EXPECT_EQ(font.ShadowDelta(), 5);
    EXPECT_EQ(font.ShadowColor(), clBlue);
}

TEST(HTMLFontTest, PanelFontMapsToTheDrawnFont) {
    THTMLPanel panel;
    panel.H4().SetName(Face);
    // ToData gives an independent description of the font. The link style is applied to such a
    // copy, so QFontOf has to follow the changed flags and not the panel's H4, which is italic and
    // not underlined.
    THTMLFontData data = panel.H4().ToData(hs_H4);
    data.Underline = true;
    data.Italic = false;
    const QFont drawn = panel.QFontOf(data);
    EXPECT_EQ(drawn.family(), Face);
    EXPECT_EQ(drawn.pixelSize(), 16);
    EXPECT_TRUE(drawn.bold());
    EXPECT_FALSE(drawn.italic());
    EXPECT_TRUE(drawn.underline());
}

// ------------------------------------------------------------------- panel

TEST(HTMLPanelTest, StartsWithItsDefaults) {
    THTMLPanel panel;
    EXPECT_FALSE(panel.Designing());
    EXPECT_TRUE(panel.Text().isEmpty());
    EXPECT_EQ(panel.MargineLeft(), 4);
    EXPECT_EQ(panel.MargineRight(), 4);
    EXPECT_EQ(panel.RefColor(), clBlue);
    EXPECT_FALSE(panel.AutoHeight());
    EXPECT_EQ(panel.LinkColor(), clBlack);
    EXPECT_EQ(panel.Font().Height(), THTMLFont(0).Height());
    EXPECT_EQ(panel.H1().Height(), 24);
    EXPECT_EQ(panel.H6().Height(), 13);
    EXPECT_EQ(panel.F4().Color(), clBlack);
    // A callback tests as true only when one is installed, so this shows that the panel has
    // connected itself to each of its fonts.
    for (int slot = 0; slot < HTMLFontCount; ++slot)
        EXPECT_TRUE(panel.FontOf(static_cast<THTMLFontSlot>(slot)).OnShadowChange) << slot;
}

TEST(HTMLPanelTest, DesignModeShowsTheSampleTextAndItsVariable) {
    // The second constructor argument switches design mode on.
    THTMLPanel panel(nullptr, true);
    // The width has to be set before painting, because the layout breaks lines to fit it.
    panel.resize(393, 300);
    ASSERT_EQ(panel.Text().size(), 16);
    EXPECT_EQ(panel.Text()[0], "<H1>Header-1 ONE<BR>");
    EXPECT_EQ(panel.Text()[14], "    HTML.ParamByName(\"varname\").AsString:=\"VARDATA\";<br>");
    EXPECT_EQ(panel.Color(), clWhite);
    EXPECT_EQ(panel.Caption(), " ");
    EXPECT_EQ(panel.BevelOuter(), THTMLPanel::bvNone);
    EXPECT_EQ(panel.BevelInner(), THTMLPanel::bvNone);
    EXPECT_FALSE(panel.Ctl3D());
    // The sample text went through registration during construction, so its variable is known
    // before the first paint.
    ASSERT_EQ(panel.Params().Count(), 1);
    EXPECT_EQ(panel.Params()[0].Name, "VARNAME");

    render(panel);
    EXPECT_EQ(RunWithText(panel, "reference").Ref, "ref one");
    EXPECT_EQ(RunWithText(panel, "[?]").Font.Slot, hs_Font);

    panel.ParamByName("varname").AsString = "VARDATA";
    // The value was written through a reference, past the setters of the panel, so the test calls
    // Invalidate before painting again.
    panel.Invalidate();
    render(panel);
    EXPECT_GE(IndexOfRun(panel, "VARDATA"), 0);
    EXPECT_LT(IndexOfRun(panel, "[?]"), 0);
}

TEST(HTMLPanelTest, PaintRegistersVariablesWhileNoneAreKnown) {
    PlainPanel plain;
    plain.panel.SetText({"#a"});
    plain.panel.Params() = THTMLParams();
    plain.panel.Lines() = QStringList{"#b #c"};
    render(plain.panel);
    EXPECT_GE(IndexOfRun(plain.panel, "[?] "), 0);
    EXPECT_EQ(plain.panel.Params().Count(), 2);
}

TEST(HTMLPanelTest, LinkRulesApplyOnlyInDesignMode) {
    for (const bool designing : {false, true}) {
        THTMLPanel panel(nullptr, designing);
        panel.SetFontLinkStyle(true);
        panel.SetFontLinkSize(true);
        THTMLFont base(0);
        base.SetName(QStringLiteral("Liberation Sans"));
        // 15 is not the height of any of the tag fonts, so a font that took it over can be told
        // from one that kept its own.
        base.SetHeight(15);
        panel.AssignFont(hs_Font, base);
        // In design mode the face of the base font goes to H1 to F4, but its height only to the
        // slots from F1 on. Outside design mode neither is passed on, although both link options
        // are set.
        for (int slot = hs_H1; slot <= hs_F4; ++slot) {
            const THTMLFont& font = panel.FontOf(static_cast<THTMLFontSlot>(slot));
            EXPECT_EQ(font.Name() == "Liberation Sans", designing) << slot;
            const int height = THTMLFont(HTMLFontKind(static_cast<THTMLFontSlot>(slot))).Height();
            const bool linked = designing && slot >= hs_F1;
            EXPECT_EQ(font.Height(), linked ? 15 : height) << slot;
        }
    }
}

// ------------------------------------------------------------------ layout

struct HeightCase {
    QStringList text;
    int lines;     // LineTop in lines of the base font
    bool fitsText; // otherwise the panel is 1 pixel high
};

void PrintTo(const HeightCase& c, std::ostream* os) {
    *os << '{' << c.text.join(QStringLiteral("|")).toStdString() << '}';
}

class HTMLAutoHeightTest : public testing::TestWithParam<HeightCase> {};

TEST_P(HTMLAutoHeightTest, LineTopAndHeightFollowTheLines) {
    PlainPanel plain;
    THTMLPanel& panel = plain.panel;
    panel.SetAutoHeight(true);
    panel.SetText(GetParam().text);
    render(panel);
    // The line height is taken from the metrics of the font, not written as a number, as it
    // differs between font versions.
    const int h = MetricsOf(panel, hs_Font).height();
    // LineTop moves on only at a line break. Text after the last break adds nothing to it.
    EXPECT_EQ(panel.LineTop(), GetParam().lines * h);
    // The 4 pixels are added below the last finished line. Without a finished line the height
    // falls to 1, even if there is a word.
    EXPECT_EQ(panel.height(), GetParam().fitsText ? GetParam().lines * h + 4 : 1);
    // The height found is stable: a second paint keeps it.
    render(panel);
    EXPECT_EQ(panel.height(), GetParam().fitsText ? GetParam().lines * h + 4 : 1);
}

// In the last case the lines join to "a<br>b <br>c ". Its two breaks give a LineTop of two lines,
// and "c" after them isn't counted.
INSTANTIATE_TEST_SUITE_P(Texts, HTMLAutoHeightTest,
                         testing::Values(HeightCase{{}, 0, false}, HeightCase{{"word"}, 0, false},
                                         HeightCase{{"word<br>"}, 1, true},
                                         HeightCase{{"word<br><br>"}, 2, true},
                                         HeightCase{{"a<br>", "b", "<br>c"}, 2, true}));

TEST(HTMLLayoutTest, AutoHeightSettlesOnAShownPanel) {
    PlainPanel plain;
    THTMLPanel& panel = plain.panel;
    panel.SetAutoHeight(true);
    panel.SetText({"one<br>two<br>three<br>"});
    panel.show();
    // Three line breaks give three lines, plus the 4 pixels below them.
    const int fitted = 3 * MetricsOf(panel, hs_Font).height() + 4;
    // The platform decides when paint and resize events arrive, so the test processes events until
    // the height fits. The limit of 20 turns keeps a wrong height from hanging it.
    for (int i = 0; i < 20 && panel.height() != fitted; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(panel.height(), fitted);
    // One more turn shows that the resize doesn't set off another change of height.
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.height(), fitted);
    EXPECT_EQ(panel.LineTop(), fitted - 4);
}

TEST(HTMLLayoutTest, AutoHeightOffKeepsTheHeight) {
    PlainPanel plain;
    plain.panel.SetText({"a<br>b<br>"});
    render(plain.panel);
    EXPECT_EQ(plain.panel.height(), 149);
}

// A run exactly width pixels wide: repeats of one character in the first
// face and size that give it.
QString FindTextOfWidth(THTMLPanel& panel, int width) {
    // The search changes the base font of the panel as it goes. On success it leaves the face and
    // height that gave the match, and the caller relies on this. If nothing fits, the result is
    // empty.
    for (const QString& face : {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}) {
        panel.Font().SetName(face);
        for (int pixels = 8; pixels <= 40; ++pixels) {
            panel.Font().SetHeight(pixels);
            const QFontMetrics metrics = MetricsOf(panel, hs_Font);
            for (const QChar c : QStringLiteral("0ilW")) {
                for (int n = 1; n <= 40; ++n) {
                    const QString text(n, c);
                    if (metrics.horizontalAdvance(text) == width)
                        return text;
                }
            }
        }
    }
    return {};
}

TEST(HTMLLayoutTest, AlignmentPlacesAHundredPixelLine) {
    PlainPanel plain;
    THTMLPanel& panel = plain.panel;
    const QString text = FindTextOfWidth(panel, 100);
    ASSERT_FALSE(text.isEmpty());
    // Ending in a tag: no line end space joins the run.
    panel.SetText({text + "<br>"});
    // The panel is 393 wide with margins of 4: right is 393 - 4 - 100 = 289, and centre is (393 -
    // 100) / 2 = 146 with the half pixel dropped.
    const std::map<TAlignment, int> lefts{
        {taLeftJustify, 4}, {taRightJustify, 289}, {taCenter, 146}};
    for (const auto& [alignment, left] : lefts) {
        panel.Font().SetAlignment(alignment);
        render(panel);
        const THTMLItem& run = panel.Cash()[1];
        ASSERT_EQ(run.Width, 100);
        EXPECT_EQ(run.Left, left) << alignment;
    }
    // The margins move the sides, not the centre.
    panel.SetMargineLeft(20);
    // Right alignment now gives 393 - 30 - 100 = 263. The centre is taken from the full width of
    // the panel, so unequal margins leave it at 146.
    panel.SetMargineRight(30);
    for (const auto& [alignment, left] :
         std::map<TAlignment, int>{{taLeftJustify, 20}, {taRightJustify, 263}, {taCenter, 146}}) {
        panel.Font().SetAlignment(alignment);
        render(panel);
        EXPECT_EQ(panel.Cash()[1].Left, left) << alignment;
    }
}

class HTMLBaselineTest : public testing::Test {
protected:
    void SetUp() override {
        panel.F4().SetHeight(11);
        panel.H1().SetHeight(25);
        small = MetricsOf(panel, hs_F4).height();
        tall = MetricsOf(panel, hs_H1).height();
        // The tests below tell the two heights apart only if the fonts really differ in height.
        ASSERT_LT(small, tall);
    }
    // `panel` refers into this member, so `plain` has to be declared first.
    PlainPanel plain;
    THTMLPanel& panel = plain.panel;
    int small = 0;
    int tall = 0;
};

TEST_F(HTMLBaselineTest, RunsOfOneLineShareTheirBottom) {
    panel.SetText({"<F4>small<H1>TALL<br><F4>next"});
    render(panel);
    const THTMLItem& s = RunWithText(panel, "small");
    const THTMLItem& t = RunWithText(panel, "TALL");
    EXPECT_EQ(t.Top, 0);
    // The shorter run is moved down by the difference in height, which puts the lower edges of
    // both at the same place.
    EXPECT_EQ(s.Top, tall - small);
    EXPECT_EQ(s.Top + s.Height, t.Top + t.Height);
    // The taller run comes last, so its font centres the line.
    EXPECT_EQ(s.Left, (393 - s.Width - t.Width) / 2);
    EXPECT_EQ(t.Left, s.Left + s.Width);
    // "TALL" is the last run of its line, so the next line starts one tall height further down.
    EXPECT_EQ(RunWithText(panel, "next ").Top, tall);
}

TEST_F(HTMLBaselineTest, TheLastRunDrawnSetsTheStepToTheNextLine) {
    panel.SetText({"<H1>TALL<F4>small<br>next"});
    render(panel);
    const THTMLItem& s = RunWithText(panel, "small");
    EXPECT_EQ(RunWithText(panel, "TALL").Top, 0);
    EXPECT_EQ(s.Top, tall - small);
    // With "small" at the end, its left-aligned font places the line, so "TALL" starts at the
    // margin although H1 is centred.
    EXPECT_EQ(RunWithText(panel, "TALL").Left, 4);
    // The step down is the height of "small", the last run, not that of the tallest one.
    EXPECT_EQ(RunWithText(panel, "next ").Top, small);
}

TEST(HTMLLayoutTest, EmptyLineIsAsHighAsTheLastRunBeforeIt) {
    PlainPanel plain;
    THTMLPanel& panel = plain.panel;
    panel.SetText({"<H1>a<br><br><F4>b"});
    render(panel);
    // The first break ends the line of "a" and the second adds an empty line. Both steps have the
    // height of H1, as F4 is not in use before "b".
    EXPECT_EQ(RunWithText(panel, "b ").Top, 2 * MetricsOf(panel, hs_H1).height());
}

class HTMLWrapTest : public testing::Test {
protected:
    void SetUp() override {
        panel.F4().SetHeight(11);
        // The word must be wider than the whole panel, and so wider than any line between the
        // margins. Otherwise nothing would wrap and the tests would show nothing.
        ASSERT_GT(MetricsOf(panel, hs_F4).horizontalAdvance(wide), 393);
    }
    PlainPanel plain;
    THTMLPanel& panel = plain.panel;
    const QString wide = QString(60, u'W');
};

TEST_F(HTMLWrapTest, WideFirstWordStaysOnTheFirstLine) {
    panel.SetText({"<F4>" + wide + " x"});
    render(panel);
    const THTMLCash& cash = panel.Cash();
    // The text has no "<br>", so the list starts with three items: the initial break, the wide
    // word and "x ". The layout adds the fourth, a break before "x ".
    ASSERT_EQ(cash.Count(), 4);
    EXPECT_EQ(cash[1].Text, wide + " ");
    EXPECT_EQ(cash[1].Left, 4);
    EXPECT_EQ(cash[1].Top, 0);
    EXPECT_EQ(cash[2].Kind, ik_Break);
    // The added break takes the font of the run it stands before.
    EXPECT_EQ(cash[2].Font, cash[3].Font);
    EXPECT_EQ(cash[3].Text, "x ");
    EXPECT_EQ(cash[3].Top, MetricsOf(panel, hs_F4).height());
}

TEST_F(HTMLWrapTest, WideWordAfterALineBreakGetsAnEmptyLineAbove) {
    panel.SetText({"<H1>a<br><F4>" + wide});
    render(panel);
    // Item 2 is the "<br>" of the text and item 3 the break added because the word doesn't fit.
    // Unlike at the start of the text, the word is moved down although its line is still empty.
    const THTMLCash& cash = panel.Cash();
    ASSERT_EQ(cash.Count(), 5);
    EXPECT_EQ(cash[2].Kind, ik_Break);
    EXPECT_EQ(cash[3].Kind, ik_Break);
    EXPECT_EQ(cash[4].Text, wide + " ");
    // The empty line is as high as "a", the last run drawn before it.
    EXPECT_EQ(cash[4].Top, 2 * MetricsOf(panel, hs_H1).height());
}

TEST_F(HTMLWrapTest, WordsWrapWhenTheNextOneWouldNotFit) {
    QString text;
    // The numbers run from 0 to 413, so the words have different widths and lines don't all end
    // after the same count.
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("w%1 ").arg(i * 7);
    panel.SetText({"<F4>" + text});
    render(panel);
    const int avail = 393 - 8;
    std::vector<std::vector<THTMLItem>> lines;
    // Each break opens a line and the runs after it are added to that line. `lines.back()` is
    // valid from the start because the first item is a break.
    for (const THTMLItem& item : panel.Cash()) {
        if (item.Kind == ik_Break)
            lines.emplace_back();
        else
            lines.back().push_back(item);
    }
    ASSERT_GE(lines.size(), 3u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int sum = 0;
        for (const THTMLItem& run : lines[i])
            sum += run.Width;
        EXPECT_LE(sum, avail) << i;
        EXPECT_EQ(lines[i].front().Left, 4);
        if (i + 1 < lines.size()) {
            // The first word of the next line would have gone past the limit here, so no line is
            // broken earlier than necessary.
            EXPECT_GT(sum + lines[i + 1].front().Width, avail) << i;
        }
    }
}

// ---------------------------------------------------------------- drawing

class HTMLShadowTest : public testing::TestWithParam<int> {};

TEST_P(HTMLShadowTest, ShadowIsTheTextMovedByTheDelta) {
    const int d = GetParam();
    PlainPanel plain(120, 40);
    THTMLPanel& panel = plain.panel;
    panel.F4().SetColor(clBlack);
    panel.F4().SetShadowColor(clSilver);
    panel.F4().SetShadowDelta(d);
    panel.SetText({"<F4>WMgy"});
    const QImage image = render(panel);

    const QRect all = image.rect();
    const PixelSet text = PixelsOf(image, clBlack, all);
    const PixelSet shadow = PixelsOf(image, clSilver, all);
    ASSERT_FALSE(text.empty());
    // Text, shadow and background together must cover all 4800 pixels. A blended edge pixel would
    // belong to none of the three, so this also shows that the text is drawn without smoothing.
    EXPECT_EQ(text.size() + shadow.size() + PixelsOf(image, clWhite, all).size(),
              static_cast<std::size_t>(120 * 40));
    PixelSet expected;
    for (const auto& [x, y] : text) {
        // With a delta of 2 the text pixel (10, 5) casts its shadow at (12, 7). Points outside the
        // image are lost, and points under the text are hidden because the text is drawn over the
        // shadow.
        const QPoint moved(x + d, y + d);
        if (all.contains(moved) && !text.count({moved.x(), moved.y()}))
            expected.emplace(moved.x(), moved.y());
    }
    EXPECT_EQ(shadow, expected);
    // With a delta of 0 the shadow lies exactly under the text and no pixel of it shows.
    EXPECT_EQ(shadow.empty(), d == 0);
}

INSTANTIATE_TEST_SUITE_P(Deltas, HTMLShadowTest, testing::Values(2, -1, 0));

TEST(HTMLDrawingTest, TextIsDrawnAtItsRunsPositionInItsColour) {
    PlainPanel plain(200, 60);
    THTMLPanel& panel = plain.panel;
    // The leading break puts the run on the second line, so a drawing that ignored its Top would
    // be noticed.
    panel.SetText({"<br><F2>Hi"});
    const QImage image = render(panel);
    const THTMLItem& run = RunWithText(panel, "Hi ");
    const QRect box(run.Left, run.Top, run.Width, run.Height);
    const PixelSet blue = PixelsOf(image, clBlue, image.rect());
    ASSERT_FALSE(blue.empty());
    for (const auto& [x, y] : blue)
        EXPECT_TRUE(box.contains(x, y)) << x << "," << y;
    // The glyphs of the run's own font, drawn where the run says.
    QImage expected(image.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    const QFont font = panel.QFontOf(run.Font);
    painter.setFont(font);
    painter.setPen(QColor(192, 192, 192));
    // drawText expects the baseline, so the ascent is added to the top of the run. The shadow of
    // F2 is silver and one pixel to the right and below, and it has to be painted first to lie
    // under the text.
    painter.drawText(run.Left + 1, run.Top + 1 + QFontMetrics(font).ascent(), run.Text);
    painter.setPen(Qt::blue);
    painter.drawText(run.Left, run.Top + QFontMetrics(font).ascent(), run.Text);
    // The painter must be finished before the image is compared.
    painter.end();
    EXPECT_EQ(image, expected);
}

TEST(HTMLDrawingTest, BasePanelDrawsBorderBackgroundAndBevel) {
    THTMLPanel panel;
    panel.resize(40, 20);
    panel.SetColor(clYellow);
    panel.SetBorderStyle(THTMLPanel::bsSingle);
    // Without the three-dimensional look the border is one pixel wide, so the yellow area runs
    // from (1, 1) to (38, 18) in the 40 by 20 panel.
    panel.SetCtl3D(false);
    panel.SetBevelOuter(THTMLPanel::bvNone);
    QImage image = render(panel);
    EXPECT_EQ(panel.BorderWidth(), 1);
    EXPECT_EQ(pixelAt(image, 0, 0), clBlack);
    EXPECT_EQ(pixelAt(image, 39, 19), clBlack);
    EXPECT_EQ(pixelAt(image, 1, 1), clYellow);
    EXPECT_EQ(pixelAt(image, 38, 18), clYellow);

    panel.SetBorderStyle(THTMLPanel::bsNone);
    panel.SetBevelOuter(THTMLPanel::bvRaised);
    image = render(panel);
    const QPalette& pal = panel.palette();
    // A raised bevel is light at the top left and dark at the bottom right. Its colours are system
    // colours, so they are resolved through the palette of the panel before comparing.
    EXPECT_EQ(pixelAt(image, 0, 0), ColorToRGB(clBtnHighlight, pal));
    EXPECT_EQ(pixelAt(image, 39, 19), ColorToRGB(clBtnShadow, pal));
    EXPECT_EQ(pixelAt(image, 1, 1), clYellow);
}

// ------------------------------------------------------------------- links

class HTMLLinkTest : public testing::Test {
protected:
    void SetUp() override {
        // A flat border: client coordinates are one pixel inside the widget.
        panel.SetBorderStyle(THTMLPanel::bsSingle);
        panel.SetCtl3D(false);
        panel.SetText({"<F4><A href=\"the ref\">one two</A> plain <A>styled</A>"});
        panel.SetOnRefClick([this](THTMLPanel* sender, int x, int y, const QString& ref) {
            clicks.push_back({sender, x, y, ref});
        });
        panel.SetOnClick([this](THTMLPanel*) { ++plainClicks; });
        // Runs get their positions while painting. Before this, the tests would have nothing to
        // point the mouse at.
        render(panel);
    }
    // Widget coordinates of a client point.
    QPoint At(int x, int y) const { return {x + 1, y + 1}; }
    // The middle of a run is clear of its edges, which don't count as hits.
    QPoint Inside(const THTMLItem& run) const {
        return At(run.Left + run.Width / 2, run.Top + run.Height / 2);
    }

    struct Click {
        THTMLPanel* sender;
        int x;
        int y;
        QString ref;
    };
    PlainPanel plain;
    THTMLPanel& panel = plain.panel;
    std::vector<Click> clicks;
    int plainClicks = 0;
};

TEST_F(HTMLLinkTest, HitTestIsStrictOnAllFourSides) {
    const int i = IndexOfRun(panel, "two");
    ASSERT_GE(i, 0);
    const THTMLItem& run = panel.Cash()[i];
    const int l = run.Left;
    const int t = run.Top;
    const int r = run.Left + run.Width;
    const int b = run.Top + run.Height;
    // A point hits when it lies strictly between the sides, from l + 1 to r - 1 and from t + 1 to
    // b - 1.
    EXPECT_EQ(panel.ItemAt(l + 1, t + 1), i);
    EXPECT_EQ(panel.ItemAt(r - 1, b - 1), i);
    EXPECT_EQ(panel.ItemAt(l, t + 1), -1);
    EXPECT_EQ(panel.ItemAt(l + 1, t), -1);
    EXPECT_EQ(panel.ItemAt(r, t + 1), -1);
    EXPECT_EQ(panel.ItemAt(l + 1, b), -1);
    // The column where "one " meets "two" belongs to neither.
    EXPECT_EQ(panel.Cash()[i - 1].Left + panel.Cash()[i - 1].Width, l);
    EXPECT_EQ(panel.ItemAt(l - 1, t + 1), i - 1);
    EXPECT_EQ(panel.ItemAt(-5, -5), -1);
    EXPECT_EQ(panel.ItemAt(0, 0), -1);
}

TEST_F(HTMLLinkTest, HandCursorOnlyOverARunWithAReference) {
    MoveMouse(panel, Inside(RunWithText(panel, "one ")));
    EXPECT_EQ(panel.cursor().shape(), Qt::PointingHandCursor);
    MoveMouse(panel, Inside(RunWithText(panel, "plain ")));
    EXPECT_EQ(panel.cursor().shape(), Qt::ArrowCursor);
    MoveMouse(panel, Inside(RunWithText(panel, "two")));
    EXPECT_EQ(panel.cursor().shape(), Qt::PointingHandCursor);
    // Styled by "A" without href: no link.
    MoveMouse(panel, Inside(RunWithText(panel, "styled")));
    EXPECT_EQ(panel.cursor().shape(), Qt::ArrowCursor);
    MoveMouse(panel, At(200, 100));
    EXPECT_EQ(panel.cursor().shape(), Qt::ArrowCursor);
    // The stored position is in client coordinates: the event arrived at (201, 101) and the border
    // is taken off.
    EXPECT_EQ(panel.MouseX(), 200);
    EXPECT_EQ(panel.MouseY(), 100);
}

TEST_F(HTMLLinkTest, ClickOnTheSecondWordPassesThatRunsPosition) {
    // This is a copy, so it keeps the values from before the click whatever happens to the item
    // list.
    const THTMLItem two = RunWithText(panel, "two");
    // The click is moved off the middle of the run to show that the handler receives the left and
    // top of the run and not the mouse position.
    ClickMouse(panel, Inside(two) + QPoint(3, 1));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].sender, &panel);
    EXPECT_EQ(clicks[0].x, two.Left);
    EXPECT_EQ(clicks[0].y, two.Top);
    EXPECT_EQ(clicks[0].ref, "the ref");
    // The ordinary click event is raised as well, so a link doesn't replace it.
    EXPECT_EQ(plainClicks, 1);
}

TEST_F(HTMLLinkTest, ClickElsewhereOnlyRaisesTheClick) {
    ClickMouse(panel, Inside(RunWithText(panel, "styled")));
    ClickMouse(panel, Inside(RunWithText(panel, "plain ")));
    ClickMouse(panel, At(300, 120));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(plainClicks, 3);
    // A release without a press on the panel is no click.
    SendMouse(panel, QEvent::MouseButtonRelease, Inside(RunWithText(panel, "one ")),
              Qt::LeftButton);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(plainClicks, 3);
}

TEST_F(HTMLLinkTest, HandlerMayChangeTheTextDuringTheClick) {
    panel.SetOnRefClick([this](THTMLPanel* sender, int, int, const QString& ref) {
        // The handler replaces the item list in the middle of the click. `ref` is read only
        // afterwards, so the panel must pass a string that doesn't live in the item that was hit.
        sender->SetText({"clicked"});
        render(*sender);
        clicks.push_back({sender, 0, 0, ref});
    });
    ClickMouse(panel, Inside(RunWithText(panel, "one ")));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].ref, "the ref");
}

// ------------------------------------------------------------ random input

TEST(HTMLRandomPanelTest, AnyTextInAnyWidthPaints) {
    const std::array<QString, 14> pieces{"<br>", "<H1>", "<F2>",  "</f>",         "<A href=x>",
                                         "</A>", "#v",   "word ", "WWWWWWWWWWWW", " ",
                                         "<",    ">",    "<h5>",  "\u200b"};
    std::mt19937 rng(77);
    // One panel serves all rounds, so state left by one text meets the next.
    THTMLPanel panel;
    UseFace(panel, Face);
    panel.SetOnGetVariable(
        [](THTMLPanel*, const QString& name, QString& value) { value = name + "#<br>"; });
    for (int round = 0; round < 300; ++round) {
        QString text;
        for (int n = static_cast<int>(rng() % 30); n > 0; --n)
            text += pieces[rng() % pieces.size()];
        // Widths run from 1 to 200 and the left margin reaches 59, so the space for a line is
        // sometimes negative. The height goes back to 50 because an earlier round may have changed
        // it.
        panel.resize(static_cast<int>(rng() % 200) + 1, 50);
        panel.SetMargineLeft(static_cast<int>(rng() % 60));
        panel.SetAutoHeight(rng() % 2 == 0);
        panel.SetText({text});
        render(panel);
        const THTMLCash& cash = panel.Cash();
        ASSERT_GE(cash.Count(), 1);
        ASSERT_EQ(cash[0].Kind, ik_Break) << text.toStdString();
        for (const THTMLItem& item : cash) {
            if (item.Kind == ik_Text) {
                // A height above zero shows that the layout reached the run, including runs that
                // are wider than the panel or have no visible characters.
                ASSERT_GT(item.Height, 0) << text.toStdString();
            }
        }
    }
}

} // namespace
} // namespace wdx
