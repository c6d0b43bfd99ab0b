#pragma once
// The user-interface languages and their wire texts, used by the titles of
// custom attributes, the login parameters and the administrator's own
// configuration.

#include <cstdint>
#include <optional>
#include <string>

namespace OrvanelCommon
{
enum class UiLanguage : std::int32_t
{
    En = 0,
    Ru = 1,
};

// "en", "ru"; the empty text for a value without a row.
const std::wstring& UiLanguageToStr(UiLanguage language);
// Exact and case-sensitive; an absent or unknown text gives nothing.
std::optional<UiLanguage> UiLanguageFromOptStr(const std::optional<std::wstring>& text);
} // namespace OrvanelCommon
