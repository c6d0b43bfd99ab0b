// The REST client's request path against the loopback test server, over
// HTTP and HTTPS: answers by status, certificate checks, slow, trickling,
// endless and broken answers.

#include "BuildPaths.h"
#include "rest_client/RestClient.h"

#include "EnvTestDebugLog.h"
#include "FakeRestSession.h"
#include "LoopbackServer.h"
#include "RestTestEvents.h"
#include "TestServer.h"
#include "WaitFor.h"
#include "core/StringConvert.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/SessionTag.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <openssl/crypto.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace
{
using nlohmann::json;
using OrvanelCommon::Event::RestClientRequestError;
using OrvanelCommon::Event::RestClientRequestSuccess;

using resttest::FakeSession;

class RestClientServerTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_ready = json::parse(m_server.ReadyLine());
        m_caFile = m_ready["ca_file"].get<std::string>();
        m_session->Set(MakeClient(), L"");
        const std::wstring sessionId = Login();
        ASSERT_FALSE(sessionId.empty());
        m_session->Set(MakeClient(), sessionId);
        m_sessionId = sessionId;
    }

    bool Tls() const { return GetParam(); }

    std::wstring BaseUri(bool tls) const
    {
        const int port = m_ready[tls ? "rest_tls" : "rest"]["A"].get<int>();
        const std::string address = m_ready["addresses"]["A"][0].get<std::string>();
        return Utf8ToWide((tls ? "https://" : "http://") + address + ":" + std::to_string(port));
    }

    std::shared_ptr<Web::HttpClient> MakeClient(Web::HttpClientOptions options = {})
    {
        if (options.caFile.empty())
            options.caFile = m_caFile;
        auto created = Web::HttpClient::Create(BaseUri(Tls()), options);
        EXPECT_TRUE(created.HasValue()) << WideToUtf8(created.GetErr().GetText());
        return created.GetValue();
    }

    std::wstring Login() { return resttest::LoginTo(*m_session->GetClient(RestApi::ServerChoice::Current)); }

    json Control(const json& command)
    {
        const json reply = json::parse(m_server.Control(command.dump()), nullptr, false);
        EXPECT_TRUE(reply.is_object() && reply.value("ok", false)) << command.dump() << " -> " << reply.dump();
        return reply;
    }

    cmn::ValueOrErrInfoBase<std::wstring> Get(RestApi::RestClient& client, int id, int type,
                                              std::wstring path = L"/api/devices")
    {
        Web::HttpRequest request;
        request.path = std::move(path);
        return client.RequestResponse(id, request, type, RestApi::ServerChoice::Current, true, true);
    }

    // The same GET as a caller that parses the answer while it arrives
    // (UTF-8, each piece of a success answer appended to `pieces`): the
    // transport takes the answer's room before the head for it.
    cmn::ValueOrErrInfoBase<std::string> GetInPieces(RestApi::RestClient& client, int id, int type,
                                                     std::string& pieces, std::wstring path = L"/api/devices")
    {
        Web::HttpRequest request;
        request.path = std::move(path);
        request.onBodyPiece = [&pieces](std::string_view piece, bool) { pieces.append(piece); };
        return client.RequestResponseUtf8(id, request, type, RestApi::ServerChoice::Current, true, true);
    }

    std::vector<json> TakeRequests() { return resttest::TakeRestRequests(m_server); }

    cmn::ValueOrErrInfoBase<std::wstring> SendWith(RestApi::RestClient& client, int id, const std::wstring& method,
                                                   const std::string& path, const wchar_t* body = nullptr)
    {
        Web::HttpRequest request;
        request.method = method;
        request.path = Utf8ToWide(path);
        if (body)
            request.body = body;
        return client.RequestResponse(id, request, 5, RestApi::ServerChoice::Current, true, true);
    }

    std::shared_ptr<envtest::RecordingDebugLog> m_log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog m_scopedLog{m_log};
    testsupport::TestServer m_server{testsupport::TestServerProgram()};
    json m_ready;
    std::string m_caFile;
    std::wstring m_sessionId;
    resttest::RecordingEvents m_events;
    std::shared_ptr<FakeSession> m_session = std::make_shared<FakeSession>();
};

TEST_P(RestClientServerTest, AnswerWithStatus200IsReportedOnceWithItsBody)
{
    RestApi::RestClient client(m_events, m_session);
    auto result = Get(client, 7, 5);
    ASSERT_TRUE(result.HasValue()) << WideToUtf8(result.GetErr().GetText());
    EXPECT_EQ(result.GetValue().front(), L'[');
    const auto events = m_events.Events();
    ASSERT_EQ(events.size(), 1u);
    const auto success = m_events.OfType<RestClientRequestSuccess>();
    ASSERT_EQ(success.size(), 1u);
    EXPECT_EQ(success[0]->RequestId, 7);
    EXPECT_EQ(success[0]->RequestType, 5);
}

