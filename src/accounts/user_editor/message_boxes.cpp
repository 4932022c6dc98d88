#include "user_editor/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace wdx::user_editor {

namespace {

void show(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

void showMessage(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::NoIcon, text);
}

void showError(QWidget* parent, const std::exception& error) {
    show(parent, QMessageBox::Critical, QString::fromUtf8(error.what()));
}

} // namespace wdx::user_editor
