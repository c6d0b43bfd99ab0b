// The user, session, password and UI-filter requests against the loopback
// test server: what they send, what they post, and how they fail on answers
// they cannot use.

#include "FakeRestSession.h"
#include "LoopbackServer.h"
#include "RestTestEvents.h"
#include "WaitFor.h"
#include "rest_api/PasswordChange.h"
#include "rest_api/PasswordPolicyConfig.h"
#include "rest_api/SessionInfo.h"
#include "rest_api/User.h"
#include "rest_api/UserFilters.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/PathSegment.h"
#include "rest_client/RestClient.h"
#include "rest_client/SessionTag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
using nlohmann::json;
using OrvanelCommon::Event::RestClientDataReceived;
using OrvanelCommon::Event::RestClientRequestError;
using OrvanelCommon::Event::RestClientRequestSuccess;

// Runs each test against its own loopback server with a client that is already logged in. A test
// starts a request, keeps the returned id, calls Finish, and then looks up what was recorded under
// that id in m_events, m_session, m_log or the server's request list. The fixture and the client
// share m_session, so a test that calls Set on it changes the session of later requests without
// building a new client. A returned id of -1 means that no request was started.
class UserRequestsTest : public ::testing::Test
{
protected:
    // Logging in needs a client before there is a session id, so the session is set twice: first
    // to log in, then with the id that came back. The login request is dropped from the server's
    // list at the end, because tests compare what TakeRequests returns with their own requests
    // only.
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_session->Set(m_server.MakeClient("A"), L"");
        m_sessionId = resttest::LoginTo(*m_session->GetClient(RestApi::ServerChoice::Current));
        ASSERT_FALSE(m_sessionId.empty());
        m_session->Set(m_server.MakeClient("A"), m_sessionId);
        m_client = std::make_unique<RestApi::RestClient>(m_events, m_session);
        (void)m_server.TakeRequests();
    }
    // The client goes first, while the events, the session, the server and the log it works with
    // still exist. When SetUp stopped early the pointer is still null, which reset accepts.
    void TearDown() override { m_client.reset(); }

    // Waits until the request has ended (success and data, or an error).
    void Finish() { m_client->Pipeline().WaitForAll(); }

    // Returns the first record posted under this id whose type is T. A null result can mean that
    // no data came or that the data was of another type, so tests that expect a failure also ask
    // ErrorFor.
    template <class T> std::shared_ptr<T> DataOf(int requestId)
    {
        for (const auto& event : m_events.OfType<RestClientDataReceived>())
            if (event->RequestId == requestId)
                if (auto* data = std::get_if<std::shared_ptr<T>>(&event->Data))
                    return *data;
        return nullptr;
    }
    // Recorded events are kept for the whole test, so only the id separates this request's error
    // from those of earlier ones. Call Finish first, or an error still on its way is missed.
    bool ErrorFor(int requestId)
    {
        for (const auto& event : m_events.OfType<RestClientRequestError>())
            if (event->RequestId == requestId)
                return true;
        return false;
    }
    // Asks the server for the current number of records, so that tests need not repeat what it was
    // filled with. An unknown name gives 0, just like an empty collection.
    size_t Collection(const char* name)
    {
        const json reply = m_server.Control({{"cmd", "collections"}});
        for (const auto& c : reply["collections"])
            if (c["name"] == name)
                return c["count"].get<size_t>();
        return 0;
    }

    // The declaration order matters: m_scopedLog is built from m_log, so the log must come before
    // it. Destruction runs the other way, which ends the client and the server before the log is
    // let go.
    std::shared_ptr<resttest::ClientDetailLog> m_log = std::make_shared<resttest::ClientDetailLog>();
    envtest::ScopedProcessDebugLog m_scopedLog{m_log};
    resttest::LoopbackServer m_server;
    std::wstring m_sessionId;
    resttest::RecordingEvents m_events;
    std::shared_ptr<resttest::FakeSession> m_session = std::make_shared<resttest::FakeSession>();
    std::unique_ptr<RestApi::RestClient> m_client;
};

