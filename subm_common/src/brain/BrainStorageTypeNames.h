#pragma once
// The storage type names of the brain's own values: its redundancy
// configuration, the servers' operation state, its configuration and the
// network interface states. A value of another type in the brain's storage
// belongs to the application.

#include <set>
#include <string>
#include <string_view>

namespace Core
{
// The process-wide set, ordered by text; every brain keeps a copy.
const std::set<std::wstring, std::less<>>& BrainStorageTypeNames();

// True when `typeName` names one of the brain's own value types (exact,
// case-sensitive).
[[nodiscard]] bool IsBrainStorageTypeName(std::wstring_view typeName);
} // namespace Core
