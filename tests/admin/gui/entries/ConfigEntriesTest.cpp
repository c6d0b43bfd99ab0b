// A generated configuration (every device type, abonents, connections with
// members on channel and free slots, groups, layouts, trunk pairs) read from
// its JSON text and turned into linked entries: counts, ids and links match
// the JSON (read here with an independent JSON library), navigation finds
// what the JSON says, and the entries can be torn down in any order without
// a read of freed memory.

#include "ConfigEntries.h"

#include "GeneratedConfig.h"
#include "entries/EntryCasts.h"
#include "qtsupport/QtText.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "uirecords/AbonentData.h"
#include "uirecords/IcomAbonentData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace entrytest;
using nlohmann::json;

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// One configuration for the whole suite: 40 devices hold every device type.
const json& Config()
{
    static const json config = GeneratedConfigJson(testserver::gen::GeneratorOptions{});
    return config;
}

const std::string& ConfigText()
{
    static const std::string text = Config().dump();
    return text;
}

std::unique_ptr<ConfigEntries> Load()
{
    auto entries = LoadConfigEntries(ConfigText());
    EXPECT_NE(entries, nullptr);
    return entries;
}

// The slot numbers of a member's "Slot"; empty for a free slot.
std::vector<int> SlotNumbers(const json& member)
{
    if (!member.contains("Slot") || member["Slot"].value("SlotType", "") != "Slot")
        return {};
    return member["Slot"].value("Slots", std::vector<int>{});
}

std::string IoModeText(OrvanelCommon::Ui::IntercomIoMode mode)
{
    switch (mode)
    {
    case OrvanelCommon::Ui::IntercomIoMode::In:
        return "In";
    case OrvanelCommon::Ui::IntercomIoMode::Out:
        return "Out";
    default:
        return "Io";
    }
}

TEST(ConfigEntries, DevicesAndAbonentsMatchTheJson)
{
    const auto entries = Load();
    ASSERT_NE(entries, nullptr);
    // The only flaw of a generated configuration: members on channel slots of
    // abonents that have none (a trunk abonent) or fewer.
    for (const std::string& problem : entries->problems)
        EXPECT_NE(problem.find(" has no channel slot "), std::string::npos) << problem;
    const json& devices = Config()["devices"];
    ASSERT_EQ(entries->devices.size(), devices.size());
    std::map<std::string, std::set<OrvanelCommon::Ui::DeviceType>> uiTypes; // by the JSON's type text
    std::size_t abonents = 0;
    for (std::size_t i = 0; i < devices.size(); ++i)
    {
        const json& record = devices[i];
        const auto found = entries->devices.find(Q(record["Id"]));
        ASSERT_NE(found, entries->devices.end()) << record["Id"];
        const DeviceEntry& device = found->second;
        EXPECT_EQ(device.index, i);
        uiTypes[record["Type"].get<std::string>()].insert(device.data.deviceType);
        const json& list = record["Abonents"];
        ASSERT_EQ(device.abonents.size(), list.size()) << record["Id"];
        for (std::size_t a = 0; a < list.size(); ++a)
        {
            const AbonentEntry& abonent = device.abonents[a];
            EXPECT_EQ(abonent.data.abonentId, Q(list[a]["Id"]));
            EXPECT_EQ(abonent.index, a);
            EXPECT_EQ(abonent.device, &device);
            EXPECT_EQ(entries->FindAbonent(abonent.data.abonentId), &abonent);
            EXPECT_EQ(EntryFromAddress(EntryAddress(&abonent)), &abonent);
        }
        abonents += list.size();
    }
    EXPECT_EQ(uiTypes.size(), testserver::gen::kDeviceTypeCount);
    for (const auto& [text, types] : uiTypes)
    {
        // One interface type per server type.
        EXPECT_EQ(types.size(), 1u) << text;
    }
    EXPECT_EQ(entries->CountAbonents(), abonents);
}

// The abonent index grown from empty (through every doubling) finds each
// abonent under its id, keeps the first of a repeated id, and reads as
// missing for an unknown id and once the abonents are gone.
TEST(ConfigEntries, AbonentIndexFindsTheFirstOfEachIdAndForgetsTheDead)
{
    auto entries = Load();
    ASSERT_NE(entries, nullptr);
    AbonentIndex index;
    EXPECT_EQ(index.Find(QStringLiteral("nobody")), nullptr) << "an empty index";
    std::vector<AbonentEntry*> added;
    for (auto& [id, device] : entries->devices)
        for (AbonentEntry& abonent : device.abonents)
            if (index.TryAdd(abonent.data.abonentId, abonent.GetSelfRef()))
                added.push_back(&abonent);
    ASSERT_GT(added.size(), 100u) << "enough ids to grow the table several times";
    EXPECT_EQ(index.size(), added.size());
    for (AbonentEntry* abonent : added)
        EXPECT_EQ(index.Find(abonent->data.abonentId), abonent);
    // A second abonent under a known id is refused; the first one stays.
    AbonentEntry* first = added.front();
    AbonentEntry* other = added.back();
    EXPECT_FALSE(index.TryAdd(first->data.abonentId, other->GetSelfRef()));
    EXPECT_EQ(index.Find(first->data.abonentId), first);
    EXPECT_EQ(index.size(), added.size());
    EXPECT_EQ(index.Find(first->data.abonentId + QStringLiteral("-unknown")), nullptr);
    const QString id = first->data.abonentId;
    entries.reset();
    EXPECT_EQ(index.Find(id), nullptr) << "the link of a destroyed abonent reads as missing";
}

