#pragma once
// The base of the sort proxies of the connection-statistics, event-log and
// audit tables: the base proxy's sorting, text filter and columns over a
// log table model, and the model's cells, records and row heights asked
// through the proxy's rows (a proxy row maps to the model's own row, a
// proxy column to its column as read on the first row, so a proxy without
// rows maps no column). Without a source model the answers are neutral.
// GUI thread only.

#include "logs/LogTableModel.h"
#include "models/BaseSortFilterProxyModel.h"

#include <QtCore/QModelIndexList>
#include <QtCore/QVariant>

namespace OrvAdmin::Ui
{
class LogTableSortModel : public BaseSortFilterProxyModel
{
    Q_OBJECT

public:
    ~LogTableSortModel() override;

    // The model's record of the row; invalid without a source.
    Q_INVOKABLE QVariant getRecord(int row) const;
    // Always a text: "" for a cell without value or outside the rows.
    Q_INVOKABLE QVariant getCell(int row, int column) const;
    // The record text of each index's row, in list order.
    Q_INVOKABLE QVariant getRecords(const QModelIndexList& selected) const;
    // -1 stands for the default height.
    Q_INVOKABLE int getRowHeight(int row) const;

protected:
    explicit LogTableSortModel(QObject* parent);

    // The source (not owned) becomes the base's; null leaves the base as it
    // was and the row access neutral. True when it changed.
    bool SetLogTable(LogTableModel* model);

private:
    int SourceRow(int row) const;

    LogTableModel* m_table = nullptr;
};
} // namespace OrvAdmin::Ui
