// The edits of several entries at once that the views ask for, each a table
// of (entries) → (requests as the JSON the client would send): new, copied
// and dissolved groups, members and single slots taken out of their
// connections, a new replication master, page names, VX-616S key layouts,
// the audio I/O layout, the reset of the test modes and the PFL switches.

#include "DataManagerQmlFixture.h"

#include "entries/MatrixGroupEntry.h"
#include "rest_api/Abonent.h"

#include <QtCore/QMetaEnum>
#include <QtTest/QSignalSpy>

#include <functional>
#include <limits>
#include <optional>

namespace datamanagertest
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;
using RestPfl = OrvanelCommon::PflType;

// One edit and what it must send.
struct QmlEditCase
{
    // Shown through SCOPED_TRACE when a check fails, which is what tells the cases of one table
    // apart.
    const char* name;
    // Runs inside Run, after the request record was cleared, so what the client holds afterwards
    // comes from this edit.
    std::function<void()> edit;
    // An empty list stands for an edit that is refused or changes nothing, where no request is
    // expected.
    std::vector<QmlExpected> sent;
};

// Adds the runner for edit tables and builders for the JSON that recurs in them. The builders mark
// their objects with $exact; expectations written without the mark name just some of the fields,
// as newMaster further down omits the CustomAttributeValues that GroupChange lists.
class QmlEditsTest : public QmlFixture
{
protected:
    // The cases of a table share one manager and one set of entries. That works because an edit
    // sends a request and leaves the entries as they are: slot2 is removed in several cases of one
    // table and is still in its group each time. A case must therefore not count on the result of
    // an earlier one.
    void Run(const std::vector<QmlEditCase>& cases)
    {
        for (const QmlEditCase& c : cases)
        {
            SCOPED_TRACE(c.name);
            // Without this the requests of the previous case would be compared with this case's
            // list.
            client.Clear();
            c.edit();
            ExpectQmlRequests(client, c.sent);
        }
    }
    // A member without a Slot field. In a change this is also how a member goes out that keeps all
    // its slots: a1 sits on slots 2 and 3 of grp, yet is sent with its id alone when a3 leaves.
    static json SentMember(const char* abonentId) { return {{"$exact", true}, {"AbonentId", abonentId}, {"Type", "Abonent"}}; }
    // The form for a member whose slot list is narrowed. Passing {3} builds the JSON array [3],
    // the slots that remain and not the ones removed.
    static json SentMemberOnSlots(const char* abonentId, json slots)
    {
        return {{"$exact", true},
                {"AbonentId", abonentId},
                {"Type", "Abonent"},
                {"Slot", {{"$exact", true}, {"SlotType", "Slot"}, {"Slots", std::move(slots)}}}};
    }
    // The change carries the complete list of remaining members, so a removed member shows by its
    // absence. The request takes an array of connections, here with grp as its one element.
    static json GroupChange(json members)
    {
        return json::array({{{"$exact", true},
                             {"Id", "grp"},
                             {"ConnectionType", "GroupConnection"},
                             {"Abonents", std::move(members)},
                             {"CustomAttributeValues", json::object()}}});
    }
    static QList<quint64> List(std::initializer_list<quint64> addresses) { return QList<quint64>(addresses); }
    // The VX-616S panel's one layout as a change of its device sends it.
    static json SelectorChange(json keys)
    {
        // Layouts are keyed by the id of the group they belong to. All keys of the layout are
        // sent, so an edit of one key must repeat the untouched ones too.
        return {{"Id", "s1"}, {"Vx616SSpecific", {{"$exact", true}, {"Layouts", {{"$exact", true}, {"grp", keys}}}}}};
    }
    static json Key(int slot, const char* abonentId) { return {{"$exact", true}, {"Slot", slot}, {"AbonentId", abonentId}}; }
};

