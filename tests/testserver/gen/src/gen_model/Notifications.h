#pragma once
// Server notifications in the form the client fetches from "/api/notify":
// one JSON object per change, whose "Type" names the kind, and the list of
// them, a JSON array.

#include "gen_model/Configuration.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testserver::gen
{
enum class ChangeKind
{
    Created,
    Changed,
    Deleted
};

// The notification of a change of `record`, a record of `collection` (or
// its document). Lists announced as a whole (custom attributes, matrices,
// monitored devices, event-log services, media service counters) carry
// the collection's records, so call it after applying the change.
// Throws std::invalid_argument where the collection has no notification of
// that kind (the server configuration, a deleted device state, ...) and
// where the notification needs other collections: a created or deleted
// abonent is announced by the change of its device; use the form below.
nlohmann::json MakeNotification(const Collection& collection, ChangeKind kind, const nlohmann::json& record);

// The same, taking what it needs from the whole configuration: a created
// device with its state and abonents, a created or deleted abonent as the
// change of its device ("AddedAbonents", "RemovedAbonents"), the mail
// configuration with its mail servers.
nlohmann::json MakeNotification(const Configuration& config, const Collection& collection, ChangeKind kind,
                                const nlohmann::json& record);

// The general-purpose input (`inputs`) or output notification of a device;
// for Deleted, `list` holds the numbers of the removed inputs or outputs.
nlohmann::json MakeGpioNotification(bool inputs, ChangeKind kind, std::string_view deviceId, const nlohmann::json& list);

// Every notification kind ("Type" text), in catalogue order.
const std::vector<std::string>& NotificationKinds();

// A notification of `kind` about records of the configuration; `variant`
// chooses among them (record variant modulo the list's size). Nothing
// changes in the configuration: a deletion only announces. Empty for a
// kind that is not a notification kind, or when the configuration has no
// record the kind could be about.
std::optional<nlohmann::json> MakeNotificationOfKind(const Configuration& config, std::string_view kind,
                                                     uint64_t variant = 0);

// One notification of every kind, in catalogue order, as the list the
// client fetches. Kinds without a record to be about are left out.
nlohmann::json AllNotificationKinds(const Configuration& config);

// The answer of "/api/notify": the notifications as one JSON array, in order.
nlohmann::json NotificationList(std::vector<nlohmann::json> notifications);
} // namespace testserver::gen
