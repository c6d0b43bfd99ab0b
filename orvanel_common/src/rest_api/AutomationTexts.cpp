/*
 * Parses the colon-separated texts of automation variables, conditions and actions into typed
 * data. The name before the first colon selects a row in a table of kinds; the row lists the
 * parameter types, and Parse reads one token for each. MakeVariable or MakeAction then picks the
 * values by position, so the rows and those two switches must agree on order and types. A
 * condition is a variable text with one more on/off token. Every failure yields a default result
 * instead of an exception or a partly filled one.
 */
#include "rest_api/AutomationTexts.h"

#include <cstddef>
#include <span>

namespace OrvanelCommon::Automation
{
namespace
{
using P = AutomationParamType;

// The kinds of the text forms, each with the types of its parameters (for
// a condition, the variable's; the value token comes on top).
enum class Kind
{
    Gpi,
    ServerActive,
    DeviceConnected,
    DeviceEnabled,
    TelephoneHybridAirVariable,
    AbonentState,
    AbonentSipStatus,
    AbonentEnabled,
    Gpo,
    ActivateServer,
    TelephoneHybridAirAction,
    SetAbonentState,
    Mute,
    UnMute,
    UseHeadset,
    SetDeviceEnabled,
    SetAbonentEnabled,
};

// Neither the name nor the parameter list is owned: both are views, so they must refer to data
// that lives as long as the table.
struct KindRow
{
    std::wstring_view name;
    Kind kind;
    std::span<const P> parameters;
};

// An action's parameters: a shared list followed by its switch or on/off
// token.
template <std::size_t N> constexpr std::array<P, N + 1> Then(const std::array<P, N>& list, P last)
{
    // The result is one longer than the list: a device and pin list followed by OnOff gives three
    // types, with OnOff at index 2.
    std::array<P, N + 1> all{};
    for (std::size_t i = 0; i < N; ++i)
        all[i] = list[i];
    all[N] = last;
    return all;
}

// The rows below keep spans into these arrays, so they must be objects of static lifetime, not
// temporaries.
constexpr auto kDevicePin = AutomationParamsGpio;
constexpr auto kRole = AutomationParamsServer;
constexpr auto kDevice = AutomationParamsDevice;
constexpr auto kAutomation = AutomationParamsAutomation;
constexpr auto kAbonent = AutomationParamsAbonent;
constexpr auto kDirectionAbonent = AutomationParamsDirectionAbonent;
constexpr auto kSipStatusAbonent = AutomationParamsSipStatusAbonent;
constexpr auto kStateAbonentAutomation = AutomationParamsAbonentState;
constexpr auto kDevicePinOnOff = Then(AutomationParamsGpio, P::OnOff);
constexpr auto kAutomationSwitch = Then(AutomationParamsAutomation, P::SwitchOperation);
constexpr auto kDeviceSwitch = Then(AutomationParamsDevice, P::SwitchOperation);
constexpr auto kDeviceOnOff = Then(AutomationParamsDevice, P::OnOff);
constexpr auto kAbonentOnOff = Then(AutomationParamsAbonent, P::OnOff);

constexpr KindRow kVariables[] = {
    {L"Gpi", Kind::Gpi, kDevicePin},
    {L"ServerActive", Kind::ServerActive, kRole},
    {L"DeviceConnected", Kind::DeviceConnected, kDevice},
    {L"DeviceEnabled", Kind::DeviceEnabled, kDevice},
    {L"TelephoneHybridAir", Kind::TelephoneHybridAirVariable, kAutomation},
    {L"AbonentState", Kind::AbonentState, kStateAbonentAutomation},
    {L"AbonentSipStatus", Kind::AbonentSipStatus, kSipStatusAbonent},
    {L"AbonentEnabled", Kind::AbonentEnabled, kAbonent},
};

// "TelephoneHybridAir" is also a variable name. The two tables are searched separately, so the
// same name gives a different kind here, with a switch token added.
constexpr KindRow kActions[] = {
    {L"Gpo", Kind::Gpo, kDevicePinOnOff},
    {L"ActivateServer", Kind::ActivateServer, kRole},
    {L"TelephoneHybridAir", Kind::TelephoneHybridAirAction, kAutomationSwitch},
    {L"SetAbonentState", Kind::SetAbonentState, kStateAbonentAutomation},
    {L"Mute", Kind::Mute, kDirectionAbonent},
    {L"UnMute", Kind::UnMute, kDirectionAbonent},
    {L"UseHeadset", Kind::UseHeadset, kDeviceSwitch},
    {L"SetDeviceEnabled", Kind::SetDeviceEnabled, kDeviceOnOff},
    {L"SetAbonentEnabled", Kind::SetAbonentEnabled, kAbonentOnOff},
};

// What the C library counts as white space before a number.
bool IsBlank(wchar_t c)
{
    // The range covers tab, line feed, vertical tab, form feed and carriage return, which have
    // consecutive codes.
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

ParameterValue Invalid()
{
    return {};
}

template <class T> ParameterValue Valid(T value)
{
    return {std::move(value), true};
}

template <class T> ParameterValue FromOptional(const std::optional<T>& value)
{
    return value.has_value() ? Valid(*value) : Invalid();
}

// Skips blanks, takes one optional sign and reads digits up to the first other character, so "
// +12x" gives 12. A token without digits is invalid, as is "256". "-0" passes as 0 here, and it is
// Parse that turns pin 0 down.
ParameterValue ParsePin(std::wstring_view token)
{
    std::size_t i = 0;
    while (i < token.size() && IsBlank(token[i]))
        ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == L'+' || token[i] == L'-'))
        negative = token[i++] == L'-';
    const std::size_t firstDigit = i;
    std::uint64_t number = 0;
    bool tooLarge = false;
    for (; i < token.size() && token[i] >= L'0' && token[i] <= L'9'; ++i)
    {
        // The number is at most 0xFFFFFFFF before each step, so the product plus a digit fits
        // easily into 64 bits.
        number = number * 10 + static_cast<std::uint64_t>(token[i] - L'0');
        // Stops growing once it is out of range; the digits are still skipped.
        if (number > 0xFFFFFFFFu)
        {
            // The flag holds the verdict until after the loop, whatever digits follow.
            tooLarge = true;
            number = 0xFFFFFFFFu + 1;
        }
    }
    // A negative pin is no pin: it is not wrapped into the unsigned range.
    // Nor is a pin beyond the byte it is stored in: "300" would otherwise
    // name pin 44 and switch the wrong contact.
    if (i == firstDigit || tooLarge || (negative && number != 0) || number > 0xFFu)
        return Invalid();
    return Valid(GpioPin{static_cast<std::uint8_t>(number)});
}

// Names must match exactly, including case. The result points into a static table, so it stays
// valid after the call.
const KindRow* FindKind(std::span<const KindRow> rows, std::wstring_view name)
{
    for (const KindRow& row : rows)
        if (row.name == name)
            return &row;
    return nullptr;
}

// The kind of `text` with its parameters read, when the first token names
// a kind of `rows`, the number of tokens fits (`extra` value tokens beyond
// the kind's parameters), every parameter reads and a pin is not 0. The
// extra tokens stay unread in `rest`.
struct Parsed
{
    const KindRow* row = nullptr;
    std::vector<ParameterValue> values;
    // These are views into the parsed text, which must outlive them.
    std::vector<std::wstring_view> rest;
};

// On failure `parsed` may already hold a row and some values, so callers must use it only when the
// result is true.
bool Parse(std::wstring_view text, std::span<const KindRow> rows, std::size_t extra, Parsed& parsed)
{
    if (text.empty())
        return false;
    const std::size_t firstColon = text.find(L':');
    // Without a colon the position is npos, and the whole text is taken as the name.
    parsed.row = FindKind(rows, text.substr(0, firstColon));
    if (parsed.row == nullptr)
        return false;
    // Counted before anything is split, so a long text costs one pass.
    std::size_t tokens = 0;
    // Each colon starts one token, so "Gpi:dev:3" has two. Empty tokens count as well, and an id
    // that itself contains a colon makes the count too high, so the text is refused.
    for (wchar_t c : text)
        tokens += c == L':' ? 1 : 0;
    const std::span<const P> types = parsed.row->parameters;
    if (tokens != types.size() + extra)
        return false;
    std::size_t start = firstColon + 1;
    for (std::size_t i = 0; i < tokens; ++i)
    {
        const std::size_t colon = text.find(L':', start);
        // The last token has no colon after it; npos as the length takes the rest of the text. The
        // start then wraps round to 0, but the loop ends before it is used again.
        const std::wstring_view token = text.substr(start, colon == std::wstring_view::npos ? colon : colon - start);
        start = colon + 1;
        if (i >= types.size())
        {
            parsed.rest.push_back(token);
            continue;
        }
        ParameterValue value = ParseParameter(token, types[i]);
        if (!value.valid)
            return false;
        // Reading the pin out is sound because a valid value of this type comes from ParsePin.
        // Together with the byte limit there, this leaves pins 1 to 255.
        if (types[i] == P::GpioPinNum && std::get<GpioPin>(value.value).number == 0)
            return false;
        parsed.values.push_back(std::move(value));
    }
    return true;
}

const std::wstring& Text(const Parsed& parsed, std::size_t i)
{
    // Neither this index nor the one in Get is checked: they rely on Parse having stored one value
    // for each type in the row. The reference lives as long as `parsed`.
    return std::get<std::wstring>(parsed.values[i].value);
}

template <class T> T Get(const Parsed& parsed, std::size_t i)
{
    return std::get<T>(parsed.values[i].value);
}

std::uint8_t Pin(const Parsed& parsed, std::size_t i)
{
    return Get<GpioPin>(parsed, i).number;
}

// Expects a successful Parse. Indexes follow the order of the row's parameter types, so
// "Gpi:dev:3" becomes a variable with device "dev" and pin 3.
VariableData MakeVariable(const Parsed& p)
{
    switch (p.row->kind)
    {
    case Kind::Gpi:
        return GpiVariable{Text(p, 0), Pin(p, 1)};
    case Kind::ServerActive:
        return ServerActiveVariable{Get<Redundancy::ServerRole>(p, 0)};
    case Kind::DeviceConnected:
        return DeviceConnectedVariable{Text(p, 0)};
    case Kind::DeviceEnabled:
        return DeviceEnabledVariable{Text(p, 0)};
    case Kind::TelephoneHybridAirVariable:
        return TelephoneHybridAirVariable{Text(p, 0)};
    case Kind::AbonentState:
        return AbonentStateVariable{Get<IntercomConnectionState>(p, 0), Text(p, 1), Text(p, 2)};
    case Kind::AbonentSipStatus:
        return AbonentSipStatusVariable{Get<SipStatus>(p, 0), Text(p, 1)};
    case Kind::AbonentEnabled:
        return AbonentEnabledVariable{Text(p, 0)};
    default:
        // Not reached by way of the variable table, each of whose kinds has a case above.
        return {};
    }
}

ActionData MakeAction(const Parsed& p)
{
    switch (p.row->kind)
    {
    case Kind::Gpo:
        return GpoAction{Text(p, 0), Pin(p, 1), Get<bool>(p, 2)};
    case Kind::ActivateServer:
        return ActivateServerAction{Get<Redundancy::ServerRole>(p, 0)};
    case Kind::TelephoneHybridAirAction:
        return TelephoneHybridAirAction{Text(p, 0), Get<SwitchOperation>(p, 1)};
    case Kind::SetAbonentState:
        return SetAbonentStateAction{Get<IntercomConnectionState>(p, 0), Text(p, 1), Text(p, 2)};
    case Kind::Mute:
    case Kind::UnMute:
        // The direction is the first token and the id the second, the reverse of the order in the
        // action. UnMute with direction In and id "42" gives {"42", true, false}.
        return MuteAction{Text(p, 1), Get<Direction>(p, 0) == Direction::In, p.row->kind == Kind::Mute};
    case Kind::UseHeadset:
        return UseHeadsetAction{Text(p, 0), Get<SwitchOperation>(p, 1)};
    case Kind::SetDeviceEnabled:
        return SetDeviceEnabledAction{Text(p, 0), Get<bool>(p, 1)};
    case Kind::SetAbonentEnabled:
        return SetAbonentEnabledAction{Text(p, 0), Get<bool>(p, 1)};
    default:
        return {};
    }
}
} // namespace

