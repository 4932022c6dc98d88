#pragma once

// The edges of the decorated panels: the sides a border or bevel is drawn on,
// and the border and bevel objects that draw and measure them.

#include "controls/canvas.h"
#include "controls/persistent.h"

#include <cstdint>
#include <initializer_list>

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

} // namespace wdx::controls
