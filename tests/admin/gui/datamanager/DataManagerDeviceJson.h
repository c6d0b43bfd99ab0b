#pragma once
// Device records of a test configuration written as JSON: a device object
// with its abonents, and its members without the braces as the device
// loads of the fixtures take them.

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace datamanagertest
{
// The members of a JSON object, without its braces.
inline std::string JsonMembers(const nlohmann::json& object)
{
    const std::string text = object.dump();
    return text.substr(1, text.size() - 2);
}

// A device of `id` and `type` titled "Device <id>", holding `abonents` (each
// given the device's id unless it names one) and the members of `extra`.
inline nlohmann::json DeviceJson(const char* id, const char* type, nlohmann::json abonents,
                                 nlohmann::json extra = nlohmann::json::object())
{
    extra["Id"] = id;
    extra["Type"] = type;
    extra["Title"] = std::string("Device ") + id;
    for (nlohmann::json& abonent : abonents)
        if (!abonent.contains("DeviceId"))
            abonent["DeviceId"] = id;
    extra["Abonents"] = std::move(abonents);
    return extra;
}
} // namespace datamanagertest
