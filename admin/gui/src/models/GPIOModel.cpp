#include "models/GPIOModel.h"

#include "entries/GPIOInfoEntry.h"
#include "models/ItemModelRoles.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/QtText.h"

#include <QtCore/QVariantMap>

#include <algorithm>
#include <optional>

namespace OrvAdmin::Ui
{
namespace
{
constexpr int GpioRoleValue(GpioRole role) { return static_cast<int>(role); }

// The VX607 uses its first four inputs itself: the table never shows them.
bool IsHiddenGpio(const GPIOInfoData& device, const GpioValueItem& item)
{
    return device.deviceType == OrvanelCommon::Ui::DeviceType::VX607 && item.index < 4;
}

QVariant GpioListOf(const GPIOInfoData& device, const std::vector<GpioValueItem>& items)
{
    QVariantList list;
    for (const GpioValueItem& item : items)
    {
        if (IsHiddenGpio(device, item))
            continue;
        list.append(QVariantMap{
            {QStringLiteral("gpioIndex"), static_cast<int>(item.index)},
            {QStringLiteral("gpioName"), item.name},
            {QStringLiteral("gpioValue"), item.value},
            {QStringLiteral("gpioUserValue"), static_cast<int>(item.userValue)},
        });
    }
    return list;
}

// What a view's item map says of one item.
struct EditedGpio
{
    QString name;
    int userValue = 0;
};

// The first element of `list` that is an item map with "gpioIndex",
// "gpioName" and "gpioUserValue" and whose "gpioIndex" is `gpioIndex`.
std::optional<EditedGpio> FindEditedGpio(const QVariantList& list, int gpioIndex)
{
    static const QString kIndex = QStringLiteral("gpioIndex");
    static const QString kName = QStringLiteral("gpioName");
    static const QString kUserValue = QStringLiteral("gpioUserValue");
    for (const QVariant& element : list)
    {
        const QVariantMap map = element.toMap();
        if (map.isEmpty() || !map.contains(kIndex) || !map.contains(kName) || !map.contains(kUserValue))
            continue;
        if (map.value(kIndex).toInt() != gpioIndex)
            continue;
        return EditedGpio{map.value(kName).toString(), map.value(kUserValue).toInt()};
    }
    return std::nullopt;
}

template <class Items>
auto FirstWithIndex(Items& items, std::uint64_t index)
{
    return std::find_if(items.begin(), items.end(),
                        [index](const GpioValueItem& item) { return item.index == index; });
}
} // namespace

GPIOModel::GPIOModel(IGPIOInfoSource& source) : m_source(source), m_entries(source.GetGPIOInfoEntries())
{
    CopyEntries();
    struct Column
    {
        GpioRole role;
        const char* text;
    };
    static const Column kColumns[] = {
        {GpioRole::Type, QT_TR_NOOP("Type")}, {GpioRole::Name, QT_TR_NOOP("Name")},
        {GpioRole::Id, QT_TR_NOOP("Id")},     {GpioRole::GPI, QT_TR_NOOP("GPI")},
        {GpioRole::GPO, QT_TR_NOOP("GPO")},
    };
    const auto build = []
    {
        return TitledColumns(
            kColumns, [](const Column& column) { return GpioRoleValue(column.role); },
            [](const Column& column) { return tr(column.text); });
    };
    m_columnTexts = std::make_unique<ColumnTextsFollower>(
        *this, m_columns, build, [this] { m_availableColumns.setValue(AvailableColumnsOf(m_columns)); });
}

GPIOModel::~GPIOModel() = default;

void GPIOModel::CopyEntries()
{
    // Element by element, so the rows kept reuse their storage.
    m_rows.resize(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        m_rows[i].data = m_entries[i]->data;
        m_rows[i].row = m_entries[i]->index;
    }
}

void GPIOModel::BeginInsertOneRow(int row)
{
    beginInsertRows(QModelIndex(), row, row);
}

void GPIOModel::EndInsertOneRow()
{
    endInsertRows();
    RefreshAllDevices();
}

void GPIOModel::BeginRemoveOneRow(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
}

void GPIOModel::EndRemoveOneRow()
{
    CopyEntries();
    endRemoveRows();
    RefreshAllDevices();
}

void GPIOModel::BeginReset()
{
    m_inReset = true;
    beginResetModel();
}

void GPIOModel::EndResetAndRefresh()
{
    m_inReset = false;
    CopyEntries();
    endResetModel();
    RefreshAllDevices();
}

void GPIOModel::SyncEntries()
{
    // A reset re-adds every device: one copy and one signal at its end
    // instead of a copy of the growing list and a signal per device.
    if (m_inReset)
        return;
    CopyEntries();
    RefreshAllDevices();
}

void GPIOModel::OnDeviceTitleChanged(const GPIOInfoEntry& entry)
{
    const std::size_t row = entry.index;
    if (m_inReset || row >= m_rows.size() || row >= m_entries.size() || m_entries[row] != &entry ||
        row >= static_cast<std::size_t>(m_allDevices.size()))
    {
        SyncEntries();
        return;
    }
    m_rows[row].data = entry.data;
    m_allDevices[static_cast<qsizetype>(row)] =
        QVariantMap{{QStringLiteral("title"), entry.GetDeviceTitleOrId()}, {QStringLiteral("id"), entry.data.deviceId}};
    Q_EMIT allDevicesChanged();
    Q_EMIT dataChanged(index(static_cast<int>(row), 0), index(static_cast<int>(row), columnCount() - 1));
}

void GPIOModel::RefreshAllDevices()
{
    m_allDevices = getAllDevices();
    Q_EMIT allDevicesChanged();
    // The server's filter may name devices that were not known when it came
    // (the filter is loaded apart from the devices, and a reload empties the
    // list first): it follows the devices known now, and the stored filter
    // itself stays as the server holds it.
    QSet<QString> kept = KnownDevicesOfServersFilter();
    if (kept == m_automationDevicesFilter)
        return;
    m_automationDevicesFilter = std::move(kept);
    Q_EMIT automationDevicesFilterReceived(m_automationDevicesFilter);
}

QVariantList GPIOModel::getAllDevices() const
{
    QVariantList devices;
    devices.reserve(static_cast<qsizetype>(m_entries.size()));
    for (const GPIOInfoEntry* entry : m_entries)
        devices.append(QVariantMap{{QStringLiteral("title"), entry->GetDeviceTitleOrId()},
                                   {QStringLiteral("id"), entry->data.deviceId}});
    return devices;
}

void GPIOModel::Apply(const GPIOInfoEntry& entry, const GpioIndices& indices, ItemList list, ItemChange change)
{
    if (entry.index >= m_rows.size())
        return;
    std::vector<GpioValueItem>& shown = m_rows[entry.index].data.*list;
    const std::vector<GpioValueItem>& held = entry.data.*list;
    for (const std::uint64_t number : indices)
    {
        switch (change)
        {
        case ItemChange::Changed: {
            const auto from = FirstWithIndex(held, number);
            const auto to = FirstWithIndex(shown, number);
            if (from != held.end() && to != shown.end())
                *to = *from;
            break;
        }
        case ItemChange::Created: {
            const auto last = std::find_if(held.rbegin(), held.rend(),
                                           [number](const GpioValueItem& item) { return item.index == number; });
            if (last != held.rend())
                shown.push_back(*last);
            break;
        }
        case ItemChange::Deleted: {
            const auto found = FirstWithIndex(shown, number);
            if (found != shown.end())
                shown.erase(found);
            break;
        }
        }
    }
    const int column = list == &GPIOInfoData::gpi ? 3 : 4;
    const QModelIndex cell = index(static_cast<int>(entry.index), column);
    Q_EMIT dataChanged(cell, cell, DisplayOnlyRoles());
}

void GPIOModel::ApplyGpiChanged(const GPIOInfoEntry& entry, const GpioIndices& indices)
{
    Apply(entry, indices, &GPIOInfoData::gpi, ItemChange::Changed);
}

void GPIOModel::ApplyGpiCreated(const GPIOInfoEntry& entry, const GpioIndices& indices)
{
    Apply(entry, indices, &GPIOInfoData::gpi, ItemChange::Created);
}

void GPIOModel::ApplyGpiDeleted(const GPIOInfoEntry& entry, const GpioIndices& indices)
{
    Apply(entry, indices, &GPIOInfoData::gpi, ItemChange::Deleted);
}

void GPIOModel::ApplyGpoChanged(const GPIOInfoEntry& entry, const GpioIndices& indices)
{
    Apply(entry, indices, &GPIOInfoData::gpo, ItemChange::Changed);
}

void GPIOModel::ApplyGpoCreated(const GPIOInfoEntry& entry, const GpioIndices& indices)
{
    Apply(entry, indices, &GPIOInfoData::gpo, ItemChange::Created);
}

void GPIOModel::ApplyGpoDeleted(const GPIOInfoEntry& entry, const GpioIndices& indices)
{
    Apply(entry, indices, &GPIOInfoData::gpo, ItemChange::Deleted);
}

void GPIOModel::ApplyAutomationDevicesFilter(const std::vector<std::wstring>& deviceIds)
{
    m_serversFilter.clear();
    for (const std::wstring& id : deviceIds)
        m_serversFilter.insert(QtCommon::ToQString(id));
    m_automationDevicesFilter = KnownDevicesOfServersFilter();
    Q_EMIT automationDevicesFilterReceived(m_automationDevicesFilter);
}

QSet<QString> GPIOModel::KnownDevicesOfServersFilter() const
{
    QSet<QString> kept;
    for (const GPIOInfoEntry* entry : m_entries)
        if (m_serversFilter.contains(entry->data.deviceId))
            kept.insert(entry->data.deviceId);
    return kept;
}

QSet<QString> GPIOModel::GetAllDeviceIds() const
{
    QSet<QString> ids;
    ids.reserve(static_cast<qsizetype>(m_entries.size()));
    for (const GPIOInfoEntry* entry : m_entries)
        ids.insert(entry->data.deviceId);
    return ids;
}

void GPIOModel::StoreAutomationDevicesFilter(const QSet<QString>& selected)
{
    // The views hand over their choice also when only the device list
    // changed under it; what the server holds is rewritten only when the
    // choice shows other devices than its filter does, so that no filter is
    // overwritten without the user having chosen. The server's answer comes
    // back through ApplyAutomationDevicesFilter.
    const QSet<QString> all = GetAllDeviceIds();
    const auto everyDevice = [&all](const QSet<QString>& ids) { return ids.isEmpty() || ids == all; };
    if (everyDevice(selected))
    {
        if (!everyDevice(m_automationDevicesFilter))
            m_source.ChangeUserFilters({});
    }
    else if (selected != m_automationDevicesFilter)
        m_source.ChangeUserFilters(selected);
}

std::vector<GpioValueItem> GPIOModel::GetDeviceGpiItems(const QString& deviceId) const
{
    for (const GPIOInfoEntry* entry : m_entries)
        if (entry->data.deviceId == deviceId)
            return entry->data.gpi;
    return {};
}

int GPIOModel::rowCount(const QModelIndex& parent) const
{
    // A row has no rows under it: a view would take it for a tree node.
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int GPIOModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant GPIOModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || static_cast<std::size_t>(index.row()) >= m_rows.size())
        return {};
    const int columnRole = ColumnRoleAt(m_columns, index.column());
    if (role == Qt::DisplayRole)
    {
        if (columnRole < 0)
            return {};
        role = columnRole;
    }
    const GPIOInfoData& device = m_rows[static_cast<std::size_t>(index.row())].data;
    switch (static_cast<GpioRole>(role))
    {
    case GpioRole::VisualType:
        if (columnRole < 0)
            return {};
        return static_cast<int>(columnRole == GpioRoleValue(GpioRole::GPI) ||
                                        columnRole == GpioRoleValue(GpioRole::GPO)
                                    ? GpioVisualType::GpioTable
                                    : GpioVisualType::Text);
    case GpioRole::Type:
        return OrvanelCommon::Ui::EnumConvert::DeviceTypeToStr(device.deviceType);
    case GpioRole::Name:
        return device.deviceTitle;
    case GpioRole::Id:
        return device.deviceId;
    case GpioRole::GPI:
        return GpioListOf(device, device.gpi);
    case GpioRole::GPO:
        return GpioListOf(device, device.gpo);
    }
    return {};
}

