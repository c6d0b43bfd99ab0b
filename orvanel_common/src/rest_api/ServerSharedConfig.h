#pragma once
// The server's shared configuration: its password policy, login policy and
// where they apply. Each group is present only when the server sent it.

#include <optional>

#include "rest_api/PasswordPolicyConfig.h"
#include "rest_api/PolicyApplicability.h"
#include "rest_api/UserLoginPolicy.h"

namespace RestApi
{
struct ServerSharedConfig
{
    std::optional<PasswordPolicyConfig> passwordPolicy;
    std::optional<UserLoginPolicy> userLoginPolicy;
    std::optional<PolicyApplicability> policyApplicability;

    // "PasswordPolicy", "UserLoginPolicy", "PolicyApplicability": a key that
    // holds an object makes the group present, read from it; a missing key
    // or one of another JSON type leaves the group absent. Throws
    // JSON::Exception ("access object{} item for non-object object") when
    // `value` is not an object. Returns true.
    bool FromJson(const JSON::Value& value);
    // Each present group as an object ({} when none of its members is set);
    // a record without any group is written as {}.
    void ToJson(JSON::Value& value) const;

    bool operator==(const ServerSharedConfig& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
