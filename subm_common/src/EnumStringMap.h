#pragma once
// A two-way table between 32-bit enumeration values and their texts, built
// once from a list of pairs. A value outside the table gives the fallback
// text (empty); a text outside the table finds nothing.
//
// Immutable after construction, so any thread may read it.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>

class EnumStringMap
{
public:
    EnumStringMap(std::initializer_list<std::pair<int32_t, std::wstring>> pairs);

    // The text of `value`; the fallback (empty) text when it is not listed.
    const std::wstring& ToText(int32_t value) const;
    // The value of `text` (exact, case-sensitive); nothing when not listed.
    std::optional<int32_t> FindEnum(const std::wstring& text) const;

    size_t Size() const { return m_toText.size(); }

private:
    std::map<int32_t, std::wstring> m_toText;
    std::map<std::wstring, int32_t> m_toValue;
    const std::wstring m_fallback;
};
