/*
 * Builds a small dialog with one label above an OK button, all owned by the dialog through Qt's
 * parent links.
 */
#include "about_placeholder.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace wdx::app {

AboutPlaceholder::AboutPlaceholder(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("tr_about"));
    setWindowTitle(QStringLiteral("about"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("IB Wardex v2"), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The button box only emits a signal; this connection makes OK close the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace wdx::app
