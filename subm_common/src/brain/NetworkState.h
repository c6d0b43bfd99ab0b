#pragma once
// The machine's network interfaces as a settings-storage value of the type
// "NetworkState", keyed by interface name.

#include <string>
#include <unordered_map>

#include "net/NetInterface.h"
#include "storage/StorageValue.h"
#include "json/JsonValue.h"

namespace Core
{
struct NetworkStateData
{
    std::unordered_map<std::wstring, Network::NetInterface> interfaces;
};

// Replaces `json` with an array of interface records, in the map's order.
void WriteJson(const NetworkStateData& payload, JSON::Value& json);
// `json` must be an array (otherwise the JSON exception passes on). Each
// element that reads as an interface record sets the entry of its name (a
// later one of the same name wins); other elements are skipped. Returns true.
bool ReadJson(const JSON::Value& json, NetworkStateData& payload);

extern const wchar_t* const NetworkStateTypeId;
using NetworkState = Storage::Value<NetworkStateData, &NetworkStateTypeId, 1>;
} // namespace Core
