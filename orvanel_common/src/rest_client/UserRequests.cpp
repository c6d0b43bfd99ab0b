// The user, session, password and UI-filter operations of the client, and
// the current-user step of the initial loading.

#include "rest_api/PasswordChange.h"
#include "rest_api/PasswordPolicyConfig.h"
#include "rest_api/SessionInfo.h"
#include "rest_api/User.h"
#include "rest_api/UserFilters.h"
#include "rest_client/OperationGuards.h"
#include "rest_client/PathSegment.h"
#include "rest_client/RequestBodies.h"
#include "rest_client/RestClient.h"
#include "rest_client/SessionTag.h"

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
} // namespace

int RestClient::GetSessions()
{
    return detail::StartListRead<SessionInfo>(*this, kSessionsRequestType, L"/api/sessions", false,
                                              L"Sessions Info Received");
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
        auto read = detail::FetchRecord<PasswordPolicyConfig>(*this, requestId, kPasswordPolicyRequestType,
                                                              L"/api/server/shared_config/password_policy",
                                                              ServerChoice::Current, true, false);
        if (read.HasValue())
            detail::Deliver(*this, requestId, kPasswordPolicyRequestType, read.GetValue(), false,
                            L"Password Policy Config");
    });
}

int RestClient::GetUsers()
{
    return detail::StartListRead<User>(*this, kUsersRequestType, L"/api/users", true, L"Users received");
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
    return detail::StartRecordRead<UserFilters>(*this, kGetUserFiltersRequestType, L"/api/ui_filters", true,
                                                L"User filters received");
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
        auto read = detail::FetchRecord<User>(*this, requestId, kCurrentUserRequestType, L"/api/user_current");
        if (!read.HasValue())
            return;
        // The role chooses the further loading steps: the session has the
        // user before it hears that the step is done.
        if (m_session)
            m_session->SetCurrentUser(read.GetValue());
        detail::Deliver(*this, requestId, kCurrentUserRequestType, read.GetValue(), true,
                        L"Current user config received");
    });
}
} // namespace RestApi
