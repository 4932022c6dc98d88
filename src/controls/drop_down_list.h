#pragma once

#include <QComboBox>

namespace wdx::controls {

// A drop-down list that tells when its list is about to open, so that its
// owner can fill the entries first: droppingDown is raised before the list
// shows, however it is opened (by mouse, key or program).
class DropDownList : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownList(QWidget* parent = nullptr);

    void showPopup() override;

signals:
    void droppingDown();
};

} // namespace wdx::controls
