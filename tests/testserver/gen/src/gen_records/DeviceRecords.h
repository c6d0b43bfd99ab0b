#pragma once
// Devices (settings and descriptive data with their board-specific part),
// their run-time states and their abonents.

#include "gen_base/SplitMix64.h"
#include "gen_records/RecordPlan.h"

#include <nlohmann/json.hpp>

namespace testserver::gen
{
// The device's settings and description ("Id" ... "Capabilities" and the
// specific part, all but "AudioIoCount": PlaceAudioChannels); its state and
// abonents are kept apart.
nlohmann::json MakeDevice(const RecordPlan& plan, size_t device, SplitMix64& rng);

// The run-time state of the device, keyed by "DeviceId".
nlohmann::json MakeDeviceState(const RecordPlan& plan, size_t device, SplitMix64& rng);

// Abonent `abonent` of its device with the specific part of the device's
// kind; its channel ("AudioIoNum") is given by PlaceAudioChannels.
nlohmann::json MakeAbonent(const RecordPlan& plan, size_t abonent, SplitMix64& rng);

// Gives each abonent of `abonents` (made by MakeAbonent, in device order)
// the channel its mode allows and each device of `devices` a channel count
// that holds them all: a stereo abonent starts on an even channel and takes
// the next one too, so no two abonents share a plug.
void PlaceAudioChannels(const RecordPlan& plan, nlohmann::json& devices, nlohmann::json& abonents);

// `count` general-purpose inputs or outputs: {"Index", "Name", "Value", "UserValue"}.
nlohmann::json MakeGpioList(unsigned count, SplitMix64& rng);
} // namespace testserver::gen
