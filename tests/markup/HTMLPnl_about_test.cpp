// The about window's text in a panel of the about window's size and look:
// rendered, written to <build>/markup/about_text.png and checked by pixels.
#include "markup/HTMLPnl.h"
#include "markup/PanelTesting.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace wdx {
namespace {

using namespace wdx::test;

// Stand-ins for the faces the about window names: DejaVu Sans is 13 pixels
// high at 11 pixels, like the original base face; the closing gets another face.
const QString BodyFace = QStringLiteral("DejaVu Sans");
const QString ClosingFace = QStringLiteral("Liberation Sans");

// The entries are joined into one flowing text, so line ends come from the br tags. The tests
// quote single words, trailing spaces and blank lines of this text; change it only together with
// them.
const QStringList AboutText{
    QStringLiteral("<F1>"),
    QStringLiteral("<F1> <br>"),
    QStringLiteral("<F1>(c) 2002 A. Author, <A>author@example.com</A><br><br>"),
    QStringLiteral("<F3>If You like this tools, then send me description of all detected bugs, "
                   "please. It will help me to create final release of this utility.<br>"),
    QStringLiteral("Any suggestions are welcome. <br>"),
    QStringLiteral("<br><h5>"),
    QStringLiteral("Best regards.   <br>"),
    QStringLiteral("A. Author    <br>"),
    QString(),
};

// The shadow colour is silver for each slot set here; the delta is what differs. F3 passes 0, and
// its test accepts no silver pixel at all.
void SetFont(THTMLFont& font, const QString& face, int height, bool bold, bool italic, TColor color,
             TAlignment alignment, int shadowDelta) {
    font.SetName(face);
    font.SetHeight(height);
    font.SetBold(bold);
    font.SetItalic(italic);
    font.SetColor(color);
    font.SetAlignment(alignment);
    font.SetShadowColor(clSilver);
    font.SetShadowDelta(shadowDelta);
}

// SetUp lays out and renders the panel once for each test. The tests then compare two views of
// that result: the text runs from Cash(), and the pixels of the image. Runs are measured from
// inside the frame, pixels from the widget's corner, so a position has to be shifted by Border
// between the two.
class HTMLAboutTextTest : public testing::Test {
protected:
    static constexpr int Border = 1;

    void SetUp() override {
        // The tests repeat 393 and 149 as plain numbers, in the corners, the margins and the
        // client rectangle; a new size has to be changed there too.
        panel.resize(393, 149);
        panel.SetBevelOuter(THTMLPanel::bvNone);
        panel.SetBorderStyle(THTMLPanel::bsSingle);
        panel.SetCtl3D(false);
        panel.SetCaption(QStringLiteral(" "));
        panel.SetColor(clWhite);
        // The margins count from the full width of 393: left-aligned lines start at 4 and
        // right-aligned ones end at 389.
        panel.SetMargineLeft(4);
        panel.SetMargineRight(4);
        panel.SetRefColor(clBlue);
        panel.SetAutoHeight(false);

        THTMLFont& base = panel.Font();
        base.SetName(BodyFace);
        base.SetHeight(11);
        base.SetColor(clWindowText);
        base.SetAlignment(taLeftJustify);
        base.SetShadowColor(clWhite);
        base.SetShadowDelta(0);
        SetFont(panel.H1(), BodyFace, 24, true, false, clRed, taCenter, 2);
        SetFont(panel.H2(), BodyFace, 19, true, false, clRed, taCenter, 2);
        SetFont(panel.H3(), BodyFace, 19, true, false, clBlack, taCenter, 1);
        SetFont(panel.H4(), BodyFace, 16, true, true, clBlack, taCenter, 1);
        // The closing's slot is the only one aligned to the right.
        SetFont(panel.H5(), ClosingFace, 13, true, true, clBlack, taRightJustify, 1);
        panel.H5().SetCharset(204);
        SetFont(panel.H6(), BodyFace, 13, true, true, clBlack, taLeftJustify, 1);
        SetFont(panel.F1(), BodyFace, 11, true, false, clRed, taLeftJustify, 1);
        SetFont(panel.F2(), BodyFace, 11, true, false, clBlue, taLeftJustify, 1);
        SetFont(panel.F3(), BodyFace, 11, true, false, clBlue, taLeftJustify, 0);
        SetFont(panel.F4(), BodyFace, 11, true, false, clBlack, taLeftJustify, 0);

        panel.SetText(AboutText);
        panel.SetOnRefClick([this](THTMLPanel*, int, int, const QString&) { ++refClicks; });
        image = render(panel);
        // Read after rendering, so that the runs describe the picture. The map is ordered by the
        // top, which makes lines.begin() the topmost line.
        for (const THTMLItem& item : panel.Cash()) {
            if (item.Kind == ik_Text)
                lines[item.Top].push_back(item);
        }
    }

