#pragma once
// The intercom settings that apply to the whole system: default operation
// modes, what panels show, lifetimes of dynamic connections and stored
// records, and the mixing-time alarm thresholds. Every member is optional:
// a request sends only what it changes.

#include <cstdint>
#include <optional>

#include "intercom/IntercomMemberTypes.h"
#include "intercom/PanelSettingsTypes.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct ServerIntercomConfig
{
    std::optional<OrvanelCommon::IntercomOperationMode> defaultAbonentOperationMode;
    // Panels show ON AIR instead of the TH group's name.
    std::optional<bool> showOnAirInVx6xxThGroup;
    // Groups show the replication master's name instead of their own.
    std::optional<bool> showReplicationMasterNameInGroup;
    std::optional<OrvanelCommon::EIncomingConnectionIndication> incomingConnectionIndication;
    std::optional<std::uint32_t> dynamicConnectionAliveTimeMin;
    std::optional<OrvanelCommon::IntercomOperationMode> defaultIgsOperationMode;
    std::optional<std::uint32_t> statisticsRecordsMaxDaysAlive;
    std::optional<std::uint32_t> auditRecordsMaxDaysAlive;
    std::optional<std::uint32_t> permissibleMixingTimeExceededAlarm;
    std::optional<std::uint32_t> criticalMixingTimeExceededAlarm;

    // Numbers and flags: unset when missing or unreadable. The three
    // enumerations: a present text sets them (a text without a row gives
    // ForcedOff, respectively FlashingScreen); a missing member or one that
    // is not a text leaves them as they were. Never throws. Returns true.
    bool FromJson(const JSON::Value& value);
    // The set members; a record with none set is written as {}.
    void ToJson(JSON::Value& value) const;

    bool operator==(const ServerIntercomConfig& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
