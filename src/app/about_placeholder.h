#pragma once

#include <QDialog>

namespace wdx::app {

// The about window's place until the window itself is built: its caption
// and the program's name.
class AboutPlaceholder : public QDialog {
    Q_OBJECT
public:
    explicit AboutPlaceholder(QWidget* parent = nullptr);
};

} // namespace wdx::app
