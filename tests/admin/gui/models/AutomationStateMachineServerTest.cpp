// End to end: the program's state machine model, made by its GUI controller
// over its data manager and fed by the REST client, against the loopback
// test server. The view's create, edit, switch-off and remove go through
// REST; the server applies each and announces the whole record. After each
// the model equals one that loaded the server's machines afresh (rows,
// every stored field, the references and the members' marks).

#include "StateMachineWorld.h"

#include "../controller/LoopbackAdminFixture.h"
#include "../objects/EditTestSupport.h"

#include "brain/AdminBrain.h"
#include "brain/ProgramRestClient.h"
#include "core/StringConvert.h"
#include "datamanager/IntercomDataManager.h"
#include "entryobjects/AutomationStateMachineObject.h"
#include "qtsupport/QtText.h"

#include <QtQml/QJSEngine>

#include <nlohmann/json.hpp>

#include <memory>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class AutomationStateMachineServerTest : public LoopbackAdminFixture
{
protected:
    AutomationStateMachineServerTest() : LoopbackAdminFixture("sm-admin", "sm-pw") {}

    void SetUp() override
    {
        // The controller makes the manager and the model.
        recording.receivers.dataManager = nullptr;
        recording.receivers.gpio = nullptr;
        recording.receivers.stateMachines = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartOnServer());
        model = controller->StateMachines();
        ASSERT_NE(model, nullptr);
        m_tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(L"ws-sm"));
    }
    void TearDown() override
    {
        m_tester.reset();
        EndBrain();
    }

    // The server's devices, connections and machines, read by a session of
    // the test's own and loaded into a model of their own.
    std::unique_ptr<smmodeltest::SmWorld> LoadFresh()
    {
        const std::optional<std::vector<json>> answers =
            ReadInOwnSession({L"/api/devices", L"/api/orv_intercom/connections", L"/api/automation/state_machines"});
        if (!answers)
            return nullptr;
        const json config = {
            {"devices", (*answers)[0]},
            {"connections", (*answers)[1]},
            {"state_machines", (*answers)[2]},
        };
        const std::string text = config.dump();
        JSON::Value value;
        if (!entrytest::ParseConfigText(text, value))
            return nullptr;
        entrytest::ConfigRecords records = entrytest::ReadConfigRecords(value);
        auto fresh = std::make_unique<smmodeltest::SmWorld>(text);
        fresh->model.LoadStateMachines(
            std::make_shared<const std::vector<RestApi::AutomationStateMachine>>(std::move(records.stateMachines)));
        return fresh;
    }

    // Every row of the live model equals the fresh one's, and so do the
    // marks of the members both hold.
    void ExpectEqualToAFreshLoad(const char* after)
    {
        SCOPED_TRACE(after);
        const std::unique_ptr<smmodeltest::SmWorld> fresh = LoadFresh();
        ASSERT_NE(fresh, nullptr) << "the server's configuration could not be read";
        const auto& live = model->Rows();
        const auto& loaded = fresh->model.Rows();
        ASSERT_EQ(live.size(), loaded.size());
        for (std::size_t row = 0; row < live.size(); ++row)
        {
            const Ui::AutomationStateMachineEntry& a = *live[row];
            const Ui::AutomationStateMachineEntry& b = *loaded[row];
            EXPECT_EQ(a.data, b.data) << WideToUtf8(QtCommon::ToStdWString(a.data.id));
            EXPECT_EQ(std::tie(a.data.errorStr, a.data.validationErrorStr, a.data.triggerCounter),
                      std::tie(b.data.errorStr, b.data.validationErrorStr, b.data.triggerCounter));
            EXPECT_EQ(std::tie(a.startOnVarIds, a.onVarIds, a.offVarIds, a.referencedIds),
                      std::tie(b.startOnVarIds, b.onVarIds, b.offVarIds, b.referencedIds));
            EXPECT_EQ(a.index, row);
        }
        // The members the live manager holds read as the fresh ones do.
        std::map<QString, const Ui::IcomAbonentEntry*> freshMembers;
        for (Ui::IcomConnectionEntry* connection : fresh->connections->GetIcomConnectionsList())
            for (const Ui::IcomAbonentEntry& member : connection->members)
                freshMembers[member.id] = &member;
        for (Ui::IcomConnectionEntry* connection : controller->DataManager()->GetIcomConnectionsList())
            for (const Ui::IcomAbonentEntry& member : connection->members)
            {
                const auto found = freshMembers.find(member.id);
                if (found == freshMembers.end())
                    continue;
                EXPECT_EQ(member.automationNames, found->second->automationNames) << member.id.toStdString();
            }
    }

    Ui::AutomationStateMachineModel* model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(AutomationStateMachineServerTest, CreateChangeAndDeleteThroughRestEqualAFreshLoad)
{
    ASSERT_GT(model->rowCount(), 0) << "the load brings the generated machines";
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("the load"));
    Ui::IntercomDataManager& manager = *controller->DataManager();
    const int loaded = model->rowCount();

    // A new machine from the views' form.
    auto* form = new Ui::AutomationStateMachineObject(manager, nullptr);
    QJSEngine::setObjectOwnership(form, QJSEngine::CppOwnership);
    form->setUserName(QStringLiteral("Made end to end"));
    form->setEnabled(true);
    form->setComment(QStringLiteral("first"));
    form->setEventsOnId({QStringLiteral("ServerActive:A:On")});
    std::size_t completed = CompletedRequests();
    model->createStateMachine(form);
    delete form;
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return model->rowCount() == loaded + 1; }, "a create"));
    const quint64 created = model->getSwitchToCreatedIdPtr();
    ASSERT_NE(created, 0u);
    auto& entry = *reinterpret_cast<Ui::AutomationStateMachineEntry*>(created);
    EXPECT_EQ(entry.data.userName, "Made end to end");
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a create"));

    // An edit of its object, applied.
    Ui::AutomationStateMachineObject* object = Ui::AutomationStateMachineObject::ObjectOf(manager, entry);
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    object->setComment(QStringLiteral("second"));
    object->setActionsOff({QStringLiteral("ActivateServer:B")});
    completed = CompletedRequests();
    ASSERT_GE(object->applyChanges(false), 0);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return entry.data.comment == "second"; }, "a change"));
    EXPECT_FALSE(object->modified());
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a change"));

    // Switched off.
    completed = CompletedRequests();
    object->setActivated(false);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return !entry.data.enabled; }, "a switch-off"));
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a switch-off"));
    delete object;

    // Removed.
    completed = CompletedRequests();
    model->removeStateMachine(entry.data.id);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return model->rowCount() == loaded; }, "a delete"));
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a delete"));
}
} // namespace
} // namespace OrvAdmin::testdouble