// The four fetches are started without waiting in between, so they may overlap and end in any
// order. Each result is therefore found by its request id and not by its position among the
// events.
TEST_F(UserRequestsTest, FetchesPostTheirRecordsAndReportTheLoadingSteps)
{
    const int users = m_client->GetUsers();
    const int sessions = m_client->GetSessions();
    const int filters = m_client->GetUserFilters();
    const int current = m_client->GetCurrentUser();
    ASSERT_NE(users, -1);
    ASSERT_NE(sessions, -1);
    ASSERT_NE(filters, -1);
    ASSERT_NE(current, -1);
    Finish();

    auto userList = DataOf<std::vector<RestApi::User>>(users);
    ASSERT_TRUE(userList);
    EXPECT_EQ(userList->size(), Collection("users"));
    auto sessionList = DataOf<std::vector<RestApi::SessionInfo>>(sessions);
    ASSERT_TRUE(sessionList);
    // SetUp's login is the only one on this server, so exactly one session is listed.
    ASSERT_EQ(sessionList->size(), 1u);
    EXPECT_EQ(sessionList->front().id, m_sessionId);
    EXPECT_TRUE(DataOf<RestApi::UserFilters>(filters));
    auto user = DataOf<RestApi::User>(current);
    ASSERT_TRUE(user);
    // This compares the pointers: the session must hold the very object that was posted, not an
    // equal copy.
    EXPECT_EQ(m_session->currentUser, user) << "the session gets the posted record";

    // Steps are noted as the requests end, so they are sorted before the comparison. Four fetches
    // leave three steps: 3 for the current user, 8 for the users and 94 for the filters. The
    // sessions fetch reports no received step, although its failure is reported as 90 in the next
    // test.
    std::vector<int> steps = m_session->receivedSteps;
    std::sort(steps.begin(), steps.end());
    EXPECT_EQ(steps, (std::vector<int>{3, 8, 94}));
    EXPECT_TRUE(m_log->Contains(L"Users received"));
    EXPECT_TRUE(m_log->Contains(L"Sessions Info Received"));
    EXPECT_TRUE(m_log->Contains(L"Current user config received"));

    // Every one carried the session.
    for (const auto& request : m_server.TakeRequests())
        EXPECT_EQ(resttest::LoopbackServer::Header(request, "Orvanel-SessionId"), WideToUtf8(m_sessionId));
}

TEST_F(UserRequestsTest, UnusableAnswersFailTheRequestInsteadOfPostingEmptyData)
{
    struct Case
    {
        const char* path;
        json fault;
        std::function<int(RestApi::RestClient&)> start;
        // The loading step that must be reported as failed for this request.
        int type;
    };
    const Case cases[] = {
        {"/api/users", {{"kind", "non_array"}}, [](auto& c) { return c.GetUsers(); }, 8},
        {"/api/users", {{"kind", "malformed_json"}}, [](auto& c) { return c.GetUsers(); }, 8},
        {"/api/sessions", {{"kind", "non_array"}}, [](auto& c) { return c.GetSessions(); }, 90},
        {"/api/user_current", {{"kind", "malformed_json"}}, [](auto& c) { return c.GetCurrentUser(); }, 3},
        {"/api/ui_filters", {{"kind", "truncated_json"}}, [](auto& c) { return c.GetUserFilters(); }, 94},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + " " + c.fault.dump());
        // A fault stays set until it is cleared, and two cases use the same path, so each case
        // starts without the previous one's fault.
        m_server.Control({{"cmd", "clear_faults"}});
        // The table is const, so the command is completed in a copy: {"kind": "non_array"} gains
        // "cmd": "set_fault" and "path": "/api/users".
        json fault = c.fault;
        fault["cmd"] = "set_fault";
        fault["path"] = c.path;
        m_server.Control(fault);
        // The step lists are compared as a whole below, so what earlier cases left must go. The
        // recorded events may stay, because they are checked by id.
        m_session->failedTypes.clear();
        m_session->receivedSteps.clear();
        const int id = c.start(*m_client);
        ASSERT_NE(id, -1);
        Finish();
        EXPECT_TRUE(ErrorFor(id)) << "the caller learns that no data comes";
        for (const auto& event : m_events.OfType<RestClientDataReceived>())
            EXPECT_NE(event->RequestId, id);
        // Comparing the whole list also catches a step that is reported failed twice.
        EXPECT_EQ(m_session->failedTypes, std::vector<int>{c.type}) << "a loading step is reported failed";
        EXPECT_TRUE(m_session->receivedSteps.empty());
    }
}

