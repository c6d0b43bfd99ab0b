#include "intercom/AudioIoMode.h"

#include "core/EnumStringMap.h"
#include "core/FormatWString.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<AudioIoMode>& AudioIoModeTexts()
{
    static const EnumStringMap<AudioIoMode> table{
        {AudioIoMode::Default, L"Default"},   {AudioIoMode::MonoIn, L"MonoIn"},
        {AudioIoMode::MonoOut, L"MonoOut"},   {AudioIoMode::MonoIo, L"MonoIo"},
        {AudioIoMode::StereoIn, L"StereoIn"}, {AudioIoMode::StereoOut, L"StereoOut"},
        {AudioIoMode::StereoIo, L"StereoIo"},
    };
    return table;
}

constexpr std::int32_t kInputBit = 1;
constexpr std::int32_t kOutputBit = 2;

std::int32_t Bits(AudioIoMode mode)
{
    return static_cast<std::int32_t>(NormalizeAudioIoMode(mode));
}
} // namespace

const std::wstring& AudioIoModeToStr(AudioIoMode mode)
{
    return AudioIoModeTexts().ToStr(mode);
}

std::optional<AudioIoMode> AudioIoModeFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return AudioIoModeTexts().FindEnum(*text);
}

AudioIoMode NormalizeAudioIoMode(AudioIoMode mode)
{
    switch (mode)
    {
    case AudioIoMode::MonoIn:
    case AudioIoMode::MonoOut:
    case AudioIoMode::MonoIo:
    case AudioIoMode::StereoIn:
    case AudioIoMode::StereoOut:
    case AudioIoMode::StereoIo:
        return mode;
    default:
        return AudioIoMode::MonoIo;
    }
}

bool AudioIoModeHasInput(AudioIoMode mode)
{
    return (Bits(mode) & kInputBit) != 0;
}

bool AudioIoModeHasOutput(AudioIoMode mode)
{
    return (Bits(mode) & kOutputBit) != 0;
}

bool IsInOutSlotType(AudioIoMode mode)
{
    return AudioIoModeHasInput(mode) && AudioIoModeHasOutput(mode);
}

bool IsInputSlotType(AudioIoMode mode)
{
    return AudioIoModeHasInput(mode) && !AudioIoModeHasOutput(mode);
}

bool IsOutputSlotType(AudioIoMode mode)
{
    return AudioIoModeHasOutput(mode) && !AudioIoModeHasInput(mode);
}

std::wstring FormatSlotName(const std::wstring& name, std::uint32_t number, AudioIoMode mode)
{
    std::wstring text = FormatWString(L"%ls.%02u", name.c_str(), number);
    if (IsInputSlotType(mode))
        text += L".In";
    else if (IsOutputSlotType(mode))
        text += L".Out";
    return text;
}

std::wstring GetSlotName(const std::wstring& name, std::uint32_t index, AudioIoMode mode)
{
    return FormatSlotName(name, index + 1, mode);
}
} // namespace OrvanelCommon
