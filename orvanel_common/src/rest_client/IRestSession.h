#pragma once
// What the REST client needs of its session part: the HTTP client of a
// server, the session id, the reactions to answers that concern the session,
// and the session's own life cycle (servers, login, logout, notifications).
// Every reaction returns without waiting for any request.

#include "core/ErrInfo.h"

#include <memory>
#include <string>

namespace Web
{
class HttpClient;
}

namespace RestApi
{
struct LoginParams;
struct RestClientConfig;
struct User;
class RestClient;

enum class ServerChoice
{
    Current = 0,
    ServerA = 1,
    ServerB = 2
};

class IRestSession
{
public:
    // Empty when there is no client for that server (yet).
    virtual std::shared_ptr<Web::HttpClient> GetClient(ServerChoice choice) = 0;
    // Empty (or an empty text) when there is no session.
    virtual std::shared_ptr<const std::wstring> GetSessionId() = 0;
    // After 401: log in again.
    virtual void OnUnauthorized() = 0;
    // After 440; `sentSessionId` is the id that the request carried (empty when none).
    virtual void OnSessionKickedOut(std::shared_ptr<const std::wstring> sentSessionId) = 0;
    // After any other failed status, after a request that got no answer at
    // all (not one cancelled by a reset), and after a request body threw.
    virtual void OnRequestFailed(int requestType) = 0;
    // A loading step's request succeeded and its answer was used.
    virtual void OnInitialDataReceived(int requestType) = 0;
    // The answer of the current-user loading step; its role chooses the
    // further loading steps.
    virtual void SetCurrentUser(std::shared_ptr<User> user) = 0;

    // The client that owns the session: set by the client's constructor,
    // cleared first thing by its destructor, which thereby also ends the
    // session's own work (nothing of the session runs afterwards).
    virtual void Attach(RestClient& owner) = 0;
    virtual void Detach() = 0;

    // The client's life cycle, passed on. Init takes the servers of the
    // configuration; Start starts following them; Stop returns when the
    // session's own work has ended (the logout of a stop included).
    [[nodiscard]] virtual ErrInfo Init(const RestClientConfig& config) = 0;
    [[nodiscard]] virtual ErrInfo Start() = 0;
    virtual void Stop() = 0;
    // Login and logout draw their request ids from the client's counter;
    // the id, or -1 when nothing was started.
    virtual int Login(std::shared_ptr<LoginParams> params) = 0;
    virtual int Logout() = 0;
    virtual void FetchNotifications() = 0;
    virtual void ReloadData() = 0;
    virtual void OnNotificationsEnabledChanged(bool enabled) = 0;
    // The user gives up a login and loading under way.
    virtual void StopLoading() = 0;

protected:
    ~IRestSession() = default;
};
} // namespace RestApi
