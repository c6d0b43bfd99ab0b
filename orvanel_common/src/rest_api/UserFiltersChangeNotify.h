#pragma once
// A user's filters changed: {"Type": ..., "User": user id, "Info":
// {"AutomationDevicesFilter": [device ids]}}.

#include <string>

#include "rest_api/Notify.h"
#include "rest_api/UserFilters.h"

namespace RestApi
{
struct UserFiltersChangeNotify : Notify
{
    UserFiltersChangeNotify();

    // "User" and "Info" always.
    void ToJson(JSON::Value& value) const override;
    // "User" first (empty when missing or not a text); "Info" only for a user
    // that is named (throws JSON::Exception when it is then not an object).
    // False when "User" is empty.
    bool FromJson(const JSON::Value& value) override;

    std::wstring user;
    UserFilters filters;

    static const RecordFields& Fields();
};
} // namespace RestApi
