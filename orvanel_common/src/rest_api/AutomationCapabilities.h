#pragma once
// What the server's automation offers: its variables, events and actions,
// each with the types of its parameters (read only).

#include <string>
#include <vector>

#include "rest_api/AutomationTypes.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;
}

namespace OrvanelCommon::Automation
{
struct CapabilityDescriptor
{
    std::wstring id;
    std::wstring userName;
    std::wstring description;
    std::vector<AutomationParamType> parameters;

    // The texts with the empty text as default; "Parameters" up to the first
    // element that is not a text, a text without a row as Undefined. Throws
    // JSON::Exception when `value` is not an object. Returns true.
    bool FromJson(const JSON::Value& value);
    void ToJson(JSON::Value& value) const;

    bool operator==(const CapabilityDescriptor& other) const;

    static const RestApi::RecordFields& Fields();
};

struct AutomationCapabilities
{
    std::vector<CapabilityDescriptor> variables;
    std::vector<CapabilityDescriptor> events;
    std::vector<CapabilityDescriptor> actions;

    // "Variables", "Events" and "Actions": each list emptied, then read up to
    // its first element that is not an object. Returns true.
    bool FromJson(const JSON::Value& value);
    void ToJson(JSON::Value& value) const;

    bool operator==(const AutomationCapabilities& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon::Automation
