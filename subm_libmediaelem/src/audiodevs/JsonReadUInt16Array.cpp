#include "audiodevs/JsonReadUInt16Array.h"

#include "json/JsonUInt16Array.h"
#include "json/JsonValue.h"

namespace media
{
bool JsonReadUInt16Array(const JSON::Value& array, std::vector<uint16_t>& out)
{
    return JSON::ReadUInt16Array(array, out);
}

bool JsonReadUInt16ArrayItem(const JSON::Value& object, std::wstring_view key, std::vector<uint16_t>& out)
{
    out.clear();
    if (object.GetType() != JSON::Value::kObject)
        return false;
    const JSON::Value* member = object.FindItem(key);
    if (member == nullptr)
        return false;
    return JsonReadUInt16Array(*member, out);
}
} // namespace media
