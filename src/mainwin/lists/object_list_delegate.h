#pragma once

#include "store/object_type.h"

#include <QAbstractItemDelegate>
#include <QColor>
#include <QRgb>
#include <QString>

class QPainter;
class QRect;

namespace wdx::mainwin {

class IconList;

// The object list (XB) keeps each entry's stored type code under this role,
// beside its name as the display text, and whether a relation is a view.
inline constexpr int ObjectTypeRole = Qt::UserRole;
inline constexpr int ObjectViewRole = Qt::UserRole + 1;
// Whether the object, or a trigger on it, lacks something its body uses.
inline constexpr int ObjectNeedsRole = Qt::UserRole + 2;
inline constexpr int ObjectListItemHeight = 16;
// The mark of an entry with needs: the colour that strikes a privilege that
// fails in the effective views.
inline constexpr QRgb NeedMarkColor = 0xffc00000;

struct ObjectListEntry {
    QString name;
    store::ObjectType type = store::ObjectType::Relation;
    bool view = false;
    bool needs = false;
};

// Paints one entry of the object list (XBDrawItem) in the colours the list
// chose for a normal or a selected entry, with a red "!" after the name of
// one with needs; a null entry (an index outside the list) only fills the
// rectangle.
void xbDrawItem(QPainter& painter, const IconList& icons, const QRect& rect,
                const ObjectListEntry* entry, const QColor& background, const QColor& text);

// Paints the entries of a list view with xbDrawItem, 16 pixels high: the
// view's base colour and text, or its highlight colours when selected, and
// the style's focus rectangle on the focused entry. The icons must outlive
// the delegate.
class ObjectListDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    explicit ObjectListDelegate(const IconList& icons, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const IconList& m_icons;
};

} // namespace wdx::mainwin
