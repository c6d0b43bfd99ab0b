#pragma once
// The measured figures the server answers with: its own statistics
// ("/api/server_statistics", per server) and a device's RTP metrics
// ("/api/device/" + id + "/metrics"). Nothing is measured: every figure is
// drawn from the seed and the server or device, so the same seed gives the
// same answers, and servers A and B answer differently.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string_view>

namespace testserver::gen
{
// {"Core": {"CPU", "EventProcessingTime", "Memory"}, "RtpMixer": {the nine
// mixer statistics, each with "validation", "ThreadsCount" also with
// "available", and the counters "ConnectionsCount", "SyncErrorsCount"}}.
// A statistic is {"steps", "min", "max", "avg", "ratio"}, each {"val": n};
// a counter {"val": n}. `server` is 0 for A, 1 for B.
nlohmann::json ServerStatisticsAnswer(std::uint64_t seed, int server);

// {"DeviceId": id, "Timestamp", "ServerSideState", "ClientSideState" (for
// some devices only), "TimeDesynchronization"}; a side is {"Receiver",
// "Sender"} with the per-network arrays of the receiver holding two
// entries, a duration statistic {"Value": {"Steps", "Min", "Max", "Avg",
// "Ratio", "MaxTimePoint"}} (integer figures) and the receiver's
// "BufferSize" the same with fractional "Min", "Max", "Avg".
nlohmann::json DeviceMetricsAnswer(std::uint64_t seed, std::string_view deviceId);
} // namespace testserver::gen