// Removal depends on the kind of connection. A partner connection is deleted as a whole when a
// member or its slot leaves. A group is sent again with what remains. In a group that references
// another one just the replication master counts: taking it out deletes the group, while its
// ordinary members cannot be removed here.
TEST_F(QmlEditsTest, MembersAndSlotsLeaveTheirConnections)
{
    const quint64 partnerMember = Address(Member("pc", "a1"));
    const quint64 slot1 = ChannelSlot("a1", 1);
    const quint64 slot2 = ChannelSlot("a1", 2);
    const quint64 slot3 = ChannelSlot("a1", 3);
    const quint64 groupMember = Address(Member("grp", "a1"));
    // In grp the abonent a3 has a permanent slot and no numbered ones, so its free slot stands for
    // the whole membership and removing it drops a3 from the group.
    const quint64 freeSlot = Address(Abonent("a3").freeSlots[0]);
    const quint64 referencedMember = Address(Member("ref", "a3"));
    // The one slot a3 uses in ref. In an ordinary group losing the last slot removes the member;
    // here nothing is sent, just as for the member itself.
    const quint64 referencedSlot = ChannelSlot("a3", 2);
    const quint64 master = Address(Member("ref", "a2"));
    const quint64 abonent = Address(Abonent("a1"));
    // The list is captured by value, since the returned function runs after this lambda has ended.
    const auto remove = [this](QList<quint64> entries) {
        return [this, entries] { manager->removeAbonentsFromConnections(entries); };
    };
    // Three cases must end in this same change: a1 named as member, by both of its slots, or by
    // one slot together with the member. The last shows that overlapping entries are merged before
    // the request is built.
    const json withoutA1 = GroupChange({SentMember("s1a"), SentMember("a3")});
    // Removing slot2 alone turns a1's slots 2 and 3 into 3; slot2 and slot3 together leave none,
    // and a1 goes. The combined case sends one request per kind, however many entries were named.
    // In the last case 0 is no entry, the abonent itself is no membership, and abonent + 1 is an
    // address that no entry has.
    Run({
        {"a partner connection's member", remove({partnerMember}),
         {{L"DeleteOrvIntercomConnections", {json::array({"pc"})}}}},
        {"a partner connection's slot", remove({slot1}), {{L"DeleteOrvIntercomConnections", {json::array({"pc"})}}}},
        {"one of two slots of a group member", remove({slot2}),
         {{L"ChangeOrvIntercomConnections", {GroupChange({SentMember("s1a"), SentMemberOnSlots("a1", {3}), SentMember("a3")})}}}},
        {"both slots of a group member", remove({slot2, slot3}), {{L"ChangeOrvIntercomConnections", {withoutA1}}}},
        {"a group member", remove({groupMember}), {{L"ChangeOrvIntercomConnections", {withoutA1}}}},
        {"a slot and its whole member", remove({slot3, groupMember}), {{L"ChangeOrvIntercomConnections", {withoutA1}}}},
        {"a group member's free slot", remove({freeSlot}),
         {{L"ChangeOrvIntercomConnections", {GroupChange({SentMember("s1a"), SentMember("a1")})}}}},
        {"an ordinary member of a referenced group", remove({referencedMember}), {}},
        {"the only slot of such a member", remove({referencedSlot}), {}},
        {"the replication master of a referenced group", remove({master}),
         {{L"DeleteOrvIntercomConnections", {json::array({"ref"})}}}},
        {"a change and a deletion", remove({partnerMember, slot2}),
         {{L"ChangeOrvIntercomConnections", {GroupChange({SentMember("s1a"), SentMemberOnSlots("a1", {3}), SentMember("a3")})}},
          {L"DeleteOrvIntercomConnections", {json::array({"pc"})}}}},
        {"entries of no member", remove({0, abonent, abonent + 1}), {}},
    });
}