// Every abonent of every device, in the devices' order.
std::vector<AbonentEntry*> AllAbonents(ConfigEntries& entries)
{
    std::vector<AbonentEntry*> abonents;
    for (auto& [id, device] : entries.devices)
        for (AbonentEntry& abonent : device.abonents)
            abonents.push_back(&abonent);
    return abonents;
}

// Ids of every length around what a slot holds inline (and far beyond it),
// ids that differ only in their last unit or in their length, the empty id
// and one with a surrogate pair: each finds its own abonent, also after the
// table has grown past them, and a near miss finds none.
TEST(ConfigEntries, AbonentIndexTellsIdsApartAroundTheInlineLength)
{
    auto entries = Load();
    ASSERT_NE(entries, nullptr);
    const std::vector<AbonentEntry*> abonents = AllAbonents(*entries);
    constexpr qsizetype kInline = static_cast<qsizetype>(AbonentIndex::kInlineUnits);
    std::vector<QString> ids = {QString(), QStringLiteral("x\U0001F600"), QStringLiteral("abo-1")};
    for (const qsizetype length : {qsizetype{1}, kInline - 1, kInline, kInline + 1, qsizetype{100}})
    {
        ids.push_back(QString(length, u'i'));
        ids.push_back(QString(length - 1, u'i') + u'j'); // the last unit differs
    }
    ASSERT_LT(ids.size() + 150, abonents.size());

    AbonentIndex index;
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_TRUE(index.TryAdd(ids[i], abonents[i]->GetSelfRef())) << ids[i].size();
    // Enough other ids to grow the table several times past the ones above.
    for (std::size_t i = 0; i < 150; ++i)
        EXPECT_TRUE(index.TryAdd(QStringLiteral("other-%1").arg(i), abonents[ids.size() + i]->GetSelfRef()));
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        EXPECT_EQ(index.Find(ids[i]), abonents[i]) << ids[i].size();
        EXPECT_FALSE(index.TryAdd(ids[i], abonents.back()->GetSelfRef())) << ids[i].size();
        EXPECT_EQ(index.Find(ids[i]), abonents[i]) << "the first stays, " << ids[i].size();
    }
    for (const QString& missing : {QString(kInline + 2, u'i'), QString(kInline - 2, u'i'), QString(99, u'i'),
                                   QString(kInline, u'j'), QStringLiteral("x"), QStringLiteral("abo-10")})
        EXPECT_EQ(index.Find(missing), nullptr) << missing.size();
    EXPECT_EQ(index.size(), ids.size() + 150);
}

// A library id is looked up unconverted as the text ToQString makes of it:
// plain ids, the empty one, one beyond the Basic Multilingual Plane, one
// with a NUL (the text ends there), one with a lone surrogate value, ids
// around the inline length and a long one each find the abonent added under
// their text, and a near miss finds none. A member record converted with
// its abonent's id text keeps that text, and an abonent record that names
// its device shares the device's id text; both read as the plain
// conversions do.
struct WideIdCase
{
    const char* name;
    std::wstring id;
};

