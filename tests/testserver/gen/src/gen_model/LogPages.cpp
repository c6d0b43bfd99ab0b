#include "gen_model/LogPages.h"

#include "gen_base/SplitMix64.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>

namespace testserver::gen
{
namespace
{
using nlohmann::json;

// "YYYY/MM/DD hh:mm:ss.zzz" of a second counted from 2024-01-01 (a month of
// 28 days keeps every date valid).
std::string PageTime(std::uint64_t second, unsigned milliseconds)
{
    const std::uint64_t day = second / 86400;
    char text[32];
    std::snprintf(text, sizeof text, "2024/%02u/%02u %02u:%02u:%02u.%03u", static_cast<unsigned>(day / 28 % 12 + 1),
                  static_cast<unsigned>(day % 28 + 1), static_cast<unsigned>(second / 3600 % 24),
                  static_cast<unsigned>(second / 60 % 60), static_cast<unsigned>(second % 60), milliseconds % 1000);
    return text;
}

json IdTitle(const char* prefix, std::uint64_t n)
{
    const std::string id = prefix + std::to_string(n);
    return {{"Id", id}, {"Title", "Title " + id}};
}
} // namespace

std::string MakeStatisticsPage(std::uint64_t seed, std::size_t connections)
{
    SplitMix64 rng(seed);
    json rows = json::array();
    for (std::size_t i = 0; i < connections; ++i)
    {
        json abonents = json::array();
        const auto count = static_cast<std::size_t>(rng.Between(1, 6));
        for (std::size_t a = 0; a < count; ++a)
            abonents.push_back(IdTitle("abo-", rng.Below(20000)));
        const std::uint64_t created = rng.Below(300 * 86400);
        json row = {{"ConnectionId", "conn-" + std::to_string(i)},
                    {"CommutationType", rng.Chance(50) ? "Admin" : "Intercom"},
                    {"ReplicationMasters", json::array({IdTitle("abo-", rng.Below(20000))})},
                    {"CreationTimestamp", PageTime(created, static_cast<unsigned>(rng.Below(1000)))},
                    {"CreationAuthor", "user-" + std::to_string(rng.Below(50))},
                    {"ExistenceTimeS", rng.Below(1000000)},
                    {"IntervalExistenceTimeS", rng.Below(1000000)},
                    {"ActiveTimeS", rng.Below(1000000)},
                    {"Abonents", abonents},
                    {"IsBlocked", rng.Chance(10)}};
        if (rng.Chance(40))
        {
            row["DeletionTimestamp"] = PageTime(created + rng.Below(86400), 0);
            row["DeletionAuthor"] = "user-" + std::to_string(rng.Below(50));
        }
        rows.push_back(std::move(row));
    }
    return json{{"ConnectionStatistics", rows}}.dump();
}

std::string MakeEventLogPage(std::uint64_t seed, std::size_t rows)
{
    static constexpr std::array<const char*, 8> kTypes{"DeviceEnabled", "AbonentEnabled",  "GPI2",
                                                       "GPO5",          "AbonentLifetime", "InConnectionAbonentSlot",
                                                       "DeviceType",    "AbonentTitle"};
    static constexpr std::array<const char*, 4> kPanels{"VX612", "VX608", "VX640", "VX601"};
    SplitMix64 rng(seed);
    json logs = json::array();
    std::uint64_t second = 0;
    for (std::size_t i = 0; i < rows; ++i)
    {
        second += rng.Below(30);
        json slots = json::array();
        const auto buttons = static_cast<std::size_t>(rng.Below(4));
        for (std::size_t b = 0; b < buttons; ++b)
            slots.push_back(rng.Below(48));
        logs.push_back({{"EventId", i + 1},
                        {"EventTimestamp", PageTime(second, static_cast<unsigned>(rng.Below(1000)))},
                        {"Abonent", IdTitle("abo-", rng.Below(20000))},
                        {"Connection", IdTitle("conn-", rng.Below(5000))},
                        {"ConnectionSlot", {{"SlotType", buttons == 0 ? "Temporary" : "Slot"}, {"Slots", slots}}},
                        {"VariableType", kTypes[rng.Below(kTypes.size())]},
                        {"VariableValue", std::to_string(rng.Below(2))},
                        {"EventAuthor", "user-" + std::to_string(rng.Below(50))},
                        {"ActualAbonentDeviceType", kPanels[rng.Below(kPanels.size())]},
                        {"PartnerName", "partner-" + std::to_string(rng.Below(100))}});
    }
    return json{{"Logs", logs}}.dump();
}
} // namespace testserver::gen
