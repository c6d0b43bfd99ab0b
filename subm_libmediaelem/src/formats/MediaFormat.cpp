#include "formats/MediaFormat.h"

#include "json/JsonMembers.h"
#include "json/JsonValue.h"
#include "formats/StaticTableAccess.h"

namespace media
{
std::wstring MediaTypeToString(MediaType t)
{
    const auto* names = impl::GetMediaTypeNames();
    if (names == nullptr)
        return L"Undefined";
    return names->ToStr(t);
}

MediaType MediaTypeFromString(const std::wstring& text)
{
    const auto* names = impl::GetMediaTypeNames();
    if (names == nullptr)
        return MediaType::Undefined;
    return names->FindEnum(text).value_or(MediaType::Undefined);
}

void MediaFormat::ToJson(JSON::Value& value) const
{
    value.Item(L"MediaType").SetString(MediaTypeToString(m_mediaType));
}

bool MediaFormat::FromJson(const JSON::Value& value)
{
    return MediaTypeFromString(JSON::GetWStringOr(value, L"MediaType", L"Undefined")) == m_mediaType;
}
} // namespace media