TEST(ConfigEntries, LibraryIdsFindTheAbonentsOfTheirTextAndShareIt)
{
    auto entries = Load();
    ASSERT_NE(entries, nullptr);
    const std::vector<AbonentEntry*> abonents = AllAbonents(*entries);
    const std::vector<WideIdCase> cases = {
        {"plain", L"abo-7"},
        {"empty", L""},
        {"beyond the plane", L"x\U0001F600y"},
        {"with a NUL", std::wstring(L"nul\0tail", 8)},
        {"a lone surrogate value", std::wstring(1, static_cast<wchar_t>(0xD800)) + L"s"},
        {"inline length", std::wstring(AbonentIndex::kInlineUnits, L'i')},
        {"one past the inline length", std::wstring(AbonentIndex::kInlineUnits + 1, L'i')},
        {"long", std::wstring(90, L'l') + L"\u00E9"},
    };
    ASSERT_LT(cases.size(), abonents.size());
    AbonentIndex index;
    std::map<QString, AbonentEntry*> byText;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const QString text = QtCommon::ToQString(cases[i].id);
        ASSERT_TRUE(index.TryAdd(text, abonents[i]->GetSelfRef())) << cases[i].name;
        byText[text] = abonents[i];
    }
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const WideIdCase& test = cases[i];
        SCOPED_TRACE(test.name);
        EXPECT_EQ(index.Find(AbonentIndex::Key(test.id)), abonents[i]);
        // Near misses find what their text names (a text cut at a NUL may
        // still name the abonent).
        for (const std::wstring& probe : {test.id + L"z", L"z" + test.id, test.id.substr(0, test.id.size() / 2)})
        {
            const auto found = byText.find(QtCommon::ToQString(probe));
            EXPECT_EQ(index.Find(AbonentIndex::Key(probe)), found != byText.end() ? found->second : nullptr);
        }

        const QString text = QtCommon::ToQString(test.id);
        RestApi::OrvIntercomConnection::AbonentInfo member;
        member.abonentId = test.id;
        const IcomAbonentData plain(member);
        const IcomAbonentData shared(member, text);
        EXPECT_EQ(shared.abonentId, plain.abonentId);
        EXPECT_EQ(shared.abonentId.constData(), text.constData()) << "shared, not converted";
        EXPECT_EQ(shared, plain);
        EXPECT_EQ(shared.abonentType, plain.abonentType);

        RestApi::Abonent abonent;
        abonent.id = L"a";
        abonent.deviceId = test.id;
        const AbonentData alone(abonent, OrvanelCommon::Ui::DeviceType::None);
        const AbonentData named(abonent, OrvanelCommon::Ui::DeviceType::None, test.id, text);
        const AbonentData other(abonent, OrvanelCommon::Ui::DeviceType::None, test.id + L"z", QStringLiteral("unrelated"));
        EXPECT_EQ(named.deviceId, alone.deviceId);
        EXPECT_EQ(named.deviceId.constData(), text.constData()) << "the device's text shared";
        EXPECT_EQ(other.deviceId, alone.deviceId) << "another device's id is converted";
        EXPECT_TRUE(named == alone);
        EXPECT_TRUE(other == alone);
    }
}

// Every member sits where its "Slot" puts it: on each listed channel slot,
// or on a free slot of its own, on the node of its I/O mode, with one
// channel record shared by the member and its nodes, and linked both ways.
TEST(ConfigEntries, MembersSitOnTheirSlotsAndShareTheirChannelRecords)
{
    const auto entries = Load();
    ASSERT_NE(entries, nullptr);
    const json& connections = Config()["connections"];
    ASSERT_EQ(entries->connections.size(), connections.size());
    const std::set<std::string> problems(entries->problems.begin(), entries->problems.end());
    std::map<const AbonentEntry*, std::size_t> freeMembers;
    std::size_t onChannelSlots = 0;
    std::size_t onFreeSlots = 0;
    for (const json& record : connections)
    {
        const auto found = entries->connections.find(Q(record["Id"]));
        ASSERT_NE(found, entries->connections.end());
        const IcomConnectionEntry& connection = found->second;
        const json& members = record["Abonents"];
        ASSERT_EQ(connection.members.size(), members.size()) << record["Id"];
        for (std::size_t m = 0; m < members.size(); ++m)
        {
            const IcomAbonentEntry& member = connection.members[m];
            const QString abonentId = Q(members[m]["AbonentId"]);
            SCOPED_TRACE(member.id.toStdString());
            EXPECT_EQ(member.data.abonentId, abonentId);
            EXPECT_EQ(member.id, connection.data.connectionId + "." + abonentId);
            AbonentEntry* abonent = entries->FindAbonent(abonentId);
            ASSERT_NE(abonent, nullptr);
            ASSERT_NE(member.channelLink, nullptr);
            EXPECT_EQ(member.GetAbonentEntry(), abonent);
            EXPECT_EQ(IoModeText(member.channelLink->data.ioMode), members[m].value("IoMode", "Io"));
            const std::vector<int> numbers = SlotNumbers(members[m]);
            std::vector<const SlotEntry*> taken;
            for (const auto& link : member.slotsInConnection)
            {
                const SlotInConnectionEntry* place = LinkedEntry(link);
                ASSERT_NE(place, nullptr);
                EXPECT_EQ(place->GetIcomAbonentEntry(), &member);
                EXPECT_EQ(place->ioNode->direction, member.channelLink->data.ioMode);
                EXPECT_EQ(place->ioNode->channelLink, member.channelLink) << "one record for member and node";
                EXPECT_EQ(place->ioNode->GetSlot()->abonent, abonent);
                taken.push_back(place->ioNode->GetSlot());
            }
            if (numbers.empty())
            {
                ASSERT_EQ(taken.size(), 1u);
                EXPECT_EQ(taken[0]->slotType, SlotType::Free);
                ++freeMembers[abonent];
                ++onFreeSlots;
                continue;
            }
            // Numbers the abonent cannot have are named and skipped.
            std::vector<int> placed;
            for (const int number : numbers)
                if (!problems.contains("abonent " + abonentId.toStdString() + " has no channel slot " +
                                       std::to_string(number)))
                    placed.push_back(number);
            ASSERT_EQ(taken.size(), placed.size());
            for (std::size_t s = 0; s < placed.size(); ++s)
            {
                EXPECT_EQ(taken[s]->slotType, SlotType::Channel);
                EXPECT_EQ(taken[s]->number, static_cast<std::uint64_t>(placed[s]));
            }
            ++onChannelSlots;
        }
    }
    EXPECT_GT(onChannelSlots, 0u);
    EXPECT_GT(onFreeSlots, 0u);
    for (const auto& [id, device] : entries->devices)
        for (const AbonentEntry& abonent : device.abonents)
        {
            const auto free = freeMembers.find(&abonent);
            EXPECT_EQ(abonent.freeSlots.size(), free == freeMembers.end() ? 0u : free->second)
                << "one free slot per member without slot numbers";
            if (abonent.slotsPerPage != 0 && abonent.device->data.deviceType != OrvanelCommon::Ui::DeviceType::VX602)
            {
                // A whole spare page follows the highest slot in use.
                std::uint64_t highest = 0;
                bool used = false;
                for (const SlotEntry& slot : abonent.channelSlots)
                    if (slot.HasAnyConnections())
                    {
                        highest = slot.number;
                        used = true;
                    }
                EXPECT_EQ(abonent.channelSlots.size() % abonent.slotsPerPage, 0u);
                if (used)
                {
                    EXPECT_GE(abonent.channelSlots.size(), (highest / abonent.slotsPerPage + 2) * abonent.slotsPerPage);
                }
            }
        }
}

