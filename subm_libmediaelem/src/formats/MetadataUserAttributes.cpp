#include "formats/MetadataUserAttributes.h"

#include "core/EnumStringMap.h"
#include "json/JsonValue.h"

namespace media
{
namespace
{
const EnumStringMap<uint32_t>& UserAttributeNames()
{
    static const EnumStringMap<uint32_t> table{
        {kUserAttributeCategories, L"Categories"},
        {kUserAttributeArtists, L"Artists"},
        {kUserAttributeAuthors, L"Authors"},
    };
    return table;
}
} // namespace

std::wstring GetUserAttributeName(uint32_t id)
{
    return UserAttributeNames().ToStr(id);
}

void ForEachJsonItem(const JSON::Value& value, const std::function<void(const JSON::Value&)>& callback)
{
    if (value.GetType() != JSON::Value::kArray)
    {
        callback(value);
        return;
    }
    const std::size_t count = value.GetArraySize();
    for (std::size_t i = 0; i < count; ++i)
        callback(value.GetElement(i));
}
} // namespace media
