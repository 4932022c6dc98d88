#pragma once

// A borderless window that pictures the screen beneath itself, tints the
// picture with its colour and uses it as its background. While its title bar
// drags it, it shrinks to a one-pixel outline (plus the children tagged
// keepWhileMoving) so that the user sees through it; when the drag ends it
// takes a new picture at its new place.

#include "controls/custom_control.h"

#include <QImage>

class QEventLoop;

namespace wdx::transparent {

// How a modal showing ended.
enum class ModalResult { None, Cancel };

class TransForm : public controls::CustomControl {
    Q_OBJECT

public:
    // A top-level window of its own (owned by `parent` when given), hidden.
    explicit TransForm(QWidget* parent = nullptr);
    ~TransForm() override;

    // The share of the picture beneath in percent; counts from the next capture.
    int transparency() const { return m_transparency; }
    void setTransparency(int value) { m_transparency = value; }

    // The tinted picture of the screen beneath the window; empty until the
    // window is first shown.
    const QImage& background() const { return m_background; }
    // Whether the last capture found nothing to picture and fell back to a
    // flat background in the window's colour.
    bool backgroundIsFlat() const { return m_flatBackground; }

    // Shows the window modal to the whole application and returns when it
    // is hidden again, with the result given to closeModal (None when the
    // window was closed otherwise).
    ModalResult showModal();
    // Ends a modal showing with `result` by closing the window.
    void closeModal(ModalResult result);

protected:
    // The picture and the outline in the window's colour.
    void paint(QPainter& canvas) override;
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void captureBackground();
    void moved(bool ended);

    int m_transparency = 0;
    QImage m_background;
    bool m_flatBackground = false;
    ModalResult m_modalResult = ModalResult::None;
    QEventLoop* m_modalLoop = nullptr; // set while showModal runs
};

} // namespace wdx::transparent
