#pragma once

#include "controls/Canvas.h"
#include "controls/Controls.h"
#include "controls/KeyPreview.h"
#include "controls/ShortCuts.h"
#include "controls/graphlib.h"

#include <QString>
#include <QWidget>

#include <cstdint>

namespace wdx {

// The program's button, also used as a caption plate. It paints a frame, an
// optional wallpaper and image, a 3D caption or a built-in glyph and an
// optional shortcut caption; with a click handler it shows a detected look
// under the mouse and a pressed look while held, and answers its shortcut
// anywhere in its window.
class TVButton : public QWidget {
    Q_OBJECT
public:
    // How long the pressed look shows when the shortcut is used.
    static constexpr int FlashMilliseconds = 200;

    explicit TVButton(QWidget* parent = nullptr);
    ~TVButton() override;

    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font);
    // The button's own enabled flag (a disabled parent does not change it).
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    TAlign Align() const { return ControlAlign(*this); }
    void SetAlign(TAlign align) { SetControlAlign(*this, align); }
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& hint);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool show);
    // The face colour; the parent's until one is set.
    TColor Color() const { return ControlColor(*this); }
    // Also becomes the background of both text styles, which re-derive their
    // automatic colours from it.
    void SetColor(TColor c);

    TFont3DStyle& Font3DStyle() { return FFont3DStyle; }
    const TFont3DStyle& Font3DStyle() const { return FFont3DStyle; }
    void SetFont3DStyle(const TFont3DStyle& style);
    TFrameStyle& FrameStyle() { return FFrameStyle; }
    const TFrameStyle& FrameStyle() const { return FFrameStyle; }
    void SetFrameStyle(const TFrameStyle& style);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut shortCut);
    TFont3DStyle& ShortCutStyle() { return FShortCutStyle; }
    const TFont3DStyle& ShortCutStyle() const { return FShortCutStyle; }
    void SetShortCutStyle(const TFont3DStyle& style);
    const TFont& ShortCutFont() const { return FShortCutFont; }
    void SetShortCutFont(const TFont& font);
    bool ShortCutAuto() const { return FShortCutAuto; }
    void SetShortCutAuto(bool on);
    const QString& ShortCutCap() const { return FShortCutCap; }
    void SetShortCutCap(const QString& caption);
    bool DetectMouse() const { return FDetectMouse; }
    void SetDetectMouse(bool on) { FDetectMouse = on; }
    TButtonImages& Images() { return FImages; }
    const TButtonImages& Images() const { return FImages; }
    // The images are set one by one; replacing the whole object is an EConvertError.
    void SetImages(const TButtonImages& images);
    int ImageNo() const { return FImageNo; }
    void SetImageNo(int index);
    TVWallpaper& Wallpaper() { return FWallpaper; }
    const TVWallpaper& Wallpaper() const { return FWallpaper; }
    void SetWallpaper(const TVWallpaper& wallpaper);
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent handler) { FOnClick = std::move(handler); }

    bool Detected() const { return FDetected; }
    bool Pressed() const { return FPressed; }
    bool KeyHooked() const { return FKeyHooked; }
    const TKeyEvent& PrevKeyDown() const { return FPrevKeyDown; }

    // Enters or leaves the pressed look: the face lightened by 20, and back
    // to exactly the colour it had.
    void SetPressed(bool pressed);
    // The handler the button puts into its window's key chain.
    void ShortCutKeyDown(QObject* sender, std::uint16_t& key, Qt::KeyboardModifiers shift);
    // Paints the button at once when it has a parent.
    void RepaintNow();
    // Runs the click handler, then repaints.
    void Click();
    // Draws the whole button with its top-left at the canvas origin, clipped to its size.
    void Paint(TCanvas& canvas);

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
    void HookKeys();
    void Flash();
    void PointerEntered();
    void PointerLeft();
    void WatchImageList(const TImageList* list);
    void PaintFace(TCanvas& canvas, TRect& r);
    void PaintCaptions(TCanvas& canvas, const TRect& r);

    TFont FFont;
    QString FCaption;
    QString FHint;
    bool FShowHint = false;
    TNotifyEvent FOnClick;

    TFont3DStyle FFont3DStyle;
    TFont3DStyle FShortCutStyle;
    TFont FShortCutFont;
    TFrameStyle FFrameStyle;
    TShortCut FShortCut = 0;
    TKeyEvent FPrevKeyDown;
    bool FKeyHooked = false;
    bool FShortCutAuto = true;
    QString FShortCutCap;
    bool FDetected = false;
    bool FDetectMouse = false;
    bool FPressed = false;
    TColor FSavedColor = clNone;
    TVWallpaper FWallpaper;
    int FImageNo = -1;
    TButtonImages FImages;
    int FPaintDepth = 0;
    int FHoverRepaints = 0;

    bool m_pointerInside = false; // enter and leave are reported once each
    bool m_leftPressHere = false; // a left press began on the button
    const QObject* m_watchedList = nullptr;
    QMetaObject::Connection m_listDestroyed;
};

} // namespace wdx