// Creation is all or nothing: a single entry that cannot be resolved to an abonent stops the
// request, even when the others are valid. An empty list is not such a failure and makes a group
// without members.
TEST_F(QmlEditsTest, AGroupIsMadeOnlyWhenEveryEntryJoins)
{
    const quint64 handset = Address(Abonent("h1"));
    // A slot brings its abonent into the group on that slot, so this one joins as a3 with slots
    // [4], while the handset joins without a slot of its choice.
    const quint64 panelSlot = ChannelSlot("a3", 4);
    // An entry that exists but lies in the matrix tree, which separates this refusal from that of
    // a stale address.
    const quint64 matrixGroup = Address(*manager->GetMatrixGroups().front());
    const auto create = [this](const char* name, bool multiabonent, QList<quint64> entries) {
        return [this, name, multiabonent, entries] { manager->createGroup(name, multiabonent, entries); };
    };
    // The empty Id marks a connection that is not created yet. Because of $exact this also demands
    // that an ordinary group carries no SubtypeData.
    const json empty = {{"$exact", true},
                        {"Id", ""},
                        {"Name", "G"},
                        {"ConnectionType", "GroupConnection"},
                        {"Abonents", json::array()},
                        {"CustomAttributeValues", json::object()}};
    json multi = empty;
    multi["SubtypeData"] = {{"$exact", true}, {"Type", "Multiabonent"}};
    // The refused cases put the valid handset first where they can, so a group made of the entries
    // that did resolve would show up as an unexpected request.
    Run({
        {"no entries", create("G", false, {}), {{L"CreateOrvIntercomConnections", {json::array({empty})}}}},
        {"no entries, several abonents", create("G", true, {}),
         {{L"CreateOrvIntercomConnections", {json::array({multi})}}}},
        {"an abonent and a slot", create("Two", false, {handset, panelSlot}),
         {{L"CreateOrvIntercomConnections",
           {json::array({{{"Name", "Two"},
                          {"Abonents",
                           json::array({SentMember("h1"),
                                         {{"AbonentId", "a3"},
                                          {"Type", "Abonent"},
                                          {"Slot", {{"SlotType", "Slot"}, {"Slots", {4}}}}}})}}})}}}},
        {"a null entry", create("G", false, {handset, 0}), {}},
        {"an entry that is gone", create("G", false, {handset + 1}), {}},
        {"an entry outside the intercom tree", create("G", false, {handset, matrixGroup}), {}},
        {"an entry without abonent", create("G", false, {handset, ConnectionAddress("pc")}), {}},
    });
}

// Copying and dissolving accept a group or one of its members, and replacing the master does the
// same for its first argument. The new master may be given as abonent, slot or device, as long as
// that leads to exactly one abonent.
TEST_F(QmlEditsTest, GroupsAreCopiedDissolvedAndGivenANewMaster)
{
    const quint64 group = ConnectionAddress("grp");
    const quint64 referenced = ConnectionAddress("ref");
    const quint64 partner = ConnectionAddress("pc");
    const quint64 a1 = Address(Abonent("a1"));
    // The copy is a new group: no id of its own yet, the original's settings
    // and members with their slots.
    const json copy = json::array({{{"Id", ""},
                                    {"Name", "Copy"},
                                    {"ConnectionType", "GroupConnection"},
                                    {"Description", "grp description"},
                                    {"SubtypeData", {{"Type", "Multiabonent"}}},
                                    {"Abonents",
                                     json::array({{{"AbonentId", "s1a"}, {"Slot", {{"Slots", {1}}}}},
                                                  {{"AbonentId", "a1"}, {"Slot", {{"Slots", {2, 3}}}}},
                                                  {{"AbonentId", "a3"}, {"Slot", {{"SlotType", "Permanent"}}}}})}}});
    // The abonent a1 takes the place of a2 as ReplicationMaster, and a3 keeps its slot 2. The
    // master is exact and has no Slot, so even when slot 5 of a1 is given, the slot just serves to
    // find the abonent.
    const json newMaster =
        json::array({{{"Id", "ref"},
                      {"ConnectionType", "GroupConnection"},
                      {"SubtypeData", {{"Type", "MultiabonentReferenced"}, {"ReferenceConnectionId", "grp"}}},
                      {"Abonents", json::array({{{"$exact", true}, {"AbonentId", "a1"}, {"Role", "ReplicationMaster"}},
                                                {{"AbonentId", "a3"}, {"Slot", {{"Slots", {2}}}}}})}}});
    // The edits capture the addresses by reference, which holds because Run calls them before this
    // test returns. Dissolving skips the partner connection and the null entry but does not merge
    // duplicates: a member of grp and grp itself yield the ids grp, grp. Device p1 leads to its
    // one abonent a1, whereas v1 has two and is refused as ambiguous.
    Run({
        {"copy of a group", [&] { manager->copyGroup(group, "Copy"); },
         {{L"CreateOrvIntercomConnections", {copy}}}},
        {"copy through a member", [&] { manager->copyGroup(Address(Member("grp", "a3")), "Copy"); },
         {{L"CreateOrvIntercomConnections", {copy}}}},
        {"copy of a partner connection", [&] { manager->copyGroup(partner, "Copy"); }, {}},
        {"copy of an abonent", [&] { manager->copyGroup(a1, "Copy"); }, {}},
        {"copy of nothing", [&] { manager->copyGroup(0, "Copy"); }, {}},

        {"groups dissolved",
         [&] { manager->removeGroupConnections(List({group, Address(Member("ref", "a3")), partner, 0})); },
         {{L"DeleteOrvIntercomConnections", {json::array({"grp", "ref"})}}}},
        {"one group named twice",
         [&] { manager->removeGroupConnections(List({Address(Member("grp", "a1")), group})); },
         {{L"DeleteOrvIntercomConnections", {json::array({"grp", "grp"})}}}},
        {"no group", [&] { manager->removeGroupConnections(List({partner, a1})); }, {}},

        {"a new master", [&] { manager->replaceRM(referenced, a1); },
         {{L"ChangeOrvIntercomConnections", {newMaster}}}},
        {"a new master through a member, a panel and its slot",
         [&] { manager->replaceRM(Address(Member("ref", "a3")), Address(*manager->FindDevice("p1"))); },
         {{L"ChangeOrvIntercomConnections", {newMaster}}}},
        {"a new master from a slot", [&] { manager->replaceRM(referenced, ChannelSlot("a1", 5)); },
         {{L"ChangeOrvIntercomConnections", {newMaster}}}},
        {"a device of two abonents", [&] { manager->replaceRM(referenced, Address(*manager->FindDevice("v1"))); },
         {}},
        {"a group without master", [&] { manager->replaceRM(group, a1); }, {}},
        {"a partner connection", [&] { manager->replaceRM(partner, a1); }, {}},
        {"no abonent", [&] { manager->replaceRM(referenced, 0); }, {}},
    });
}

