// The device test operations against the loopback test server.

#include "RequestsTestSupport.h"

#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/DeviceDiagnosticTestsState.h"

namespace
{
using namespace RestApi;
using resttest::json;

class DiagnosticRequestsTest : public resttest::RequestsTest
{
};

TEST_F(DiagnosticRequestsTest, ReadsDeliverWhatTheServerHoldsAndTheChangeSendsTheWritersText)
{
    const int config = m_client->GetDeviceDiagnosticTestsConfig();
    const int state = m_client->GetDeviceDiagnosticTestsState();
    Drain();
    const auto received = Data<std::shared_ptr<DeviceDiagnosticTestsConfig>>(config);
    const auto receivedState = Data<std::shared_ptr<DeviceDiagnosticTestsState>>(state);
    ASSERT_TRUE(received && receivedState);
    EXPECT_EQ(*received, ServerRecord<DeviceDiagnosticTestsConfig>(L"/api/diagnostic_ui/tests_config"));
    EXPECT_EQ(*receivedState, ServerRecord<DeviceDiagnosticTestsState>(L"/api/diagnostic_ui/tests_state"));
    EXPECT_TRUE(m_session->Reports().empty());
    EXPECT_TRUE(Logged(4, L"Device diagnostic tests config received"));
    EXPECT_TRUE(Logged(4, L"Device diagnostic tests state received"));
    (void)ServerRequests();

    const int set = m_client->SetDeviceDiagnosticTestsConfig(received);
    Drain();
    const json request = OneServerRequest();
    EXPECT_EQ(request["method"], "PUT");
    EXPECT_EQ(request["target"], "/api/diagnostic_ui/tests_config");
    EXPECT_EQ(BodyOf(request), Written(*received));
    EXPECT_EQ(Successes(set), 1);
    EXPECT_TRUE(Logged(4, L"Device diagnostic tests config changed"));
}

TEST_F(DiagnosticRequestsTest, RefusalsBusyRulesAndUnusableAnswers)
{
    EXPECT_EQ(m_client->SetDeviceDiagnosticTestsConfig(nullptr), -1);

    Fault({{"kind", "delay"}, {"path", "*"}, {"ms", 300}});
    auto config = std::make_shared<DeviceDiagnosticTestsConfig>();
    EXPECT_GE(m_client->GetDeviceDiagnosticTestsConfig(), 0);
    EXPECT_EQ(m_client->GetDeviceDiagnosticTestsConfig(), -1);
    EXPECT_GE(m_client->SetDeviceDiagnosticTestsConfig(config), 0);
    EXPECT_GE(m_client->SetDeviceDiagnosticTestsConfig(config), 0) << "changes queue";
    Drain();

    // Not JSON, and JSON that is not an object: a failed request, no data.
    for (const char* kind : {"malformed_json", "wrong_element"})
    {
        SCOPED_TRACE(kind);
        Control({{"cmd", "clear_faults"}});
        Fault({{"kind", kind}, {"path", "/api/diagnostic_ui/tests_state"}});
        const int id = m_client->GetDeviceDiagnosticTestsState();
        Drain();
        EXPECT_EQ(Successes(id), 1);
        EXPECT_EQ(DataEvents(id), 0u);
        EXPECT_EQ(Errors(id).size(), 1u);
    }
}
} // namespace
