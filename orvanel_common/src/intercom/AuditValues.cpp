#include "intercom/AuditValues.h"

#include "json/JsonText.h"
#include "json/JsonValue.h"

namespace OrvanelCommon::IcomEventLogging
{
namespace
{
// Parses a value text for a record reader; false for "{}" and for a text
// that does not parse (or is no object).
bool ParseValues(const std::wstring& text, JSON::Value& object)
{
    if (text == L"{}")
        return false;
    return JSON::ParseString(text, object) && object.GetType() == JSON::Value::kObject;
}

const JSON::Value* Member(const JSON::Value& object, const wchar_t* key, int type)
{
    const JSON::Value* member = object.FindItem(key);
    return member != nullptr && member->GetType() == type ? member : nullptr;
}

bool ReadText(const JSON::Value& object, const wchar_t* key, std::wstring& field)
{
    const JSON::Value* member = Member(object, key, JSON::Value::kString);
    if (member == nullptr)
        return false;
    field = member->GetString();
    return true;
}

bool ReadBool(const JSON::Value& object, const wchar_t* key, bool& field)
{
    const JSON::Value* member = Member(object, key, JSON::Value::kLiteral);
    if (member == nullptr)
        return false;
    // null is a literal too, but no boolean.
    const std::wstring literal = member->ToString();
    if (literal != L"true" && literal != L"false")
        return false;
    field = literal == L"true";
    return true;
}

bool ReadRole(const JSON::Value& object, const wchar_t* key, UserRole& field)
{
    const JSON::Value* member = Member(object, key, JSON::Value::kString);
    if (member == nullptr)
        return false;
    field = StrToUserRole(member->GetStringView());
    return true;
}
} // namespace

void AbonentEnableDBLoggingValues::ToJsonText(std::wstring& out) const
{
    JSON::Object object;
    object.Item(L"AbonentId").SetString(AbonentId);
    object.Item(L"Enable").SetBool(Enable);
    out = object.ToString();
}

bool AbonentEnableDBLoggingValues::FromJsonText(const std::wstring& text)
{
    JSON::Value object;
    return ParseValues(text, object) && ReadText(object, L"AbonentId", AbonentId) &&
           ReadBool(object, L"Enable", Enable);
}

void ChangeUserNameValues::ToJsonText(std::wstring& out) const
{
    JSON::Object object;
    object.Item(L"OldName").SetString(OldName);
    object.Item(L"NewName").SetString(NewName);
    out = object.ToString();
}

bool ChangeUserNameValues::FromJsonText(const std::wstring& text)
{
    JSON::Value object;
    return ParseValues(text, object) && ReadText(object, L"OldName", OldName) && ReadText(object, L"NewName", NewName);
}

void ChangeUserRoleValues::ToJsonText(std::wstring& out) const
{
    JSON::Object object;
    object.Item(L"OldRole").SetString(UserRoleToStr(OldRole));
    object.Item(L"NewRole").SetString(UserRoleToStr(NewRole));
    out = object.ToString();
}

bool ChangeUserRoleValues::FromJsonText(const std::wstring& text)
{
    JSON::Value object;
    return ParseValues(text, object) && ReadRole(object, L"OldRole", OldRole) && ReadRole(object, L"NewRole", NewRole);
}

void CreateUserValues::ToJsonText(std::wstring& out) const
{
    JSON::Object object;
    object.Item(L"Login").SetString(Login);
    object.Item(L"Role").SetString(UserRoleToStr(Role));
    out = object.ToString();
}

bool CreateUserValues::FromJsonText(const std::wstring& text)
{
    JSON::Value object;
    return ParseValues(text, object) && ReadText(object, L"Login", Login) && ReadRole(object, L"Role", Role);
}

void LoginDoppelgangerVx6xxValues::ToJsonText(std::wstring& out) const
{
    JSON::Object object;
    object.Item(L"DeviceId").SetString(DeviceId);
    out = object.ToString();
}

bool LoginDoppelgangerVx6xxValues::FromJsonText(const std::wstring& text)
{
    JSON::Value object;
    return ParseValues(text, object) && ReadText(object, L"DeviceId", DeviceId);
}
} // namespace OrvanelCommon::IcomEventLogging