// The current user is parsed from the UTF-8 that arrives, as every other
// answer is: text beyond ASCII reads as it was sent, and an answer that is
// no record fails the step with the reason, as an area read does.
TEST_F(UserRequestsTest, TheCurrentUserIsReadFromItsUtf8_AnUnusableAnswerFailsWithItsReason)
{
    // The name mixes characters that take one, two, three and four bytes in UTF-8. The last one
    // also needs a surrogate pair where wchar_t has 16 bits.
    const std::wstring name = L"J\u00fcrgen \u03a9\u03bc\u03ad\u03b3\u03b1 \u65e5\u672c \U0001F600";
    auto user = std::make_shared<RestApi::User>();
    user->id = L"u-\u00fc";
    user->name = name;
    // The user is created over the session from SetUp and must exist before the login below can
    // name it, hence the wait.
    ASSERT_NE(m_client->CreateUser(user), -1);
    Finish();
    auto http = m_server.MakeClient("A");
    Web::HttpRequest login;
    login.method = L"POST";
    login.path = L"/api/authorization";
    // The name is put into the JSON text unescaped, which works only because it holds no quotes,
    // backslashes or control characters.
    login.body = L"{\"Login\":\"" + name + L"\",\"Password\":\"secret\"}";
    const Web::HttpAnswer answer = http->Send(login);
    ASSERT_EQ(answer.status, 200) << WideToUtf8(answer.body);
    std::wstring sessionId = answer.body;
    // The session takes the bare id, without the quotes of a JSON string.
    std::erase(sessionId, L'"');
    // m_client shares this session object, so its next request is made as the new user.
    m_session->Set(http, sessionId);

    const int read = m_client->GetCurrentUser();
    ASSERT_NE(read, -1);
    Finish();
    auto current = DataOf<RestApi::User>(read);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->id, user->id);
    EXPECT_EQ(current->name, name);

    struct Case
    {
        json fault;
        const wchar_t* reason;
    };
    const Case cases[] = {
        {{{"kind", "malformed_json"}}, L"the answer is not JSON"},
        {{{"kind", "non_object"}, {"shape", "array"}}, L"the answer is not a JSON object"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fault.dump());
        m_server.Control({{"cmd", "clear_faults"}});
        json fault = c.fault;
        fault["cmd"] = "set_fault";
        fault["path"] = "/api/user_current";
        m_server.Control(fault);
        const int id = m_client->GetCurrentUser();
        ASSERT_NE(id, -1);
        Finish();
        EXPECT_FALSE(DataOf<RestApi::User>(id));
        // The reasons are collected in a list so that the comparison demands exactly one error for
        // the request, not merely one with the right text.
        std::vector<std::wstring> details;
        for (const auto& event : m_events.OfType<RestClientRequestError>())
            if (event->RequestId == id)
                details.push_back(event->Error.Detail);
        EXPECT_EQ(details, std::vector<std::wstring>{c.reason});
        EXPECT_TRUE(m_log->Contains(L"CurrentUserRequest, ID: " + std::to_wstring(id) + L": " + c.reason));
    }
}

