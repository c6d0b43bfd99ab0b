#pragma once
// A user account was created or changed: {"Type": ..., "Info": {user}}.

#include "rest_api/Notify.h"
#include "rest_api/User.h"

namespace RestApi
{
// The common base of the creation and the change notification; the type
// name tells which of the two it is.
struct UserNotify : Notify
{
    explicit UserNotify(const wchar_t* typeName);

    void ToJson(JSON::Value& value) const override;
    // A missing "Info" reads as a user with all members unset; an "Info" that
    // is not an object throws JSON::Exception (see User::FromJson).
    bool FromJson(const JSON::Value& value) override;

    User user;

    static const RecordFields& Fields();
};

struct UserCreateNotify : UserNotify
{
    UserCreateNotify();
};

struct UserChangeNotify : UserNotify
{
    UserChangeNotify();
};
} // namespace RestApi
