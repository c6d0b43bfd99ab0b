#pragma once
// A server's running state as a settings-storage value of the type
// "ServerOperationState".

#include <array>
#include <cstdint>

#include "core/Guid.h"
#include "brain/Redundancy.h"
#include "storage/StorageValue.h"
#include "json/JsonValue.h"

namespace Redundancy
{
struct ServerOperationStateData
{
    RunningState runningState = RunningState::Stopped;
    std::array<uint8_t, kGuidSize> configGuid{};
    uint64_t generation = 0;
};

// Replaces `json` with an object of every field.
void WriteJson(const ServerOperationStateData& payload, JSON::Value& json);
// Always succeeds: a missing or unknown running state reads as Failure, a
// missing generation as 0 and a missing GUID as all zero.
bool ReadJson(const JSON::Value& json, ServerOperationStateData& payload);

extern const wchar_t* const ServerOperationStateTypeId;

using ServerOperationState = Storage::Value<ServerOperationStateData, &ServerOperationStateTypeId, 1>;
} // namespace Redundancy