TEST_P(RestClientServerTest, TheUtf8FormCarriesTheSameAnswerAndTheSameErrorHandling)
{
    // The device list holds non-ASCII ids: the bytes as they arrived are the
    // wide answer's UTF-8 form.
    RestApi::RestClient client(m_events, m_session);
    auto wide = Get(client, 1, 5);
    ASSERT_TRUE(wide.HasValue());
    Web::HttpRequest request;
    request.path = L"/api/devices";
    auto utf8 = client.RequestResponseUtf8(2, request, 5, m_session->GetClient(RestApi::ServerChoice::Current), true,
                                           true);
    ASSERT_TRUE(utf8.HasValue()) << WideToUtf8(utf8.GetErr().GetText());
    EXPECT_EQ(utf8.GetValue(), WideToUtf8(wide.GetValue()));
    EXPECT_TRUE(std::any_of(utf8.GetValue().begin(), utf8.GetValue().end(), [](char c) { return (c & 0x80) != 0; }))
        << "the answer holds non-ASCII text";

    // An error status is handled as in the wide form: its event with the
    // server's error body.
    Control({{"cmd", "set_fault"}, {"kind", "status"}, {"path", "/api/devices"}, {"status", 404}});
    auto refused = client.RequestResponseUtf8(3, request, 5, m_session->GetClient(RestApi::ServerChoice::Current),
                                              true, true);
    ASSERT_FALSE(refused.HasValue());
    EXPECT_EQ(refused.GetErr().GetCode(), 404u);
    const auto errors = m_events.OfType<RestClientRequestError>();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->RequestId, 3);
    EXPECT_EQ(errors[0]->Error.Status, 404);
}

// A caller that parses during the transfer gets a success answer's body in
// pieces, in order, before the exchange ends; together they are the body.
TEST_P(RestClientServerTest, ASuccessAnswersBodyArrivesInPiecesThatMakeTheWholeBody)
{
    Control({{"cmd", "load"}, {"devices", 400}});
    RestApi::RestClient client(m_events, m_session);
    Web::HttpRequest request;
    request.path = L"/api/devices";
    std::string joined;
    int pieces = 0;
    request.onBodyPiece = [&](std::string_view piece, bool) {
        joined.append(piece);
        ++pieces;
    };
    const auto server = m_session->GetClient(RestApi::ServerChoice::Current);
    auto answer = client.RequestResponseUtf8(1, request, 5, server, true, true);
    ASSERT_TRUE(answer.HasValue()) << WideToUtf8(answer.GetErr().GetText());
    EXPECT_GT(pieces, 1) << answer.GetValue().size() << " bytes in one piece";
    EXPECT_EQ(joined, answer.GetValue());

    // A short answer is one piece, and its body is exactly the bytes sent:
    // the room taken for a long answer is not part of it.
    joined.clear();
    auto user = GetInPieces(client, 2, 5, joined, L"/api/user_current");
    ASSERT_TRUE(user.HasValue()) << WideToUtf8(user.GetErr().GetText());
    EXPECT_EQ(joined, user.GetValue());
    const json record = json::parse(user.GetValue(), nullptr, false);
    EXPECT_TRUE(record.is_object()) << user.GetValue();

    // An error answer's body is the error's, not pieces of an answer, and
    // the server's error text still reaches the error event.
    Control({{"cmd", "set_fault"}, {"kind", "status"}, {"path", "/api/devices"}, {"status", 404}});
    joined.clear();
    pieces = 0;
    EXPECT_FALSE(client.RequestResponseUtf8(3, request, 5, server, true, true).HasValue());
    EXPECT_EQ(pieces, 0);
    EXPECT_TRUE(joined.empty());
    const auto errors = m_events.OfType<RestClientRequestError>();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]->Error.Status, 404);
    EXPECT_EQ(errors[0]->Error.Title, L"Not Found");
}

struct StatusCase
{
    int status;
    const char* body; // "json", "none" or "answer" (the request's own answer)
    int type;
    bool errorEvent;      // RestClientRequestError posted
    bool statusLine;      // the level-0 "Code:" line written
    const wchar_t* text;  // the error text; nullptr: the reason phrase
    int unauthorized;
    bool failedHandling;
    bool kicked;
};