TEST(ConfigEntries, GroupsButtonsTrunksAndTheOtherListsMatchTheJson)
{
    const auto entries = Load();
    ASSERT_NE(entries, nullptr);
    const json& config = Config();

    ASSERT_EQ(entries->groups.size(), config["groups"].size());
    std::map<QString, std::set<QString>> groupMembers;
    std::map<QString, QString> trunkLinks;
    for (const json& device : config["devices"])
        for (const json& abonent : device["Abonents"])
        {
            if (abonent.contains("GroupId"))
                groupMembers[Q(abonent["GroupId"])].insert(Q(abonent["Id"]));
            if (abonent.contains("AbonentTrunkSpecific"))
                trunkLinks[Q(abonent["Id"])] = Q(abonent["AbonentTrunkSpecific"]["LinkedAbonentRef"]["Id"]);
        }
    for (const auto& [id, group] : entries->groups)
    {
        std::set<QString> ids;
        for (const auto& link : group.members)
        {
            const AbonentEntry* abonent = LinkedEntry(link);
            ASSERT_NE(abonent, nullptr);
            EXPECT_EQ(LinkedEntry(abonent->matrixGroup), &group);
            ids.insert(abonent->data.abonentId);
        }
        EXPECT_EQ(ids, groupMembers[id]) << id.toStdString();
    }

    ASSERT_EQ(entries->buttons.size(), config["layouts"].size());
    std::size_t assigned = 0;
    for (const json& layout : config["layouts"])
    {
        const auto found = entries->buttons.find(Q(layout["Info"]["Id"]));
        ASSERT_NE(found, entries->buttons.end());
        const json& buttons = layout.value("Buttons", json::array());
        ASSERT_EQ(found->second.size(), buttons.size());
        for (std::size_t b = 0; b < buttons.size(); ++b)
        {
            const MatrixButtonEntry& button = found->second[b];
            const AbonentEntry* abonent = LinkedEntry(button.abonent);
            if (button.data.abonentId.isEmpty())
            {
                EXPECT_EQ(abonent, nullptr);
                continue;
            }
            ASSERT_NE(abonent, nullptr);
            EXPECT_EQ(abonent->data.abonentId, Q(buttons[b]["AbonentId"]));
            const auto& list = abonent->matrixButtons.at(button.layoutId);
            EXPECT_NE(std::find(list.begin(), list.end(), button.GetSelfRef()), list.end());
            ++assigned;
        }
    }
    EXPECT_GT(assigned, 0u);

    // Links are mutual, and each joins a trunk abonent to the abonent it
    // names (a later trunk that names the same abonent takes it over).
    std::size_t linked = 0;
    for (const auto& [id, device] : entries->devices)
        for (const AbonentEntry& abonent : device.abonents)
        {
            const AbonentEntry* partner = LinkedEntry(abonent.linkedAbonent);
            if (partner == nullptr)
                continue;
            ++linked;
            EXPECT_EQ(LinkedEntry(partner->linkedAbonent), &abonent);
            const auto mine = trunkLinks.find(abonent.data.abonentId);
            const auto theirs = trunkLinks.find(partner->data.abonentId);
            EXPECT_TRUE((mine != trunkLinks.end() && mine->second == partner->data.abonentId) ||
                        (theirs != trunkLinks.end() && theirs->second == abonent.data.abonentId));
        }
    EXPECT_GT(linked, 0u);

    EXPECT_EQ(entries->users.size(), config["users"].size());
    EXPECT_EQ(entries->stateMachines.size(), config["state_machines"].size());
    EXPECT_EQ(entries->echoCancellerItems.size(),
              config["echo_canceller_config"].value("EchoCancellerItems", json::array()).size());
    EXPECT_EQ(entries->gpio.size(), [&] {
        std::set<std::string> ids;
        for (const auto& [id, list] : config["gpi"].items())
            ids.insert(id);
        for (const auto& [id, list] : config["gpo"].items())
            ids.insert(id);
        return ids.size();
    }());
    for (std::size_t i = 0; i < entries->users.size(); ++i)
        EXPECT_EQ(entries->users[i].data.id, Q(config["users"][i]["Id"]));
}

