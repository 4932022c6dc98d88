// The markup panel on the offscreen platform: fonts, layout, drawing, links.
// Expected positions come from the metrics of the fonts the panel uses.
#include "markup/markup_panel.h"
#include "panel_testing.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>

namespace wdx::markup {

using namespace common;

namespace {

using namespace wdx::test;

// One fixed face for drawing and measuring, so results do not hang on the platform's default font.
const QString testFace = QStringLiteral("DejaVu Sans");

// Gives every font of the panel the face, keeping its height and style.
void useFace(HtmlPanel& panel, const QString& family) {
    // The slots include the base font, so text outside any tag gets the face too.
    for (const HtmlFontSlot slot : htmlFontSlots)
        panel.fontOf(slot).setName(family);
}

// A white panel without border or bevel, so client and image coordinates agree.
struct PlainPanel {
    // With the default margins of 4 the default width leaves 385 pixels for a line.
    explicit PlainPanel(int width = 393, int height = 149) {
        panel.resize(width, height);
        panel.setBevelOuter(Bevel::None);
        panel.setColor(colors::White);
        useFace(panel, testFace);
        // The base font starts with the platform's height and colour; fixing both makes its text
        // predictable.
        panel.baseFont().setHeight(11);
        panel.baseFont().setColor(colors::Black);
    }
    HtmlPanel panel;
};

// ------------------------------------------------------------------- fonts

struct KindCase {
    // The number given to the HtmlFont constructor; numbers outside the table below keep the
    // platform font.
    int kind;
    // In pixels; size() gives the same height in points.
    int height;
    bool bold;
    bool italic;
    Color color;
    Alignment alignment;
    // Pixels the shadow is moved both right and down; 0 draws none.
    int shadowDelta;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside KindCase;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << "kind " << c.kind;
}

class HtmlFontKindTest : public testing::TestWithParam<KindCase> {};

// Underline and shadow colour are the same for every listed kind, so they are checked against
// constants instead of being fields of the case.
TEST_P(HtmlFontKindTest, ConstructorSetsTheKindsValues) {
    const KindCase& c = GetParam();
    const HtmlFont font(c.kind);
    EXPECT_EQ(font.height(), c.height);
    EXPECT_EQ(font.bold(), c.bold);
    EXPECT_EQ(font.italic(), c.italic);
    EXPECT_FALSE(font.underline());
    EXPECT_EQ(font.color(), c.color);
    EXPECT_EQ(font.alignment(), c.alignment);
    EXPECT_EQ(font.shadowColor(), colors::Silver);
    EXPECT_EQ(font.shadowDelta(), c.shadowDelta);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HtmlFontKindTest,
    testing::Values(KindCase{1, 24, true, false, colors::Red, Alignment::Center, 2},
                    KindCase{2, 19, true, false, colors::Red, Alignment::Center, 2},
                    KindCase{3, 19, true, false, colors::Black, Alignment::Center, 1},
                    KindCase{4, 16, true, true, colors::Black, Alignment::Center, 1},
                    KindCase{5, 13, true, false, colors::Black, Alignment::LeftJustify, 1},
                    KindCase{6, 13, true, true, colors::Black, Alignment::LeftJustify, 1},
                    KindCase{10, 11, true, false, colors::Red, Alignment::LeftJustify, 1},
                    KindCase{11, 11, true, false, colors::Blue, Alignment::LeftJustify, 1},
                    KindCase{12, 11, true, false, colors::Blue, Alignment::LeftJustify, 0},
                    KindCase{13, 11, true, false, colors::Black, Alignment::LeftJustify, 0}));

TEST(HtmlFontTest, OtherKindsKeepThePlatformFont) {
    const QFont platform;
    // Values around the known kinds: below 1, in the gap between 6 and 10, and above 13.
    for (const int kind : {0, 7, 9, 14, -1}) {
        const HtmlFont font(kind);
        EXPECT_EQ(font.name(), platform.family());
        // A QFont set in points reports a pixel size of -1, so the height cannot simply be copied
        // from it.
        EXPECT_GT(font.height(), 0);
        EXPECT_EQ(font.bold(), platform.bold());
        EXPECT_EQ(font.color(), colors::WindowText);
        EXPECT_EQ(font.alignment(), Alignment::LeftJustify);
        EXPECT_EQ(font.shadowColor(), colors::White);
        EXPECT_EQ(font.shadowDelta(), 0);
    }
    // Points are pixels * 72 / 96, rounded: 24 gives 18, 19 gives 14.25 and so 14, 13 gives 9.75
    // and so 10, 11 gives 8.25 and so 8.
    EXPECT_EQ(HtmlFont(1).size(), 18);
    EXPECT_EQ(HtmlFont(2).size(), 14);
    EXPECT_EQ(HtmlFont(5).size(), 10);
    EXPECT_EQ(HtmlFont(10).size(), 8);
}

TEST(HtmlFontTest, AssignCopiesEverythingWithoutNotifying) {
    HtmlFont source(4);
    source.setName(testFace);
    source.setUnderline(true);
    source.setCharset(204);
    source.setShadowDelta(-3);
    int calls = 0;
    // Kind 0 starts left aligned with a white shadow of delta 0, so the centred, silver and -3
    // results below can only come from the source.
    HtmlFont target(0);
    // Set before the assignment so that any notification would be counted. The callback belongs to
    // the target and is not a reason to repaint during a copy.
    target.setOnShadowChange([&calls] { ++calls; });
    target.assign(source);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(target.font(), source.font());
    EXPECT_EQ(target.color(), colors::Black);
    EXPECT_EQ(target.charset(), 204);
    EXPECT_EQ(target.alignment(), Alignment::Center);
    EXPECT_EQ(target.shadowColor(), colors::Silver);
    EXPECT_EQ(target.shadowDelta(), -3);

    // A plain font brings face, height, style and colour only.
    QFont plain(QStringLiteral("Liberation Sans"));
    plain.setPointSize(12);
    target.assign(plain, colors::Green);
    EXPECT_EQ(target.name(), "Liberation Sans");
    // 12 points are 12 * 96 / 72 = 16 pixels.
    EXPECT_EQ(target.height(), 16);
    // The plain font's style replaces the bold taken over from kind 4, while alignment and shadow
    // below remain from the first assignment.
    EXPECT_FALSE(target.bold());
    EXPECT_EQ(target.color(), colors::Green);
    EXPECT_EQ(target.alignment(), Alignment::Center);
    EXPECT_EQ(target.shadowDelta(), -3);
    EXPECT_EQ(calls, 0);
}

TEST(HtmlFontTest, ShadowSettersNotifyAndSwallowTheOwnersFailure) {
    HtmlFont font(1);
    int calls = 0;
    font.setOnShadowChange([&calls] { ++calls; });
    font.setShadowColor(colors::Red);
    // Kind 1 already has a delta of 2, so this also shows that setting an unchanged value
    // notifies.
    font.setShadowDelta(2);
    font.setAlignment(Alignment::RightJustify);
    // One call for the colour and one for the delta; the alignment setter does not use this
    // callback.
    EXPECT_EQ(calls, 2);

    // The exception must not leave the setter, and the new value must be kept although the
    // callback failed.
    font.setOnShadowChange([] { throw std::runtime_error("owner failed"); });
    EXPECT_NO_THROW(font.setShadowDelta(5));
    EXPECT_NO_THROW(font.setShadowColor(colors::Blue));
    EXPECT_EQ(font.shadowDelta(), 5);
    EXPECT_EQ(font.shadowColor(), colors::Blue);
}

TEST(HtmlFontTest, PanelFontMapsToTheDrawnFont) {
    HtmlPanel panel;
    panel.h4().setName(testFace);
    // The data is a separate copy, so a run can differ from its slot's font. Here italic is
    // switched off although kind 4 has it, while bold and the 16 pixel height come through
    // unchanged.
    HtmlFontData data = panel.h4().toData(HtmlFontSlot::H4);
    data.underline = true;
    data.italic = false;
    const QFont drawn = panel.qFontOf(data);
    EXPECT_EQ(drawn.family(), testFace);
    EXPECT_EQ(drawn.pixelSize(), 16);
    EXPECT_TRUE(drawn.bold());
    EXPECT_FALSE(drawn.italic());
    EXPECT_TRUE(drawn.underline());
}

// ------------------------------------------------------------------- panel

TEST(HtmlPanelTest, StartsWithItsDefaults) {
    HtmlPanel panel;
    EXPECT_FALSE(panel.designing());
    EXPECT_TRUE(panel.text().isEmpty());
    EXPECT_EQ(panel.marginLeft(), 4);
    EXPECT_EQ(panel.marginRight(), 4);
    EXPECT_EQ(panel.refColor(), colors::Blue);
    EXPECT_FALSE(panel.autoHeight());
    EXPECT_EQ(panel.linkColor(), colors::Black);
    EXPECT_EQ(panel.baseFont().height(), HtmlFont(0).height());
    EXPECT_EQ(panel.h1().height(), 24);
    EXPECT_EQ(panel.h6().height(), 13);
    EXPECT_EQ(panel.f4().color(), colors::Black);
    // The panel hooks itself into every slot's font; a slot left out would change its shadow
    // without the panel hearing of it.
    for (const HtmlFontSlot slot : htmlFontSlots)
        EXPECT_TRUE(panel.fontOf(slot).onShadowChange()) << slotIndex(slot);
}

TEST(HtmlPanelTest, DesignModeShowsTheSampleTextAndItsVariable) {
    // The second argument switches on design mode, which fills in the sample text and changes the
    // panel's look.
    HtmlPanel panel(nullptr, true);
    panel.resize(393, 300);
    ASSERT_EQ(panel.text().size(), 16);
    EXPECT_EQ(panel.text()[0], "<H1>Header-1 ONE<BR>");
    EXPECT_EQ(panel.text()[14], "    HTML.ParamByName(\"varname\").AsString:=\"VARDATA\";<br>");
    EXPECT_EQ(panel.color(), colors::White);
    EXPECT_EQ(panel.caption(), " ");
    EXPECT_EQ(panel.bevelOuter(), Bevel::None);
    EXPECT_EQ(panel.bevelInner(), Bevel::None);
    EXPECT_FALSE(panel.ctl3D());
    ASSERT_EQ(panel.params().count(), 1);
    // The sample writes the name in lower case; parameters are stored in upper case.
    EXPECT_EQ(panel.params()[0].name, "VARNAME");

    render(panel);
    EXPECT_EQ(runWithText(panel, "reference").ref, "ref one");
    // A variable without a value is shown as this placeholder, in the base font.
    EXPECT_EQ(runWithText(panel, "[?]").font.slot, HtmlFontSlot::Font);

    // Looked up in lower case, yet it has to reach the parameter stored as VARNAME, or the
    // placeholder would stay.
    panel.paramByName("varname").asString = "VARDATA";
    panel.invalidate();
    render(panel);
    EXPECT_GE(indexOfRun(panel, "VARDATA"), 0);
    // A negative index means that no run has this text.
    EXPECT_LT(indexOfRun(panel, "[?]"), 0);
}

TEST(HtmlPanelTest, PaintRegistersVariablesWhileNoneAreKnown) {
    PlainPanel plain;
    plain.panel.setText({"#a"});
    // Emptying the parameters and then writing to lines() directly goes around setText, so
    // painting is the step left that can find the variables.
    plain.panel.params() = HtmlParams();
    plain.panel.lines() = QStringList{"#b #c"};
    render(plain.panel);
    // The space between the two variables joins the first placeholder's run.
    EXPECT_GE(indexOfRun(plain.panel, "[?] "), 0);
    // Just b and c: the a from the earlier text does not come back.
    EXPECT_EQ(plain.panel.params().count(), 2);
}

TEST(HtmlPanelTest, LinkRulesApplyOnlyInDesignMode) {
    for (const bool designing : {false, true}) {
        HtmlPanel panel(nullptr, designing);
        panel.setFontLinkStyle(true);
        panel.setFontLinkSize(true);
        HtmlFont base(0);
        base.setName(QStringLiteral("Liberation Sans"));
        base.setHeight(15);
        // Assigning the base font is what triggers the link rules, so both options have to be set
        // before it.
        panel.assignFont(HtmlFontSlot::Font, base);
        for (const HtmlFontSlot slot : htmlFontSlots) {
            if (slot == HtmlFontSlot::Font)
                continue;
            const HtmlFont& font = panel.fontOf(slot);
            // In design mode the face goes to every other slot. Outside it the check needs the
            // slots' default face to be a different one.
            EXPECT_EQ(font.name() == "Liberation Sans", designing) << slotIndex(slot);
            const int height = HtmlFont(htmlFontKind(slot)).height();
            // The size goes to the F slots but not to the headings: H1 stays at 24 in both modes.
            // The comparison relies on the F slots following the headings in the enum.
            const bool linked = designing && slot >= HtmlFontSlot::F1;
            EXPECT_EQ(font.height(), linked ? 15 : height) << slotIndex(slot);
        }
    }
}

// ------------------------------------------------------------------ layout

struct HeightCase {
    // Passed to setText as it is, one entry per text line, so a case can also spread a tag and its
    // text over several entries.
    QStringList text;
    int lines;     // lineTop in lines of the base font
    bool fitsText; // otherwise the panel is 1 pixel high
};

void PrintTo(const HeightCase& c, std::ostream* os) {
    *os << '{' << c.text.join(QStringLiteral("|")).toStdString() << '}';
}

class HtmlAutoHeightTest : public testing::TestWithParam<HeightCase> {};

// The height follows from the line breaks: lineTop is the top of the last line, and the panel
// becomes lineTop + 4 high. With a 13 pixel font, two breaks give a lineTop of 26 and a height of
// 30. Text after the last break does not add to it.
TEST_P(HtmlAutoHeightTest, LineTopAndHeightFollowTheLines) {
    PlainPanel plain;
    HtmlPanel& panel = plain.panel;
    panel.setAutoHeight(true);
    panel.setText(GetParam().text);
    render(panel);
    const int h = metricsOf(panel, HtmlFontSlot::Font).height();
    EXPECT_EQ(panel.lineTop(), GetParam().lines * h);
    EXPECT_EQ(panel.height(), GetParam().fitsText ? GetParam().lines * h + 4 : 1);
    // The height found is stable: a second paint keeps it.
    render(panel);
    EXPECT_EQ(panel.height(), GetParam().fitsText ? GetParam().lines * h + 4 : 1);
}

// Without a break lineTop stays 0, so "word" is treated like an empty text and the panel shrinks
// to 1 pixel. In the last case the break stands in a later entry and counts the same.
INSTANTIATE_TEST_SUITE_P(Texts, HtmlAutoHeightTest,
                         testing::Values(HeightCase{{}, 0, false}, HeightCase{{"word"}, 0, false},
                                         HeightCase{{"word<br>"}, 1, true},
                                         HeightCase{{"word<br><br>"}, 2, true},
                                         HeightCase{{"a<br>", "b", "<br>c"}, 2, true}));

TEST(HtmlLayoutTest, AutoHeightSettlesOnAShownPanel) {
    PlainPanel plain;
    HtmlPanel& panel = plain.panel;
    panel.setAutoHeight(true);
    panel.setText({"one<br>two<br>three<br>"});
    panel.show();
    // Three breaks, so three lines plus the 4 extra pixels.
    const int fitted = 3 * metricsOf(panel, HtmlFontSlot::Font).height() + 4;
    // On a shown panel the new height arrives through events, possibly over several rounds. The
    // limit of 20 turns a height that does not settle into a failure instead of a hang.
    for (int i = 0; i < 20 && panel.height() != fitted; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(panel.height(), fitted);
    // One more round shows that the fitted height does not set off another change.
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.height(), fitted);
    EXPECT_EQ(panel.lineTop(), fitted - 4);
}

TEST(HtmlLayoutTest, AutoHeightOffKeepsTheHeight) {
    PlainPanel plain;
    plain.panel.setText({"a<br>b<br>"});
    render(plain.panel);
    // The height given by PlainPanel, although the two lines need far less.
    EXPECT_EQ(plain.panel.height(), 149);
}

// A run exactly width pixels wide: repeats of one character in the first
// face and size that give it.
QString findTextOfWidth(HtmlPanel& panel, int width) {
    for (const QString& face : {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}) {
        // The search changes the panel's own base font and leaves the matching face and height
        // set. The returned text has the wanted width only with that font, so callers must not
        // change either afterwards.
        panel.baseFont().setName(face);
        for (int pixels = 8; pixels <= 40; ++pixels) {
            panel.baseFont().setHeight(pixels);
            const QFontMetrics metrics = metricsOf(panel, HtmlFontSlot::Font);
            // Characters of different widths, so that some multiple is likely to hit the wanted
            // width exactly.
            for (const QChar c : QStringLiteral("0ilW")) {
                for (int n = 1; n <= 40; ++n) {
                    const QString text(n, c);
                    if (metrics.horizontalAdvance(text) == width)
                        return text;
                }
            }
        }
    }
    // Empty when no combination fits; callers have to check for it.
    return {};
}

TEST(HtmlLayoutTest, AlignmentPlacesAHundredPixelLine) {
    PlainPanel plain;
    HtmlPanel& panel = plain.panel;
    const QString text = findTextOfWidth(panel, 100);
    ASSERT_FALSE(text.isEmpty());
    // Ending in a tag: no line end space joins the run.
    panel.setText({text + "<br>"});
    // For a run of 100 in a panel of 393: right is 393 - 4 - 100 = 289, centre is (393 - 100) / 2
    // = 146 after integer division.
    const std::map<Alignment, int> lefts{
        {Alignment::LeftJustify, 4}, {Alignment::RightJustify, 289}, {Alignment::Center, 146}};
    for (const auto& [alignment, left] : lefts) {
        panel.baseFont().setAlignment(alignment);
        render(panel);
        // Entry 0 is the break that opens the first line, so the text is entry 1.
        const HtmlItem& run = panel.cache()[1];
        ASSERT_EQ(run.width, 100);
        EXPECT_EQ(run.left, left) << static_cast<int>(alignment);
    }
    // The margins move the sides, not the centre.
    panel.setMarginLeft(20);
    panel.setMarginRight(30);
    // Right becomes 393 - 30 - 100 = 263. The centre is taken from the whole panel width; between
    // the margins it would be 141.
    for (const auto& [alignment, left] : std::map<Alignment, int>{{Alignment::LeftJustify, 20},
                                                                  {Alignment::RightJustify, 263},
                                                                  {Alignment::Center, 146}}) {
        panel.baseFont().setAlignment(alignment);
        render(panel);
        EXPECT_EQ(panel.cache()[1].left, left) << static_cast<int>(alignment);
    }
}

class HtmlBaselineTest : public testing::Test {
protected:
    void SetUp() override {
        panel.f4().setHeight(11);
        panel.h1().setHeight(25);
        small = metricsOf(panel, HtmlFontSlot::F4).height();
        tall = metricsOf(panel, HtmlFontSlot::H1).height();
        // With equal heights the tests below could not tell a shared bottom from a shared top.
        ASSERT_LT(small, tall);
    }
    PlainPanel plain;
    HtmlPanel& panel = plain.panel;
    int small = 0;
    int tall = 0;
};

// A lower run is pushed down until its bottom meets that of the tallest run. With heights of 13
// and 29 the small run gets top 16 and both end at 29.
TEST_F(HtmlBaselineTest, RunsOfOneLineShareTheirBottom) {
    panel.setText({"<F4>small<H1>TALL<br><F4>next"});
    render(panel);
    const HtmlItem& s = runWithText(panel, "small");
    const HtmlItem& t = runWithText(panel, "TALL");
    EXPECT_EQ(t.top, 0);
    EXPECT_EQ(s.top, tall - small);
    EXPECT_EQ(s.top + s.height, t.top + t.height);
    // The taller run comes last, so its font centres the line.
    EXPECT_EQ(s.left, (393 - s.width - t.width) / 2);
    EXPECT_EQ(t.left, s.left + s.width);
    // The last run of the first line is the tall one, so the next line starts a full tall height
    // down. The space in "next " comes from the end of the text line.
    EXPECT_EQ(runWithText(panel, "next ").top, tall);
}

// The mirror of the test above: with the small run last, the next line starts just the small
// height further down, although the line holds a taller run. With heights of 13 and 29 it starts
// at 13. The last run's font also aligns the line, here to the left margin instead of the centre.
TEST_F(HtmlBaselineTest, TheLastRunDrawnSetsTheStepToTheNextLine) {
    panel.setText({"<H1>TALL<F4>small<br>next"});
    render(panel);
    const HtmlItem& s = runWithText(panel, "small");
    EXPECT_EQ(runWithText(panel, "TALL").top, 0);
    EXPECT_EQ(s.top, tall - small);
    EXPECT_EQ(runWithText(panel, "TALL").left, 4);
    EXPECT_EQ(runWithText(panel, "next ").top, small);
}

TEST(HtmlLayoutTest, EmptyLineIsAsHighAsTheLastRunBeforeIt) {
    PlainPanel plain;
    HtmlPanel& panel = plain.panel;
    panel.setText({"<H1>a<br><br><F4>b"});
    render(panel);
    // One H1 height for the line of "a" and one for the empty line; the F4 of "b" has no part in
    // it.
    EXPECT_EQ(runWithText(panel, "b ").top, 2 * metricsOf(panel, HtmlFontSlot::H1).height());
}

class HtmlWrapTest : public testing::Test {
protected:
    void SetUp() override {
        panel.f4().setHeight(11);
        // The word has to be wider than the whole panel, or the wrap tests would pass without
        // meeting an oversized word.
        ASSERT_GT(metricsOf(panel, HtmlFontSlot::F4).horizontalAdvance(wide), 393);
    }
    PlainPanel plain;
    HtmlPanel& panel = plain.panel;
    const QString wide = QString(60, u'W');
};

TEST_F(HtmlWrapTest, WideFirstWordStaysOnTheFirstLine) {
    panel.setText({"<F4>" + wide + " x"});
    render(panel);
    const HtmlCache& cache = panel.cache();
    // The opening break, the wide word, a break added by wrapping and the "x". The text itself has
    // no line break tag.
    ASSERT_EQ(cache.count(), 4);
    EXPECT_EQ(cache[1].text, wide + " ");
    EXPECT_EQ(cache[1].left, 4);
    EXPECT_EQ(cache[1].top, 0);
    EXPECT_EQ(cache[2].kind, HtmlItemKind::Break);
    // The added break carries the font of the word it moves to the next line.
    EXPECT_EQ(cache[2].font, cache[3].font);
    EXPECT_EQ(cache[3].text, "x ");
    EXPECT_EQ(cache[3].top, metricsOf(panel, HtmlFontSlot::F4).height());
}

// Unlike on the first line, an oversized word here is still wrapped although its line is empty.
// The tag's break is therefore followed by a second one from wrapping, and the word lands one line
// lower.
TEST_F(HtmlWrapTest, WideWordAfterALineBreakGetsAnEmptyLineAbove) {
    panel.setText({"<H1>a<br><F4>" + wide});
    render(panel);
    const HtmlCache& cache = panel.cache();
    ASSERT_EQ(cache.count(), 5);
    EXPECT_EQ(cache[2].kind, HtmlItemKind::Break);
    EXPECT_EQ(cache[3].kind, HtmlItemKind::Break);
    EXPECT_EQ(cache[4].text, wide + " ");
    // The empty line is as high as "a", the last run drawn before it.
    EXPECT_EQ(cache[4].top, 2 * metricsOf(panel, HtmlFontSlot::H1).height());
}

TEST_F(HtmlWrapTest, WordsWrapWhenTheNextOneWouldNotFit) {
    QString text;
    // The numbers run from 0 to 413, so the words differ in width and the lines do not all break
    // after the same count.
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("w%1 ").arg(i * 7);
    panel.setText({"<F4>" + text});
    render(panel);
    const int avail = 393 - 8;
    std::vector<std::vector<HtmlItem>> lines;
    for (const HtmlItem& item : panel.cache()) {
        // The cache opens with a break, so a line exists before the first run is added to
        // lines.back().
        if (item.kind == HtmlItemKind::Break)
            lines.emplace_back();
        else
            lines.back().push_back(item);
    }
    ASSERT_GE(lines.size(), 3u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int sum = 0;
        for (const HtmlItem& run : lines[i])
            sum += run.width;
        EXPECT_LE(sum, avail) << i;
        EXPECT_EQ(lines[i].front().left, 4);
        if (i + 1 < lines.size()) {
            // Wrapping is greedy: a line ends only where the next word, with its trailing space,
            // would have passed the 385 pixels. The last line has no next word and is left out.
            EXPECT_GT(sum + lines[i + 1].front().width, avail) << i;
        }
    }
}

// ---------------------------------------------------------------- drawing

class HtmlShadowTest : public testing::TestWithParam<int> {};

TEST_P(HtmlShadowTest, ShadowIsTheTextMovedByTheDelta) {
    const int d = GetParam();
    // Large enough for the whole text, since the expected shadow is worked out from the text
    // pixels visible in the image.
    PlainPanel plain(120, 40);
    HtmlPanel& panel = plain.panel;
    panel.f4().setColor(colors::Black);
    panel.f4().setShadowColor(colors::Silver);
    panel.f4().setShadowDelta(d);
    panel.setText({"<F4>WMgy"});
    const QImage image = render(panel);

    const QRect all = image.rect();
    const PixelSet text = pixelsOf(image, colors::Black, all);
    const PixelSet shadow = pixelsOf(image, colors::Silver, all);
    ASSERT_FALSE(text.empty());
    // Every pixel has one of three exact colours, so there are no smoothed edges and the sets can
    // be compared pixel by pixel.
    EXPECT_EQ(text.size() + shadow.size() + pixelsOf(image, colors::White, all).size(),
              static_cast<std::size_t>(120 * 40));
    PixelSet expected;
    for (const auto& [x, y] : text) {
        const QPoint moved(x + d, y + d);
        // With a delta of 2, a black pixel at (10, 5) asks for silver at (12, 7), unless that
        // pixel is black itself, because the text is drawn over its shadow, or lies outside the
        // image.
        if (all.contains(moved) && !text.count({moved.x(), moved.y()}))
            expected.emplace(moved.x(), moved.y());
    }
    EXPECT_EQ(shadow, expected);
    // A delta of 0 must leave no silver at all, not a shadow hidden beneath the text.
    EXPECT_EQ(shadow.empty(), d == 0);
}

// Down and right, up and left, and no shadow.
INSTANTIATE_TEST_SUITE_P(Deltas, HtmlShadowTest, testing::Values(2, -1, 0));

TEST(HtmlDrawingTest, TextIsDrawnAtItsRunsPositionInItsColour) {
    PlainPanel plain(200, 60);
    HtmlPanel& panel = plain.panel;
    // The leading break moves the run off the first line, so a drawing that ignored the run's top
    // would be noticed.
    panel.setText({"<br><F2>Hi"});
    const QImage image = render(panel);
    const HtmlItem& run = runWithText(panel, "Hi ");
    const QRect box(run.left, run.top, run.width, run.height);
    const PixelSet blue = pixelsOf(image, colors::Blue, image.rect());
    ASSERT_FALSE(blue.empty());
    for (const auto& [x, y] : blue)
        EXPECT_TRUE(box.contains(x, y)) << x << "," << y;
    // The glyphs of the run's own font, drawn where the run says.
    QImage expected(image.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    const QFont font = panel.qFontOf(run.font);
    painter.setFont(font);
    painter.setPen(QColor(192, 192, 192));
    // drawText takes the baseline, so the ascent is added to the run's top. The shadow, moved by
    // 1, is painted first so that the text covers it.
    painter.drawText(run.left + 1, run.top + 1 + QFontMetrics(font).ascent(), run.text);
    painter.setPen(Qt::blue);
    painter.drawText(run.left, run.top + QFontMetrics(font).ascent(), run.text);
    // The painter has to be finished before its image is read.
    painter.end();
    EXPECT_EQ(image, expected);
}

TEST(HtmlDrawingTest, BasePanelDrawsBorderBackgroundAndBevel) {
    HtmlPanel panel;
    panel.resize(40, 20);
    panel.setColor(colors::Yellow);
    panel.setBorderStyle(controls::BorderStyle::Single);
    // Without the 3D look a single border is one flat black pixel, so (1, 1) and (38, 18) are
    // already background.
    panel.setCtl3D(false);
    panel.setBevelOuter(Bevel::None);
    QImage image = render(panel);
    EXPECT_EQ(panel.borderWidth(), 1);
    EXPECT_EQ(pixelAt(image, 0, 0), colors::Black);
    EXPECT_EQ(pixelAt(image, 39, 19), colors::Black);
    EXPECT_EQ(pixelAt(image, 1, 1), colors::Yellow);
    EXPECT_EQ(pixelAt(image, 38, 18), colors::Yellow);

    panel.setBorderStyle(controls::BorderStyle::None);
    panel.setBevelOuter(Bevel::Raised);
    image = render(panel);
    const QPalette& pal = panel.palette();
    // A raised bevel is light at the top left and dark at the bottom right. Both are system
    // colours, so the expected values are resolved through the panel's own palette.
    EXPECT_EQ(pixelAt(image, 0, 0), controls::colorToRgb(colors::BtnHighlight, pal));
    EXPECT_EQ(pixelAt(image, 39, 19), controls::colorToRgb(colors::BtnShadow, pal));
    EXPECT_EQ(pixelAt(image, 1, 1), colors::Yellow);
}

// ------------------------------------------------------------------- links

class HtmlLinkTest : public testing::Test {
protected:
    void SetUp() override {
        // A flat border: client coordinates are one pixel inside the widget.
        panel.setBorderStyle(controls::BorderStyle::Single);
        panel.setCtl3D(false);
        // Three kinds of text: a link of two words, which becomes two runs with the same
        // reference, plain text, and text styled by the tag but without a reference.
        panel.setText({"<F4><A href=\"the ref\">one two</A> plain <A>styled</A>"});
        QObject::connect(&panel, &HtmlPanel::refClicked, [this](int x, int y, const QString& ref) {
            clicks.push_back({x, y, ref});
        });
        QObject::connect(&panel, &HtmlPanel::clicked, [this] { ++plainClicks; });
        // Hit testing works on the positions found by painting, so the panel is rendered before
        // any mouse event.
        render(panel);
    }
    // Widget coordinates of a client point.
    QPoint widgetPoint(int x, int y) const { return {x + 1, y + 1}; }
    // The middle of a run, clear of its edges, which do not count as hits.
    QPoint inside(const HtmlItem& run) const {
        return widgetPoint(run.left + run.width / 2, run.top + run.height / 2);
    }

    struct RefClick {
        int x;
        int y;
        QString ref;
    };
    PlainPanel plain;
    HtmlPanel& panel = plain.panel;
    std::vector<RefClick> clicks;
    // Counts the general click signal, which is raised for clicks on links as well.
    int plainClicks = 0;
};

// A point hits a run when left < x < left + width, and likewise for y. A run at 30 with width 20
// is hit from 31 to 49.
TEST_F(HtmlLinkTest, HitTestIsStrictOnAllFourSides) {
    const int i = indexOfRun(panel, "two");
    ASSERT_GE(i, 0);
    const HtmlItem& run = panel.cache()[i];
    const int l = run.left;
    const int t = run.top;
    const int r = run.left + run.width;
    const int b = run.top + run.height;
    EXPECT_EQ(panel.itemAt(l + 1, t + 1), i);
    EXPECT_EQ(panel.itemAt(r - 1, b - 1), i);
    EXPECT_EQ(panel.itemAt(l, t + 1), -1);
    EXPECT_EQ(panel.itemAt(l + 1, t), -1);
    EXPECT_EQ(panel.itemAt(r, t + 1), -1);
    EXPECT_EQ(panel.itemAt(l + 1, b), -1);
    // The column where "one " meets "two" belongs to neither.
    EXPECT_EQ(panel.cache()[i - 1].left + panel.cache()[i - 1].width, l);
    // One pixel further left is inside "one " again, so the dead column is exactly one wide.
    EXPECT_EQ(panel.itemAt(l - 1, t + 1), i - 1);
    EXPECT_EQ(panel.itemAt(-5, -5), -1);
    EXPECT_EQ(panel.itemAt(0, 0), -1);
}

TEST_F(HtmlLinkTest, HandCursorOnlyOverARunWithAReference) {
    moveMouse(panel, inside(runWithText(panel, "one ")));
    EXPECT_EQ(panel.cursor().shape(), Qt::PointingHandCursor);
    moveMouse(panel, inside(runWithText(panel, "plain ")));
    EXPECT_EQ(panel.cursor().shape(), Qt::ArrowCursor);
    moveMouse(panel, inside(runWithText(panel, "two")));
    EXPECT_EQ(panel.cursor().shape(), Qt::PointingHandCursor);
    // Styled by "A" without href: no link.
    moveMouse(panel, inside(runWithText(panel, "styled")));
    EXPECT_EQ(panel.cursor().shape(), Qt::ArrowCursor);
    moveMouse(panel, widgetPoint(200, 100));
    EXPECT_EQ(panel.cursor().shape(), Qt::ArrowCursor);
    // The mouse position is kept in client coordinates: the event was sent to (201, 101).
    EXPECT_EQ(panel.mouseX(), 200);
    EXPECT_EQ(panel.mouseY(), 100);
}

TEST_F(HtmlLinkTest, ClickOnTheSecondWordPassesThatRunsPosition) {
    // A copy, so the expected position does not depend on the cache after the click.
    const HtmlItem two = runWithText(panel, "two");
    // Off the centre on purpose: the signal reports the run's left and top, not the point clicked.
    clickMouse(panel, inside(two) + QPoint(3, 1));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].x, two.left);
    EXPECT_EQ(clicks[0].y, two.top);
    EXPECT_EQ(clicks[0].ref, "the ref");
    // The reference signal does not replace the general click; both are raised once.
    EXPECT_EQ(plainClicks, 1);
}

TEST_F(HtmlLinkTest, ClickElsewhereOnlyRaisesTheClick) {
    clickMouse(panel, inside(runWithText(panel, "styled")));
    clickMouse(panel, inside(runWithText(panel, "plain ")));
    clickMouse(panel, widgetPoint(300, 120));
    EXPECT_TRUE(clicks.empty());
    // Styled text, plain text and the empty area give one general click each.
    EXPECT_EQ(plainClicks, 3);
    // A release without a press on the panel is no click.
    sendMouse(panel, QEvent::MouseButtonRelease, inside(runWithText(panel, "one ")),
              Qt::LeftButton);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(plainClicks, 3);
}

TEST_F(HtmlLinkTest, HandlerMayChangeTheTextDuringTheClick) {
    // Removes the fixture's own handler, which would otherwise add a second entry to clicks.
    QObject::disconnect(&panel, &HtmlPanel::refClicked, nullptr, nullptr);
    QObject::connect(&panel, &HtmlPanel::refClicked, [this](int, int, const QString& ref) {
        // Replaces the text and the cache while the click is still being handled.
        panel.setText({"clicked"});
        render(panel);
        // The reference is read after the cache was rebuilt, so it must not live in the run that
        // was clicked.
        clicks.push_back({0, 0, ref});
    });
    clickMouse(panel, inside(runWithText(panel, "one ")));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].ref, "the ref");
}

