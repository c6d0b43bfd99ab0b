#pragma once
// A user account was created or changed: {"Type": ..., "Info": {user}}; or
// removed: {"Type": ..., "UserId": id}.

#include <string>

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

struct UserDeleteNotify : Notify
{
    UserDeleteNotify();

    void ToJson(JSON::Value& value) const override;
    // "UserId" (the empty text when missing or not a text).
    bool FromJson(const JSON::Value& value) override;

    std::wstring userId;

    static const RecordFields& Fields();
};
} // namespace RestApi
