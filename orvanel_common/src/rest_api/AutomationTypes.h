#pragma once
// The kinds of the automation records with their wire texts: how a state
// machine works, the parameter types of variables, conditions and actions,
// and the switch operations and directions that actions name. Value to text
// gives the empty text for a value without a row; text to value is exact
// (case-sensitive).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OrvanelCommon
{
enum class AutomatonType : std::int32_t
{
    Full = 0,
    ConditionOperated = 1,
};

const std::wstring& AutomatonTypeToStr(AutomatonType value);
// Empty for a text without a row.
std::optional<AutomatonType> AutomatonTypeFromStr(std::wstring_view text);

enum class AutomationParamType : std::int32_t
{
    Undefined = 0,
    DeviceId = 1,
    GpioPinNum = 2,
    AbonentId = 3,
    AutomationId = 4,
    IntercomConnectionState = 5,
    SipStatus = 6,
    ServerRole = 7,
    OnOff = 8,
    SwitchOperation = 9,
    Direction = 10,
    Message = 11,
};

const std::wstring& AutomationParamTypeToStr(AutomationParamType value);
// Undefined for a text without a row.
AutomationParamType AutomationParamTypeFromStr(std::wstring_view text);

enum class SwitchOperation : std::int32_t
{
    Off = 0,
    On = 1,
    Toggle = 2,
};

const std::wstring& SwitchOperationToStr(SwitchOperation value);
std::optional<SwitchOperation> SwitchOperationFromStr(std::wstring_view text);

enum class Direction : std::int32_t
{
    In = 0,
    Out = 1,
};

const std::wstring& DirectionToStr(Direction value);
std::optional<Direction> DirectionFromStr(std::wstring_view text);
} // namespace OrvanelCommon