// What an abonent reaches through its slots is what the JSON says it takes
// part in; every place casts back to its slot, abonent and device.
TEST(ConfigEntries, NavigationFindsTheConnectionsOfTheJson)
{
    const auto entries = Load();
    ASSERT_NE(entries, nullptr);
    const std::set<std::string> problems(entries->problems.begin(), entries->problems.end());
    // The connections in which an abonent's member got a place: a free slot,
    // or a channel slot the abonent can have.
    std::map<QString, std::set<QString>> connectionsOf;
    std::map<QString, std::set<QString>> partnerConnectionsOf;
    for (const json& record : Config()["connections"])
        for (const json& member : record["Abonents"])
        {
            const std::string abonentId = member["AbonentId"];
            const std::vector<int> numbers = SlotNumbers(member);
            const bool placed = numbers.empty() || std::any_of(numbers.begin(), numbers.end(), [&](int n) {
                                    return !problems.contains("abonent " + abonentId + " has no channel slot " +
                                                              std::to_string(n));
                                });
            if (!placed)
                continue;
            connectionsOf[Q(abonentId)].insert(Q(record["Id"]));
            if (record.value("ConnectionType", "") == "PartnerConnection")
                partnerConnectionsOf[Q(abonentId)].insert(Q(record["Id"]));
        }
    std::size_t places = 0;
    for (const auto& [id, device] : entries->devices)
        for (const AbonentEntry& abonent : device.abonents)
        {
            const QList<QString> ids = abonent.GetAllIcomConnectionIds(false);
            const std::set<QString> expected = connectionsOf[abonent.data.abonentId];
            EXPECT_EQ(std::set<QString>(ids.begin(), ids.end()), expected) << abonent.data.abonentId.toStdString();
            EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
            const QList<QString> partnerIds = abonent.GetAllIcomConnectionIds(true);
            EXPECT_EQ(std::set<QString>(partnerIds.begin(), partnerIds.end()),
                      partnerConnectionsOf[abonent.data.abonentId]);
            EXPECT_EQ(abonent.HasAnyConnections(), !expected.empty());
            std::set<const IcomAbonentEntry*> seen;
            abonent.EnumerateConnections([&](const IcomAbonentEntry& member)
                                         { EXPECT_TRUE(seen.insert(&member).second) << "each member once"; });
            EXPECT_EQ(seen.size(), expected.size()) << "one member per connection of one abonent";
            abonent.EnumerateSlotsInConnections(
                [&](const SlotInConnectionEntry& place)
                {
                    ++places;
                    auto* entry = const_cast<SlotInConnectionEntry*>(&place);
                    EXPECT_EQ(ToAbonentEntry(entry, true), &abonent);
                    EXPECT_EQ(ToDeviceEntry(entry, true), &device);
                    EXPECT_EQ(ToSlotEntry(entry, true), place.ioNode->GetSlot());
                    EXPECT_EQ(ToIcomAbonentEntry(entry, true), place.GetIcomAbonentEntry());
                });
            if (device.abonents.size() == 1)
            {
                EXPECT_EQ(ToAbonentEntry(const_cast<DeviceEntry*>(&device), true), &abonent);
            }
        }
    std::size_t expectedPlaces = 0;
    for (const auto& [id, connection] : entries->connections)
        for (const IcomAbonentEntry& member : connection.members)
        {
            expectedPlaces += member.slotsInConnection.size();
            const IcomAbonentEntry* partner = member.GetPartner();
            if (connection.data.connectionType == OrvanelCommon::Ui::IntercomConnectionType::GroupConnection ||
                connection.members.size() < 2)
                EXPECT_EQ(partner, nullptr);
            else
                EXPECT_EQ(partner, &connection.members[&member == &connection.members[0] ? 1 : 0]);
        }
    EXPECT_EQ(places, expectedPlaces) << "places are linked on both sides";
}