// Page names travel as the complete list of named pages, in the section that belongs to the
// device's type. An empty name takes the page out of the list, and a call that would leave the
// list as it is sends nothing.
TEST_F(QmlEditsTest, APageNameIsSetOrRemovedOnlyWhenItChanges)
{
    const auto rename = [this](const char* device, const char* name, qulonglong page) {
        return [this, device, name, page] { manager->changePageName(device, name, page); };
    };
    // The section differs by panel: Vx612Specific for p1, Vx616SSpecific for s1. The outer object
    // is not exact, the entries of the page list are.
    const auto pages = [](const char* device, const char* section, json list) {
        return json{{"Id", device}, {section, {{"PagesInfo", std::move(list)}}}};
    };
    const auto page = [](int number, const char* name) { return json{{"$exact", true}, {"Number", number}, {"Name", name}}; };
    // Panel p1 starts with page 1 named One. Naming page 2 therefore sends both pages, and
    // clearing page 1 sends an empty array, while clearing page 2 changes nothing because it had
    // no name.
    Run({
        {"a new name", rename("p1", "Renamed", 1),
         {{L"ChangeDevice", {pages("p1", "Vx612Specific", json::array({page(1, "Renamed")}))}}}},
        {"the same name", rename("p1", "One", 1), {}},
        {"a page without name", rename("p1", "Two", 2),
         {{L"ChangeDevice", {pages("p1", "Vx612Specific", json::array({page(1, "One"), page(2, "Two")}))}}}},
        {"a name removed", rename("p1", "", 1), {{L"ChangeDevice", {pages("p1", "Vx612Specific", json::array())}}}},
        {"no name to remove", rename("p1", "", 2), {}},
        {"a VX-616S page", rename("s1", "Keys", 3),
         {{L"ChangeDevice", {pages("s1", "Vx616SSpecific", json::array({page(3, "Keys")}))}}}},
        {"a device without pages", rename("v1", "Name", 1), {}},
        {"an unknown device", rename("zz", "Name", 1), {}},
        {"a page number beyond the panel's", rename("p1", "Name", qulonglong{1} << 32), {}},
    });
    // The number that cannot be sent is refused as a value.
    QSignalSpy failed(&bridge, &QmlBridge::requestFailed);
    // The value is 4294967296, one more than an unsigned 32-bit number can hold. The spy was made
    // after the table had run, so the same call in the table is not counted.
    manager->changePageName("p1", "Name", qulonglong{1} << 32);
    // An assertion and not an expectation, since the next line reads the first recorded signal.
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.at(0).at(2).toString().contains(QStringLiteral("page_number")));
}