TEST_P(RestClientServerTest, ErrorStatusesGiveTheirEventsLogLinesAndResults)
{
    const StatusCase cases[] = {
        {401, "json", 5, true, true, nullptr, 1, false, false},
        {404, "json", 5, true, true, nullptr, 0, true, false},
        {404, "none", 5, true, true, nullptr, 0, true, false}, // an empty error body is read leniently
        {299, "answer", 5, true, true, nullptr, 0, true, false}, // an odd success is an error all the same
        {421, "json", 4, false, true, L"Request rejected by standby server", 0, true, false},
        {421, "json", 59, false, true, L"Request rejected by standby server", 0, true, false},
        {421, "json", 60, false, true, L"Request rejected by standby server", 0, true, false},
        {421, "json", 5, true, true, nullptr, 0, true, false},
        {440, "json", 5, false, false, L"Session kicked out", 0, false, true},
        {500, "json", 5, true, true, nullptr, 0, true, false},
    };
    int id = 0;
    for (const StatusCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body + " type " + std::to_string(c.type));
        Control({{"cmd", "clear_faults"}});
        Control({{"cmd", "set_fault"}, {"kind", "status"}, {"path", "*"}, {"status", c.status}, {"body", c.body}});
        auto log = std::make_shared<envtest::RecordingDebugLog>();
        envtest::ScopedProcessDebugLog scoped(log);
        resttest::RecordingEvents events;
        auto session = std::make_shared<FakeSession>();
        session->Set(MakeClient(), m_sessionId);
        RestApi::RestClient client(events, session);

        auto result = Get(client, ++id, c.type);
        ASSERT_FALSE(result.HasValue());
        EXPECT_EQ(result.GetErr().GetCode(), static_cast<uint32_t>(c.status));
        if (c.text)
            EXPECT_EQ(result.GetErr().GetText(), c.text);
        else
            EXPECT_FALSE(result.GetErr().GetText().empty());

        const auto errors = events.OfType<RestClientRequestError>();
        EXPECT_EQ(events.Count(), c.errorEvent ? 1u : 0u);
        if (c.errorEvent)
        {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0]->RequestId, id);
            EXPECT_EQ(errors[0]->RequestType, c.type);
            // Whatever the body held, the error says what the server
            // answered: a status, a title and a detail.
            EXPECT_EQ(errors[0]->Error.Status, c.status);
            EXPECT_FALSE(errors[0]->Error.Title.empty());
            EXPECT_FALSE(errors[0]->Error.Detail.empty());
            if (std::string(c.body) != "json")
            {
                EXPECT_NE(errors[0]->Error.Detail.find(L"the server answered " + std::to_wstring(c.status)),
                          std::wstring::npos)
                    << WideToUtf8(errors[0]->Error.Detail);
            }
        }
        bool statusLine = false;
        for (const auto& record : log->Records())
        {
            EXPECT_EQ(record.text.find(m_sessionId), std::wstring::npos) << "the session id is never logged";
            if (record.level == 0 && record.text.find(L": Code: " + std::to_wstring(c.status) + L"; what: ") !=
                                         std::wstring::npos)
                statusLine = true;
        }
        EXPECT_EQ(statusLine, c.statusLine);
        EXPECT_EQ(session->unauthorized.load(), c.unauthorized);
        EXPECT_EQ(session->failedTypes == std::vector<int>{c.type}, c.failedHandling);
        EXPECT_EQ(session->kickedWith == m_sessionId, c.kicked);
    }
}

TEST_P(RestClientServerTest, MissingSessionOrClientSendsNothing)
{
    RestApi::RestClient client(m_events, m_session);
    Web::HttpRequest request;
    request.path = L"/api/devices";
    auto noClient = client.RequestResponse(1, request, 34, RestApi::ServerChoice::ServerB, true, true);
    ASSERT_FALSE(noClient.HasValue());
    EXPECT_EQ(noClient.GetErr().GetText(), L"No client available");
    EXPECT_EQ(m_events.Count(), 0u);

    m_session->Set(MakeClient(), L"");
    auto noSession = client.RequestResponse(2, request, 5, RestApi::ServerChoice::Current, true, true);
    ASSERT_FALSE(noSession.HasValue());
    EXPECT_EQ(noSession.GetErr().GetText(), L"No session ID");
    ASSERT_EQ(m_events.OfType<RestClientRequestError>().size(), 1u);
}

struct BrokenCase
{
    json fault;
    const wchar_t* expected; // a part of the error text
    int deadlineMs;
};

// Each broken answer ends the same way for a caller that parses the pieces
// as they arrive, whatever of the body it was handed before.
TEST_P(RestClientServerTest, BrokenAnswersEndInOneErrorEach)
{
    const BrokenCase cases[] = {
        {{{"kind", "trickle"}, {"ms", 20}}, L"No complete answer within 300 ms", 300},
        {{{"kind", "stall_body"}}, L"No complete answer within 300 ms", 300},
        // No head before the deadline.
        {{{"kind", "delay"}, {"ms", 30000}}, L"No complete answer within 300 ms", 300},
        // The cap ends it; the deadline only bounds a broken cap.
        {{{"kind", "endless_body"}}, L"exceeds 65536 bytes", 30000},
        {{{"kind", "reset"}, {"bytes", 10}}, L"", 300},
        // Reset after the head and part of the body.
        {{{"kind", "reset"}, {"bytes", 400}}, L"", 300},
    };
    Web::HttpClientOptions options;
    options.maxAnswerBytes = 65536;
    int id = 0;
    for (const bool inPieces : {false, true})
    for (const BrokenCase& c : cases)
    {
        SCOPED_TRACE(c.fault.dump() + (inPieces ? " in pieces" : " whole"));
        options.totalDeadline = std::chrono::milliseconds(c.deadlineMs);
        Control({{"cmd", "clear_faults"}});
        json fault = c.fault;
        fault["cmd"] = "set_fault";
        fault["path"] = "/api/devices";
        Control(fault);
        resttest::RecordingEvents events;
        auto session = std::make_shared<FakeSession>();
        session->Set(MakeClient(options), m_sessionId);
        RestApi::RestClient client(events, session);
        std::string pieces;
        std::wstring error;
        if (inPieces)
        {
            auto result = GetInPieces(client, ++id, 5, pieces);
            ASSERT_FALSE(result.HasValue());
            error = result.GetErr().GetText();
        }
        else
        {
            auto result = Get(client, ++id, 5);
            ASSERT_FALSE(result.HasValue());
            error = result.GetErr().GetText();
        }
        EXPECT_NE(error.find(c.expected), std::wstring::npos) << WideToUtf8(error);
        const auto errors = events.OfType<RestClientRequestError>();
        ASSERT_EQ(events.Count(), 1u);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0]->Error.Status, 0);
        EXPECT_FALSE(errors[0]->Error.Detail.empty()) << "the failure text reaches the user";
    }
}

