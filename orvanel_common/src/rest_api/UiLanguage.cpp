#include "rest_api/UiLanguage.h"

#include "core/EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<UiLanguage>& UiLanguageTexts()
{
    static const EnumStringMap<UiLanguage> table{
        {UiLanguage::En, L"en"},
        {UiLanguage::Ru, L"ru"},
    };
    return table;
}
} // namespace

const std::wstring& UiLanguageToStr(UiLanguage language)
{
    return UiLanguageTexts().ToStr(language);
}

std::optional<UiLanguage> UiLanguageFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return UiLanguageTexts().FindEnum(*text);
}
} // namespace OrvanelCommon
