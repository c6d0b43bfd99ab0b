/*
 * Decides which rows of an abonents table the proxy shows. Each row's entry is reached through the
 * address the source serves under Role::EntryPtr, tested against the two exclusion flags, and
 * handed to the base's filter if it passes. Both flag setters go through SetFlag, which filters
 * the rows again after a real change.
 */
#include "models/AbonentsSortFilterModel.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "qtsupport/UiEnums.h"

#include <variant>

namespace OrvAdmin::Ui
{
const AbonentDectSpecificData* DectHandsetData(const AbonentEntry& abonent)
{
    if (abonent.device->data.deviceType != OrvanelCommon::Ui::DeviceType::DECT)
        return nullptr;
    // Null as well when the device is DECT but the variant holds another kind of data.
    return std::get_if<AbonentDectSpecificData>(&abonent.data.specific);
}

AbonentsSortFilterModel::AbonentsSortFilterModel(QObject* parent) : BaseSortFilterProxyModel(parent) {}

AbonentsSortFilterModel::~AbonentsSortFilterModel() = default;

void AbonentsSortFilterModel::SetFlag(bool& member, bool value, void (AbonentsSortFilterModel::*changed)())
{
    if (member == value)
        return;
    // Stored before the signal, so a handler that reads the property back gets the new value.
    member = value;
    Q_EMIT(this->*changed)();
    if (sourceBaseItemModel() != nullptr)
        invalidateRowsFilter();
}

void AbonentsSortFilterModel::setExcludeDectRouterAbonents(bool value)
{
    SetFlag(m_excludeDectRouterAbonents, value, &AbonentsSortFilterModel::excludeDectRouterAbonentsChanged);
}

void AbonentsSortFilterModel::setExcludeUnavailableAbonents(bool value)
{
    SetFlag(m_excludeUnavailableAbonents, value, &AbonentsSortFilterModel::excludeUnavailableAbonentsChanged);
}

bool AbonentsSortFilterModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const
{
    const QModelIndex index = columnLayer().index(source_row, 0, source_parent);
    if (!index.isValid())
        return false;
    const EntryBase* entry = EntryFromAddress(index.data(static_cast<int>(Role::EntryPtr)).toULongLong());
    // The type must be checked before the cast below, which checks nothing itself.
    if (entry == nullptr || entry->type != EntryType::Abonent)
        return false;
    const auto& abonent = *static_cast<const AbonentEntry*>(entry);
    // An abonent without handset data has a null dect and passes this test even with the flag set.
    if (const AbonentDectSpecificData* dect = DectHandsetData(abonent);
        m_excludeDectRouterAbonents && dect != nullptr &&
        dect->dectAbonentType == OrvanelCommon::Ui::DectAbonentType::Router)
        return false;
    if (m_excludeUnavailableAbonents && !abonent.data.available)
        return false;
    return BaseSortFilterProxyModel::filterAcceptsRow(source_row, source_parent);
}
} // namespace OrvAdmin::Ui
