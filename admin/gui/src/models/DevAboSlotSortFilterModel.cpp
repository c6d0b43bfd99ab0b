#include "models/DevAboSlotSortFilterModel.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/MatrixButtonEntry.h"
#include "entries/SlotEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "models/AbonentsSortFilterModel.h"
#include "models/DevAboSlotTreeExport.h"
#include "models/DevAboSlotTreeModel.h"
#include "objects/IDeviceDataSource.h"
#include "uirecords/CustomAttributeItem.h"

#include <QtCore/QVariantMap>
#include <QtCore/QWriteLocker>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;

constexpr int kFirstCustom = static_cast<int>(Role::FirstCustom);

// The roles of the values the row tests read (custom attributes aside): a
// device's id, type, connection state and merged abonent, an abonent's id,
// availability and channel pages, a DECT handset's state (reported through
// its icon), a slot's type.
constexpr int kTestedRoles[] = {
    static_cast<int>(Role::DeviceId),
    static_cast<int>(Role::DeviceType),
    static_cast<int>(Role::DeviceConnectionState),
    static_cast<int>(Role::DeviceAlwaysOneAbonent),
    static_cast<int>(Role::DeviceAbonentsCount),
    static_cast<int>(Role::AbonentId),
    static_cast<int>(Role::AbonentAvailable),
    static_cast<int>(Role::AbonentHasChannelSlots),
    static_cast<int>(Role::AbonentChannelScreensPerPage),
    static_cast<int>(Role::SpecificIcon),
    static_cast<int>(Role::SlotType),
};

// An I/O node's place among its slot's nodes: In, Out, Io.
int NodeRank(UiEnums::IntercomIoMode direction)
{
    switch (direction)
    {
    case UiEnums::IntercomIoMode::In:
        return 0;
    case UiEnums::IntercomIoMode::Out:
        return 1;
    default:
        return 2;
    }
}

// The live buttons of the layout the abonent (or one of its slots) sits on.
const std::vector<EntryLink<MatrixButtonEntry>>* ButtonsOf(const AbonentEntry& abonent, const std::wstring& layoutId)
{
    const auto at = abonent.matrixButtons.find(layoutId);
    return at == abonent.matrixButtons.end() ? nullptr : &at->second;
}

bool ValueIncluded(const QVariant& value, const QSet<QString>& included)
{
    return value.isValid() && included.contains(value.toString());
}

// The device row a tree row lies under (or is).
QModelIndex TopRowOf(QModelIndex index)
{
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        index = up;
    return index;
}
} // namespace

DevAboSlotSortFilterModel::DevAboSlotSortFilterModel(QObject* parent) : BaseSortFilterProxyModel(parent) {}

DevAboSlotSortFilterModel::~DevAboSlotSortFilterModel() = default;

void DevAboSlotSortFilterModel::classBegin()
{
    m_making = true;
}

void DevAboSlotSortFilterModel::componentComplete()
{
    m_making = false;
    if (!m_tree)
        return;
    // The wiring sets the base's default sort role: one QML made the proxy
    // with stays, as when the tree came first.
    const int madeSortRole = sortRole();
    WireTree(m_tree);
    setSortRole(madeSortRole);
}

void DevAboSlotSortFilterModel::setSourceDevAboSlotTreeModel(DevAboSlotTreeModel* tree)
{
    // The base proxy needs a source: a null tree would leave it wired to a
    // model this proxy no longer reads.
    if (tree == nullptr)
        return;
    if (m_making)
    {
        m_tree = tree;
        Q_EMIT sourceDevAboSlotTreeModelChanged();
        return;
    }
    WireTree(tree);
    Q_EMIT sourceDevAboSlotTreeModelChanged();
}

