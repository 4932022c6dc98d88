#pragma once

#include "controls/Canvas.h"
#include "controls/ImageList.h"
#include "controls/Persistent.h"
#include "controls/graphlib_colors.h"
#include "controls/graphlib_types.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace wdx {

// How a caption is drawn: shadow copy, placement, background and the colours
// of the owner's disabled and detected looks. With AutoColor the shadow and
// disabled colours follow BackColor and Mode.
class TFont3DStyle : public TPersistent {
public:
    TFont3DStyle() = default;
    const char* ClassName() const override { return "TFont3DStyle"; }

    int ShadowDelta() const { return FShadowDelta; }
    TColor ShadowColor() const { return FShadowColor; }
    TVAlign Alignment() const { return FAlignment; }
    int Indent_H() const { return FIndent_H; }
    int Indent_V() const { return FIndent_V; }
    TColor BackColor() const { return FBackColor; }
    TColor DisableColor() const { return FDisableColor; }
    TColor DetectColor() const { return FDetectColor; }
    bool Transparent() const { return FTransparent; }
    TFont3DMode Mode() const { return FMode; }
    bool AutoColor() const { return FAutoColor; }
    QWidget* Control() const { return FControl; }

    void SetShadowDelta(int value);
    void SetShadowColor(TColor value);
    void SetAlignment(TVAlign value);
    void SetIndent_H(int value);
    void SetIndent_V(int value);
    void SetBackColor(TColor value);
    void SetDisableColor(TColor value);
    // Only stored: the detected colour is read at the next paint.
    void SetDetectColor(TColor value) { FDetectColor = value; }
    void SetTransparent(bool value);
    void SetMode(TFont3DMode value);
    void SetAutoColor(bool value);
    void SetControl(QWidget* control) { FControl = control; }

    // Repaints Control, if set.
    void Changed() const;
    // Takes the placement and the shadow (Indent_V, Indent_H, Alignment,
    // ShadowColor, ShadowDelta) of another TFont3DStyle, without repainting;
    // any other source is ignored.
    void Assign(const TPersistent& source) override;

private:
    int FShadowDelta = 1;
    TColor FShadowColor = clGray;
    TVAlign FAlignment = al_Num5;
    int FIndent_H = 2;
    int FIndent_V = 2;
    TColor FBackColor = clSilver;
    TColor FDisableColor = clBlack;
    TColor FDetectColor = clBlue;
    bool FTransparent = false;
    TFont3DMode FMode = fs_Raised;
    bool FAutoColor = true;
    QPointer<QWidget> FControl;
};

// How a button face is framed: plain indents, a black border, a 3D edge, and
// whether the rest of the face is filled.
class TFrameStyle : public TPersistent {
public:
    TFrameStyle() = default;
    const char* ClassName() const override { return "TFrameStyle"; }

    int Indent_H() const { return FIndent_H; }
    int Indent_V() const { return FIndent_V; }
    bool Border() const { return FBorder; }
    TFrameMode Mode() const { return FMode; }
    bool Transparent() const { return FTransparent; }
    QWidget* Control() const { return FControl; }

    void SetIndent_H(int value);
    void SetIndent_V(int value);
    void SetBorder(bool value);
    void SetMode(TFrameMode value);
    void SetTransparent(bool value);
    void SetControl(QWidget* control) { FControl = control; }

    void Changed() const;
    // Takes every value of another TFrameStyle and repaints; any other source is ignored.
    void Assign(const TPersistent& source) override;

private:
    int FIndent_H = 0;
    int FIndent_V = 0;
    bool FBorder = false;
    TFrameMode FMode = fm_None;
    bool FTransparent = true;
    QPointer<QWidget> FControl;
};

// What fills a control's background: an image of its own or one of the
// built-in images, placed, centred, stretched or tiled.
class TVWallpaper : public TPersistent {
public:
    using TChangeEvent = std::function<void(TVWallpaper&)>;

    TVWallpaper() = default;
    const char* ClassName() const override { return "TVWallpaper"; }

    const QImage& Bitmap() const { return FBitmap; }
    TWallImageMode BitmapMode() const { return FBitmapMode; }
    TWallpaperStyle Style() const { return FStyle; }
    const TChangeEvent& OnChange() const { return FOnChange; }

    // Takes a copy of the image as the own one and selects it.
    void SetBitmap(const QImage& image);
    void SetStyle(TWallpaperStyle value);
    // A built-in image drops the own one and is stretched.
    void SetBitmapMode(TWallImageMode value);
    void SetOnChange(TChangeEvent handler) { FOnChange = std::move(handler); }

    // The image in effect: the built-in one selected, or the own one.
    const QImage& GetImage() const;
    // Fills r by Style; where the image leaves parts of r, and when there is
    // no image at all, they get fillColor. Nothing lands outside r.
    void Draw(TCanvas& canvas, const TRect& r, TColor fillColor) const;

    // Takes the image and the style (not the image mode) of another
    // TVWallpaper; any other source is an EConvertError.
    void Assign(const TPersistent& source) override;

private:
    void Notify();
    void DrawUnscaled(TCanvas& canvas, const TRect& r, TColor fillColor, const QImage& image) const;
    void DrawCentered(TCanvas& canvas, const TRect& r, TColor fillColor, const QImage& image) const;
    void DrawTiled(TCanvas& canvas, const TRect& r, const QImage& image) const;

    QImage FBitmap;
    TWallImageMode FBitmapMode = wi_External;
    TWallpaperStyle FStyle = wpTile;
    TChangeEvent FOnChange;
};

// Which image of an image list a button shows in which state. It has no copy
// operation of its own: Assign always fails.
class TButtonImages : public TPersistent {
public:
    using TChangeEvent = std::function<void(TButtonImages&)>;

    TButtonImages() = default;
    const char* ClassName() const override { return "TButtonImages"; }

    int IndexActive() const { return FIndexActive; }
    int IndexDisable() const { return FIndexDisable; }
    int IndexInActive() const { return FIndexInActive; }
    int IndexPressed() const { return FIndexPressed; }
    TImageList* ImageList() const { return FImageList; }
    TVAlign Align() const { return FAlign; }
    const TChangeEvent& OnChange() const { return FOnChange; }

    void SetIndexActive(int value);
    void SetIndexDisable(int value);
    void SetIndexInActive(int value);
    void SetIndexPressed(int value);
    // Only refers to the list; the owner clears the reference when it is destroyed.
    void SetImageList(TImageList* value);
    void SetAlign(TVAlign value);
    void SetOnChange(TChangeEvent handler) { FOnChange = std::move(handler); }

    // The image for a state: disabled, else pressed, else detected, else the
    // normal one; an unset (-1) choice falls back to IndexActive.
    int IndexFor(bool detected, bool disabled, bool pressed) const;

private:
    void Notify();

    int FIndexActive = -1;
    int FIndexDisable = -1;
    int FIndexInActive = -1;
    int FIndexPressed = -1;
    QPointer<TImageList> FImageList;
    TChangeEvent FOnChange;
    TVAlign FAlign = al_None;
};

} // namespace wdx
