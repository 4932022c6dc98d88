// Names are drawn letter by letter as they are, in every kind of control:
// no ligature or substitution of the face ("TM" as "™", "..." as "…").
#include "controls/decorated_button.h"
#include "controls/decorated_label.h"
#include "controls/decorated_panel.h"
#include "controls/faces.h"
#include "look/classic_look.h"
#include "markup/html_font.h"
#include "markup/markup_panel.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QtMath>

#include <functional>
#include <memory>
#include <vector>

using namespace wdx;

namespace {

// Texts that the program's faces would join or replace.
const QStringList joinable = {QStringLiteral("DEPARTMENT"), QStringLiteral("TM"),
                              QStringLiteral("fi ffl"), QStringLiteral("a--b"),
                              QStringLiteral("x...y")};

// The pixels of `ink` colour that the text adds to the control, as offsets
// from the top left of their bounding box.
using Shape = std::vector<QPoint>;

// Both images must have the same size, since they are read at the same coordinates. Only pixels of
// exactly the ink colour count, so the text must be drawn without antialiasing: blended edge
// pixels would be left out.
Shape shapeOf(const QImage& withText, const QImage& without, QRgb ink) {
    Shape points;
    // Start beyond the last column and row, so the first point found replaces both.
    int left = withText.width();
    int top = withText.height();
    for (int y = 0; y < withText.height(); ++y) {
        for (int x = 0; x < withText.width(); ++x) {
            if (withText.pixel(x, y) != without.pixel(x, y) && withText.pixel(x, y) == ink) {
                points.emplace_back(x, y);
                left = std::min(left, x);
                top = std::min(top, y);
            }
        }
    }
    // Makes the shape independent of where the text stands: points (12, 7), (13, 7) and (12, 8)
    // become (0, 0), (1, 0) and (0, 1). The scan goes row by row, so equal shapes have their
    // points in the same order and can be compared as vectors.
    for (QPoint& p : points)
        p -= QPoint(left, top);
    return points;
}

// The text drawn one letter at a time in the font, each at the sum of the
// advances before it (fractional ones for an outline face).
Shape lettersOneByOne(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    // Wider than the text needs, because the single letters may add up to more than the advance of
    // the whole text when the face joins some of them. Ink cut off at the edge would spoil the
    // shape.
    QImage blank(qCeil(metrics.horizontalAdvance(text)) * 2 + 40, qCeil(metrics.height()) + 20,
                 QImage::Format_RGB32);
    blank.fill(Qt::white);
    // The two share their pixels until the painter writes to this one, which then gets its own
    // copy; blank stays white for the comparison.
    QImage image = blank;
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int baseline = 10 + qCeil(metrics.ascent());
    qreal x = 10;
    for (const QChar c : text) {
        // Faces that need overstriking go through the controls' own routine, as plain drawText
        // would give thinner letters. It gets a whole pixel position, so x is rounded for each
        // letter while the sum itself keeps its fraction: the error does not build up along the
        // text.
        if (controls::needsOverstrike(font))
            controls::drawTextLine(painter, qRound(x), baseline, QString(c));
        else
            painter.drawText(QPointF(x, baseline), QString(c));
        x += metrics.horizontalAdvance(QString(c));
    }
    // Painting is ended before the pixels are read.
    painter.end();
    return shapeOf(image, blank, qRgb(0, 0, 0));
}

// One kind of control: made afresh with a text, and the font it draws it in.
struct Control {
    // Names the control in the trace of a failed check.
    const char* kind;
    // The caller owns the widget. An empty text must give a control of the same size, as its
    // picture is what the text is told apart from.
    std::function<std::unique_ptr<QWidget>(const QString&)> make;
    // Asked of the finished widget, so a font that comes from the application or its style is the
    // one really in use.
    std::function<QFont(QWidget&)> font;
};

// Shown first: the windowless controls paint on their shown parent. Without
// focus, which would highlight the text or frame it.
QImage rendered(QWidget& widget) {
    widget.setFocusPolicy(Qt::NoFocus);
    widget.show();
    QApplication::processEvents();
    return test::render(widget);
}

// Gives the first W found below the holder, or the holder itself if there is none. The cast is not
// checked, so in that case the holder must be a W.
template <typename W> W& only(QWidget& holder) {
    W* w = holder.findChild<W*>();
    return w ? *w : *static_cast<W*>(&holder);
}

// A button with its caption in flat black, one colour to look for.
std::unique_ptr<QWidget> button(const QString& text, bool bold) {
    // shapeOf looks for a single colour, so the caption is drawn flat and with no shadow offset:
    // relief or shadow pixels could hide parts of the letters or add to them.
    auto b = std::make_unique<controls::VButton>();
    b->setGeometry(0, 0, 160, 24);
    b->setCaptionFont(controls::Font{look::classicFont(bold), common::colors::Black});
    b->font3DStyle().setMode(controls::Font3DMode::Flat);
    b->font3DStyle().setShadowDelta(0);
    b->setCaption(text);
    return b;
}

QFont captionFace(QWidget& w) {
    return static_cast<controls::VButton&>(w).captionFont().face;
}

// Each entry sets a fixed size with room for the longest text. A clipped or elided text would
// differ from the letters drawn one by one for a reason that has nothing to do with joining.
std::vector<Control> controlsToCheck() {
    using controls::Font;
    return {
        {"decorated button", [](const QString& text) { return button(text, false); }, captionFace},
        {"bold decorated button (overstruck)",
         [](const QString& text) { return button(text, true); }, captionFace},
        {"decorated label on a panel",
         [](const QString& text) {
             auto panel = std::make_unique<controls::VPanel>();
             panel->setGeometry(0, 0, 160, 24);
             // The panel is the label's parent and deletes it, so returning the panel alone is
             // enough; the font is found again through only<VLabel>().
             auto* label = new controls::VLabel(panel.get());
             label->setGeometry(4, 4, 150, 17);
             label->setColor(common::colors::Silver);
             label->setCaptionFont(Font{look::classicFont(), common::colors::Black});
             label->setCaption(text);
             return std::unique_ptr<QWidget>(std::move(panel));
         },
         [](QWidget& w) { return only<controls::VLabel>(w).captionFont().face; }},
        {"line edit",
         [](const QString& text) {
             auto e = std::make_unique<QLineEdit>(text);
             e->resize(160, 21);
             // A line edit made with a text has its cursor at the end and scrolls to keep it in
             // view. Position 0 keeps the first letters visible.
             e->setCursorPosition(0);
             return std::unique_ptr<QWidget>(std::move(e));
         },
         [](QWidget& w) { return w.font(); }},
        {"bold line edit of the user editor",
         [](const QString& text) {
             auto e = std::make_unique<QLineEdit>(text);
             e->resize(160, 21);
             e->setFont(look::classicEditFont(true));
             e->setCursorPosition(0);
             return std::unique_ptr<QWidget>(std::move(e));
         },
         [](QWidget& w) { return w.font(); }},
        {"list",
         [](const QString& text) {
             auto l = std::make_unique<QListWidget>();
             l->resize(160, 40);
             // An item is added for the empty text too, so the two pictures compared both have one
             // row and differ only by the text.
             l->addItem(text);
             return std::unique_ptr<QWidget>(std::move(l));
         },
         [](QWidget& w) { return w.font(); }},
        {"drop-down list",
         [](const QString& text) {
             auto c = std::make_unique<QComboBox>();
             c->resize(160, 21);
             c->addItem(text);
             return std::unique_ptr<QWidget>(std::move(c));
         },
         [](QWidget& w) { return w.font(); }},
        {"label of a message",
         [](const QString& text) {
             auto l = std::make_unique<QLabel>(text);
             l->resize(160, 21);
             return std::unique_ptr<QWidget>(std::move(l));
         },
         [](QWidget& w) { return w.font(); }},
        {"markup panel",
         [](const QString& text) {
             auto p = std::make_unique<markup::HtmlPanel>();
             p->resize(160, 30);
             p->baseFont().assign(look::classicFont(), common::colors::Black);
             p->setText({text});
             return std::unique_ptr<QWidget>(std::move(p));
         },
         [](QWidget& w) {
             // A copy of the panel's base font, given the strategy of the controls' faces; without
             // it the reference letters could be smoothed, and shapeOf would miss their edges. The
             // panel's own font is not changed.
             QFont f = static_cast<markup::HtmlPanel&>(w).baseFont().font();
             f.setStyleStrategy(controls::FaceStrategy);
             return f;
         }},
    };
}

} // namespace

