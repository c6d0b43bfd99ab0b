/*
 * Hands the column builder and default row height on to the base; the row access itself is inline
 * in the class.
 */
#include "logs/RowAccessLogTableModel.h"

#include <utility>

namespace OrvAdmin::Ui
{
RowAccessLogTableModel::RowAccessLogTableModel(ColumnTextsFollower::Builder buildColumns, int defaultRowHeight,
                                               QObject* parent)
    : LogTableModel(std::move(buildColumns), defaultRowHeight, parent)
{
}

RowAccessLogTableModel::~RowAccessLogTableModel() = default;
} // namespace OrvAdmin::Ui