// An exchange stopped at the cap ends while the library still reads the
// endless body on its threads; what it leaves behind must neither be used
// after it went nor be handed to the next request on the same client.
TEST_P(RestClientServerTest, ExchangesStoppedAtTheCapLeaveTheClientWorking)
{
    Control({{"cmd", "set_fault"}, {"kind", "endless_body"}, {"path", "/api/devices"}});
    Web::HttpClientOptions options;
    options.maxAnswerBytes = 65536;
    resttest::RecordingEvents events;
    auto session = std::make_shared<FakeSession>();
    session->Set(MakeClient(options), m_sessionId);
    RestApi::RestClient client(events, session);
    const std::string groups = json::parse(WideToUtf8(Get(client, 1, 5, L"/api/groups").GetValue())).dump();
    int id = 1;
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string pieces;
        auto endless = round % 2 == 0 ? GetInPieces(client, ++id, 5, pieces).GetErr() : Get(client, ++id, 5).GetErr();
        EXPECT_NE(endless.GetText().find(L"exceeds 65536 bytes"), std::wstring::npos) << WideToUtf8(endless.GetText());
        endless.SetHandled();
        auto next = Get(client, ++id, 5, L"/api/groups");
        ASSERT_TRUE(next.HasValue()) << WideToUtf8(next.GetErr().GetText());
        EXPECT_EQ(json::parse(WideToUtf8(next.GetValue()), nullptr, false).dump(), groups);
    }
}

// The library's few threads both read the bodies and run the tasks that
// follow a refused write: exchanges stopped at once, more of them than it
// has threads, must leave none of them waiting.
TEST_P(RestClientServerTest, ExchangesStoppedAtOnceLeaveTheLibrarysThreadsFree)
{
    Control({{"cmd", "set_fault"}, {"kind", "endless_body"}, {"path", "/api/devices"}});
    Web::HttpClientOptions options;
    options.maxAnswerBytes = 65536;
    options.totalDeadline = std::chrono::seconds(20);
    resttest::RecordingEvents events;
    auto session = std::make_shared<FakeSession>();
    session->Set(MakeClient(options), m_sessionId);
    RestApi::RestClient client(events, session);
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::thread> senders;
        std::atomic<int> capped{0};
        for (int i = 0; i < 16; ++i)
            senders.emplace_back([&, id = round * 100 + i] {
                auto endless = Get(client, id, 5).GetErr();
                capped += endless.GetText().find(L"exceeds 65536 bytes") != std::wstring::npos ? 1 : 0;
                endless.SetHandled();
            });
        for (std::thread& sender : senders)
            sender.join();
        EXPECT_EQ(capped.load(), 16);
        auto next = Get(client, round * 100 + 99, 5, L"/api/groups");
        ASSERT_TRUE(next.HasValue()) << WideToUtf8(next.GetErr().GetText());
    }
}

// A body without a declared length may turn out longer than the cap: only
// its start is handed to the caller on the way, so that a caller that
// parses the pieces never builds the parsed form of a body that is then
// refused; the rest follows once the body has ended.
TEST_P(RestClientServerTest, AnAnswerOfUnknownLengthIsHandedOnTheWayOnlyAtItsStart)
{
    Web::HttpClientOptions options;
    options.maxAnswerBytes = 16u << 20;
    resttest::RecordingEvents events;
    auto session = std::make_shared<FakeSession>();
    session->Set(MakeClient(options), m_sessionId);
    RestApi::RestClient client(events, session);

    Control({{"cmd", "set_fault"}, {"kind", "huge_member"}, {"path", "/api/devices"}, {"nth", 1},
             {"bytes", 6u << 20}, {"chunked", true}});
    std::string pieces;
    auto whole = GetInPieces(client, 1, 5, pieces);
    ASSERT_TRUE(whole.HasValue()) << WideToUtf8(whole.GetErr().GetText());
    EXPECT_EQ(pieces, whole.GetValue());
    const json devices = json::parse(whole.GetValue(), nullptr, false);
    ASSERT_TRUE(devices.is_array() && !devices.empty());
    EXPECT_EQ(devices[0]["Name"].get<std::string>().size(), 6u << 20);

    Control({{"cmd", "set_fault"}, {"kind", "endless_body"}, {"path", "/api/devices"}});
    pieces.clear();
    auto endless = GetInPieces(client, 2, 5, pieces);
    ASSERT_FALSE(endless.HasValue());
    EXPECT_NE(endless.GetErr().GetText().find(L"exceeds"), std::wstring::npos)
        << WideToUtf8(endless.GetErr().GetText());
    EXPECT_LT(pieces.size(), options.maxAnswerBytes / 4) << "handed on the way";
}

struct StalledBodyCase
{
    const char* name;
    std::size_t stallAfter;            // body bytes the server sends before it falls silent
    std::chrono::milliseconds timeout; // each receive
    std::chrono::milliseconds deadline; // the whole request
    const wchar_t* expected;           // a part of the error text; empty: any failure
};

