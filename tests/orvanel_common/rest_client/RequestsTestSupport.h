#pragma once
// The fixture of the request tests by area: the loopback test server with
// hostile ids (a blank, "/", "?", "#", "%", a non-ASCII letter, "%2F"), a
// logged-in test session holding the HTTP clients of servers A and B, the
// REST client, the events it posted, its log lines and what the server
// logged of each request.

#include "BuildPaths.h"
#include "rest_client/RestClient.h"

#include "EnvTestDebugLog.h"
#include "FakeRestSession.h"
#include "RestTestEvents.h"
#include "TestServer.h"
#include "core/StringConvert.h"
#include "rest_client/ClientEvents.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace resttest
{
using nlohmann::json;

// The test session that also records the loading reports.
class LoadingSession : public FakeSession
{
public:
    void OnInitialDataReceived(int type) override
    {
        std::lock_guard<std::mutex> lock(m_reportLock);
        m_reports.push_back(type);
    }
    std::vector<int> Reports() const
    {
        std::lock_guard<std::mutex> lock(m_reportLock);
        return m_reports;
    }
    std::vector<int> Failed()
    {
        std::lock_guard<std::mutex> lock(m_reportLock);
        return failedTypes;
    }

private:
    mutable std::mutex m_reportLock;
    std::vector<int> m_reports;
};

// A debug log with the client's stream switched on, so its level-4 and
// level-5 lines are kept.
class DetailLog : public envtest::RecordingDebugLog
{
public:
    bool IsLogEnabled(const std::wstring&) const override { return true; }
};

inline const json kAnyBody = json(json::value_t::discarded);

class RequestsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::TestServerOptions options;
        options.devices = 8; // every hostile id of the device list
        ASSERT_TRUE(m_server.Start(options)) << m_server.Error();
        m_ready = json::parse(m_server.ReadyLine());
        auto a = MakeClient("A");
        const std::wstring sessionId = LoginTo(*a);
        ASSERT_FALSE(sessionId.empty());
        m_sessionId = WideToUtf8(sessionId);
        m_session->Set(a, sessionId, MakeClient("B"));
        m_client = std::make_unique<RestApi::RestClient>(m_events, m_session);
        m_session->client = m_client.get();
        Control({{"cmd", "clear_log"}});
    }
    void TearDown() override
    {
        if (m_client)
            m_client->Pipeline().WaitForAll();
        m_client.reset();
    }

    std::shared_ptr<Web::HttpClient> MakeClient(const char* server, Web::HttpClientOptions options = {})
    {
        const std::string uri = "http://" + m_ready["addresses"][server][0].get<std::string>() + ":" +
                                std::to_string(m_ready["rest"][server].get<int>());
        auto created = Web::HttpClient::Create(Utf8ToWide(uri), options);
        EXPECT_TRUE(created.HasValue());
        return created.GetValue();
    }

    json Control(const json& command)
    {
        const json reply = json::parse(m_server.Control(command.dump()), nullptr, false);
        EXPECT_TRUE(reply.is_object() && reply.value("ok", false)) << command.dump() << " -> " << reply.dump();
        return reply;
    }

    void Fault(json fault)
    {
        fault["cmd"] = "set_fault";
        Control(fault);
    }

    // Waits until every request the client started has ended.
    void Drain() { m_client->Pipeline().WaitForAll(); }

    // The REST requests the server received since the last call.
    std::vector<json> ServerRequests()
    {
        std::vector<json> out;
        const json log = Control({{"cmd", "log"}, {"clear", true}});
        for (const json& entry : log["entries"])
            if (entry.value("source", "") == "rest")
                out.push_back(entry);
        return out;
    }

    // The one request the server received; its session header checked.
    json OneServerRequest()
    {
        const std::vector<json> requests = ServerRequests();
        EXPECT_EQ(requests.size(), 1u);
        if (requests.empty())
            return json::object();
        bool header = false;
        for (const json& h : requests[0]["headers"])
            header = header || (h[0] == "Orvanel-SessionId" && h[1] == m_sessionId);
        EXPECT_TRUE(header) << requests[0].dump();
        return requests[0];
    }

    // What the server answers to a GET, read with the record's reader.
    std::wstring RawGet(const std::wstring& path, const char* server = "A")
    {
        Web::HttpRequest request;
        request.path = path;
        request.headers.emplace_back(L"Orvanel-SessionId", Utf8ToWide(m_sessionId));
        const Web::HttpAnswer answer = MakeClient(server)->Send(request);
        EXPECT_EQ(answer.status, 200) << WideToUtf8(path);
        return answer.body;
    }
    template <class T> T ServerRecord(const std::wstring& path, const char* server = "A")
    {
        JSON::Value value;
        EXPECT_TRUE(JSON::ParseString(RawGet(path, server), value));
        T record{};
        (void)record.FromJson(value);
        return record;
    }
    template <class T> std::vector<T> ServerList(const std::wstring& path)
    {
        JSON::Value value;
        EXPECT_TRUE(JSON::ParseString(RawGet(path), value));
        std::vector<T> list(value.GetArraySize());
        for (std::size_t i = 0; i < list.size(); ++i)
            (void)list[i].FromJson(value.GetElement(i));
        return list;
    }

    // The payload of the data event of request `id`, or null.
    template <class P> P Data(int id)
    {
        for (const auto& e : m_events.OfType<OrvanelCommon::Event::RestClientDataReceived>())
            if (e->RequestId == id)
                if (const P* payload = std::get_if<P>(&e->Data))
                    return *payload;
        return P{};
    }
    std::size_t DataEvents(int id)
    {
        std::size_t n = 0;
        for (const auto& e : m_events.OfType<OrvanelCommon::Event::RestClientDataReceived>())
            n += e->RequestId == id ? 1 : 0;
        return n;
    }
    int Successes(int id)
    {
        int n = 0;
        for (const auto& e : m_events.OfType<OrvanelCommon::Event::RestClientRequestSuccess>())
            n += e->RequestId == id ? 1 : 0;
        return n;
    }
    std::vector<std::shared_ptr<OrvanelCommon::Event::RestClientRequestError>> Errors(int id)
    {
        std::vector<std::shared_ptr<OrvanelCommon::Event::RestClientRequestError>> out;
        for (const auto& e : m_events.OfType<OrvanelCommon::Event::RestClientRequestError>())
            if (e->RequestId == id)
                out.push_back(e);
        return out;
    }

    // True when a line "RestClient: " + `text` was written at `level`.
    bool Logged(int level, const std::wstring& text)
    {
        const auto records = m_log->Records();
        return std::any_of(records.begin(), records.end(),
                           [&](const auto& r) { return r.level == level && r.text == L"RestClient: " + text; });
    }
    bool LoggedContaining(int level, const std::wstring& part)
    {
        const auto records = m_log->Records();
        return std::any_of(records.begin(), records.end(),
                           [&](const auto& r) { return r.level == level && r.text.find(part) != std::wstring::npos; });
    }

    // The body the client sent, beside the JSON text the record's writer makes.
    static json BodyOf(const json& request) { return json::parse(request["body"].get<std::string>(), nullptr, false); }
    template <class R> static json Written(const R& record)
    {
        JSON::Value value;
        record.ToJson(value);
        return json::parse(value.ToUtf8String());
    }

    // A request that an operation sends, as the server must log it.
    struct Sent
    {
        std::function<int()> call;
        const char* method;
        std::string target;
        json body;            // null: no body; kAnyBody: not checked
        std::wstring logLine; // empty: the server may refuse it, only the request is checked
        const char* server = "A";
    };
    void ExpectSent(const std::vector<Sent>& cases)
    {
        for (const Sent& c : cases)
        {
            SCOPED_TRACE(c.target);
            const int id = c.call();
            ASSERT_GE(id, 0);
            Drain();
            const json request = OneServerRequest();
            EXPECT_EQ(request["server"], c.server);
            EXPECT_EQ(request["method"], c.method);
            EXPECT_EQ(request["target"], c.target);
            if (c.body.is_null())
            {
                EXPECT_EQ(request["body"], "");
            }
            else if (!c.body.is_discarded())
            {
                EXPECT_EQ(BodyOf(request), c.body);
            }
            if (!c.logLine.empty())
            {
                EXPECT_EQ(Successes(id), 1);
                EXPECT_TRUE(Logged(4, c.logLine)) << WideToUtf8(c.logLine);
            }
        }
    }

    // Each call returns -1; nothing reaches the server, nothing is posted.
    void ExpectRefused(const std::vector<std::function<int()>>& calls)
    {
        const std::size_t events = m_events.Count();
        for (std::size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ(calls[i](), -1) << "case " << i;
        Drain();
        EXPECT_TRUE(ServerRequests().empty());
        EXPECT_EQ(m_events.Count(), events);
    }

    // A read whose answer the fault spoils: no data, one request error, the
    // session's failed-request handling with the type, no loading report.
    struct Spoiled
    {
        json fault;
        std::function<int()> call;
        int type;
    };
    void ExpectFailedReads(const std::vector<Spoiled>& cases)
    {
        for (const Spoiled& c : cases)
        {
            SCOPED_TRACE(c.fault.dump());
            Control({{"cmd", "clear_faults"}});
            Fault(c.fault);
            const std::size_t failedBefore = m_session->Failed().size();
            const std::size_t reportsBefore = m_session->Reports().size();
            const int id = c.call();
            ASSERT_GE(id, 0);
            Drain();
            EXPECT_EQ(DataEvents(id), 0u);
            ASSERT_EQ(Errors(id).size(), 1u);
            EXPECT_EQ(Errors(id)[0]->RequestType, c.type);
            const auto failed = m_session->Failed();
            ASSERT_EQ(failed.size(), failedBefore + 1);
            EXPECT_EQ(failed.back(), c.type);
            EXPECT_EQ(m_session->Reports().size(), reportsBefore);
        }
        Control({{"cmd", "clear_faults"}});
    }

    std::shared_ptr<DetailLog> m_log = std::make_shared<DetailLog>();
    envtest::ScopedProcessDebugLog m_scopedLog{m_log};
    testsupport::TestServer m_server{testsupport::TestServerProgram()};
    json m_ready;
    std::string m_sessionId;
    RecordingEvents m_events;
    std::shared_ptr<LoadingSession> m_session = std::make_shared<LoadingSession>();
    std::unique_ptr<RestApi::RestClient> m_client;
};
} // namespace resttest
