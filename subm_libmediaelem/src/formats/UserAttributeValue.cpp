/*
 * Creates attribute values and converts them to and from JSON. CreateFromJson starts from an empty
 * value and hands it to FromJson, which reads the two members ToJson writes.
 */
#include "formats/UserAttributeValue.h"

#include <utility>

#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace media
{
UserAttributeValue::UserAttributeValue(uint32_t id, std::wstring name, int32_t tag)
    : m_id(id), m_name(std::move(name)), m_tag(tag)
{
}

std::shared_ptr<UserAttributeValue> UserAttributeValue::Create(std::wstring name, int32_t tag)
{
    // An identifier other than 0 comes only from FromJson.
    return std::shared_ptr<UserAttributeValue>(new UserAttributeValue(0, std::move(name), tag));
}

std::shared_ptr<UserAttributeValue> UserAttributeValue::CreateFromJson(const JSON::Value& value)
{
    std::shared_ptr<UserAttributeValue> result(new UserAttributeValue(0, std::wstring(), 0));
    result->FromJson(value);
    return result;
}

bool UserAttributeValue::FromJson(const JSON::Value& value)
{
    // Both members are overwritten even when absent, so nothing of an earlier read survives.
    m_id = JSON::GetUInt32Or(value, L"ID", 0);
    m_name = JSON::GetWStringOr(value, L"Name", L"");
    return true;
}

void UserAttributeValue::ToJson(JSON::Value& value) const
{
    value.Item(L"ID").SetUInt32(m_id);
    value.Item(L"Name").SetString(m_name);
}
} // namespace media
