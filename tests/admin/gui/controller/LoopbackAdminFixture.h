#pragma once
// The program's models as its GUI controller makes them, fed by the REST
// client against the loopback test server and logged in as an
// administrator: the server with the small generated configuration and the
// test's account, the brain over its saved profile of that server, the
// log-in and the load, following the server after each request the test
// sends, and reading what the server holds through a session of the test's
// own.

#include "GuiControllerFixture.h"

#include "brain/ControllerId.h"
#include "brain/ProgramRestClient.h"
#include "core/StringConvert.h"
#include "rest_api/LoginParams.h"
#include "rest_client/HttpClient.h"
#include "rest_client/IRestClient.h"
#include "rest_client/ServerPoller.h"

#include "support/LoopbackSetup.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace OrvAdmin::testdouble
{
class LoopbackAdminFixture : public GuiControllerFixture
{
protected:
    // A bound for each wait, only so that a fault ends the test.
    static constexpr std::chrono::seconds kServerWait{120};

    LoopbackAdminFixture(std::string login, std::string password)
        : m_login(std::move(login)), m_password(std::move(password))
    {
    }

    // The server with the small generated configuration whose one account
    // is the test's login (a login the configuration lists as no user is an
    // administrator's, whose load brings everything), and the brain over
    // its saved profile of the server, not yet logged in.
    void StartOnServer()
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        ASSERT_FALSE(guitest::LoadConfigurationWithOperator(m_server, m_password).empty());
        m_server.Control({{"cmd", "set_accounts"},
                          {"accounts", nlohmann::json::array({{{"Login", m_login}, {"Password", m_password}}})}});
        auto profile = std::make_shared<ServerConnectionValue>();
        profile->Payload() = guitest::LoopbackProfile(m_server, L"C1", L"C1", L"");
        ASSERT_NO_FATAL_FAILURE(StartBrain({{L"C1", profile}, {kAdminConfigKey, ConfigSelecting(L"C1")}},
                                           MakeRestClientFactory(resttest::LoopbackPollerOptions(m_server))));
    }

    // Logs the brain's client in from `workstation` and waits for the load.
    void LogInAndLoad(const wchar_t* workstation)
    {
        auto params = std::make_shared<RestApi::LoginParams>();
        params->login = Utf8ToWide(m_login);
        params->password = Utf8ToWide(m_password);
        params->workstationId = workstation;
        ASSERT_NE(brain->GetRestClient()->Login(params), -1);
        ASSERT_TRUE(
            PumpUntil([&] { return recording.log->Contains("bridge.ApplyLoadingStatus(1,none)"); }, kServerWait))
            << "the configuration did not load";
    }

    std::size_t CompletedRequests() const
    {
        return recording.log->TextsStartingWith("bridge.requestCompleted(").size();
    }

    // Once the server has taken the request sent since `completedBefore`
    // requests had completed, has the client fetch the notification it
    // queued, and pumps until `done` holds.
    void FollowServer(std::size_t completedBefore, const std::function<bool()>& done, const char* what)
    {
        ASSERT_TRUE(PumpUntil([&] { return CompletedRequests() > completedBefore; }, kServerWait))
            << "the server did not take the request for " << what << ": "
            << (recording.log->TextsStartingWith("bridge.requestFailed(").empty()
                    ? std::string("no answer")
                    : recording.log->TextsStartingWith("bridge.requestFailed(").back());
        // The server's push channel says "notifications ready" whenever it
        // holds some; a signal that reaches the client while it is not
        // polling is dropped (a check is taken only while polling), so the
        // test says it again each second until the change has arrived.
        auto next = std::chrono::steady_clock::now();
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                if (std::chrono::steady_clock::now() >= next)
                {
                    brain->PostEvent(kNotificationsReadyEventId);
                    next += std::chrono::seconds(1);
                }
                return done();
            },
            kServerWait))
            << what;
    }

    // The server's answer to one request of a session (`session` empty:
    // none).
    static nlohmann::json ServerAnswer(Web::HttpClient& http, std::wstring method, std::wstring path,
                                       const std::wstring& session, std::optional<std::wstring> body = std::nullopt)
    {
        Web::HttpRequest request;
        request.method = std::move(method);
        request.path = std::move(path);
        request.body = std::move(body);
        if (!session.empty())
            request.headers = {{L"Orvanel-SessionId", session}};
        const Web::HttpAnswer answer = http.Send(request);
        EXPECT_EQ(answer.status, 200) << WideToUtf8(request.path);
        return nlohmann::json::parse(WideToUtf8(answer.body), nullptr, false);
    }

    // The answers to GET `paths`, in their order, read by a session of the
    // test's own (the test's login from another workstation), which logs
    // out after; none when the session could not start.
    std::optional<std::vector<nlohmann::json>> ReadInOwnSession(std::initializer_list<const wchar_t*> paths)
    {
        const std::shared_ptr<Web::HttpClient> http = m_server.MakeClient("A");
        if (http == nullptr)
            return std::nullopt;
        const nlohmann::json login = {{"Login", m_login}, {"Password", m_password}, {"WorkstationId", "ws-fresh"}};
        const nlohmann::json session =
            ServerAnswer(*http, L"POST", L"/api/authorization", L"", Utf8ToWide(login.dump()));
        if (!session.is_string())
            return std::nullopt;
        const std::wstring id = Utf8ToWide(session.get<std::string>());
        std::vector<nlohmann::json> answers;
        for (const wchar_t* path : paths)
            answers.push_back(ServerAnswer(*http, L"GET", path, id));
        (void)ServerAnswer(*http, L"DELETE", L"/api/authorization", id);
        return answers;
    }

    resttest::LoopbackServer m_server;
    std::string m_login;
    std::string m_password;
};
} // namespace OrvAdmin::testdouble