void DevAboSlotSortFilterModel::WireTree(DevAboSlotTreeModel* tree)
{
    for (const QMetaObject::Connection& connection : std::as_const(m_treeConnections))
        disconnect(connection);
    m_treeConnections.clear();
    m_tree = tree;
    m_changedRows.clear();
    setSourceBaseItemModel(tree);
    m_treeConnections.append(connect(tree, &EntryTreeModel::customAttributesReset, this, [this] {
        m_customAttributeFilters.clear();
        invalidateRowsFilter();
    }));
    // A device row depends on its abonents, a slot on its abonent's channel
    // pages and on its places: rows the proxy would not re-test when rows
    // below them come or go. Before a removal, while the rule's target can
    // still be found among the rows going.
    m_treeConnections.append(
        connect(tree, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
            ScheduleRowChangeRetest(parent, first, last, false);
        }));
    m_treeConnections.append(connect(tree, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                                     [this](const QModelIndex& parent, int first, int last) {
                                         ScheduleRowChangeRetest(parent, first, last, true);
                                     }));
    m_treeConnections.append(
        connect(tree, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                    if (RuleReads(roles) && RuleTargetAmong(topLeft))
                        ScheduleRowsRetest();
                    else if (RuleReads(roles) || RowTestsRead(roles))
                        ScheduleChangedRowsRetest(topLeft, bottomRight);
                }));
}

void DevAboSlotSortFilterModel::ScheduleRowsRetest()
{
    m_retestAll = true;
    m_changedRows.clear();
    if (m_retestPending)
        return;
    m_retestPending = true;
    QMetaObject::invokeMethod(this, &DevAboSlotSortFilterModel::RunRetests, Qt::QueuedConnection);
}

bool DevAboSlotSortFilterModel::RowTestsRead(const QList<int>& roles) const
{
    if (roles.isEmpty())
        return true;
    // The text filter reads the display texts; a matrix button assignment
    // is reported as a change of the display role of its abonent and slots.
    const bool textRead = !filterText().isEmpty() || !m_layoutIdForCheckAlreadyAssignedToButton.empty();
    return std::any_of(roles.cbegin(), roles.cend(), [textRead](int role) {
        return role >= kFirstCustom || (textRead && role == Qt::DisplayRole) ||
               std::find(std::begin(kTestedRoles), std::end(kTestedRoles), role) != std::end(kTestedRoles);
    });
}

bool DevAboSlotSortFilterModel::RuleReads(const QList<int>& roles) const
{
    // The rule reads the entries' ids, directions, kinds, slots and places,
    // never a level or a state.
    return m_checkCanConnectIndex.isValid() && !LiveStateRolesOnly(roles);
}

bool DevAboSlotSortFilterModel::RuleTargetAmong(const QModelIndex& treeIndex) const
{
    if (!m_checkCanConnectIndex.isValid())
        return false;
    // What links rows to a target of another model is not known here.
    if (m_checkCanConnectIndex.model() != m_tree)
        return true;
    return treeIndex.isValid() && TopRowOf(treeIndex).row() == TopRowOf(m_checkCanConnectIndex).row();
}

void DevAboSlotSortFilterModel::ScheduleRowChangeRetest(const QModelIndex& parent, int first, int last, bool removing)
{
    if (!parent.isValid())
    {
        // The proxy tests the devices that come itself. The rule's target
        // going with its device leaves the rule off for every row.
        const QModelIndex target = m_checkCanConnectIndex;
        if (removing && target.isValid() && target.model() == m_tree)
        {
            const int row = TopRowOf(target).row();
            if (row >= first && row <= last)
                ScheduleRowsRetest();
        }
        return;
    }
    if (RuleTargetAmong(parent))
        ScheduleRowsRetest();
    else
        ScheduleChangedRowsRetest(parent, parent);
}

bool DevAboSlotSortFilterModel::RowTestsIgnore(const QList<int>& roles) const
{
    return !RuleReads(roles) && !RowTestsRead(roles) && LiveStateRolesOnly(roles);
}

void DevAboSlotSortFilterModel::ScheduleChangedRowsRetest(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (m_retestAll || !topLeft.isValid() || !bottomRight.isValid())
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        m_changedRows.insert(QPersistentModelIndex(topLeft.siblingAtRow(row).siblingAtColumn(0)));
    if (m_retestPending)
        return;
    m_retestPending = true;
    QMetaObject::invokeMethod(this, &DevAboSlotSortFilterModel::RunRetests, Qt::QueuedConnection);
}

