// End to end: automation state machines beside the data manager, batch by
// batch against the loopback test server (the set-up is
// DataManagerServerFixture.h's). Machines are created, changed, switched
// off and deleted through REST, and announced with only the fields that
// changed; a connection made afterwards gets the names of the running
// machines that name its members. After each batch the state machine model
// (rows, every stored field, the references) and the members' automation
// names equal a fresh load, and unapplied edits on the objects of machines
// that stay survive every batch.

#include "DataManagerServerFixture.h"

#include "entries/AbonentEntry.h"
#include "entries/AutomationStateMachineEntry.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entryobjects/AutomationStateMachineObject.h"
#include "intercom/ConnectionSubtypeData.h"
#include "intercom/SlotAssignment.h"
#include "qtsupport/QtText.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_client/IRestClient.h"

#include <QtQml/QJSEngine>

#include <memory>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
const std::wstring kSmServerRunning = L"e2e-sm-running";
const std::wstring kSmServerStopped = L"e2e-sm-stopped";
const std::wstring kSmServerConnection = L"e2e-sm-connection";
const std::wstring kSmServerAutomationId = L"e2e_sm_auto";

// A machine whose actions set the state of the abonents in the connection
// of the automation id.
std::shared_ptr<RestApi::AutomationStateMachine> SmServerMachine(const std::wstring& id, bool enabled,
                                                                 const std::wstring& name,
                                                                 const std::vector<std::wstring>& abonents)
{
    auto machine = std::make_shared<RestApi::AutomationStateMachine>();
    machine->id = id;
    machine->enabled = enabled;
    machine->userName = name;
    machine->type = OrvanelCommon::AutomatonType::Full;
    machine->startActionsEnabled = false;
    machine->comment = L"made end to end";
    machine->eventsOnId.emplace();
    machine->actionsOnId.emplace();
    for (const std::wstring& abonent : abonents)
        machine->actionsOnId->push_back(L"SetAbonentState:Speak:" + abonent + L":" + kSmServerAutomationId);
    machine->eventsOnId->push_back(L"ServerActive:A:On");
    machine->errorStr = L"";
    machine->validationErrorStr = L"";
    machine->triggerCounter = 0;
    return machine;
}

class DataManagerStateMachineServerTest : public DataManagerServerFixture
{
protected:
    // Two abonents no connection holds, which the machines name and the
    // connection of the batches joins.
    std::vector<std::wstring> m_named;
    // Objects of machines holding an unapplied edit.
    std::vector<std::unique_ptr<Ui::AutomationStateMachineObject>> m_edited;

    std::vector<ServerBatch> StateMachineBatches();

    void EditObjectOf(const std::wstring& id)
    {
        Ui::AutomationStateMachineEntry* entry = stateMachines->FindEntry(QtCommon::ToQString(id));
        ASSERT_NE(entry, nullptr) << WideToUtf8(id);
        Ui::AutomationStateMachineObject* object = Ui::AutomationStateMachineObject::ObjectOf(*live, *entry);
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        m_edited.emplace_back(object);
        object->setStartConditionOn(kSmServerEdit);
        ASSERT_TRUE(object->modified());
    }
    void ExpectMachineEditsKept(const char* after) const
    {
        SCOPED_TRACE(after);
        for (const auto& object : m_edited)
        {
            EXPECT_EQ(object->startConditionOn(), kSmServerEdit);
            EXPECT_TRUE(object->modified());
        }
    }

    static inline const QString kSmServerEdit = QStringLiteral("(0) | (1)");
};

