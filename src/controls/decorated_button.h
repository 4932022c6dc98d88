#pragma once

#include "controls/canvas.h"
#include "controls/control_properties.h"
#include "controls/drawing.h"
#include "controls/key_preview.h"
#include "controls/shortcuts.h"

#include <QString>
#include <QWidget>

#include <cstdint>

namespace wdx::controls {

// The program's button, also used as a caption plate. It paints a frame, an
// optional wallpaper and image, a 3D caption or a built-in glyph and an
// optional shortcut caption. Once something is connected to clicked it shows
// a detected look under the mouse and a pressed look while held, and answers
// its shortcut anywhere in its window; without, it is a caption plate.
class VButton : public QWidget {
    Q_OBJECT
public:
    // How long the pressed look shows when the shortcut is used.
    static constexpr int flashMilliseconds = 200;

    explicit VButton(QWidget* parent = nullptr);
    ~VButton() override;

    // The caption's font. (Enabled and visible are the widget's own flags:
    // setEnabled repaints the button; a hidden button still answers its
    // shortcut.)
    const Font& captionFont() const { return m_captionFont; }
    void setCaptionFont(const Font& font);
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);
    Align align() const { return controlAlign(*this); }
    void setAlign(Align align) { setControlAlign(*this, align); }
    const QString& hint() const { return m_hint; }
    void setHint(const QString& hint);
    bool showHint() const { return m_showHint; }
    void setShowHint(bool show);
    // The face colour; the parent's until one is set.
    common::Color color() const { return controlColor(*this); }
    // Also becomes the background of both text styles, which re-derive their
    // automatic colours from it.
    void setColor(common::Color c);

    Font3DStyle& font3DStyle() { return m_font3DStyle; }
    const Font3DStyle& font3DStyle() const { return m_font3DStyle; }
    void setFont3DStyle(const Font3DStyle& style);
    FrameStyle& frameStyle() { return m_frameStyle; }
    const FrameStyle& frameStyle() const { return m_frameStyle; }
    void setFrameStyle(const FrameStyle& style);
    ShortCut shortCut() const { return m_shortCut; }
    void setShortCut(ShortCut shortCut);
    Font3DStyle& shortCutStyle() { return m_shortCutStyle; }
    const Font3DStyle& shortCutStyle() const { return m_shortCutStyle; }
    void setShortCutStyle(const Font3DStyle& style);
    const Font& shortCutFont() const { return m_shortCutFont; }
    void setShortCutFont(const Font& font);
    bool shortCutAuto() const { return m_shortCutAuto; }
    void setShortCutAuto(bool on);
    const QString& shortCutCap() const { return m_shortCutCap; }
    void setShortCutCap(const QString& caption);
    bool detectMouse() const { return m_detectMouse; }
    void setDetectMouse(bool on) { m_detectMouse = on; }
    ButtonImages& images() { return m_images; }
    const ButtonImages& images() const { return m_images; }
    // The images are set one by one; replacing the whole object is a ConvertError.
    void setImages(const ButtonImages& images);
    int imageNo() const { return m_imageNo; }
    void setImageNo(int index);
    VWallpaper& wallpaper() { return m_wallpaper; }
    const VWallpaper& wallpaper() const { return m_wallpaper; }
    void setWallpaper(const VWallpaper& wallpaper);
    bool detected() const { return m_detected; }
    bool pressed() const { return m_pressed; }
    bool keyHooked() const { return m_keyHooked; }
    const KeyDownHandler& prevKeyDown() const { return m_prevKeyDown; }

    // Enters or leaves the pressed look: the face lightened by 20, and back
    // to exactly the colour it had.
    void setPressed(bool pressed);
    // The handler the button puts into its window's key chain.
    void shortCutKeyDown(QObject* sender, std::uint16_t& key, Qt::KeyboardModifiers shift);
    // Paints the button at once when it has a parent.
    void repaintNow();
    // Raises clicked, then repaints.
    void click();
    // Draws the whole button with its top-left at the canvas origin, clipped to its size.
    void paint(Canvas& canvas);

signals:
    // A click with the mouse, or the shortcut; a receiver may destroy the button.
    void clicked();

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool hasClickHandler() const;
    void hookKeys();
    void flash();
    void pointerEntered();
    void pointerLeft();
    void watchImageList(const ImageList* list);
    void paintFace(Canvas& canvas, Rect& r);
    void paintCaptions(Canvas& canvas, const Rect& r);
    // The font in the colour of the button's state: the style's disabled or
    // detected colour, else its own.
    Font lookOf(const Font& font, const Font3DStyle& style) const;

    Font m_captionFont;
    QString m_caption;
    QString m_hint;
    bool m_showHint = false;

    Font3DStyle m_font3DStyle;
    Font3DStyle m_shortCutStyle;
    Font m_shortCutFont;
    FrameStyle m_frameStyle;
    ShortCut m_shortCut = 0;
    KeyDownHandler m_prevKeyDown;
    bool m_keyHooked = false;
    bool m_shortCutAuto = true;
    QString m_shortCutCap;
    bool m_detected = false;
    bool m_detectMouse = false;
    bool m_pressed = false;
    common::Color m_savedColor = common::colors::None;
    VWallpaper m_wallpaper;
    int m_imageNo = -1;
    ButtonImages m_images;
    int m_paintDepth = 0;
    int m_hoverRepaints = 0;

    bool m_pointerInside = false; // enter and leave are reported once each
    bool m_leftPressHere = false; // a left press began on the button
    const QObject* m_watchedList = nullptr;
    QMetaObject::Connection m_listDestroyed;
};

} // namespace wdx::controls
