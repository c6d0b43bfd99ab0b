#pragma once
// What the request path needs of the session: the HTTP client of a server,
// the session id, and the reactions to answers that concern the session.
// Every reaction returns without waiting for any request.

#include <memory>
#include <string>

namespace Web
{
class HttpClient;
}

namespace RestApi
{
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
    // After any other failed status.
    virtual void OnRequestFailed(int requestType) = 0;

protected:
    ~IRestSession() = default;
};
} // namespace RestApi
