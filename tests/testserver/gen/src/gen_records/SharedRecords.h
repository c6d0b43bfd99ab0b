#pragma once
// Small records that several larger ones embed: slot assignments, intercom
// references, connect states, partner cells and custom attribute values.

#include "gen_base/SplitMix64.h"
#include "gen_records/RecordPlan.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace testserver::gen
{
// A gain or level in dB, a multiple of 0.5 that a float holds exactly, so
// the number reads back and is written again with the same digits.
double GainDb(SplitMix64& rng, int lowDb, int highDb);

// {"SlotType", "Slots"}: kind "Slot" with the numbers, or a free kind with none.
nlohmann::json SlotAssignment(const std::string& kind, const std::vector<uint32_t>& slots);

// {"Type": "Abonent" or "Group", "Id"}.
nlohmann::json IntercomRef(bool group, const std::string& id);

// The eight texts of an abonent's connect state, consistent with its modes.
nlohmann::json ConnectState(SplitMix64& rng);

// A partner cell {"Ref", "Name", "CellType", "Caps", "DevType", ...} of an abonent.
nlohmann::json DeviceCell(const RecordPlan& plan, size_t abonent, SplitMix64& rng);

// A partner of a proxy connection: {"Info", "IcomState", "NetStatus", "IsIgnoringConnection"}.
nlohmann::json PartnerInfo(const RecordPlan& plan, size_t abonent, SplitMix64& rng);

// Values of some of the custom attributes meant for `use`, keyed by attribute id.
nlohmann::json CustomAttributeValues(const RecordPlan& plan, uint8_t use, SplitMix64& rng);

// `count` distinct abonent ids in ascending byte order (the order of a set of texts).
nlohmann::json SortedAbonentIds(const RecordPlan& plan, size_t count, SplitMix64& rng);

// `count` distinct numbers below `limit`, ascending (meant for a few numbers).
std::vector<uint32_t> DistinctNumbers(SplitMix64& rng, size_t count, uint32_t limit);
} // namespace testserver::gen
