#include "rest_api/GpioData.h"

#include "core/EnumStringMap.h"
#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<UserValue>& UserValueTexts()
{
    static const EnumStringMap<UserValue> table{
        {UserValue::Undefined, L"Undefined"},
        {UserValue::False, L"False"},
        {UserValue::True, L"True"},
    };
    return table;
}
} // namespace

const std::wstring& UserValueToStr(UserValue value)
{
    return UserValueTexts().ToStr(value);
}

UserValue StrToUserValue(std::wstring_view text)
{
    return UserValueTexts().FindEnum(text).value_or(UserValue::False);
}
} // namespace OrvanelCommon

namespace RestApi
{
bool GPIData::FromJson(const JSON::Value& json)
{
    index = ReadUInt32(json, L"Index");
    name = ReadOptText(json, L"Name");
    value = ReadOptBool(json, L"Value");
    // The server sends an empty text when nothing is forced.
    const std::wstring forced = ReadText(json, L"UserValue");
    if (forced.empty())
        userValue.reset();
    else
        userValue = OrvanelCommon::StrToUserValue(forced);
    return true;
}

void GPIData::ToJson(JSON::Value& json) const
{
    WriteUInt64(json, L"Index", index);
    WriteOptText(json, L"Name", name);
    WriteOptBool(json, L"Value", value);
    if (userValue.has_value())
        WriteText(json, L"UserValue", OrvanelCommon::UserValueToStr(*userValue));
}
} // namespace RestApi
