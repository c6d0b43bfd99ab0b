#include "gen_records/ConnectionRecords.h"

#include "gen_base/Texts.h"
#include "gen_records/EnumTexts.h"
#include "gen_records/SharedRecords.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testserver::gen
{
using json = nlohmann::json;

namespace
{
// A vox mode with one of the two connect states it packs (its silent and
// its speaking state): the reader keeps such a state as it is.
struct VoxPair
{
    std::string_view vox;
    std::string_view state;
};
constexpr std::array<VoxPair, 12> kVoxPairs = {{
    {"OffSpeak", "Off"}, {"OffSpeak", "Speak"}, {"ListenSpeak", "Listen"}, {"ListenSpeak", "Speak"},
    {"TapSpeak", "Tap"}, {"TapSpeak", "Speak"}, {"OffDialog", "Off"}, {"OffDialog", "Dialog"},
    {"ListenDialog", "Listen"}, {"ListenDialog", "Dialog"}, {"TapDialog", "Tap"}, {"TapDialog", "Dialog"},
}};

json SpecialAbilities(SplitMix64& rng)
{
    // Both sets hold at least one ability: an empty set would be written back as [""].
    json sets = json::array();
    for (int i = 0; i < 2; ++i)
    {
        std::set<size_t> chosen;
        const auto count = rng.Between(1, 3);
        while (chosen.size() < static_cast<size_t>(count))
            chosen.insert(static_cast<size_t>(rng.Below(texts::kSpecialAbilities.size())));
        json set = json::array();
        for (size_t ability : chosen) // table order is value order
            set.push_back(std::string(texts::kSpecialAbilities[ability]));
        sets.push_back(std::move(set));
    }
    return sets;
}

// A member names an abonent, as the server's connections do: a client
// places every member on the slots of its abonent and refuses the whole
// connection when a member names anything else.
json Member(const std::string& abonentId, const std::vector<uint32_t>& slots, size_t connection, SplitMix64& rng)
{
    const auto present = [&rng, connection](unsigned percent) { return rng.Chance(OptionalChance(connection, percent)); };
    json member = json::object();
    member["AbonentId"] = abonentId;
    member["Type"] = "Abonent";
    if (!slots.empty())
        member["Slot"] = SlotAssignment("Slot", slots);
    else
        member["Slot"] = SlotAssignment(std::string(texts::kSlotTypes[1 + connection % 3]), {});
    if (present(80))
        member["IoMode"] = texts::Pick(rng, texts::kMemberIoModes);
    if (present(60))
    {
        member["InGain"] = GainDb(rng, -20, 20);
        member["OutGain"] = GainDb(rng, -20, 20);
    }
    if (present(80))
        member["OperationMode"] = texts::Pick(rng, texts::kOperationModes);
    if (present(80))
    {
        const VoxPair& vox = kVoxPairs[rng.Below(kVoxPairs.size())];
        member["VoxMode"] = std::string(vox.vox);
        member["ConnectionState"] = std::string(vox.state);
    }
    if (present(80))
        member["TapMode"] = texts::Pick(rng, texts::kTapModes);
    if (present(80))
        member["Role"] = texts::Pick(rng, texts::kMemberRoles);
    if (present(80))
        member["SpeakControlMode"] = texts::Pick(rng, texts::kSpeakControlModes);
    if (present(80))
        member["StateControlMode"] = texts::Pick(rng, texts::kStateControlModes);
    if (present(30))
        member["SpecialAbilities"] = SpecialAbilities(rng);
    if (present(40))
    {
        std::string name = PlaceName(rng);
        name += ".0";
        name += std::to_string(rng.Between(1, 9));
        member["SlotName"] = std::move(name);
    }
    for (const char* key : {"MissedCallIndicationEnabled", "IncomingCallIndicationEnabled",
                            "ActiveConnectionIndicationEnabled", "PartnerSignalDependentStateIndication"})
        if (present(50))
            member[key] = rng.Chance(50);
    return member;
}

// The numbers a member with `share` of them names: a run of keys on its
// panel, consecutive numbers from a drawn first one, mostly among the first
// keys and never beyond the abonent's reach; any share is made in time
// proportional to it.
std::vector<uint32_t> Run(size_t share, uint32_t reach, SplitMix64& rng)
{
    std::vector<uint32_t> run;
    if (share == 0)
        return run;
    const size_t limit = std::min<size_t>(reach, std::max<size_t>(64, share));
    const auto first = static_cast<uint32_t>(rng.Below(limit - share + 1));
    run.reserve(share);
    for (size_t i = 0; i < share; ++i)
        run.push_back(first + static_cast<uint32_t>(i));
    return run;
}

// Each of the first `holders` members' share of the connection's slot
// numbers, within what its abonent reaches; a member whose abonent has no
// channel slots, like the members after the holders, takes a free slot.
// While their abonents cannot hold all the numbers, the member that reaches
// the fewest makes way for an abonent that holds an even share, drawn
// among those; when every such abonent is a member already, for the widest
// one left. The numbers are shared evenly but for the members that reach
// fewer, which take what they reach.
std::vector<size_t> FitSlots(const RecordPlan& plan, const SlotReach& reach, size_t index,
                             std::vector<size_t>& abonents, size_t holders, SplitMix64& rng)
{
    const size_t slots = plan.connectionSlots[index];
    std::vector<size_t> shares(abonents.size(), 0);
    if (slots == 0 || holders == 0)
        return shares;
    const auto reachOf = [&](size_t m) -> size_t { return reach.ofAbonent[abonents[m]]; };
    const auto isMember = [&abonents](size_t abonent) {
        return std::find(abonents.begin(), abonents.end(), abonent) != abonents.end();
    };
    const auto capacity = [&] {
        size_t sum = 0;
        for (size_t m = 0; m < holders; ++m)
            sum += reachOf(m);
        return sum;
    };
    const size_t even = (slots + holders - 1) / holders;
    const size_t fitting = reach.Reaching(even);
    while (capacity() < slots)
    {
        size_t narrowest = 0;
        for (size_t m = 1; m < holders; ++m)
            if (reachOf(m) < reachOf(narrowest))
                narrowest = m;
        size_t next = 0;
        bool found = false;
        // A draw, then the next abonent that is not a member yet.
        for (size_t i = 0, start = fitting == 0 ? 0 : rng.Below(fitting); i < fitting && !found; ++i)
            if (const size_t candidate = reach.widestFirst[(start + i) % fitting]; !isMember(candidate))
            {
                next = candidate;
                found = true;
            }
        for (size_t i = fitting; i < reach.widestFirst.size() && !found; ++i)
            if (const size_t candidate = reach.widestFirst[i]; !isMember(candidate))
            {
                next = candidate;
                found = reach.ofAbonent[candidate] > reachOf(narrowest);
                break;
            }
        if (!found)
            throw std::invalid_argument("slots: the " + std::to_string(slots) + " slot numbers of connection " +
                                        plan.connectionIds[index] + " exceed what " + std::to_string(holders) +
                                        " members reach on the channel slots of the abonents");
        abonents[narrowest] = next;
    }
    // Narrowest first: each takes an even share of what is left, or all it reaches.
    std::vector<size_t> order(holders);
    for (size_t m = 0; m < holders; ++m)
        order[m] = m;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return reachOf(a) < reachOf(b); });
    size_t left = slots;
    for (size_t k = 0; k < holders; ++k)
    {
        const size_t rest = holders - k;
        shares[order[k]] = std::min(reachOf(order[k]), (left + rest - 1) / rest);
        left -= shares[order[k]];
    }
    return shares;
}

