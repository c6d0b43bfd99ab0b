#pragma once
// Records of the operator views: matrix groups, matrix layouts, commutator
// matrices and the custom attributes that devices, abonents and groups carry.

#include "gen_base/SplitMix64.h"
#include "gen_records/RecordPlan.h"

#include <nlohmann/json.hpp>

namespace testserver::gen
{
nlohmann::json MakeGroup(const RecordPlan& plan, size_t index, SplitMix64& rng);
nlohmann::json MakeLayout(const RecordPlan& plan, size_t index, SplitMix64& rng);
nlohmann::json MakeMatrix(const RecordPlan& plan, size_t index, SplitMix64& rng);
nlohmann::json MakeCustomAttribute(const RecordPlan& plan, size_t index, SplitMix64& rng);
} // namespace testserver::gen
