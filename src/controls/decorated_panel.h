#pragma once

// The decorated panels: a flat or 3D border, two bevels and a wallpaper drawn
// around and inside the area in which the children are laid out.

#include "controls/canvas.h"
#include "controls/graphic_control.h"
#include "controls/persistent.h"
#include "controls/styles.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

namespace wdx::controls {

// The fixed sides of a panel, and sides named relative to its alignment
// (resolved by effectiveSides).
enum class PanelSide : std::uint8_t {
    Left,
    Right,
    Top,
    Bottom,
    Align,
    AlignOpposite,
    NonAlignFirst,
    NonAlignLast,
    NonAlignPrev,
    NonAlignNext
};

// A set of PanelSide in 16 bits, bit 0 for PanelSide::Left.
class PanelSides {
public:
    constexpr PanelSides() = default;
    constexpr PanelSides(std::initializer_list<PanelSide> sides) {
        for (const PanelSide s : sides)
            m_bits |= bit(s);
    }
    static constexpr PanelSides fromBits(std::uint16_t bits) {
        PanelSides s;
        s.m_bits = bits;
        return s;
    }
    // The four fixed sides.
    static constexpr PanelSides all() {
        return {PanelSide::Left, PanelSide::Right, PanelSide::Top, PanelSide::Bottom};
    }

    constexpr std::uint16_t bits() const { return m_bits; }
    constexpr bool has(PanelSide s) const { return (m_bits & bit(s)) != 0; }
    constexpr PanelSides operator+(PanelSides other) const {
        return fromBits(m_bits | other.m_bits);
    }
    constexpr PanelSides& operator+=(PanelSides other) {
        m_bits |= other.m_bits;
        return *this;
    }
    constexpr bool operator==(const PanelSides&) const = default;

private:
    static constexpr std::uint16_t bit(PanelSide s) {
        return static_cast<std::uint16_t>(1u << static_cast<unsigned>(s));
    }
    std::uint16_t m_bits = 0;
};

enum class PanelBorderStyle : std::uint8_t { None, Lowered, Raised, Round, Flat };

enum class PanelBevelStyle : std::uint8_t {
    None,
    Lowered,
    Raised,
    Groove,
    Bump,
    FlatHiLight,
    FlatShadow,
    FlatDkShadow
};

// The outer edge of a panel, drawn in system colours along the sides chosen.
class PanelBorder : public Persistent {
    Q_OBJECT

public:
    PanelBorder() = default;

    PanelSides sides() const { return m_sides; }
    PanelBorderStyle style() const { return m_style; }
    // Both notify only when the value changes.
    void setSides(PanelSides value);
    void setStyle(PanelBorderStyle value);

    // Pixels taken from each side drawn.
    int thickness() const;
    // Paints the border along the edge of r on the given fixed sides.
    void draw(const Canvas& canvas, const Rect& r, PanelSides sides) const;
    // Moves each of the given fixed sides of r inward by the thickness.
    void deflate(Rect& r, PanelSides sides) const;

    // Takes the sides and style of another PanelBorder, then notifies; any
    // other source is a ConvertError.
    void assign(const Persistent& source) override;

signals:
    void changed();

private:
    PanelSides m_sides = PanelSides::all();
    PanelBorderStyle m_style = PanelBorderStyle::None;
};

// A bevel inside the border: spaces of face colour outside and inside a 3D
// edge of depth passes.
class PanelBevel : public Persistent {
    Q_OBJECT

public:
    PanelBevel() = default;

    PanelSides sides() const { return m_sides; }
    PanelBevelStyle style() const { return m_style; }
    int depth() const { return m_depth; }
    int spaceOuter() const { return m_spaceOuter; }
    int spaceInner() const { return m_spaceInner; }
    // All notify only when the value changes. Depth is at least 1, the
    // spaces at least 0.
    void setSides(PanelSides value);
    void setStyle(PanelBevelStyle value);
    void setDepth(int value);
    void setSpaceOuter(int value);
    void setSpaceInner(int value);

    // Pixels taken from each side drawn (the spaces count also without an edge).
    int thickness() const;
    void draw(const Canvas& canvas, const Rect& r, PanelSides sides) const;
    void deflate(Rect& r, PanelSides sides) const;

    // Takes every published value of another PanelBevel, then notifies; any
    // other source is a ConvertError.
    void assign(const Persistent& source) override;

signals:
    void changed();

private:
    void drawSpace(const Canvas& canvas, Rect& r, int space, PanelSides sides) const;

    PanelSides m_sides = PanelSides::all();
    PanelBevelStyle m_style = PanelBevelStyle::None;
    int m_depth = 1;
    int m_spaceOuter = 0;
    int m_spaceInner = 0;
};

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