// The layout starts as key 0 with a1, key 2 with a2 and key 3 with ghost, and the expected lists
// are in the order of their slots. Moving works for members and leftovers alike, whereas deleting
// touches only keys whose abonent is not in the group.
TEST_F(QmlEditsTest, KeyLayoutsMoveExchangeAndLoseTheirLeftovers)
{
    // Keys of the VX-616S panel: 0 shows the group's member a1, 2 and 3
    // name abonents that are no members, 4 shows nothing.
    const auto key = [this](std::uint64_t number) { return ChannelSlot("s1a", number); };
    // Keys count from 0, so key 4 exists only when there are at least five slots.
    ASSERT_GT(Abonent("s1a").channelSlots.size(), 4u);
    const auto manage = [this](quint64 from, quint64 to) { return [this, from, to] { manager->manageSelectorLayout(from, to); }; };
    const auto remove = [this](QList<quint64> keys) { return [this, keys] { manager->deleteSelectorLayouts(keys); }; };
    // Moving key 0 to key 4 empties key 0 and gives 2, 3, 4. Moving it to the occupied key 2 swaps
    // the two abonents, so no layout is lost. In a deletion the entries are judged one by one:
    // with keys 0 and 3 named, a1 stays and ghost goes, and a request is sent only if something
    // was really removed.
    Run({
        {"moved to a free key", manage(key(0), key(4)),
         {{L"ChangeDevice", {SelectorChange({Key(2, "a2"), Key(3, "ghost"), Key(4, "a1")})}}}},
        {"exchanged with a member's key", manage(key(0), key(2)),
         {{L"ChangeDevice", {SelectorChange({Key(0, "a2"), Key(2, "a1"), Key(3, "ghost")})}}}},
        {"exchanged between leftovers", manage(key(3), key(2)),
         {{L"ChangeDevice", {SelectorChange({Key(0, "a1"), Key(2, "ghost"), Key(3, "a2")})}}}},
        {"onto itself", manage(key(0), key(0)), {}},
        {"from a key without layout", manage(key(4), key(0)), {}},
        {"to another abonent's slot", manage(key(0), ChannelSlot("a1", 2)), {}},
        {"from nothing", manage(0, key(0)), {}},

        {"leftovers deleted", remove(List({key(2), key(3)})),
         {{L"ChangeDevice", {SelectorChange({Key(0, "a1")})}}}},
        {"a member's key is kept", remove(List({key(0), key(3)})),
         {{L"ChangeDevice", {SelectorChange({Key(0, "a1"), Key(2, "a2")})}}}},
        {"another panel's slot is skipped", remove(List({ChannelSlot("a1", 2), key(2)})),
         {{L"ChangeDevice", {SelectorChange({Key(0, "a1"), Key(3, "ghost")})}}}},
        {"only a member's key", remove(List({key(0)})), {}},
        {"keys without layout", remove(List({key(4), 0})), {}},
        {"no keys", remove({}), {}},
    });
}

