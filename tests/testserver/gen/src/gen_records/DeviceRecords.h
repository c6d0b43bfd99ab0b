#pragma once
// Devices (settings and descriptive data with their board-specific part),
// their run-time states and their abonents.

#include "gen_base/SplitMix64.h"
#include "gen_records/RecordPlan.h"

#include <nlohmann/json.hpp>

namespace testserver::gen
{
// The device's settings and description ("Id" ... "Capabilities" and the
// specific part); its state and abonents are kept apart.
nlohmann::json MakeDevice(const RecordPlan& plan, size_t device, SplitMix64& rng);

// The run-time state of the device, keyed by "DeviceId".
nlohmann::json MakeDeviceState(const RecordPlan& plan, size_t device, SplitMix64& rng);

// Abonent `abonent`, a channel of its device with the specific part of the device's kind.
nlohmann::json MakeAbonent(const RecordPlan& plan, size_t abonent, SplitMix64& rng);

// `count` general-purpose inputs or outputs: {"Index", "Name", "Value", "UserValue"}.
nlohmann::json MakeGpioList(unsigned count, SplitMix64& rng);
} // namespace testserver::gen