// ------------------------------------------------------------ random input

TEST(HtmlRandomPanelTest, AnyTextInAnyWidthPaints) {
    // Whole and broken markup: headings, an unmatched closing tag, lone angle brackets, a
    // variable, a word too wide for narrow panels and a zero width space.
    const std::array<QString, 14> pieces{"<br>", "<H1>", "<F2>",  "</f>",         "<A href=x>",
                                         "</A>", "#v",   "word ", "WWWWWWWWWWWW", " ",
                                         "<",    ">",    "<h5>",  "\u200b"};
    // The fixed seed makes every run use the same texts, so a failure can be repeated.
    std::mt19937 rng(77);
    HtmlPanel panel;
    useFace(panel, testFace);
    // The value itself contains a variable mark and a line break tag, so inserted values that look
    // like markup are tried as well.
    QObject::connect(&panel, &HtmlPanel::getVariable,
                     [](const QString& name, QString* value) { *value = name + "#<br>"; });
    for (int round = 0; round < 300; ++round) {
        QString text;
        // From 0 to 29 pieces, so the empty text occurs too.
        for (int n = static_cast<int>(rng() % 30); n > 0; --n)
            text += pieces[rng() % pieces.size()];
        // Widths run from 1 to 200 and left margins from 0 to 59, so a round can leave no room for
        // text at all.
        panel.resize(static_cast<int>(rng() % 200) + 1, 50);
        panel.setMarginLeft(static_cast<int>(rng() % 60));
        panel.setAutoHeight(rng() % 2 == 0);
        panel.setText({text});
        render(panel);
        const HtmlCache& cache = panel.cache();
        ASSERT_GE(cache.count(), 1);
        // Holds even for an empty text. Code that walks the cache by lines relies on this opening
        // break.
        ASSERT_EQ(cache[0].kind, HtmlItemKind::Break) << text.toStdString();
        for (const HtmlItem& item : cache) {
            if (item.kind == HtmlItemKind::Text) {
                // Also required of runs with no visible width, since a run's height sets the step
                // to the next line.
                ASSERT_GT(item.height, 0) << text.toStdString();
            }
        }
    }
}

} // namespace
} // namespace wdx::markup
