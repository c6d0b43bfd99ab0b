#pragma once
// The base of the sort proxies of the connection-statistics, event-log and
// audit tables: the base proxy's sorting, text filter and columns over a
// log table model, and the model's cells, records and row heights asked
// through the proxy's rows (a proxy row maps to the model's own row, a
// proxy column to its column as read on the first row, so a proxy without
// rows maps no column). Without a source model there are no rows and the
// answers are neutral.
// A column whose cells the model sorts by a number (`SortsByKey`) is sorted
// by those numbers, read once for all rows and kept until the model's rows
// or data change; any other column as the base sorts it. Each proxy takes
// its model through a property of the model's own type, and offers the
// roles of that model's columns that are not sorted. GUI thread only.

#include "logs/LogTableModel.h"
#include "models/BaseSortFilterProxyModel.h"

#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QModelIndexList>
#include <QtCore/QVariant>

#include <optional>
#include <vector>

namespace OrvAdmin::Ui
{
class LogTableSortModel : public OrvAdmin::Ui::BaseSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QList<int> sortDisabledRoles READ sortDisabledRoles CONSTANT)

public:
    ~LogTableSortModel() override;

    // The same with or without a source.
    QList<int> sortDisabledRoles() const { return m_sortDisabledRoles; }

    // The model's record of the row; invalid without a source.
    Q_INVOKABLE QVariant getRecord(int row) const;
    // Always a text: "" for a cell without value or outside the rows.
    Q_INVOKABLE QVariant getCell(int row, int column) const;
    // The record text of each index's row, in list order.
    Q_INVOKABLE QVariant getRecords(const QModelIndexList& selected) const;
    // -1 stands for the default height.
    Q_INVOKABLE int getRowHeight(int row) const;
    // The lines of the row's longest list cell; 0 without a source.
    Q_INVOKABLE int getRowLines(int row) const;

protected:
    // `sortDisabledRoles` are those of the model type the proxy takes.
    LogTableSortModel(QList<int> sortDisabledRoles, QObject* parent);

    // The source (not owned) becomes the base's; null clears the base's too,
    // so the proxy shows no rows and the row access is neutral. True when it
    // changed.
    bool SetLogTable(LogTableModel* model);
    // The source as the derived proxy's setter gave it (null without one).
    template <class Model> Model* LogTableAs() const { return static_cast<Model*>(m_table); }

    // By the model's sort keys where the column has them (empty cells last
    // in either order, ties by title as the base orders them); else the
    // base's comparison.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // The sort keys of every row of the model for one column of the column
    // layer, indexed by row (the layer's rows are the model's).
    struct ColumnSortKeys
    {
        int layerColumn = -1;
        bool keyed = false;
        std::vector<std::optional<qint64>> keys;
    };

    int SourceRow(int row) const;
    // The keys of a column of the column layer, read on the first call after
    // a change; null for a column the model sorts by its texts.
    const std::vector<std::optional<qint64>>* SortKeysOf(int layerColumn) const;
    void DropSortKeys();

    const QList<int> m_sortDisabledRoles;
    LogTableModel* m_table = nullptr;
    // To the model's changes, made before the layers' own, so the keys are
    // gone before the base sorts changed rows again.
    QList<QMetaObject::Connection> m_tableConnections;
    mutable std::optional<ColumnSortKeys> m_sortKeys;
};
} // namespace OrvAdmin::Ui
