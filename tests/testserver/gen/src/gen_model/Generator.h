#pragma once
// The seeded configuration generator: a seed and the sizes give a full
// configuration of the server pair, the same JSON to the byte on every run
// and machine. The first records of every list cycle through all kinds
// (device types, abonent kinds, connection subtypes), so even a small
// configuration holds each of them; every reference between records points
// at a record of the configuration.

#include "gen_model/Configuration.h"

#include <array>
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
    // The configuration as an installation has it, for a person looking
    // around rather than for a test of the client's care: plain ids
    // ("abo-0001", none of the awkward ones), names in Latin, Greek and
    // Cyrillic letters only, no abonent in a test mode or with a quality
    // meter or input stream test on, every device and abonent switched on,
    // every device but one in ten connected and none reporting an error,
    // and the panels that always have one abonent holding one. The same
    // seed draws the same records otherwise.
    bool installationLike = false;
};

// The largest sizes a configuration may have.
inline constexpr size_t kMaxDevices = 2000;
inline constexpr size_t kMaxAbonents = 20000;
inline constexpr size_t kMaxSlots = 60000;
inline constexpr size_t kMaxConnections = 5000;
inline constexpr size_t kMaxOtherList = 5000;

// The wire numbers of the device types a server lists as devices: every
// type but those of the VX-606 family (9 to 11), which are DECT base units
// that a DECT device names and that the client has no device type for.
inline constexpr std::array<int, 24> kListedDeviceTypes = {1,  2,  3,  4,  5,  6,  7,  8,  12, 13, 14, 15,
                                                           16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};

// The number of listed device types; with at least this many devices every
// one of them appears.
inline constexpr size_t kDeviceTypeCount = kListedDeviceTypes.size();

// The largest configuration: every size at its maximum.
GeneratorOptions LargestOptions(uint64_t seed);

// Throws std::invalid_argument for sizes beyond the maxima and for sizes
// that cannot be met: abonents without devices, connections with fewer
// than two abonents, slots without connections, slots without abonents
// that have channel slots, more slot numbers in a connection than its
// members' abonents reach.
Configuration Generate(const GeneratorOptions& options);
} // namespace testserver::gen