// A server that falls silent in the middle of a body of unknown length, the
// connection left open, after the caller was handed its start in pieces
// (or while it still is): the request ends in an error, by its own deadline
// or by the receive time-out, whichever comes first, never by waiting on.
TEST_P(RestClientServerTest, AnAnswerThatStallsAfterItsStartInPiecesEndsInAnError)
{
    const StalledBodyCase cases[] = {
        {"past the start handed on the way", 3u << 20, std::chrono::seconds(60), std::chrono::milliseconds(2000),
         L"No complete answer within 2000 ms"},
        {"within the start handed on the way", 200u << 10, std::chrono::seconds(60),
         std::chrono::milliseconds(2000), L"No complete answer within 2000 ms"},
        {"the receive time-out first", 3u << 20, std::chrono::milliseconds(1000), std::chrono::seconds(60), L""},
    };
    int id = 0;
    for (const StalledBodyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Control({{"cmd", "clear_faults"}});
        Control({{"cmd", "set_fault"}, {"kind", "endless_body"}, {"path", "/api/devices"}, {"bytes", c.stallAfter}});
        Web::HttpClientOptions options;
        options.timeout = c.timeout;
        options.totalDeadline = c.deadline;
        resttest::RecordingEvents events;
        auto session = std::make_shared<FakeSession>();
        session->Set(MakeClient(options), m_sessionId);
        RestApi::RestClient client(events, session);
        std::string pieces;
        auto stalled = GetInPieces(client, ++id, 5, pieces);
        ASSERT_FALSE(stalled.HasValue());
        const std::wstring error = stalled.GetErr().GetText();
        EXPECT_NE(error.find(c.expected), std::wstring::npos) << WideToUtf8(error);
        if (c.deadline > c.timeout)
        {
            EXPECT_EQ(error.find(L"No complete answer"), std::wstring::npos) << WideToUtf8(error);
        }
        // At least one whole piece: the caller had been handed the start.
        EXPECT_GE(pieces.size(), 64u << 10) << "handed in pieces before the server fell silent";
        const auto errors = events.OfType<RestClientRequestError>();
        ASSERT_EQ(events.Count(), 1u);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0]->Error.Status, 0);
        EXPECT_FALSE(errors[0]->Error.Detail.empty());

        // The client is not left with the silent connection: the next
        // request is answered.
        Control({{"cmd", "clear_faults"}});
        auto next = Get(client, ++id, 5, L"/api/groups");
        ASSERT_TRUE(next.HasValue()) << WideToUtf8(next.GetErr().GetText());
    }
}

// The child's part of the test below, run in a process of its own: a
// request whose server falls silent after the start of the body ends by its
// deadline, the client goes, and the process ends while the library still
// holds the silent connection on its threads.
constexpr const char* kProcessEndUriVar = "ORV_PROCESS_END_CHILD_URI";
constexpr const char* kProcessEndCaVar = "ORV_PROCESS_END_CHILD_CA";
constexpr const char* kProcessEndSessionVar = "ORV_PROCESS_END_CHILD_SESSION";

// Runs as OpenSSL frees its state at the process's end: no other thread,
// the HTTP library's above all, may be left then to free TLS state of its
// own. The child's exit code tells the parent.
constexpr int kProcessEndThreadsLeftCode = 3;

void ProcessEndCheckOpenSslLastAlone()
{
    int threads = 0;
    if (DIR* tasks = opendir("/proc/self/task"))
    {
        while (const dirent* entry = readdir(tasks))
            threads += entry->d_name[0] != '.' ? 1 : 0;
        closedir(tasks);
    }
    if (threads != 1)
    {
        std::fprintf(stderr, "%d threads left as OpenSSL ends\n", threads);
        _exit(kProcessEndThreadsLeftCode);
    }
}

TEST(RestClientProcessEndChild, EndsWhileAnExchangeIsStillOpen)
{
    const char* uri = std::getenv(kProcessEndUriVar);
    if (uri == nullptr)
        GTEST_SKIP() << "only run by AProcessEndsWhileAnExchangeIsStillOpen";
    Web::HttpClientOptions options;
    options.caFile = std::getenv(kProcessEndCaVar);
    options.totalDeadline = std::chrono::milliseconds(300);
    auto created = Web::HttpClient::Create(Utf8ToWide(uri), options);
    ASSERT_TRUE(created.HasValue()) << WideToUtf8(created.GetErr().GetText());
    Web::HttpRequest request;
    request.path = L"/api/devices";
    request.headers.emplace_back(L"Orvanel-SessionId", Utf8ToWide(std::getenv(kProcessEndSessionVar)));
    request.utf8Answer = true;
    request.onBodyPiece = [](std::string_view, bool) {};
    const Web::HttpAnswer answer = created.GetValue()->Send(request);
    ASSERT_TRUE(answer.failure.has_value());
    EXPECT_NE(answer.failure->find(L"No complete answer"), std::wstring::npos) << WideToUtf8(*answer.failure);
    // Registered only now, so that OpenSSL was set up as the client does it.
    ASSERT_EQ(OPENSSL_atexit(&ProcessEndCheckOpenSslLastAlone), 1);
}

