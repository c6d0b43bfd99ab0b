#pragma once
// The brain's own configuration, the settings-storage value of the type
// "BaseBrainConfig". Every key has a default, supplied by the application in
// the brain parameters, and an optional override read from the storage file;
// the override wins. The file is always written with the effective values,
// so it lists every key and an edited value survives a change of defaults.

#include <cstdint>
#include <optional>

#include "storage/StorageValue.h"
#include "json/JsonValue.h"

namespace Core
{
struct BaseBrainConfigDefaults
{
    bool OperationLogEnabled = false;
    uint32_t OperationLogRetentionDays = 365;
    int64_t OperationLogTotalBytesLimit = 0;
    bool RedundancyOperationLogEnabled = true;
    uint32_t WatchDogTimeoutSec = 0;
    bool IgnoreStorageReadFailure = false;
};

struct BaseBrainConfigOverrides
{
    std::optional<bool> OperationLogEnabled;
    std::optional<uint32_t> OperationLogRetentionDays;
    std::optional<uint64_t> OperationLogTotalBytesLimit;
    std::optional<bool> RedundancyOperationLogEnabled;
    std::optional<uint32_t> WatchDogTimeoutSec;
    std::optional<bool> IgnoreStorageReadFailure;
    // Read and kept; nothing consults it.
    std::optional<bool> NetworkMonitorEnabled;
};

struct BaseBrainConfigData
{
    BaseBrainConfigDefaults defaults;
    BaseBrainConfigOverrides overrides;

    // The override when present, else the default.
    [[nodiscard]] bool OperationLogEnabled() const;
    uint32_t OperationLogRetentionDays() const;
    int64_t OperationLogTotalBytesLimit() const;
    [[nodiscard]] bool RedundancyOperationLogEnabled() const;
    uint32_t WatchDogTimeoutSec() const;
    [[nodiscard]] bool IgnoreStorageReadFailure() const;
};

// Replaces `json` with an object of every key's effective value and
// "NetworkMonitorEnabled": false.
void WriteJson(const BaseBrainConfigData& payload, JSON::Value& json);
// Fills the overrides only: a missing member or one of the wrong kind leaves
// its override empty. Always succeeds.
bool ReadJson(const JSON::Value& json, BaseBrainConfigData& payload);

extern const wchar_t* const BaseBrainConfigTypeId;
using BaseBrainConfig = Storage::Value<BaseBrainConfigData, &BaseBrainConfigTypeId, 1>;
} // namespace Core
