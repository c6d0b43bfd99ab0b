#include "rest_api/User.h"

#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace RestApi
{
namespace
{
std::optional<std::int64_t> ReadOptTime(const JSON::Value& value, std::wstring_view key)
{
    // Read as unsigned, written as signed: the same 64-bit pattern.
    const std::optional<std::uint64_t> time = ReadOptUInt64(value, key);
    if (!time.has_value())
        return std::nullopt;
    return static_cast<std::int64_t>(*time);
}
} // namespace

bool User::FromJson(const JSON::Value& value)
{
    id = ReadText(value, L"Id");
    name = ReadOptText(value, L"Name");
    password = ReadOptText(value, L"Password");

    // The lookups below throw for a value that is not an object.
    role.reset();
    if (const JSON::Value* member = value.FindItem(L"Role"); member != nullptr)
    {
        const std::wstring text =
            member->GetType() == JSON::Value::kString ? member->GetString() : std::wstring(L"Operator");
        role = OrvanelCommon::UserRoleTexts().FindEnum(text).value_or(OrvanelCommon::UserRole::Operator);
    }

    // A non-object record has already raised at "Role"; the lists below end
    // at their first element that is not a text.
    ReadOptList(value, L"Permissions", permissions,
                [](const JSON::Value& element)
                {
                    return OrvanelCommon::UiPermissionTexts()
                        .FindEnum(element.GetString())
                        .value_or(OrvanelCommon::UiPermission::Connections);
                });

    blocked = ReadOptBool(value, L"Blocked");
    blockReason = ReadOptText(value, L"BlockReason");
    unblockTime = ReadOptTime(value, L"UnblockTime");
    passwordExpirationTime = ReadOptTime(value, L"PasswordExpirationTime");

    passwordHistory.reset();
    if (const JSON::Value* member = value.FindItem(L"PasswordHistory"); member != nullptr)
    {
        passwordHistory.emplace();
        if (member->GetType() == JSON::Value::kArray)
        {
            const std::size_t n = member->GetArraySize();
            for (std::size_t i = 0; i < n; ++i)
            {
                const JSON::Value& element = member->GetElement(i);
                if (element.GetType() != JSON::Value::kString)
                    break;
                passwordHistory->push_back(element.GetString());
            }
        }
    }
    return true;
}

void User::ToJson(JSON::Value& value) const
{
    WriteText(value, L"Id", id);
    WriteOptText(value, L"Name", name);
    WriteOptText(value, L"Password", password);
    WriteOptEnum(value, L"Role", OrvanelCommon::UserRoleTexts(), role);
    if (permissions.has_value())
        WriteList(value, L"Permissions", *permissions,
                  [](JSON::Value& element, OrvanelCommon::UiPermission area)
                  { element.SetString(OrvanelCommon::UiPermissionTexts().ToStr(area)); });
    WriteOptBool(value, L"Blocked", blocked);
    WriteOptText(value, L"BlockReason", blockReason);
    WriteOptInt64(value, L"UnblockTime", unblockTime);
    WriteOptInt64(value, L"PasswordExpirationTime", passwordExpirationTime);
    if (passwordHistory.has_value())
    {
        JSON::Value& array = value.Item(L"PasswordHistory");
        array.MakeArray();
        array.ResizeArray(passwordHistory->size(), JSON::Value::kUndefined);
        std::size_t i = 0;
        for (const std::wstring& entry : *passwordHistory)
            array.Element(i++).SetString(entry);
    }
}
} // namespace RestApi
