#pragma once
// A matrix group was created or changed: {"Type": ..., "Info": {"Id": ...,
// "Name": ..., "Color": ...}}.

#include "rest_api/Group.h"
#include "rest_api/Notify.h"

namespace RestApi
{
// The common base of the creation and the change notification; the type
// name tells which of the two it is.
struct GroupNotify : Notify
{
    explicit GroupNotify(const wchar_t* typeName);

    void ToJson(JSON::Value& value) const override;
    // A missing "Info" reads as a group with all defaults; the group's reader
    // never throws.
    bool FromJson(const JSON::Value& value) override;

    Group group;

    static const RecordFields& Fields();
};

struct GroupCreateNotify : GroupNotify
{
    GroupCreateNotify();
};

struct GroupChangeNotify : GroupNotify
{
    GroupChangeNotify();
};
} // namespace RestApi