json ProxyAbonents(const RecordPlan& plan, SplitMix64& rng)
{
    json abonents = json::object();
    const auto keys = rng.Between(1, 2);
    for (int64_t k = 0; k < keys; ++k)
    {
        json partners = json::array();
        const auto count = rng.Between(1, 3);
        for (int64_t i = 0; i < count; ++i)
            partners.push_back(PartnerInfo(plan, rng.Below(plan.abonentIds.size()), rng));
        const std::string key = plan.trunkIds.empty() ? "proxy-" + std::to_string(k) : plan.trunkIds[rng.Below(plan.trunkIds.size())];
        abonents[key] = std::move(partners);
    }
    return abonents;
}
} // namespace

json MakeConnection(const RecordPlan& plan, const SlotReach& reach, size_t index, SplitMix64& rng)
{
    json conn = json::object();
    conn["Id"] = plan.connectionIds[index];
    const bool groupConnection = index % 2 == 1 || rng.Chance(30);
    conn["ConnectionType"] = groupConnection ? "GroupConnection" : "PartnerConnection";
    if (rng.Chance(60))
        conn["CommutationType"] = texts::Pick(rng, texts::kCommutationTypes);
    conn["Name"] = MakeTitle(rng, index);
    if (rng.Chance(30))
        conn["Description"] = TwoPlaces(rng, " ↔ ");
    if (rng.Chance(50))
        conn["AutoType"] = texts::Pick(rng, texts::kAutoTypes);

    // Members: two for a partner connection, three to eight for a group.
    const size_t abonentCount = plan.abonentIds.size();
    size_t memberCount = groupConnection ? static_cast<size_t>(rng.Between(3, 8)) : 2;
    memberCount = std::min(memberCount, abonentCount);
    std::set<size_t> chosen;
    while (chosen.size() < memberCount)
        chosen.insert(static_cast<size_t>(rng.Below(abonentCount)));
    std::vector<size_t> abonents(chosen.begin(), chosen.end());
    const size_t members = abonents.size();
    // The slot numbers go to the members but the last one of a group
    // connection, which takes a free slot of some kind.
    const size_t holders = groupConnection && members > 2 ? members - 1 : members;
    const std::vector<size_t> shares = FitSlots(plan, reach, index, abonents, holders, rng);
    json list = json::array();
    for (size_t m = 0; m < abonents.size(); ++m)
        list.push_back(
            Member(plan.abonentIds[abonents[m]], Run(shares[m], reach.ofAbonent[abonents[m]], rng), index, rng));
    conn["Abonents"] = std::move(list);

    if (rng.Chance(30))
        conn["Blocked"] = rng.Chance(30);
    if (!plan.userIds.empty() && rng.Chance(60))
    {
        conn["UserCreated"] = plan.userIds[rng.Below(plan.userIds.size())];
        conn["DateCreated"] = DateTimeText(rng);
    }
    if (rng.Chance(30))
    {
        json numbers = json::array();
        for (int64_t i = 0, n = rng.Between(1, 3); i < n; ++i)
            numbers.push_back(json{{"Number", std::to_string(rng.Between(1000, 9999))}, {"IsDefault", i == 0}});
        conn["SipNumbers"] = std::move(numbers);
    }
    if (index % 3 == 0)
        conn["AutomationId"] = AutomationIdOf(index);
    if (rng.Chance(40))
        conn["SourceTransmissionMode"] = texts::Pick(rng, texts::kSourceTransmissionModes);
    if (rng.Chance(40))
    {
        conn["TelephoneHybridConferenceMode"] = texts::Pick(rng, texts::kOffOn);
        conn["TelephoneHybridCallAutoHangup"] = texts::Pick(rng, texts::kOffOn);
        conn["TelHybridAirSwitchMode"] = texts::Pick(rng, texts::kAirSwitchModes);
    }

    switch (index % 6)
    {
    case 0: break; // no subtype data at all
    case 1: conn["SubtypeData"] = json{{"Type", "None"}}; break;
    case 2: conn["SubtypeData"] = json{{"Type", "Multiabonent"}}; break;
    case 3:
        conn["SubtypeData"] = json{{"Type", "MultiabonentReferenced"},
                                   {"ReferenceConnectionId", plan.connectionIds[rng.Below(index)]}};
        break;
    case 4: conn["SubtypeData"] = json{{"Type", "Selector"}}; break;
    case 5: conn["SubtypeData"] = json{{"Type", "Proxy"}, {"Abonents", ProxyAbonents(plan, rng)}}; break;
    }

    if (!plan.matrixIds.empty() && index % 4 == 1)
    {
        json& matrices = conn["Matrices"];
        matrices = json::object();
        json& role = matrices[plan.matrixIds[rng.Below(plan.matrixIds.size())]];
        role["IsSource"] = rng.Chance(50);
        role["IsDestination"] = rng.Chance(50);
    }
    if (rng.Chance(30))
        conn["AutoMuteEnabled"] = rng.Chance(50);
    if (rng.Chance(40))
        conn["IgsDefaultMode"] = texts::Pick(rng, texts::kOperationModes);
    for (const char* role : {"Master", "ReplicationMaster", "Program", "Igs", "Igo", "Ige", "Igd", "Th"})
        if (rng.Chance(25))
        {
            conn[std::string("Enable") + role + "RoleMute"] = rng.Chance(50);
            conn[std::string(role) + "RoleMuteValueDb"] = rng.Between(-40, 0);
        }
    if (rng.Chance(30))
        conn["IgnoreIgsAsLastActiveEnabled"] = rng.Chance(50);
    if (rng.Chance(30))
        conn["DoShowLastActiveAbonentInGroup"] = rng.Chance(50);
    conn["CustomAttributeValues"] = CustomAttributeValues(plan, kForDevices | kForAbonents | kForGroups, rng);
    if (index % 7 == 2)
        conn["DynamicConnectionSpecificData"] =
            json{{"CreatorId", plan.abonentIds[rng.Below(abonentCount)]}, {"TimeToRemove", rng.Between(60, 86400)}};
    return conn;
}

std::string AutomationIdOf(size_t connection)
{
    return "auto-" + std::to_string(connection);
}

json ConnectionInfoOf(const json& connection)
{
    json info = json::object();
    info["Id"] = connection.value("Id", std::string());
    json ids = json::array();
    std::string master;
    if (const auto members = connection.find("Abonents"); members != connection.end() && members->is_array())
        for (const json& member : *members)
        {
            const std::string id = member.value("AbonentId", std::string());
            ids.push_back(id);
            if (master.empty() && member.value("Role", std::string()) == "Master")
                master = id;
        }
    info["Abonents"] = std::move(ids);
    info["MasterAbonent"] = master;
    info["Blocked"] = connection.value("Blocked", false);
    info["UserCreated"] = connection.value("UserCreated", std::string());
    info["DateCreated"] = connection.value("DateCreated", std::string("2024/01/01 00:00:00.000"));
    return info;
}
} // namespace testserver::gen