// A VX-616S device's layout named after a connection in which one of its
// abonents is a member: its channel slots show the connection's members,
// and an abonent outside the connection by its title; the member's
// connection going away leaves the slot showing none.
TEST(ConfigEntries, SelectorLayoutsOfVx616SSlotsShowTheConnectionsMembers)
{
    json config = Config();
    json* panel = nullptr;
    for (json& device : config["devices"])
        if (device["Type"] == "VX616S")
            panel = &device;
    ASSERT_NE(panel, nullptr);
    const std::string own = (*panel)["Abonents"][0]["Id"];
    json* connection = nullptr;
    for (json& record : config["connections"])
        if (record["Abonents"].size() >= 2 && record["Abonents"][0]["Type"] == "Abonent" &&
            record["Abonents"][0]["AbonentId"] != own)
        {
            connection = &record;
            break;
        }
    ASSERT_NE(connection, nullptr);
    const std::string connectionId = (*connection)["Id"];
    const std::string shown = (*connection)["Abonents"][0]["AbonentId"];
    const std::string outside = config["devices"][0]["Abonents"][0]["Id"];
    (*connection)["Abonents"].push_back(
        json{{"AbonentId", own}, {"Type", "Abonent"}, {"Slot", {{"SlotType", "Slot"}, {"Slots", {0}}}}});
    (*panel)["Vx616SSpecific"]["Layouts"][connectionId] =
        json::array({json{{"Slot", 3}, {"AbonentId", shown}}, json{{"Slot", 5}, {"AbonentId", outside}}});

    const auto entries = LoadConfigEntries(config.dump());
    ASSERT_NE(entries, nullptr);
    AbonentEntry* abonent = entries->FindAbonent(Q(own));
    ASSERT_NE(abonent, nullptr);
    ASSERT_TRUE(abonent->device->isVx616S);
    const IcomConnectionEntry& entry = entries->connections.at(Q(connectionId));
    ASSERT_GE(abonent->channelSlots.size(), 6u);
    const SlotEntry& showing = abonent->channelSlots[3];
    ASSERT_NE(showing.selectorLayout, nullptr);
    EXPECT_EQ(LinkedEntry(showing.selectorLayout->link), &entry.members[0]);
    EXPECT_EQ(showing.selectorLayout->text2, Q(connectionId));
    EXPECT_EQ(showing.GetIcomAbonentEntry(), &entry.members[0]) << "a VX-616S slot shows its layout's member";
    const SlotEntry& naming = abonent->channelSlots[5];
    ASSERT_NE(naming.selectorLayout, nullptr);
    EXPECT_EQ(naming.selectorLayout->link, nullptr);
    const AbonentEntry* named = entries->FindAbonent(Q(outside));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(naming.selectorLayout->text, named->data.title.isEmpty() ? named->data.abonentId : named->data.title);
    EXPECT_EQ(abonent->channelSlots[4].selectorLayout, nullptr);

    entries->connections.clear();
    EXPECT_EQ(showing.GetIcomAbonentEntry(), nullptr);
}

// Reads every link that the entries still hold: under AddressSanitizer a
// link into freed memory fails here.
std::size_t ReadEverything(const ConfigEntries& entries)
{
    std::size_t live = 0;
    const auto count = [&live](const void* p) { live += p != nullptr ? 1 : 0; };
    for (const auto& [id, device] : entries.devices)
        for (const AbonentEntry& abonent : device.abonents)
        {
            count(LinkedEntry(abonent.matrixGroup));
            count(LinkedEntry(abonent.linkedAbonent));
            for (const auto& [layout, buttons] : abonent.matrixButtons)
                for (const auto& button : buttons)
                    count(LinkedEntry(button));
            abonent.EnumerateSlotsInConnections(
                [&](const SlotInConnectionEntry& place)
                {
                    const IcomAbonentEntry* member = place.GetIcomAbonentEntry();
                    count(member);
                    if (member != nullptr)
                        count(member->connection);
                    count(place.GetSomePartnerSlotInConnection());
                    count(place.ioNode->channelLink ? LinkedEntry(place.ioNode->channelLink->abonent) : nullptr);
                });
            abonent.EnumerateSlots([&](const SlotEntry& slot) { count(slot.GetIcomAbonentEntry()); });
            count(abonent.GetSelfInGroup("x"));
        }
    for (const auto& [id, connection] : entries.connections)
        for (const IcomAbonentEntry& member : connection.members)
        {
            count(member.GetAbonentEntry());
            count(member.CheckGetOnlyOneSlot());
            member.EnumerateSlotsInConnections([&](const SlotInConnectionEntry& place) { count(place.ioNode); });
            count(member.GetDirection() ? &member : nullptr);
        }
    for (const auto& [id, group] : entries.groups)
        for (const auto& link : group.members)
            count(LinkedEntry(link) != nullptr ? LinkedEntry(LinkedEntry(link)->matrixGroup) : nullptr);
    for (const auto& [layout, buttons] : entries.buttons)
        for (const MatrixButtonEntry& button : buttons)
            count(LinkedEntry(button.abonent));
    return live;
}