std::vector<ServerBatch> DataManagerStateMachineServerTest::StateMachineBatches()
{
    using nlohmann::json;
    return {
        {"state machines created through REST, a running one and a stopped one",
         [this](Ui::IntercomDataManager&, RestApi::IRestClient& rest) {
             return std::vector<int>{
                 rest.CreateAutomationStateMachine(SmServerMachine(kSmServerRunning, true, L"Running", m_named)),
                 rest.CreateAutomationStateMachine(
                     SmServerMachine(kSmServerStopped, false, L"Stopped", {m_named.front()}))};
         },
         {},
         {},
         ServerFollow::Notifications},
        // The running machine names the abonents of a connection made now:
        // its members get the machine's name.
        {"a connection made after the machines",
         [this](Ui::IntercomDataManager&, RestApi::IRestClient& rest) {
             RestApi::OrvIntercomConnection record;
             record.id = kSmServerConnection;
             record.connectionType = OrvanelCommon::IntercomConnectionType::PartnerConnection;
             record.commutationType = OrvanelCommon::IntercomCommutationType::Intercom;
             record.name = L"Named by the machines";
             record.automationId = kSmServerAutomationId;
             record.subtypeData = OrvanelCommon::ConnectionSubtypeData{OrvanelCommon::SubtypeNone{}};
             for (const std::wstring& abonent : m_named)
             {
                 RestApi::OrvIntercomConnection::AbonentInfo& member = record.abonents.emplace_back();
                 member.abonentId = abonent;
                 member.type = OrvanelCommon::AbonentType::Abonent;
                 member.ioMode = OrvanelCommon::IntercomIoMode::Io;
                 member.slot =
                     OrvanelCommon::SlotAssignment::FromFreeSlotType(OrvanelCommon::FreeChannelSlotType::Permanent);
             }
             return std::vector<int>{rest.CreateOrvIntercomConnections(
                 std::make_shared<std::vector<RestApi::OrvIntercomConnection>>(1, record))};
         },
         {},
         [](Ui::IntercomDataManager& fresh) {
             bool found = false;
             for (Ui::IcomConnectionEntry* connection : fresh.GetIcomConnectionsList())
                 if (connection->data.connectionId == QtCommon::ToQString(kSmServerConnection))
                     for (const Ui::IcomAbonentEntry& member : connection->members)
                     {
                         found = true;
                         EXPECT_EQ(member.GetAutomationNamesText(), QStringLiteral("Running"));
                     }
             EXPECT_TRUE(found);
         },
         ServerFollow::Notifications},
        {"state machines renamed, counted and switched on through REST",
         [this](Ui::IntercomDataManager&, RestApi::IRestClient& rest) {
             auto running = SmServerMachine(kSmServerRunning, true, L"Renamed", m_named);
             running->triggerCounter = 42;
             return std::vector<int>{rest.ChangeAutomationStateMachine(running),
                                     rest.ChangeAutomationStateMachine(
                                         SmServerMachine(kSmServerStopped, true, L"Started", {m_named.front()}))};
         },
         {},
         {},
         ServerFollow::Notifications},
        // The real server sends the id and what changed: a comment alone
        // keeps the machine's references, and a machine switched off lets
        // its members go.
        {"state machines announced with only the changed fields",
         {},
         {},
         {},
         ServerFollow::Notifications,
         {},
         [](json& configuration, Ui::IntercomDataManager&) {
             json& records = ServerRecords(configuration, "state_machines");
             json notifications = json::array();
             const auto change = [&records, &notifications](const std::string& id, const json& fields) {
                 json* stored = ServerRecord(records, "Id", id);
                 if (stored == nullptr)
                 {
                     ADD_FAILURE() << "no machine " << id;
                     return;
                 }
                 json machine = {{"Id", id}};
                 for (const auto& [key, value] : fields.items())
                 {
                     machine[key] = value;
                     (*stored)[key] = value;
                 }
                 notifications.push_back({{"Type", "AutomationStateMachineChangeNotify"}, {"StateMachine", machine}});
             };
             change(WideToUtf8(kSmServerRunning), {{"Comment", "commented by the server"}});
             change(WideToUtf8(kSmServerRunning), {{"TriggerCounter", 43}});
             change(WideToUtf8(kSmServerStopped), {{"Enabled", false}});
             // A machine of the configuration reports a run-time error.
             std::string generated;
             for (const json& machine : records)
                 if (machine.value("Id", std::string()).rfind("e2e-", 0) != 0)
                 {
                     generated = machine.value("Id", std::string());
                     break;
                 }
             if (!generated.empty())
                 change(generated, {{"ErrorStr", "Failed at the server"}});
             return notifications;
         }},
        {"state machines deleted through REST",
         [this](Ui::IntercomDataManager&, RestApi::IRestClient& rest) {
             std::vector<int> requests{rest.DeleteAutomationStateMachine(kSmServerStopped)};
             for (const Ui::AutomationStateMachineEntry* entry : stateMachines->Rows())
                 if (!entry->data.id.startsWith(QStringLiteral("e2e-")) && entry != stateMachines->Rows().back())
                 {
                     requests.push_back(rest.DeleteAutomationStateMachine(QtCommon::ToStdWString(entry->data.id)));
                     break;
                 }
             return requests;
         },
         {},
         {},
         ServerFollow::Notifications},
    };
}

TEST_P(DataManagerStateMachineServerTest, AfterEachStateMachineBatchTheModelAndTheManagerEqualAFreshLoad)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSessionData());
    ASSERT_GT(stateMachines->rowCount(), 0) << "the load brings the generated machines";
    for (Ui::DeviceEntry* device : live->GetDevices())
        for (const Ui::AbonentEntry& abonent : device->abonents)
            if (m_named.size() < 2 && ServerSpareAbonent(abonent))
                m_named.push_back(QtCommon::ToStdWString(abonent.data.abonentId));
    ASSERT_EQ(m_named.size(), 2u) << "the configuration has abonents without connections";
    // The last machine of the configuration holds an unapplied edit
    // throughout; the running one from its creation on.
    ASSERT_NO_FATAL_FAILURE(EditObjectOf(QtCommon::ToStdWString(stateMachines->Rows().back()->data.id)));
    const std::vector<ServerBatch> batches = StateMachineBatches();
    for (const ServerBatch& batch : batches)
    {
        ASSERT_NO_FATAL_FAILURE(RunBatch(batch));
        ExpectMachineEditsKept(batch.name);
        if (&batch == &batches.front())
        {
            ASSERT_NO_FATAL_FAILURE(EditObjectOf(kSmServerRunning));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DataManagerStateMachineServerTest, ::testing::ValuesIn(ServerSizes()),
                         ServerSizeName);
} // namespace
} // namespace OrvAdmin::testdouble