// One bad element refuses the whole layout, even after a valid one. A refusal returns -1 and sends
// nothing; success returns the id of the request.
TEST_F(QmlEditsTest, AnAudioIoLayoutGoesOutWholeOrNotAtAll)
{
    struct Case
    {
        const char* name;
        const char* device;
        QVariantList layout;
        // The layout sent; none when refused.
        std::optional<json> sent;
        // Separates the two refusals: a malformed layout is reported as an error and in the log,
        // an unknown device is refused without either.
        bool logged;
    };
    const QVariantMap first{{"ioNum", 0}, {"ioMode", static_cast<int>(UiEnums::AudioIoMode::StereoIo)}};
    // Starts from a valid element, number 1 with mode 1, and replaces one field, so a refusal can
    // be put down to that field alone. Mode 1 is sent as MonoIo.
    const auto with = [](const char* key, QVariant value) {
        QVariantMap element{{"ioNum", 1}, {"ioMode", 1}};
        element.insert(QString::fromLatin1(key), std::move(value));
        return QVariant(element);
    };
    // Values are judged by what they hold, not just by their type: the text 1 and the real 2.0
    // count as whole numbers, while 1.5, -1, abc, a boolean and 4294967296 do not. An empty layout
    // is valid and sends an empty array.
    const std::vector<Case> cases = {
        {"two inputs", "v1", {first, with("ioNum", QStringLiteral("1"))},
         json{{"$exact", true},
              {"AudioIoLayout",
               {{{"$exact", true}, {"AudioIoNum", 0}, {"AudioIoMode", "StereoIo"}},
                {{"$exact", true}, {"AudioIoNum", 1}, {"AudioIoMode", "MonoIo"}}}}},
         false},
        {"a whole number as a real", "v1", {with("ioNum", 2.0)},
         json{{"AudioIoLayout", {{{"AudioIoNum", 2}, {"AudioIoMode", "MonoIo"}}}}}, false},
        {"none", "v1", {}, json{{"AudioIoLayout", json::array()}}, false},
        {"a mode missing", "v1", {first, QVariantMap{{"ioNum", 1}}}, std::nullopt, true},
        {"an empty element", "v1", {first, QVariantMap{}}, std::nullopt, true},
        {"no map", "v1", {5}, std::nullopt, true},
        {"a number of no number", "v1", {with("ioNum", QStringLiteral("abc"))}, std::nullopt, true},
        {"a mode of no number", "v1", {with("ioMode", QStringLiteral("StereoIo"))}, std::nullopt, true},
        {"a flag", "v1", {with("ioMode", true)}, std::nullopt, true},
        {"a negative number", "v1", {with("ioNum", -1)}, std::nullopt, true},
        {"a fraction", "v1", {with("ioNum", 1.5)}, std::nullopt, true},
        {"beyond 32 bits", "v1", {with("ioNum", qint64{1} << 32)}, std::nullopt, true},
        {"an unknown device", "zz", {first}, std::nullopt, false},
    };
    // Fits all the logged cases because each of them uses v1; a logged case for another device
    // would need its own text.
    const QString line = QStringLiteral("Ignoring device v1 wrong I/O layout");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        client.Clear();
        QSignalSpy errors(&bridge, &QmlBridge::newErrorAdded);
        // Taken before the call so that a record added by this case can be told from one of an
        // earlier case with the same text.
        const std::size_t logBefore = log->Records().size();
        const int result = manager->applyAudioIoLayout(c.device, c.layout);
        if (c.sent)
        {
            ExpectQmlRequests(client, {{L"ChangeDeviceAudioIoLayout", {c.device, *c.sent}}});
            // Guards the access to the first request in the next line.
            ASSERT_EQ(client.Requests().size(), 1u);
            EXPECT_EQ(result, client.Requests().front().id);
        }
        else
        {
            EXPECT_EQ(result, -1);
            EXPECT_TRUE(client.Requests().empty());
        }
        ASSERT_EQ(errors.count(), c.logged ? 1 : 0);
        if (c.logged)
        {
            EXPECT_EQ(errors.at(0).at(1).toString(), line);
            const auto records = log->Records();
            // The last record proves something only if the log has grown; otherwise it could be
            // the equal line of the case before.
            ASSERT_GT(records.size(), logBefore);
            EXPECT_EQ(records.back().text, L"IntercomDataManager: " + QtCommon::ToStdWString(line));
            EXPECT_EQ(records.back().level, 0);
        }
    }
}

