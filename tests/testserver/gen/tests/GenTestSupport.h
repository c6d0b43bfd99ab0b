#pragma once
// Configurations shared by the generator tests, built once per test
// program (generation is deterministic, so sharing hides nothing), and
// helpers that walk generated JSON.

#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace testserver::gen::testing
{
// Small enough to read, large enough that every kind appears.
inline GeneratorOptions SmallOptions()
{
    GeneratorOptions options;
    options.seed = 7;
    options.devices = 30;
    options.abonents = 90;
    options.slotCount = 100;
    options.connections = 14;
    return options;
}

inline const Configuration& SmallConfig()
{
    static const Configuration config = Generate(SmallOptions());
    return config;
}

// The small configuration in the installation form.
inline const Configuration& SmallInstallationConfig()
{
    static const Configuration config = [] {
        GeneratorOptions options = SmallOptions();
        options.installationLike = true;
        return Generate(options);
    }();
    return config;
}

inline const Configuration& LargestConfig()
{
    static const Configuration config = Generate(LargestOptions(20260101));
    return config;
}

inline const nlohmann::json& Records(const Configuration& config, std::string_view name)
{
    const Collection* collection = config.Find(name);
    if (collection == nullptr)
        throw std::runtime_error("no collection " + std::string(name));
    return collection->records;
}

inline std::set<std::string> IdsOf(const Configuration& config, std::string_view name)
{
    const Collection* collection = config.Find(name);
    std::set<std::string> ids;
    for (const nlohmann::json& record : collection->records)
        ids.insert(collection->IdOf(record));
    return ids;
}

// Calls `visit` for every value inside `value`, `value` included.
inline void Walk(const nlohmann::json& value, const std::function<void(const nlohmann::json&)>& visit)
{
    visit(value);
    if (value.is_structured())
        for (const nlohmann::json& child : value)
            Walk(child, visit);
}

inline uint64_t Fnv1a(std::string_view text)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 0x100000001B3ull;
    return hash;
}
} // namespace testserver::gen::testing