// A program that ends while an exchange is still open on the library's
// threads ends. Those threads are joined as the process ends, and a thread
// that is still ending an exchange then frees its TLS state (the connection,
// the client's trust store): OpenSSL must not have freed its own state
// before, or the thread waits for good on one of OpenSSL's freed locks and
// the process's end with it.
TEST_P(RestClientServerTest, AProcessEndsWhileAnExchangeIsStillOpen)
{
    Control({{"cmd", "set_fault"}, {"kind", "endless_body"}, {"path", "/api/devices"}, {"bytes", 200u << 10}});
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(length, 0);
    self[length] = '\0';

    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        environment.emplace_back(*entry);
    environment.push_back(std::string(kProcessEndUriVar) + "=" + WideToUtf8(BaseUri(Tls())));
    environment.push_back(std::string(kProcessEndCaVar) + "=" + m_caFile);
    environment.push_back(std::string(kProcessEndSessionVar) + "=" + WideToUtf8(m_sessionId));
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = self;
    std::string filter = "--gtest_filter=RestClientProcessEndChild.*";
    char* argv[] = {program.data(), filter.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0) << std::strerror(spawned);

    int status = 0;
    const bool ended = testsupport::WaitFor([&] { return waitpid(child, &status, WNOHANG) == child; },
                                            std::chrono::seconds(60));
    if (!ended)
    {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    ASSERT_TRUE(ended) << "the process did not end";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_NE(WEXITSTATUS(status), kProcessEndThreadsLeftCode) << "OpenSSL ended before the library's threads";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's request did not end as expected";
}

TEST_P(RestClientServerTest, HundredSlowRequestsOfManyTypesAllEndAndStopWaitsForThem)
{
    Control({{"cmd", "set_fault"}, {"kind", "delay"}, {"path", "*"}, {"ms", 50}});
    RestApi::RestClientOptions options;
    options.threads = 8;
    RestApi::RestClient client(m_events, m_session, options);
    std::atomic<int> ended{0};
    int started = 0;
    for (int i = 0; i < 100; ++i)
    {
        const int type = 1 + i % 95;
        const int id = client.StartRequestTask(
            type,
            [&, type](int requestId) {
                (void)Get(client, requestId, type); // the outcome arrives as an event
                ended.fetch_add(1);
            },
            false);
        EXPECT_EQ(id, i + 1) << "ids start at 1";
        started += id >= 0 ? 1 : 0;
    }
    client.Stop();
    EXPECT_EQ(ended.load(), started);
    EXPECT_EQ(m_events.OfType<RestClientRequestSuccess>().size(), 100u);
    // Requests are accepted again after the stop.
    EXPECT_EQ(client.StartRequestTask(5, [](int) {}, true), 101);
}

TEST_P(RestClientServerTest, RequestsAreRefusedWhileTheClientStops)
{
    RestApi::RestClient client(m_events, m_session);
    std::atomic<int> refused{-2};
    std::atomic<int> stillStarted{-2};
    ASSERT_EQ(client.StartRequestTask(
                  18,
                  [&](int) {
                      testsupport::WaitFor([&] { return client.IsStopping(); });
                      refused = client.StartRequestTask(5, [](int) {}, false);
                      stillStarted = client.StartRequestTaskWhileStopping(59, [](int) {}, false);
                  },
                  false),
              1);
    client.Stop();
    EXPECT_EQ(refused.load(), -1);
    EXPECT_EQ(stillStarted.load(), 2);
}

TEST_P(RestClientServerTest, ResetOfTheWorkTasksAbortsAnExchangeInFlight)
{
    Control({{"cmd", "set_fault"}, {"kind", "delay"}, {"path", "/api/devices"}, {"ms", 30000}});
    RestApi::RestClient client(m_events, m_session);
    std::atomic<bool> sending{false};
    std::wstring error;
    ASSERT_EQ(client.StartRequestTask(
                  5,
                  [&](int id) {
                      sending = true;
                      auto result = Get(client, id, 5);
                      ASSERT_FALSE(result.HasValue());
                      error = result.GetErr().GetText();
                      result.GetErr().SetHandled();
                  },
                  true),
              1);
    ASSERT_TRUE(testsupport::WaitFor([&] { return sending.load(); }));
    client.ResetWorkTasks(); // returns when the body has ended
    EXPECT_NE(error.find(L"Request type: DeviceListRequest, ID: 1: GET "), std::wstring::npos) << WideToUtf8(error);
    EXPECT_NE(error.find(L"ancel"), std::wstring::npos) << WideToUtf8(error);
    const auto errors = m_events.OfType<RestClientRequestError>();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(m_events.Count(), 1u);
    EXPECT_EQ(errors[0]->Error.Status, 0);
    EXPECT_FALSE(errors[0]->Error.Detail.empty());
    // The next request of the type runs normally.
    Control({{"cmd", "clear_faults"}});
    std::atomic<bool> answered{false};
    EXPECT_EQ(client.StartRequestTask(5, [&](int id) { answered = Get(client, id, 5).HasValue(); }, true), 2);
    client.Pipeline().WaitForAll();
    EXPECT_TRUE(answered.load());
}

// A server may repeat the session id it was sent in the texts of its error
// (its reason phrase, the error body's title and detail). Whoever reads one
// can act as the user: it reaches neither the error event (which the user
// sees), nor the result, nor the log; its tag stands there instead.
TEST_P(RestClientServerTest, ASessionIdThatTheServerRepeatsIsHiddenFromEventsResultsAndLog)
{
    Control({{"cmd", "set_fault"}, {"kind", "echo_session"}, {"path", "*"}, {"status", 404}});
    struct Case
    {
        const char* name;
        bool sessionNeeded;
        const wchar_t* method;
        const wchar_t* path;
    };
    // The session's own header, and one that the caller sets itself, as the
    // logout does.
    const Case cases[] = {{"session header", true, L"GET", L"/api/devices"},
                          {"caller's header", false, L"DELETE", L"/api/authorization"}};
    const std::wstring tag = RestApi::SessionTag(m_sessionId);
    int id = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto log = std::make_shared<envtest::RecordingDebugLog>();
        envtest::ScopedProcessDebugLog scoped(log);
        resttest::RecordingEvents events;
        std::wstring resultText;
        {
            RestApi::RestClient client(events, m_session);
            Web::HttpRequest request;
            request.method = c.method;
            request.path = c.path;
            if (!c.sessionNeeded)
                request.headers.emplace_back(L"orvanel-sessionid", m_sessionId);
            auto result =
                client.RequestResponse(++id, request, 5, RestApi::ServerChoice::Current, c.sessionNeeded, true);
            ASSERT_FALSE(result.HasValue());
            EXPECT_EQ(result.GetErr().GetCode(), 404u);
            resultText = result.GetErr().GetText();
        } // the result's error, not marked handled, writes itself to the log here

        EXPECT_EQ(resultText.find(m_sessionId), std::wstring::npos) << WideToUtf8(resultText);
        EXPECT_NE(resultText.find(L"Refused " + tag), std::wstring::npos) << WideToUtf8(resultText);
        const auto errors = events.OfType<RestClientRequestError>();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0]->Error.Status, 404);
        for (const std::wstring& text : {errors[0]->Error.Title, errors[0]->Error.Detail})
        {
            EXPECT_EQ(text.find(m_sessionId), std::wstring::npos) << WideToUtf8(text);
            EXPECT_NE(text.find(tag), std::wstring::npos) << WideToUtf8(text);
        }
        bool statusLine = false;
        for (const auto& record : log->Records())
        {
            EXPECT_EQ(record.text.find(m_sessionId), std::wstring::npos) << WideToUtf8(record.text);
            statusLine |= record.text.find(L": Code: 404; what: Session " + tag) != std::wstring::npos;
        }
        EXPECT_TRUE(statusLine);
    }
    // The session is still there: the server answered before it acted.
    Control({{"cmd", "clear_faults"}});
    RestApi::RestClient client(m_events, m_session);
    EXPECT_TRUE(Get(client, ++id, 5).HasValue());
}

