/*
 * Paints windowless controls on their container's off-screen canvas and lays out a container's
 * aligned children. A container's paint event draws its own look into an image, then its
 * windowless children, then the marks of its windowed ones, and copies the result to the screen. A
 * windowless control inside such a container keeps no pixels, so when its look or place changes it
 * asks the container to update the area. Layout is started by size changes, child events and an
 * event filter on the children, and hands out strips of one shrinking rectangle; FAligning keeps
 * that pass from starting itself again.
 */
#include "controls/VControl_graphic.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <array>
#include <vector>

namespace wdx {

namespace {

QRect Inflated(const QRect& r, const QMargins& m) {
    return r.marginsAdded(m);
}

// The margins by which `outer` exceeds `inner` (zero where it does not).
QMargins MarginsBetween(const QRect& inner, const QRect& outer) {
    return QMargins(
        std::max(0, inner.left() - outer.left()), std::max(0, inner.top() - outer.top()),
        std::max(0, outer.right() - inner.right()), std::max(0, outer.bottom() - inner.bottom()));
}

// Whether `a` goes before `b` among the children of one alignment: nearer to
// the edge they are aligned to (the standard alignment's comparison).
bool InsertBefore(const QWidget& a, const QWidget& b, TAlign align) {
    // The top and left tests are strict while the bottom and right ones accept equality, so with
    // equal edges a top or left child goes after the one already placed and a bottom or right
    // child goes before it.
    const QRect ga = a.geometry();
    const QRect gb = b.geometry();
    switch (align) {
    case TAlign::alTop:
        return ga.top() < gb.top();
    case TAlign::alBottom:
        return ga.top() + ga.height() >= gb.top() + gb.height();
    case TAlign::alLeft:
        return ga.left() < gb.left();
    case TAlign::alRight:
        return ga.left() + ga.width() >= gb.left() + gb.width();
    default:
        return false;
    }
}

// Gives `w` its strip of `free` and takes the strip off `free`. A client child gets the rest
// without reducing it, so several client children share the same rectangle.
void PlaceAligned(QWidget& w, TAlign align, QRect& free) {
    // The free rectangle turns negative once the strips need more room than there is; the sizes
    // handed out stop at zero.
    const int width = std::max(0, free.width());
    const int height = std::max(0, free.height());
    switch (align) {
    case TAlign::alTop:
        w.setGeometry(free.left(), free.top(), width, w.height());
        free.setTop(free.top() + w.height());
        break;
    case TAlign::alBottom:
        // QRect::bottom is the last row inside, hence the + 1 below: with rows 0 to 99 free and a
        // child 20 high, the bottom becomes 79 and the child starts at row 80.
        free.setBottom(free.bottom() - w.height());
        w.setGeometry(free.left(), free.bottom() + 1, width, w.height());
        break;
    case TAlign::alLeft:
        w.setGeometry(free.left(), free.top(), w.width(), height);
        free.setLeft(free.left() + w.width());
        break;
    case TAlign::alRight:
        free.setRight(free.right() - w.width());
        w.setGeometry(free.right() + 1, free.top(), w.width(), height);
        break;
    case TAlign::alClient:
        w.setGeometry(free.left(), free.top(), width, height);
        break;
    case TAlign::alNone:
        break;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// TGraphicControl

TGraphicControl::TGraphicControl(QWidget* parent)
    : QWidget(parent) {
    // Events sent from the QWidget constructor do not reach this class's event(), so the stacking
    // is done here as well as on a later parent change.
    KeepBelowWindowedSiblings();
    if (parent)
        show(); // controls are visible from the start, also when made at run time
}

TGraphicControl::~TGraphicControl() {
    Invalidate();
}

void TGraphicControl::SetColor(TColor value) {
    SetControlColor(*this, value);
    Invalidate();
}

// Turning this off stores the colour now in effect as the control's own, so the look stays the
// same until either colour is changed.
void TGraphicControl::SetParentColor(bool value) {
    if (value)
        ClearControlColor(*this);
    else
        SetControlColor(*this, Color());
    Invalidate();
}

bool TGraphicControl::Enabled() const {
    // isEnabledTo leaves out the container's own state, so a control in a disabled container still
    // reports its own flag.
    const QWidget* container = parentWidget();
    return container ? isEnabledTo(container) : isEnabled();
}

void TGraphicControl::Invalidate() {
    InvalidateContainer(geometry());
}

void TGraphicControl::Repaint() {
    QWidget* container = parentWidget();
    if (container && container->isVisible())
        container->repaint(geometry());
}

void TGraphicControl::InvalidateContainer(const QRect& area) {
    if (QWidget* container = parentWidget())
        container->update(area);
}

// PrepareToPaint has to come first because it may move the control, and the clip, the translation
// and the canvas origin all use the geometry read after it. The clip is set before the translation
// since the bounds are in container coordinates.
void TGraphicControl::PaintOnCanvas(QPainter& painter, const QImage& canvas) {
    PrepareToPaint();
    const QRect bounds = geometry();
    painter.save();
    painter.setClipRect(bounds, Qt::IntersectClip);
    painter.translate(bounds.topLeft());
    painter.setFont(font());
    FCanvas = &canvas;
    FCanvasOrigin = bounds.topLeft();
    Paint(painter);
    FCanvas = nullptr;
    painter.restore();
}

QImage TGraphicControl::Beneath(const QRect& area) const {
    if (!FCanvas)
        return {};
    // For a control at (30, 10), the area (0, 0, 20, 20) copies the canvas pixels from (30, 10).
    // The copy is separate, so drawing over the canvas afterwards does not alter it.
    return FCanvas->copy(area.translated(FCanvasOrigin));
}

void TGraphicControl::Click() {
    if (FOnClick)
        FOnClick(this);
}

void TGraphicControl::KeepBelowWindowedSiblings() {
    // Windowed controls lie above all windowless ones, for the mouse as on the
    // screen; among themselves the windowless ones keep their creation order.
    QWidget* container = parentWidget();
    if (!container)
        return;
    // Going directly under the first windowed sibling leaves this control above the windowless
    // ones listed before it. The loop must end after stackUnder, which reorders the very list
    // being walked.
    for (QObject* o : container->children()) {
        auto* sibling = qobject_cast<QWidget*>(o);
        if (sibling && sibling != this && !sibling->isWindow() &&
            !qobject_cast<TGraphicControl*>(sibling)) {
            stackUnder(sibling);
            return;
        }
    }
}

bool TGraphicControl::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::ParentChange:
        KeepBelowWindowedSiblings();
        Invalidate();
        break;
    case QEvent::EnabledChange:
        // A disabled windowless control lets the mouse through to what lies
        // beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
        Invalidate();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
        Invalidate();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void TGraphicControl::paintEvent(QPaintEvent* e) {
    // Inside a canvas container the container has drawn this control already.
    if (qobject_cast<TCustomControl*>(parentWidget()))
        return;
    // Elsewhere the control draws itself over its container's colour.
    QImage canvas(size(), QImage::Format_RGB32);
    canvas.fill(ToQColor(parentWidget() ? ControlColor(*parentWidget()) : clBtnFace, palette()));
    {
        // The inner block ends the painter before the image is shown.
        QPainter painter(&canvas);
        painter.setFont(font());
        FCanvas = &canvas;
        // The canvas is only as large as the control here, so no offset is needed, and Beneath
        // yields the container's colour plus whatever Paint has drawn so far.
        FCanvasOrigin = QPoint(0, 0);
        PrepareToPaint();
        Paint(painter);
        FCanvas = nullptr;
    }
    QPainter(this).drawImage(e->rect(), canvas, e->rect());
}

void TGraphicControl::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        FMouseDown = true;
    // Presses of other buttons are accepted too, so they do not travel on to the container.
    e->accept();
}

void TGraphicControl::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    // Qt sends the release to the widget that took the press even when the pointer has left it, so
    // the position decides whether it counts as a click.
    const bool clicked = FMouseDown && rect().contains(e->position().toPoint());
    FMouseDown = false;
    e->accept();
    if (clicked)
        Click();
}

// Both areas are redrawn: the old one to remove the control's picture, the new one to show it.
void TGraphicControl::moveEvent(QMoveEvent* e) {
    InvalidateContainer(QRect(e->oldPos(), size()));
    Invalidate();
}

void TGraphicControl::resizeEvent(QResizeEvent* e) {
    InvalidateContainer(QRect(pos(), e->oldSize()));
    Invalidate();
}

// ---------------------------------------------------------------------------
// TCustomControl

TCustomControl::TCustomControl(QWidget* parent)
    : QWidget(parent) {
    // The control paints its whole area; nothing is erased beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (parent)
        show();
}

void TCustomControl::SetColor(TColor value) {
    // Children that follow this colour see a palette change and repaint.
    SetControlColor(*this, value);
    update();
}

void TCustomControl::SetParentColor(bool value) {
    if (value)
        ClearControlColor(*this);
    else
        SetControlColor(*this, Color());
    update();
}

// Top and bottom children take the full width first, left and right ones share the height between
// them, and client children get the rest. In a 100 by 100 area, a top child 20 high and a left
// child 30 wide leave (30, 20) with size 70 by 80. FAligning is set because each setGeometry can
// send events that come back here through the event filter.
void TCustomControl::Realign(QWidget* cause) {
    if (FAligning)
        return;
    FAligning = true;
    QRect free = AlignRect();
    for (const TAlign align : std::array{TAlign::alTop, TAlign::alBottom, TAlign::alLeft,
                                         TAlign::alRight, TAlign::alClient})
        for (QWidget* w : AlignedInOrder(align, cause))
            PlaceAligned(*w, align, free);
    FAligning = false;
}

std::vector<QWidget*> TCustomControl::AlignedInOrder(TAlign align, QWidget* cause) const {
    // The child whose change caused the realignment keeps its place against
    // the others on a tie; the others are taken in creation order.
    auto takesPart = [align](const QWidget* w) {
        // isHidden is the child's own flag, so children are laid out even while the container
        // itself is not on the screen.
        return w && !w->isWindow() && !w->isHidden() && ControlAlign(*w) == align;
    };
    std::vector<QWidget*> order;
    if (cause && cause->parentWidget() == this && takesPart(cause))
        order.push_back(cause);
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w == cause || !takesPart(w))
            continue;
        // Insertion sort by present position: top children at 0, 40 and 20 end up as 0, 20, 40.
        // Client children never go before one another and keep the order in which they are taken.
        auto at = std::find_if(order.begin(), order.end(), [&](const QWidget* placed) {
            return InsertBefore(*w, *placed, align);
        });
        order.insert(at, w);
    }
    return order;
}

