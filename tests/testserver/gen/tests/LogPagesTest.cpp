// The seeded pages of the event-log query service: deterministic, of the
// asked size, rows in time order in the service's time form, and the
// values each page's rows carry.

#include "gen_model/LogPages.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace testserver::gen
{
namespace
{
using nlohmann::json;

struct Maker
{
    const char* name;
    std::string (*make)(std::uint64_t, std::size_t);
    const char* member;
};

const Maker kMakers[] = {
    {"statistics", &MakeStatisticsPage, "ConnectionStatistics"},
    {"event log", &MakeEventLogPage, "Logs"},
    {"audit", &MakeAuditPage, "Logs"},
    {"system log", &MakeSystemLogPage, "Logs"},
};

// Parsing checks the text is UTF-8 as well.
json RowsOf(const Maker& maker, std::uint64_t seed, std::size_t rows)
{
    const json page = json::parse(maker.make(seed, rows));
    EXPECT_EQ(page.size(), 1u) << maker.name;
    return page.at(maker.member);
}

TEST(LogPages, TheSeedGivesTheTextAndTheRowsAreTheAskedOnes)
{
    for (const Maker& maker : kMakers)
    {
        for (const std::size_t rows : {std::size_t{0}, std::size_t{1}, std::size_t{37}})
            EXPECT_EQ(RowsOf(maker, 5, rows).size(), rows) << maker.name << " " << rows;
        EXPECT_EQ(maker.make(5, 37), maker.make(5, 37)) << maker.name;
        EXPECT_NE(maker.make(5, 37), maker.make(6, 37)) << maker.name;
        // A longer page begins as the shorter one of the same seed.
        const json longer = RowsOf(maker, 5, 60);
        EXPECT_EQ(json(std::vector<json>(longer.begin(), longer.begin() + 37)), RowsOf(maker, 5, 37)) << maker.name;
    }
    const json statistics = RowsOf(kMakers[0], 5, 3);
    for (std::size_t i = 0; i < statistics.size(); ++i)
        EXPECT_EQ(statistics[i]["ConnectionId"], "conn-" + std::to_string(i));
}

TEST(LogPages, EventsRunInTimeOrderInTheServicesTimeForm)
{
    // "YYYY/MM/DD hh:mm:ss.zzz", UTC.
    const std::regex form(R"((\d{4})/(\d{2})/(\d{2}) (\d{2}):(\d{2}):(\d{2})\.\d{3})");
    for (const Maker& maker : {kMakers[1], kMakers[2], kMakers[3]})
    {
        const json rows = RowsOf(maker, 11, 300);
        std::string previous;
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            const std::string time = rows[i].value("EventTimestamp", std::string());
            std::smatch parts;
            ASSERT_TRUE(std::regex_match(time, parts, form)) << maker.name << " row " << i << ": " << time;
            EXPECT_TRUE(std::stoi(parts[2]) >= 1 && std::stoi(parts[2]) <= 12 && std::stoi(parts[3]) >= 1 &&
                        std::stoi(parts[3]) <= 28 && std::stoi(parts[4]) < 24)
                << maker.name << ": " << time;
            EXPECT_LE(previous, time) << maker.name << " row " << i;
            previous = time;
            EXPECT_EQ(rows[i]["EventId"], i + 1) << maker.name;
        }
        EXPECT_LT(rows.front()["EventTimestamp"], rows.back()["EventTimestamp"]) << maker.name;
    }
}

TEST(LogPages, TheSystemLogHasBothServersSeveralLevelsAndCyrillicMessages)
{
    const json rows = RowsOf(kMakers[3], 3, 200);
    std::map<std::string, int> roles;
    std::set<int> levels;
    bool cyrillic = false;
    for (const json& row : rows)
    {
        ++roles[row["ServerRole"].get<std::string>()];
        const int level = row["Level"].get<int>();
        EXPECT_TRUE(level >= -1 && level <= 5) << row.dump();
        levels.insert(level);
        EXPECT_TRUE(row["ThreadId"].is_number_unsigned()) << row.dump();
        const std::string message = row["Message"].get<std::string>();
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(message.find('#'), std::string::npos) << message;
        cyrillic |= message.find("\xd0") != std::string::npos;
    }
    EXPECT_EQ(roles.size(), 2u);
    EXPECT_GT(roles["A"], 0);
    EXPECT_GT(roles["B"], 0);
    EXPECT_EQ(levels.size(), 7u) << "every level from -1 to 5";
    EXPECT_TRUE(cyrillic);
}

TEST(LogPages, AuditRowsCarryTheValuesOfTheirActions)
{
    // The keys of the value text of each action type; the others carry "{}".
    const std::map<std::string, std::set<std::string>> valueKeys = {
        {"Authorization", {}},
        {"Logout", {}},
        {"CreateUser", {"Login", "Role"}},
        {"DeleteUser", {}},
        {"ChangeUserRole", {"OldRole", "NewRole"}},
        {"ChangeUserName", {"OldName", "NewName"}},
        {"ChangeUserPassword", {}},
        {"ResetUserPassword", {}},
        {"AbonentEnableDBLogging", {"AbonentId", "Enable"}},
        {"LoginDoppelgangerVx6xx", {"DeviceId"}},
        {"NotAuditEvent", {}},
    };
    const std::set<std::string> roles{"Abonent", "Operator", "Coordinator", "Admin"};
    std::set<std::string> seenTypes;
    bool nonAsciiName = false;
    bool failed = false;
    for (const json& row : RowsOf(kMakers[2], 4, 300))
    {
        const std::string type = row["ActionType"].get<std::string>();
        ASSERT_EQ(valueKeys.count(type), 1u) << type;
        seenTypes.insert(type);
        const json value = json::parse(row["Value"].get<std::string>());
        ASSERT_TRUE(value.is_object()) << row.dump();
        std::set<std::string> keys;
        for (const auto& [key, item] : value.items())
            keys.insert(key);
        EXPECT_EQ(keys, valueKeys.at(type)) << row.dump();
        for (const char* roleKey : {"Role", "OldRole", "NewRole"})
        {
            if (value.contains(roleKey))
            {
                EXPECT_EQ(roles.count(value[roleKey].get<std::string>()), 1u) << row.dump();
            }
        }
        if (value.contains("Enable"))
        {
            EXPECT_TRUE(value["Enable"].is_boolean()) << row.dump();
        }
        const bool onWorkstation = type == "Authorization" || type == "Logout";
        EXPECT_EQ(row["WorkstationId"].get<std::string>().empty(), !onWorkstation) << row.dump();
        EXPECT_EQ(row["TaggedUserName"].get<std::string>().empty(), onWorkstation) << row.dump();
        EXPECT_FALSE(row["AuthorUserName"].get<std::string>().empty());
        // A reason is given for a failure only.
        EXPECT_EQ(row["Reason"].get<std::string>().empty(), row["Succeeded"].get<bool>()) << row.dump();
        failed |= !row["Succeeded"].get<bool>();
        const std::string name = row["AuthorUserName"].get<std::string>();
        nonAsciiName |=
            std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    }
    EXPECT_EQ(seenTypes.size(), valueKeys.size()) << "every action type appears";
    EXPECT_TRUE(nonAsciiName);
    EXPECT_TRUE(failed);
}
} // namespace
} // namespace testserver::gen
