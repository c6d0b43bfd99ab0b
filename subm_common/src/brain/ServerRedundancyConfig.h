#pragma once
// A server's redundancy set-up as a settings-storage value of the type
// "ServerRedundancyConfig".

#include <cstdint>
#include <string>

#include "brain/Redundancy.h"
#include "storage/StorageValue.h"
#include "json/JsonValue.h"

namespace Redundancy
{
struct ServerRedundancyConfigData
{
    std::wstring ipAddrA0 = L"127.0.0.1";
    std::wstring ipAddrA1 = L"127.0.0.3";
    std::wstring ipAddrB0 = L"127.0.0.2";
    std::wstring ipAddrB1 = L"127.0.0.4";
    int32_t serverPort = 15355;
    bool secureTcp = true;
    ServerRole role = ServerRole::A;
    OperationMode operationMode = OperationMode::Standalone;
};

// Replaces `json` with an object of every field.
void WriteJson(const ServerRedundancyConfigData& payload, JSON::Value& json);
// Always succeeds: a missing or unreadable member gives its reading default
// (empty addresses, port 15355, secure TCP unchanged, role A, mode Offline).
bool ReadJson(const JSON::Value& json, ServerRedundancyConfigData& payload);

extern const wchar_t* const ServerRedundancyConfigTypeId;

using ServerRedundancyConfig = Storage::Value<ServerRedundancyConfigData, &ServerRedundancyConfigTypeId, 1>;
} // namespace Redundancy
