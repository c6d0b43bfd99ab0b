#pragma once
// An operator's matrix layout was created or changed: {"Type": ...,
// "Info": {layout}}.

#include "rest_api/Layout.h"
#include "rest_api/Notify.h"

namespace RestApi
{
// The common base of the creation and the change notification; the type
// name tells which of the two it is.
struct LayoutNotify : Notify
{
    explicit LayoutNotify(const wchar_t* typeName);

    void ToJson(JSON::Value& value) const override;
    // A missing "Info" reads as a layout with all defaults; an "Info" that is
    // not an object throws JSON::Exception (see Layout::FromJson).
    bool FromJson(const JSON::Value& value) override;

    Layout layout;

    static const RecordFields& Fields();
};

struct LayoutCreateNotify : LayoutNotify
{
    LayoutCreateNotify();
};

struct LayoutChangeNotify : LayoutNotify
{
    LayoutChangeNotify();
};
} // namespace RestApi
