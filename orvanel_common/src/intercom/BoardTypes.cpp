#include "intercom/BoardTypes.h"

#include "core/EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<Vx604BoardType>& Vx604BoardTypeTexts()
{
    static const EnumStringMap<Vx604BoardType> table{
        {Vx604BoardType::None, L"None"},   {Vx604BoardType::AES, L"AES"},           {Vx604BoardType::Analog, L"Analog"},
        {Vx604BoardType::Dante, L"Dante"}, {Vx604BoardType::Dante_Ex, L"Dante_Ex"}, {Vx604BoardType::DECT, L"DECT"},
        {Vx604BoardType::MIC, L"MIC"},
    };
    return table;
}

const EnumStringMap<Vx604MicBoardGainAdjustingMode>& GainAdjustingModeTexts()
{
    static const EnumStringMap<Vx604MicBoardGainAdjustingMode> table{
        {Vx604MicBoardGainAdjustingMode::ImmediateGainUpdate, L"ImmediateGainUpdate"},
        {Vx604MicBoardGainAdjustingMode::ZeroCrossingGainUpdate, L"ZeroCrossingGainUpdate"},
    };
    return table;
}

const EnumStringMap<DectRegistrationMode>& DectRegistrationModeTexts()
{
    static const EnumStringMap<DectRegistrationMode> table{
        {DectRegistrationMode::Roaming, L"Roaming"},
        {DectRegistrationMode::Direct, L"Direct"},
        {DectRegistrationMode::Unknown, L"Unknown"},
    };
    return table;
}
} // namespace

const std::wstring& Vx604BoardTypeToStr(Vx604BoardType type)
{
    return Vx604BoardTypeTexts().ToStr(type);
}

Vx604BoardType Vx604BoardTypeFromStr(std::wstring_view text)
{
    return Vx604BoardTypeTexts().FindEnum(text).value_or(Vx604BoardType::None);
}

const std::wstring& GainAdjustingModeToStr(Vx604MicBoardGainAdjustingMode mode)
{
    return GainAdjustingModeTexts().ToStr(mode);
}

Vx604MicBoardGainAdjustingMode GainAdjustingModeFromStr(std::wstring_view text)
{
    return GainAdjustingModeTexts().FindEnum(text).value_or(Vx604MicBoardGainAdjustingMode::ImmediateGainUpdate);
}

const std::wstring& DectRegistrationModeToStr(DectRegistrationMode mode)
{
    return DectRegistrationModeTexts().ToStr(mode);
}

DectRegistrationMode StrToDectRegistrationMode(std::wstring_view text)
{
    return DectRegistrationModeTexts().FindEnum(text).value_or(DectRegistrationMode::Roaming);
}

std::optional<DectRegistrationMode> DectRegistrationModeFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return DectRegistrationModeTexts().FindEnum(*text);
}
const std::wstring& BoardTypeToStr(Vx604BoardType type)
{
    return Vx604BoardTypeToStr(type);
}

Vx604BoardType StrToBoardType(std::wstring_view text)
{
    return Vx604BoardTypeFromStr(text);
}

Vx604MicBoardGainAdjustingMode StrToGainAdjustingMode(std::wstring_view text)
{
    return GainAdjustingModeFromStr(text);
}
} // namespace OrvanelCommon
