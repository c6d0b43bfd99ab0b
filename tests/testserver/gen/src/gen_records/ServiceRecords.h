#pragma once
// Server-wide records: the configuration and redundancy state of each
// server of the pair, mixer, intercom, echo-canceller, DECT, PFL and
// sine-detector settings, trunks, mail, event-log services, monitoring,
// media service counters and the device diagnostic tests.

#include "gen_base/SplitMix64.h"
#include "gen_records/RecordPlan.h"

#include <nlohmann/json.hpp>

namespace testserver::gen
{
// Addresses of the two servers of the pair, two networks each.
inline constexpr const char* kServerAddresses[2][2] = {{"127.0.0.11", "127.0.0.12"}, {"127.0.0.21", "127.0.0.22"}};

// server: 0 for A, 1 for B.
nlohmann::json MakeServerConfig(int server, SplitMix64& rng);
nlohmann::json MakeRedundancyState(int server);
nlohmann::json MakeMixerConfig(SplitMix64& rng);
nlohmann::json MakeIntercomConfig(SplitMix64& rng);
nlohmann::json MakeEchoCancellerConfig(const RecordPlan& plan, SplitMix64& rng);
nlohmann::json MakeDectConfig(SplitMix64& rng);
nlohmann::json MakePflParams(const RecordPlan& plan, SplitMix64& rng);
nlohmann::json MakeSinusCommonConfig(SplitMix64& rng);
nlohmann::json MakeSinusState(const RecordPlan& plan, size_t abonent, SplitMix64& rng);
nlohmann::json MakeTrunk(const RecordPlan& plan, size_t index, SplitMix64& rng);
nlohmann::json MakeMailServer(const RecordPlan& plan, size_t index, SplitMix64& rng);
nlohmann::json MakeMailConfig(const RecordPlan& plan);
nlohmann::json MakeEventLogService(size_t index, SplitMix64& rng);
nlohmann::json MakeMonitoredDevice(const RecordPlan& plan, size_t device, SplitMix64& rng);
nlohmann::json MakeMediaServiceCounters(size_t serviceType, SplitMix64& rng);
nlohmann::json MakeDiagnosticTestsConfig(SplitMix64& rng);
nlohmann::json MakeDiagnosticTestsState(const RecordPlan& plan, SplitMix64& rng);
} // namespace testserver::gen
