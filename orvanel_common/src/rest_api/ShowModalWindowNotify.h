#pragma once
// An automation state machine asks the operators to be shown a message:
// {"Type": ..., "StateMachineName": name, "Message": text, "UserId": id}; a
// message without "UserId" is for every user.

#include <optional>
#include <string>

#include "rest_api/Notify.h"

namespace RestApi
{
struct ShowModalWindowNotify : Notify
{
    ShowModalWindowNotify();

    // "StateMachineName" and "Message" always, "UserId" when set.
    void ToJson(JSON::Value& value) const override;
    // Missing texts read as empty; a missing "UserId" leaves it unset.
    bool FromJson(const JSON::Value& value) override;

    std::wstring stateMachineName;
    std::wstring message;
    std::optional<std::wstring> userId;

    static const RecordFields& Fields();
};
} // namespace RestApi
