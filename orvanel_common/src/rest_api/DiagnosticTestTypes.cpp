#include "rest_api/DiagnosticTestTypes.h"

#include "core/EnumStringMap.h"

namespace RestApi
{
namespace
{
const EnumStringMap<DiagnosticTestState>& StateTexts()
{
    using S = DiagnosticTestState;
    static const EnumStringMap<DiagnosticTestState> table{
        {S::NotStarted, L"NotStarted"}, {S::Preparation, L"Preparation"}, {S::InProgress, L"InProgress"},
        {S::Passed, L"Passed"},         {S::Error, L"Error"},
    };
    return table;
}

const EnumStringMap<DiagnosticTestType>& TypeTexts()
{
    using T = DiagnosticTestType;
    static const EnumStringMap<DiagnosticTestType> table{
        {T::Vx6xxSpeaker, L"Vx6xxSpeaker"},
        {T::Vx6xxIncludedMicrophone, L"Vx6xxIncludedMicrophone"},
        {T::Vx6xxMicrophoneInputXLR, L"Vx6xxMicrophoneInputXLR"},
        {T::Vx6xxMicrophoneInputJack, L"Vx6xxMicrophoneInputJack"},
        {T::Vx6xxMicrophoneInputAddXLR, L"Vx6xxMicrophoneInputAddXLR"},
        {T::Vx6xxMicrophoneInputAddJack, L"Vx6xxMicrophoneInputAddJack"},
        {T::Vx6xxHeadsetMicrophoneInput, L"Vx6xxHeadsetMicrophoneInput"},
        {T::Vx6xxHeadsetHeadphoneOutput, L"Vx6xxHeadsetHeadphoneOutput"},
        {T::Vx6xxLineOutput, L"Vx6xxLineOutput"},
        {T::Vx6xxGpio, L"Vx6xxGpio"},
        {T::Vx604Speaker, L"Vx604Speaker"},
        {T::Vx604HeadsetMicrophoneInput, L"Vx604HeadsetMicrophoneInput"},
        {T::Vx604HeadsetHeadphoneOutput, L"Vx604HeadsetHeadphoneOutput"},
        {T::Vx604Gpio, L"Vx604Gpio"},
        {T::Vx604LineRelay, L"Vx604LineRelay"},
        {T::Vx604LineThdN, L"Vx604LineThdN"},
        {T::Vx604LineFrequencyResponse, L"Vx604LineFrequencyResponse"},
        {T::Vx604AesRelay, L"Vx604AesRelay"},
        {T::Vx604AesThdN, L"Vx604AesThdN"},
        {T::Vx604DanteThdN, L"Vx604DanteThdN"},
        {T::Vx604Dect, L"Vx604Dect"},
        {T::Vx601ThdN, L"Vx601ThdN"},
        {T::Vx601Gpio, L"Vx601Gpio"},
    };
    return table;
}
} // namespace

const std::wstring& DiagnosticTestStateToStr(DiagnosticTestState state)
{
    return StateTexts().ToStr(state);
}

std::optional<DiagnosticTestState> DiagnosticTestStateFromStr(std::wstring_view text)
{
    return StateTexts().FindEnum(text);
}

const std::wstring& DiagnosticTestTypeToStr(DiagnosticTestType type)
{
    return TypeTexts().ToStr(type);
}

std::optional<DiagnosticTestType> DiagnosticTestTypeFromStr(std::wstring_view text)
{
    return TypeTexts().FindEnum(text);
}
} // namespace RestApi
