// The device test operations against the loopback test server.

#include "RequestsTestSupport.h"

#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/DeviceDiagnosticTestsState.h"

namespace
{
using namespace RestApi;
using resttest::json;

// Checks the client's calls for the device diagnostic tests, reading config and state and changing
// config, against the records the test server holds. One test follows a successful round trip, the
// other the calls that are refused, queued or answered with unusable JSON. A call only hands back
// a request id, or -1 when refused; its outcome can be looked up by that id once Drain has
// returned.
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
    // Both pointers are dereferenced below, so a missing payload has to end the test here.
    ASSERT_TRUE(received && receivedState);
    EXPECT_EQ(*received, ServerRecord<DeviceDiagnosticTestsConfig>(L"/api/diagnostic_ui/tests_config"));
    EXPECT_EQ(*receivedState, ServerRecord<DeviceDiagnosticTestsState>(L"/api/diagnostic_ui/tests_state"));
    EXPECT_TRUE(m_session->Reports().empty());
    EXPECT_TRUE(Logged(4, L"Device diagnostic tests config received"));
    EXPECT_TRUE(Logged(4, L"Device diagnostic tests state received"));
    (void)ServerRequests();

    // Sends back the very record just read, so the expected body is that record as its own writer
    // puts it.
    ExpectSent({{[&] { return m_client->SetDeviceDiagnosticTestsConfig(received); }, "PUT",
                 "/api/diagnostic_ui/tests_config", Written(*received), L"Device diagnostic tests config changed"}});
}

TEST_F(DiagnosticRequestsTest, RefusalsBusyRulesAndUnusableAnswers)
{
    EXPECT_EQ(m_client->SetDeviceDiagnosticTestsConfig(nullptr), -1);

    // The delay keeps the first read unanswered while the calls below are made; with a quick
    // answer the second read could be accepted.
    Fault({{"kind", "delay"}, {"path", "*"}, {"ms", 300}});
    auto config = std::make_shared<DeviceDiagnosticTestsConfig>();
    EXPECT_GE(m_client->GetDeviceDiagnosticTestsConfig(), 0);
    // A second read of the same kind is refused while the first is pending, whereas both changes
    // below get an id.
    EXPECT_EQ(m_client->GetDeviceDiagnosticTestsConfig(), -1);
    EXPECT_GE(m_client->SetDeviceDiagnosticTestsConfig(config), 0);
    EXPECT_GE(m_client->SetDeviceDiagnosticTestsConfig(config), 0) << "changes queue";
    // A config read still pending here could make the faulted config read below return -1 instead
    // of failing.
    Drain();

    // Not JSON, and JSON that is not an object: a failed request, no data.
    ExpectFailedReads({
        {{{"kind", "malformed_json"}, {"path", "/api/diagnostic_ui/tests_state"}},
         [&] { return m_client->GetDeviceDiagnosticTestsState(); },
         85},
        {{{"kind", "wrong_element"}, {"path", "/api/diagnostic_ui/tests_state"}},
         [&] { return m_client->GetDeviceDiagnosticTestsState(); },
         85},
        {{{"kind", "malformed_json"}, {"path", "/api/diagnostic_ui/tests_config"}},
         [&] { return m_client->GetDeviceDiagnosticTestsConfig(); },
         83},
    });
}
} // namespace
