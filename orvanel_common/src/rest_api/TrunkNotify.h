#pragma once
// A trunk was created, changed or removed: {"Type": ..., "Info": {"Config":
// {trunk}, "Status": {"X": ..., "Y": ...}}} or {"Type": ..., "UniqueId": id}.

#include <string>

#include "rest_api/Notify.h"
#include "rest_api/TrunkState.h"

namespace RestApi
{
// The common base of the creation and the change notification; the type
// name tells which of the two it is.
struct TrunkNotify : Notify
{
    explicit TrunkNotify(const wchar_t* typeName);

    void ToJson(JSON::Value& value) const override;
    // Inside "Info", "Config", "Status" and its "X" and "Y" are each read
    // only when present; what is missing keeps the defaults of a new trunk.
    bool FromJson(const JSON::Value& value) override;

    TrunkState trunk;

    static const RecordFields& Fields();
};

struct TrunkCreateNotify : TrunkNotify
{
    TrunkCreateNotify();
};

struct TrunkChangeNotify : TrunkNotify
{
    TrunkChangeNotify();
};

struct TrunkDeleteNotify : Notify
{
    TrunkDeleteNotify();

    void ToJson(JSON::Value& value) const override;
    // "UniqueId" (the empty text when missing or not a text).
    bool FromJson(const JSON::Value& value) override;

    std::wstring uniqueId;

    static const RecordFields& Fields();
};
} // namespace RestApi
