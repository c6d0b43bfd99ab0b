#pragma once
// The core data values of the settings storage: a client's connection
// information ("OrvConnectionInfo"), a device's version ("DeviceVersion")
// and the client RTP parameters ("ClientRtpParams"), each stored as
// {"type", "key", "value": the record's JSON}. The three types are
// registered with the storage when the program starts.

#include "json/ClientRtpParams.h"
#include "json/ConnectionInfo.h"
#include "json/DeviceVersion.h"
#include "storage/StorageValue.h"

namespace Orvanel::Core
{
extern const wchar_t* const ConnectionInfoTypeId;  // "OrvConnectionInfo"
extern const wchar_t* const DeviceVersionTypeId;   // "DeviceVersion"
extern const wchar_t* const ClientRtpParamsTypeId; // "ClientRtpParams"

// The payload functions of the storage values. The RTP parameters' reader
// throws JSON::Exception for a value without "RtpFormat", which the storage
// takes as a value it cannot read.
void WriteJson(const ConnectionInfo& payload, JSON::Value& json);
bool ReadJson(const JSON::Value& json, ConnectionInfo& payload);
void WriteJson(const DeviceVersion& payload, JSON::Value& json);
bool ReadJson(const JSON::Value& json, DeviceVersion& payload);
void WriteJson(const ClientRtpParams& payload, JSON::Value& json);
bool ReadJson(const JSON::Value& json, ClientRtpParams& payload);

using ConnectionInfoValue = Storage::Value<ConnectionInfo, &ConnectionInfoTypeId>;
using DeviceVersionValue = Storage::Value<DeviceVersion, &DeviceVersionTypeId>;
using ClientRtpParamsValue = Storage::Value<ClientRtpParams, &ClientRtpParamsTypeId>;
} // namespace Orvanel::Core
