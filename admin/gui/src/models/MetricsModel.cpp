#include "models/MetricsModel.h"

#include "models/ItemModelRoles.h"

#include <QtCore/QVariantMap>

#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
ColumnDescriptor MetricsColumn(MetricsModelRole role, const QString& text)
{
    return {static_cast<int>(role), text, text};
}

// The columns of a table type, in the current language.
ColumnDescriptors ColumnsOfType(MetricsTableType type)
{
    switch (type)
    {
    case MetricsTableType::CountersPeriod:
    case MetricsTableType::CountersLifecycle:
        return {
            MetricsColumn(MetricsModelRole::Name, MetricsModel::tr("Name")),
            MetricsColumn(MetricsModelRole::Value, MetricsModel::tr("Value")),
        };
    case MetricsTableType::StatisticsPeriod:
    case MetricsTableType::StatisticsLifecycle:
        break;
    }
    return {
        MetricsColumn(MetricsModelRole::ValidationField, QString()),
        MetricsColumn(MetricsModelRole::Name, MetricsModel::tr("Name")),
        MetricsColumn(MetricsModelRole::Avg, MetricsModel::tr("Avg")),
        MetricsColumn(MetricsModelRole::Min, MetricsModel::tr("Min")),
        MetricsColumn(MetricsModelRole::Max, MetricsModel::tr("Max")),
        MetricsColumn(MetricsModelRole::Steps, MetricsModel::tr("Steps")),
    };
}
} // namespace

MetricsModel::MetricsModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_columnTexts = std::make_unique<ColumnTextsFollower>(
        *this, m_columns, [this] { return ColumnsOfType(m_tableType); }, [this] { StoreAllColumns(); });
}

MetricsModel::~MetricsModel() = default;

void MetricsModel::SetColumns(ColumnDescriptors columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
    StoreAllColumns();
}

void MetricsModel::StoreAllColumns()
{
    QVariantList list;
    list.reserve(static_cast<qsizetype>(m_columns.size()));
    for (const ColumnDescriptor& column : m_columns)
        list.append(QVariantMap{{QStringLiteral("name"), column.name},
                                {QStringLiteral("role"), column.role},
                                {QStringLiteral("title"), column.title}});
    m_allColumns.takeBinding();
    if (list != m_allColumns.value())
        m_allColumns.setValue(std::move(list));
}

QVariantList MetricsModel::allColumns()
{
    StoreAllColumns();
    return m_allColumns.value();
}

QBindable<QVariantList> MetricsModel::bindableAllColumns()
{
    StoreAllColumns();
    return QBindable<QVariantList>(&m_allColumns);
}

void MetricsModel::setMetricsSource(IMetricsSource* source)
{
    if (m_source != nullptr)
        disconnect(m_source, &IMetricsSource::metricsReceived, this, &MetricsModel::OnDeviceMetricsReceived);
    m_source = source;
    if (source != nullptr)
        connect(source, &IMetricsSource::metricsReceived, this, &MetricsModel::OnDeviceMetricsReceived);
    Q_EMIT metricsSourceChanged();
}

void MetricsModel::OnDeviceMetricsReceived()
{
    beginResetModel();
    endResetModel();
}

void MetricsModel::setTableType(MetricsTableType type)
{
    if (type == m_tableType)
        return;
    m_tableType = type;
    SetColumns(ColumnsOfType(type));
    Q_EMIT tableTypeChanged();
}

void MetricsModel::setMetricsSide(MetricsSide side)
{
    if (side == m_side)
        return;
    m_side = side;
    // Every cell now shows the other side's value.
    if (const int rows = rowCount(); rows > 0 && !m_columns.empty())
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
    Q_EMIT metricsSideChanged();
}

// A table: nothing under a cell (rows there would make every cell the top
// of the same table again, without end).
int MetricsModel::rowCount(const QModelIndex& parent) const
{
    return m_source != nullptr && !parent.isValid() ? m_source->metricsRowCount(m_tableType) : 0;
}

int MetricsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant MetricsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role == static_cast<int>(MetricsModelRole::EntryPtr))
        return {};
    const int columnRole = ColumnRoleAt(m_columns, index.column());
    if (columnRole < 0)
        return {};
    if (role == static_cast<int>(MetricsModelRole::VisualType))
        return static_cast<int>(columnRole == static_cast<int>(MetricsModelRole::ValidationField)
                                    ? MetricsVisualType::Validation
                                    : MetricsVisualType::Text);
    // The display, edit and named roles of a cell give the column's value;
    // Qt's other roles (size hint, font, ...) expect values of their own
    // types, so they get none.
    const bool named = role >= static_cast<int>(MetricsModelRole::ValidationField) &&
                       role <= static_cast<int>(MetricsModelRole::Value);
    if (m_source == nullptr || (role != Qt::DisplayRole && role != Qt::EditRole && !named))
        return {};
    return m_source->metricsData(columnRole, index.row(), m_tableType, m_side);
}

QVariant MetricsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return ColumnHeaderData(m_columns, section, orientation, role, HeaderKeys::TextRoleAndIndex);
}

QHash<int, QByteArray> MetricsModel::roleNames() const
{
    return MetricsModelRoleNames();
}
} // namespace OrvAdmin::Ui
