#pragma once
// The bodies the REST interface answers with. Most are a collection's
// records as they stand; a few are put together from several collections
// (a device with its state and abonents) or show a part of each record
// (the layout list shows only the layouts' "Id" and "Title").

#include "gen_model/Configuration.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace testserver::gen
{
// The answer to a GET of the collection's listPath:
//  devices: every device with the members of its state and its "Abonents";
//  layouts: [{"Id", "Title"}] of every layout;
//  mail_config: the document with "MailServers", the mail server list;
//  shared_config: its "PasswordPolicy";
//  any other collection: its records or its document.
nlohmann::json ListAnswer(const Configuration& config, const Collection& collection);

// The answer to a GET of itemPath + id: for devices the device as the
// device list shows it, for every other collection the record itself.
// Empty when there is no record of that id.
std::optional<nlohmann::json> ItemAnswer(const Configuration& config, const Collection& collection,
                                         std::string_view id);

// A device as the device list and "DeviceCreateNotify" carry it: its
// settings, the members of its state and its "Abonents".
nlohmann::json DeviceWithStateAndAbonents(const Configuration& config, const nlohmann::json& device);

// The general-purpose inputs ("/api/gpi/" + id: from the device's state)
// and outputs ("/api/gpo/" + id: from the device) of a device; empty when
// there is no such device.
std::optional<nlohmann::json> GpiAnswer(const Configuration& config, std::string_view deviceId);
std::optional<nlohmann::json> GpoAnswer(const Configuration& config, std::string_view deviceId);

// One entry of the session list ("/api/sessions") for a session of `user`
// (a record of the user list); times in milliseconds since 1970.
nlohmann::json SessionInfo(const std::string& sessionId, const nlohmann::json& user, uint64_t createdMs,
                           uint64_t lastRequestMs, bool forDeletion, bool audioConnected);

// Keys of a device state, which stand beside the device's own keys in the
// device list and device notifications.
bool IsDeviceStateKey(std::string_view key);
} // namespace testserver::gen
