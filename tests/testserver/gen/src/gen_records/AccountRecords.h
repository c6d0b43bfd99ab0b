#pragma once
// User accounts, the server's shared security configuration and the UI
// filters of the logged-in user.

#include "gen_base/SplitMix64.h"
#include "gen_records/RecordPlan.h"

#include <nlohmann/json.hpp>

namespace testserver::gen
{
// User `index`; user 0 is the administrator "admin", user 1 an operator.
// Accounts are served without passwords or password histories.
nlohmann::json MakeUser(const RecordPlan& plan, size_t index, SplitMix64& rng);

// {"PasswordPolicy", "UserLoginPolicy", "PolicyApplicability"}.
nlohmann::json MakeSharedConfig(SplitMix64& rng);

// {"AutomationDevicesFilter": [device ids]}.
nlohmann::json MakeUserFilters(const RecordPlan& plan, SplitMix64& rng);
} // namespace testserver::gen
