#pragma once
// A matrix group was removed: {"Type": ..., "GroupId": id}.

#include <string>

#include "rest_api/Notify.h"

namespace RestApi
{
struct GroupDeleteNotify : Notify
{
    GroupDeleteNotify();

    void ToJson(JSON::Value& value) const override;
    // "GroupId" (the empty text when missing or not a text).
    bool FromJson(const JSON::Value& value) override;

    std::wstring groupId;

    static const RecordFields& Fields();
};
} // namespace RestApi
