#pragma once

#include "controls/canvas.h"
#include "controls/drawing_types.h"
#include "controls/image_list.h"
#include "controls/palette_colors.h"
#include "controls/persistent.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace wdx::controls {

// How a caption is drawn: shadow copy, placement, background and the colours
// of the owner's disabled and detected looks. With autoColor the shadow and
// disabled colours follow backColor and mode.
class Font3DStyle : public Persistent {
    Q_OBJECT

public:
    Font3DStyle() = default;

    int shadowDelta() const { return m_shadowDelta; }
    common::Color shadowColor() const { return m_shadowColor; }
    VAlign alignment() const { return m_alignment; }
    int indentH() const { return m_indentH; }
    int indentV() const { return m_indentV; }
    common::Color backColor() const { return m_backColor; }
    common::Color disableColor() const { return m_disableColor; }
    common::Color detectColor() const { return m_detectColor; }
    bool transparent() const { return m_transparent; }
    Font3DMode mode() const { return m_mode; }
    bool autoColor() const { return m_autoColor; }
    QWidget* control() const { return m_control; }

    void setShadowDelta(int value);
    void setShadowColor(common::Color value);
    void setAlignment(VAlign value);
    void setIndentH(int value);
    void setIndentV(int value);
    void setBackColor(common::Color value);
    void setDisableColor(common::Color value);
    // Only stored: the detected colour is read at the next paint.
    void setDetectColor(common::Color value) { m_detectColor = value; }
    void setTransparent(bool value);
    void setMode(Font3DMode value);
    void setAutoColor(bool value);
    void setControl(QWidget* control) { m_control = control; }

    // Repaints control, if set.
    void changed() const;
    // Takes the placement and the shadow (indentV, indentH, alignment,
    // shadowColor, shadowDelta) of another Font3DStyle, without repainting;
    // any other source is ignored.
    void assign(const Persistent& source) override;

private:
    int m_shadowDelta = 1;
    common::Color m_shadowColor = common::colors::Gray;
    VAlign m_alignment = VAlign::Num5;
    int m_indentH = 2;
    int m_indentV = 2;
    common::Color m_backColor = common::colors::Silver;
    common::Color m_disableColor = common::colors::Black;
    common::Color m_detectColor = common::colors::Blue;
    bool m_transparent = false;
    Font3DMode m_mode = Font3DMode::Raised;
    bool m_autoColor = true;
    QPointer<QWidget> m_control;
};

// How a button face is framed: plain indents, a black border, a 3D edge, and
// whether the rest of the face is filled.
class FrameStyle : public Persistent {
    Q_OBJECT

public:
    FrameStyle() = default;

    int indentH() const { return m_indentH; }
    int indentV() const { return m_indentV; }
    bool border() const { return m_border; }
    FrameMode mode() const { return m_mode; }
    bool transparent() const { return m_transparent; }
    QWidget* control() const { return m_control; }

    void setIndentH(int value);
    void setIndentV(int value);
    void setBorder(bool value);
    void setMode(FrameMode value);
    void setTransparent(bool value);
    void setControl(QWidget* control) { m_control = control; }

    void changed() const;
    // Takes every value of another FrameStyle and repaints; any other source is ignored.
    void assign(const Persistent& source) override;

private:
    int m_indentH = 0;
    int m_indentV = 0;
    bool m_border = false;
    FrameMode m_mode = FrameMode::None;
    bool m_transparent = true;
    QPointer<QWidget> m_control;
};

// What fills a control's background: an image of its own or one of the
// built-in images, placed, centred, stretched or tiled.
class VWallpaper : public Persistent {
    Q_OBJECT

public:
    VWallpaper() = default;

    const QImage& bitmap() const { return m_bitmap; }
    WallImageMode bitmapMode() const { return m_bitmapMode; }
    WallpaperStyle style() const { return m_style; }

    // Takes a copy of the image as the own one and selects it.
    void setBitmap(const QImage& image);
    void setStyle(WallpaperStyle value);
    // A built-in image drops the own one and is stretched.
    void setBitmapMode(WallImageMode value);

    // The image in effect: the built-in one selected, or the own one.
    const QImage& getImage() const;
    // Fills r by style; where the image leaves parts of r, and when there is
    // no image at all, they get fillColor. Nothing lands outside r.
    void draw(Canvas& canvas, const Rect& r, common::Color fillColor) const;

    // Takes the image and the style (not the image mode) of another
    // VWallpaper; any other source is a ConvertError.
    void assign(const Persistent& source) override;

signals:
    // The image or the style changed.
    void changed();

private:
    void drawUnscaled(Canvas& canvas, const Rect& r, common::Color fillColor,
                      const QImage& image) const;
    void drawCentered(Canvas& canvas, const Rect& r, common::Color fillColor,
                      const QImage& image) const;
    void drawTiled(Canvas& canvas, const Rect& r, const QImage& image) const;

    QImage m_bitmap;
    WallImageMode m_bitmapMode = WallImageMode::External;
    WallpaperStyle m_style = WallpaperStyle::Tile;
};

// Which image of an image list a button shows in which state. It has no copy
// operation of its own: assign always fails.
class ButtonImages : public Persistent {
    Q_OBJECT

public:
    ButtonImages() = default;

    int indexActive() const { return m_indexActive; }
    int indexDisable() const { return m_indexDisable; }
    int indexInActive() const { return m_indexInActive; }
    int indexPressed() const { return m_indexPressed; }
    ImageList* imageList() const { return m_imageList; }
    VAlign align() const { return m_align; }

    void setIndexActive(int value);
    void setIndexDisable(int value);
    void setIndexInActive(int value);
    void setIndexPressed(int value);
    // Only refers to the list; the owner clears the reference when it is destroyed.
    void setImageList(ImageList* value);
    void setAlign(VAlign value);

    // The image for a state: disabled, else pressed, else detected, else the
    // normal one; an unset (-1) choice falls back to indexActive.
    int indexFor(bool detected, bool disabled, bool pressed) const;

signals:
    // Raised by every setter.
    void changed();

private:
    int m_indexActive = -1;
    int m_indexDisable = -1;
    int m_indexInActive = -1;
    int m_indexPressed = -1;
    QPointer<ImageList> m_imageList;
    VAlign m_align = VAlign::None;
};

} // namespace wdx::controls
