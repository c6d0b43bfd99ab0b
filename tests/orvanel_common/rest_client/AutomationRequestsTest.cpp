// The automation operations against the loopback test server.

#include "RequestsTestSupport.h"

#include "rest_api/AutomationCapabilities.h"
#include "rest_api/AutomationStateMachine.h"

#include <functional>

namespace
{
using namespace RestApi;
using OrvanelCommon::Automation::AutomationCapabilities;
using OrvanelCommon::Event::SharedList;
using resttest::json;

class AutomationRequestsTest : public resttest::RequestsTest
{
};

TEST_F(AutomationRequestsTest, ReadsDeliverWhatTheServerHolds)
{
    const int capabilities = m_client->GetAutomationCapabilities();
    const int machines = m_client->GetAutomationStateMachines();
    Drain();
    const auto received = Data<std::shared_ptr<AutomationCapabilities>>(capabilities);
    const auto list = Data<SharedList<AutomationStateMachine>>(machines);
    ASSERT_TRUE(received && list);
    EXPECT_EQ(*received, ServerRecord<AutomationCapabilities>(L"/api/automation/capabilities"));
    EXPECT_EQ(list->size(), 3u);
    EXPECT_EQ(*list, ServerList<AutomationStateMachine>(L"/api/automation/state_machines"));
    std::vector<int> reports = m_session->Reports();
    std::sort(reports.begin(), reports.end());
    EXPECT_EQ(reports, (std::vector<int>{15, 16}));
    EXPECT_TRUE(Logged(4, L"Automation capabilities received"));
    EXPECT_TRUE(Logged(4, L"Automation state machines received"));
}

TEST_F(AutomationRequestsTest, ChangesSendTheWritersTextAndLogTheirLines)
{
    auto existing = std::make_shared<AutomationStateMachine>(
        ServerList<AutomationStateMachine>(L"/api/automation/state_machines")[1]);
    auto created = std::make_shared<AutomationStateMachine>(*existing);
    created->id = L"sm new";
    created->userName.reset();
    (void)ServerRequests();
    ExpectSent({
        {[&] { return m_client->ChangeAutomationStateMachine(existing); }, "PUT", "/api/automation/state_machine",
         Written(*existing), L"Automation state machine changed: " + existing->id.value_or(L"")},
        {[&] { return m_client->CreateAutomationStateMachine(created); }, "POST", "/api/automation/state_machine",
         Written(*created), L"Automation state machine created: "},
        {[&] { return m_client->DeleteAutomationStateMachine(L"sm/0002"); }, "DELETE",
         "/api/automation/state_machine/sm%2F0002", nullptr, L"Automation state machine removed: sm/0002"},
    });
}

TEST_F(AutomationRequestsTest, RefusalsBusyRulesAndUnusableAnswers)
{
    ExpectRefused({
        [&] { return m_client->ChangeAutomationStateMachine(nullptr); },
        [&] { return m_client->CreateAutomationStateMachine(nullptr); },
        [&] { return m_client->DeleteAutomationStateMachine(L""); }, // would address the collection
    });

    Fault({{"kind", "delay"}, {"path", "*"}, {"ms", 300}});
    auto machine = std::make_shared<AutomationStateMachine>();
    machine->id = L"sm-0000";
    EXPECT_GE(m_client->GetAutomationStateMachines(), 0);
    EXPECT_EQ(m_client->GetAutomationStateMachines(), -1);
    EXPECT_GE(m_client->CreateAutomationStateMachine(machine), 0);
    EXPECT_GE(m_client->CreateAutomationStateMachine(machine), 0) << "creates queue";
    Drain();

    ExpectFailedReads({
        {{{"kind", "malformed_json"}, {"path", "/api/automation/capabilities"}},
         [&] { return m_client->GetAutomationCapabilities(); },
         16},
        {{{"kind", "non_array"}, {"path", "/api/automation/state_machines"}},
         [&] { return m_client->GetAutomationStateMachines(); },
         15},
        {{{"kind", "truncated_json"}, {"path", "/api/automation/state_machines"}},
         [&] { return m_client->GetAutomationStateMachines(); },
         15},
    });
}
} // namespace
