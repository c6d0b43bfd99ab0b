/*
 * Converts the redundancy enumerations to and from their wide-string texts. Parsing is exact and
 * case-sensitive and reports no error: an unknown text becomes a fixed fallback value, except in
 * the optional server role parser, which returns nothing. In the other direction the switches turn
 * a value outside their cases into "Invalid", which no parser here recognises, so such a value
 * reads back as the fallback.
 */
#include "Redundancy.h"

namespace Redundancy
{
std::wstring ServerRoleToString(ServerRole role)
{
    return role == ServerRole::B ? L"B" : L"A";
}

// Only an exact "B" selects server B; "b", an empty text and anything else give A.
ServerRole ServerRoleFromString(std::wstring_view text)
{
    return text == L"B" ? ServerRole::B : ServerRole::A;
}

// Keeps an unknown text apart from a real "A": "C" gives nothing here but A in
// ServerRoleFromString.
std::optional<ServerRole> ServerRoleFromOptString(std::wstring_view text)
{
    if (text == L"A")
        return ServerRole::A;
    if (text == L"B")
        return ServerRole::B;
    return std::nullopt;
}

std::wstring OperationModeToString(OperationMode mode)
{
    switch (mode)
    {
    case OperationMode::Offline:
        return L"Offline";
    case OperationMode::Standalone:
        return L"Standalone";
    case OperationMode::Redundancy:
        return L"Redundancy";
    }
    return L"Invalid";
}

OperationMode OperationModeFromString(std::wstring_view text)
{
    if (text == L"Standalone")
        return OperationMode::Standalone;
    if (text == L"Redundancy")
        return OperationMode::Redundancy;
    // "Offline" needs no test of its own, since it shares the fallback's result.
    return OperationMode::Offline;
}

std::wstring OperationStateToString(OperationState state)
{
    switch (state)
    {
    case OperationState::Inactive:
        return L"Inactive";
    case OperationState::Standby:
        return L"Standby";
    case OperationState::Active:
        return L"Active";
    }
    return L"Invalid";
}

OperationState OperationStateFromString(std::wstring_view text)
{
    if (text == L"Standby")
        return OperationState::Standby;
    if (text == L"Active")
        return OperationState::Active;
    return OperationState::Inactive;
}

ConnectionState ConnectionStateFromString(std::wstring_view text)
{
    if (text == L"StateConnectSent")
        return ConnectionState::StateConnectSent;
    if (text == L"WaitConnect")
        return ConnectionState::WaitConnect;
    if (text == L"StateConnected")
        return ConnectionState::StateConnected;
    // "StateDisconnected" and unknown texts both end here.
    return ConnectionState::StateDisconnected;
}

std::wstring RunningStateToString(RunningState state)
{
    switch (state)
    {
    case RunningState::Stopped:
        return L"Stopped";
    case RunningState::Selection:
        return L"Selection";
    case RunningState::Standby:
        return L"Standby";
    case RunningState::Active:
        return L"Active";
    case RunningState::Failure:
        return L"Failure";
    }
    return L"Invalid";
}

RunningState RunningStateFromString(std::wstring_view text)
{
    if (text == L"Stopped")
        return RunningState::Stopped;
    if (text == L"Selection")
        return RunningState::Selection;
    if (text == L"Standby")
        return RunningState::Standby;
    if (text == L"Active")
        return RunningState::Active;
    // Unlike the operation state, which falls back to Inactive, an unknown running state reads as
    // Failure; Stopped comes only from its exact text.
    return RunningState::Failure;
}
} // namespace Redundancy
