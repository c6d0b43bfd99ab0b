#include "EnumStringMap.h"

EnumStringMap::EnumStringMap(std::initializer_list<std::pair<int32_t, std::wstring>> pairs)
{
    for (const auto& [value, text] : pairs)
        m_toText.emplace(value, text);
    // Built from the value map, so a value listed twice keeps its first text
    // in both directions.
    for (const auto& [value, text] : m_toText)
        m_toValue.emplace(text, value);
}

const std::wstring& EnumStringMap::ToText(int32_t value) const
{
    const auto found = m_toText.find(value);
    return found == m_toText.end() ? m_fallback : found->second;
}

std::optional<int32_t> EnumStringMap::FindEnum(const std::wstring& text) const
{
    const auto found = m_toValue.find(text);
    if (found == m_toValue.end())
        return std::nullopt;
    return found->second;
}
