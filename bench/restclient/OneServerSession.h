#pragma once
// The REST client's session part for the benchmarks: one server's HTTP
// client and a fixed session id; counts the failed requests.

#include "rest_client/IRestSession.h"
#include "rest_client/RestClientConfig.h"

#include <atomic>
#include <memory>
#include <string>

namespace restbench
{
class OneServer : public RestApi::IRestSession
{
public:
    virtual ~OneServer() = default;
    std::shared_ptr<Web::HttpClient> GetClient(RestApi::ServerChoice) override { return client; }
    std::shared_ptr<const std::wstring> GetSessionId() override { return sessionId; }
    void OnUnauthorized() override {}
    void OnSessionKickedOut(std::shared_ptr<const std::wstring>) override {}
    void OnRequestFailed(int) override { ++failures; }
    void OnInitialDataReceived(int) override {}
    void SetCurrentUser(std::shared_ptr<RestApi::User>) override {}
    void Attach(RestApi::RestClient&) override {}
    void Detach() override {}
    ErrInfo Init(const RestApi::RestClientConfig&) override { return ErrInfo(ERR_HERE); }
    ErrInfo Start() override { return ErrInfo(ERR_HERE); }
    void Stop() override {}
    int Login(std::shared_ptr<RestApi::LoginParams>) override { return -1; }
    int Logout() override { return -1; }
    void FetchNotifications() override {}
    void ReloadData() override {}
    void StopLoading() override {}
    void OnNotificationsEnabledChanged(bool) override {}
    std::shared_ptr<Web::HttpClient> client;
    std::shared_ptr<const std::wstring> sessionId;
    std::atomic<int> failures{0};
};
} // namespace restbench
