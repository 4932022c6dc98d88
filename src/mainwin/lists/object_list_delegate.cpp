/*
 * Paints the entries of the object list and measures them for the view. The delegate turns the
 * palette and the model's roles into two colours and an ObjectListEntry, and xbDrawItem paints
 * from those alone, without knowing the model. Painting and sizeHint share the same offsets and
 * mark sizes, so a change to one of these constants reaches both.
 */
#include "mainwin/lists/object_list_delegate.h"

#include "mainwin/grid/icon_list.h"
#include "mainwin/grid/row_icons.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace wdx::mainwin {

namespace {

// Where an entry puts its name and its icon, from the item's top-left corner.
constexpr QPoint NameOffset{18, 1};
constexpr QPoint IconOffset{1, 1};
constexpr int NeedMarkGap = 4;
constexpr QSize NeedMarkSize{6, 12};

// A white "!" on red, after the name.
void drawNeedMark(QPainter& painter, QPoint topLeft) {
    const QColor white(255, 255, 255);
    // In the 6 by 12 box the stroke fills rows 2 to 6 and the dot rows 8 and 9, which leaves two
    // pixels of red on every side.
    painter.fillRect(QRect(topLeft, NeedMarkSize), QColor::fromRgb(NeedMarkColor));
    painter.fillRect(QRect(topLeft + QPoint(2, 2), QSize(2, 5)), white);
    painter.fillRect(QRect(topLeft + QPoint(2, 8), QSize(2, 2)), white);
}

} // namespace

void xbDrawItem(QPainter& painter, const IconList& icons, const QRect& rect,
                const ObjectListEntry* entry, const QColor& background, const QColor& text) {
    painter.fillRect(rect, background);
    if (!entry)
        return;
    painter.save();
    // Keeps a long name and its mark out of the neighbouring entries; intersecting respects a clip
    // the caller has already set.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setPen(text);
    const QPoint origin = rect.topLeft() + NameOffset;
    const QFontMetrics metrics(painter.font());
    // drawText takes the baseline, not the top, hence the ascent.
    painter.drawText(origin.x(), origin.y() + metrics.ascent(), entry->name);
    // Example: for a name 50 pixels wide in an entry at x 0, the mark starts at 18 + 50 + 4 = 72,
    // and in a height of 16 it sits 2 pixels below the top.
    if (entry->needs)
        drawNeedMark(painter, {origin.x() + metrics.horizontalAdvance(entry->name) + NeedMarkGap,
                               rect.top() + (rect.height() - NeedMarkSize.height()) / 2});
    painter.restore();
    // Drawn after the restore, so the icon is under neither the clip nor the pen set for the name.
    icons.draw(painter, rect.topLeft() + IconOffset, listEntryIcon(entry->type, entry->view));
}

ObjectListDelegate::ObjectListDelegate(const IconList& icons, QObject* parent)
    : QAbstractItemDelegate(parent)
    , m_icons(icons) {}

void ObjectListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    const QColor background =
        selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base);
    const QColor text =
        selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
    const bool inList = index.isValid() && index.row() >= 0 &&
                        index.row() < index.model()->rowCount(index.parent());
    painter->save();
    // xbDrawItem measures the name with the painter's font to place the mark, so the view's font
    // must be set before the call.
    painter->setFont(option.font);
    if (inList) {
        const ObjectListEntry entry{
            index.data(Qt::DisplayRole).toString(),
            static_cast<store::ObjectType>(index.data(ObjectTypeRole).toInt()),
            index.data(ObjectViewRole).toBool(), index.data(ObjectNeedsRole).toBool()};
        xbDrawItem(*painter, m_icons, option.rect, &entry, background, text);
    } else {
        xbDrawItem(*painter, m_icons, option.rect, nullptr, background, text);
    }
    painter->restore();
    if (option.state & QStyle::State_HasFocus) {
        // Only the base part of the option is copied (rectangle, state, palette), since a view
        // item option and a focus option are different subclasses. The background is set apart
        // because the style may need it to choose a visible frame colour.
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = background;
        // An option may come without a widget; the application's style then draws the frame.
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
}

QSize ObjectListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const int textWidth =
        QFontMetrics(option.font).horizontalAdvance(index.data(Qt::DisplayRole).toString());
    const int markWidth =
        index.data(ObjectNeedsRole).toBool() ? NeedMarkGap + NeedMarkSize.width() : 0;
    // Example: a name 50 pixels wide needs 18 + 50 + 1 = 69 pixels, and 79 with the mark.
    return {NameOffset.x() + textWidth + markWidth + 1, ObjectListItemHeight};
}

} // namespace wdx::mainwin
