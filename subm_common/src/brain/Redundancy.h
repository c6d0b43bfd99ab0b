#pragma once
// The redundancy model of a server: alone, or one of a redundant pair A and B
// reachable over two networks. The texts below are the vocabulary of the
// server's REST records and redundancy state answers. Text comparisons are
// exact (case-sensitive).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Redundancy
{
enum class ServerRole : int32_t
{
    A = 0,
    B = 1,
};

enum class OperationMode : int32_t
{
    Offline = 0,
    Standalone = 1,
    Redundancy = 2,
};

enum class OperationState : int32_t
{
    Inactive = 0,
    Standby = 1,
    Active = 2,
};

enum class ConnectionState : int32_t
{
    StateDisconnected = 0,
    StateConnectSent = 1,
    WaitConnect = 2,
    StateConnected = 3,
};

enum class RunningState : int32_t
{
    Stopped = 0,
    Selection = 1,
    Standby = 2,
    Active = 3,
    Failure = 4,
};

// "B" for B, "A" for every other value.
std::wstring ServerRoleToString(ServerRole role);
// B for "B", A for every other text.
ServerRole ServerRoleFromString(std::wstring_view text);
// A for "A", B for "B", no value for every other text.
std::optional<ServerRole> ServerRoleFromOptString(std::wstring_view text);

// "Offline", "Standalone", "Redundancy"; "Invalid" for any other value.
std::wstring OperationModeToString(OperationMode mode);
// The mode named by `text`; Offline for every other text.
OperationMode OperationModeFromString(std::wstring_view text);

// "Inactive", "Standby", "Active"; "Invalid" for any other value.
std::wstring OperationStateToString(OperationState state);
// The state named by `text`; Inactive for every other text.
OperationState OperationStateFromString(std::wstring_view text);

// "StateDisconnected", "StateConnectSent", "WaitConnect", "StateConnected";
// StateDisconnected for every other text.
ConnectionState ConnectionStateFromString(std::wstring_view text);
// The same texts; "Invalid" for any other value.
std::wstring ConnectionStateToString(ConnectionState state);

// "Stopped", "Selection", "Standby", "Active", "Failure"; "Invalid" for any
// other value.
std::wstring RunningStateToString(RunningState state);
// The state named by `text`; Failure for every other text (a state that
// cannot be read counts as a failure).
RunningState RunningStateFromString(std::wstring_view text);
} // namespace Redundancy
