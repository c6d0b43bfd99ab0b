// The editor operations that need the manager's models or walk its entries:
// a slot's collapsed flag, the removal of a connection member, the channel
// gain resets of a device, and the edit handler of the two trees.

#include "datamanager/IntercomDataManager.h"

#include "entries/AbonentEntry.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/SlotEntry.h"
#include "qtsupport/QtText.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_client/IRestClient.h"

#include <cstddef>
#include <memory>
#include <set>
#include <vector>

namespace OrvAdmin::Ui
{
void IntercomDataManager::InstallEditHandlers()
{
    const auto handler = [this](EntryBase& entry, const QVariant& value, int role) {
        return ApplyEntryRoleEdit(entry, value, role);
    };
    m_devAboSlotTreeModel.SetEditHandler(handler);
    m_icomConnectionsTreeModel.SetEditHandler(handler);
}

void IntercomDataManager::SetSlotCollapsed(SlotEntry& slot, bool collapsed)
{
    if (slot.collapsed == collapsed)
        return;
    // What the slot's children are follows the flag: they leave the tree
    // before it changes and come back after.
    m_devAboSlotTreeModel.RemoveSlotRow(slot);
    slot.collapsed = collapsed;
    m_devAboSlotTreeModel.InsertSlotRow(slot);
}

int IntercomDataManager::RemoveConnectionMember(const IcomAbonentEntry& member)
{
    const IcomConnectionEntry& connection = *member.connection;
    // A two-party connection without one of its parties is none.
    if (connection.data.connectionType == OrvanelCommon::Ui::IntercomConnectionType::PartnerConnection)
        return static_cast<IUiDataEditor&>(*this).RemoveConnection(connection);

    auto request = std::make_shared<std::vector<RestApi::OrvIntercomConnection>>(1);
    RestApi::OrvIntercomConnection& record = request->front();
    connection.FillRestConnectionIds(record);
    // The entry wrote one element per member, in member order.
    std::size_t position = 0;
    for (const IcomAbonentEntry& other : connection.members)
    {
        if (&other == &member)
            break;
        ++position;
    }
    if (position >= connection.members.size() || position >= record.abonents.size())
        return -1;
    record.abonents.erase(record.abonents.begin() + static_cast<std::ptrdiff_t>(position));
    return m_restClient.ChangeOrvIntercomConnections(request);
}

void IntercomDataManager::ResetChannelSpeakerGain(const DeviceEntry& device) { ResetChannelGain(device, false); }

void IntercomDataManager::ResetChannelMicGain(const DeviceEntry& device) { ResetChannelGain(device, true); }

void IntercomDataManager::ResetChannelGain(const DeviceEntry& device, bool microphone)
{
    auto request = std::make_shared<std::vector<RestApi::OrvIntercomConnection>>();
    // Every member once, however many of the device's slots and nodes reach
    // it, and each one the slots reach: a slot may take part in several
    // connections.
    std::set<const IcomAbonentEntry*> seen;
    const auto reset = [&](const IcomAbonentEntry& member) {
        if (!member.channelLink || !seen.insert(&member).second)
            return;
        const IcomChannelData& channel = member.channelLink->data;
        if ((microphone ? channel.inGain : channel.outGain) == 0.0f)
            return;
        RestApi::OrvIntercomConnection record;
        RestApi::OrvIntercomConnection::AbonentInfo* element = member.FillRestConnection(record, false);
        if (element == nullptr)
            return;
        (microphone ? element->inGain : element->outGain) = 0.0f;
        request->push_back(std::move(record));
    };
    for (const AbonentEntry& abonent : device.abonents)
        abonent.EnumerateSlots([&reset](const SlotEntry& slot) { slot.EnumerateConnections(reset); });
    // Sent also when empty; the outcome is the server's notifications.
    (void)m_restClient.ChangeOrvIntercomConnections(request);
}
} // namespace OrvAdmin::Ui