// For each control, subtracts the picture with no text from the one with it and compares the
// remaining black pixels with the same letters drawn singly. The style is installed first, because
// the controls take fonts and colours from it when they are made.
TEST(Letters, EveryControlDrawsNamesLetterByLetter) {
    look::installClassicStyle(*qApp);
    for (const Control& control : controlsToCheck()) {
        SCOPED_TRACE(control.kind);
        // Rendered once per control and used for all its texts. Each text gets a fresh widget, so
        // nothing of an earlier one stays in the picture.
        const std::unique_ptr<QWidget> empty = control.make(QString());
        const QImage without = rendered(*empty);
        for (const QString& text : joinable) {
            SCOPED_TRACE(text.toStdString());
            const std::unique_ptr<QWidget> widget = control.make(text);
            const QImage withText = rendered(*widget);
            const Shape drawn = shapeOf(withText, without, qRgb(0, 0, 0));
            // Tells a text that was not drawn in black, or not at all, from one that was joined.
            // It ends the whole test, so later controls are not checked.
            ASSERT_FALSE(drawn.empty()) << "the text shows in black";
            // Compared as a plain truth value, so a failure prints the traces and this message,
            // not two long lists of points.
            EXPECT_TRUE(drawn == lettersOneByOne(text, control.font(*widget)))
                << "drawn otherwise than letter by letter";
        }
    }
}

TEST(Letters, TheFacesTellTheEngineNotToJoinLetters) {
    look::installClassicStyle(*qApp);
    for (const QFont& face :
         {look::classicFont(), look::classicFont(true), look::classicEditFont(true),
          controls::symbolFace(13), QApplication::font()}) {
        SCOPED_TRACE(face.toString().toStdString());
        // The strategy is a set of flags, so each one is tested by itself and others may be set
        // beside them.
        EXPECT_TRUE(face.styleStrategy() & QFont::PreferNoShaping);
        EXPECT_TRUE(face.styleStrategy() & QFont::NoAntialias);
    }
    // The face does join them when asked to shape: the test would see it.
    QFont shaped = look::classicFont();
    // Replaces the whole strategy and so drops PreferNoShaping, on this copy only. Smoothing stays
    // off, which leaves shaping as the difference between the two widths.
    shaped.setStyleStrategy(QFont::NoAntialias);
    EXPECT_NE(QFontMetrics(shaped).horizontalAdvance(QStringLiteral("TM")),
              QFontMetrics(look::classicFont()).horizontalAdvance(QStringLiteral("TM")));
}
