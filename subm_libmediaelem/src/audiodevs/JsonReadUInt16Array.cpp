/*
 * Forwards both list readers to the JSON library unchanged, so clearing `out` and keeping a
 * partial list are done there.
 */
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
    return JSON::ReadUInt16ArrayMember(object, key, out);
}
} // namespace media
