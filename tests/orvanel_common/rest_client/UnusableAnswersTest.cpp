// Answers that arrive with status 200 but that a read cannot use: a record
// answer that is another JSON value than an object, and one broken body
// received by user requests and by area requests alike.

#include "RequestsTestSupport.h"

#include "rest_client/RequestPipeline.h"

#include <functional>

namespace
{
using resttest::json;

class UnusableAnswersTest : public resttest::RequestsTest
{
protected:
    struct Read
    {
        const char* path; // as the fault names it
        std::function<int()> call;
        int type;
    };

    // Every read whose answer is one record.
    std::vector<Read> RecordReads()
    {
        return {
            {"/api/user_current", [&] { return m_client->GetCurrentUser(); }, 3},
            {"/api/ui_filters", [&] { return m_client->GetUserFilters(); }, 94},
            {"/api/server/shared_config/password_policy", [&] { return m_client->GetPasswordPolicyConfig(); }, 93},
            {"/api/device/*", [&] { return m_client->GetDeviceMetrics(L"dev-0000"); }, 26},
            {"/api/dect_config", [&] { return m_client->GetDectConfig(); }, 67},
            {"/api/server/config", [&] { return m_client->GetServerConfig(0); }, 34},
            {"/api/server/config", [&] { return m_client->GetServerConfig(1); }, 35},
            {"/api/server/redundancy/state", [&] { return m_client->GetRedundancyParams(0); }, 44},
            {"/api/mixer_config", [&] { return m_client->GetMixerConfig(); }, 63},
            {"/api/server_intercom_config", [&] { return m_client->GetServerIntercomConfig(); }, 65},
            {"/api/mail_config", [&] { return m_client->GetMailConfig(); }, 13},
            {"/api/echo_canceller_config", [&] { return m_client->GetInterchannelEchoCancellerConfig(); }, 81},
            {"/api/pfl", [&] { return m_client->GetPflParams(); }, 61},
            {"/api/sinus_detector/common_config", [&] { return m_client->GetSinusDetectorCommonConfig(); }, 88},
            {"/api/automation/capabilities", [&] { return m_client->GetAutomationCapabilities(); }, 16},
            {"/api/diagnostic_ui/tests_config", [&] { return m_client->GetDeviceDiagnosticTestsConfig(); }, 83},
            {"/api/diagnostic_ui/tests_state", [&] { return m_client->GetDeviceDiagnosticTestsState(); }, 85},
        };
    }

    // Runs the read against `fault`: no data, one request error, the
    // session's failed-request handling; the error's detail, title and
    // status, and the level-0 line that names the request and the reason.
    struct Failure
    {
        std::wstring detail;
        std::wstring title;
        int status = -1;
        bool logged = false;
    };
    Failure FailedRead(const Read& read, json fault)
    {
        Control({{"cmd", "clear_faults"}});
        fault["path"] = read.path;
        Fault(fault);
        const std::size_t failedBefore = m_session->Failed().size();
        const int id = read.call();
        EXPECT_GE(id, 0);
        Drain();
        Control({{"cmd", "clear_faults"}});
        EXPECT_EQ(DataEvents(id), 0u) << "nothing is delivered";
        const auto failed = m_session->Failed();
        EXPECT_EQ(failed.size(), failedBefore + 1);
        if (failed.size() == failedBefore + 1)
        {
            EXPECT_EQ(failed.back(), read.type);
        }
        const auto errors = Errors(id);
        EXPECT_EQ(errors.size(), 1u);
        if (errors.size() != 1)
            return {};
        EXPECT_EQ(errors[0]->RequestType, read.type);
        Failure out{errors[0]->Error.Detail, errors[0]->Error.Title, errors[0]->Error.Status};
        out.logged = Logged(0, RestApi::RequestPipeline::RequestText(id, read.type) + L": " + out.detail);
        return out;
    }
};

// A lenient reader makes a record of defaults out of anything: an answer
// that is an array, a number, a string or null is refused before it is read.
TEST_F(UnusableAnswersTest, ARecordAnswerThatIsNoJsonObjectFailsEveryRecordRead)
{
    for (const char* shape : {"array", "number", "string", "null"})
    {
        for (const Read& read : RecordReads())
        {
            SCOPED_TRACE(std::string(shape) + " " + read.path + " " + std::to_string(read.type));
            const Failure failure = FailedRead(read, {{"kind", "non_object"}, {"shape", shape}});
            EXPECT_EQ(failure.detail, L"the answer is not a JSON object");
            EXPECT_TRUE(failure.logged);
        }
    }
}

// One broken body, one failure: the same error event (detail, title,
// status), the same line and the same report to the session, whether a user
// request or an area request received it.
TEST_F(UnusableAnswersTest, ABrokenBodyFailsAUserRequestAsItFailsAnAreaRequest)
{
    // User and area reads of one record each, and of lists.
    std::vector<Read> reads;
    for (const Read& read : RecordReads())
        if (read.type == 3 || read.type == 94 || read.type == 93 || read.type == 63 || read.type == 61)
            reads.push_back(read);
    reads.push_back({"/api/users", [&] { return m_client->GetUsers(); }, 8});
    reads.push_back({"/api/sessions", [&] { return m_client->GetSessions(); }, 90});
    reads.push_back({"/api/devices", [&] { return m_client->GetDevices(); }, 5});
    reads.push_back({"/api/trunks", [&] { return m_client->GetTrunks(); }, 14});
    struct Case
    {
        json fault;
        const wchar_t* detail;
    };
    const Case cases[] = {
        {{{"kind", "malformed_json"}}, L"the answer is not JSON"},
        {{{"kind", "truncated_json"}}, L"the answer is not JSON"},
        {{{"kind", "deep_json"}}, L"the answer is not JSON: JSON nesting deeper than 512 levels"},
    };
    for (const Case& c : cases)
    {
        for (const Read& read : reads)
        {
            SCOPED_TRACE(c.fault.dump() + " " + read.path);
            const Failure failure = FailedRead(read, c.fault);
            EXPECT_EQ(failure.detail, c.detail);
            EXPECT_EQ(failure.title, L"");
            EXPECT_EQ(failure.status, 0);
            EXPECT_TRUE(failure.logged);
        }
    }
}
} // namespace
