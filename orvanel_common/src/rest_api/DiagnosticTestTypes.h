#pragma once
// The state and the kind of a device diagnostic test, with the texts that a
// diagnostic test result carries in "TestState" and "TestType". Value to
// text gives the empty text for a value without a row; text to value is
// exact (case-sensitive) and empty for a text without a row.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace RestApi
{
enum class DiagnosticTestState : std::int32_t
{
    NotStarted = 0,
    Preparation = 1,
    // The client's own test run failed to prepare; never on the wire.
    PreparationError = 2,
    InProgress = 3,
    Passed = 4,
    Error = 5,
};

enum class DiagnosticTestType : std::int32_t
{
    Vx6xxSpeaker = 0,
    Vx6xxIncludedMicrophone = 1,
    Vx6xxMicrophoneInputXLR = 2,
    Vx6xxMicrophoneInputJack = 3,
    Vx6xxMicrophoneInputAddXLR = 4,
    Vx6xxMicrophoneInputAddJack = 5,
    Vx6xxHeadsetMicrophoneInput = 6,
    Vx6xxHeadsetHeadphoneOutput = 7,
    Vx6xxLineOutput = 8,
    Vx6xxGpio = 9,
    Vx604Speaker = 10,
    Vx604HeadsetMicrophoneInput = 11,
    Vx604HeadsetHeadphoneOutput = 12,
    Vx604Gpio = 13,
    Vx604LineRelay = 14,
    Vx604LineThdN = 15,
    Vx604LineFrequencyResponse = 16,
    Vx604AesRelay = 17,
    Vx604AesThdN = 18,
    Vx604DanteThdN = 19,
    Vx604Dect = 20,
    Vx601ThdN = 21,
    Vx601Gpio = 22,
};

const std::wstring& DiagnosticTestStateToStr(DiagnosticTestState state);
std::optional<DiagnosticTestState> DiagnosticTestStateFromStr(std::wstring_view text);

const std::wstring& DiagnosticTestTypeToStr(DiagnosticTestType type);
std::optional<DiagnosticTestType> DiagnosticTestTypeFromStr(std::wstring_view text);
} // namespace RestApi
