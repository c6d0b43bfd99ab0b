#pragma once
// The custom attributes changed: {"Type": ..., "Attributes": [attribute, ...]}.

#include <vector>

#include "rest_api/CustomAttribute.h"
#include "rest_api/Notify.h"

namespace RestApi
{
struct CustomAttributesConfigChangeNotify : Notify
{
    CustomAttributesConfigChangeNotify();

    void ToJson(JSON::Value& value) const override;
    // The list ends at the first element that cannot be read; a missing
    // "Attributes" gives an empty list.
    bool FromJson(const JSON::Value& value) override;

    std::vector<OrvanelCommon::CustomAttribute> attributes;

    static const RecordFields& Fields();
};
} // namespace RestApi