// A redirect would send the request, with the session header, wherever the
// answer points (here: the server's other address). It is not followed; the
// request fails, naming the status.
TEST_P(RestClientServerTest, ARedirectIsNotFollowedAndFailsTheRequestNamingItsStatus)
{
    const std::string first = m_ready["addresses"]["A"][0].get<std::string>();
    const std::string other = m_ready["addresses"]["A"][1].get<std::string>();
    const std::string location = (Tls() ? "https://" : "http://") + other + ":" +
                                 std::to_string(m_ready[Tls() ? "rest_tls" : "rest"]["A"].get<int>()) +
                                 "/api/groups";
    const struct
    {
        int status;
        const wchar_t* method;
    } cases[] = {{301, L"GET"}, {302, L"GET"}, {303, L"DELETE"}, {307, L"POST"}, {308, L"PUT"}};
    int id = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.status) + " " + WideToUtf8(c.method));
        Control({{"cmd", "clear_faults"}});
        Control({{"cmd", "set_fault"},
                 {"kind", "redirect"},
                 {"path", "/api/devices"},
                 {"status", c.status},
                 {"location", location}});
        (void)TakeRequests();
        resttest::RecordingEvents events;
        RestApi::RestClient client(events, m_session);
        auto result = SendWith(client, ++id, c.method, "/api/devices",
                               std::wstring_view(c.method) == L"GET" ? nullptr : L"{}");
        ASSERT_FALSE(result.HasValue());
        const std::wstring text = result.GetErr().GetText();
        EXPECT_NE(text.find(std::to_wstring(c.status)), std::wstring::npos) << WideToUtf8(text);
        EXPECT_EQ(events.OfType<RestClientRequestSuccess>().size(), 0u);
        const auto errors = events.OfType<RestClientRequestError>();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0]->Error.Detail.find(std::to_wstring(c.status)), std::wstring::npos)
            << WideToUtf8(errors[0]->Error.Detail);

        const std::vector<json> requests = TakeRequests();
        ASSERT_EQ(requests.size(), 1u) << "only the request itself arrived";
        EXPECT_EQ(requests[0]["address"], first);
        EXPECT_EQ(requests[0]["target"], "/api/devices");
    }
}

// A request that changes data goes on a connection of its own: when the
// connection is reset after the server has read (and carried out) the
// request, the transport does not send it again, and the caller learns that
// the outcome is unknown. Several rounds, each after a GET that leaves a
// kept connection behind.
TEST_P(RestClientServerTest, ARequestThatChangesDataIsSentOnceWhenItsConnectionIsResetAfterIt)
{
    const struct
    {
        const wchar_t* method;
        const char* path;
        const wchar_t* body;
    } cases[] = {
        {L"POST", "/api/group", L"{\"Name\":\"Created once\"}"},
        {L"PUT", "/api/group", L"{\"Id\":\"no-such-group\",\"Name\":\"x\"}"},
        {L"DELETE", "/api/group/no-such-group", nullptr},
    };
    RestApi::RestClient client(m_events, m_session);
    int id = 0;
    for (const auto& c : cases)
    {
        Control({{"cmd", "clear_faults"}});
        Control({{"cmd", "set_fault"},
                 {"kind", "reset"},
                 {"path", c.path},
                 {"method", WideToUtf8(c.method)},
                 {"bytes", 0}});
        for (int round = 0; round < 3; ++round)
        {
            SCOPED_TRACE(WideToUtf8(c.method) + " round " + std::to_string(round));
            ASSERT_TRUE(Get(client, ++id, 5, L"/api/groups").HasValue());
            (void)TakeRequests();
            auto result = SendWith(client, ++id, c.method, c.path, c.body);
            EXPECT_FALSE(result.HasValue());
            const std::vector<json> requests = TakeRequests();
            ASSERT_EQ(requests.size(), 1u) << "sent once";
            EXPECT_EQ(requests[0]["method"], WideToUtf8(c.method));
            EXPECT_EQ(requests[0]["connection_request"], 1) << "on a connection of its own";
        }
    }
    // The creates were carried out, each once.
    const json groups = json::parse(WideToUtf8(Get(client, ++id, 5, L"/api/groups").GetValue()));
    int created = 0;
    for (const json& group : groups)
        created += group.value("Name", "") == "Created once" ? 1 : 0;
    EXPECT_EQ(created, 3);
}

