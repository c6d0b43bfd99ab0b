#pragma once
// The automation state machine model as the GUI controller wires it, over
// the entries of one configuration (given as the text ConfigEntries reads)
// with both trees over them, every model checked by a tester; and what the
// marks of the connection members, slots, abonents and devices read.

#include "../controller/RecordingReceivers.h"
#include "../entries/ConfigEntries.h"
#include "ConnectionTreeSource.h"
#include "DevAboTreeSource.h"

#include "RecordingRequestClient.h"
#include "entries/SlotEntry.h"
#include "models/AutomationStateMachineModel.h"
#include "models/DevAboSlotTreeModel.h"
#include "objects/IDeviceDataSource.h"

#include <QtTest/QAbstractItemModelTester>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace smmodeltest
{
using namespace OrvAdmin::Ui;

// The devices of a configuration's entries in id order, rows numbered.
class SmDeviceSource final : public IDeviceDataSource
{
public:
    explicit SmDeviceSource(entrytest::ConfigEntries& entries) : m_entries(entries)
    {
        for (auto& [id, device] : entries.devices)
        {
            device.index = m_rows.size();
            m_rows.push_back(&device);
        }
    }
    const Devices& GetDevices() const override { return m_rows; }
    DeviceEntry* FindDevice(const QString& id) const override
    {
        const auto found = m_entries.devices.find(id);
        return found == m_entries.devices.end() ? nullptr : &found->second;
    }
    AbonentEntry* FindAbonent(const QString& id) const override { return m_entries.FindAbonent(id); }
    const CustomAttributes& GetDevAboColumnCustomAttributes() const override { return m_attributes; }
    const CustomAttributes& GetDevAboFilterCustomAttributes() const override { return m_attributes; }
    bool checkConnect(const QList<quint64>&, quint64, bool, bool, bool) const override { return false; }

private:
    entrytest::ConfigEntries& m_entries;
    Devices m_rows;
    CustomAttributes m_attributes;
};

// The entries of one configuration with both trees over them and the model
// over the lot, as the GUI controller wires it. The model is checked by a
// tester; the trees only when asked (a tester walks a whole tree at every
// signal of it).
enum class SmTreeTesters
{
    None,
    Both,
};

struct SmWorld
{
    explicit SmWorld(const std::string& configText, SmTreeTesters treeTesters = SmTreeTesters::None)
        : connections(std::make_unique<conntreetest::ConnectionTreeSource>(entrytest::LoadConfigEntries(configText))),
          devices(*connections->Entries()),
          deviceTree(devices),
          connectionTree(*connections),
          model(AutomationStateMachineModel::Links{client, bridge, *connections, devices, deviceTree, connectionTree,
                                                   [this](const DeviceEntry& device, const QList<int>& roles) {
                                                       deviceChanges.emplace_back(device.data.deviceId, roles);
                                                   }})
    {
        deviceTree.SetColumns(devabotest::DevAboTreeColumns());
        deviceTree.SetRoleNames(devabotest::DevAboTreeRoleList());
        connections->InstallColumns(connectionTree);
        std::vector<QAbstractItemModel*> tested{&model};
        if (treeTesters == SmTreeTesters::Both)
            tested.insert(tested.end(), {&deviceTree, &connectionTree});
        for (QAbstractItemModel* each : tested)
            testers.push_back(
                std::make_unique<QAbstractItemModelTester>(each, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    ~SmWorld() { testers.clear(); }

    entrytest::ConfigEntries& Entries() { return *connections->Entries(); }

    // Every member's names and every device's, abonent's and slot's flag,
    // by id.
    std::map<QString, QString> Marks()
    {
        std::map<QString, QString> marks;
        for (IcomConnectionEntry* connection : connections->GetIcomConnectionsList())
            for (const IcomAbonentEntry& member : connection->members)
                if (!member.automationNames.empty())
                    marks[member.id] = member.GetAutomationNamesText();
        for (DeviceEntry* device : devices.GetDevices())
        {
            if (device->usedInAutomation)
                marks[device->data.deviceId] = "device";
            for (const AbonentEntry& abonent : device->abonents)
            {
                if (abonent.usedInAutomation)
                    marks[abonent.data.abonentId] = "abonent";
                for (const auto* list : {&abonent.channelSlots, &abonent.freeSlots})
                    for (const SlotEntry& slot : *list)
                        if (slot.usedInAutomation)
                            marks[slot.GetId()] = "slot";
            }
        }
        return marks;
    }

    std::unique_ptr<conntreetest::ConnectionTreeSource> connections;
    SmDeviceSource devices;
    DevAboSlotTreeModel deviceTree;
    conntreetest::DrivenConnectionsTree connectionTree;
    RestApi::testdouble::RecordingRequestClient client;
    std::shared_ptr<OrvAdmin::testdouble::CallLog> log = std::make_shared<OrvAdmin::testdouble::CallLog>();
    OrvAdmin::testdouble::RecordingBridge bridge{log};
    std::vector<std::pair<QString, QList<int>>> deviceChanges;
    AutomationStateMachineModel model;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};
} // namespace smmodeltest
