// Decorated labels: caption placement by the font's metrics with and without a
// picture, automatic width, the name rule, and the colours and shift of the
// mouse and disabled looks.
#include "Scene.h"

#include "controls/shadow_label.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace wdx {
namespace {

using test::At;
using test::Plate;
using test::render;

// Shared by the fixture, which moves the label here, and by the tests that cut the label's
// rectangle out of the rendered plate.
constexpr QPoint LabelAt(10, 20);

// What a label w x h should show: its colour, the caption with its cell's
// top-left at (x, y) in `color`, and optionally a picture at `pictureAt`.
QImage Expected(const TVLabel& label, int x, int y, TColor color, const QImage& picture = {},
                QPoint pictureAt = {}) {
    // The image takes the label's current size, so comparing it with a rendering of the label also
    // checks the bounds. It must therefore be built after any resize.
    QImage img(label.size(), QImage::Format_RGB32);
    img.fill(ToQColor(label.Color(), label.palette()));
    QPainter p(&img);
    p.setFont(label.Font().Face);
    p.setPen(ToQColor(color, label.palette()));
    // drawText takes the baseline, not the top of the cell, so the font's ascent is added to y.
    // With y = 2 and an ascent of 12 the baseline is at 14.
    p.drawText(x, y + QFontMetrics(label.Font().Face).ascent(), label.Caption());
    // The picture is drawn after the caption, so it covers the text where the two overlap, which
    // the test with a narrow label depends on.
    if (!picture.isNull())
        p.drawImage(pictureAt, picture);
    return img;
}

// The label starts with a bold red caption at the size its constructor gave it, 100 x 19, which
// the placement tests use as plain numbers. Mouse detection and clicking are left off, so a test
// has to turn on what it needs. The plate owns the label.
struct LabelTest : testing::Test {
    Plate plate{clWhite};
    TVLabel* label = new TVLabel(&plate);
    LabelTest() {
        label->move(LabelAt);
        TFont font = label->Font();
        font.Color = clRed;
        font.Face.setBold(true);
        label->SetFont(font);
        label->SetCaption("Privileges");
    }
    // Measures the current caption in the current font, so the result must be fetched again after
    // either one changes.
    QSize Text() const {
        const QFontMetrics fm(label->Font().Face);
        return {fm.horizontalAdvance(label->Caption()), fm.height()};
    }
    // Renders the whole plate and cuts out the label's rectangle, so the result includes the
    // effect of the label's place on its parent.
    QImage Shown() { return render(plate).copy(QRect(LabelAt, label->size())); }
    // sendEvent delivers directly instead of queuing, so a test can check the label's state on the
    // next line. Positions are inside the label, at (5, 5).
    void Send(QEvent::Type type) {
        if (type == QEvent::Enter) {
            QEnterEvent e(QPointF(5, 5), QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(label, &e);
        } else if (type == QEvent::Leave) {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(label, &e);
        } else {
            const QPointF at(5, 5);
            // The left button is the cause of both press and release, but it is among the held
            // buttons only for the press, as Qt reports the state after the event.
            QMouseEvent e(type, at, label->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(label, &e);
        }
    }
};

// The window's palette is made yellow before the label is created, with a panel between the two,
// so a yellow font colour must come from the window and not from the label's own black.
TEST_F(LabelTest, ConstructionDefaults) {
    QWidget window;
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 0));
    window.setPalette(pal);
    auto* panel = new TVPanel(&window);
    auto* fresh = new TVLabel(panel);
    EXPECT_EQ(fresh->size(), QSize(100, 19));
    EXPECT_EQ(fresh->Color(), clBlack);
    EXPECT_FALSE(fresh->ParentColor()) << "the label keeps its own colour";
    EXPECT_EQ(fresh->Font().Color, clYellow) << "the owning window's colour";
    EXPECT_EQ(fresh->Alignment(), taCenter);
    EXPECT_FALSE(fresh->AutoSize());
    EXPECT_EQ(fresh->DetectColor(), clYellow);
    EXPECT_EQ(fresh->DisableColor(), clGray);
    EXPECT_FALSE(fresh->DetectMouse());
    EXPECT_FALSE(fresh->CanClick());
    EXPECT_EQ(fresh->PushOffset(), 0);
    EXPECT_TRUE(fresh->Image().isNull());
    EXPECT_TRUE(fresh->Caption().isEmpty());
}

// For a caption 60 pixels wide the cases give x = (100 - 60) / 2 = 20 when centred, 100 - 60 - 4 =
// 36 at the right and 4 at the left. The vertical place is the same for all three, centred in the
// height of 19.
TEST_F(LabelTest, CaptionPlacementByAlignment) {
    const QSize t = Text();
    const int y = (19 - t.height()) / 2;
    struct Case {
        TAlignment alignment;
        int x;
    };
    for (const Case c : {Case{taCenter, (100 - t.width()) / 2},
                         Case{taRightJustify, 100 - t.width() - 4}, Case{taLeftJustify, 4}}) {
        label->SetAlignment(c.alignment);
        EXPECT_EQ(Shown(), Expected(*label, c.x, y, clRed)) << int(c.alignment);
    }
}

// The caption moves by the picture's width of 16. Left-aligned it starts at 16 + 4 = 20. Centred,
// a 60 pixel caption starts at 16 + (100 - 60 - 16) / 2 = 28, the middle of the space right of the
// picture.
TEST_F(LabelTest, PictureSitsAtTheLeftAndShiftsTheCaption) {
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    label->SetImage(picture);
    const QSize t = Text();
    const int y = (19 - t.height()) / 2;

    label->SetAlignment(taLeftJustify);
    QImage shown = Shown();
    EXPECT_EQ(shown, Expected(*label, 16 + 4, y, clRed, picture, {1, 1}));
    // The picture is inset by one pixel, so (1, 1) is its first pixel while (0, 0) still has the
    // label's own colour.
    EXPECT_EQ(At(shown, 1, 1), clGreen);
    EXPECT_EQ(At(shown, 0, 0), clBlack);

    label->SetAlignment(taCenter);
    EXPECT_EQ(Shown(),
              Expected(*label, 16 + (100 - t.width() - 16) / 2, y, clRed, picture, {1, 1}));
}

TEST_F(LabelTest, PictureCoversTheCaptionWhereTheyMeet) {
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    label->SetImage(picture);
    label->SetAlignment(taRightJustify);
    label->resize(Text().width() + 10, 19); // the caption starts left of the picture's edge
    const QImage shown = Shown();
    // The width is the text's plus 10, so the right-aligned caption starts at 10 - 4 = 6, under a
    // picture that covers columns 1 to 16.
    const int x = label->width() - Text().width() - 4;
    EXPECT_EQ(shown, Expected(*label, x, (19 - Text().height()) / 2, clRed, picture, {1, 1}));
    // Column 16 is the last one the picture covers, so this probes its right edge.
    EXPECT_EQ(At(shown, 16, 9), clGreen);
}

// Fitting happens when the option is switched on and when the caption changes, but not when the
// font changes. A centred caption in the fitted width has 8 / 2 = 4 pixels on each side.
TEST_F(LabelTest, AutoSizeFitsTheCaptionPlusEight) {
    label->SetAutoSize(true);
    const int fitted = Text().width() + 8;
    EXPECT_EQ(label->width(), fitted) << "switching it on fits at once";
    TFont big = label->Font();
    big.Face.setPixelSize(20);
    label->SetFont(big);
    // Stops the test if the larger font happens to measure the same, because the unchanged width
    // checked next would then prove nothing.
    ASSERT_NE(Text().width() + 8, fitted);
    EXPECT_EQ(label->width(), fitted) << "a new font alone does not resize";
    label->SetCaption("Users");
    EXPECT_EQ(label->width(), QFontMetrics(big.Face).horizontalAdvance("Users") + 8);
}

// The first name fills the empty caption. From then on the caption is not empty, so the second
// name leaves it alone, as does naming the fixture's label, which has a caption already.
TEST_F(LabelTest, ALabelWithoutCaptionShowsItsName) {
    auto* unnamed = new TVLabel(&plate);
    unnamed->SetName("VLabel1");
    EXPECT_EQ(unnamed->Caption(), "VLabel1");
    unnamed->SetName("VLabel2");
    EXPECT_EQ(unnamed->Caption(), "VLabel1") << "only an empty caption takes the name";
    label->SetName("vl_mode");
    EXPECT_EQ(label->Caption(), "Privileges");
}

TEST_F(LabelTest, DisabledCaptionIsInDisableColourAndTheMouseIsIgnored) {
    label->SetEnabled(false);
    const QSize t = Text();
    const int x = (100 - t.width()) / 2, y = (19 - t.height()) / 2;
    EXPECT_EQ(Shown(), Expected(*label, x, y, clGray));
    label->SetDisableColor(clAqua);
    EXPECT_EQ(Shown(), Expected(*label, x, y, clAqua));

    // Both options are switched on so that only the disabled state can be the reason why the label
    // does not react.
    label->SetDetectMouse(true);
    label->SetCanClick(true);
    Send(QEvent::Enter);
    EXPECT_FALSE(label->Detected());
    Send(QEvent::MouseButtonPress);
    EXPECT_EQ(label->PushOffset(), 0);
}

// Being under the mouse and showing it are separate: the state follows enter and leave, and the
// colour needs DetectMouse as well. Switching the option on while the mouse is already inside
// changes the colour without a second enter.
TEST_F(LabelTest, DetectColourOnlyWithDetectMouse) {
    const QSize t = Text();
    const int x = (100 - t.width()) / 2, y = (19 - t.height()) / 2;
    Send(QEvent::Enter);
    EXPECT_TRUE(label->Detected()) << "tracked also without DetectMouse";
    EXPECT_EQ(Shown(), Expected(*label, x, y, clRed));
    label->SetDetectMouse(true);
    EXPECT_EQ(Shown(), Expected(*label, x, y, clYellow));
    Send(QEvent::Leave);
    EXPECT_FALSE(label->Detected());
    EXPECT_EQ(Shown(), Expected(*label, x, y, clRed));
}

TEST_F(LabelTest, PressedCaptionShiftsUntilReleaseOrLeaveAndClickSeesItShifted) {
    const QSize t = Text();
    const int x = (100 - t.width()) / 2, y = (19 - t.height()) / 2;
    int clicks = 0;
    // Starts at -1 so that a handler that never ran cannot be taken for one that saw an offset of
    // 0.
    int offsetAtClick = -1;
    label->SetOnClick([&](QObject*) {
        ++clicks;
        offsetAtClick = label->PushOffset();
    });

    Send(QEvent::Enter);
    Send(QEvent::MouseButtonPress);
    EXPECT_EQ(label->PushOffset(), 0) << "without CanClick nothing shifts";
    Send(QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 1) << "OnClick fires without CanClick too";

    label->SetCanClick(true);
    Send(QEvent::MouseButtonPress);
    EXPECT_EQ(label->PushOffset(), 1);
    EXPECT_EQ(Shown(), Expected(*label, x + 1, y + 1, clRed));
    // On release the handler runs before the shift is taken back, so it records 1, while the
    // offset reads 0 once the event has been handled.
    Send(QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(offsetAtClick, 1);
    EXPECT_EQ(label->PushOffset(), 0);

    // Leaving with the button still down ends the shift too, with no release sent.
    Send(QEvent::MouseButtonPress);
    Send(QEvent::Leave);
    EXPECT_EQ(label->PushOffset(), 0);
    EXPECT_EQ(Shown(), Expected(*label, x, y, clRed));
}

// The centred start becomes negative here: a text 300 pixels wide would start at (40 - 300) / 2 =
// -130, so both its ends are cut off. The first check looks for stray pixels on the plate, the
// second compares the visible middle part.
TEST_F(LabelTest, CaptionWiderThanTheLabelIsClippedAtItsEdges) {
    label->SetCaption("A caption far too wide for a label of forty pixels");
    label->resize(40, 19);
    const QImage all = render(plate);
    const QRect bounds(LabelAt, label->size());
    EXPECT_EQ(
        test::CountOther(all, clWhite, [&](int px, int py) { return !bounds.contains(px, py); }),
        0);
    EXPECT_EQ(all.copy(bounds),
              Expected(*label, (40 - Text().width()) / 2, (19 - Text().height()) / 2, clRed));
}

} // namespace
} // namespace wdx