// A GET changes nothing: the library sends it again on a new connection when
// the kept connection it went on is reset before the answer. A GET sent on a
// new connection (the library had not put the kept one back yet) is not;
// rounds until one went on a kept connection.
TEST_P(RestClientServerTest, AGetWhoseKeptConnectionIsResetIsSentAgainAndAnswered)
{
    RestApi::RestClient client(m_events, m_session);
    bool onKeptConnection = false;
    int id = 0;
    for (int round = 0; round < 20 && !onKeptConnection; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(Get(client, ++id, 5, L"/api/groups").HasValue());
        Control({{"cmd", "clear_faults"}});
        Control({{"cmd", "set_fault"},
                 {"kind", "reset"},
                 {"path", "/api/devices"},
                 {"method", "GET"},
                 {"bytes", 0},
                 {"nth", 1}});
        (void)TakeRequests();
        auto result = Get(client, ++id, 5);
        const std::vector<json> requests = TakeRequests();
        ASSERT_FALSE(requests.empty());
        if (requests[0]["connection_request"].get<int>() == 1)
        {
            EXPECT_EQ(requests.size(), 1u);
            result.GetErr().SetHandled(); // the reset is the answer on a new connection
            continue;
        }
        onKeptConnection = true;
        EXPECT_TRUE(result.HasValue()) << WideToUtf8(result.GetErr().GetText());
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1]["target"], "/api/devices");
        EXPECT_EQ(requests[1]["connection_request"], 1) << "sent again on a new connection";
    }
    EXPECT_TRUE(onKeptConnection) << "no GET went on a kept connection";
}

INSTANTIATE_TEST_SUITE_P(Transport, RestClientServerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Https") : std::string("Http"); });

class RestClientCertificateTest : public RestClientServerTest
{
};

TEST_P(RestClientCertificateTest, OnlyTheServerThatTheConfiguredCaVouchesForIsAccepted)
{
    using Web::CertificateRefusal;
    struct Case
    {
        const char* identity;
        bool accepted;
        // Why the exchange says the certificate was refused.
        CertificateRefusal refusal;
    };
    const Case cases[] = {{"unrelated", false, CertificateRefusal::UnknownAuthority},
                          {"self-signed", false, CertificateRefusal::SelfSigned},
                          {"wrong-address", false, CertificateRefusal::OtherAddress},
                          {"server-a", true, CertificateRefusal::None}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.identity);
        Control({{"cmd", "set_identity"}, {"server", "A"}, {"identity", c.identity}});
        resttest::RecordingEvents events;
        auto session = std::make_shared<FakeSession>();
        session->Set(MakeClient(), m_sessionId); // a new client: new connections, new handshakes
        RestApi::RestClient client(events, session);
        auto result = Get(client, 1, 5);
        EXPECT_EQ(result.HasValue(), c.accepted) << WideToUtf8(result.GetErr().GetText());
        EXPECT_EQ(events.OfType<RestClientRequestSuccess>().size(), c.accepted ? 1u : 0u);

        Web::HttpRequest request;
        request.path = L"/api/server/redundancy/state";
        const Web::HttpAnswer answer = MakeClient()->Send(request);
        EXPECT_EQ(answer.failure.has_value(), !c.accepted);
        EXPECT_EQ(answer.certificateRefusal, c.refusal) << WideToUtf8(answer.failure.value_or(L""));
        if (!c.accepted)
        {
            EXPECT_NE(answer.failure->find(L"certificate was refused (" + Web::CertificateRefusalText(c.refusal)),
                      std::wstring::npos)
                << WideToUtf8(*answer.failure);
        }
    }
}

TEST_P(RestClientCertificateTest, WithoutTheCaFileTheRunTimeCaIsNotTrusted)
{
    auto created = Web::HttpClient::Create(BaseUri(true), {});
    ASSERT_TRUE(created.HasValue());
    Web::HttpRequest request;
    request.path = L"/api/devices";
    const Web::HttpAnswer answer = created.GetValue()->Send(request);
    EXPECT_TRUE(answer.failure.has_value());

    Web::HttpClientOptions relative;
    relative.caFile = "certs/rest/ca.pem";
    EXPECT_FALSE(Web::HttpClient::Create(BaseUri(true), relative).HasValue());
    EXPECT_FALSE(Web::HttpClient::Create(L"ftp://127.0.0.1:21", {}).HasValue());
}

INSTANTIATE_TEST_SUITE_P(Tls, RestClientCertificateTest, ::testing::Values(true),
                         [](const auto&) { return std::string("Https"); });
} // namespace
