#pragma once
// Connection records over the generated devices for the connection tests,
// and a fixture whose manager holds the generated devices and layouts and
// a list of connections made here; a second manager loaded from scratch
// with the same lists is what a change must leave the first one equal to.

#include "DataManagerCompare.h"
#include "DataManagerDeviceRecords.h"

#include "entries/MatrixButtonEntry.h"
#include "entryobjects/IcomAbonentObject.h"
#include "entryobjects/IcomAbonentObjects.h"
#include "entryobjects/IcomConnectionObject.h"
#include "entryobjects/IcomConnectionObjects.h"
#include "qtsupport/QtText.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"

#include <QtTest/QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace datamanagertest
{
using ConnectionRecord = RestApi::OrvIntercomConnection;
using MemberRecord = RestApi::OrvIntercomConnection::AbonentInfo;

// A member on the abonent's channel slots, or on a free slot of `freeType`
// when no numbers are given.
inline MemberRecord ConnectionMember(
    const QString& abonentId, std::vector<std::uint32_t> slots = {},
    OrvanelCommon::IntercomIoMode ioMode = OrvanelCommon::IntercomIoMode::Io,
    OrvanelCommon::FreeChannelSlotType freeType = OrvanelCommon::FreeChannelSlotType::Permanent)
{
    MemberRecord member;
    member.abonentId = QtCommon::ToStdWString(abonentId);
    member.type = OrvanelCommon::AbonentType::Abonent;
    member.ioMode = ioMode;
    member.inGain = 1.5f;
    member.outGain = -2.0f;
    member.role = OrvanelCommon::IntercomRole::Default;
    member.connectionState = OrvanelCommon::IntercomConnectionState::Off;
    member.slotName = L"key";
    member.slot = slots.empty() ? OrvanelCommon::SlotAssignment::FromFreeSlotType(freeType)
                                : OrvanelCommon::SlotAssignment::FromSlotList(slots);
    return member;
}

inline ConnectionRecord ConnectionOf(const std::wstring& id, std::vector<MemberRecord> members,
                                     OrvanelCommon::IntercomConnectionType type =
                                         OrvanelCommon::IntercomConnectionType::PartnerConnection,
                                     OrvanelCommon::IntercomCommutationType commutation =
                                         OrvanelCommon::IntercomCommutationType::Intercom)
{
    ConnectionRecord record;
    record.id = id;
    record.connectionType = type;
    record.commutationType = commutation;
    record.name = id + L" name";
    record.description = id + L" description";
    record.blocked = false;
    record.autoMuteEnabled = false;
    record.automationId = id + L"_auto";
    record.abonents = std::move(members);
    return record;
}

inline SharedRecords<RestApi::OrvIntercomConnection> SharedConnections(std::vector<ConnectionRecord> connections)
{
    return std::make_shared<const std::vector<ConnectionRecord>>(std::move(connections));
}

class ConnectionRecordsFixture : public DeviceRecordsFixture
{
protected:
    ConnectionRecordsFixture() { Restart(); }

    // A new manager with the generated devices and layouts: a load of
    // connections over slots that held connections is a fault of its own.
    void Restart()
    {
        objects.clear();
        testers.clear();
        manager = std::make_unique<IntercomDataManager>(client, bridge);
        InstallTreeColumns();
        LoadGenerated();
    }

    ~ConnectionRecordsFixture() override
    {
        objects.clear();
        fresh.reset();
    }

    // Abonents of the generated devices: paged ones (channel slots that grow
    // a page at a time) on devices other than VX-602 and VX-616S.
    std::vector<AbonentEntry*> PagedAbonents() const
    {
        std::vector<AbonentEntry*> found;
        for (DeviceEntry* device : manager->GetDevices())
            for (AbonentEntry& abonent : device->abonents)
                if (abonent.hasChannelSlots && abonent.CanAddChannelSlotsPage() && !device->isVx616S &&
                    device->data.deviceType != OrvanelCommon::Ui::DeviceType::VX602)
                    found.push_back(&abonent);
        return found;
    }

    // The manager's connection list replaced by `connections`, as a load.
    void LoadConnections(std::vector<ConnectionRecord> connections)
    {
        manager->LoadConnections(SharedConnections(std::move(connections)));
    }

    // A manager loaded from scratch with the generated devices and layouts
    // and `connections`; the differences of the fixture's manager from it.
    ManagerDifferences DifferencesFromLoad(std::vector<ConnectionRecord> connections)
    {
        fresh = std::make_unique<IntercomDataManager>(client, bridge);
        fresh->DevAboSlotTree().SetColumns(devabotest::DevAboTreeColumns());
        fresh->DevAboSlotTree().SetRoleNames(devabotest::DevAboTreeRoleList());
        fresh->LoadDevices(SharedDevices(GeneratedRecords().devices));
        fresh->LoadMatrixLayouts(SharedLayouts(GeneratedRecords().layouts));
        fresh->LoadConnections(SharedConnections(std::move(connections)));
        return CompareManagers(*manager, *fresh);
    }

    IcomConnectionEntry* Connection(const QString& id) const
    {
        for (IcomConnectionEntry* connection : manager->GetIcomConnectionsList())
            if (connection->data.connectionId == id)
                return connection;
        return nullptr;
    }

    // The objects, made as the views make them; they go with the fixture,
    // before the manager.
    IcomConnectionObject& ConnectionObject(IcomConnectionEntry& connection)
    {
        auto* object = GetIcomConnectionObject(*manager, connection);
        objects.emplace_back(object);
        return *object;
    }
    IcomAbonentObject& MemberObject(IcomAbonentEntry& member)
    {
        auto* object = GetIcomAbonentObject(*manager, member);
        objects.emplace_back(object);
        return *object;
    }

    std::unique_ptr<IntercomDataManager> fresh;
};
} // namespace datamanagertest
