// The user, session, password and UI-filter operations of the client, and
// the current-user step of the initial loading.

#include "core/StringConvert.h"
#include "events/IEventSender.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "rest_api/PasswordChange.h"
#include "rest_api/PasswordPolicyConfig.h"
#include "rest_api/SessionInfo.h"
#include "rest_api/User.h"
#include "rest_api/UserFilters.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/OperationGuards.h"
#include "rest_client/PathSegment.h"
#include "rest_client/RequestBodies.h"
#include "rest_client/RestClient.h"
#include "rest_client/SessionTag.h"

#include <stdexcept>

namespace RestApi
{
using detail::Missing;
using detail::MakeRequest;

namespace
{
constexpr int kCurrentUserRequestType = 3;
constexpr int kUsersRequestType = 8;
constexpr int kUserChangeRequestType = 36;
constexpr int kUserCreateRequestType = 37;
constexpr int kUserRemoveRequestType = 38;
constexpr int kChangePasswordRequestType = 39;
constexpr int kSessionsRequestType = 90;
constexpr int kSessionDeleteRequestType = 91;
constexpr int kPasswordPolicyRequestType = 93;
constexpr int kGetUserFiltersRequestType = 94;
constexpr int kSetUserFiltersRequestType = 95;

// Reads an answer that must be a JSON array of records. An answer that is
// not JSON, or not an array, fails the request (throws; the pipeline then
// reports the error and the session learns of the failure), so that the
// receiver never takes an empty list for the server's data. An element that
// cannot be read is skipped and logged by its position, never its content.
template <class T>
std::shared_ptr<std::vector<T>> ReadRecordArray(RestClient& client, const std::wstring& answer, const wchar_t* what)
{
    JSON::Value value;
    if (!JSON::ParseString(answer, value))
        throw std::runtime_error(WideToUtf8(what) + " answer is not JSON");
    if (value.GetType() != JSON::Value::kArray)
        throw std::runtime_error(WideToUtf8(what) + " answer is not a JSON array");
    return detail::ReadElements<T>(value, [&](std::size_t i, std::size_t count, const std::string&) {
        client.Log(0, std::wstring(what) + L": element " + std::to_wstring(i + 1) + L" of " +
                          std::to_wstring(count) + L" is unreadable; skipped");
    });
}

// Reads an answer that must be one JSON record. An answer that is not JSON
// fails the request (throws), as does one whose reader throws, so that a
// loading step never waits for a report that does not come.
template <class T> std::shared_ptr<T> ReadRecord(const std::wstring& answer, const wchar_t* what)
{
    JSON::Value value;
    if (!JSON::ParseString(answer, value))
        throw std::runtime_error(WideToUtf8(what) + " answer is not JSON");
    auto record = std::make_shared<T>();
    (void)record->FromJson(value); // throws JSON::Exception for an answer it cannot read
    return record;
}
} // namespace

int RestClient::GetSessions()
{
    return StartOperation(kSessionsRequestType, [this](int requestId) {
        auto answer = RequestResponse(requestId, MakeRequest(L"GET", L"/api/sessions"), kSessionsRequestType,
                                      ServerChoice::Current, true, true);
        if (!answer.HasValue())
            return; // reported by RequestResponse
        auto list = ReadRecordArray<SessionInfo>(*this, answer.GetValue(), L"Sessions");
        m_events.PostEvent(std::make_shared<OrvanelCommon::Event::RestClientDataReceived>(
            kSessionsRequestType, OrvanelCommon::Event::RestData(std::move(list)), requestId));
        Log(4, L"Sessions Info Received");
    });
}

int RestClient::MarkSessionForDeletion(const std::wstring& sessionId)
{
    if (m_stopping || Missing(sessionId))
        return -1;
    return StartOperation(kSessionDeleteRequestType, [this, sessionId](int requestId) {
        auto answer = RequestResponse(
            requestId,
            MakeRequest(L"PUT", L"/api/session/" + EncodePathSegment(sessionId) + L"/mark_for_deletion"),
            kSessionDeleteRequestType, ServerChoice::Current, true, true);
        if (!answer.HasValue())
            return;
        // Another user's session id is a bearer token: the log names it by tag only.
        Log(4, L"Mark session for deletion: " + SessionTag(sessionId));
    });
}

int RestClient::GetPasswordPolicyConfig()
{
    return StartOperation(kPasswordPolicyRequestType, [this](int requestId) {
        // Needs no session: a login form shows the password rules.
        auto answer = RequestResponse(requestId, MakeRequest(L"GET", L"/api/server/shared_config/password_policy"),
                                      kPasswordPolicyRequestType, ServerChoice::Current, false, true);
        if (!answer.HasValue())
            return;
        auto policy = ReadRecord<PasswordPolicyConfig>(answer.GetValue(), L"Password policy");
        m_events.PostEvent(std::make_shared<OrvanelCommon::Event::RestClientDataReceived>(
            kPasswordPolicyRequestType, OrvanelCommon::Event::RestData(std::move(policy)), requestId));
        Log(4, L"Password Policy Config");
    });
}

int RestClient::GetUsers()
{
    return StartOperation(kUsersRequestType, [this](int requestId) {
        auto answer = RequestResponse(requestId, MakeRequest(L"GET", L"/api/users"), kUsersRequestType,
                                      ServerChoice::Current, true, true);
        if (!answer.HasValue())
            return;
        auto list = ReadRecordArray<User>(*this, answer.GetValue(), L"Users");
        m_events.PostEvent(std::make_shared<OrvanelCommon::Event::RestClientDataReceived>(
            kUsersRequestType, OrvanelCommon::Event::RestData(std::move(list)), requestId));
        if (m_session)
            m_session->OnInitialDataReceived(kUsersRequestType);
        Log(4, L"Users received");
    });
}

int RestClient::ChangeUser(SharedRecord<User> user)
{
    if (m_stopping || Missing(user))
        return -1;
    return StartOperation(kUserChangeRequestType, [this, user = std::move(user)](int requestId) {
        auto answer = RequestResponse(requestId, MakeRequest(L"PUT", L"/api/user", *user), kUserChangeRequestType,
                                      ServerChoice::Current, true, true);
        if (answer.HasValue())
            Log(4, L"User changed: " + user->id);
    });
}

int RestClient::CreateUser(SharedRecord<User> user)
{
    if (m_stopping || Missing(user))
        return -1;
    return StartOperation(kUserCreateRequestType, [this, user = std::move(user)](int requestId) {
        auto answer = RequestResponse(requestId, MakeRequest(L"POST", L"/api/user", *user), kUserCreateRequestType,
                                      ServerChoice::Current, true, true);
        if (answer.HasValue())
            Log(4, L"User created: " + user->id);
    });
}

int RestClient::DeleteUser(const std::wstring& userId)
{
    if (m_stopping || Missing(userId))
        return -1;
    return StartOperation(kUserRemoveRequestType, [this, userId](int requestId) {
        auto answer = RequestResponse(requestId, MakeRequest(L"DELETE", L"/api/user/" + EncodePathSegment(userId)),
                                      kUserRemoveRequestType, ServerChoice::Current, true, true);
        if (answer.HasValue())
            Log(4, L"User removed: " + userId);
    });
}

int RestClient::ChangePassword(SharedRecord<PasswordChange> change)
{
    if (m_stopping || Missing(change))
        return -1;
    return StartOperation(kChangePasswordRequestType, [this, change = std::move(change)](int requestId) {
        // Needs no session: an expired password is changed before a login.
        auto answer = RequestResponse(requestId, MakeRequest(L"PUT", L"/api/change_password", *change),
                                      kChangePasswordRequestType, ServerChoice::Current, false, true);
        if (answer.HasValue())
            Log(4, L"Password changed: " + change->login);
    });
}

int RestClient::GetUserFilters()
{
    return StartOperation(kGetUserFiltersRequestType, [this](int requestId) {
        auto answer = RequestResponse(requestId, MakeRequest(L"GET", L"/api/ui_filters"), kGetUserFiltersRequestType,
                                      ServerChoice::Current, true, true);
        if (!answer.HasValue())
            return;
        auto filters = ReadRecord<UserFilters>(answer.GetValue(), L"User filters");
        m_events.PostEvent(std::make_shared<OrvanelCommon::Event::RestClientDataReceived>(
            kGetUserFiltersRequestType, OrvanelCommon::Event::RestData(std::move(filters)), requestId));
        if (m_session)
            m_session->OnInitialDataReceived(kGetUserFiltersRequestType);
        Log(4, L"User filters received");
    });
}

int RestClient::SetUserFilters(SharedRecord<UserFilters> filters)
{
    if (m_stopping || Missing(filters))
        return -1;
    // Filters without a device list are sent as {}: the server then clears them.
    return StartOperation(kSetUserFiltersRequestType, [this, filters = std::move(filters)](int requestId) {
        auto answer = RequestResponse(requestId, MakeRequest(L"PUT", L"/api/ui_filters", *filters),
                                      kSetUserFiltersRequestType, ServerChoice::Current, true, true);
        if (answer.HasValue())
            Log(4, L"User filters changed");
    });
}

int RestClient::GetCurrentUser()
{
    return StartOperation(kCurrentUserRequestType, [this](int requestId) {
        auto answer = RequestResponse(requestId, MakeRequest(L"GET", L"/api/user_current"), kCurrentUserRequestType,
                                      ServerChoice::Current, true, true);
        if (!answer.HasValue())
            return;
        auto user = ReadRecord<User>(answer.GetValue(), L"Current user");
        m_events.PostEvent(std::make_shared<OrvanelCommon::Event::RestClientDataReceived>(
            kCurrentUserRequestType, OrvanelCommon::Event::RestData(user), requestId));
        if (m_session)
        {
            m_session->SetCurrentUser(user);
            m_session->OnInitialDataReceived(kCurrentUserRequestType);
        }
        Log(4, L"Current user config received");
    });
}
} // namespace RestApi
