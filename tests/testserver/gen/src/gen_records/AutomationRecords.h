#pragma once
// Automation state machines, whose variable, condition and action texts
// name existing devices, abonents and connection automation ids, and the
// server's automation capabilities.

#include "gen_base/SplitMix64.h"
#include "gen_records/RecordPlan.h"

#include <nlohmann/json.hpp>

namespace testserver::gen
{
nlohmann::json MakeStateMachine(const RecordPlan& plan, size_t index, SplitMix64& rng);
nlohmann::json MakeAutomationCapabilities();
} // namespace testserver::gen
