#include "intercom/BoardTypes.h"

#include "EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<Vx604BoardType> kVx604BoardTypeTexts{
    {Vx604BoardType::None, L"None"},   {Vx604BoardType::AES, L"AES"},           {Vx604BoardType::Analog, L"Analog"},
    {Vx604BoardType::Dante, L"Dante"}, {Vx604BoardType::Dante_Ex, L"Dante_Ex"}, {Vx604BoardType::DECT, L"DECT"},
    {Vx604BoardType::MIC, L"MIC"},
};

const EnumStringMap<Vx604MicBoardGainAdjustingMode> kGainAdjustingModeTexts{
    {Vx604MicBoardGainAdjustingMode::ImmediateGainUpdate, L"ImmediateGainUpdate"},
    {Vx604MicBoardGainAdjustingMode::ZeroCrossingGainUpdate, L"ZeroCrossingGainUpdate"},
};

const EnumStringMap<DectRegistrationMode> kDectRegistrationModeTexts{
    {DectRegistrationMode::Roaming, L"Roaming"},
    {DectRegistrationMode::Direct, L"Direct"},
    {DectRegistrationMode::Unknown, L"Unknown"},
};
} // namespace

const std::wstring& Vx604BoardTypeToStr(Vx604BoardType type)
{
    return kVx604BoardTypeTexts.ToStr(type);
}

Vx604BoardType Vx604BoardTypeFromStr(std::wstring_view text)
{
    return kVx604BoardTypeTexts.FindEnum(text).value_or(Vx604BoardType::None);
}

const std::wstring& GainAdjustingModeToStr(Vx604MicBoardGainAdjustingMode mode)
{
    return kGainAdjustingModeTexts.ToStr(mode);
}

Vx604MicBoardGainAdjustingMode GainAdjustingModeFromStr(std::wstring_view text)
{
    return kGainAdjustingModeTexts.FindEnum(text).value_or(Vx604MicBoardGainAdjustingMode::ImmediateGainUpdate);
}

const std::wstring& DectRegistrationModeToStr(DectRegistrationMode mode)
{
    return kDectRegistrationModeTexts.ToStr(mode);
}

DectRegistrationMode StrToDectRegistrationMode(std::wstring_view text)
{
    return kDectRegistrationModeTexts.FindEnum(text).value_or(DectRegistrationMode::Roaming);
}

std::optional<DectRegistrationMode> DectRegistrationModeFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return kDectRegistrationModeTexts.FindEnum(*text);
}
} // namespace OrvanelCommon
