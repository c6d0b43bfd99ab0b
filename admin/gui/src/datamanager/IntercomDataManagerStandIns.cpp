/*
 * Passes device changes on to the slot tree model, and appends abonent records to their device
 * while indexing them by id.
 */
#include "datamanager/IntercomDataManager.h"

#include "qtsupport/QtText.h"
#include "rest_api/Abonent.h"

namespace OrvAdmin::Ui
{
void IntercomDataManager::NotifyDeviceChanged(const DeviceEntry& device, const QList<int>& roles, bool)
{
    m_devAboSlotTreeModel.OnDeviceEntryChanged(const_cast<DeviceEntry&>(device), roles);
}

void IntercomDataManager::AddAbonentEntries(DeviceEntry& device, const std::vector<RestApi::Abonent>& abonents, bool)
{
    for (const RestApi::Abonent& record : abonents)
    {
        // The index holds the entry's address, so the device must keep it in place as more are
        // appended. For a duplicate id try_emplace keeps the first entry.
        AbonentEntry& abonent = device.AppendAbonent(record, QtCommon::ToStdWString(device.data.deviceId));
        (void)m_abonents.try_emplace(abonent.data.abonentId, &abonent);
    }
}

QList<int> IntercomDataManager::UpdateDeviceCustomAttributes(DeviceEntry&,
                                                             const std::map<std::wstring, std::wstring>&) const
{
    return {};
}
} // namespace OrvAdmin::Ui