QVariant GPIOModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return ColumnHeaderData(m_columns, section, orientation, role);
}

GPIOModel::ItemList GPIOModel::ListOfColumn(int column) const
{
    const int role = ColumnRoleAt(m_columns, column);
    if (role == GpioRoleValue(GpioRole::GPI))
        return &GPIOInfoData::gpi;
    if (role == GpioRoleValue(GpioRole::GPO))
        return &GPIOInfoData::gpo;
    return nullptr;
}

Qt::ItemFlags GPIOModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && ListOfColumn(index.column()) != nullptr)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QHash<int, QByteArray> GPIOModel::roleNames() const
{
    return GpioModelRoleNames();
}

QPersistentModelIndex GPIOModel::persistentIndexOfEntry(const EntryBase* entry) const
{
    if (entry == nullptr || entry->type != EntryType::GPIOInfo)
        return {};
    // `index` checks the stored row against the row count.
    return QPersistentModelIndex(index(static_cast<int>(static_cast<const GPIOInfoEntry*>(entry)->index), 0));
}

int GPIOModel::getColumnRole(int column) const
{
    return ColumnRoleAt(m_columns, column);
}

GPIOModel::ShownRow* GPIOModel::FindShownRow(const QString& deviceId)
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [&deviceId](const ShownRow& row) { return row.data.deviceId == deviceId; });
    return found != m_rows.end() ? &*found : nullptr;
}

