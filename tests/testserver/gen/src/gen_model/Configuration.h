#pragma once
// A configuration of the server pair as the REST interface serves it: one
// collection per configuration list (devices, abonents, connections, ...)
// and one per single document (server config, mixer config, ...).

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace testserver::gen
{
struct Collection
{
    std::string name;      // e.g. "devices"
    std::string listPath;  // GET path of the list or document; "" when the REST interface serves none
    std::string itemPath;  // prefix of the paths that name one record ("/api/device/"); the
                           // percent-encoded id follows; "" when there is none
    std::string idKey;     // key of a record's id ("Id", "UniqueId", "ID"); "" for a single document
    std::string idPointer; // JSON pointer to the id inside a record ("/Id", "/Info/Id", "/Config/UniqueId")
    std::string writePath; // POST (create) and PUT (change) path; "" when records are not written one by one
    nlohmann::json records; // the records (an array), or the document (an object)

    bool IsDocument() const { return idKey.empty(); }

    // The id of a record of this collection; "" when it has none.
    std::string IdOf(const nlohmann::json& record) const;

    // The record with this id, or null.
    nlohmann::json* FindRecord(std::string_view id);
    const nlohmann::json* FindRecord(std::string_view id) const;

    // Removes the record with this id; false when there is none.
    bool RemoveRecord(std::string_view id);
};

struct Configuration
{
    std::vector<Collection> collections;

    Collection* Find(std::string_view name);
    const Collection* Find(std::string_view name) const;

    // The whole configuration as one JSON object keyed by collection name.
    nlohmann::json ToJson() const;

    // ToJson().dump(), written without copying the records first.
    std::string Dump() const;
};

// Collection names.
namespace names
{
inline constexpr std::string_view kDevices = "devices";
inline constexpr std::string_view kDeviceStates = "device_states";
inline constexpr std::string_view kAbonents = "abonents";
inline constexpr std::string_view kConnections = "connections";
inline constexpr std::string_view kGroups = "groups";
inline constexpr std::string_view kLayouts = "layouts";
inline constexpr std::string_view kMatrices = "matrices";
inline constexpr std::string_view kCustomAttributes = "custom_attributes";
inline constexpr std::string_view kUsers = "users";
inline constexpr std::string_view kTrunks = "trunks";
inline constexpr std::string_view kMailServers = "mail_servers";
inline constexpr std::string_view kStateMachines = "state_machines";
inline constexpr std::string_view kEventLogServices = "event_log_query_services";
inline constexpr std::string_view kSinusStates = "sinus_detector_states";
inline constexpr std::string_view kMonitoredDevices = "monitored_devices";
inline constexpr std::string_view kMediaServices = "media_services";
// Single documents.
inline constexpr std::string_view kServerConfigA = "server_config_a";
inline constexpr std::string_view kServerConfigB = "server_config_b";
inline constexpr std::string_view kRedundancyStateA = "redundancy_state_a";
inline constexpr std::string_view kRedundancyStateB = "redundancy_state_b";
inline constexpr std::string_view kMixerConfig = "mixer_config";
inline constexpr std::string_view kIntercomConfig = "intercom_config";
inline constexpr std::string_view kEchoCancellerConfig = "echo_canceller_config";
inline constexpr std::string_view kMailConfig = "mail_config";
inline constexpr std::string_view kDectConfig = "dect_config";
inline constexpr std::string_view kPfl = "pfl";
inline constexpr std::string_view kSinusConfig = "sinus_detector_config";
inline constexpr std::string_view kDiagnosticTestsConfig = "diagnostic_tests_config";
inline constexpr std::string_view kDiagnosticTestsState = "diagnostic_tests_state";
inline constexpr std::string_view kAutomationCapabilities = "automation_capabilities";
inline constexpr std::string_view kSharedConfig = "shared_config";
inline constexpr std::string_view kUserFilters = "user_filters";
} // namespace names
} // namespace testserver::gen
