#include "rest_api/UserNotify.h"

#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace RestApi
{
UserNotify::UserNotify(const wchar_t* typeName) : Notify(typeName) {}

void UserNotify::ToJson(JSON::Value& value) const
{
    Notify::ToJson(value);
    WriteNested(value, L"Info", user);
}

bool UserNotify::FromJson(const JSON::Value& value)
{
    Notify::FromJson(value);
    ReadNested(value, L"Info", user);
    return true;
}

UserCreateNotify::UserCreateNotify() : UserNotify(L"UserCreateNotify") {}

UserChangeNotify::UserChangeNotify() : UserNotify(L"UserChangeNotify") {}
} // namespace RestApi