// A reset sends one request per abonent in a test mode and counts as finished only when the server
// has reported each of them as Off. Until then enabledTestTones stays true and testModesReseted is
// not emitted.
TEST_F(QmlEditsTest, TestModesAreResetAndTheResetEnds)
{
    // Plays the server's part by handing the manager a changed abonent whose test mode is Off.
    const auto confirm = [this](const char* abonentId, const char* deviceId) {
        RestApi::Abonent record;
        record.id = Utf8ToWide(abonentId);
        record.deviceId = Utf8ToWide(deviceId);
        record.testMode = OrvanelCommon::ETestMode::Off;
        manager->OnAbonentChanged(record);
    };
    const auto off = [](const char* abonentId, const char* deviceId) {
        return json{{"$exact", true},
                    {"Id", abonentId},
                    {"DeviceId", deviceId},
                    {"TestMode", "Off"},
                    {"CustomAttributeValues", json::object()}};
    };
    // The fixture begins with test modes on a2 and a3, the two abonents the reset has to address
    // below.
    ASSERT_TRUE(manager->enabledTestTones());
    QSignalSpy reset(manager.get(), &IntercomDataManager::testModesReseted);

    // An id no abonent has is dropped: it could never be confirmed.
    manager->SetAbonentTestMode("gone", static_cast<int>(UiEnums::ETestMode::Tone));
    manager->resetAbonentTestModes();
    ExpectQmlRequests(client, {{L"ChangeAbonent", {off("a2", "p2")}}, {L"ChangeAbonent", {off("a3", "p3")}}});
    EXPECT_EQ(reset.count(), 0) << "the server has not confirmed yet";
    confirm("a2", "p2");
    // One of two confirmations is not enough, as a3 is still awaited.
    EXPECT_EQ(reset.count(), 0);
    EXPECT_TRUE(manager->enabledTestTones());
    confirm("a3", "p3");
    // The signal is read right after the call without running an event loop, so it has to be
    // emitted within OnAbonentChanged.
    EXPECT_EQ(reset.count(), 1);
    EXPECT_FALSE(manager->enabledTestTones());

    // Nothing to reset, or only ids of no abonent: the reset ends at once.
    for (const bool unknownId : {false, true})
    {
        // By now a2 and a3 are confirmed as Off. The first round has nothing left to reset; the
        // second adds an id without abonent, which must not keep the reset waiting for a
        // confirmation.
        SCOPED_TRACE(unknownId);
        client.Clear();
        // Drops the signals counted so far, so the check for one signal applies to this round
        // alone.
        reset.clear();
        if (unknownId)
            manager->SetAbonentTestMode("gone", static_cast<int>(UiEnums::ETestMode::Loop));
        manager->resetAbonentTestModes();
        EXPECT_TRUE(client.Requests().empty());
        EXPECT_EQ(reset.count(), 1);
        EXPECT_FALSE(manager->enabledTestTones());
    }
}

