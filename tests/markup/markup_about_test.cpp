// The about window's text panel: rendered, written to
// <build>/markup/about_text.png and checked by pixels.
#include "markup/about_window.h"
#include "markup/markup_panel.h"
#include "panel_testing.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace wdx::markup {

using namespace common;

namespace {

using namespace wdx::test;

// Each test starts from a fresh AboutWindow whose text panel SetUp has already rendered. The
// rendering gives the picture and also the layout cache, whose text runs are then grouped by line
// top. Tests look up runs in the cache, turn their client positions into image positions through
// onImage, and count pixels of a colour there, so layout and drawing are checked against each
// other. The image and the line map are snapshots and do not follow later changes to the panel.
class HtmlAboutTextTest : public testing::Test {
protected:
    // Run positions are client coordinates while the image includes the border, so this is added
    // on both axes.
    static constexpr int border = 1;

    void SetUp() override {
        QObject::connect(&panel, &HtmlPanel::refClicked, [this] { ++refClicks; });
        image = render(panel);
        for (const HtmlItem& item : panel.cache()) {
            if (item.kind == HtmlItemKind::Text)
                lines[item.top].push_back(item);
        }
    }

    // Image rows and columns of a client rectangle.
    QRect onImage(int left, int top, int width, int height) const {
        // The clipping keeps black border pixels out of the counts: a full row of 393 columns
        // starts at image column 1 and is cut back to columns 1 to 391.
        return QRect(left + border, top + border, width, height).intersected(client());
    }
    QRect client() const { return QRect(border, border, 393 - 2 * border, 149 - 2 * border); }
    QRect rowsOf(int top, int height) const { return onImage(0, top, 393, height); }
    bool blank(const QRect& area) const {
        return pixelsOf(image, colors::White, area).size() ==
               static_cast<std::size_t>(area.width() * area.height());
    }
    // Runs are copied in cache order, so tests can index them in reading order.
    std::vector<HtmlItem> runsOfFont(HtmlFontSlot slot) const {
        std::vector<HtmlItem> runs;
        for (const HtmlItem& item : panel.cache()) {
            if (item.kind == HtmlItemKind::Text && item.font.slot == slot)
                runs.push_back(item);
        }
        return runs;
    }

    AboutWindow window;
    // Bound to a member of window, so window has to stay declared above it.
    HtmlPanel& panel = window.textPanel();
    QImage image;
    // Runs by the top of their line.
    std::map<int, std::vector<HtmlItem>> lines;
    int refClicks = 0;
};

TEST_F(HtmlAboutTextTest, WritesThePicture) {
    const QString folder = QStringLiteral(WARDEX_BINARY_DIR "/markup");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/about_text.png");
    ASSERT_TRUE(image.save(file));
    // PNG keeps pixels exactly, but the loaded image may have another format, and images of
    // different formats do not compare equal.
    EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_RGB32), image);
}

TEST_F(HtmlAboutTextTest, FlatSingleBorderAroundAWhiteClientArea) {
    for (const QPoint corner : {QPoint(0, 0), QPoint(392, 0), QPoint(0, 148), QPoint(392, 148)})
        EXPECT_EQ(pixelAt(image, corner.x(), corner.y()), colors::Black);
    // The top row is black over its full length; white at (1, 1) then shows that the border is one
    // pixel thick with nothing inside it.
    EXPECT_EQ(pixelsOf(image, colors::Black, QRect(0, 0, 393, 1)).size(), 393u);
    EXPECT_EQ(pixelAt(image, 1, 1), colors::White);
}

TEST_F(HtmlAboutTextTest, FirstLineIsBlank) {
    const int h = metricsOf(panel, HtmlFontSlot::F1).height();
    // The map is ordered by top, so its first entry is the uppermost line.
    ASSERT_EQ(lines.begin()->first, 0);
    // A blank line still holds a run, a single space, which is what gives it a font.
    EXPECT_EQ(lines.begin()->second.size(), 1u);
    EXPECT_EQ(lines.begin()->second[0].text, " ");
    EXPECT_TRUE(blank(rowsOf(0, h)));
}

TEST_F(HtmlAboutTextTest, NoticeIsRedWithTheAddressUnderlinedInBlue) {
    const int h = metricsOf(panel, HtmlFontSlot::F1).height();
    // The notice sits exactly one F1 line below the blank one. The check comes first because at()
    // throws for a missing key.
    ASSERT_TRUE(lines.count(h));
    const std::vector<HtmlItem>& notice = lines.at(h);
    const auto address = std::find_if(notice.begin(), notice.end(), [](const HtmlItem& run) {
        return run.text == "author@example.com";
    });
    ASSERT_NE(address, notice.end());
    EXPECT_TRUE(address->ref.isEmpty());
    EXPECT_TRUE(address->font.underline);
    EXPECT_EQ(address->font.color, colors::Blue);

    // Red text with its silver shadow before the address, none inside it.
    const QRect before =
        onImage(notice.front().left, h, address->left - notice.front().left, h + 1);
    // The area has one row more than the line because the shadow reaches below the run. The counts
    // are loose lower bounds that do not depend on exact glyph shapes.
    EXPECT_GT(pixelsOf(image, colors::Red, before).size(), 50u);
    EXPECT_GT(pixelsOf(image, colors::Silver, before).size(), 20u);
    const QRect box = onImage(address->left, address->top, address->width, address->height + 1);
    EXPECT_TRUE(pixelsOf(image, colors::Red, box).empty());
    EXPECT_FALSE(pixelsOf(image, colors::Silver, box).empty());
    // The underline: a row of the address box blue across nearly its width.
    int widest = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        widest = std::max<int>(
            widest,
            static_cast<int>(
                pixelsOf(image, colors::Blue, QRect(box.left(), y, box.width(), 1)).size()));
    // Letters leave gaps in a row, so only the underline can fill one this far; two pixels are
    // allowed for its ends.
    EXPECT_GE(widest, address->width - 2);
}

