/*
 * Builds account, policy and filter records as JSON from the plan's ids and values drawn from the
 * caller's generator. Each draw advances that generator, so statement order is part of the result:
 * adding, removing or moving a draw changes what later records get.
 */
#include "gen_records/AccountRecords.h"

#include "gen_base/Texts.h"
#include "gen_records/EnumTexts.h"

#include <set>

namespace testserver::gen
{
using json = nlohmann::json;

json MakeUser(const RecordPlan& plan, size_t index, SplitMix64& rng)
{
    json user = json::object();
    user["Id"] = plan.userIds[index];
    user["Name"] = MakeTitle(rng, index);
    // Users 0 and 1 get fixed roles without a draw; Pick runs only from index 2 on.
    const std::string role = index == 0 ? "Admin" : index == 1 ? "Operator" : texts::Pick(rng, texts::kUserRoles);
    user["Role"] = role;
    json permissions = json::array();
    if (role == "Admin")
    {
        for (auto permission : texts::kPermissions)
            permissions.push_back(std::string(permission));
    }
    else
    {
        // The set drops repeated draws, so the loop runs until count different permissions are
        // found. kPermissions needs at least as many entries as the largest count, or the loop
        // would not end. Ascending indexes keep the permissions in table order.
        std::set<size_t> chosen;
        const auto count = rng.Between(1, 8);
        while (chosen.size() < static_cast<size_t>(count))
            chosen.insert(static_cast<size_t>(rng.Below(texts::kPermissions.size())));
        for (size_t permission : chosen)
            permissions.push_back(std::string(texts::kPermissions[permission]));
    }
    user["Permissions"] = std::move(permissions);
    // The index test comes first, so users 0 and 1 are never blocked and make no draw here.
    const bool blocked = index > 1 && rng.Chance(15);
    user["Blocked"] = blocked;
    if (blocked)
    {
        user["BlockReason"] = "Zu viele Anmeldeversuche";
        user["UnblockTime"] = rng.Between(1700000000000, 1790000000000);
    }
    if (rng.Chance(50))
        user["PasswordExpirationTime"] = rng.Between(1700000000000, 1790000000000);
    return user;
}

json MakeSharedConfig(SplitMix64& rng)
{
    json password = json::object();
    // The two length ranges do not overlap, so MinLength stays below MaxLength whatever is drawn.
    password["MinLength"] = rng.Between(6, 10);
    password["MaxLength"] = rng.Between(32, 64);
    password["RequireCapital"] = rng.Chance(50);
    password["RequireSymbol"] = rng.Chance(50);
    password["LatinOnly"] = rng.Chance(50);
    password["PasswordExpirationPeriod"] = rng.Between(0, 365);
    password["PasswordHistorySize"] = rng.Between(0, 10);
    password["ShowLastLiteral"] = rng.Chance(50);
    password["HideLiterals"] = rng.Chance(50);
    password["EnablePasswordAnalyzer"] = rng.Chance(50);
    password["UsePasswordPolicy"] = rng.Chance(70);
    json login = json::object();
    login["BlockUserOnMaxRetry"] = rng.Chance(50);
    login["MaxLoginRetries"] = rng.Between(3, 10);
    login["BlockTimeSec"] = rng.Between(60, 3600);
    login["FailedLoginAttemptResetTimeSec"] = rng.Between(60, 3600);
    login["UseLoginPolicy"] = rng.Chance(70);
    json applicability = json::object();
    applicability["AdminAppPasswordProtection"] = rng.Chance(50);
    applicability["ClientAppPasswordProtection"] = rng.Chance(50);
    return json{{"PasswordPolicy", std::move(password)},
                {"UserLoginPolicy", std::move(login)},
                {"PolicyApplicability", std::move(applicability)}};
}

json MakeUserFilters(const RecordPlan& plan, SplitMix64& rng)
{
    json devices = json::array();
    // Ten devices give four entries, two give two. Each is drawn independently, so an id can
    // repeat; without devices the array stays empty.
    const size_t count = std::min<size_t>(plan.deviceIds.size(), 4);
    for (size_t i = 0; i < count; ++i)
        devices.push_back(plan.deviceIds[rng.Below(plan.deviceIds.size())]);
    return json{{"AutomationDevicesFilter", std::move(devices)}};
}
} // namespace testserver::gen
