#pragma once

#include "common/alignment.h"
#include "controls/canvas.h"
#include "controls/graphic_control.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace wdx::controls {

// A one-line caption on a solid background, with an optional picture at its
// left. It can show another text colour while the mouse is over it and shift
// its caption by a pixel while it is pressed. A label without a caption shows
// its object name.
class VLabel : public GraphicControl {
    Q_OBJECT

public:
    explicit VLabel(QWidget* parent = nullptr);

    const Font& captionFont() const { return m_captionFont; }
    void setCaptionFont(const Font& value);
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& value);
    common::Alignment alignment() const { return m_alignment; }
    void setAlignment(common::Alignment value);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool value);
    common::Color detectColor() const { return m_detectColor; }
    void setDetectColor(common::Color value);
    common::Color disableColor() const { return m_disableColor; }
    void setDisableColor(common::Color value);
    bool detectMouse() const { return m_detectMouse; }
    void setDetectMouse(bool value) { m_detectMouse = value; }
    bool canClick() const { return m_canClick; }
    void setCanClick(bool value) { m_canClick = value; }
    const QImage& image() const { return m_image; }
    void setImage(const QImage& value);

    // The mouse pointer is over the label.
    bool detected() const { return m_detected; }
    // The caption's current shift right and down (1 while pressed).
    std::uint8_t pushOffset() const { return m_pushOffset; }

protected:
    void paint(QPainter& painter) override;

    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void nameChanged(const QString& name);
    void setPushOffset(std::uint8_t value);
    bool pushable() const { return m_canClick && ownEnabled(*this) && m_detected; }

    Font m_captionFont;
    QString m_caption;
    common::Alignment m_alignment = common::Alignment::Center;
    bool m_autoSize = false;
    common::Color m_detectColor = common::colors::Yellow;
    common::Color m_disableColor = common::colors::Gray;
    bool m_detectMouse = false;
    bool m_detected = false;
    bool m_canClick = false;
    std::uint8_t m_pushOffset = 0;
    QImage m_image;
};

} // namespace wdx::controls