void DevAboSlotSortFilterModel::RunRetests()
{
    m_retestPending = false;
    const QSet<QPersistentModelIndex> changed = std::exchange(m_changedRows, {});
    if (std::exchange(m_retestAll, false))
    {
        invalidateRowsFilter();
        return;
    }
    if (!m_tree)
        return;
    // Each row once, every row before the rows below it: a parent shown
    // again brings its children with their tests made anew.
    std::vector<std::pair<int, QModelIndex>> rows;
    QSet<QModelIndex> seen;
    const auto add = [&rows, &seen](const QModelIndex& index) {
        if (!seen.contains(index))
        {
            seen.insert(index);
            int depth = 0;
            for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
                ++depth;
            rows.emplace_back(depth, index);
        }
    };
    for (const QPersistentModelIndex& row : changed)
    {
        if (!row.isValid())
            continue;
        const QModelIndex index(row);
        for (QModelIndex up = index; up.isValid(); up = up.parent())
            add(up);
        const int children = m_tree->rowCount(index);
        for (int child = 0; child < children; ++child)
            add(m_tree->index(child, 0, index));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    for (const auto& [depth, index] : rows)
        RetestSourceDataRow(index);
}

template <class T>
void DevAboSlotSortFilterModel::SetFilterValue(T& member, const T& value, void (DevAboSlotSortFilterModel::*changed)())
{
    if (member == value)
        return;
    member = value;
    Q_EMIT(this->*changed)();
    // While QML makes the proxy the tree waits: its first rows take every value.
    if (m_tree && !m_making)
        invalidateRowsFilter();
}

void DevAboSlotSortFilterModel::setChannelSlotsFilter(ChannelSlotsFilterType value)
{
    SetFilterValue(m_channelSlotsFilter, value, &DevAboSlotSortFilterModel::channelSlotsFilterChanged);
}

void DevAboSlotSortFilterModel::setExcludeDevicesWithoutAbonents(bool value)
{
    SetFilterValue(m_excludeDevicesWithoutAbonents, value,
                   &DevAboSlotSortFilterModel::excludeDevicesWithoutAbonentsChanged);
}

void DevAboSlotSortFilterModel::setExcludeDectRouterAbonents(bool value)
{
    SetFilterValue(m_excludeDectRouterAbonents, value, &DevAboSlotSortFilterModel::excludeDectRouterAbonentsChanged);
}

void DevAboSlotSortFilterModel::setExcludeUnavailableAbonents(bool value)
{
    SetFilterValue(m_excludeUnavailableAbonents, value,
                   &DevAboSlotSortFilterModel::excludeUnavailableAbonentsChanged);
}

void DevAboSlotSortFilterModel::setIncludedDeviceTypes(const QSet<UiEnums::DeviceType>& value)
{
    SetFilterValue(m_includedDeviceTypes, value, &DevAboSlotSortFilterModel::includedDeviceTypesChanged);
}

void DevAboSlotSortFilterModel::setExcludedDeviceTypes(const QSet<UiEnums::DeviceType>& value)
{
    SetFilterValue(m_excludedDeviceTypes, value, &DevAboSlotSortFilterModel::excludedDeviceTypesChanged);
}

void DevAboSlotSortFilterModel::setIncludedDeviceConnectionStates(const QSet<UiEnums::DeviceConnectionState>& value)
{
    SetFilterValue(m_includedDeviceConnectionStates, value,
                   &DevAboSlotSortFilterModel::includedDeviceConnectionStatesChanged);
}

void DevAboSlotSortFilterModel::setSourceModelIdxForCheckCanConnect(const QPersistentModelIndex& value)
{
    SetFilterValue(m_checkCanConnectIndex, value, &DevAboSlotSortFilterModel::sourceModelIdxForCheckCanConnectChanged);
}

void DevAboSlotSortFilterModel::setExcludedDeviceIds(const QSet<QString>& value)
{
    SetFilterValue(m_excludedDeviceIds, value, &DevAboSlotSortFilterModel::excludedDeviceIdsChanged);
}

void DevAboSlotSortFilterModel::setIncludedAbonentIds(const QSet<QString>& value)
{
    SetFilterValue(m_includedAbonentIds, value, &DevAboSlotSortFilterModel::includedAbonentIdsChanged);
}

void DevAboSlotSortFilterModel::setExcludedAbonentIds(const QSet<QString>& value)
{
    SetFilterValue(m_excludedAbonentIds, value, &DevAboSlotSortFilterModel::excludedAbonentIdsChanged);
}

QString DevAboSlotSortFilterModel::layoutIdForCheckAlreadyAssignedToButton() const
{
    return QString::fromStdWString(m_layoutIdForCheckAlreadyAssignedToButton);
}

void DevAboSlotSortFilterModel::setLayoutIdForCheckAlreadyAssignedToButton(const QString& value)
{
    SetFilterValue(m_layoutIdForCheckAlreadyAssignedToButton, value.toStdWString(),
                   &DevAboSlotSortFilterModel::layoutIdForCheckAlreadyAssignedToButtonChanged);
}

void DevAboSlotSortFilterModel::setShowSlots(bool value)
{
    SetFilterValue(m_showSlots, value, &DevAboSlotSortFilterModel::showSlotsChanged);
}

void DevAboSlotSortFilterModel::setConditionFilter(DevConditionFilter value)
{
    SetFilterValue(m_conditionFilter, value, &DevAboSlotSortFilterModel::conditionFilterChanged);
}

void DevAboSlotSortFilterModel::setSelectorDeviceView(bool value)
{
    SetFilterValue(m_selectorDeviceView, value, &DevAboSlotSortFilterModel::selectorDeviceViewChanged);
}

const EntryBase* DevAboSlotSortFilterModel::EntryOf(const QModelIndex& layerIndex) const
{
    // The layer's indexes carry the tree's pointer, the row's entry: no
    // mapping needed (the comparator asks twice per comparison).
    return layerIndex.isValid() && layerIndex.model() == &columnLayer()
               ? static_cast<const EntryBase*>(layerIndex.internalPointer())
               : nullptr;
}

bool DevAboSlotSortFilterModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const
{
    if (!m_tree)
        return false;
    const QModelIndex layerIndex = columnLayer().index(source_row, 0, source_parent);
    const EntryBase* entry = layerIndex.isValid() ? EntryOf(layerIndex) : nullptr;
    if (entry == nullptr)
        return false;
    switch (entry->type)
    {
    case EntryType::Device:
        return AcceptsDevice(*static_cast<const DeviceEntry*>(entry), source_row, layerIndex);
    case EntryType::Abonent:
        return AcceptsAbonentRow(*static_cast<const AbonentEntry*>(entry), source_row, source_parent);
    case EntryType::Slot:
        return AcceptsSlot(*static_cast<const SlotEntry*>(entry));
    case EntryType::SlotIoNode:
    case EntryType::SlotInConnection:
        return true;
    default:
        return BaseSortFilterProxyModel::filterAcceptsRow(source_row, source_parent);
    }
}

bool DevAboSlotSortFilterModel::AcceptsDevice(const DeviceEntry& device, int source_row,
                                              const QModelIndex& layerIndex) const
{
    const UiEnums::DeviceType type = device.data.deviceType;
    if ((!m_includedDeviceTypes.isEmpty() && !m_includedDeviceTypes.contains(type)) ||
        m_excludedDeviceTypes.contains(type) || m_excludedDeviceIds.contains(device.data.deviceId))
        return false;
    if (m_selectorDeviceView && !device.isVx616S)
        return false;
    // DECT devices are tested per handset, in the abonent test.
    if (!m_includedDeviceConnectionStates.isEmpty() && type != UiEnums::DeviceType::DECT &&
        !m_includedDeviceConnectionStates.contains(device.networkState.connectionState))
        return false;
    switch (m_conditionFilter)
    {
    case None:
        break;
    case IncludeOnlyDevices:
        if (device.IsServiceDevice())
            return false;
        break;
    case IncludeOnlyServices:
        if (!device.IsServiceDevice())
            return false;
        break;
    default:
        return false;
    }
    bool matchedOwnAttribute = false;
    for (const auto& [attribute, included] : m_customAttributeFilters)
    {
        if (attribute->deviceIndex >= 0)
        {
            if (included.isEmpty())
                continue;
            if (ValueIncluded(m_tree->CustomAttributeValue(attribute->devAboIndex, &device), included))
                matchedOwnAttribute = true;
            else if (attribute->abonentIndex < 0 || m_conditionFilter == IncludeOnlyDevices)
                return false;
        }
        else if (attribute->abonentIndex >= 0 && m_conditionFilter == IncludeOnlyDevices)
            return false;
    }
    if (!matchedOwnAttribute && m_excludeDevicesWithoutAbonents &&
        std::none_of(device.abonents.begin(), device.abonents.end(),
                     [this](const AbonentEntry& abonent) { return AbonentPasses(abonent); }))
        return false;
    if (!device.alwaysOneAbonent && !device.abonents.empty())
    {
        // A text hit on an abonent keeps its device visible.
        const int abonents = columnLayer().rowCount(layerIndex);
        for (int row = 0; row < abonents; ++row)
            if (BaseSortFilterProxyModel::filterAcceptsRow(row, layerIndex))
                return true;
    }
    return BaseSortFilterProxyModel::filterAcceptsRow(source_row, layerIndex.parent());
}

bool DevAboSlotSortFilterModel::AcceptsSlot(const SlotEntry& slot) const
{
    if (!m_showSlots)
        return false;
    const bool free = slot.slotType == SlotType::Free;
    const AbonentEntry& abonent = *slot.abonent;
    if (!m_layoutIdForCheckAlreadyAssignedToButton.empty())
    {
        if (free)
            return false;
        if (const auto* buttons = ButtonsOf(abonent, m_layoutIdForCheckAlreadyAssignedToButton))
            for (const EntryLink<MatrixButtonEntry>& link : *buttons)
                if (const MatrixButtonEntry* button = LinkedEntry(link); button != nullptr && button->GetSlot() == &slot)
                    return false;
    }
    if (m_selectorDeviceView ? free : abonent.device->isVx616S)
        return false;
    if (free)
        return true;
    switch (m_channelSlotsFilter)
    {
    case ChannelSlotsFilterType::OccupiedSlotsOnly:
        return slot.HasAnyConnections();
    case ChannelSlotsFilterType::NoEmptyPage:
    {
        if (!abonent.hasChannelSlots)
            return false;
        const std::uint64_t perPage = abonent.slotsPerPage;
        if (perPage == 0)
            return true;
        const std::uint64_t page = slot.number / perPage;
        return page == 0 || page + 1 < abonent.channelSlots.size() / perPage;
    }
    default:
        return true;
    }
}

bool DevAboSlotSortFilterModel::AbonentPasses(const AbonentEntry& abonent) const
{
    if (const AbonentDectSpecificData* dect = DectHandsetData(abonent))
    {
        if (m_excludeDectRouterAbonents && dect->dectAbonentType == UiEnums::DectAbonentType::Router)
            return false;
        if (!m_includedDeviceConnectionStates.isEmpty() &&
            !m_includedDeviceConnectionStates.contains(dect->connectionState))
            return false;
    }
    if (m_excludeUnavailableAbonents && !abonent.data.available)
        return false;
    for (const auto& [attribute, included] : m_customAttributeFilters)
        if (attribute->abonentIndex >= 0 && !included.isEmpty() &&
            !ValueIncluded(m_tree->CustomAttributeValue(attribute->devAboIndex, &abonent), included))
            return false;
    if (m_checkCanConnectIndex.isValid())
    {
        const auto* target = static_cast<const EntryBase*>(m_checkCanConnectIndex.internalPointer());
        return m_tree->DataSource().checkConnect({EntryAddress(&abonent)}, EntryAddress(target), false, true, false);
    }
    if ((!m_includedAbonentIds.isEmpty() && !m_includedAbonentIds.contains(abonent.data.abonentId)) ||
        (!m_includedDeviceTypes.isEmpty() && !m_includedDeviceTypes.contains(abonent.device->data.deviceType)))
        return false;
    return !m_excludedAbonentIds.contains(abonent.data.abonentId);
}

bool DevAboSlotSortFilterModel::AcceptsAbonentRow(const AbonentEntry& abonent, int source_row,
                                                  const QModelIndex& source_parent) const
{
    if (!AbonentPasses(abonent))
        return false;
    if (!m_layoutIdForCheckAlreadyAssignedToButton.empty() && !abonent.hasChannelSlots)
        if (const auto* buttons = ButtonsOf(abonent, m_layoutIdForCheckAlreadyAssignedToButton))
            if (std::any_of(buttons->begin(), buttons->end(),
                            [](const EntryLink<MatrixButtonEntry>& link) { return LinkedEntry(link) != nullptr; }))
                return false;
    // A text hit on the device keeps its passing abonents visible.
    if (source_parent.isValid() &&
        BaseSortFilterProxyModel::filterAcceptsRow(source_parent.row(), source_parent.parent()))
        return true;
    return BaseSortFilterProxyModel::filterAcceptsRow(source_row, source_parent);
}

bool DevAboSlotSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const EntryBase* leftEntry = EntryOf(left);
    const EntryBase* rightEntry = EntryOf(right);
    if (leftEntry == nullptr || rightEntry == nullptr || leftEntry->type != rightEntry->type)
        return BaseSortFilterProxyModel::lessThan(left, right);
    // These orders are ascending in either sort order: the proxy asks with
    // the sides swapped for the descending order, and they are swapped back.
    const auto ordered = [this](auto leftKey, auto rightKey) {
        return sortOrder() == Qt::AscendingOrder ? leftKey < rightKey : rightKey < leftKey;
    };
    switch (leftEntry->type)
    {
    case EntryType::Abonent:
    {
        const AbonentData& leftData = static_cast<const AbonentEntry*>(leftEntry)->data;
        const AbonentData& rightData = static_cast<const AbonentEntry*>(rightEntry)->data;
        if (leftData.audioIoNum != rightData.audioIoNum)
            return ordered(leftData.audioIoNum, rightData.audioIoNum);
        if (leftData.audioIoMode != rightData.audioIoMode)
            return ordered(static_cast<std::int32_t>(leftData.audioIoMode),
                           static_cast<std::int32_t>(rightData.audioIoMode));
        return lessThanByTitle(left, right);
    }
    case EntryType::Slot:
    {
        const auto* leftSlot = static_cast<const SlotEntry*>(leftEntry);
        const auto* rightSlot = static_cast<const SlotEntry*>(rightEntry);
        const bool leftFree = leftSlot->slotType == SlotType::Free;
        const bool rightFree = rightSlot->slotType == SlotType::Free;
        if (leftFree != rightFree)
            return ordered(leftFree ? 1 : 0, rightFree ? 1 : 0);
        if (leftFree)
            return lessThanByTitle(left, right);
        return ordered(left.row(), right.row());
    }
    case EntryType::SlotIoNode:
        return ordered(NodeRank(static_cast<const SlotIoNodeEntry*>(leftEntry)->direction),
                       NodeRank(static_cast<const SlotIoNodeEntry*>(rightEntry)->direction));
    default:
        return BaseSortFilterProxyModel::lessThan(left, right);
    }
}