struct TearDownOrder
{
    const char* name;
    std::vector<std::function<void(ConfigEntries&)>> steps;
};

void ClearDevices(ConfigEntries& e) { e.devices.clear(); }
void ClearConnections(ConfigEntries& e) { e.connections.clear(); }
void ClearGroups(ConfigEntries& e) { e.groups.clear(); }
void ClearButtons(ConfigEntries& e) { e.buttons.clear(); }
// Half the devices, every other one: the others' links into them die.
void ClearEveryOtherDevice(ConfigEntries& e)
{
    bool erase = true;
    for (auto it = e.devices.begin(); it != e.devices.end(); erase = !erase)
        it = erase ? e.devices.erase(it) : std::next(it);
}
// Members one by one from the back, as notifications remove them.
void ClearMembers(ConfigEntries& e)
{
    for (auto& [id, connection] : e.connections)
        while (!connection.members.empty())
            connection.members.pop_back();
}

class ConfigTearDown : public ::testing::TestWithParam<TearDownOrder>
{
};

TEST_P(ConfigTearDown, LeavesNoDeadReads)
{
    auto entries = Load();
    ASSERT_NE(entries, nullptr);
    const std::size_t before = ReadEverything(*entries);
    EXPECT_GT(before, 0u);
    for (const auto& step : GetParam().steps)
    {
        step(*entries);
        (void)ReadEverything(*entries);
    }
    // What is left of the abonents reaches nothing that was torn down.
    for (const auto& [id, device] : entries->devices)
        for (const AbonentEntry& abonent : device.abonents)
        {
            if (entries->connections.empty())
            {
                EXPECT_FALSE(abonent.HasAnyConnections());
            }
            if (entries->groups.empty())
            {
                EXPECT_EQ(LinkedEntry(abonent.matrixGroup), nullptr);
            }
            if (entries->buttons.empty())
            {
                EXPECT_TRUE(abonent.matrixButtons.empty());
            }
        }
    for (const auto& [id, connection] : entries->connections)
        for (const IcomAbonentEntry& member : connection.members)
            if (entries->devices.empty())
            {
                EXPECT_EQ(member.GetAbonentEntry(), nullptr);
                EXPECT_EQ(member.CheckGetOnlyOneSlot(), nullptr);
            }
    for (const auto& [layout, buttons] : entries->buttons)
        for (const MatrixButtonEntry& button : buttons)
            if (entries->devices.empty())
            {
                EXPECT_EQ(LinkedEntry(button.abonent), nullptr);
            }
    entries.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ConfigTearDown,
    ::testing::Values(TearDownOrder{"DevicesFirst", {ClearDevices, ClearConnections, ClearGroups, ClearButtons}},
                      TearDownOrder{"ConnectionsFirst", {ClearConnections, ClearDevices, ClearButtons, ClearGroups}},
                      TearDownOrder{"GroupsAndButtonsFirst", {ClearGroups, ClearButtons, ClearConnections, ClearDevices}},
                      TearDownOrder{"MembersThenHalfTheDevices", {ClearMembers, ClearEveryOtherDevice, ClearGroups}},
                      TearDownOrder{"HalfTheDevicesFirst", {ClearEveryOtherDevice, ClearButtons, ClearDevices}},
                      TearDownOrder{"AllAtOnce", {}}),
    [](const ::testing::TestParamInfo<TearDownOrder>& info) { return std::string(info.param.name); });

