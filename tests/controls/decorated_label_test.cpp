// Decorated labels: caption placement by the font's metrics with and without a
// picture, automatic width, the name rule, and the colours and shift of the
// mouse and disabled looks.
#include "scene.h"

#include "controls/decorated_label.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace wdx::controls {

using namespace common;

namespace {

using test::pixelAt;
using test::Plate;
using test::render;

constexpr QPoint labelAt(10, 20);

// What a label w x h should show: its colour, the caption with its cell's
// top-left at (x, y) in `color`, and optionally a picture at `pictureAt`.
QImage expected(const VLabel& label, int x, int y, Color color, const QImage& picture = {},
                QPoint pictureAt = {}) {
    QImage img(label.size(), QImage::Format_RGB32);
    img.fill(toQColor(label.color(), label.palette()));
    QPainter p(&img);
    p.setFont(label.captionFont().face);
    p.setPen(toQColor(color, label.palette()));
    p.drawText(x, y + QFontMetrics(label.captionFont().face).ascent(), label.caption());
    if (!picture.isNull())
        p.drawImage(pictureAt, picture);
    return img;
}

struct LabelTest : testing::Test {
    Plate plate{colors::White};
    VLabel* label = new VLabel(&plate);
    LabelTest() {
        label->move(labelAt);
        Font font = label->captionFont();
        font.color = colors::Red;
        font.face.setBold(true);
        label->setCaptionFont(font);
        label->setCaption("Privileges");
    }
    QSize text() const {
        const QFontMetrics fm(label->captionFont().face);
        return {fm.horizontalAdvance(label->caption()), fm.height()};
    }
    QImage shown() { return render(plate).copy(QRect(labelAt, label->size())); }
    void send(QEvent::Type type) {
        if (type == QEvent::Enter) {
            QEnterEvent e(QPointF(5, 5), QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(label, &e);
        } else if (type == QEvent::Leave) {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(label, &e);
        } else {
            const QPointF at(5, 5);
            QMouseEvent e(type, at, label->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(label, &e);
        }
    }
};

TEST_F(LabelTest, ConstructionDefaults) {
    QWidget window;
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 0));
    window.setPalette(pal);
    auto* panel = new VPanel(&window);
    auto* fresh = new VLabel(panel);
    EXPECT_EQ(fresh->size(), QSize(100, 19));
    EXPECT_EQ(fresh->color(), colors::Black);
    EXPECT_FALSE(fresh->parentColor()) << "the label keeps its own colour";
    EXPECT_EQ(fresh->captionFont().color, colors::Yellow) << "the owning window's colour";
    EXPECT_EQ(fresh->alignment(), Alignment::Center);
    EXPECT_FALSE(fresh->autoSize());
    EXPECT_EQ(fresh->detectColor(), colors::Yellow);
    EXPECT_EQ(fresh->disableColor(), colors::Gray);
    EXPECT_FALSE(fresh->detectMouse());
    EXPECT_FALSE(fresh->canClick());
    EXPECT_EQ(fresh->pushOffset(), 0);
    EXPECT_TRUE(fresh->image().isNull());
    EXPECT_TRUE(fresh->caption().isEmpty());
}

TEST_F(LabelTest, CaptionPlacementByAlignment) {
    const QSize t = text();
    const int y = (19 - t.height()) / 2;
    struct Case {
        Alignment alignment;
        int x;
    };
    for (const Case c :
         {Case{Alignment::Center, (100 - t.width()) / 2},
          Case{Alignment::RightJustify, 100 - t.width() - 4}, Case{Alignment::LeftJustify, 4}}) {
        label->setAlignment(c.alignment);
        EXPECT_EQ(shown(), expected(*label, c.x, y, colors::Red)) << int(c.alignment);
    }
}

TEST_F(LabelTest, PictureSitsAtTheLeftAndShiftsTheCaption) {
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    label->setImage(picture);
    const QSize t = text();
    const int y = (19 - t.height()) / 2;

    label->setAlignment(Alignment::LeftJustify);
    QImage seen = shown();
    EXPECT_EQ(seen, expected(*label, 16 + 4, y, colors::Red, picture, {1, 1}));
    EXPECT_EQ(pixelAt(seen, 1, 1), colors::Green);
    EXPECT_EQ(pixelAt(seen, 0, 0), colors::Black);

    label->setAlignment(Alignment::Center);
    EXPECT_EQ(shown(),
              expected(*label, 16 + (100 - t.width() - 16) / 2, y, colors::Red, picture, {1, 1}));
}

TEST_F(LabelTest, PictureCoversTheCaptionWhereTheyMeet) {
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    label->setImage(picture);
    label->setAlignment(Alignment::RightJustify);
    label->resize(text().width() + 10, 19); // the caption starts left of the picture's edge
    const QImage seen = shown();
    const int x = label->width() - text().width() - 4;
    EXPECT_EQ(seen, expected(*label, x, (19 - text().height()) / 2, colors::Red, picture, {1, 1}));
    EXPECT_EQ(pixelAt(seen, 16, 9), colors::Green);
}

TEST_F(LabelTest, AutoSizeFitsTheCaptionPlusEight) {
    label->setAutoSize(true);
    const int fitted = text().width() + 8;
    EXPECT_EQ(label->width(), fitted) << "switching it on fits at once";
    Font big = label->captionFont();
    big.face.setPixelSize(20);
    label->setCaptionFont(big);
    ASSERT_NE(text().width() + 8, fitted);
    EXPECT_EQ(label->width(), fitted) << "a new font alone does not resize";
    label->setCaption("Users");
    EXPECT_EQ(label->width(), QFontMetrics(big.face).horizontalAdvance("Users") + 8);
}

TEST_F(LabelTest, ALabelWithoutCaptionShowsItsName) {
    auto* unnamed = new VLabel(&plate);
    unnamed->setObjectName("usersTitle");
    EXPECT_EQ(unnamed->caption(), "usersTitle");
    unnamed->setObjectName("groupsTitle");
    EXPECT_EQ(unnamed->caption(), "usersTitle") << "only an empty caption takes the name";
    label->setObjectName("modeTitle");
    EXPECT_EQ(label->caption(), "Privileges");
}

TEST_F(LabelTest, DisabledCaptionIsInDisableColourAndTheMouseIsIgnored) {
    label->setEnabled(false);
    const QSize t = text();
    const int x = (100 - t.width()) / 2, y = (19 - t.height()) / 2;
    EXPECT_EQ(shown(), expected(*label, x, y, colors::Gray));
    label->setDisableColor(colors::Aqua);
    EXPECT_EQ(shown(), expected(*label, x, y, colors::Aqua));

    label->setDetectMouse(true);
    label->setCanClick(true);
    send(QEvent::Enter);
    EXPECT_FALSE(label->detected());
    send(QEvent::MouseButtonPress);
    EXPECT_EQ(label->pushOffset(), 0);
}

TEST_F(LabelTest, DetectColourOnlyWithDetectMouse) {
    const QSize t = text();
    const int x = (100 - t.width()) / 2, y = (19 - t.height()) / 2;
    send(QEvent::Enter);
    EXPECT_TRUE(label->detected()) << "tracked also without detectMouse";
    EXPECT_EQ(shown(), expected(*label, x, y, colors::Red));
    label->setDetectMouse(true);
    EXPECT_EQ(shown(), expected(*label, x, y, colors::Yellow));
    send(QEvent::Leave);
    EXPECT_FALSE(label->detected());
    EXPECT_EQ(shown(), expected(*label, x, y, colors::Red));
}

TEST_F(LabelTest, PressedCaptionShiftsUntilReleaseOrLeaveAndClickSeesItShifted) {
    const QSize t = text();
    const int x = (100 - t.width()) / 2, y = (19 - t.height()) / 2;
    int clicks = 0;
    int offsetAtClick = -1;
    QObject::connect(label, &VLabel::clicked, [&] {
        ++clicks;
        offsetAtClick = label->pushOffset();
    });

    send(QEvent::Enter);
    send(QEvent::MouseButtonPress);
    EXPECT_EQ(label->pushOffset(), 0) << "without canClick nothing shifts";
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 1) << "clicked comes without canClick too";

    label->setCanClick(true);
    send(QEvent::MouseButtonPress);
    EXPECT_EQ(label->pushOffset(), 1);
    EXPECT_EQ(shown(), expected(*label, x + 1, y + 1, colors::Red));
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(offsetAtClick, 1);
    EXPECT_EQ(label->pushOffset(), 0);

    send(QEvent::MouseButtonPress);
    send(QEvent::Leave);
    EXPECT_EQ(label->pushOffset(), 0);
    EXPECT_EQ(shown(), expected(*label, x, y, colors::Red));
}

TEST_F(LabelTest, CaptionWiderThanTheLabelIsClippedAtItsEdges) {
    label->setCaption("A caption far too wide for a label of forty pixels");
    label->resize(40, 19);
    const QImage all = render(plate);
    const QRect bounds(labelAt, label->size());
    EXPECT_EQ(test::countOther(all, colors::White,
                               [&](int px, int py) { return !bounds.contains(px, py); }),
              0);
    EXPECT_EQ(all.copy(bounds),
              expected(*label, (40 - text().width()) / 2, (19 - text().height()) / 2, colors::Red));
}

} // namespace
} // namespace wdx::controls
