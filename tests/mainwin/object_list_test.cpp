// The object list painted by its delegate, and the icons it draws.
#include "grid_pixels.h"

#include "mainwin/grid/icon_list.h"
#include "mainwin/lists/object_list_delegate.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace wdx::mainwin;
using wdx::store::ObjectType;
using wdx::store::typeCode;

namespace {

// One opaque pixel of the colour is enough, and a null image has no pixels and yields false. The
// colour passed in must carry full alpha, as qRgb() gives it, because the pixel is compared with
// its alpha bits set.
bool holdsColour(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255 && (image.pixel(x, y) | 0xff000000) == colour)
                return true;
    return false;
}

TEST(IconList, IconsOnTransparentGroundEachInItsColours) {
    const IconList icons;
    // Fatal on a mismatch, since index 15 is used further down as the first one past the end.
    ASSERT_EQ(icons.count(), 15);
    for (int i = 0; i < icons.count(); ++i) {
        const QImage& icon = icons.image(i);
        ASSERT_EQ(icon.size(), QSize(16, 16)) << i;
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "icon " << i << " has a transparent ground";
        // Comparing each icon only with those before it covers every pair once: icon 2 is held
        // against 0 and 1.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(icon, icons.image(j)) << i << " and " << j;
    }
    // An index outside the list yields a null image, so callers may pass NoIcon without checking
    // first.
    EXPECT_TRUE(icons.image(NoIcon).isNull());
    EXPECT_TRUE(icons.image(15).isNull());
    const QRgb blue = qRgb(32, 64, 208);
    const QRgb green = qRgb(0, 160, 0);
    const QRgb cyan = qRgb(0, 255, 255);
    EXPECT_TRUE(holdsColour(icons.image(iconIndex(Icon::Man)), blue));
    EXPECT_TRUE(holdsColour(icons.image(iconIndex(Icon::Procedure)), cyan));
    EXPECT_TRUE(holdsColour(icons.image(iconIndex(Icon::Woman)), green));
    EXPECT_TRUE(holdsColour(icons.image(iconIndex(Icon::Sysdba)), cyan));
    EXPECT_TRUE(holdsColour(icons.image(iconIndex(Icon::ManWithCap)), blue));
    EXPECT_TRUE(holdsColour(icons.image(iconIndex(Icon::ManWithCap)), green));
    EXPECT_TRUE(holdsColour(icons.image(iconIndex(Icon::Exception)), qRgb(224, 0, 0)));
    EXPECT_TRUE(holdsColour(icons.image(iconIndex(Icon::Role)), qRgb(240, 192, 0)));
}

// Both loops include bottom() and right(), because a QRect's last pixel lies at top + height - 1.
// An empty area returns true, so a caller must make sure that there is something to look at.
bool onlyColours(const QImage& image, const QRect& area, std::initializer_list<QRgb> colours) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (std::find(colours.begin(), colours.end(), wdx::test::pixel(image, {x, y})) ==
                colours.end())
                return false;
    return true;
}

class ObjectList : public testing::Test {
protected:
    // The order of the members matters here: icons must exist before the delegate that is built
    // from them, and the list, declared last, is destroyed while its delegate is still alive.
    // QListWidget does not take ownership of the delegate.
    ObjectList()
        : delegate(icons) {
        // Fixed colours keep the pixel comparisons independent of the desktop's theme.
        QPalette palette = list.palette();
        palette.setColor(QPalette::Base, QColor(225, 225, 225));
        palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
        palette.setColor(QPalette::HighlightedText, Qt::white);
        list.setPalette(palette);
        QFont font = list.font();
        font.setPixelSize(11);
        // Without antialiasing a glyph pixel has either the text colour or the ground; blended
        // shades would break onlyColours().
        font.setStyleStrategy(QFont::NoAntialias);
        list.setFont(font);
        list.setItemDelegate(&delegate);
        list.setFrameShape(QFrame::NoFrame);
        list.resize(193, 313);
        for (const Entry& e : entries) {
            // Passing the list as parent appends the item and hands it over to the list, so
            // nothing deletes it here.
            auto* item = new QListWidgetItem(e.name, &list);
            item->setData(ObjectTypeRole, typeCode(e.type));
        }
        list.show();
        // A constructor cannot use the ASSERT macros, which return from the function, so a window
        // that never shows is reported without stopping the test.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    struct Entry {
        QString name;
        ObjectType type;
        // The index expected in the picture, which the delegate has to find from the type alone;
        // NoIcon means bare ground.
        int icon;
    };
    const std::vector<Entry> entries = {
        {"T_ONE", ObjectType::Relation, 1},
        {"P_RUN", ObjectType::Procedure, 2},
        {"BOB", ObjectType::UserMarker, 0},
        {"GEN_X", ObjectType::Generator, iconIndex(Icon::Sequence)},
        {"D_MONEY", ObjectType::Domain, NoIcon},
    };
    IconList icons;
    ObjectListDelegate delegate;
    QListWidget list;
};

TEST_F(ObjectList, EntriesAre16HighWithIconAt1And1AndNameAt18And1) {
    // Row 1 becomes the one selected entry, so a single picture covers both the normal and the
    // highlighted ground.
    list.setCurrentRow(1);
    list.clearFocus();
    const QImage image = wdx::test::renderViewport(list);
    const QFontMetrics metrics(list.font());
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const QRect item = list.visualItemRect(list.item(i));
        EXPECT_EQ(item.top(), 16 * i);
        EXPECT_EQ(item.height(), 16);
        const QRgb ground = i == 1 ? qRgb(0, 0, 128) : qRgb(225, 225, 225);
        // An icon at 1 pixel below the top of a 16-high entry shows its first 15 rows.
        const QImage icon =
            wdx::test::iconOver(icons, entries[std::size_t(i)].icon, ground).copy(0, 0, 16, 15);
        EXPECT_EQ(wdx::test::differences(image, item.topLeft() + QPoint(1, 1), icon), "")
            << "entry " << i;
        // Text is placed by its baseline, so the font's ascent is added to the top offset of 1;
        // boundingRect() is relative to that same point.
        const QPoint origin = item.topLeft() + QPoint(18, 1 + metrics.ascent());
        const QRect ink = wdx::test::inkBounds(image, item.adjusted(17, 0, 0, 0), ground);
        EXPECT_FALSE(ink.isNull()) << "entry " << i;
        EXPECT_TRUE(
            metrics.boundingRect(entries[std::size_t(i)].name).translated(origin).contains(ink))
            << "entry " << i;
        // Together with the containment above this pins the name's left edge: the ink may start at
        // most 2 pixels right of x = 18.
        EXPECT_LE(ink.left() - origin.x(), 2) << "entry " << i;
    }
    // The selected entry: its name in the highlighted text colour on the highlight.
    const QRect selected = list.visualItemRect(list.item(1));
    EXPECT_TRUE(
        onlyColours(image, selected.adjusted(17, 0, 0, 0), {qRgb(0, 0, 128), qRgb(255, 255, 255)}));
}

TEST(XbDrawItem, AnIndexOutsideTheListOnlyFills) {
    const IconList icons;
    QImage image(40, 16, QImage::Format_RGB32);
    // Magenta differs from the fill colour, so any pixel left unpainted would count as ink below.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    xbDrawItem(painter, icons, QRect(0, 0, 40, 16), nullptr, QColor(225, 225, 225), Qt::black);
    // The painter has to finish before the image it draws on is read.
    painter.end();
    EXPECT_EQ(wdx::test::inkBounds(image, image.rect(), qRgb(225, 225, 225)), QRect());
}

} // namespace