// The PFL switches by the abonent's current type: each toggle's new type,
// or none when nothing is sent.
TEST_F(QmlEditsTest, PflTogglesFollowTheirTables)
{
    using T = UiEnums::PflType;
    // The current type is given in the server's enumeration and the results in that of the views,
    // as the manager translates between them.
    struct Row
    {
        RestPfl current;
        std::optional<T> serverListen;
        std::optional<T> abonentListen;
        // Empty for Off, where the speak switch has nothing to act on and no request goes out.
        std::optional<T> speak;
    };
    // Most switches undo themselves when pressed twice: server listen turns Listen into
    // AbonentListen and AbonentListen back into Listen. The three speak types are the exception,
    // as server listen leads from each of them to ServerListen and the other two switches lead to
    // Off.
    const Row rows[] = {
        {RestPfl::Off, T::ServerListen, T::AbonentListen, std::nullopt},
        {RestPfl::Listen, T::AbonentListen, T::ServerListen, T::MixDialog},
        {RestPfl::Dialog, T::MixDialog, T::Off, T::AbonentListen},
        {RestPfl::AbonentListen, T::Listen, T::Off, T::Dialog},
        {RestPfl::ServerListen, T::Off, T::Listen, T::ServerDialog},
        {RestPfl::ServerDialog, T::Off, T::MixDialog, T::ServerListen},
        {RestPfl::MixDialog, T::Dialog, T::ServerDialog, T::Listen},
        {RestPfl::Speak, T::ServerListen, T::Off, T::Off},
        {RestPfl::ServerSpeak, T::ServerListen, T::Off, T::Off},
        {RestPfl::MixSpeak, T::ServerListen, T::Off, T::Off},
    };
    const auto expect = [this](const std::optional<T>& type) {
        if (!type)
        {
            EXPECT_TRUE(client.Requests().empty());
            return;
        }
        // The server's texts are the enumeration's names.
        const std::string text = QMetaEnum::fromType<T>().valueToKey(static_cast<int>(*type));
        // The exact object demands that the abonent and the type are the only parameters sent.
        ExpectQmlRequests(client, {{L"SetPflParams", {{{"$exact", true}, {"AbonentId", "a1"}, {"PflType", text}}}}});
    };
    using Toggle = void (IntercomDataManager::*)(const QString&);
    for (const Row& row : rows)
    {
        // Set once for three toggles, which relies on a toggle not changing the stored type by
        // itself. From Listen the first sends AbonentListen, yet the second still starts from
        // Listen and sends ServerListen.
        SetPfl("a1", row.current);
        // The first pair spells out its type, and the other two braced pairs take theirs from it.
        for (const auto& [toggle, expected] : {std::pair<Toggle, std::optional<T>>{&IntercomDataManager::toggleAndApplyServerListen, row.serverListen},
                                                {&IntercomDataManager::toggleAndApplyAbonentListen, row.abonentListen},
                                                {&IntercomDataManager::toggleAndApplySpeak, row.speak}})
        {
            SCOPED_TRACE(static_cast<int>(row.current));
            client.Clear();
            (manager.get()->*toggle)("a1");
            expect(expected);
        }
    }

    // This toggle also takes the half of the server dialog that was pressed, so its result depends
    // on two values.
    struct DialogRow
    {
        RestPfl current;
        T type;
        std::optional<T> sent;
    };
    // Listening and speaking are switched as two halves. Pressing the missing half completes the
    // dialog, ServerListen with ServerSpeak giving ServerDialog; pressing an active half removes
    // it, ServerDialog with ServerSpeak giving ServerListen. From Off or Listen the pressed type
    // is sent as it is, and asking for Dialog or Off sends nothing.
    const DialogRow dialogRows[] = {
        {RestPfl::ServerListen, T::ServerSpeak, T::ServerDialog}, {RestPfl::ServerListen, T::ServerListen, T::Off},
        {RestPfl::ServerDialog, T::ServerSpeak, T::ServerListen}, {RestPfl::ServerDialog, T::ServerListen, T::ServerSpeak},
        {RestPfl::ServerSpeak, T::ServerListen, T::ServerDialog}, {RestPfl::ServerSpeak, T::ServerSpeak, T::Off},
        {RestPfl::Off, T::ServerListen, T::ServerListen},         {RestPfl::Listen, T::ServerSpeak, T::ServerSpeak},
        {RestPfl::Dialog, T::Dialog, std::nullopt},               {RestPfl::Off, T::Off, std::nullopt},
    };
    for (const DialogRow& row : dialogRows)
    {
        // Both numbers are needed, since the same current type occurs in more than one row.
        SCOPED_TRACE(std::to_string(static_cast<int>(row.current)) + " " + std::to_string(static_cast<int>(row.type)));
        SetPfl("a1", row.current);
        client.Clear();
        manager->toggleAndApplyServerDialog("a1", row.type);
        expect(row.sent);
    }

    // The type as asked, and nothing for an abonent that is not there.
    client.Clear();
    // Unlike the toggles, this call does not derive the type from the current one.
    manager->setPflType("a1", T::MixSpeak);
    expect(T::MixSpeak);
    client.Clear();
    manager->toggleAndApplyServerListen("gone");
    manager->toggleAndApplyAbonentListen("gone");
    manager->toggleAndApplySpeak("gone");
    manager->toggleAndApplyServerDialog("gone", T::ServerListen);
    // One check covers the four calls above, because the record was cleared before the first of
    // them and not in between.
    EXPECT_TRUE(client.Requests().empty());
}
} // namespace
} // namespace datamanagertest
