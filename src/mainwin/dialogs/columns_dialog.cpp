/*
 * Runs a dialog that lets the user tick columns and turns the ticks back into grants. The
 * constructor gives each relation column a row and ticks those found in the current grants; once
 * the dialog is accepted, chosen() reads the ticks back in row order. The widgets are the only
 * record of the choice, so there is no second copy to keep in step. The function made by
 * columnsDialogChooser wraps building, running and reading into one call.
 */
#include "mainwin/dialogs/columns_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace wdx::mainwin {

ColumnsDialog::ColumnsDialog(const QString& title, const QStringList& columns,
                             const store::ColumnGrants& current, QWidget* parent)
    : QDialog(parent)
    , m_columns(new QListWidget(this))
    , m_grantOption(new QCheckBox(QStringLiteral("with grant option"), this)) {
    setWindowTitle(QStringLiteral("Columns"));
    m_columns->setObjectName(QStringLiteral("columnList"));
    m_grantOption->setObjectName(QStringLiteral("columnsGrantOption"));
    bool option = false;
    for (const QString& name : columns) {
        auto* item = new QListWidgetItem(name, m_columns);
        // Columns are matched by exact name. A current grant whose column is not among the names
        // given gets no row, so it is not part of the result either.
        const auto held =
            std::find_if(current.begin(), current.end(), [&name](const store::ColumnGrant& c) {
                return QString::fromStdString(c.column) == name;
            });
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(held != current.end() ? Qt::Checked : Qt::Unchecked);
        // One box speaks for the whole set, so it starts ticked as soon as one held column has the
        // option. With A held with the option and B without, chosen() passes the option for both
        // if nothing is changed.
        option = option || (held != current.end() && held->grantOption);
    }
    m_grantOption->setChecked(option);
    auto* message = new QLabel(title + QStringLiteral(": the columns it is granted on"), this);
    message->setWordWrap(true);
    message->setTextFormat(Qt::PlainText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(m_columns);
    layout->addWidget(m_grantOption);
    layout->addWidget(buttons);
}

store::ColumnGrants ColumnsDialog::chosen() const {
    store::ColumnGrants columns;
    for (int row = 0; row < m_columns->count(); ++row) {
        const QListWidgetItem* item = m_columns->item(row);
        if (item->checkState() == Qt::Checked)
            store::addColumnGrant(columns, item->text().toStdString(), m_grantOption->isChecked());
    }
    return columns;
}

ColumnChooser columnsDialogChooser(QWidget* parent) {
    // The returned function may be called long after this one; QPointer turns null when the parent
    // is destroyed, and the dialog then opens without a parent.
    QPointer<QWidget> owner(parent);
    return [owner](const QString& title, const QStringList& columns,
                   const store::ColumnGrants& current) -> std::optional<store::ColumnGrants> {
        ColumnsDialog dialog(title, columns, current, owner.data());
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.chosen();
    };
}

} // namespace wdx::mainwin