bool DevAboSlotSortFilterModel::checkIndexReachable(const QPersistentModelIndex& proxy_idx) const
{
    if (!proxy_idx.isValid())
        return false;
    const QModelIndex treeIndex = mapToSourceDataModel(proxy_idx);
    if (!treeIndex.isValid())
        return false;
    // The parent maps only when every ancestor is shown.
    const QModelIndex parent = treeIndex.parent();
    if (!parent.isValid())
        return true;
    const QModelIndex shown = mapFromSourceDataModel(parent);
    return shown.isValid() && checkIndex(shown);
}

QPersistentModelIndex DevAboSlotSortFilterModel::getDevicePersistentModelIndex(const QString& device_id) const
{
    if (!m_tree)
        return {};
    return QPersistentModelIndex(mapFromSourceDataModel(m_tree->getDevicePersistentModelIndex(device_id)));
}

qulonglong DevAboSlotSortFilterModel::getFirstAbonentEntryPtrByDevice(qulonglong entry_base_ptr) const
{
    const EntryBase* entry = EntryFromAddress(entry_base_ptr);
    if (entry == nullptr || entry->type != EntryType::Device)
        return 0;
    const auto* device = static_cast<const DeviceEntry*>(entry);
    return device->abonents.empty() ? 0 : EntryAddress(&device->abonents.front());
}

