#pragma once
// The seeded configuration generator: a seed and the sizes give a full
// configuration of the server pair, the same JSON to the byte on every run
// and machine. The first records of every list cycle through all kinds
// (device types, abonent kinds, connection subtypes), so even a small
// configuration holds each of them; every reference between records points
// at a record of the configuration.

#include "gen_model/Configuration.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace testserver::gen
{
struct GeneratorOptions
{
    uint64_t seed = 1;
    size_t devices = 40;
    size_t abonents = 200;
    size_t slotCount = 400;    // slot numbers held by the connection members, in all
    size_t connections = 60;
    // Sizes of the other lists; unset: derived from the sizes above.
    std::optional<size_t> groups;
    std::optional<size_t> layouts;
    std::optional<size_t> matrices;
    std::optional<size_t> users;
    std::optional<size_t> trunks;
    std::optional<size_t> mailServers;
    std::optional<size_t> customAttributes;
    std::optional<size_t> stateMachines;
};

// The largest sizes a configuration may have.
inline constexpr size_t kMaxDevices = 2000;
inline constexpr size_t kMaxAbonents = 20000;
inline constexpr size_t kMaxSlots = 60000;
inline constexpr size_t kMaxConnections = 5000;
inline constexpr size_t kMaxOtherList = 5000;

// The number of device types; with at least this many devices every type appears.
inline constexpr size_t kDeviceTypeCount = 27;

// The largest configuration: every size at its maximum.
GeneratorOptions LargestOptions(uint64_t seed);

// Throws std::invalid_argument for sizes beyond the maxima and for sizes
// that cannot be met: abonents without devices, connections with fewer
// than two abonents, slots without connections.
Configuration Generate(const GeneratorOptions& options);
} // namespace testserver::gen
