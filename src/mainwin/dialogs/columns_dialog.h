#pragma once

#include "store/column_grants.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QListWidget;

namespace wdx::mainwin {

// Asks on which columns of a relation a privilege is granted: every column
// with a check box, ticked where it is granted now, and one grant option
// for the columns chosen.
class ColumnsDialog : public QDialog {
    Q_OBJECT
public:
    ColumnsDialog(const QString& title, const QStringList& columns,
                  const store::ColumnGrants& current, QWidget* parent = nullptr);

    // The columns ticked, in the relation's order, each with the option.
    store::ColumnGrants chosen() const;

private:
    QListWidget* m_columns;
    QCheckBox* m_grantOption;
};

// What the window asks: the columns chosen, or none when cancelled.
using ColumnChooser = std::function<std::optional<store::ColumnGrants>(
    const QString& title, const QStringList& columns, const store::ColumnGrants& current)>;

// The real dialog over the parent.
ColumnChooser columnsDialogChooser(QWidget* parent);

} // namespace wdx::mainwin
