#pragma once
// What the GUI controller asks of the users model. GUI thread only.

#include <string>

namespace RestApi
{
struct User;
}

namespace OrvAdmin::Ui
{
class IUsersModelCalls
{
public:
    virtual ~IUsersModelCalls() = default;
    // Adds or updates the user's row.
    virtual void AddUser(const RestApi::User& user) = 0;
    virtual void OnUserChanged(const RestApi::User& user) = 0;
    virtual void OnUserDeleted(const std::wstring& userId) = 0;
    virtual void Clear() = 0;
};
} // namespace OrvAdmin::Ui
