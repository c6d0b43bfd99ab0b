// The editor operations the data manager adds to the request building of
// its editor: in-place cell edits of the two trees, the removal of a
// connection member, the channel gain resets of a device, the key layouts
// of a VX-616S device and a slot's collapsed flag. Each request is compared
// as the JSON the REST client would send; -1 is the answer whenever nothing
// goes out.

#include "DataManagerFixture.h"

#include "core/StringConvert.h"
#include "entries/EntryCasts.h"
#include "qtsupport/QtText.h"
#include "uirecords/AbonentSpecificData.h"

#include <QtTest/QSignalSpy>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace
{
using namespace datamanagertest;
using nlohmann::json;
namespace UiEnums = OrvanelCommon::Ui;
using OrvAdmin::Ui::Role;

// ApplyEntryRoleEdit and the tree's setData take the role as a plain int, while Role converts to
// it only by an explicit cast, so the tables make that cast here.
constexpr int EditorRole(Role role) { return static_cast<int>(role); }

std::string EditorUtf8(const QString& text) { return text.toStdString(); }

// The requests recorded since the last clear: the operation and its first
// argument read as JSON.
struct EditorSent
{
    std::wstring name;
    json body;
    // The same -1 the manager answers when nothing goes out, which is why EditorExpectSent also
    // checks that the id of a sent request is not -1.
    int id = -1;
};

std::vector<EditorSent> EditorRequests(const RestApi::testdouble::RecordingRequestClient& client)
{
    std::vector<EditorSent> sent;
    // A request without arguments gets a null body. Text that is no valid JSON does not throw:
    // with exceptions turned off the parser yields a discarded value, so the body comparison of
    // that case fails and the remaining cases still run.
    for (const auto& request : client.Requests())
        sent.push_back({request.name,
                        request.args.empty() ? json() : json::parse(WideToUtf8(request.args.front()), nullptr, false),
                        request.id});
    return sent;
}

// Whether every member of the connection is an abonent (the records below
// write no other member type).
bool EditorOfAbonentsOnly(const IcomConnectionEntry& connection)
{
    // EditorConnectionIds writes "Abonent" as the type of each member without looking, so a
    // connection has to pass this test before its expected body can be right. A connection without
    // members passes as well.
    for (const IcomAbonentEntry& member : connection.members)
        if (member.data.abonentType != UiEnums::AbonentType::Abonent)
            return false;
    return true;
}

// The one connection record of a member's connection as the editor starts
// it: the connection's id and type and each member's abonent id and type.
json EditorConnectionIds(const IcomConnectionEntry& connection)
{
    // Starting from an explicit array keeps an empty member list as [] rather than null. The
    // records follow the order of connection.members, and callers rely on that when they patch or
    // erase a record by the member's index.
    json members = json::array();
    for (const IcomAbonentEntry& member : connection.members)
        members.push_back({{"AbonentId", EditorUtf8(member.data.abonentId)},
                           {"Type", "Abonent"}});
    // Callers add the one edited field to this skeleton. Bodies are compared whole, so a request
    // that carries any further field of the connection or of a member fails.
    return {{"Id", EditorUtf8(connection.data.connectionId)},
            {"ConnectionType", connection.data.connectionType == UiEnums::IntercomConnectionType::PartnerConnection
                                   ? "PartnerConnection"
                                   : "GroupConnection"},
            {"Abonents", members},
            {"CustomAttributeValues", json::object()}};
}

class DataManagerEditorTest : public DataManagerFixture
{
protected:
    DataManagerEditorTest()
    {
        // These entries are built apart from the manager, so a case may overwrite their fields
        // before passing them in. The two tree cases at the end need entries the tree model knows
        // and take them from the manager after LoadGenerated.
        entries = entrytest::LoadConfigEntries(entrytest::GeneratedConfigJson(testserver::gen::GeneratorOptions{}).dump());
    }
    ~DataManagerEditorTest() override { entries.reset(); }

    // The first entry of each kind the cases need.
    DeviceEntry& FirstDevice(const std::function<bool(const DeviceEntry&)>& fits)
    {
        for (auto& [id, device] : entries->devices)
            if (fits(device))
                return device;
        // ADD_FAILURE marks the test as failed but does not end it, and a reference has to be
        // returned, so the first device stands in. It may not meet the condition: a caller that
        // would break on that asserts again. The map must hold at least one device.
        ADD_FAILURE() << "the configuration has no such device";
        return entries->devices.begin()->second;
    }
    IcomConnectionEntry& FirstConnection(UiEnums::IntercomConnectionType type)
    {
        // The cases index members[1], hence at least two members. They read the operation mode
        // through the first member's channelLink, hence the check for it. The abonents-only test
        // keeps EditorConnectionIds valid for the result.
        for (auto& [id, connection] : entries->connections)
            if (connection.data.connectionType == type && connection.members.size() >= 2 &&
                EditorOfAbonentsOnly(connection) && connection.members.front().channelLink)
                return connection;
        ADD_FAILURE() << "the configuration has no such connection";
        return entries->connections.begin()->second;
    }
    // A slot the first member of a partner connection resolves from, and a
    // slot of no connection.
    SlotEntry* SlotInConnection()
    {
        for (auto& [id, device] : entries->devices)
            for (const AbonentEntry& abonent : device.abonents)
            {
                SlotEntry* found = nullptr;
                // The callback cannot stop the enumeration, so the test for a null found keeps the
                // first match. The connection is dereferenced only after member is known to be
                // non-null. The const_cast is sound because the slot belongs to the non-const
                // entries of this fixture.
                abonent.EnumerateSlots([&found](const SlotEntry& slot) {
                    const IcomAbonentEntry* member = ToIcomAbonentEntry(&slot, true);
                    if (found == nullptr && member != nullptr && EditorOfAbonentsOnly(*member->connection) &&
                        !slot.abonent->device->isVx616S)
                        found = const_cast<SlotEntry*>(&slot);
                });
                if (found != nullptr)
                    return found;
            }
        return nullptr;
    }
    SlotEntry* SlotOfNoConnection()
    {
        for (auto& [id, device] : entries->devices)
            for (const AbonentEntry& abonent : device.abonents)
            {
                SlotEntry* found = nullptr;
                abonent.EnumerateSlots([&found](const SlotEntry& slot) {
                    // HasAnyConnections must be false here, so that a name edit of this slot has
                    // no member record to travel in and is expected to end with -1.
                    if (found == nullptr && !slot.HasAnyConnections() && !slot.abonent->device->isVx616S)
                        found = const_cast<SlotEntry*>(&slot);
                });
                if (found != nullptr)
                    return found;
            }
        return nullptr;
    }

    std::unique_ptr<entrytest::ConfigEntries> entries;
};

// One request `operation` with `body` and its id answered; or, without an
// operation, nothing sent and -1.
void EditorExpectSent(const std::vector<EditorSent>& sent, int id, const wchar_t* operation, const json& body)
{
    if (operation == nullptr)
    {
        EXPECT_EQ(id, -1);
        EXPECT_TRUE(sent.empty());
        return;
    }
    // The assertion leaves only this helper, before sent[0] is read from an empty list; the caller
    // goes on with its next case.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, operation);
    EXPECT_EQ(sent[0].body, body) << sent[0].body.dump();
    // The answer has to be the very id the client recorded. The second check rules out that both
    // are merely -1.
    EXPECT_EQ(id, sent[0].id);
    EXPECT_NE(id, -1);
}

// A cell edit: the entry, the role, the value, and what goes out (null:
// nothing, -1).
struct EditorRoleEditCase
{
    const char* name;
    // A pointer to the base lets one table mix devices, abonents, slots, members and connections.
    // It does not own the entry, which must outlive the run.
    const EntryBase* entry;
    int role;
    QVariant value;
    const wchar_t* operation; // null: nothing sent
    json body;
};

void EditorRunRoleEditCases(IntercomDataManager& manager,
                      RestApi::testdouble::RecordingRequestClient& client, const std::vector<EditorRoleEditCase>& cases)
{
    for (const EditorRoleEditCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clearing before each edit leaves just that edit's request to compare. The entries are
        // not reset between cases: a row such as "the same title" after "a new title" holds only
        // because sending an edit leaves the entry as it was.
        client.Clear();
        const int id = manager.ApplyEntryRoleEdit(*c.entry, c.value, c.role);
        EditorExpectSent(EditorRequests(client), id, c.operation, c.body);
    }
}

TEST_F(DataManagerEditorTest, DeviceCellEditsSendTheOneChangedValue)
{
    const DeviceEntry& device = FirstDevice([](const DeviceEntry& d) { return !d.data.title.isEmpty(); });
    // Even a change of one field carries the id, an empty attribute object and an empty abonent
    // list. Each expected body copies this base and adds one key, so an extra field in the request
    // shows up as a difference.
    const json base = {{"Id", EditorUtf8(device.data.deviceId)}, {"CustomAttributeValues", json::object()},
                       {"Abonents", json::array()}};
    json titled = base;
    titled["Title"] = "Renamed device";
    json flipped = base;
    // Taken from the present value, so the edit is a real change whichever way the generated
    // device is set.
    flipped["Enabled"] = !device.data.enabled;
    EditorRunRoleEditCases(*manager, client,
                     {
                         {"a new title", &device, EditorRole(Role::DeviceTitle), QStringLiteral("Renamed device"),
                          L"ChangeDevice", titled},
                         {"the same title", &device, EditorRole(Role::DeviceTitle), device.data.title, nullptr, {}},
                         {"the other enabled value", &device, EditorRole(Role::DeviceEnabled), !device.data.enabled,
                          L"ChangeDevice", flipped},
                         {"the same enabled value", &device, EditorRole(Role::DeviceEnabled), device.data.enabled, nullptr, {}},
                         {"a role the device does not edit", &device, EditorRole(Role::AbonentTitle), QStringLiteral("x"),
                          nullptr, {}},
                     });
}

TEST_F(DataManagerEditorTest, AbonentCellEditsSendTheValueAndTheNoiseGateAsOneBlock)
{
    DeviceEntry& device = FirstDevice([](const DeviceEntry& d) { return !d.abonents.empty(); });
    AbonentEntry& abonent = device.abonents.front();
    // A delay of its own, which a noise gate edit keeps.
    abonent.data.noiseGateDelayMs = 350.0f;
    // A reference, not a copy: the bodies built from it below see the delay of 350 just set.
    const AbonentData& now = abonent.data;
    const json base = {{"Id", EditorUtf8(now.abonentId)}, {"DeviceId", EditorUtf8(device.data.deviceId)},
                       {"CustomAttributeValues", json::object()}};
    const auto with = [&base](const char* key, json value) {
        json body = base;
        body[key] = std::move(value);
        return body;
    };
    // The three gate values travel together, so an edit of one has to repeat the other two from
    // the entry. Switching the gate sends the inverted Enabled, the present threshold and a
    // DelayMs of 350; leaving the delay out or sending a default would fail here.
    const auto gate = [&now](bool enabled, float threshold) {
        return json{{"Enabled", enabled}, {"ThresholdDb", threshold}, {"DelayMs", now.noiseGateDelayMs}};
    };
    // The two gains follow different rules: an in-gain 1e-7 away counts as unchanged, an out-gain
    // 0.001 away is sent. The small step is added in double because a float sum could lose it: at
    // a gain of 3 neighbouring floats lie about 2.4e-7 apart, so 3 + 1e-7 would round back to 3
    // and the row would only repeat the equal value.
    const float in = now.inGain;
    const float out = now.outGain;
    EditorRunRoleEditCases(
        *manager, client,
        {
            {"noise gate switched", &abonent, EditorRole(Role::NoiseGateEnabled), !now.noiseGateEnabled, L"ChangeAbonent",
             with("NoiseGateParams", gate(!now.noiseGateEnabled, now.noiseGateThresholdDb))},
            {"noise gate as it is", &abonent, EditorRole(Role::NoiseGateEnabled), now.noiseGateEnabled, nullptr, {}},
            {"a new threshold", &abonent, EditorRole(Role::NoiseGateThresholdDb), now.noiseGateThresholdDb + 5.0f,
             L"ChangeAbonent", with("NoiseGateParams", gate(now.noiseGateEnabled, now.noiseGateThresholdDb + 5.0f))},
            {"the same threshold", &abonent, EditorRole(Role::NoiseGateThresholdDb), now.noiseGateThresholdDb, nullptr, {}},
            {"an in-gain 1e-7 away", &abonent, EditorRole(Role::AbonentInGain), static_cast<double>(in) + 1e-7, nullptr, {}},
            {"an in-gain further away", &abonent, EditorRole(Role::AbonentInGain), in + 0.5f, L"ChangeAbonent",
             with("InGain", in + 0.5f)},
            {"an in-gain that is no number", &abonent, EditorRole(Role::AbonentInGain), QStringLiteral("loud"), nullptr, {}},
            {"an out-gain any amount away", &abonent, EditorRole(Role::AbonentOutGain), out + 0.001f, L"ChangeAbonent",
             with("OutGain", out + 0.001f)},
            {"the same out-gain", &abonent, EditorRole(Role::AbonentOutGain), out, nullptr, {}},
            {"a new title", &abonent, EditorRole(Role::AbonentTitle), QStringLiteral("Renamed abonent"), L"ChangeAbonent",
             with("Title", "Renamed abonent")},
            {"the same title", &abonent, EditorRole(Role::AbonentTitle), now.title, nullptr, {}},
            {"a role the abonent does not edit", &abonent, EditorRole(Role::DeviceTitle), QStringLiteral("x"), nullptr, {}},
        });
}

// A cell edit of a trunk channel carries the edited value only: never the
// trunk section, which the server refuses without its linked abonent. The
// edit goes out whether the channel is linked or not.
TEST_F(DataManagerEditorTest, ATrunkChannelsCellEditCarriesNoTrunkSectionLinkedOrNot)
{
    DeviceEntry& device = FirstDevice([](const DeviceEntry& d) {
        return d.data.deviceType == UiEnums::DeviceType::Trunk && !d.abonents.empty();
    });
    // FirstDevice returns some other device when no trunk fits, so the type is asserted before the
    // channel is used.
    ASSERT_EQ(device.data.deviceType, UiEnums::DeviceType::Trunk);
    AbonentEntry& channel = device.abonents.front();
    // std::get further down throws when the variant holds another alternative; checking the index
    // first turns that into a readable failure.
    ASSERT_EQ(channel.data.specific.index(), OrvAdmin::Ui::kAbonentLinkedAbonentId)
        << "a trunk device's channel holds its linked abonent";
    const json base = {{"Id", EditorUtf8(channel.data.abonentId)}, {"DeviceId", EditorUtf8(device.data.deviceId)},
                       {"CustomAttributeValues", json::object()}};
    for (const QString& linked : {QString(), QStringLiteral("far")})
    {
        SCOPED_TRACE(linked.isEmpty() ? "unlinked" : "linked");
        // The link is written straight into the entry, so both rounds use the same channel and
        // differ in nothing else. The expected bodies are the same in both, which is what shows
        // that the link does not affect the request.
        std::get<OrvAdmin::Ui::kAbonentLinkedAbonentId>(channel.data.specific) = linked;
        json titled = base;
        titled["Title"] = "Renamed trunk channel";
        // Started again from base, not from titled, because each edit may carry its own field
        // only.
        json gained = base;
        gained["OutGain"] = channel.data.outGain + 1.0f;
        EditorRunRoleEditCases(*manager, client,
                               {
                                   {"a new title", &channel, EditorRole(Role::AbonentTitle),
                                    QStringLiteral("Renamed trunk channel"), L"ChangeAbonent", titled},
                                   {"a new out-gain", &channel, EditorRole(Role::AbonentOutGain),
                                    channel.data.outGain + 1.0f, L"ChangeAbonent", gained},
                               });
    }
}

TEST_F(DataManagerEditorTest, SlotAndMemberCellEditsSendTheMembersConnection)
{
    const IcomConnectionEntry& group = FirstConnection(UiEnums::IntercomConnectionType::GroupConnection);
    const IcomAbonentEntry& member = group.members.front();
    const auto memberBody = [&group](const char* key, json value) {
        // Index 0 is right because member is the front of group.members and EditorConnectionIds
        // keeps that order. The operation takes a list of connections, so the one body is wrapped
        // with json::array; bare braces around a single json value could be taken as a copy
        // instead of a list.
        json body = EditorConnectionIds(group);
        body["Abonents"][0][key] = std::move(value);
        return json::array({body});
    };
    const int role = static_cast<int>(member.data.role);
    const bool isMaster = member.data.role == UiEnums::IntercomRole::Master;
    // The other value is chosen away from the present one so that the edit is a change: Master
    // becomes Default, and anything else becomes Master. The cell passes the number, while the
    // request is expected to hold the name, as in "Role": "Master".
    const int otherRole = static_cast<int>(isMaster ? UiEnums::IntercomRole::Default : UiEnums::IntercomRole::Master);
    const char* otherRoleWire = isMaster ? "Default" : "Master";
    const int mode = static_cast<int>(member.channelLink->data.operationMode);
    const bool isVox = member.channelLink->data.operationMode == UiEnums::IntercomOperationMode::Vox;
    // Same scheme as for the role: Vox becomes ListenTap and any other mode becomes Vox, sent as a
    // number and expected as a name.
    const auto otherModeValue = isVox ? UiEnums::IntercomOperationMode::ListenTap : UiEnums::IntercomOperationMode::Vox;
    const char* otherModeWire = isVox ? "ListenTap" : "Vox";

    SlotEntry* slot = SlotInConnection();
    ASSERT_NE(slot, nullptr);
    const IcomAbonentEntry& slotMember = *ToIcomAbonentEntry(slot, true);
    json slotBody = EditorConnectionIds(*slotMember.connection);
    // The slot's own member is looked up by address, so SlotName lands on exactly the record
    // ToIcomAbonentEntry resolved. Without a channel link the name is expected as an empty string,
    // matching the value the table passes in.
    for (std::size_t i = 0; i < slotMember.connection->members.size(); ++i)
        if (&slotMember.connection->members[i] == &slotMember)
            slotBody["Abonents"][i]["SlotName"] = EditorUtf8(slotMember.channelLink ? slotMember.channelLink->data.slotName
                                                                           : QString());
    SlotEntry* lonely = SlotOfNoConnection();
    ASSERT_NE(lonely, nullptr);

    // The slot name is the one cell here that goes out even when unchanged; the same role or mode
    // is held back. Text where a number is needed gives -1 rather than being read as 0, and so
    // does a connection passed in place of its member.
    EditorRunRoleEditCases(
        *manager, client,
        {
            {"a slot name, sent even unchanged", slot, EditorRole(Role::SlotName),
             slotMember.channelLink ? slotMember.channelLink->data.slotName : QString(),
             L"ChangeOrvIntercomConnections", json::array({slotBody})},
            {"a slot of no connection", lonely, EditorRole(Role::SlotName), QStringLiteral("Name"), nullptr, {}},
            {"a role a slot does not edit", slot, EditorRole(Role::AbonentTitle), QStringLiteral("x"), nullptr, {}},
            {"another member role", &member, EditorRole(Role::IcomSelfRole), otherRole, L"ChangeOrvIntercomConnections",
             memberBody("Role", otherRoleWire)},
            {"the same member role", &member, EditorRole(Role::IcomSelfRole), role, nullptr, {}},
            {"a member role that is no number", &member, EditorRole(Role::IcomSelfRole), QStringLiteral("boss"), nullptr, {}},
            {"another operation mode", &member, EditorRole(Role::IcomSelfOperationMode), static_cast<int>(otherModeValue),
             L"ChangeOrvIntercomConnections",
             memberBody("OperationMode", otherModeWire)},
            {"the same operation mode", &member, EditorRole(Role::IcomSelfOperationMode), mode, nullptr, {}},
            {"a connection is not edited in a cell", &group, EditorRole(Role::IcomSelfRole), otherRole, nullptr, {}},
        });
}

TEST_F(DataManagerEditorTest, TheClientsRefusalIsPassedOn)
{
    const DeviceEntry& device = FirstDevice([](const DeviceEntry&) { return true; });
    // A refusing client still records the call. That is what tells a refusal from an edit the
    // manager held back: both answer -1, but only the refusal leaves one ChangeDevice request
    // behind.
    client.SetRefusing(true);
    EXPECT_EQ(manager->ApplyEntryRoleEdit(device, QStringLiteral("Another"), EditorRole(Role::DeviceTitle)), -1);
    EXPECT_EQ(client.Requests(L"ChangeDevice").size(), 1u);
}

TEST_F(DataManagerEditorTest, RemovingAMemberDeletesATwoPartyConnectionAndShrinksAGroup)
{
    IcomConnectionEntry& partner = FirstConnection(UiEnums::IntercomConnectionType::PartnerConnection);
    IcomConnectionEntry& group = FirstConnection(UiEnums::IntercomConnectionType::GroupConnection);
    json shrunk = EditorConnectionIds(group);
    // Erases the record of the member the group case removes, group.members[1]. The two indexes
    // must stay the same, and FirstConnection guarantees that the member exists.
    shrunk["Abonents"].erase(1);
    // A member its connection does not list.
    IcomAbonentEntry stray(group, IcomAbonentData{}, 0);

    struct Case
    {
        const char* name;
        const IcomAbonentEntry* member;
        const wchar_t* operation; // null: nothing sent
        json body;
    };
    // The partner case expects only the connection's id, in a list. The group case expects the
    // whole remaining member list, because a change request names the members that stay.
    const Case cases[] = {
        {"a party of a two-party connection", &partner.members.back(), L"DeleteOrvIntercomConnections",
         json::array({EditorUtf8(partner.data.connectionId)})},
        {"a group member", &group.members[1], L"ChangeOrvIntercomConnections", json::array({shrunk})},
        {"a member not in its connection", &stray, nullptr, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        client.Clear();
        const int id = manager->RemoveConnectionMember(*c.member);
        EditorExpectSent(EditorRequests(client), id, c.operation, c.body);
    }
}

TEST_F(DataManagerEditorTest, ChannelGainResetsSendEveryReachedMemberWithAGainOnceAndAnEmptyListWithoutOne)
{
    // A device whose abonents take part in connections: every member the
    // slots reach gets a gain; one of them keeps 0.
    DeviceEntry* device = nullptr;
    // Kept in the order the slots reach them, since the expected list is compared element by
    // element and has to follow the same walk.
    std::vector<const IcomAbonentEntry*> reached;
    for (auto& [id, candidate] : entries->devices)
    {
        std::vector<const IcomAbonentEntry*> members;
        bool sharedSlot = false;
        for (const AbonentEntry& abonent : candidate.abonents)
            abonent.EnumerateSlots([&members, &sharedSlot](const SlotEntry& slot) {
                // Counts the members this one slot reaches, with or without a channel link. Two or
                // more mark it as shared, and a single such slot is enough for the device.
                int inSlot = 0;
                // One member can be reached from more than one slot. Looking it up by address
                // before adding keeps it once in the list, so a reset that sends it twice fails
                // the comparison.
                slot.EnumerateConnections([&members, &inSlot](const IcomAbonentEntry& member) {
                    ++inSlot;
                    if (member.channelLink && std::find(members.begin(), members.end(), &member) == members.end())
                        members.push_back(&member);
                });
                sharedSlot = sharedSlot || inSlot >= 2;
            });
        const bool abonentsOnly = std::all_of(members.begin(), members.end(), [](const IcomAbonentEntry* member) {
            return EditorOfAbonentsOnly(*member->connection);
        });
        // A slot in two connections shows that each of them is reset.
        if (members.size() >= 3 && abonentsOnly && sharedSlot)
        {
            // Three members are the minimum for a useful case: one keeps 0 while others have a
            // gain. The pointers collected stay valid because the entries are not added to or
            // removed afterwards, only their gains are rewritten.
            device = &candidate;
            reached = members;
            break;
        }
    }
    ASSERT_NE(device, nullptr) << "no device reaches three members with a slot in two connections";

    struct Case
    {
        const char* name;
        bool microphone;
        bool allZero;
    };
    const Case cases[] = {
        {"speaker gains", false, false},
        {"microphone gains", true, false},
        {"speaker gains all 0", false, true},
        {"microphone gains all 0", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < reached.size(); ++i)
        {
            IcomChannelData& channel = reached[i]->channelLink->data;
            // In a case that is not all zero the members get 3, 0, 5, 6 and so on by index. If
            // members 1 and 2 shared a channel record, the later 5 would replace the 0 for both.
            // The opposite gain is 7 throughout, so a reset that looked at the wrong one would
            // list members it should skip.
            const float gain = c.allZero || i == 1 ? 0.0f : 3.0f + static_cast<float>(i);
            // The other gain never counts.
            (c.microphone ? channel.inGain : channel.outGain) = gain;
            (c.microphone ? channel.outGain : channel.inGain) = 7.0f;
        }
        // Members on one node of a slot share one channel record: each has
        // the gain set last on it.
        json expected = json::array();
        // A second pass, because only after all the gains are written does a shared record hold
        // its final value. Working out the expectation in the first loop would use values that are
        // later overwritten.
        for (std::size_t i = 0; i < reached.size(); ++i)
        {
            const IcomChannelData& channel = reached[i]->channelLink->data;
            if ((c.microphone ? channel.inGain : channel.outGain) == 0.0f)
                continue;
            // One record per member, not per connection: two reached members of the same
            // connection give two records, each with a single gain set to 0 and the other members
            // by id and type only.
            json record = EditorConnectionIds(*reached[i]->connection);
            for (std::size_t m = 0; m < reached[i]->connection->members.size(); ++m)
                if (&reached[i]->connection->members[m] == reached[i])
                    record["Abonents"][m][c.microphone ? "InGain" : "OutGain"] = 0.0f;
            expected.push_back(record);
        }
        // Guards the expectation itself. With an empty list, or with each reached member in it,
        // the comparison below could pass without showing that members at 0 are left out.
        if (!c.allZero)
        {
            EXPECT_FALSE(expected.empty()) << "a member with a gain";
            EXPECT_LT(expected.size(), reached.size()) << "a member that keeps 0";
        }
        client.Clear();
        if (c.microphone)
            manager->ResetChannelMicGain(*device);
        else
            manager->ResetChannelSpeakerGain(*device);
        const std::vector<EditorSent> sent = EditorRequests(client);
        // One request is expected even when all gains are 0; its body is then the empty list, as
        // expected starts as json::array() and not as null.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, L"ChangeOrvIntercomConnections");
        EXPECT_EQ(sent[0].body, expected) << sent[0].body.dump();
    }
}

TEST_F(DataManagerEditorTest, SelectorLayoutsGoAsTheBoardsSectionHoldingOnlyThem)
{
    struct Case
    {
        const char* name;
        // Maps a layout name to its keys, and each key's slot number to an abonent id.
        IntercomDataManager::SelectorLayouts layouts;
        json body; // null: nothing sent
    };
    const json head = {{"Id", "P1"}, {"CustomAttributeValues", json::object()}, {"Abonents", json::array()}};
    json two = head;
    // The input names slot 4 before slot 0, and the expected array has 0 first: keys go out by
    // ascending slot number.
    json day = json::array();
    day.push_back({{"Slot", 0}, {"AbonentId", "A1"}});
    day.push_back({{"Slot", 4}, {"AbonentId", "A2"}});
    json layouts = json::object();
    layouts["Day"] = day;
    // A layout without keys is still sent, as an empty array. This differs from having no layout
    // at all, where Layouts itself is an empty object and the request goes out all the same.
    layouts["Night"] = json::array();
    two["Vx616SSpecific"] = {{"Layouts", layouts}};
    json none = head;
    none["Vx616SSpecific"] = {{"Layouts", json::object()}};
    // One negative slot number holds back the whole request. The null body marks that case, and
    // the loop turns it into a null operation for EditorExpectSent.
    const Case cases[] = {
        {"two layouts, one empty", {{L"Day", {{4, L"A2"}, {0, L"A1"}}}, {L"Night", {}}}, two},
        {"no layout left", {}, none},
        {"a negative slot number", {{L"Day", {{-1, L"A1"}}}}, json()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        client.Clear();
        const int id = manager->SendSelectorLayouts(c.layouts, L"P1");
        EditorExpectSent(EditorRequests(client), id, c.body.is_null() ? nullptr : L"ChangeDevice", c.body);
    }
}
// The trees hand a cell's edit to the manager: the device tree's setData
// sends it and answers whether it went out.
TEST_F(DataManagerEditorTest, TheDeviceTreeSendsACellEditThroughTheManager)
{
    InstallTreeColumns();
    LoadGenerated();
    AttachTesters();
    DevAboSlotTreeModel& tree = manager->DevAboSlotTree();
    ASSERT_GT(tree.rowCount(), 0);
    const DeviceEntry& device = *manager->GetDevices().front();
    // Row 0 has to stand for the first device of GetDevices: the second case passes that device's
    // present title and expects no request, which would not hold for a device with another title.
    const QModelIndex row = tree.index(0, 0);

    struct Case
    {
        const char* name;
        QVariant value;
        bool sent;
    };
    const Case cases[] = {
        {"a new title", QStringLiteral("Renamed in the tree"), true},
        {"the title it has", device.data.title, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        client.Clear();
        // setData answers true only when a request went out, so an unchanged title gives false and
        // the request count below must agree with it.
        EXPECT_EQ(tree.setData(row, c.value, EditorRole(Role::DeviceTitle)), c.sent);
        const auto sent = client.Requests(L"ChangeDevice");
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        // Nothing of the entry changes before the server's notification.
        EXPECT_NE(device.data.title, QStringLiteral("Renamed in the tree"));
    }
}

// Collapsing and expanding a slot changes which of its node rows the tree
// shows; the same value changes nothing and sends nothing.
TEST_F(DataManagerEditorTest, ASlotsCollapsedFlagChangesItsChildRowsOnlyWhenItChanges)
{
    InstallTreeColumns();
    LoadGenerated();
    AttachTesters();
    DevAboSlotTreeModel& tree = manager->DevAboSlotTree();
    SlotEntry* slot = nullptr;
    // SlotOfNoConnection is no help here, as it searches the fixture's own entries. IndexOfEntry
    // needs a slot of the tree's data, so the same search runs over the manager's devices.
    for (const DeviceEntry* device : manager->GetDevices())
        for (const AbonentEntry& abonent : device->abonents)
            abonent.EnumerateSlots([&slot](const SlotEntry& candidate) {
                if (slot == nullptr && !candidate.HasAnyConnections() && !candidate.abonent->device->isVx616S)
                    slot = const_cast<SlotEntry*>(&candidate);
            });
    ASSERT_NE(slot, nullptr);
    // The step table starts from a collapsed slot without visible child rows. If it began
    // expanded, the first step would change nothing and the expected signal counts would be wrong.
    ASSERT_TRUE(slot->collapsed);
    const QModelIndex index = tree.IndexOfEntry(slot);
    ASSERT_TRUE(index.isValid());
    ASSERT_EQ(tree.rowCount(index), 0);

    struct Step
    {
        const char* name;
        bool collapsed;
        int rows;     // the slot's child rows after the step
        int inserted; // rowsInserted signals of the step
    };
    // The steps build on each other, so their order matters: each repeats or reverses the state
    // the one before left. Expanding shows three rows announced by a single rowsInserted signal,
    // not one signal per row.
    const Step steps[] = {
        {"expand", false, 3, 1},
        {"expand again", false, 3, 0},
        {"collapse", true, 0, 0},
        {"collapse again", true, 0, 0},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        // The spies are created anew in each step, so their counts cover that step alone.
        QSignalSpy inserted(&tree, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&tree, &QAbstractItemModel::rowsRemoved);
        // Must be read before SetSlotCollapsed; afterwards the flag equals the step's value and no
        // step would seem to change anything.
        const bool changes = slot->collapsed != step.collapsed;
        manager->SetSlotCollapsed(*slot, step.collapsed);
        EXPECT_EQ(slot->collapsed, step.collapsed);
        // The index is looked up again because a plain QModelIndex should not be kept across
        // changes to the model.
        EXPECT_EQ(tree.rowCount(tree.IndexOfEntry(slot)), step.rows);
        EXPECT_EQ(inserted.size(), step.inserted);
        // One removal is expected only for a real collapse. "collapse" changes the flag and gives
        // 1, "collapse again" changes nothing and gives 0, and both expand steps give 0.
        EXPECT_EQ(removed.size(), changes && !step.collapsed ? 0 : (changes ? 1 : 0));
    }
    // The client is not cleared in this test, so this covers all four steps: the collapsed flag
    // stays local and does not reach the server.
    EXPECT_TRUE(client.Requests().empty());
}
} // namespace
