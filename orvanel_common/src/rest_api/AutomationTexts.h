#pragma once
// The text forms in which a state machine names what it watches, when it
// switches and what it does: "Kind:param:param...". A text is split at
// every ':' (empty tokens stay); the first token names the kind, exactly and
// case-sensitively; the others are its parameters, each read by its
// parameter type. A condition is a variable followed by "On" or "Off".
//
// The parsers never throw for malformed text: they give a record whose
// `valid` flag is cleared.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "brain/Redundancy.h"
#include "intercom/IntercomMemberTypes.h"
#include "intercom/SipTypes.h"
#include "rest_api/AutomationTypes.h"

namespace OrvanelCommon::Automation
{
// One parameter token read by its type.
struct GpioPin
{
    std::uint8_t number = 0;
    bool operator==(const GpioPin&) const = default;
};

struct ParameterValue
{
    // Text (device, abonent, automation ids, messages), pin number, on/off,
    // connection state, SIP status, server role, switch operation, direction.
    std::variant<std::wstring, GpioPin, bool, IntercomConnectionState, SipStatus, Redundancy::ServerRole,
                 SwitchOperation, Direction>
        value;
    bool valid = false;

    bool operator==(const ParameterValue&) const = default;
};

// The leading parameters that conditions and actions share. A condition
// takes its list and then "On" or "Off"; "Gpo", "SetDeviceEnabled" and
// "SetAbonentEnabled" take their list and then "On" or "Off", "UseHeadset"
// and the "TelephoneHybridAir" action their list and then a switch
// operation; "ActivateServer", "SetAbonentState", "Mute" and "UnMute" take
// their list alone. AutomationParamsMessage belongs to none of them.
inline constexpr std::array<AutomationParamType, 1> AutomationParamsAbonent{AutomationParamType::AbonentId};
inline constexpr std::array<AutomationParamType, 2> AutomationParamsDirectionAbonent{AutomationParamType::Direction,
                                                                                     AutomationParamType::AbonentId};
inline constexpr std::array<AutomationParamType, 2> AutomationParamsSipStatusAbonent{AutomationParamType::SipStatus,
                                                                                     AutomationParamType::AbonentId};
inline constexpr std::array<AutomationParamType, 3> AutomationParamsAbonentState{
    AutomationParamType::IntercomConnectionState, AutomationParamType::AbonentId, AutomationParamType::AutomationId};
inline constexpr std::array<AutomationParamType, 1> AutomationParamsDevice{AutomationParamType::DeviceId};
inline constexpr std::array<AutomationParamType, 2> AutomationParamsGpio{AutomationParamType::DeviceId,
                                                                         AutomationParamType::GpioPinNum};
inline constexpr std::array<AutomationParamType, 1> AutomationParamsMessage{AutomationParamType::Message};
inline constexpr std::array<AutomationParamType, 1> AutomationParamsServer{AutomationParamType::ServerRole};
inline constexpr std::array<AutomationParamType, 1> AutomationParamsAutomation{AutomationParamType::AutomationId};

// ---------------------------------------------------------------- variables

struct GpiVariable
{
    std::wstring deviceId;
    std::uint8_t pin = 0; // never 0 in a valid variable
    bool operator==(const GpiVariable&) const = default;
};

struct ServerActiveVariable
{
    Redundancy::ServerRole role = Redundancy::ServerRole::A;
    bool operator==(const ServerActiveVariable&) const = default;
};

struct DeviceConnectedVariable
{
    std::wstring deviceId;
    bool operator==(const DeviceConnectedVariable&) const = default;
};

struct DeviceEnabledVariable
{
    std::wstring deviceId;
    bool operator==(const DeviceEnabledVariable&) const = default;
};

struct TelephoneHybridAirVariable
{
    std::wstring automationId;
    bool operator==(const TelephoneHybridAirVariable&) const = default;
};

struct AbonentStateVariable
{
    IntercomConnectionState state = IntercomConnectionState::Off;
    std::wstring abonentId;
    std::wstring automationId;
    bool operator==(const AbonentStateVariable&) const = default;
};

struct AbonentSipStatusVariable
{
    SipStatus status = SipStatus::Disabled;
    std::wstring abonentId;
    bool operator==(const AbonentSipStatusVariable&) const = default;
};

struct AbonentEnabledVariable
{
    std::wstring abonentId;
    bool operator==(const AbonentEnabledVariable&) const = default;
};

// Alternative 0 is the empty one.
using VariableData =
    std::variant<std::monostate, GpiVariable, ServerActiveVariable, DeviceConnectedVariable, DeviceEnabledVariable,
                 TelephoneHybridAirVariable, AbonentStateVariable, AbonentSipStatusVariable, AbonentEnabledVariable>;

struct Variable
{
    VariableData data;
    bool valid = false;
    bool operator==(const Variable&) const = default;
};

// A variable and the value it must have.
struct Condition
{
    VariableData data;
    bool on = false;
    bool valid = false;
    bool operator==(const Condition&) const = default;
};

// ---------------------------------------------------------------- actions

struct GpoAction
{
    std::wstring deviceId;
    std::uint8_t pin = 0; // never 0 in a valid action
    bool on = false;
    bool operator==(const GpoAction&) const = default;
};

struct ActivateServerAction
{
    Redundancy::ServerRole role = Redundancy::ServerRole::A;
    bool operator==(const ActivateServerAction&) const = default;
};

struct TelephoneHybridAirAction
{
    std::wstring automationId;
    SwitchOperation operation = SwitchOperation::Off;
    bool operator==(const TelephoneHybridAirAction&) const = default;
};

struct SetAbonentStateAction
{
    IntercomConnectionState state = IntercomConnectionState::Off;
    std::wstring abonentId;
    std::wstring automationId;
    bool operator==(const SetAbonentStateAction&) const = default;
};

// "Mute" and "UnMute".
struct MuteAction
{
    std::wstring abonentId;
    bool input = false; // "In"
    bool mute = false;
    bool operator==(const MuteAction&) const = default;
};

struct UseHeadsetAction
{
    std::wstring deviceId;
    SwitchOperation operation = SwitchOperation::Off;
    bool operator==(const UseHeadsetAction&) const = default;
};

struct SetDeviceEnabledAction
{
    std::wstring deviceId;
    bool on = false;
    bool operator==(const SetDeviceEnabledAction&) const = default;
};

// Two action shapes of the server that no text form gives; carried as they
// are.
struct ServerTextsAction
{
    std::wstring text;
    std::vector<std::wstring> texts;
    std::array<std::wstring, 4> more;
    bool operator==(const ServerTextsAction&) const = default;
};

struct ServerTextPairAction
{
    std::wstring first;
    std::wstring second;
    bool operator==(const ServerTextPairAction&) const = default;
};

struct SetAbonentEnabledAction
{
    std::wstring abonentId;
    bool on = false;
    bool operator==(const SetAbonentEnabledAction&) const = default;
};

// Alternative 0 is the empty one.
using ActionData = std::variant<std::monostate, GpoAction, ActivateServerAction, TelephoneHybridAirAction,
                                SetAbonentStateAction, MuteAction, UseHeadsetAction, SetDeviceEnabledAction,
                                ServerTextsAction, ServerTextPairAction, SetAbonentEnabledAction>;

struct Action
{
    ActionData data;
    bool valid = false;
    bool operator==(const Action&) const = default;
};

// ---------------------------------------------------------------- parsers

// A token read as `type`. Texts take any token, also the empty one. A pin
// number is read as an unsigned decimal number: blanks and one sign may
// precede the digits, anything after them is ignored; the pin is stored in
// one byte, so no digits, a negative number or one beyond 255 is invalid. Enumerated types take their exact texts. Undefined, and types
// beyond the table, are always invalid.
[[nodiscard]] ParameterValue ParseParameter(std::wstring_view token, AutomationParamType type);

[[nodiscard]] Variable ParseVariable(std::wstring_view text);
[[nodiscard]] Condition ParseCondition(std::wstring_view text);
[[nodiscard]] Action ParseAction(std::wstring_view text);
} // namespace OrvanelCommon::Automation