ParameterValue ParseParameter(std::wstring_view token, AutomationParamType type)
{
    switch (type)
    {
    case P::DeviceId:
    case P::AbonentId:
    case P::AutomationId:
    case P::Message:
        // The token is copied, so the value does not depend on the source text. Any text is
        // accepted, even an empty one.
        return Valid(std::wstring(token));
    case P::GpioPinNum:
        return ParsePin(token);
    case P::IntercomConnectionState:
        return FromOptional(IntercomConnectionStateFromStr(token));
    case P::SipStatus:
        return FromOptional(SipStatusFromStr(token));
    case P::ServerRole:
        return FromOptional(Redundancy::ServerRoleFromOptString(token));
    case P::OnOff:
        // Exact match only: "on" or "1" is invalid.
        if (token == L"On")
            return Valid(true);
        if (token == L"Off")
            return Valid(false);
        return Invalid();
    case P::SwitchOperation:
        return FromOptional(SwitchOperationFromStr(token));
    case P::Direction:
        return FromOptional(DirectionFromStr(token));
    default:
        return Invalid();
    }
}

Variable ParseVariable(std::wstring_view text)
{
    Parsed parsed;
    if (!Parse(text, kVariables, 0, parsed))
        return {};
    return {MakeVariable(parsed), true};
}

Condition ParseCondition(std::wstring_view text)
{
    Parsed parsed;
    // The extra token is asked for here, so "Gpi:dev:3" without a state is no condition, while
    // "Gpi:dev:3:On" is.
    if (!Parse(text, kVariables, 1, parsed))
        return {};
    // Present for certain, because Parse succeeds only when the count includes the one extra
    // token.
    const ParameterValue on = ParseParameter(parsed.rest[0], P::OnOff);
    if (!on.valid)
        return {};
    return {MakeVariable(parsed), std::get<bool>(on.value), true};
}

Action ParseAction(std::wstring_view text)
{
    Parsed parsed;
    // No extra token: an action's on/off or switch token is one of its own parameters.
    // "Gpo:dev:3:Off" therefore yields three values, the last of them false.
    if (!Parse(text, kActions, 0, parsed))
        return {};
    return {MakeAction(parsed), true};
}
} // namespace OrvanelCommon::Automation
