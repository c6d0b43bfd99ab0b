/*
 * Resolves each setting of the brain from two layers, an optional stored override over an
 * application default, and converts them to and from JSON. Reading touches only the overrides
 * while writing emits the resolved values, so one write and read turns every default into an
 * override. A default of 365 retention days is stored as 365, and a later default of 30 no longer
 * takes effect.
 */
#include "brain/BaseBrainConfig.h"

#include "storage/StorageValueRegistry.h"
#include "json/JsonMembers.h"

namespace Core
{
const wchar_t* const BaseBrainConfigTypeId = L"BaseBrainConfig";

namespace
{
// Its construction at program start registers the type, which lets Storage::CreateValue build the
// configuration by name.
Storage::ValueTypeRegistration<BaseBrainConfig> s_registration;
} // namespace

bool BaseBrainConfigData::OperationLogEnabled() const
{
    return overrides.OperationLogEnabled.value_or(defaults.OperationLogEnabled);
}

uint32_t BaseBrainConfigData::OperationLogRetentionDays() const
{
    return overrides.OperationLogRetentionDays.value_or(defaults.OperationLogRetentionDays);
}

int64_t BaseBrainConfigData::OperationLogTotalBytesLimit() const
{
    // The override is unsigned and the default signed, so the override is converted explicitly
    // instead of mixing both types in value_or.
    if (overrides.OperationLogTotalBytesLimit.has_value())
        return static_cast<int64_t>(*overrides.OperationLogTotalBytesLimit);
    return defaults.OperationLogTotalBytesLimit;
}

bool BaseBrainConfigData::RedundancyOperationLogEnabled() const
{
    return overrides.RedundancyOperationLogEnabled.value_or(defaults.RedundancyOperationLogEnabled);
}

uint32_t BaseBrainConfigData::WatchDogTimeoutSec() const
{
    return overrides.WatchDogTimeoutSec.value_or(defaults.WatchDogTimeoutSec);
}

bool BaseBrainConfigData::IgnoreStorageReadFailure() const
{
    return overrides.IgnoreStorageReadFailure.value_or(defaults.IgnoreStorageReadFailure);
}

void WriteJson(const BaseBrainConfigData& payload, JSON::Value& json)
{
    // Drops earlier content, so no stale member survives in the result.
    json.Clear();
    json.MakeObject();
    json.Item(L"OperationLogEnabled").SetBool(payload.OperationLogEnabled());
    json.Item(L"OperationLogRetentionDays").SetUInt32(payload.OperationLogRetentionDays());
    json.Item(L"OperationLogTotalBytesLimit").SetInt64(payload.OperationLogTotalBytesLimit());
    json.Item(L"RedundancyOperationLogEnabled").SetBool(payload.RedundancyOperationLogEnabled());
    json.Item(L"WatchDogTimeoutSec").SetUInt32(payload.WatchDogTimeoutSec());
    json.Item(L"IgnoreStorageReadFailure").SetBool(payload.IgnoreStorageReadFailure());
    json.Item(L"NetworkMonitorEnabled").SetBool(false);
}

bool ReadJson(const JSON::Value& json, BaseBrainConfigData& payload)
{
    // Each override is assigned even when its key is absent: reading an empty object after a
    // stored WatchDogTimeoutSec of 30 clears the 30, and the default applies again.
    BaseBrainConfigOverrides& o = payload.overrides;
    o.OperationLogEnabled = JSON::GetOptional<bool>(json, L"OperationLogEnabled");
    o.OperationLogRetentionDays = JSON::GetOptional<uint32_t>(json, L"OperationLogRetentionDays");
    o.OperationLogTotalBytesLimit = JSON::Value::GetOptionalUInt64(json, L"OperationLogTotalBytesLimit");
    o.RedundancyOperationLogEnabled = JSON::GetOptional<bool>(json, L"RedundancyOperationLogEnabled");
    o.WatchDogTimeoutSec = JSON::GetOptional<uint32_t>(json, L"WatchDogTimeoutSec");
    o.IgnoreStorageReadFailure = JSON::GetOptional<bool>(json, L"IgnoreStorageReadFailure");
    o.NetworkMonitorEnabled = JSON::GetOptional<bool>(json, L"NetworkMonitorEnabled");
    return true;
}
} // namespace Core
