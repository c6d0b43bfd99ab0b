#include "intercom/TestMode.h"

#include "core/EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<ETestMode>& TestModeTexts()
{
    static const EnumStringMap<ETestMode> table{
        {ETestMode::Off, L"Off"},
        {ETestMode::Tone, L"Tone"},
        {ETestMode::Loop, L"Loop"},
        {ETestMode::LoopAndTone, L"LoopAndTone"},
        {ETestMode::LoopBack, L"LoopBack"},
        {ETestMode::Tone2, L"Tone2"},
        {ETestMode::LoopAndTone2, L"LoopAndTone2"},
        {ETestMode::ToneServer, L"ToneServer"},
        {ETestMode::Tone2Server, L"Tone2Server"},
        {ETestMode::ToneAll, L"ToneAll"},
        {ETestMode::Tone2All, L"Tone2All"},
        {ETestMode::PlayAudioFile, L"PlayAudioFile"},
        {ETestMode::NotSet, L"NotSet"},
    };
    return table;
}
} // namespace

const std::wstring& TestModeToStr(ETestMode mode)
{
    return TestModeTexts().ToStr(mode);
}

std::optional<ETestMode> TestModeFromStr(std::wstring_view text)
{
    return TestModeTexts().FindEnum(text);
}

std::optional<ETestMode> TestModeFromOptStr(const std::optional<std::wstring>& text)
{
    return text.has_value() ? TestModeFromStr(*text) : std::nullopt;
}
} // namespace OrvanelCommon
