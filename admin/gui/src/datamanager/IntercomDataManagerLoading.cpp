// The loaded lists behind the custom attributes and the automation editors,
// the session's pre-fade listening, and the controlled and remote-controlled
// flags the control cells and the remote panels drive.

#include "datamanager/IntercomDataManager.h"

#include "entries/ObjectEntry.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/AutomationCapabilities.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/PflParams.h"

#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
QList<int> RoleList(Role role)
{
    return {static_cast<int>(role)};
}

std::vector<AutomationCapabilityItem>
CapabilityItems(const std::vector<OrvanelCommon::Automation::CapabilityDescriptor>& records)
{
    std::vector<AutomationCapabilityItem> items;
    items.reserve(records.size() + 1);
    for (const OrvanelCommon::Automation::CapabilityDescriptor& record : records)
        items.emplace_back(record);
    return items;
}
} // namespace

// ---------------------------------------------------------------------------
// Loaded lists

void IntercomDataManager::LoadCustomAttributes(SharedRecords<OrvanelCommon::CustomAttribute> attributes)
{
    // A load starts here: everything the new definitions number goes first.
    ResetData(nullptr);
    ApplyCustomAttributes(*attributes, true);
}

void IntercomDataManager::LoadAutomationCapabilities(
    SharedRecord<OrvanelCommon::Automation::AutomationCapabilities> caps)
{
    m_automationEvents = CapabilityItems(caps->events);
    m_automationActions = CapabilityItems(caps->actions);
    // Mail is sent by the client's own action, which the server does not
    // offer.
    m_automationActions.emplace_back(QStringLiteral("SendMail"), tr("Send mail"), QString(),
                                     std::vector<OrvanelCommon::Ui::AutomationParameterType>{});
    m_automationVariables = CapabilityItems(caps->variables);
}

// ---------------------------------------------------------------------------
// Session data

void IntercomDataManager::ApplySessionData(const RestApi::PflParams& info)
{
    const QString abonentId = QtCommon::ToQString(info.AbonentId);
    if (m_pflParams.abonentId() != abonentId)
        SetAbonentPflType(m_pflParams.abonentId(), OrvanelCommon::Ui::PflType::Off);
    m_pflParams.Set(abonentId, OrvanelCommon::Ui::PflTypeTable().Convert(info.PflType));
    SetAbonentPflType(abonentId, m_pflParams.pflType());
    Q_EMIT pflParamsChanged();
}

void IntercomDataManager::SetAbonentPflType(const QString& abonentId, OrvanelCommon::Ui::PflType type)
{
    AbonentEntry* abonent = FindAbonent(abonentId);
    if (abonent == nullptr)
        return;
    if (abonent->data.pflType != type)
    {
        abonent->data.pflType = type;
        EmitObjectSignal(abonent->object, "pflTypeChanged()");
        OnAbonentChanged(*abonent, RoleList(Role::PflType), false);
    }
    if (abonent->device->UpdatePflTypeAggregated())
        m_devAboSlotTreeModel.OnDeviceEntryChanged(*abonent->device, RoleList(Role::PflType));
}

// ---------------------------------------------------------------------------
// Controlled abonents

bool IntercomDataManager::AnyAbonentControlled(const DeviceEntry& device)
{
    for (const AbonentEntry& abonent : device.abonents)
        if (abonent.data.controlled)
            return true;
    return false;
}

void IntercomDataManager::NotifyAbonentControlledChanged(AbonentEntry& abonent)
{
    OnAbonentChanged(abonent, RoleList(Role::Controlled), false);
    EmitObjectSignal(abonent.object, "controlledChanged()");
}

void IntercomDataManager::NotifyDeviceAnyAbonentControlledChanged(DeviceEntry& device)
{
    m_devAboSlotTreeModel.OnDeviceEntryChanged(device, RoleList(Role::Controlled));
    EmitObjectSignal(device.object, "anyAbonentControlledChanged()");
}

