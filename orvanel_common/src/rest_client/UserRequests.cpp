// The user, session, password and UI-filter operations of the client.

#include "rest_client/OperationGuards.h"
#include "rest_client/RestClient.h"

namespace RestApi
{
using detail::Missing;

int RestClient::GetSessions() { return m_stopping ? -1 : NotAvailable(90); }
int RestClient::MarkSessionForDeletion(const std::wstring& sessionId)
{
    return m_stopping || Missing(sessionId) ? -1 : NotAvailable(91);
}
int RestClient::GetPasswordPolicyConfig() { return m_stopping ? -1 : NotAvailable(93); }
int RestClient::GetUsers() { return m_stopping ? -1 : NotAvailable(8); }
int RestClient::ChangeUser(SharedRecord<User> user) { return m_stopping || Missing(user) ? -1 : NotAvailable(36); }
int RestClient::CreateUser(SharedRecord<User> user) { return m_stopping || Missing(user) ? -1 : NotAvailable(37); }
int RestClient::DeleteUser(const std::wstring& userId)
{
    return m_stopping || Missing(userId) ? -1 : NotAvailable(38);
}
int RestClient::ChangePassword(SharedRecord<PasswordChange> change)
{
    return m_stopping || Missing(change) ? -1 : NotAvailable(39);
}
int RestClient::GetUserFilters() { return m_stopping ? -1 : NotAvailable(94); }
int RestClient::SetUserFilters(SharedRecord<UserFilters> filters)
{
    return m_stopping || Missing(filters) ? -1 : NotAvailable(95);
}
} // namespace RestApi