TEST_F(HtmlAboutTextTest, AddressIsNoLink) {
    const HtmlItem* address = nullptr;
    for (const HtmlItem& item : panel.cache()) {
        if (item.text == "author@example.com")
            address = &item;
    }
    ASSERT_NE(address, nullptr);
    // The pointer into the cache is last used here, before any mouse event reaches the panel.
    const QPoint inside(address->left + address->width / 2 + border,
                        address->top + address->height / 2 + border);
    moveMouse(panel, inside);
    EXPECT_EQ(panel.cursor().shape(), Qt::ArrowCursor);
    clickMouse(panel, inside);
    EXPECT_EQ(refClicks, 0);
}

TEST_F(HtmlAboutTextTest, MessageIsBlueAndWrappedToTheMargins) {
    const std::vector<HtmlItem> message = runsOfFont(HtmlFontSlot::F3);
    ASSERT_FALSE(message.empty());
    std::map<int, int> widthOfLine;
    std::map<int, int> leftOfLine;
    for (const HtmlItem& run : message) {
        EXPECT_EQ(run.font.color, colors::Blue);
        // Adding up the runs gives the line's width, while emplace below keeps the left of the
        // first run met on that line.
        widthOfLine[run.top] += run.width;
        leftOfLine.emplace(run.top, run.left);
    }
    // Three wrapped lines and "Any suggestions ..." on its own.
    EXPECT_GE(widthOfLine.size(), 4u);
    for (const auto& [top, width] : widthOfLine) {
        // The two margins of 4 leave 385 pixels for a line.
        EXPECT_LE(width, 393 - 8) << top;
        EXPECT_EQ(leftOfLine[top], 4) << top;
    }
    const int h = metricsOf(panel, HtmlFontSlot::F3).height();
    const QRect rows = rowsOf(widthOfLine.begin()->first,
                              widthOfLine.rbegin()->first + h - widthOfLine.begin()->first);
    const std::size_t blue = pixelsOf(image, colors::Blue, rows).size();
    EXPECT_GT(blue, 500u);
    // Blue and white together fill the area, so the message has no shadow and no blended edge
    // pixels.
    EXPECT_EQ(blue + pixelsOf(image, colors::White, rows).size(),
              static_cast<std::size_t>(rows.width() * rows.height()));
    // A blank line below the notice and below the message.
    const int f1 = metricsOf(panel, HtmlFontSlot::F1).height();
    // Above the message lie the blank line, the notice and another blank line, each one F1 line
    // high.
    EXPECT_EQ(widthOfLine.begin()->first, 3 * f1);
    // The first row is skipped because the notice's shadow falls into it.
    EXPECT_TRUE(blank(rowsOf(2 * f1 + 1, f1 - 1)));
    EXPECT_TRUE(blank(rowsOf(widthOfLine.rbegin()->first + h, h)));
}

TEST_F(HtmlAboutTextTest, ClosingIsRightAlignedInH5) {
    const std::vector<HtmlItem> closing = runsOfFont(HtmlFontSlot::H5);
    ASSERT_GE(closing.size(), 4u);
    EXPECT_EQ(closing[0].text, "Best ");
    // The trailing spaces belong to the run and count towards its width when the line is aligned.
    EXPECT_EQ(closing[1].text, "regards.   ");
    std::map<int, std::pair<int, int>> spanOfLine;
    for (const HtmlItem& run : closing) {
        EXPECT_TRUE(run.font.bold);
        EXPECT_TRUE(run.font.italic);
        auto [it, added] = spanOfLine.emplace(run.top, std::make_pair(run.left, 0));
        // Overwritten by each run of the line, so it ends as the right edge of the last one.
        it->second.second = run.left + run.width;
    }
    for (const auto& [top, span] : spanOfLine)
        EXPECT_EQ(span.second, 393 - 4) << top;

    // Black italic text with a silver shadow, all in the right half.
    const int regardsTop = closing[0].top;
    const int h = metricsOf(panel, HtmlFontSlot::H5).height();
    const QRect rows = rowsOf(regardsTop, 2 * h + 1);
    const PixelSet ink = pixelsOf(image, colors::Black, rows);
    EXPECT_GT(ink.size(), 100u);
    EXPECT_FALSE(pixelsOf(image, colors::Silver, rows).empty());
    for (const auto& [x, y] : ink)
        ASSERT_GT(x, 393 / 2) << y;
    // The spaces draw nothing, so visible ink has to end this much before the right margin.
    const int spaces = QFontMetrics(panel.qFontOf(closing[1].font)).horizontalAdvance("   ");
    // Pixels are (x, y) pairs compared by x first, so the greatest one lies in the rightmost
    // column.
    const int rightmost = std::max_element(ink.begin(), ink.end())->first;
    // With spaces 9 pixels wide the limit is 393 - 4 - 9 + 1 + 1 = 382: the border turns client
    // into image columns and the last 1 is tolerance.
    EXPECT_LE(rightmost, 393 - 4 - spaces + border + 1);
}

} // namespace
} // namespace wdx::markup
