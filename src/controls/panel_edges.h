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

// What a border and a bevel share: the sides they are drawn on, a thickness
// taken from each of those sides, and the notice of a change to the owner.
class PanelEdge : public Persistent {
    Q_OBJECT

public:
    PanelSides sides() const { return m_sides; }
    // Notifies only when the value changes.
    void setSides(PanelSides value) { change(m_sides, value); }

    // Pixels taken from each side drawn.
    virtual int thickness() const = 0;
    // Paints the edge along r on the given fixed sides.
    virtual void draw(const Canvas& canvas, const Rect& r, PanelSides sides) const = 0;
    // Moves each of the given fixed sides of r inward by the thickness.
    void deflate(Rect& r, PanelSides sides) const;

signals:
    void changed();

protected:
    // Stores the value and notifies, only when it differs.
    template <typename T> void change(T& field, T value) {
        if (field == value)
            return;
        field = value;
        emit changed();
    }
    // Takes the sides of another edge without notifying.
    void copySides(const PanelEdge& other) { m_sides = other.m_sides; }

private:
    PanelSides m_sides = PanelSides::all();
};

// The outer edge of a panel, drawn in system colours along the sides chosen.
class PanelBorder : public PanelEdge {
    Q_OBJECT

public:
    PanelBorderStyle style() const { return m_style; }
    // Notifies only when the value changes.
    void setStyle(PanelBorderStyle value) { change(m_style, value); }

    int thickness() const override;
    void draw(const Canvas& canvas, const Rect& r, PanelSides sides) const override;

    // Takes the sides and style of another PanelBorder, then notifies; any
    // other source is a ConvertError.
    void assign(const Persistent& source) override;

private:
    PanelBorderStyle m_style = PanelBorderStyle::None;
};

// A bevel inside the border: spaces of face colour outside and inside a 3D
// edge of depth passes.
class PanelBevel : public PanelEdge {
    Q_OBJECT

public:
    PanelBevelStyle style() const { return m_style; }
    int depth() const { return m_depth; }
    int spaceOuter() const { return m_spaceOuter; }
    int spaceInner() const { return m_spaceInner; }
    // All notify only when the value changes. Depth is at least 1, the
    // spaces at least 0.
    void setStyle(PanelBevelStyle value) { change(m_style, value); }
    void setDepth(int value);
    void setSpaceOuter(int value);
    void setSpaceInner(int value);

    // The spaces count also without an edge.
    int thickness() const override;
    void draw(const Canvas& canvas, const Rect& r, PanelSides sides) const override;

    // Takes every published value of another PanelBevel, then notifies; any
    // other source is a ConvertError.
    void assign(const Persistent& source) override;

private:
    void drawSpace(const Canvas& canvas, Rect& r, int space, PanelSides sides) const;

    PanelBevelStyle m_style = PanelBevelStyle::None;
    int m_depth = 1;
    int m_spaceOuter = 0;
    int m_spaceInner = 0;
};

} // namespace wdx::controls