// Devices and connections go into their maps by id whatever the order of
// the lists: in order, backwards, mixed; an id listed again keeps the first
// record and is named.
TEST(ConfigEntries, DevicesAndConnectionsInAnyOrderKeepTheFirstOfEachId)
{
    struct Case
    {
        std::vector<std::string> ids;
        std::vector<std::string> expected; // in map order
        std::size_t repeated;
    };
    const std::vector<Case> cases = {
        {{"a", "b", "c"}, {"a", "b", "c"}, 0},
        {{"c", "b", "a"}, {"a", "b", "c"}, 0},
        {{"b", "c", "a", "d"}, {"a", "b", "c", "d"}, 0},
        {{"a", "b", "b", "c"}, {"a", "b", "c"}, 1},
        {{"a", "c", "a", "c", "d"}, {"a", "c", "d"}, 2},
        {{"d", "a", "d"}, {"a", "d"}, 1},
    };
    for (const Case& c : cases)
    {
        json config = {{"devices", json::array()}, {"connections", json::array()}};
        for (std::size_t i = 0; i < c.ids.size(); ++i)
        {
            // The title (a connection's name) tells which record of an id was
            // kept.
            const std::string title = "record " + std::to_string(i);
            config["devices"].push_back({{"Id", c.ids[i]}, {"Type", "Desktop"}, {"Title", title}});
            config["connections"].push_back(
                {{"Id", c.ids[i]}, {"ConnectionType", "PartnerConnection"}, {"Name", title}});
        }
        const auto entries = LoadConfigEntries(config.dump());
        ASSERT_NE(entries, nullptr);
        std::vector<std::string> devices;
        for (const auto& [id, device] : entries->devices)
            devices.push_back(id.toStdString());
        std::vector<std::string> connections;
        for (const auto& [id, connection] : entries->connections)
            connections.push_back(id.toStdString());
        EXPECT_EQ(devices, c.expected) << config.dump();
        EXPECT_EQ(connections, c.expected) << config.dump();
        for (const std::string& id : c.expected)
        {
            const auto first = std::find(c.ids.begin(), c.ids.end(), id) - c.ids.begin();
            const QString title = Q("record " + std::to_string(first));
            EXPECT_EQ(entries->devices.at(Q(id)).data.title, title) << id;
            EXPECT_EQ(entries->connections.at(Q(id)).data.name, title) << id;
        }
        EXPECT_EQ(entries->problems.size(), 2 * c.repeated) << config.dump();
    }
}

// Text that is not a configuration gives a clear answer, never a crash.
TEST(ConfigEntries, BadTextIsRefusedOrNamed)
{
    for (const char* text : {"", "{", "{\"devices\": [", "\xff\xfe garbage", "nul\0l"})
        EXPECT_EQ(LoadConfigEntries(text), nullptr) << text;

    const auto notAnObject = LoadConfigEntries("[1, 2]");
    ASSERT_NE(notAnObject, nullptr);
    EXPECT_TRUE(notAnObject->devices.empty());
    EXPECT_EQ(notAnObject->problems.size(), 1u);

    const auto wrongKinds = LoadConfigEntries(R"({"devices": 5, "connections": {}, "gpi": []})");
    ASSERT_NE(wrongKinds, nullptr);
    EXPECT_TRUE(wrongKinds->devices.empty());
    EXPECT_EQ(wrongKinds->problems.size(), 3u);

    // A device that is not an object is skipped; a member of a missing
    // abonent stays in its connection without a place; a channel slot that
    // a desktop's layout does not have is named.
    const auto partly = LoadConfigEntries(R"({
        "devices": [1, {"Id": "d", "Type": "Desktop", "DesktopSpecific": {"LayoutColumns": 1, "LayoutRows": 2},
                        "Abonents": [{"Id": "a", "DeviceId": "d"}]}],
        "connections": [{"Id": "c", "ConnectionType": "PartnerConnection", "Abonents": [
            {"AbonentId": "gone"},
            {"AbonentId": "a", "Slot": {"SlotType": "Slot", "Slots": [1, 7]}}]}],
        "layouts": [{"Info": {"Id": "L"}, "Buttons": [{"AbonentId": "gone"}]}]})");
    ASSERT_NE(partly, nullptr);
    ASSERT_EQ(partly->devices.size(), 1u);
    const AbonentEntry* abonent = partly->FindAbonent("a");
    ASSERT_NE(abonent, nullptr);
    EXPECT_EQ(abonent->channelSlots.size(), 2u);
    const IcomConnectionEntry& connection = partly->connections.at("c");
    ASSERT_EQ(connection.members.size(), 2u);
    EXPECT_EQ(connection.members[0].GetAbonentEntry(), nullptr);
    EXPECT_TRUE(connection.members[0].slotsInConnection.empty());
    ASSERT_EQ(connection.members[1].slotsInConnection.size(), 1u) << "slot 1 only";
    EXPECT_EQ(LinkedEntry(connection.members[1].slotsInConnection[0])->ioNode->GetSlot()->number, 1u);
    EXPECT_EQ(partly->buttons.at("L").size(), 1u);
    EXPECT_EQ(LinkedEntry(partly->buttons.at("L")[0].abonent), nullptr);
    EXPECT_EQ(partly->problems.size(), 4u) << "the device element, the missing member, slot 7, the button";
}
} // namespace
