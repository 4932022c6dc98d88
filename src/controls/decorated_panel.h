#pragma once

// The decorated panels: a flat or 3D border, two bevels and a wallpaper drawn
// around and inside the area in which the children are laid out.

#include "controls/canvas.h"
#include "controls/custom_control.h"
#include "controls/panel_edges.h"
#include "controls/persistent.h"
#include "controls/styles.h"

#include <array>

namespace wdx::controls {

// A panel that fills its inner rectangle with its colour and lays its aligned
// children out inside it.
class CustomSimplePanel : public CustomControl {
    Q_OBJECT

public:
    explicit CustomSimplePanel(QWidget* parent = nullptr);

    // Lays the children out again when `doRealign` is true.
    void requestRealign(bool doRealign);
    // The rectangle inside which children are aligned and the face is drawn.
    virtual Rect innerRect() const;
    // The set with the fixed sides added that its relative members stand
    // for, by the panel's alignment.
    PanelSides effectiveSides(PanelSides sides) const;

protected:
    void paint(QPainter& painter) override;
    QRect alignRect() const override { return innerRect().toQRect(); }

    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

signals:
    // Raised after every change of position or size.
    void resized();

private:
    void notifyResized();
};

// A panel with a border, an outer and an inner bevel and a wallpaper.
class VCustomPanel : public CustomSimplePanel {
    Q_OBJECT

public:
    explicit VCustomPanel(QWidget* parent = nullptr);

    const PanelBorder& border() const { return m_border; }
    PanelBorder& border() { return m_border; }
    const PanelBevel& bevelOuter() const { return m_bevelOuter; }
    PanelBevel& bevelOuter() { return m_bevelOuter; }
    const PanelBevel& bevelInner() const { return m_bevelInner; }
    PanelBevel& bevelInner() { return m_bevelInner; }
    const VWallpaper& wallpaper() const { return m_wallpaper; }
    VWallpaper& wallpaper() { return m_wallpaper; }

    // Each copies the given object into the owned one.
    void setBorder(const PanelBorder& value) { m_border.assign(value); }
    void setBevelOuter(const PanelBevel& value) { m_bevelOuter.assign(value); }
    void setBevelInner(const PanelBevel& value) { m_bevelInner.assign(value); }
    void setWallpaper(const VWallpaper& value) { m_wallpaper.assign(value); }

    Rect innerRect() const override;

protected:
    void paint(QPainter& painter) override;
    // A border, bevel or the wallpaper changed: the inner rectangle may have
    // moved, so the children are laid out again before the panel repaints.
    virtual void bordersChanged(Persistent& sender);

private:
    // Border, outer bevel, inner bevel: the order they are drawn and deflated in.
    std::array<PanelEdge*, 3> edges();
    std::array<const PanelEdge*, 3> edges() const;

    PanelBorder m_border;
    PanelBevel m_bevelOuter;
    PanelBevel m_bevelInner;
    VWallpaper m_wallpaper;
};

// The panel of the windows.
class VPanel : public VCustomPanel {
    Q_OBJECT

public:
    using VCustomPanel::VCustomPanel;
};

} // namespace wdx::controls