GpioValueItem* GPIOModel::FindEditedItem(int column, const QString& devId, const QVariant& value, int gpioIndex,
                                         GpioValueItem& edited)
{
    const ItemList list = ListOfColumn(column);
    ShownRow* row = list != nullptr ? FindShownRow(devId) : nullptr;
    if (row == nullptr || gpioIndex < 0)
        return nullptr;
    const std::optional<EditedGpio> edit = FindEditedGpio(value.toList(), gpioIndex);
    if (!edit)
        return nullptr;
    std::vector<GpioValueItem>& items = row->data.*list;
    const auto item = FirstWithIndex(items, static_cast<std::uint64_t>(gpioIndex));
    if (item == items.end())
        return nullptr;
    edited = *item;
    edited.name = edit->name;
    edited.userValue = static_cast<OrvanelCommon::Ui::UserValue>(edit->userValue);
    return &*item;
}

void GPIOModel::setGpioValue(int column, const QString& dev_id, const QVariant& value, int gpio_index)
{
    GpioValueItem edited;
    if (GpioValueItem* item = FindEditedItem(column, dev_id, value, gpio_index, edited))
        *item = edited;
}

void GPIOModel::sendGpioValue(int column, const QString& dev_id, const QVariant& value, int gpio_index)
{
    GpioValueItem edited;
    if (FindEditedItem(column, dev_id, value, gpio_index, edited) == nullptr)
        return;
    if (ListOfColumn(column) == &GPIOInfoData::gpi)
        m_source.SendGpi(dev_id, edited);
    else
        m_source.SendGpo(dev_id, edited);
}
} // namespace OrvAdmin::Ui
