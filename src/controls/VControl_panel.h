#pragma once

// The decorated panels: a flat or 3D border, two bevels and a wallpaper drawn
// around and inside the area in which the children are laid out.

#include "controls/Canvas.h"
#include "controls/Persistent.h"
#include "controls/VControl_graphic.h"
#include "controls/graphlib_styles.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

namespace wdx {

// The fixed sides of a panel, and sides named relative to its alignment
// (resolved by EffectiveSides).
enum class TPanelSide : std::uint8_t {
    psLeft,
    psRight,
    psTop,
    psBottom,
    psAlign,
    psAlignOpposite,
    psNonAlignFirst,
    psNonAlignLast,
    psNonAlignPrev,
    psNonAlignNext
};

// A set of TPanelSide in 16 bits, bit 0 for psLeft.
class TPanelSides {
public:
    constexpr TPanelSides() = default;
    constexpr TPanelSides(std::initializer_list<TPanelSide> sides) {
        for (const TPanelSide s : sides)
            FBits |= Bit(s);
    }
    static constexpr TPanelSides FromBits(std::uint16_t bits) {
        TPanelSides s;
        s.FBits = bits;
        return s;
    }
    // The four fixed sides.
    static constexpr TPanelSides All() {
        return {TPanelSide::psLeft, TPanelSide::psRight, TPanelSide::psTop, TPanelSide::psBottom};
    }

    constexpr std::uint16_t Bits() const { return FBits; }
    constexpr bool Has(TPanelSide s) const { return (FBits & Bit(s)) != 0; }
    constexpr TPanelSides operator+(TPanelSides other) const {
        return FromBits(FBits | other.FBits);
    }
    constexpr TPanelSides& operator+=(TPanelSides other) {
        FBits |= other.FBits;
        return *this;
    }
    constexpr bool operator==(const TPanelSides&) const = default;

private:
    static constexpr std::uint16_t Bit(TPanelSide s) {
        return static_cast<std::uint16_t>(1u << static_cast<unsigned>(s));
    }
    std::uint16_t FBits = 0;
};

enum class TPanelBorderStyle : std::uint8_t { bsNone, bsLowered, bsRaised, bsRound, bsFlat };

enum class TPanelBevelStyle : std::uint8_t {
    bvNone,
    bvLowered,
    bvRaised,
    bvGroove,
    bvBump,
    bvFlatHiLight,
    bvFlatShadow,
    bvFlatDkShadow
};

// The outer edge of a panel, drawn in system colours along the sides chosen.
class TPanelBorder : public TPersistent {
public:
    using TChangeEvent = std::function<void(TPersistent&)>;

    TPanelBorder() = default;
    const char* ClassName() const override { return "TPanelBorder"; }

    TPanelSides Sides() const { return FSides; }
    TPanelBorderStyle Style() const { return FStyle; }
    // Both notify only when the value changes.
    void SetSides(TPanelSides value);
    void SetStyle(TPanelBorderStyle value);
    void SetOnChange(TChangeEvent handler) { FOnChange = std::move(handler); }

    // Pixels taken from each side drawn.
    int Thickness() const;
    // Paints the border along the edge of r on the given fixed sides.
    void Draw(const TCanvas& canvas, const TRect& r, TPanelSides sides) const;
    // Moves each of the given fixed sides of r inward by the thickness.
    void Deflate(TRect& r, TPanelSides sides) const;

    // Takes the sides and style of another TPanelBorder, then notifies; any
    // other source is an EConvertError.
    void Assign(const TPersistent& source) override;

private:
    void Changed();

    TPanelSides FSides = TPanelSides::All();
    TPanelBorderStyle FStyle = TPanelBorderStyle::bsNone;
    TChangeEvent FOnChange;
};

// A bevel inside the border: spaces of face colour outside and inside a 3D
// edge of Depth passes.
class TPanelBevel : public TPersistent {
public:
    using TChangeEvent = std::function<void(TPersistent&)>;

    TPanelBevel() = default;
    const char* ClassName() const override { return "TPanelBevel"; }

