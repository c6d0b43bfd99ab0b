#pragma once
// Where the served configuration and the notification forms come from: the
// seeded generator when it is built in, otherwise a small fixed
// configuration that keeps the program usable.

#include "Model.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testserver
{
struct ConfigSizes
{
    std::uint64_t seed = 1;
    std::size_t devices = 4;
    std::size_t abonents = 16;
    std::size_t slots = 32;
    std::size_t connections = 8;
};

std::vector<ServedCollection> GenerateCollections(const ConfigSizes& sizes);

// The notification of a record change, in the form the client reads.
nlohmann::json MakeChangeNotification(const ServedCollection& collection, RecordChange change,
                                      const nlohmann::json& record);

// Notifications of the named kinds (e.g. "ErrorNotify"); false with the
// unknown name when a kind cannot be made.
bool MakeNotificationsOfKinds(const nlohmann::json& kinds, const ConfigSizes& sizes, nlohmann::json& out,
                              std::string& error);
} // namespace testserver