void IntercomDataManager::SetAbonentControlled(const std::wstring& abonentId, bool controlled)
{
    AbonentEntry* abonent = FindAbonent(QtCommon::ToQString(abonentId));
    if (abonent == nullptr || abonent->data.controlled == controlled)
        return;
    abonent->data.controlled = controlled;
    NotifyAbonentControlledChanged(*abonent);
    DeviceEntry& device = *abonent->device;
    const bool any = controlled || AnyAbonentControlled(device);
    if (any == device.data.controlled)
        return;
    device.data.controlled = any;
    NotifyDeviceAnyAbonentControlledChanged(device);
}

void IntercomDataManager::OnAbonentAssignedToControlCell(const std::wstring& abonentId)
{
    SetAbonentControlled(abonentId, true);
}

void IntercomDataManager::OnAbonentRemovedFromAllControlCells(const std::wstring& abonentId)
{
    SetAbonentControlled(abonentId, false);
}

void IntercomDataManager::OnAbonentRemovedDeviceNotify(const std::wstring& deviceId)
{
    DeviceEntry* device = FindDevice(QtCommon::ToQString(deviceId));
    if (device == nullptr)
        return;
    const bool any = AnyAbonentControlled(*device);
    if (any == device->data.controlled)
        return;
    device->data.controlled = any;
    NotifyDeviceAnyAbonentControlledChanged(*device);
}

void IntercomDataManager::OnControlledAbonentsReset(const std::set<std::wstring>& abonentIds)
{
    for (auto& [id, device] : m_devices)
    {
        if (device.data.controlled)
        {
            device.data.controlled = false;
            NotifyDeviceAnyAbonentControlledChanged(device);
        }
        for (AbonentEntry& abonent : device.abonents)
            if (abonent.data.controlled)
            {
                abonent.data.controlled = false;
                NotifyAbonentControlledChanged(abonent);
            }
    }
    for (const std::wstring& id : abonentIds)
    {
        AbonentEntry* abonent = FindAbonent(QtCommon::ToQString(id));
        if (abonent == nullptr || abonent->data.controlled)
            continue;
        abonent->data.controlled = true;
        NotifyAbonentControlledChanged(*abonent);
        if (!abonent->device->data.controlled)
        {
            abonent->device->data.controlled = true;
            NotifyDeviceAnyAbonentControlledChanged(*abonent->device);
        }
    }
}

// ---------------------------------------------------------------------------
// Remote-controlled devices

void IntercomDataManager::NotifyDeviceRemoteControlledChanged(DeviceEntry& device)
{
    const QList<int> roles = RoleList(Role::DeviceVx6xxRemoteControlled);
    m_devAboSlotTreeModel.OnDeviceEntryChanged(device, roles);
    for (const AbonentEntry& abonent : device.abonents)
        OnAbonentChanged(abonent, roles, true);
    EmitObjectSignal(device.object, "vx6xxRemoteControlledChanged()");
}

void IntercomDataManager::SetDeviceRemoteControlled(const std::wstring& deviceId, bool controlled)
{
    const QString id = QtCommon::ToQString(deviceId);
    DeviceEntry* device = FindDevice(id);
    if (device == nullptr || device->data.vx6xxRemoteControlled == controlled)
        return;
    device->data.vx6xxRemoteControlled = controlled;
    NotifyDeviceRemoteControlledChanged(*device);
    Q_EMIT vx6xxRemoteControlledChanged(id, controlled);
}

void IntercomDataManager::OnDeviceAssignedToRemote(const std::wstring& deviceId)
{
    SetDeviceRemoteControlled(deviceId, true);
    Q_EMIT vx6xxRemoteControlledChanged(QtCommon::ToQString(deviceId), true);
}

void IntercomDataManager::OnDeviceRemovedFromRemote(const std::wstring& deviceId)
{
    SetDeviceRemoteControlled(deviceId, false);
    Q_EMIT vx6xxRemoteControlledChanged(QtCommon::ToQString(deviceId), false);
}

void IntercomDataManager::OnRemoteControlledDevicesReset(const std::set<std::wstring>& deviceIds)
{
    for (auto& [id, device] : m_devices)
        NotifyDeviceRemoteControlledChanged(device);
    for (const std::wstring& id : deviceIds)
        SetDeviceRemoteControlled(id, true);
}
} // namespace OrvAdmin::Ui