// The wrong_element fault spoils the element at index 1, so each list needs at least two records.
// With two sessions, for example, one is left to be posted, and the request still counts as a
// success.
TEST_F(UserRequestsTest, AnUnreadableUserOrSessionIsSkippedAndLogged)
{
    // A second session, so that one is left when the other cannot be read.
    ASSERT_FALSE(resttest::LoginTo(*m_server.MakeClient("A")).empty());
    struct Case
    {
        const char* path;
        std::function<int(RestApi::RestClient&)> start;
        // The two lists have different element types, so each case brings its own way to count. If
        // no list was posted the count is 0.
        std::function<size_t(int)> readCount;
        // The number of records the server holds, taken while the table is built and so before a
        // fault is set.
        size_t listed;
        const wchar_t* logged;
    };
    const Case cases[] = {
        {"/api/users", [](auto& c) { return c.GetUsers(); },
         [this](int id) {
             auto list = DataOf<std::vector<RestApi::User>>(id);
             return list ? list->size() : size_t{0};
         },
         Collection("users"), L"UsersListRequest, ID: "},
        {"/api/sessions", [](auto& c) { return c.GetSessions(); },
         [this](int id) {
             auto list = DataOf<std::vector<RestApi::SessionInfo>>(id);
             return list ? list->size() : size_t{0};
         },
         2, L"SessionsInfoRequest, ID: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        m_server.Control({{"cmd", "clear_faults"}});
        m_server.Control({{"cmd", "set_fault"}, {"kind", "wrong_element"}, {"path", c.path}, {"index", 1}});
        const int id = c.start(*m_client);
        ASSERT_NE(id, -1);
        Finish();
        EXPECT_EQ(c.readCount(id), c.listed - 1) << "the others are posted";
        EXPECT_FALSE(ErrorFor(id));
        EXPECT_TRUE(m_log->Contains(c.logged + std::to_wstring(id) + L": element 1 left out: "))
            << "position, not content";
    }
}

TEST_F(UserRequestsTest, IdsTravelAsOneStrictlyEncodedPathSegment)
{
    // The exact ids show that a new client numbers its requests from 1. The user id holds
    // characters that would otherwise split the path, begin a query or fragment, or read as an
    // escape.
    EXPECT_EQ(m_client->DeleteUser(L"a/b?c#d%e f"), 1);
    EXPECT_EQ(m_client->MarkSessionForDeletion(m_sessionId + L"/../x"), 2);
    EXPECT_NE(m_client->MarkSessionForDeletion(m_sessionId), -1);
    Finish();
    std::vector<std::string> targets;
    for (const auto& request : m_server.TakeRequests())
        targets.push_back(request["target"].get<std::string>());
    // Different request types run in parallel: the order of arrival varies.
    std::sort(targets.begin(), targets.end());
    std::vector<std::string> expected{
        "/api/user/a%2Fb%3Fc%23d%25e%20f",
        "/api/session/" + WideToUtf8(m_sessionId) + "%2F..%2Fx/mark_for_deletion",
        "/api/session/" + WideToUtf8(m_sessionId) + "/mark_for_deletion",
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(targets, expected);
    // The marked session is named by its tag only.
    EXPECT_TRUE(m_log->Contains(L"Mark session for deletion: " + RestApi::SessionTag(m_sessionId)));
    // The first marked id begins with m_sessionId as well, so this search would find either of the
    // two if it were logged in plain form.
    for (const auto& record : m_log->Records())
        EXPECT_EQ(record.text.find(L"deletion: " + m_sessionId), std::wstring::npos);
}

// Another user's session id is a bearer token: however marking it fails, no
// log line holds the id, as given or as encoded, not even where the server's
// error text repeats it; the lines name the session by its tag.
TEST_F(UserRequestsTest, AFailingMarkForDeletionLogsTheSessionByItsTagOnly)
{
    const std::wstring other = resttest::LoginTo(*m_session->GetClient(RestApi::ServerChoice::Current));
    ASSERT_FALSE(other.empty());
    struct Case
    {
        const char* name;
        json fault;
        std::wstring id;
    };
    const Case cases[] = {
        {"unknown session, repeated in the server's error text", json(), L"gone-session_42 a/b%c"},
        {"error status", {{"kind", "status"}, {"status", 500}}, other},
        {"connection reset", {{"kind", "reset"}}, other},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_server.Control({{"cmd", "clear_faults"}});
        if (!c.fault.is_null())
        {
            json fault = c.fault;
            fault["cmd"] = "set_fault";
            // The id is part of the path and differs between cases, so the fault is set for every
            // path below this one.
            fault["path"] = "/api/session/*";
            m_server.Control(fault);
        }
        m_log->Mark();
        const int id = m_client->MarkSessionForDeletion(c.id);
        ASSERT_NE(id, -1);
        Finish();
        EXPECT_TRUE(ErrorFor(id));
        EXPECT_FALSE(m_log->Lines(L"/api/session/" + RestApi::SessionTag(c.id) + L"/mark_for_deletion").empty())
            << "the failure names the request with the session's tag";
        // A space, slash or percent sign in the id changes when encoded: "a/b%c" becomes
        // "a%2Fb%25c". A search for the plain id would miss that form, so both are looked for.
        const std::wstring encoded = RestApi::EncodePathSegment(c.id);
        for (const std::wstring& line : m_log->Lines(L""))
        {
            EXPECT_EQ(line.find(c.id), std::wstring::npos) << WideToUtf8(line);
            EXPECT_EQ(line.find(encoded), std::wstring::npos) << WideToUtf8(line);
        }
    }
}

// These functions work on text alone, so the test needs neither the fixture nor a server.
TEST(SessionLogFormTest, OnlyPathsThatCarryASessionIdChange)
{
    using RestApi::SessionTag;
    const std::wstring id = L"s/1 ü%";
    const std::wstring path = L"/api/session/" + RestApi::EncodePathSegment(id) + L"/mark_for_deletion";
    ASSERT_EQ(RestApi::SessionIdInPath(path), id) << "decoded from its segment";
    EXPECT_EQ(RestApi::PathForLog(path), L"/api/session/" + SessionTag(id) + L"/mark_for_deletion");
    EXPECT_EQ(RestApi::PathForLog(L"/api/session/abc"), L"/api/session/" + SessionTag(L"abc"));
    EXPECT_EQ(RestApi::PathForLog(L"/api/session/abc?x=1"), L"/api/session/" + SessionTag(L"abc") + L"?x=1");
    // A segment the encoder did not make is named as it stands.
    EXPECT_EQ(RestApi::PathForLog(L"/api/session/a%zz/x"), L"/api/session/" + SessionTag(L"a%zz") + L"/x");
    // The paths that stay as they are: the list of sessions, two without an id in the segment,
    // another kind of record, and one where the session path does not stand at the start.
    for (const wchar_t* unchanged : {L"/api/sessions", L"/api/session/", L"/api/session//x", L"/api/user/abc",
                                     L"/x/api/session/abc"})
    {
        EXPECT_EQ(RestApi::PathForLog(unchanged), unchanged);
        EXPECT_FALSE(RestApi::SessionIdInPath(unchanged));
    }

    // The server's text may repeat the id in either form.
    EXPECT_EQ(RestApi::HideSessionId(L"No session " + id + L" (" + RestApi::EncodePathSegment(id) + L")", id),
              L"No session " + SessionTag(id) + L" (" + SessionTag(id) + L")");
    // The plain id "ab%" is also the beginning of its encoded form "ab%25". Replacing the plain
    // form first would leave a stray "25" behind the tag, so the encoded form has to be matched
    // first.
    EXPECT_EQ(RestApi::HideSessionId(L"ab%25 ab%", L"ab%"), SessionTag(L"ab%") + L" " + SessionTag(L"ab%"));
    EXPECT_EQ(RestApi::HideSessionId(L"text", L""), L"text");
}

// A refused call is told to the caller by the returned -1 alone: no request goes out and no event
// is posted, not even an error.
TEST_F(UserRequestsTest, MissingArgumentsStartNothing)
{
    EXPECT_EQ(m_client->DeleteUser(L""), -1);
    EXPECT_EQ(m_client->MarkSessionForDeletion(L""), -1);
    EXPECT_EQ(m_client->ChangeUser(nullptr), -1);
    EXPECT_EQ(m_client->CreateUser(nullptr), -1);
    EXPECT_EQ(m_client->ChangePassword(nullptr), -1);
    EXPECT_EQ(m_client->SetUserFilters(nullptr), -1);
    // Without this wait, a request started by mistake might not have arrived yet and the checks
    // below would pass too early.
    Finish();
    EXPECT_TRUE(m_server.TakeRequests().empty());
    EXPECT_EQ(m_events.Count(), 0u);
}

TEST_F(UserRequestsTest, PasswordRulesAndPasswordChangeNeedNoSession)
{
    m_session->Set(m_server.MakeClient("A"), L"");
    auto change = std::make_shared<RestApi::PasswordChange>();
    change->login = L"admin";
    change->oldPassword = L"old";
    change->newPassword = L"new";
    const int policy = m_client->GetPasswordPolicyConfig();
    const int changed = m_client->ChangePassword(change);
    Finish();
    EXPECT_TRUE(DataOf<RestApi::PasswordPolicyConfig>(policy));
    // ErrorFor is false for -1 as well, so this line alone does not prove that the change was
    // sent. The log line checked at the end does.
    EXPECT_FALSE(ErrorFor(changed));
    for (const auto& request : m_server.TakeRequests())
        EXPECT_EQ(resttest::LoopbackServer::Header(request, "Orvanel-SessionId"), "");
    EXPECT_TRUE(m_log->Contains(L"Password changed: admin"));
}

TEST_F(UserRequestsTest, WritesSendTheRecordAndQueueWhileFetchesAreSkippedWhenBusy)
{
    // The delay keeps a request running while the next call is made. Without it the first GetUsers
    // could end before the second starts, and the second would then be accepted.
    m_server.Control({{"cmd", "set_fault"}, {"kind", "delay"}, {"path", "*"}, {"ms", 100}});
    auto user = std::make_shared<RestApi::User>();
    user->id = L"u-1";
    user->name = L"Una";
    EXPECT_NE(m_client->CreateUser(user), -1);
    Finish(); // the user exists before it is changed
    EXPECT_NE(m_client->GetUsers(), -1);
    EXPECT_EQ(m_client->GetUsers(), -1) << "a fetch of a busy type is dropped";
    // Both calls carry the same record, yet they must reach the server as two requests. The count
    // at the end fails if the queue merges or drops one.
    const int first = m_client->ChangeUser(user);
    const int second = m_client->ChangeUser(user);
    EXPECT_NE(first, -1);
    EXPECT_NE(second, -1) << "a change is queued";
    EXPECT_NE(m_client->SetUserFilters(std::make_shared<RestApi::UserFilters>()), -1);
    Finish();

    int changes = 0;
    for (const auto& request : m_server.TakeRequests())
    {
        // Only PUT requests are counted, so that creating the user is not taken for a change.
        if (request["target"] == "/api/user" && request["method"] == "PUT")
        {
            ++changes;
            const json body = json::parse(request["body"].get<std::string>());
            EXPECT_EQ(body["Id"], "u-1");
            EXPECT_EQ(body["Name"], "Una");
        }
        if (request["target"] == "/api/ui_filters")
        {
            EXPECT_EQ(request["body"], "{}") << "filters without a list are sent as an empty object";
        }
    }
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(m_log->Contains(L"User changed: u-1"));
    EXPECT_TRUE(m_log->Contains(L"User created: u-1"));
    EXPECT_TRUE(m_log->Contains(L"User filters changed"));
}
} // namespace