// Leaves no marks, matching the base ParentMarkRect, which is just the geometry. A class that
// draws marks has to override both.
void TCustomControl::PaintOnParent(QPainter&) const {}

void TCustomControl::Paint(QPainter& canvas) {
    canvas.fillRect(rect(), ToQColor(Color(), palette()));
}

void TCustomControl::paintEvent(QPaintEvent* e) {
    // The new image has undefined contents, so Paint must cover the whole area.
    QImage canvas(size(), QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        painter.setFont(font());
        // Saved so that a clip, pen or transform left by Paint does not carry over to the
        // children.
        painter.save();
        Paint(painter);
        painter.restore();
        PaintCanvas(painter, canvas);
    }
    QPainter(this).drawImage(e->rect(), canvas, e->rect());
}

// Marks come in a second pass so that they lie over windowless children. The live child list is
// walked, so painting must not add, remove or restack children.
void TCustomControl::PaintCanvas(QPainter& painter, QImage& canvas) {
    const QObjectList& kids = children();
    for (QObject* o : kids) {
        auto* g = qobject_cast<TGraphicControl*>(o);
        if (g && !g->isHidden())
            g->PaintOnCanvas(painter, canvas);
    }
    for (QObject* o : kids) {
        auto* c = qobject_cast<TCustomControl*>(o);
        if (c && !c->isHidden() && !c->isWindow()) {
            painter.save();
            c->PaintOnParent(painter);
            painter.restore();
        }
    }
}

