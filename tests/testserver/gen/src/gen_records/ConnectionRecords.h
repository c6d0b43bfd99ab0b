#pragma once
// Intercom connections: partner and group connections with their members,
// slot assignments, subtypes, matrices and dynamic-connection data.

#include "gen_base/SplitMix64.h"
#include "gen_records/RecordPlan.h"
#include "gen_records/SlotReach.h"

#include <nlohmann/json.hpp>

#include <string>

namespace testserver::gen
{
// Connection `index`. The first connections cycle through the subtypes
// (none, "None", "Multiabonent", "MultiabonentReferenced", "Selector",
// "Proxy"); the members carry exactly plan.connectionSlots[index] slot
// numbers, each on a slot its abonent reaches. Throws std::invalid_argument
// when the abonents cannot hold that many.
nlohmann::json MakeConnection(const RecordPlan& plan, const SlotReach& reach, size_t index, SplitMix64& rng);

// Every third connection (0, 3, 6 ...) has an automation id, which
// automation texts name.
std::string AutomationIdOf(size_t connection);

// The smaller connection form of "ConnectionCreateNotify" and
// "ConnectionChangeNotify" made from a connection.
nlohmann::json ConnectionInfoOf(const nlohmann::json& connection);
} // namespace testserver::gen
