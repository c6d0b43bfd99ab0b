#pragma once
// The REST client's session part for the tests: hands in the HTTP client and
// the session id, records the reactions the request path calls, and starts
// login and logout as plain requests of the client.

#include "rest_client/IRestSession.h"
#include "rest_client/RestClient.h"
#include "rest_client/RestClientConfig.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace resttest
{
// Logs in to the test server over `client`; the session id, or the empty
// text when the login failed.
inline std::wstring LoginTo(Web::HttpClient& client)
{
    Web::HttpRequest request;
    request.method = L"POST";
    request.path = L"/api/authorization";
    request.body = L"{\"Login\":\"admin\",\"Password\":\"secret\"}";
    const Web::HttpAnswer answer = client.Send(request);
    if (answer.failure || answer.status != 200)
        return {};
    std::wstring id = answer.body;
    std::erase(id, L'"');
    return id;
}

class FakeSession : public RestApi::IRestSession
{
public:
    virtual ~FakeSession() = default;
    std::shared_ptr<Web::HttpClient> GetClient(RestApi::ServerChoice choice) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return choice == RestApi::ServerChoice::ServerB ? m_clientB : m_client;
    }
    std::shared_ptr<const std::wstring> GetSessionId() override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_sessionId;
    }
    void OnUnauthorized() override { ++unauthorized; }
    void OnSessionKickedOut(std::shared_ptr<const std::wstring> sent) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        kickedWith = sent ? *sent : L"<none>";
    }
    void OnRequestFailed(int type) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        failedTypes.push_back(type);
    }
    void OnInitialDataReceived(int type) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        receivedSteps.push_back(type);
    }
    void SetCurrentUser(std::shared_ptr<RestApi::User> user) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        currentUser = std::move(user);
    }
    void Attach(RestApi::RestClient& owner) override { client = &owner; }
    void Detach() override { client = nullptr; }

    ErrInfo Init(const RestApi::RestClientConfig& config) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        initPortA = config.portA;
        return ErrInfo(ERR_HERE);
    }
    ErrInfo Start() override
    {
        ++starts;
        return ErrInfo(ERR_HERE);
    }
    void Stop() override
    {
        ++stops;
        if (onStop)
            onStop();
    }
    // Login and logout as the session part starts them: an id from the
    // client's counter, a request of type 1 or 2.
    int Login(std::shared_ptr<RestApi::LoginParams>) override { return StartSessionRequest(1); }
    int Logout() override { return StartSessionRequest(2); }
    void FetchNotifications() override { ++fetches; }
    void ReloadData() override { ++reloads; }
    void StopLoading() override {}
    void OnNotificationsEnabledChanged(bool enabled) override { notificationsEnabled = enabled; }

    void Set(std::shared_ptr<Web::HttpClient> client, std::wstring sessionId,
             std::shared_ptr<Web::HttpClient> clientB = nullptr)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_client = std::move(client);
        m_clientB = std::move(clientB);
        m_sessionId = sessionId.empty() ? nullptr : std::make_shared<const std::wstring>(std::move(sessionId));
    }

    // The client whose counter login and logout use; set by the client.
    std::atomic<RestApi::RestClient*> client{nullptr};
    std::function<void()> onStop;

    std::atomic<int> unauthorized{0};
    std::atomic<int> starts{0};
    std::atomic<int> stops{0};
    std::atomic<int> fetches{0};
    std::atomic<int> reloads{0};
    std::atomic<bool> notificationsEnabled{true};
    int initPortA = -1;
    std::wstring kickedWith;
    std::vector<int> failedTypes;
    std::vector<int> receivedSteps;
    std::shared_ptr<RestApi::User> currentUser;

private:
    int StartSessionRequest(int type)
    {
        RestApi::RestClient* owner = client.load();
        if (!owner)
            return -1;
        const int id = owner->DrawRequestId();
        return owner->StartRequestTask(type, [](int) {}, type == 1, id);
    }

    std::mutex m_lock;
    std::shared_ptr<Web::HttpClient> m_client;
    std::shared_ptr<Web::HttpClient> m_clientB;
    std::shared_ptr<const std::wstring> m_sessionId;
};
} // namespace resttest