    // Image rows and columns of a client rectangle.
    QRect OnImage(int left, int top, int width, int height) const {
        // Clipped to the client area, so that the black frame is never counted as text. A full
        // row, OnImage(0, 0, 393, h), starts at column 1 and is cut to 391 columns.
        return QRect(left + Border, top + Border, width, height).intersected(Client());
    }
    QRect Client() const { return QRect(Border, Border, 393 - 2 * Border, 149 - 2 * Border); }
    QRect RowsOf(int top, int height) const { return OnImage(0, top, 393, height); }
    // True when the count of white pixels equals the area. An area clipped away to nothing also
    // counts as blank, 0 being equal to 0.
    bool Blank(const QRect& area) const {
        return PixelsOf(image, clWhite, area).size() ==
               static_cast<std::size_t>(area.width() * area.height());
    }
    // Keeps the order of Cash(), on which the tests rely when they take the first run of a line or
    // of the closing.
    std::vector<THTMLItem> RunsOfFont(THTMLFontSlot slot) const {
        std::vector<THTMLItem> runs;
        for (const THTMLItem& item : panel.Cash()) {
            if (item.Kind == ik_Text && item.Font.Slot == slot)
                runs.push_back(item);
        }
        return runs;
    }

    THTMLPanel panel;
    QImage image;
    // Runs by the top of their line.
    std::map<int, std::vector<THTMLItem>> lines;
    int refClicks = 0;
};

TEST_F(HTMLAboutTextTest, WritesThePicture) {
    const QString folder = QStringLiteral(WARDEX_BINARY_DIR "/markup");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/about_text.png");
    ASSERT_TRUE(image.save(file));
    // PNG keeps the pixels exactly, but a loaded file may come back in another format, hence the
    // conversion before comparing.
    EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_RGB32), image);
}

TEST_F(HTMLAboutTextTest, FlatSingleBorderAroundAWhiteClientArea) {
    for (const QPoint corner : {QPoint(0, 0), QPoint(392, 0), QPoint(0, 148), QPoint(392, 148)})
        EXPECT_EQ(pixelAt(image, corner.x(), corner.y()), clBlack);
    EXPECT_EQ(PixelsOf(image, clBlack, QRect(0, 0, 393, 1)).size(), 393u);
    // White directly inside the corner shows that the frame is one pixel thick, as Border assumes.
    EXPECT_EQ(pixelAt(image, 1, 1), clWhite);
}

TEST_F(HTMLAboutTextTest, FirstLineIsBlank) {
    const int h = MetricsOf(panel, hs_F1).height();
    ASSERT_EQ(lines.begin()->first, 0);
    EXPECT_EQ(lines.begin()->second.size(), 1u);
    // The space before the br is a run of its own; it gives the line its height but paints
    // nothing.
    EXPECT_EQ(lines.begin()->second[0].Text, " ");
    EXPECT_TRUE(Blank(RowsOf(0, h)));
}

TEST_F(HTMLAboutTextTest, NoticeIsRedWithTheAddressUnderlinedInBlue) {
    const int h = MetricsOf(panel, hs_F1).height();
    // The blank first line is one F1 line high, so the notice starts exactly at h. The assertion
    // stops the test before at() could throw.
    ASSERT_TRUE(lines.count(h));
    const std::vector<THTMLItem>& notice = lines.at(h);
    const auto address = std::find_if(notice.begin(), notice.end(), [](const THTMLItem& run) {
        return run.Text == "author@example.com";
    });
    ASSERT_NE(address, notice.end());
    // An A tag without a target leaves Ref empty, yet the run is still underlined and takes the
    // reference colour instead of the red of F1.
    EXPECT_TRUE(address->Ref.isEmpty());
    EXPECT_TRUE(address->Font.Underline);
    EXPECT_EQ(address->Font.Color, clBlue);

    // Red text with its silver shadow before the address, none inside it.
    const QRect before =
        OnImage(notice.front().Left, h, address->Left - notice.front().Left, h + 1);
    EXPECT_GT(PixelsOf(image, clRed, before).size(), 50u);
    EXPECT_GT(PixelsOf(image, clSilver, before).size(), 20u);
    // One row more than the run's height, for the shadow that falls a pixel lower. Only the red is
    // missing here: the address keeps the silver shadow.
    const QRect box = OnImage(address->Left, address->Top, address->Width, address->Height + 1);
    EXPECT_TRUE(PixelsOf(image, clRed, box).empty());
    EXPECT_FALSE(PixelsOf(image, clSilver, box).empty());
    // The underline: a row of the address box blue across nearly its width.
    int widest = 0;
    // Each row is tried, so the test need not know where the font puts its underline. Letters
    // leave gaps between them, so only a drawn line fills a row nearly to its width.
    for (int y = box.top(); y <= box.bottom(); ++y)
        widest = std::max<int>(
            widest,
            static_cast<int>(PixelsOf(image, clBlue, QRect(box.left(), y, box.width(), 1)).size()));
    EXPECT_GE(widest, address->Width - 2);
}

