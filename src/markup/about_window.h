#pragma once

// The about window: the product's title, a short message and a closing in a
// semitransparent, borderless window that the user drags by its title bar.
// Created hidden at start; the main window's about button shows it modally.

#include "transparent/trans_form.h"

#include <QStringList>

class QKeyEvent;
class QLabel;

namespace wdx::controls {
class VButton;
class VPanel;
} // namespace wdx::controls

namespace wdx::transparent {
class YMoveLabel;
class YTrShadow;
} // namespace wdx::transparent

namespace wdx::markup {

class HtmlPanel;

class AboutWindow : public transparent::TransForm {
    Q_OBJECT

public:
    // Hidden, centred on the screen.
    explicit AboutWindow(QWidget* parent = nullptr);

    // The markup of the text panel, line by line.
    static const QStringList& aboutText();

    // The version line: the program's and the client library's.
    void setVersions(const QString& program, const QString& clientLibrary);
    QString versionText() const;

    transparent::YMoveLabel& titleBar() const { return *m_titleBar; }
    HtmlPanel& textPanel() const { return *m_textPanel; }
    controls::VButton& closeButton() const { return *m_closeButton; }

protected:
    // Escape closes the window as the close button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createTitleBar();
    void createTextPanel();
    void createClosePanel();
    void closeClicked();

    transparent::YMoveLabel* m_titleBar = nullptr;
    transparent::YTrShadow* m_textShadow = nullptr;
    transparent::YTrShadow* m_closeShadow = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_versions = nullptr;
    HtmlPanel* m_textPanel = nullptr;
    controls::VPanel* m_closePanel = nullptr;
    controls::VButton* m_closeButton = nullptr;
};

} // namespace wdx::markup
