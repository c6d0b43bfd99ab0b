#include "logs/RowAccessLogTableModel.h"

#include <utility>

namespace OrvAdmin::Ui
{
RowAccessLogTableModel::RowAccessLogTableModel(ColumnDescriptors columns, int defaultRowHeight, QObject* parent)
    : LogTableModel(std::move(columns), defaultRowHeight, parent)
{
}

RowAccessLogTableModel::~RowAccessLogTableModel() = default;
} // namespace OrvAdmin::Ui