TEST_F(HTMLAboutTextTest, AddressIsNoLink) {
    const THTMLItem* address = nullptr;
    for (const THTMLItem& item : panel.Cash()) {
        if (item.Text == "author@example.com")
            address = &item;
    }
    ASSERT_NE(address, nullptr);
    const QPoint inside(address->Left + address->Width / 2 + Border,
                        address->Top + address->Height / 2 + Border);
    MoveMouse(panel, inside);
    EXPECT_EQ(panel.cursor().shape(), Qt::ArrowCursor);
    ClickMouse(panel, inside);
    EXPECT_EQ(refClicks, 0);
}

TEST_F(HTMLAboutTextTest, MessageIsBlueAndWrappedToTheMargins) {
    const std::vector<THTMLItem> message = RunsOfFont(hs_F3);
    ASSERT_FALSE(message.empty());
    std::map<int, int> widthOfLine;
    std::map<int, int> leftOfLine;
    for (const THTMLItem& run : message) {
        EXPECT_EQ(run.Font.Color, clBlue);
        widthOfLine[run.Top] += run.Width;
        // emplace keeps the first value for a top, so this stays the left edge of the line's first
        // run while the widths above add up.
        leftOfLine.emplace(run.Top, run.Left);
    }
    // Three wrapped lines and "Any suggestions ..." on its own.
    EXPECT_GE(widthOfLine.size(), 4u);
    for (const auto& [top, width] : widthOfLine) {
        EXPECT_LE(width, 393 - 8) << top;
        EXPECT_EQ(leftOfLine[top], 4) << top;
    }
    const int h = MetricsOf(panel, hs_F3).height();
    const QRect rows = RowsOf(widthOfLine.begin()->first,
                              widthOfLine.rbegin()->first + h - widthOfLine.begin()->first);
    const std::size_t blue = PixelsOf(image, clBlue, rows).size();
    EXPECT_GT(blue, 500u);
    // Blue and white must fill the whole area: a single silver or smoothed pixel would make the
    // sum fall short.
    EXPECT_EQ(blue + PixelsOf(image, clWhite, rows).size(),
              static_cast<std::size_t>(rows.width() * rows.height()));
    // A blank line below the notice and below the message.
    const int f1 = MetricsOf(panel, hs_F1).height();
    EXPECT_EQ(widthOfLine.begin()->first, 3 * f1);
    // Starts one row late because the notice's shadow reaches a pixel below its line: rows 27 to
    // 38 at a height of 13.
    EXPECT_TRUE(Blank(RowsOf(2 * f1 + 1, f1 - 1)));
    EXPECT_TRUE(Blank(RowsOf(widthOfLine.rbegin()->first + h, h)));
}

TEST_F(HTMLAboutTextTest, ClosingIsRightAlignedInH5) {
    const std::vector<THTMLItem> closing = RunsOfFont(hs_H5);
    ASSERT_GE(closing.size(), 4u);
    EXPECT_EQ(closing[0].Text, "Best ");
    // A run keeps the spaces that follow its word, and they count in its width.
    EXPECT_EQ(closing[1].Text, "regards.   ");
    std::map<int, std::pair<int, int>> spanOfLine;
    for (const THTMLItem& run : closing) {
        EXPECT_TRUE(run.Font.Bold);
        EXPECT_TRUE(run.Font.Italic);
        auto [it, added] = spanOfLine.emplace(run.Top, std::make_pair(run.Left, 0));
        // Overwritten by each run, so the end of the line's last run remains.
        it->second.second = run.Left + run.Width;
    }
    for (const auto& [top, span] : spanOfLine)
        EXPECT_EQ(span.second, 393 - 4) << top;

    // Black italic text with a silver shadow, all in the right half.
    const int regardsTop = closing[0].Top;
    const int h = MetricsOf(panel, hs_H5).height();
    // Two closing lines and one row for the shadow under the second.
    const QRect rows = RowsOf(regardsTop, 2 * h + 1);
    const PixelSet ink = PixelsOf(image, clBlack, rows);
    EXPECT_GT(ink.size(), 100u);
    EXPECT_FALSE(PixelsOf(image, clSilver, rows).empty());
    for (const auto& [x, y] : ink)
        ASSERT_GT(x, 393 / 2) << y;
    // The trailing spaces take up room at the right edge, so the ink ends before 389 by their
    // width. With spaces 4 pixels wide that is 12, and the limit becomes 389 - 12 + 2 = 379. The
    // author's line ends in four spaces and so stays within it too.
    const int spaces = QFontMetrics(panel.QFontOf(closing[1].Font)).horizontalAdvance("   ");
    const int rightmost = std::max_element(ink.begin(), ink.end())->first;
    EXPECT_LE(rightmost, 393 - 4 - spaces + Border + 1);
}

} // namespace
} // namespace wdx
