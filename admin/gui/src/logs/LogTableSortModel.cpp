#include "logs/LogTableSortModel.h"

#include <QtCore/QStringList>

namespace OrvAdmin::Ui
{
LogTableSortModel::LogTableSortModel(QObject* parent) : BaseSortFilterProxyModel(parent) {}

LogTableSortModel::~LogTableSortModel() = default;

bool LogTableSortModel::SetLogTable(LogTableModel* model)
{
    if (model == m_table)
        return false;
    m_table = model;
    if (model != nullptr)
        setSourceBaseItemModel(model);
    return true;
}

int LogTableSortModel::SourceRow(int row) const
{
    return mapToSourceDataModel(index(row, 0)).row();
}

QVariant LogTableSortModel::getRecord(int row) const
{
    return m_table == nullptr ? QVariant() : m_table->RecordAt(SourceRow(row));
}

QVariant LogTableSortModel::getCell(int row, int column) const
{
    if (m_table == nullptr)
        return {};
    const QVariant value = m_table->CellAt(SourceRow(row), mapToSourceDataModel(index(0, column)).column());
    return value.isValid() ? value.toString() : QString();
}

QVariant LogTableSortModel::getRecords(const QModelIndexList& selected) const
{
    QStringList texts;
    if (m_table != nullptr)
        for (const QModelIndex& at : selected)
            texts.append(m_table->RecordAt(SourceRow(at.row())).toString());
    return texts;
}

int LogTableSortModel::getRowHeight(int row) const
{
    return m_table == nullptr ? -1 : m_table->RowHeightAt(SourceRow(row));
}
} // namespace OrvAdmin::Ui
