/*
 * Builds four kinds of log page as JSON text, each from a fresh random stream started with the
 * caller's seed, so no state passes from one call to the next. A page function draws its rows one
 * after another from that single stream, picks words from the constant tables and dumps the
 * finished object. The order and number of draws are therefore part of the result: a draw added,
 * removed or moved changes what follows it for the same seed. The three log pages take their times
 * from a RowClock, which keeps rows in order, while the statistics page dates each row on its own.
 */
#include "gen_model/LogPages.h"

#include "gen_base/SplitMix64.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace testserver::gen
{
namespace
{
using nlohmann::json;

// "YYYY/MM/DD hh:mm:ss.zzz" of a second counted from 2024-01-01 (a month of
// 28 days keeps every date valid).
std::string PageTime(std::uint64_t second, unsigned milliseconds)
{
    // Twelve months of 28 days make 336 days, after which the text starts again at 2024/01/01, so
    // texts sort by time only within that span. Second 2500000 falls on day 28, which gives month
    // 28 / 28 % 12 + 1 = 2 and day 28 % 28 + 1 = 1: "2024/02/01 22:26:40".
    const std::uint64_t day = second / 86400;
    char text[32];
    // The casts are needed because %u reads an unsigned int, not the 64-bit type of `second`. The
    // modulos hold each field to its width, so the text is 23 characters plus the terminator and
    // fits the buffer.
    std::snprintf(text, sizeof text, "2024/%02u/%02u %02u:%02u:%02u.%03u", static_cast<unsigned>(day / 28 % 12 + 1),
                  static_cast<unsigned>(day % 28 + 1), static_cast<unsigned>(second / 3600 % 24),
                  static_cast<unsigned>(second / 60 % 60), static_cast<unsigned>(second % 60), milliseconds % 1000);
    return text;
}

// The times of rows in order: each row `step` seconds after the one before,
// its milliseconds as drawn, but within the same second never before the
// previous row's.
class RowClock
{
public:
    std::string Next(std::uint64_t step, unsigned milliseconds)
    {
        // After a row at .700, a step of 0 with 200 drawn stays at .700 and with 900 drawn moves
        // to .900; a step of 1 or more takes the drawn value as it is. Neighbouring rows may thus
        // share a time.
        m_milliseconds = step > 0 || m_first ? milliseconds : std::max(m_milliseconds, milliseconds);
        m_second += step;
        m_first = false;
        return PageTime(m_second, m_milliseconds);
    }

private:
    // Starts at 0 and grows before a row is formatted, so the first row already lies its own step
    // after the start of the year.
    std::uint64_t m_second = 0;
    unsigned m_milliseconds = 0;
    bool m_first = true;
};

// The title follows from the id alone, so a number has the same title wherever it is drawn: "abo-"
// and 17 give "abo-17" and "Title abo-17".
json IdTitle(const char* prefix, std::uint64_t n)
{
    const std::string id = prefix + std::to_string(n);
    return {{"Id", id}, {"Title", "Title " + id}};
}

// Keeps a login and its display name together, so that an audit row takes both from the same
// entry.
struct PageUser
{
    const char* id;
    const char* name;
};

// Administrators and users of the audit trail; the names are shown as the
// service stores them, so some are not ASCII.
constexpr std::array<PageUser, 6> kAuditUsers{{{"admin", "Administrator"},
                                               {"ivanov", "Иванов Пётр"},
                                               {"mueller", "Jürgen Müller"},
                                               {"operator-3", "Operator 3"},
                                               {"smirnova", "Смирнова Анна"},
                                               {"coord-1", "Coordinator 1"}}};
// Entries are picked by index, so adding or reordering them changes the pages a seed gives.
constexpr std::array<const char*, 4> kRoles{"Abonent", "Operator", "Coordinator", "Admin"};
// AuditValue and MakeAuditPage compare against these exact spellings. A type renamed only here
// would still compile, but would get "{}" as its value or lose its workstation.
constexpr std::array<const char*, 11> kActionTypes{"Authorization",
                                                   "Logout",
                                                   "CreateUser",
                                                   "DeleteUser",
                                                   "ChangeUserRole",
                                                   "ChangeUserName",
                                                   "ChangeUserPassword",
                                                   "ResetUserPassword",
                                                   "AbonentEnableDBLogging",
                                                   "LoginDoppelgangerVx6xx",
                                                   "NotAuditEvent"};
// Drawn from only when an action failed; a successful one has an empty reason and uses up no draw.
constexpr std::array<const char*, 5> kFailureReasons{"Wrong password", "Неверный пароль", "Session expired",
                                                     "Benutzer gesperrt", "Недостаточно прав"};

// The value text of an audited action: the JSON object its type carries,
// "{}" for the types that carry nothing.
std::string AuditValue(const std::string& type, SplitMix64& rng)
{
    // Starting from an object rather than a default json makes the fallback dump as "{}" and not
    // "null".
    json value = json::object();
    // Braced lists are evaluated left to right, which fixes the order of the two draws. They are
    // independent, so an old and a new role or name can be equal.
    if (type == "CreateUser")
        value = {{"Login", kAuditUsers[rng.Below(kAuditUsers.size())].id}, {"Role", kRoles[rng.Below(kRoles.size())]}};
    else if (type == "ChangeUserRole")
        value = {{"OldRole", kRoles[rng.Below(kRoles.size())]}, {"NewRole", kRoles[rng.Below(kRoles.size())]}};
    else if (type == "ChangeUserName")
        value = {{"OldName", kAuditUsers[rng.Below(kAuditUsers.size())].name},
                 {"NewName", kAuditUsers[rng.Below(kAuditUsers.size())].name}};
    else if (type == "AbonentEnableDBLogging")
        value = {{"AbonentId", "abo-" + std::to_string(rng.Below(20000))}, {"Enable", rng.Chance(50)}};
    else if (type == "LoginDoppelgangerVx6xx")
        value = {{"DeviceId", "dev-" + std::to_string(rng.Below(500))}};
    // The caller stores this as a string, so its quotes are escaped again when the page is dumped.
    // dump() throws on text that is not UTF-8, so the names in the tables must reach it in that
    // encoding.
    return value.dump();
}

// Messages of the servers' system log; "#" stands for a number.
constexpr std::array<const char*, 8> kSystemMessages{
    "Connection conn-# established",      "Абонент abo-# отключён",
    "Thread pool resized to # threads",   "Replication with the partner lost after # ms",
    "Конфигурация сохранена (# записей)", "Request /api/devices took # ms",
    "Обрыв связи с устройством dev-#",    "Partner heartbeat # missed"};
} // namespace

// Connection ids count up from "conn-0" and are unique within the page, while the abonents of a
// row are drawn independently and may repeat.
std::string MakeStatisticsPage(std::uint64_t seed, std::size_t connections)
{
    SplitMix64 rng(seed);
    // An explicit array, so that a page without connections holds [] and not null.
    json rows = json::array();
    for (std::size_t i = 0; i < connections; ++i)
    {
        json abonents = json::array();
        const auto count = static_cast<std::size_t>(rng.Between(1, 6));
        for (std::size_t a = 0; a < count; ++a)
            abonents.push_back(IdTitle("abo-", rng.Below(20000)));
        // Kept in a variable because the deletion time is counted from it. Below 300 days, it
        // leaves room for a deletion up to a day later before PageTime wraps at 336 days.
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
        // Rows without a deletion lack both keys altogether instead of holding null or empty
        // texts.
        if (rng.Chance(40))
        {
            row["DeletionTimestamp"] = PageTime(created + rng.Below(86400), 0);
            row["DeletionAuthor"] = "user-" + std::to_string(rng.Below(50));
        }
        rows.push_back(std::move(row));
    }
    return json{{"ConnectionStatistics", rows}}.dump();
}

// Event ids run from 1 without gaps. Type, value and panel are drawn independently, so a
// "DeviceType" row also has just "0" or "1" as its value.
std::string MakeEventLogPage(std::uint64_t seed, std::size_t rows)
{
    static constexpr std::array<const char*, 8> kTypes{"DeviceEnabled", "AbonentEnabled",  "GPI2",
                                                       "GPO5",          "AbonentLifetime", "InConnectionAbonentSlot",
                                                       "DeviceType",    "AbonentTitle"};
    static constexpr std::array<const char*, 4> kPanels{"VX612", "VX608", "VX640", "VX601"};
    SplitMix64 rng(seed);
    json logs = json::array();
    RowClock clock;
    for (std::size_t i = 0; i < rows; ++i)
    {
        // Drawn in its own statement because C++ leaves the evaluation order of function arguments
        // open; with both draws inside the call to Next, the text could differ between compilers.
        const std::uint64_t step = rng.Below(30);
        json slots = json::array();
        // Zero buttons give a "Temporary" slot with an empty list; 1 to 3 give "Slot" with that
        // many numbers from 0 to 47, which may repeat.
        const auto buttons = static_cast<std::size_t>(rng.Below(4));
        for (std::size_t b = 0; b < buttons; ++b)
            slots.push_back(rng.Below(48));
        logs.push_back({{"EventId", i + 1},
                        {"EventTimestamp", clock.Next(step, static_cast<unsigned>(rng.Below(1000)))},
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

// Steps reach 599 seconds, so up to 48464 rows stay within the 336 days of PageTime even if every
// step is the longest.
std::string MakeAuditPage(std::uint64_t seed, std::size_t rows)
{
    SplitMix64 rng(seed);
    json logs = json::array();
    RowClock clock;
    for (std::size_t i = 0; i < rows; ++i)
    {
        const std::uint64_t step = rng.Below(600);
        const PageUser& author = kAuditUsers[rng.Below(kAuditUsers.size())];
        // Drawn for every row, even for those that leave the tagged user empty; it can be the
        // author as well.
        const PageUser& tagged = kAuditUsers[rng.Below(kAuditUsers.size())];
        // A std::string, so that the comparisons below and in AuditValue compare the text and not
        // pointers.
        const std::string type = kActionTypes[rng.Below(kActionTypes.size())];
        const bool succeeded = rng.Chance(80);
        // Decides which fields are filled: a "Logout" row has a workstation and no tagged user, a
        // "CreateUser" row a tagged user and an empty workstation.
        const bool onWorkstation = type == "Authorization" || type == "Logout";
        logs.push_back({{"EventId", i + 1},
                        {"EventTimestamp", clock.Next(step, static_cast<unsigned>(rng.Below(1000)))},
                        {"AuthorUserId", author.id},
                        {"AuthorUserName", author.name},
                        {"WorkstationId", onWorkstation ? "ws-" + std::to_string(rng.Below(40)) : std::string()},
                        {"TaggedUserId", onWorkstation ? std::string() : std::string(tagged.id)},
                        {"TaggedUserName", onWorkstation ? std::string() : std::string(tagged.name)},
                        {"Value", AuditValue(type, rng)},
                        {"ActionType", type},
                        {"Succeeded", succeeded},
                        {"Reason", succeeded ? std::string() : kFailureReasons[rng.Below(kFailureReasons.size())]}});
    }
    return json{{"Logs", logs}}.dump();
}

std::string MakeSystemLogPage(std::uint64_t seed, std::size_t rows)
{
    SplitMix64 rng(seed);
    json logs = json::array();
    RowClock clock;
    for (std::size_t i = 0; i < rows; ++i)
    {
        const std::uint64_t step = rng.Below(20);
        std::string message = kSystemMessages[rng.Below(kSystemMessages.size())];
        // Each message must contain a "#": without one, find returns npos and replace throws
        // std::out_of_range. Only the first is replaced, so "Thread pool resized to # threads"
        // with 128 drawn becomes "Thread pool resized to 128 threads".
        message.replace(message.find('#'), 1, std::to_string(rng.Below(5000)));
        logs.push_back({{"EventId", i + 1},
                        {"EventTimestamp", clock.Next(step, static_cast<unsigned>(rng.Below(1000)))},
                        {"ThreadId", 1000 + rng.Below(64)},
                        {"ServerRole", rng.Chance(60) ? "A" : "B"},
                        {"Message", message},
                        {"Level", rng.Between(-1, 5)}});
    }
    return json{{"Logs", logs}}.dump();
}
} // namespace testserver::gen
