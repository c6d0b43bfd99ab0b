/*
 * Converts the five redundancy enumerations to and from their texts. Each public function hands
 * its table, its argument and a fallback to TextOr or ValueOr, except ServerRoleFromOptString,
 * which queries the table itself so that the caller can tell an unknown text from a role. The
 * numbers in the tables are cast straight to and from the enumerations, so the two must be changed
 * together.
 */
#include "brain/Redundancy.h"

#include "core/EnumStringMap.h"

namespace Redundancy
{
namespace
{
// Each enumeration has one table of texts; a value or a text outside it
// takes the conversion's own fallback.
template <class E>
std::wstring TextOr(const EnumStringMap<std::int32_t>& table, E value, const wchar_t* fallback)
{
    // ToStr gives the empty text for a value without a row, and every table text is non-empty, so
    // empty can only mean a missing row: a RunningState of 7 becomes "Invalid".
    const std::wstring& text = table.ToStr(static_cast<int32_t>(value));
    return text.empty() ? std::wstring(fallback) : text;
}

template <class E>
E ValueOr(const EnumStringMap<std::int32_t>& table, std::wstring_view text, E fallback)
{
    const std::optional<int32_t> value = table.FindEnum(text);
    return value ? static_cast<E>(*value) : fallback;
}

const EnumStringMap<std::int32_t>& ServerRoleNames()
{
    // Built on the first call, and once even when threads race, so the conversions also work
    // during other units' static initialisation.
    static const EnumStringMap<std::int32_t> table{{0, L"A"}, {1, L"B"}};
    return table;
}

const EnumStringMap<std::int32_t>& OperationModeNames()
{
    static const EnumStringMap<std::int32_t> table{{0, L"Offline"}, {1, L"Standalone"}, {2, L"Redundancy"}};
    return table;
}

const EnumStringMap<std::int32_t>& OperationStateNames()
{
    static const EnumStringMap<std::int32_t> table{{0, L"Inactive"}, {1, L"Standby"}, {2, L"Active"}};
    return table;
}

const EnumStringMap<std::int32_t>& ConnectionStateNames()
{
    static const EnumStringMap<std::int32_t> table{
        {0, L"StateDisconnected"}, {1, L"StateConnectSent"}, {2, L"WaitConnect"}, {3, L"StateConnected"}};
    return table;
}

const EnumStringMap<std::int32_t>& RunningStateNames()
{
    // Standby and Active are 2 and 3 here but 1 and 2 in OperationStateNames, so a cast between
    // the two enumerations would change the meaning.
    static const EnumStringMap<std::int32_t> table{
        {0, L"Stopped"}, {1, L"Selection"}, {2, L"Standby"}, {3, L"Active"}, {4, L"Failure"}};
    return table;
}
} // namespace

std::wstring ServerRoleToString(ServerRole role)
{
    return TextOr(ServerRoleNames(), role, L"A");
}

ServerRole ServerRoleFromString(std::wstring_view text)
{
    return ValueOr(ServerRoleNames(), text, ServerRole::A);
}

std::optional<ServerRole> ServerRoleFromOptString(std::wstring_view text)
{
    const std::optional<int32_t> value = ServerRoleNames().FindEnum(text);
    if (!value)
        return std::nullopt;
    return static_cast<ServerRole>(*value);
}

std::wstring OperationModeToString(OperationMode mode)
{
    return TextOr(OperationModeNames(), mode, L"Invalid");
}

OperationMode OperationModeFromString(std::wstring_view text)
{
    // "Invalid" has no row, so an unlisted mode written as text reads back as Offline.
    return ValueOr(OperationModeNames(), text, OperationMode::Offline);
}

std::wstring OperationStateToString(OperationState state)
{
    return TextOr(OperationStateNames(), state, L"Invalid");
}

OperationState OperationStateFromString(std::wstring_view text)
{
    return ValueOr(OperationStateNames(), text, OperationState::Inactive);
}

ConnectionState ConnectionStateFromString(std::wstring_view text)
{
    return ValueOr(ConnectionStateNames(), text, ConnectionState::StateDisconnected);
}

std::wstring ConnectionStateToString(ConnectionState state)
{
    return TextOr(ConnectionStateNames(), state, L"Invalid");
}

std::wstring RunningStateToString(RunningState state)
{
    return TextOr(RunningStateNames(), state, L"Invalid");
}

RunningState RunningStateFromString(std::wstring_view text)
{
    return ValueOr(RunningStateNames(), text, RunningState::Failure);
}
} // namespace Redundancy
