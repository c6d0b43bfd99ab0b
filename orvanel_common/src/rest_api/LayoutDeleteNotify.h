#pragma once
// A matrix layout was removed: {"Type": ..., "LayoutId": id}.

#include <string>

#include "rest_api/Notify.h"

namespace RestApi
{
struct LayoutDeleteNotify : Notify
{
    LayoutDeleteNotify();

    void ToJson(JSON::Value& value) const override;
    // "LayoutId" (the empty text when missing or not a text).
    bool FromJson(const JSON::Value& value) override;

    std::wstring layoutId;

    static const RecordFields& Fields();
};
} // namespace RestApi
