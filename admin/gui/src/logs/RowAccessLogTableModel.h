#pragma once
// A log table model whose views read its rows from the model itself as
// well as through its sort proxy (the connection statistics, event log and
// audit; the system log's views read them through their proxies alone): a
// column's role, a row's record and height and a cell, as invokables over
// the base's row access. GUI thread only.

#include "logs/LogTableModel.h"

#include <QtCore/QVariant>

namespace OrvAdmin::Ui
{
class RowAccessLogTableModel : public OrvAdmin::Ui::LogTableModel
{
    Q_OBJECT

public:
    ~RowAccessLogTableModel() override;

    // The role the model gives the column, also one no shown column has
    // (the event log's id); -1 outside them.
    Q_INVOKABLE int getColumnRole(int column) const { return RoleOfColumn(column); }
    Q_INVOKABLE QVariant getRecord(int row) const { return RecordAt(row); }
    Q_INVOKABLE QVariant getCell(int row, int column) const { return CellAt(row, column); }
    // -1 stands for the default height.
    Q_INVOKABLE int getRowHeight(int row) const { return RowHeightAt(row); }

protected:
    RowAccessLogTableModel(ColumnTextsFollower::Builder buildColumns, int defaultRowHeight, QObject* parent);
};
} // namespace OrvAdmin::Ui