QVariantList DevAboSlotSortFilterModel::getCustomAttributeFilterValuesByIdx(int filter_attr_idx) const
{
    if (!m_tree || filter_attr_idx < 0)
        return {};
    const IDeviceDataSource& source = m_tree->DataSource();
    const IDeviceDataSource::CustomAttributes& filterable = source.GetDevAboFilterCustomAttributes();
    if (static_cast<std::size_t>(filter_attr_idx) >= filterable.size() || filterable[filter_attr_idx] == nullptr)
        return {};
    const CustomAttributeItem& attribute = *filterable[static_cast<std::size_t>(filter_attr_idx)];
    QSet<QString> values;
    bool emptySeen = false;
    const auto collect = [&values, &emptySeen](const QList<QString>& from, int position) {
        if (position < 0 || position >= from.size())
            return;
        const QString& value = from[position];
        if (value.isEmpty())
            emptySeen = true;
        else
            values.insert(value);
    };
    for (const DeviceEntry* device : source.GetDevices())
    {
        collect(device->customAttributeValues, attribute.deviceIndex);
        if (attribute.abonentIndex >= 0)
            for (const AbonentEntry& abonent : device->abonents)
                collect(abonent.customAttributeValues, attribute.abonentIndex);
    }
    const auto filter = m_customAttributeFilters.find(&attribute);
    const auto included = [this, &filter](const QString& value) {
        return filter == m_customAttributeFilters.end() || filter->second.contains(value);
    };
    const auto item = [&included](const QString& value) {
        return QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("included"), included(value)}};
    };
    std::vector<QString> ordered(values.cbegin(), values.cend());
    std::sort(ordered.begin(), ordered.end(),
              [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    QVariantList list;
    list.reserve(static_cast<qsizetype>(ordered.size()) + 1);
    if (emptySeen)
        list.append(item(QString()));
    for (const QString& value : ordered)
        list.append(item(value));
    return list;
}

const CustomAttributeItem* DevAboSlotSortFilterModel::FilterableAttribute(int role) const
{
    if (!m_tree || role < kFirstCustom)
        return nullptr;
    const IDeviceDataSource::CustomAttributes& all = m_tree->DataSource().GetDevAboColumnCustomAttributes();
    const auto n = static_cast<std::size_t>(role - kFirstCustom);
    if (n >= all.size() || all[n] == nullptr || all[n]->devAboFilterIndex < 0)
        return nullptr;
    return all[n];
}

void DevAboSlotSortFilterModel::setCustomAttributeIncludedValues(int filter_attr_role,
                                                                 std::vector<QString> included_values)
{
    const CustomAttributeItem* attribute = FilterableAttribute(filter_attr_role);
    if (attribute == nullptr)
        return;
    QSet<QString> included(included_values.cbegin(), included_values.cend());
    const auto [at, added] = m_customAttributeFilters.try_emplace(attribute, included);
    if (!added)
    {
        if (at->second == included)
            return;
        at->second = std::move(included);
    }
    invalidateRowsFilter();
}

void DevAboSlotSortFilterModel::setCustomAttributeIncludeAll(int filter_attr_role)
{
    const CustomAttributeItem* attribute = FilterableAttribute(filter_attr_role);
    if (attribute != nullptr && m_customAttributeFilters.erase(attribute) != 0)
        invalidateRowsFilter();
}

bool DevAboSlotSortFilterModel::exportToCsv(const QString& url_file_name)
{
    // The tree's export locks the tree for writing while it reads the rows.
    return !url_file_name.isEmpty() && m_tree && DevAboSlotTreeModel::WriteCsvFile(*m_tree, url_file_name, this);
}

bool DevAboSlotSortFilterModel::exportToXlsx(const QString& url_file_name, EntryType entry_type)
{
    if (url_file_name.isEmpty())
        return false;
    const QWriteLocker locker(&m_exportLock);
    const QString path = ExportFilePath(url_file_name);
    if (path.isEmpty())
        return false;
    switch (entry_type)
    {
    case EntryType::Device:
        return DevAboSlotTreeModel::ExportDevicesToXlsx(path, this);
    case EntryType::Abonent:
        return DevAboSlotTreeModel::ExportAbonentsToXlsx(path, this);
    case EntryType::Slot:
        return DevAboSlotTreeModel::ExportSlotsToXlsx(path, this);
    case EntryType::IcomAbonent:
        return DevAboSlotTreeModel::ExportAbonentsSlotsToXlsx(path, this);
    default:
        return false;
    }
}
} // namespace OrvAdmin::Ui