    TPanelSides Sides() const { return FSides; }
    TPanelBevelStyle Style() const { return FStyle; }
    int Depth() const { return FDepth; }
    int SpaceOuter() const { return FSpaceOuter; }
    int SpaceInner() const { return FSpaceInner; }
    // All notify only when the value changes. Depth is at least 1, the
    // spaces at least 0.
    void SetSides(TPanelSides value);
    void SetStyle(TPanelBevelStyle value);
    void SetDepth(int value);
    void SetSpaceOuter(int value);
    void SetSpaceInner(int value);
    void SetOnChange(TChangeEvent handler) { FOnChange = std::move(handler); }

    // Pixels taken from each side drawn (the spaces count also without an edge).
    int Thickness() const;
    void Draw(const TCanvas& canvas, const TRect& r, TPanelSides sides) const;
    void Deflate(TRect& r, TPanelSides sides) const;

    // Takes every published value of another TPanelBevel, then notifies; any
    // other source is an EConvertError.
    void Assign(const TPersistent& source) override;

private:
    void Changed();
    void DrawSpace(const TCanvas& canvas, TRect& r, int space, TPanelSides sides) const;

    TPanelSides FSides = TPanelSides::All();
    TPanelBevelStyle FStyle = TPanelBevelStyle::bvNone;
    int FDepth = 1;
    int FSpaceOuter = 0;
    int FSpaceInner = 0;
    TChangeEvent FOnChange;
};

// A panel that fills its inner rectangle with its colour and lays its aligned
// children out inside it.
class TCustomSimplePanel : public TCustomControl {
    Q_OBJECT

public:
    explicit TCustomSimplePanel(QWidget* parent = nullptr);

    // Raised after every change of position or size.
    const TNotifyEvent& OnResize() const { return FOnResize; }
    void SetOnResize(TNotifyEvent handler) { FOnResize = std::move(handler); }

    // Lays the children out again when `realign` is true.
    void RequestRealign(bool realign);
    // The rectangle inside which children are aligned and the face is drawn.
    virtual TRect InnerRect() const;
    // The set with the fixed sides added that its relative members stand
    // for, by the panel's alignment.
    TPanelSides EffectiveSides(TPanelSides sides) const;

protected:
    void Paint(QPainter& painter) override;
    QRect AlignRect() const override { return InnerRect().ToQRect(); }

    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Resized();

    TNotifyEvent FOnResize;
};

// A panel with a border, an outer and an inner bevel and a wallpaper.
class TVCustomPanel : public TCustomSimplePanel {
    Q_OBJECT

public:
    explicit TVCustomPanel(QWidget* parent = nullptr);

    const TPanelBorder& Border() const { return FBorder; }
    TPanelBorder& Border() { return FBorder; }
    const TPanelBevel& BevelOuter() const { return FBevelOuter; }
    TPanelBevel& BevelOuter() { return FBevelOuter; }
    const TPanelBevel& BevelInner() const { return FBevelInner; }
    TPanelBevel& BevelInner() { return FBevelInner; }
    const TVWallpaper& Wallpaper() const { return FWallpaper; }
    TVWallpaper& Wallpaper() { return FWallpaper; }

    // Each copies the given object into the owned one.
    void SetBorder(const TPanelBorder& value) { FBorder.Assign(value); }
    void SetBevelOuter(const TPanelBevel& value) { FBevelOuter.Assign(value); }
    void SetBevelInner(const TPanelBevel& value) { FBevelInner.Assign(value); }
    void SetWallpaper(const TVWallpaper& value) { FWallpaper.Assign(value); }

    TRect InnerRect() const override;

protected:
    void Paint(QPainter& painter) override;
    // A border, bevel or the wallpaper changed: the inner rectangle may have
    // moved, so the children are laid out again before the panel repaints.
    virtual void BordersChanged(TPersistent& sender);

private:
    TPanelBorder FBorder;
    TPanelBevel FBevelOuter;
    TPanelBevel FBevelInner;
    TVWallpaper FWallpaper;
};

// The panel of the windows.
class TVPanel : public TVCustomPanel {
    Q_OBJECT

public:
    using TVCustomPanel::TVCustomPanel;
};

} // namespace wdx
