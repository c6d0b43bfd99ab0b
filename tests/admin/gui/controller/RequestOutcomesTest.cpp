// Request outcomes on their way to QML: completions, the password-change
// completion, failures with their error line, expired passwords, and
// failures that came without an HTTP status.

#include "rest_client/ClientEvents.h"

#include <gtest/gtest.h>

#include "EnvTestDebugLog.h"
#include "RecordingReceivers.h"
#include "controller/ControllerLog.h"
#include "controller/RequestOutcomes.h"

namespace OrvAdmin::testdouble
{
namespace
{
using Texts = std::vector<std::string>;
using OrvanelCommon::Event::RestClientRequestError;

// Each test hands one request outcome to the Ui reporting functions and compares the full list of
// texts that the recording receivers wrote down. The comparison covers order as well as content,
// so a signal that is missing, extra or out of turn fails the test.
class RequestOutcomesTest : public ::testing::Test
{
protected:
    RequestOutcomesTest() : m_scoped(m_debugLog) {}

    Texts Success(int id, int type)
    {
        // The log is emptied first, so the returned texts belong to this call alone and one test
        // can report several outcomes.
        m_recording.log->Clear();
        Ui::ReportRequestSuccess(*m_recording.bridge, id, type);
        return m_recording.log->Texts();
    }
    Texts Error(int id, int type, const RestApi::ServiceException& error)
    {
        m_recording.log->Clear();
        Ui::ReportRequestError(*m_recording.bridge, RestClientRequestError(id, type, error), m_log);
        return m_recording.log->Texts();
    }
    // The password expiration is left as the exception creates it; only the expired-password test
    // fills it in.
    static RestApi::ServiceException Failure(int status, std::wstring title, std::wstring detail)
    {
        RestApi::ServiceException error;
        error.Status = status;
        error.Title = std::move(title);
        error.Detail = std::move(detail);
        return error;
    }
    // Text and level are joined as "text@level", so one string comparison checks both. Unlike the
    // signal log, these records are not cleared between calls: they add up over a test.
    std::vector<std::wstring> DebugLines() const
    {
        std::vector<std::wstring> lines;
        for (const auto& record : m_debugLog->Records())
            lines.push_back(record.text + L"@" + std::to_wstring(record.level));
        return lines;
    }

    // The controller's stream is switched off: the failure lines are
    // written all the same.
    class StreamOffLog : public envtest::RecordingDebugLog
    {
    public:
        // The stream name is ignored, so the answer is the same for whichever stream is asked
        // about.
        int GetLogStreamState(const std::wstring&) const override { return 1; }
    };
    std::shared_ptr<StreamOffLog> m_debugLog = std::make_shared<StreamOffLog>();
    // Must stay declared after m_debugLog: members are initialised in declaration order, and the
    // constructor passes the finished log to this one.
    envtest::ScopedProcessDebugLog m_scoped;
    RecordingReceivers m_recording;
    Ui::ControllerLog m_log;
};

TEST_F(RequestOutcomesTest, ASuccessCompletesItsRequestAndAPasswordChangeAlsoItsOwnSignal)
{
    // Type 39 is the password change: the general completion comes first, then the dialog's own
    // signal, which carries no id.
    EXPECT_EQ(Success(7, 39), (Texts{"bridge.requestCompleted(7)", "bridge.changePassRequestCompleted()"}));
    EXPECT_EQ(Success(8, 18), (Texts{"bridge.requestCompleted(8)"}));
}

TEST_F(RequestOutcomesTest, AFailureWithAStatusGivesBothSignalsAndTheErrorLine)
{
    struct Case
    {
        int type;
        int status;
        std::wstring title;
        std::wstring detail;
        std::string message;
    };
    // An empty title or detail drops out together with its separator: 404 with only a detail ends
    // in "404: gone", and 403 with neither ends at the number. Types 94 and 200 are written by
    // number, the other two by name.
    for (const Case& c :
         {Case{18, 400, L"Bad", L"no such device", "DeviceChangeRequest returned status code 400: Bad: no such device"},
          Case{94, 404, L"", L"gone", "Request type 94 returned status code 404: gone"},
          Case{200, 500, L"Oops", L"", "Request type 200 returned status code 500: Oops"},
          Case{39, 403, L"", L"", "ChangePasswordRequest returned status code 403"}})
    {
        SCOPED_TRACE(c.message);
        const std::string title = WideToUtf8(c.title);
        const std::string detail = WideToUtf8(c.detail);
        // The two signals take their texts in opposite order: title then detail for the request,
        // detail then title for the password change. The second is expected for every type in the
        // table, not just 39.
        EXPECT_EQ(Error(3, c.type, Failure(c.status, c.title, c.detail)),
                  (Texts{"bridge.requestFailed(3," + title + "," + detail + ")",
                         "bridge.changePassExceptReturned(" + detail + "," + title + ")",
                         "bridge.logError(" + c.message + ",2)"}));
        // Earlier cases have left their lines in the log, so only the last is compared. It holds
        // the title without the detail; for the 404 case that is an empty text after the prefix.
        EXPECT_EQ(DebugLines().back(), L"GuiController: " + c.title + L"@2");
    }
}

// The request that met the expired password fails with its own id (a view
// waits on it), then the password change is asked for; no error line.
TEST_F(RequestOutcomesTest, AnExpiredPasswordThatMustChangeFailsItsRequestAndAsksForTheChange)
{
    RestApi::ServiceException expired = Failure(401, L"Expired", L"change it");
    expired.passwordExpiration = RestApi::PasswordExpirationInfo{L"op1", true};
    EXPECT_EQ(Error(4, 1, expired),
              (Texts{"bridge.requestFailed(4,Expired,change it)", "bridge.passwordExpired(op1)"}));
    // With status 0 the outcome stays the same: the expiration takes precedence over the handling
    // of a missing answer, which would have replaced the title.
    expired.Status = 0;
    EXPECT_EQ(Error(6, 1, expired),
              (Texts{"bridge.requestFailed(6,Expired,change it)", "bridge.passwordExpired(op1)"}));
    EXPECT_TRUE(DebugLines().empty());

    expired.Status = 401;
    expired.passwordExpiration->needChange = false;
    // Only the first signal is compared, as the general failure path adds further ones.
    EXPECT_EQ(Error(5, 1, expired).front(), "bridge.requestFailed(5,Expired,change it)")
        << "handled as any other failure";
}

TEST_F(RequestOutcomesTest, AFailureWithoutAnAnswerStillFailsItsRequestWithTheTransportText)
{
    EXPECT_EQ(Error(9, 18, Failure(0, L"", L"Connection refused")),
              (Texts{"bridge.requestFailed(9,No answer from the server,Connection refused)"}));
    EXPECT_EQ(DebugLines(), (std::vector<std::wstring>{
                                L"GuiController: DeviceChangeRequest failed without an answer: Connection refused@2"}));
    // The password dialog waits on its change: it hears of the failure too.
    EXPECT_EQ(Error(10, 39, Failure(0, L"", L"Connection timed out")),
              (Texts{"bridge.requestFailed(10,No answer from the server,Connection timed out)",
                     "bridge.changePassExceptReturned(No answer from the server: Connection timed out,No answer from "
                     "the server)"}));
}
} // namespace
} // namespace OrvAdmin::testdouble