bool TCustomControl::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        update();
        break;
    case QEvent::LayoutRequest:
        // A child's alignment changed.
        Realign();
        break;
    case QEvent::Show:
    case QEvent::Hide:
        // Marks outside the own bounds are the container's pixels.
        if (QWidget* container = parentWidget(); container && ParentMarkRect() != geometry())
            container->update(ParentMarkRect());
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

// A child may still be under construction when it is added, so only the filter is installed then;
// showing it later triggers the layout. A removed child leaves a gap that the others fill at once.
void TCustomControl::childEvent(QChildEvent* e) {
    // Aligned children are watched so that a change of their size or
    // visibility lays the others out again.
    if (e->added() && e->child()->isWidgetType())
        e->child()->installEventFilter(this);
    else if (e->removed())
        Realign();
    QWidget::childEvent(e);
}

bool TCustomControl::eventFilter(QObject* watched, QEvent* e) {
    // The filter stays on a child that has moved to another parent, hence the parent test. Events
    // caused by Realign's own placing are skipped.
    if (watched->parent() == this && !FAligning) {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (ControlAlign(*static_cast<QWidget*>(watched)) != TAlign::alNone)
                Realign(static_cast<QWidget*>(watched));
            break;
        case QEvent::DynamicPropertyChange:
            // Possibly the alignment: laid out at once, the changed child
            // keeping its place against the others on a tie.
            Realign(static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TCustomControl::moveEvent(QMoveEvent* e) {
    InvalidateMarks(QRect(e->oldPos(), size()));
    update();
}

void TCustomControl::resizeEvent(QResizeEvent* e) {
    InvalidateMarks(QRect(pos(), e->oldSize()));
    // Children are placed in the new size before the repaint is asked for.
    Realign();
    update();
}

void TCustomControl::InvalidateMarks(const QRect& oldGeometry) {
    QWidget* container = parentWidget();
    if (!container)
        return;
    // The marks' present reach is applied to the old place: geometry (10, 10, 50, 20) with mark
    // area (8, 8, 54, 24) gives margins of 2, so the old rectangle is redrawn 2 pixels larger on
    // each side.
    const QMargins marks = MarginsBetween(geometry(), ParentMarkRect());
    if (marks.isNull())
        return;
    container->update(Inflated(oldGeometry, marks));
    container->update(ParentMarkRect());
}

} // namespace wdx
