// The connection rules of the data manager as tables of (sources,
// destination, flags) -> (answer, requests as JSON text) over one small
// configuration: panels with channel slots, an input-only panel, abonents
// without channel slots on a device of two, a VX-616S panel, trunks
// (master proxy and not), partner connections, groups of every subtype and
// an operator layout. Every row runs twice: as a check, which must send
// nothing, and for real.

#include "DataManagerConnectionRecords.h"
#include "DataManagerDeviceJson.h"
#include "DataManagerEntryNames.h"

#include "core/StringConvert.h"
#include "entries/EntryCasts.h"
#include "entryobjects/AbonentObject.h"
#include "intercom/ConnectionSubtypeData.h"
#include "intercom/SlotAssignment.h"
#include "models/DevAboSlotSortFilterModel.h"
#include "rest_api/Layout.h"

#include <QtCore/QCoreApplication>

#include <nlohmann/json.hpp>

#include <sstream>

namespace datamanagertest
{
namespace
{
using nlohmann::json;
namespace UiE = OrvanelCommon::Ui;

// With the defaults this makes a plain intercom group without a subtype. The tables set a subtype
// for the multiabonent, referenced, selector and proxy groups, and another commutation for the
// operator group.
ConnectionRecord RulesGroup(const std::wstring& id, std::vector<MemberRecord> members,
                            std::optional<OrvanelCommon::ConnectionSubtypeData> subtype = std::nullopt,
                            OrvanelCommon::IntercomCommutationType commutation =
                                OrvanelCommon::IntercomCommutationType::Intercom)
{
    ConnectionRecord record =
        ConnectionOf(id, std::move(members), OrvanelCommon::IntercomConnectionType::GroupConnection, commutation);
    record.subtypeData = std::move(subtype);
    return record;
}

// Wraps one subtype alternative, such as SubtypeProxy{}, in the record type that a connection
// carries, so the configuration can name it within one expression.
template <class Alternative> OrvanelCommon::ConnectionSubtypeData RulesSubtype(Alternative alternative)
{
    OrvanelCommon::ConnectionSubtypeData data;
    data.Data = std::move(alternative);
    return data;
}

// Builds a member as ConnectionMember does and then replaces its slot with a free one, which has a
// type but no channel number.
MemberRecord RulesFreeMember(const QString& abonentId, OrvanelCommon::FreeChannelSlotType type)
{
    MemberRecord member = ConnectionMember(abonentId);
    member.slot = OrvanelCommon::SlotAssignment::FromFreeSlotType(type);
    return member;
}

// Shared by the two button builders below, which differ only in how they make the slot. Fields not
// set here keep the defaults of LayoutButton.
RestApi::LayoutButton RulesButton(const wchar_t* abonentId, OrvanelCommon::SlotAssignment slot)
{
    RestApi::LayoutButton button;
    button.abonentId = abonentId;
    button.slot = std::move(slot);
    return button;
}

// For a button on a numbered channel slot. Whether that slot is already taken depends on the
// connections loaded later, not on the button.
RestApi::LayoutButton RulesSlotButton(const wchar_t* abonentId, std::uint32_t slot)
{
    return RulesButton(abonentId, OrvanelCommon::SlotAssignment::FromSlotNumber(slot));
}

// For a button on a free slot, which names a type instead of a number: e1 has a temporary one and
// e2 a permanent one.
RestApi::LayoutButton RulesFreeButton(const wchar_t* abonentId, OrvanelCommon::FreeChannelSlotType type)
{
    return RulesButton(abonentId, OrvanelCommon::SlotAssignment::FromFreeSlotType(type));
}

// The member records the rules write: the abonent alone, or with its
// channel slots and node mode.
json RulesMember(const char* abonentId) { return {{"AbonentId", abonentId}, {"Type", "Abonent"}}; }
// The slot list is the member's complete list after the change, not a difference: {1, 6} means
// that the member then holds both slots. The node mode applies to the member as a whole.
json RulesMember(const char* abonentId, std::vector<int> slots, const char* ioMode)
{
    json member = RulesMember(abonentId);
    member["Slot"] = {{"SlotType", "Slot"}, {"Slots", std::move(slots)}};
    member["IoMode"] = ioMode;
    return member;
}

// A connection record as sent: its members and further members.
json RulesConnection(const char* id, const char* type, json members, json extra = json::object())
{
    // The fixed keys are written over `extra`, so a caller can add fields such as CommutationType
    // but cannot replace these four. Bodies are compared whole, which is why the empty attribute
    // object has to be there. Callers pass two or more members as a plain brace list, which
    // becomes a JSON array; a single one goes through json::array, because braces round one json
    // value may be read as a copy.
    extra["Id"] = id;
    extra["ConnectionType"] = type;
    extra["Abonents"] = std::move(members);
    extra["CustomAttributeValues"] = json::object();
    return extra;
}
// For connections yet to be created. A change to an existing partner connection uses
// RulesConnection directly, with the connection's id.
json RulesPartner(json members) { return RulesConnection("", "PartnerConnection", std::move(members)); }

// The change records name each current member by id and type.
json RulesGroupChange(const char* id, json members) { return RulesConnection(id, "GroupConnection", std::move(members)); }

// One request: the client operation and its one argument.
struct RulesRequest
{
    // Kept as wide text like the names the client records, and converted to UTF-8 only for
    // comparison and messages.
    std::wstring operation;
    // Compared as parsed JSON, so the order of keys does not matter, while the order of array
    // elements, such as members and connections, does.
    json body;
};

// The configuration of all tables.
class RulesTest : public DeviceRecordsFixture
{
protected:
    // Builds the configuration in steps: devices with their abonents, then the layout and the
    // connections that refer to these abonents by id.
    RulesTest()
    {
        InstallTreeColumns();
        using FreeType = OrvanelCommon::FreeChannelSlotType;
        // ta is not linked and tb is already linked to e2. The trunk link table needs both, on one
        // trunk, to refuse linking e2 a second time.
        const json trunkAbonents = json::array(
            {{{"Id", "ta"}, {"AbonentTrunkSpecific", json::object()}},
             {{"Id", "tb"}, {"AbonentTrunkSpecific", {{"LinkedAbonentRef", {{"Type", "Abonent"}, {"Id", "e2"}}}}}}});
        // p1 to p4, s1 and t2 have one abonent each, so the device can stand for it; v2 and t1
        // have two, so naming the device is ambiguous. Both trunks have the role Master and differ
        // in operation mode: the abonents of t1 in Proxy mode cannot be connected, while tc in
        // Conference mode can.
        LoadDevices({
            JsonMembers(DeviceJson("p1", "VX612", json::array({{{"Id", "a1"}}}))),
            JsonMembers(DeviceJson("p2", "VX612", json::array({{{"Id", "a2"}}}))),
            JsonMembers(DeviceJson("p3", "VX612", json::array({{{"Id", "a3"}}}))),
            JsonMembers(DeviceJson("p4", "VX612", json::array({{{"Id", "ai"}, {"AudioIoMode", "MonoIn"}}}))),
            JsonMembers(DeviceJson("v2", "Virtual", json::array({{{"Id", "e1"}}, {{"Id", "e2"}}}))),
            JsonMembers(DeviceJson("s1", "VX616S", json::array({{{"Id", "sa"}}}))),
            JsonMembers(DeviceJson("t1", "Trunk", trunkAbonents,
                                        {{"TrunkSpecific", {{"Role", "Master"}, {"OperationMode", "Proxy"}}}})),
            JsonMembers(DeviceJson("t2", "Trunk", json::array({{{"Id", "tc"}, {"AbonentTrunkSpecific", json::object()}}}),
                                        {{"TrunkSpecific", {{"Role", "Master"}, {"OperationMode", "Conference"}}}})),
        });
        // The tables name buttons by their position in this list, as in button:L1:6, so a new
        // button belongs at the end; one put in between would shift the names after it.
        RestApi::Layout layout;
        layout.Info.Id = L"L1";
        layout.Info.Title = L"Layout";
        layout.BtnFieldColumns = 3;
        layout.BtnFieldRows = 3;
        layout.Buttons = {
            RulesSlotButton(L"a1", 6),                    // 0
            RulesSlotButton(L"a2", 6),                    // 1
            RulesSlotButton(L"a3", 6),                    // 2
            RulesSlotButton(L"a1", 7),                    // 3: a1 again
            RulesFreeButton(L"e1", FreeType::Temporary),  // 4
            RulesFreeButton(L"e2", FreeType::Permanent),  // 5: e2 holds an operator free slot
            RulesSlotButton(L"a1", 4),                    // 6: a slot in an operator connection
            RestApi::LayoutButton(),                      // 7: no abonent
            RulesSlotButton(L"ai", 1),                    // 8: input only
        };
        manager->LoadMatrixLayouts(SharedLayouts({layout}));
        using Ref = OrvanelCommon::SubtypeMultiabonentReferenced;
        // Used for both sides of pin, which gives the mode rows a partner connection whose two
        // ends are In.
        const auto in = OrvanelCommon::IntercomIoMode::In;
        // The slot numbers are chosen so that the tables have taken and unused ones. a1 holds 0,
        // 1, 4, 9 and 11, which leaves 5, 6, 7 and 10 as targets; a3 holds 0, 1, 2, 4, 7 and 8,
        // which leaves 5, 6 and 9. Giving one of the unused slots to a connection here can turn an
        // accepted row into a refused one.
        manager->LoadConnections(SharedConnections({
            ConnectionOf(L"pc", {ConnectionMember("a1", {0}), ConnectionMember("a2", {0})}),
            ConnectionOf(L"pc2", {ConnectionMember("a1", {11}), ConnectionMember("a2", {11})}),
            ConnectionOf(L"pin", {ConnectionMember("a1", {9}, in), ConnectionMember("ai", {0}, in)}),
            // Three parties: each names the first other as its partner, so
            // the links of a2 and e1 disagree.
            ConnectionOf(L"odd", {ConnectionMember("a2", {10}), ConnectionMember("e2"), ConnectionMember("e1")}),
            RulesGroup(L"grp", {ConnectionMember("a1", {1}), ConnectionMember("e1")}),
            RulesGroup(L"multi", {ConnectionMember("a3", {0})}, RulesSubtype(OrvanelCommon::SubtypeMultiabonent{})),
            RulesGroup(L"ref", {ConnectionMember("a2", {3})}, RulesSubtype(Ref{L"multi"})),
            RulesGroup(L"sel", {ConnectionMember("a3", {1})}, RulesSubtype(OrvanelCommon::SubtypeSelector{})),
            RulesGroup(L"prx", {ConnectionMember("a3", {2})}, RulesSubtype(OrvanelCommon::SubtypeProxy{})),
            RulesGroup(L"two", {ConnectionMember("a3", {7, 8}), ConnectionMember("a2", {7})}),
            RulesGroup(L"fr", {ConnectionMember("a2"), ConnectionMember("e2")}),
            ConnectionOf(L"adm", {ConnectionMember("a1", {4}), ConnectionMember("a3", {4})},
                         OrvanelCommon::IntercomConnectionType::PartnerConnection,
                         OrvanelCommon::IntercomCommutationType::Admin),
            RulesGroup(L"admfree", {RulesFreeMember("e2", FreeType::Temporary), ConnectionMember("a2", {5})},
                       std::nullopt, OrvanelCommon::IntercomCommutationType::Admin),
        }));
        AttachTesters();
        // Drops anything recorded during the set-up, so the first row of a table starts with an
        // empty request list.
        client.Clear();
    }

    // The id must belong to an abonent the manager holds at that moment, since the reference is
    // taken from the pointer found. The test that deletes p1 therefore asks for a1 before the
    // deletion and only for a2 after it.
    AbonentEntry& Abonent(const std::string& id)
    {
        AbonentEntry* abonent = manager->FindAbonent(QString::fromStdString(id));
        EXPECT_NE(abonent, nullptr) << id;
        return *abonent;
    }

    // An entry by name (DataManagerEntryNames.h).
    quint64 Address(const std::string& name) { return EntryAddressByName(*manager, name); }

    // Keeps the order of the names. It matters for a drop: new members are appended in source
    // order, and the first source refused decides the reason shown.
    QList<quint64> Addresses(const std::vector<std::string>& names)
    {
        QList<quint64> addresses;
        for (const std::string& name : names)
            addresses.append(Address(name));
        return addresses;
    }

    // The requests since the last call, each as its operation and its body
    // read back from the text the client would send.
    std::vector<RulesRequest> TakeRequests()
    {
        // Reading also empties the client's list, so a second call straight after the first
        // returns nothing. Each caller thus sees just the requests of its own row.
        std::vector<RulesRequest> taken;
        for (const auto& request : client.Requests())
        {
            // The body is taken from the last argument, which is the whole request only if there
            // is exactly one.
            EXPECT_EQ(request.args.size(), 1u);
            taken.push_back({request.name, json::parse(WideToUtf8(request.args.back()))});
        }
        client.Clear();
        return taken;
    }

    // The requests since the last call are `expected`, in order.
    void ExpectSent(const std::vector<RulesRequest>& expected)
    {
        // The requests are taken before the sizes are compared. A mismatch ends this function
        // early, but the client is empty by then and the next row is not disturbed.
        const std::vector<RulesRequest> sent = TakeRequests();
        ASSERT_EQ(sent.size(), expected.size());
        for (std::size_t i = 0; i < sent.size(); ++i)
        {
            EXPECT_EQ(WideToUtf8(sent[i].operation), WideToUtf8(expected[i].operation));
            // Both bodies are printed in full, the sent one first, because a difference is often a
            // single slot or mode deep inside the record.
            EXPECT_EQ(sent[i].body, expected[i].body) << sent[i].body.dump() << "\n" << expected[i].body.dump();
        }
    }

    // Runs `call` as a check (nothing may be sent, nothing warned) and for
    // real, and compares both answers and what was sent.
    void ExpectRuns(const std::function<bool(bool checkOnly)>& call, bool accepted,
                    const std::vector<RulesRequest>& expected, std::size_t warnings = 0)
    {
        // The log grows over all rows of a test, so warnings are measured as the difference from
        // this count and not as a total.
        const std::size_t warnedBefore = LogLines(L"Data inconsistency detected: links between partner", 4);
        // The check has to run first: the client's list is still empty then, so a request found
        // afterwards can only come from the check. The answer must be the same in both runs, since
        // views use the check to decide whether to offer the operation.
        EXPECT_EQ(call(true), accepted) << "check only";
        EXPECT_TRUE(client.Requests().empty()) << "a check sends nothing";
        // A check may run many times while something is dragged, so it must not log the
        // inconsistency even when it refuses because of it.
        EXPECT_EQ(LogLines(L"Data inconsistency detected: links between partner", 4), warnedBefore);
        EXPECT_EQ(call(false), accepted);
        ExpectSent(expected);
        // The real run logs exactly `warnings` lines more. For most rows that is 0, which also
        // catches a warning nobody expected.
        EXPECT_EQ(LogLines(L"Data inconsistency detected: links between partner", 4), warnedBefore + warnings);
    }
};

// The operation takes a list of connections, so a single one is wrapped in an array.
RulesRequest RulesCreate(json connection) { return {L"CreateOrvIntercomConnections", json::array({std::move(connection)})}; }
// A connection a drop makes goes out as the administrator's own.
RulesRequest RulesDropCreate(json connection)
{
    // Added here and not in RulesPartner because the diagnostic connection uses the same partner
    // record without this field.
    connection["CommutationType"] = "Admin";
    return RulesCreate(std::move(connection));
}
// Takes the finished array, since one request can carry records of several connections.
RulesRequest RulesChange(json connections) { return {L"ChangeOrvIntercomConnections", std::move(connections)}; }

// ---------------------------------------------------------------------------
// Drops

struct RulesDropCase
{
    const char* name;
    // Entry names give a kind, an id and, where needed, a slot number and a mode: ab:a1 is an
    // abonent, slot:a1:5 its channel slot 5, node:a1:5:Out the Out node of that slot,
    // member:grp:a1 its membership in grp.
    std::vector<std::string> sources;
    std::string dest;
    // Allows a drop between two slots of the same abonent to move the connection found there.
    // Without it such a drop is refused, because both sides are one abonent.
    bool rearrange;
    // Matters only when rearranging: the member keeps its old slots and gains the new one. Moving
    // pc from slot 0 to slot 6 gives {6}, copying gives {0, 6}.
    bool copySlot;
    bool accepted;
    std::vector<RulesRequest> requests;
    // Left out by the rows that expect no log line. Only the row with partner links out of step
    // sets it, to 1.
    std::size_t warnings = 0;
};

// The partner rows turn on pc, which joins a1 and a2 on slot 0 of each, and pc2, which joins them
// on slot 11. A new connection is refused if a slot named in the drop already serves that pair, as
// slot 0 of a1 or slot 11 of a2 does; on slots 5, or with no slot named, the same pair may connect
// again. In "out of step", e1 names a2 as its partner while a2 names e2, so the manager refuses
// and warns.
TEST_F(RulesTest, DropsOntoAbonentsDevicesAndSlots)
{
    // What a1 looks like in a record after moving to slot 6. Only the member that moves carries a
    // slot and a mode; the others are named by id and type.
    const json a1Slot6 = RulesMember("a1", {6}, "Io");
    // In the rearranging rows, a move replaces the source slots and a copy adds to them: in the
    // group two, a3 holds 7 and 8, and dropping both onto 9 gives {9} or {7, 8, 9}, in one record.
    // A move must also fit the partner. pin is In on both ends, so slot 9 may go to the In node of
    // slot 10 but not to its Out node; and pc cannot move to slot 11, where pc2 already links a1
    // with a2.
    const RulesDropCase cases[] = {
        {"an abonent onto another makes a partner connection", {"ab:e1"}, "ab:e2", false, false, true,
         {RulesDropCreate(RulesPartner({RulesMember("e1"), RulesMember("e2")}))}},
        {"an abonent onto itself", {"ab:a1"}, "ab:a1", false, false, false, {}},
        {"an abonent onto a device of one abonent", {"ab:e1"}, "dev:p1", false, false, true,
         {RulesDropCreate(RulesPartner({RulesMember("e1"), RulesMember("a1")}))}},
        {"an abonent onto a device of two abonents", {"ab:a1"}, "dev:v2", false, false, false, {}},
        {"a device of one abonent stands for it", {"dev:p3"}, "ab:e2", false, false, true,
         {RulesDropCreate(RulesPartner({RulesMember("a3"), RulesMember("e2")}))}},
        {"a device of two abonents as source", {"dev:v2"}, "ab:a1", false, false, false, {}},
        {"a channel slot takes its slot and node", {"slot:a1:5"}, "ab:e1", false, false, true,
         {RulesDropCreate(RulesPartner({RulesMember("a1", {5}, "Io"), RulesMember("e1")}))}},
        {"a node takes its own mode", {"node:a1:5:Out"}, "ab:e1", false, false, true,
         {RulesDropCreate(RulesPartner({RulesMember("a1", {5}, "Out"), RulesMember("e1")}))}},
        {"a place stands for its abonent", {"place:a1:0:Io"}, "ab:e1", false, false, true,
         {RulesDropCreate(RulesPartner({RulesMember("a1"), RulesMember("e1")}))}},
        {"a free slot as source", {"free:e1:0"}, "ab:a2", false, false, false, {}},
        {"onto a VX-616S abonent", {"ab:a1"}, "ab:sa", false, false, false, {}},
        {"onto a VX-616S device", {"ab:a1"}, "dev:s1", false, false, false, {}},
        {"a VX-616S slot as source", {"slot:sa:0"}, "ab:a1", false, false, false, {}},
        {"a master proxy trunk abonent as source", {"ab:ta"}, "ab:a1", false, false, false, {}},
        {"onto a master proxy trunk abonent", {"ab:a1"}, "ab:ta", false, false, false, {}},
        {"a conference trunk's abonent connects", {"ab:tc"}, "ab:a1", false, false, true,
         {RulesDropCreate(RulesPartner({RulesMember("tc"), RulesMember("a1")}))}},
        {"partners once more, between the abonents", {"ab:a1"}, "ab:a2", false, false, true,
         {RulesDropCreate(RulesPartner({RulesMember("a1"), RulesMember("a2")}))}},
        {"partners once more on the source's slot of that pair", {"slot:a1:0"}, "ab:a2", false, false, false, {}},
        {"partners once more on the destination's slot of that pair", {"ab:a1"}, "slot:a2:11", false, false, false, {}},
        {"partners once more on other slots", {"slot:a1:5"}, "slot:a2:5", false, false, true,
         {RulesDropCreate(RulesPartner({RulesMember("a1", {5}, "Io"), RulesMember("a2", {5}, "Io")}))}},
        {"partner links out of step", {"ab:e1"}, "ab:a2", false, false, false, {}, 1},
        {"an input-only abonent's slot partner uses its In node", {"slot:ai:2"}, "slot:a3:5", false, false, true,
         {RulesDropCreate(RulesPartner({RulesMember("ai", {2}, "In"), RulesMember("a3", {5}, "In")}))}},
        {"an input-only abonent's Out node", {"node:ai:2:Out"}, "ab:a3", false, false, false, {}},
        {"a multiabonent group makes a referenced group", {"conn:multi"}, "ab:a1", false, false, true,
         {RulesDropCreate(RulesConnection("", "GroupConnection", json::array({RulesMember("a1")}),
                            {{"Name", "multi name"},
                             {"SubtypeData", {{"Type", "MultiabonentReferenced"}, {"ReferenceConnectionId", "multi"}}}}))}},
        {"a multiabonent group onto its member", {"conn:multi"}, "ab:a3", false, false, false, {}},
        {"a group takes the abonent in", {"conn:grp"}, "ab:a2", false, false, true,
         {RulesChange(json::array({RulesGroupChange("grp", {RulesMember("a1"), RulesMember("e1"), RulesMember("a2")})}))}},
        {"a partner connection as source", {"conn:pc"}, "ab:e1", false, false, false, {}},
        {"a member as source", {"member:grp:a1"}, "ab:e2", false, false, false, {}},
        {"an abonent onto a slot of itself", {"ab:a1"}, "slot:a1:5", true, false, false, {}},
        {"a slot onto a slot of its abonent without rearranging", {"slot:a1:0"}, "slot:a1:6", false, false, false, {}},
        {"a partner member moves", {"slot:a1:0"}, "slot:a1:6", true, false, true,
         {RulesChange(json::array({RulesConnection("pc", "PartnerConnection", {a1Slot6, RulesMember("a2")})}))}},
        {"a partner member is copied", {"slot:a1:0"}, "slot:a1:6", true, true, true,
         {RulesChange(json::array({RulesConnection("pc", "PartnerConnection", {RulesMember("a1", {0, 6}, "Io"), RulesMember("a2")})}))}},
        {"a group member moves", {"slot:a1:1"}, "slot:a1:6", true, false, true,
         {RulesChange(json::array({RulesGroupChange("grp", {a1Slot6, RulesMember("e1")})}))}},
        {"two places of one member move in one record", {"slot:a3:7", "slot:a3:8"}, "slot:a3:9", true, false, true,
         {RulesChange(json::array({RulesGroupChange("two", {RulesMember("a3", {9}, "Io"), RulesMember("a2")})}))}},
        {"two places of one member are copied in one record", {"slot:a3:7", "slot:a3:8"}, "slot:a3:9", true, true, true,
         {RulesChange(json::array({RulesGroupChange("two", {RulesMember("a3", {7, 8, 9}, "Io"), RulesMember("a2")})}))}},
        {"moves of two connections make a record each", {"slot:a1:0", "slot:a1:1"}, "slot:a1:6", true, false, true,
         {RulesChange(json::array({RulesConnection("pc", "PartnerConnection", {a1Slot6, RulesMember("a2")}),
                              RulesGroupChange("grp", {a1Slot6, RulesMember("e1")})}))}},
        {"a move onto the partner's mode", {"slot:a1:9"}, "node:a1:10:In", true, false, true,
         {RulesChange(json::array({RulesConnection("pin", "PartnerConnection", {RulesMember("a1", {10}, "In"), RulesMember("ai")})}))}},
        {"a move onto another mode than the partner's", {"slot:a1:9"}, "node:a1:10:Out", true, false, false, {}},
        {"a move onto a slot holding that partner already", {"slot:a1:0"}, "slot:a1:11", true, false, false, {}},
        {"a member on a free slot moves onto a channel slot", {"free:a2:0"}, "slot:a2:8", true, false, true,
         {RulesChange(json::array({RulesGroupChange("fr", {RulesMember("a2", {8}, "Io"), RulesMember("e2")})}))}},
        {"a move onto a free slot", {"slot:a2:0"}, "free:a2:0", true, false, false, {}},
        {"a move onto the same slot", {"slot:a1:0"}, "slot:a1:0", true, false, false, {}},
        {"a slot without a connection moves nothing", {"slot:a1:5"}, "slot:a1:6", true, false, false, {}},
        {"onto a VX-616S slot", {"ab:a1"}, "slot:sa:0", false, false, false, {}},
        {"a VX-616S slot onto a slot", {"slot:sa:0"}, "slot:a1:5", true, false, false, {}},
        {"the first refusal refuses the whole drop", {"ab:e1", "ab:a1"}, "ab:a1", false, false, false, {}},
    };
    // Sending does not alter the manager's data, so the rows are independent: after the row that
    // moves pc to slot 6, the next one still finds it on slot 0.
    for (const RulesDropCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QList<quint64> sources = Addresses(c.sources);
        const quint64 dest = Address(c.dest);
        // Mind the order of the flags: checkOnly stands between rearrange and copySlot, and as all
        // three are bool the compiler would accept a swap.
        ExpectRuns(
            [&](bool checkOnly) { return manager->checkConnect(sources, dest, c.rearrange, checkOnly, c.copySlot); },
            c.accepted, c.requests, c.warnings);
    }
}

// A drop onto a group or onto one of its members changes the group's record, and all sources of
// one drop go into the same record. Which groups accept is a matter of subtype: plain,
// multiabonent, selector and proxy groups take members, a referenced one does not.
TEST_F(RulesTest, DropsOntoGroupsAndTheirMembers)
{
    // New members are appended after the current ones, so e2 comes last, whether it is dropped
    // onto the group or onto a member.
    const json withE2 = RulesGroupChange("grp", {RulesMember("a1"), RulesMember("e1"), RulesMember("e2")});
    // a1 is in grp on slot 1 and e1 without a slot. Dropping a1 itself adds nothing and is
    // refused, slot 1 is refused as already held, and slot 6 extends the list to {1, 6}. In fr, a2
    // has no channel slot yet, so slot 9 becomes its whole list. In the last row e2 alone would be
    // accepted, but e1 is already a member; as nothing may be sent for e2, the sources have to be
    // judged before the first request goes out.
    const RulesDropCase cases[] = {
        {"two abonents make one record with both", {"ab:a2", "ab:e2"}, "conn:grp", false, false, true,
         {RulesChange(json::array({RulesGroupChange("grp", {RulesMember("a1"), RulesMember("e1"), RulesMember("a2"), RulesMember("e2")})}))}},
        {"onto a member", {"ab:e2"}, "member:grp:a1", false, false, true, {RulesChange(json::array({withE2}))}},
        {"a device of one abonent", {"dev:p3"}, "conn:grp", false, false, true,
         {RulesChange(json::array({RulesGroupChange("grp", {RulesMember("a1"), RulesMember("e1"), RulesMember("a3")})}))}},
        {"an abonent that is a member", {"ab:e1"}, "conn:grp", false, false, false, {}},
        {"a member's abonent with channel slots, without a slot", {"ab:a1"}, "conn:grp", false, false, false, {}},
        {"a member's new slot joins its slots", {"slot:a1:6"}, "conn:grp", false, false, true,
         {RulesChange(json::array({RulesGroupChange("grp", {RulesMember("a1", {1, 6}, "Io"), RulesMember("e1")})}))}},
        {"two new slots of a member", {"slot:a1:6", "slot:a1:7"}, "conn:grp", false, false, true,
         {RulesChange(json::array({RulesGroupChange("grp", {RulesMember("a1", {1, 6, 7}, "Io"), RulesMember("e1")})}))}},
        {"a slot the member holds", {"slot:a1:1"}, "conn:grp", false, false, false, {}},
        {"a device whose abonent is a member", {"dev:p1"}, "conn:grp", false, false, false, {}},
        {"a member on a free slot takes the channel slot", {"slot:a2:9"}, "conn:fr", false, false, true,
         {RulesChange(json::array({RulesGroupChange("fr", {RulesMember("a2", {9}, "Io"), RulesMember("e2")})}))}},
        {"a slot of an abonent not yet a member", {"slot:a3:5"}, "conn:grp", false, false, true,
         {RulesChange(json::array({RulesGroupChange("grp", {RulesMember("a1"), RulesMember("e1"), RulesMember("a3", {5}, "Io")})}))}},
        {"a node as source", {"node:a1:5:Io"}, "conn:grp", false, false, false, {}},
        {"a place as source", {"place:a1:0:Io"}, "conn:grp", false, false, false, {}},
        {"a master proxy trunk abonent", {"ab:ta"}, "conn:grp", false, false, false, {}},
        {"onto a partner connection", {"ab:e2"}, "conn:pc", false, false, false, {}},
        {"onto a partner connection's member", {"ab:e2"}, "member:pc:a1", false, false, false, {}},
        {"onto a referenced multiabonent group", {"ab:e2"}, "conn:ref", false, false, false, {}},
        {"onto a referenced multiabonent group's member", {"ab:e2"}, "member:ref:a2", false, false, false, {}},
        {"onto a multiabonent group", {"ab:e2"}, "conn:multi", false, false, true,
         {RulesChange(json::array({RulesGroupChange("multi", {RulesMember("a3"), RulesMember("e2")})}))}},
        {"onto a selector group", {"ab:e2"}, "member:sel:a3", false, false, true,
         {RulesChange(json::array({RulesGroupChange("sel", {RulesMember("a3"), RulesMember("e2")})}))}},
        {"onto a proxy group", {"ab:e2"}, "conn:prx", false, false, true,
         {RulesChange(json::array({RulesGroupChange("prx", {RulesMember("a3"), RulesMember("e2")})}))}},
        {"a refused second source sends nothing of the first", {"ab:e2", "ab:e1"}, "conn:grp", false, false, false,
         {}},
    };
    for (const RulesDropCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QList<quint64> sources = Addresses(c.sources);
        const quint64 dest = Address(c.dest);
        // No warning count is passed, so these rows also require that no partner link warning is
        // logged, even where a drop is refused.
        ExpectRuns(
            [&](bool checkOnly) { return manager->checkConnect(sources, dest, c.rearrange, checkOnly, c.copySlot); },
            c.accepted, c.requests);
    }
}

// Views hand over addresses as plain numbers, so the manager has to recognise one that belongs to
// no entry instead of following it.
TEST_F(RulesTest, AddressesOfNoEntryAreRefused)
{
    // In the row with two sources, e2 would be accepted by grp, yet the address of no entry after
    // it refuses the whole drop. The button in the last row is a real entry, but buttons are
    // connected through checkConnectMatrixButtons and are no target for a drop.
    const struct
    {
        const char* name;
        std::vector<std::string> sources;
        std::string dest;
    } cases[] = {
        {"no sources", {}, "ab:a1"},
        {"a null destination", {"ab:e1"}, "none"},
        {"a destination that is no entry", {"ab:e1"}, "gone"},
        {"a null source", {"none"}, "ab:a1"},
        {"a source that is no entry among good ones", {"ab:e2", "gone"}, "conn:grp"},
        {"a matrix button destination", {"ab:e1"}, "button:L1:0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QList<quint64> sources = Addresses(c.sources);
        const quint64 dest = Address(c.dest);
        // Rearranging is allowed here, so a refusal cannot be put down to a missing flag.
        ExpectRuns([&](bool checkOnly) { return manager->checkConnect(sources, dest, true, checkOnly, false); }, false,
                   {});
    }
}

// The short forms and the forms QML calls, through the meta-object as the
// views call them.
TEST_F(RulesTest, TheShortFormsFillInTheirFlags)
{
    // Source and destination of this pair are slots of the same abonent, so the answer shows
    // whether a form allows rearranging. The pair e1 and e2 below is accepted with or without it.
    const QList<quint64> move = Addresses({"slot:a1:0"});
    const quint64 onto = Address("slot:a1:6");
    const QList<quint64> partner = Addresses({"ab:e1"});
    const quint64 other = Address("ab:e2");
    const json moved = json::array({RulesConnection("pc", "PartnerConnection", {RulesMember("a1", {6}, "Io"), RulesMember("a2")})});
    // Differs from `moved` only in the old slot 0, which stays when the slot is copied.
    const json copied =
        json::array({RulesConnection("pc", "PartnerConnection", {RulesMember("a1", {0, 6}, "Io"), RulesMember("a2")})});
    // Calls by name and argument types. invokeMethod answers false if the meta-object has no
    // method with that signature, so a short form that is not exposed fails here and not just in a
    // view. Q_ARG keeps a pointer to its value, which is fine because the call completes before
    // the arguments go out of scope.
    const auto invoke = [this](const char* method, auto... args) {
        bool result = false;
        EXPECT_TRUE(QMetaObject::invokeMethod(manager.get(), method, Q_RETURN_ARG(bool, result), args...)) << method;
        return result;
    };
    // Taken together, the rows fix the defaults: with two arguments checkConnect neither
    // rearranges nor sends, and the third argument switches on rearranging but still only checks.
    const struct
    {
        const char* name;
        std::function<bool()> call;
        bool accepted;
        std::vector<RulesRequest> requests;
    } cases[] = {
        {"checkConnect(sources, dest) only checks",
         [&] { return invoke("checkConnect", Q_ARG(QList<quint64>, partner), Q_ARG(quint64, other)); }, true, {}},
        {"checkConnect with rearranging only checks",
         [&] { return invoke("checkConnect", Q_ARG(QList<quint64>, move), Q_ARG(quint64, onto), Q_ARG(bool, true)); },
         true, {}},
        {"checkConnect without rearranging refuses a move",
         [&] { return invoke("checkConnect", Q_ARG(QList<quint64>, move), Q_ARG(quint64, onto)); }, false, {}},
        {"checkConnect sending",
         [&] {
             // The fourth argument is checkOnly, so false makes this form send. copySlot is left
             // at its default, and the request shows slot 6 alone, which means a move.
             return invoke("checkConnect", Q_ARG(QList<quint64>, move), Q_ARG(quint64, onto), Q_ARG(bool, true),
                           Q_ARG(bool, false));
         },
         true, {RulesChange(moved)}},
        {"canConnect", [&] { return manager->canConnect(partner, other); }, true, {}},
        {"canConnect refuses a move", [&] { return manager->canConnect(move, onto); }, false, {}},
        {"connect", [&] { return invoke("connect", Q_ARG(QList<quint64>, partner), Q_ARG(quint64, other)); }, true,
         {RulesDropCreate(RulesPartner({RulesMember("e1"), RulesMember("e2")}))}},
        {"canConnectOrRearrange", [&] { return manager->canConnectOrRearrange(move, onto); }, true, {}},
        {"connectOrRearrange moves",
         [&] { return invoke("connectOrRearrange", Q_ARG(QList<quint64>, move), Q_ARG(quint64, onto)); }, true,
         {RulesChange(moved)}},
        {"connectOrRearrange copies",
         [&] {
             // The third argument here is copySlot, not checkOnly: connectOrRearrange always sends
             // when it accepts.
             return invoke("connectOrRearrange", Q_ARG(QList<quint64>, move), Q_ARG(quint64, onto), Q_ARG(bool, true));
         },
         true, {RulesChange(copied)}},
    };
    // Each call runs once, unlike in the drop tables, because the form itself decides whether it
    // checks or sends. ExpectSent with an empty list proves that a checking form sent nothing.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.accepted);
        ExpectSent(c.requests);
    }
}

// Why a drop is refused, as a view shows it: the first refusal of the call
// in words the user can act on, empty exactly when the check passes; it
// only checks.
TEST_F(RulesTest, ARefusalSaysWhatStandsInTheWay)
{
    // Several causes share the general text, such as a missing destination, a member as source or
    // a node dropped onto a group. In the last row e1 passes, the free slot is refused and a1 onto
    // itself would be refused as well; the text is that of the free slot, the first refusal in
    // source order.
    const struct
    {
        const char* name;
        std::vector<std::string> sources;
        std::string dest;
        bool rearrange;
        // Compared character for character, so rewording a message in the manager means changing
        // its rows here too.
        const char* refusal;
    } cases[] = {
        {"an accepted drop", {"ab:e1"}, "ab:e2", false, ""},
        {"an accepted move", {"slot:a1:0"}, "slot:a1:6", true, ""},
        {"no destination", {"ab:e1"}, "none", false, "These objects cannot be connected"},
        {"a member as source", {"member:grp:a1"}, "ab:e2", false, "These objects cannot be connected"},
        {"a node onto a group", {"node:a1:5:Io"}, "conn:grp", false, "These objects cannot be connected"},
        {"an abonent onto itself", {"ab:a1"}, "ab:a1", false, "Both sides are the same abonent"},
        {"slots of one abonent without rearranging", {"slot:a1:0"}, "slot:a1:6", false,
         "Both sides are the same abonent"},
        {"onto a device of two abonents", {"ab:a1"}, "dev:v2", false,
         "A device of several abonents cannot be connected: choose one of its abonents"},
        {"a device of two abonents as source", {"dev:v2"}, "ab:a1", false,
         "A device of several abonents cannot be connected: choose one of its abonents"},
        {"a free slot as source", {"free:e1:0"}, "ab:a2", false, "A free slot cannot be connected: choose a channel slot"},
        {"onto a VX-616S abonent", {"ab:a1"}, "ab:sa", false,
         "VX-616S slots follow its selector layouts and are not connected here"},
        {"a VX-616S slot as source", {"slot:sa:0"}, "ab:a1", false,
         "VX-616S slots follow its selector layouts and are not connected here"},
        {"onto a VX-616S slot", {"ab:a1"}, "slot:sa:0", false,
         "VX-616S slots follow its selector layouts and are not connected here"},
        {"a master proxy trunk abonent as source", {"ab:ta"}, "ab:a1", false,
         "The master abonent of a proxy trunk is not connected: drop an abonent onto it to link them"},
        {"onto a master proxy trunk abonent", {"ab:a1"}, "ab:ta", false,
         "The master abonent of a proxy trunk is not connected: drop an abonent onto it to link them"},
        {"partners once more on that pair's slot", {"slot:a1:0"}, "ab:a2", false,
         "These abonents are already partners on this slot"},
        {"partner links out of step", {"ab:e1"}, "ab:a2", false, "The partner links of these abonents are out of sync"},
        {"an input-only abonent's Out node", {"node:ai:2:Out"}, "ab:a3", false,
         "The input or output of the slot does not fit the other side"},
        {"onto a partner connection", {"ab:e2"}, "conn:pc", false, "Only a group takes new members"},
        {"onto a referenced multiabonent group", {"ab:e2"}, "conn:ref", false, "An autogroup takes no members of its own"},
        {"an abonent that is a member", {"ab:e1"}, "conn:grp", false, "The abonent is already a member of this group"},
        {"a device whose abonent is a member", {"dev:p1"}, "conn:grp", false,
         "The abonent is already a member of this group"},
        {"a multiabonent group onto its member", {"conn:multi"}, "ab:a3", false,
         "The abonent is already a member of this group"},
        {"a slot the member holds", {"slot:a1:1"}, "conn:grp", false, "This slot is already in the group"},
        {"a slot without a connection moves nothing", {"slot:a1:5"}, "slot:a1:6", true,
         "The connection cannot be moved onto this slot"},
        {"the first refusal of several sources", {"ab:e1", "free:e1:0", "ab:a1"}, "ab:a1", false,
         "A free slot cannot be connected: choose a channel slot"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QList<quint64> sources = Addresses(c.sources);
        const quint64 dest = Address(c.dest);
        QString refusal;
        // Called by name, as from a view. The last argument is copySlot, which is false for these
        // rows.
        ASSERT_TRUE(QMetaObject::invokeMethod(manager.get(), "connectRefusal", Q_RETURN_ARG(QString, refusal),
                                              Q_ARG(QList<quint64>, sources), Q_ARG(quint64, dest),
                                              Q_ARG(bool, c.rearrange), Q_ARG(bool, false)));
        EXPECT_EQ(refusal.toStdString(), c.refusal);
        // Puts the same question to checkConnect, so that the text a view shows and the answer
        // that allows the drop cannot drift apart.
        EXPECT_EQ(manager->checkConnect(sources, dest, c.rearrange, true, false), refusal.isEmpty());
        EXPECT_TRUE(client.Requests().empty()) << "a refusal only checks";
    }
}

// A slot the tree shows expanded still has the node its connections use.
TEST_F(RulesTest, AnExpandedSlotKeepsItsNode)
{
    // Changes only how the tree shows slot 0 of a1, the slot pc uses; the connection itself stays
    // as it was loaded.
    manager->SetSlotCollapsed(Abonent("a1").channelSlots[0], false);
    // This is the move of the row "a partner member moves", and the expected record is the same:
    // a1 on slot 6 and a2 unchanged.
    ExpectRuns([&](bool checkOnly) {
        return manager->checkConnect(Addresses({"slot:a1:0"}), Address("slot:a1:6"), true, checkOnly, false);
    },
               true, {RulesChange(json::array({RulesConnection("pc", "PartnerConnection", {RulesMember("a1", {6}, "Io"), RulesMember("a2")})}))});
}

// ---------------------------------------------------------------------------
// Matrix buttons

TEST_F(RulesTest, MatrixButtonsMakeOperatorConnections)
{
    using Type = UiE::IntercomConnectionType;
    // Connections made from buttons are the administrator's, like those made by a drop. The type
    // is a parameter because buttons can make partner connections and groups.
    const auto admin = [](const char* type, json members) {
        return RulesCreate(RulesConnection("", type, std::move(members), {{"CommutationType", "Admin"}}));
    };
    json withMaster = json::array({RulesMember("a1", {6}, "Io"), RulesMember("a2", {6}, "Io"), RulesMember("a3", {6}, "Io")});
    // Index 1 is a2, the member of the second button, which matches the master index 1 given in
    // the row that uses this list.
    withMaster[1]["Role"] = "ReplicationMaster";
    json freeButton = RulesMember("e1");
    // A free slot is sent by its type with an empty list of numbers, unlike a channel slot, which
    // sends the type Slot and its numbers.
    freeButton["Slot"] = {{"SlotType", "Temporary"}, {"Slots", json::array()}};
    // Partners need exactly two buttons of two different abonents. Buttons 0 and 3 both belong to
    // a1, so they cannot be joined, in a group either. Button 6 stands for slot 4 of a1, which the
    // operator connection adm already uses. Button 5 is refused because e2 has a free slot in
    // admfree, although that one is temporary and the button's is permanent.
    const struct
    {
        const char* name;
        // The last row casts a number that is no enumerator, so an unknown type must be refused
        // and not treated as one of the known ones.
        Type type;
        std::vector<std::string> buttons;
        // A position in `buttons`, not an abonent, with -1 for no master. With three buttons 0 to
        // 2 are valid, so 3 refuses the connection.
        int master;
        bool accepted;
        std::vector<RulesRequest> requests;
    } cases[] = {
        {"two buttons as partners", Type::PartnerConnection, {"button:L1:0", "button:L1:1"}, -1, true,
         {admin("PartnerConnection", {RulesMember("a1", {6}, "Io"), RulesMember("a2", {6}, "Io")})}},
        {"partners of an input-only abonent use the In nodes", Type::PartnerConnection, {"button:L1:0", "button:L1:8"}, -1,
         true, {admin("PartnerConnection", {RulesMember("a1", {6}, "In"), RulesMember("ai", {1}, "In")})}},
        {"one button", Type::PartnerConnection, {"button:L1:0"}, -1, false, {}},
        {"three buttons as partners", Type::PartnerConnection, {"button:L1:0", "button:L1:1", "button:L1:2"}, -1, false, {}},
        {"two buttons of one abonent as partners", Type::PartnerConnection, {"button:L1:0", "button:L1:3"}, -1, false, {}},
        {"a button without abonent", Type::PartnerConnection, {"button:L1:0", "button:L1:7"}, -1, false, {}},
        {"a button whose slot is taken", Type::PartnerConnection, {"button:L1:6", "button:L1:1"}, -1, false, {}},
        {"an entry that is no button", Type::PartnerConnection, {"ab:a1", "button:L1:1"}, -1, false, {}},
        {"a group", Type::GroupConnection, {"button:L1:0", "button:L1:1", "button:L1:2"}, -1, true,
         {admin("GroupConnection", {RulesMember("a1", {6}, "Io"), RulesMember("a2", {6}, "Io"), RulesMember("a3", {6}, "Io")})}},
        {"a group with a replication master", Type::GroupConnection, {"button:L1:0", "button:L1:1", "button:L1:2"}, 1, true,
         {admin("GroupConnection", withMaster)}},
        {"a master index past the buttons", Type::GroupConnection, {"button:L1:0", "button:L1:1", "button:L1:2"}, 3, false, {}},
        {"a group with two buttons of one abonent", Type::GroupConnection, {"button:L1:0", "button:L1:1", "button:L1:3"}, -1,
         false, {}},
        {"a group with a taken button", Type::GroupConnection, {"button:L1:0", "button:L1:6"}, -1, false, {}},
        {"a free-slot button", Type::GroupConnection, {"button:L1:4", "button:L1:0"}, -1, true,
         {admin("GroupConnection", {freeButton, RulesMember("a1", {6}, "Io")})}},
        {"a free-slot button of an abonent with an operator free slot", Type::GroupConnection,
         {"button:L1:5", "button:L1:0"}, -1, false, {}},
        {"a connection type of no value", static_cast<Type>(7), {"button:L1:0", "button:L1:1"}, -1, false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QList<quint64> buttons = Addresses(c.buttons);
        // The buttons go in as an ordered list: the members of the record follow it, and the
        // master index counts along it.
        ExpectRuns(
            [&](bool checkOnly) { return manager->checkConnectMatrixButtons(c.type, buttons, c.master, checkOnly); },
            c.accepted, c.requests);
    }
}

// ---------------------------------------------------------------------------
// Trunk links, selector layouts, master trunks

TEST_F(RulesTest, TrunkLinksAlwaysNameTheLinkedAbonent)
{
    // The expected change names the trunk abonent, its device and the new link. The body is a
    // single object, whereas the connection requests send an array.
    const auto link = [](const char* abonent) {
        return RulesRequest{L"ChangeAbonent",
                            {{"Id", "ta"},
                             {"DeviceId", "t1"},
                             {"CustomAttributeValues", json::object()},
                             {"AbonentTrunkSpecific", {{"LinkedAbonentRef", {{"Type", "Abonent"}, {"Id", abonent}}}}}}};
    };
    // The other side may be given as an abonent, as one of its slots or as a device with one
    // abonent; each is reduced to the abonent, so slot a2:5 links a2 as a whole. An existing link
    // is not replaced: tb is refused because it has one, and ta may not take e2 because tb on the
    // same trunk is linked to it.
    const struct
    {
        const char* name;
        // Must lead to a single abonent of a master proxy trunk. dev:t1 has two, so the device
        // does not say which of them is meant.
        std::string trunk;
        std::string other;
        bool accepted;
        std::vector<RulesRequest> requests;
    } cases[] = {
        {"an unlinked master proxy trunk abonent", "ab:ta", "ab:a1", true, {link("a1")}},
        {"the other given by its slot", "ab:ta", "slot:a2:5", true, {link("a2")}},
        {"the other given by its device", "ab:ta", "dev:p3", true, {link("a3")}},
        {"a trunk abonent linked already", "ab:tb", "ab:a1", false, {}},
        {"the other linked by another abonent of the trunk", "ab:ta", "ab:e2", false, {}},
        {"a conference trunk's abonent", "ab:tc", "ab:a1", false, {}},
        {"no trunk abonent", "ab:a1", "ab:a2", false, {}},
        {"a trunk device of two abonents", "dev:t1", "ab:a1", false, {}},
        {"no other", "ab:ta", "none", false, {}},
        {"an address of no entry", "gone", "ab:a1", false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const quint64 trunk = Address(c.trunk);
        const quint64 other = Address(c.other);
        // The trunk abonent comes first and the other second; they are not interchangeable, as the
        // row with two panel abonents shows.
        ExpectRuns([&](bool checkOnly) { return manager->checkLinkTrunkAbonent(trunk, other, checkOnly); },
                   c.accepted, c.requests);
    }
    // The short form only checks.
    bool result = false;
    // Without the third argument the call must not send, so a view that leaves it out cannot
    // create a link by accident.
    ASSERT_TRUE(QMetaObject::invokeMethod(manager.get(), "checkLinkTrunkAbonent", Q_RETURN_ARG(bool, result),
                                          Q_ARG(quint64, Address("ab:ta")), Q_ARG(quint64, Address("ab:a1"))));
    EXPECT_TRUE(result);
    EXPECT_TRUE(client.Requests().empty());
}

// The server deleted a device whose connections the client still holds:
// the reload is asked for, and until it comes nothing of the device can be
// edited or linked to: its objects are not valid and a trunk link to its
// abonent is refused without a request.
TEST_F(RulesTest, ADeletedDeviceThatStillHeldConnectionsCanNoLongerBeLinkedOrEdited)
{
    // Both objects are fetched before the deletion and asked again after it. They have to survive
    // the removal of their entries and report it through valid().
    AbonentObject* abonent = manager->getAbonentObjectFromEntryPtr(Address("ab:a1"));
    OrvBaseObject* device = manager->getObject(Address("dev:p1"));
    // The pointers are tested before valid() is called on them. Both objects must be valid at the
    // start, or their being invalid later would prove nothing.
    ASSERT_TRUE(abonent && device && abonent->valid() && device->valid());
    // The addresses are kept as numbers now, because after the deletion the manager no longer
    // finds p1 or a1 by id.
    const quint64 abonentAddress = Address("ab:a1");
    const quint64 deviceAddress = Address("dev:p1");
    // The case depends on this: the message and the reload below are for a deleted device that
    // still has connections.
    ASSERT_TRUE(Abonent("a1").HasAnyConnections());

    // Plays the part of the server's notification. The manager logs the inconsistency once and
    // asks once for a reload, which does not arrive in this test, so the rest looks at the state
    // in between.
    manager->OnDeviceDeleted(L"p1");
    EXPECT_EQ(LogLines(L"Data inconsistency detected: Deleted device has connections: p1. Data model reconstruction "
                       L"initiated.",
                       0),
              1u);
    ASSERT_EQ(client.Requests().size(), 1u);
    EXPECT_EQ(WideToUtf8(client.Requests().front().name), "ReloadData");
    // Removes the reload request, so the check for an empty list at the end covers only the link
    // attempts.
    client.Clear();
    EXPECT_FALSE(abonent->valid());
    EXPECT_FALSE(device->valid());
    EXPECT_EQ(manager->FindDevice(QStringLiteral("p1")), nullptr);
    EXPECT_EQ(manager->FindAbonent(QStringLiteral("a1")), nullptr);
    // Uses the numbers saved before the deletion, as a view might still hold them. The call is a
    // real one and ta is otherwise free to be linked, so an accepted address would show up as a
    // sent request.
    for (const quint64 other : {abonentAddress, deviceAddress})
        EXPECT_FALSE(manager->checkLinkTrunkAbonent(Address("ab:ta"), other, false));
    EXPECT_TRUE(client.Requests().empty()) << "nothing is sent for the deleted device";
    // The other devices keep their connections.
    EXPECT_TRUE(Abonent("a2").HasAnyConnections());
}

// Questions that views ask about an entry. They change nothing, so it is enough to ask each one
// once and to look at the client's list at the end.
TEST_F(RulesTest, SelectorLayoutAndMasterTrunkQuestions)
{
    // A VX-616S slot is recognised by the slot or by its node, but not by its abonent. The
    // question about two slots needs two different ones: slot 0 and the node of slot 1 qualify,
    // slot 0 twice does not. The last question is about the kind of abonent and not about whether
    // it can be linked, so tb answers true although checkLinkTrunkAbonent refuses it.
    const struct
    {
        const char* name;
        // Takes two addresses so that questions about one entry and about two fit the same table.
        // Those about one ignore the second, which is then "none".
        std::function<bool(quint64, quint64)> ask;
        std::string first;
        std::string second;
        bool expected;
    } cases[] = {
        {"a VX-616S slot", [this](quint64 e, quint64) { return manager->isSelectorLayoutSlot(e); }, "slot:sa:0", "none",
         true},
        {"a VX-616S node", [this](quint64 e, quint64) { return manager->isSelectorLayoutSlot(e); }, "node:sa:0:Io",
         "none", true},
        {"a VX-616S abonent is no slot", [this](quint64 e, quint64) { return manager->isSelectorLayoutSlot(e); },
         "ab:sa", "none", false},
        {"a panel slot", [this](quint64 e, quint64) { return manager->isSelectorLayoutSlot(e); }, "slot:a1:0", "none",
         false},
        {"no entry is no slot", [this](quint64 e, quint64) { return manager->isSelectorLayoutSlot(e); }, "gone", "none",
         false},
        {"two slots of one VX-616S abonent",
         [this](quint64 s, quint64 d) { return manager->checkCanSelectorLayoutManage(s, d); }, "slot:sa:0", "slot:sa:1",
         true},
        {"a VX-616S slot and a node of another",
         [this](quint64 s, quint64 d) { return manager->checkCanSelectorLayoutManage(s, d); }, "slot:sa:0",
         "node:sa:1:Io", true},
        {"the same slot twice", [this](quint64 s, quint64 d) { return manager->checkCanSelectorLayoutManage(s, d); },
         "slot:sa:0", "slot:sa:0", false},
        {"two panel slots", [this](quint64 s, quint64 d) { return manager->checkCanSelectorLayoutManage(s, d); },
         "slot:a1:0", "slot:a1:1", false},
        {"a VX-616S slot and a panel slot",
         [this](quint64 s, quint64 d) { return manager->checkCanSelectorLayoutManage(s, d); }, "slot:sa:0", "slot:a1:1",
         false},
        {"a VX-616S slot and nothing",
         [this](quint64 s, quint64 d) { return manager->checkCanSelectorLayoutManage(s, d); }, "slot:sa:0", "none",
         false},
        {"a VX-616S abonent and its slot",
         [this](quint64 s, quint64 d) { return manager->checkCanSelectorLayoutManage(s, d); }, "ab:sa", "slot:sa:1",
         false},
        {"a master proxy trunk abonent", [this](quint64 e, quint64) { return manager->isMasterProxyTrunkAbonent(e); },
         "ab:ta", "none", true},
        {"a linked master proxy trunk abonent",
         [this](quint64 e, quint64) { return manager->isMasterProxyTrunkAbonent(e); }, "ab:tb", "none", true},
        {"a trunk device of two abonents",
         [this](quint64 e, quint64) { return manager->isMasterProxyTrunkAbonent(e); }, "dev:t1", "none", false},
        {"a conference trunk's abonent",
         [this](quint64 e, quint64) { return manager->isMasterProxyTrunkAbonent(e); }, "ab:tc", "none", false},
        {"a panel abonent", [this](quint64 e, quint64) { return manager->isMasterProxyTrunkAbonent(e); }, "ab:a1",
         "none", false},
        {"no entry", [this](quint64 e, quint64) { return manager->isMasterProxyTrunkAbonent(e); }, "none", "none",
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.ask(Address(c.first), Address(c.second)), c.expected) << c.name;
    // Checked once after the whole table, since the client's list is not cleared in between and
    // would still show a request from any row.
    EXPECT_TRUE(client.Requests().empty());
}

// ---------------------------------------------------------------------------
// Diagnostics and the client's refusal

TEST_F(RulesTest, TheDiagnosticConnectionSpeaksToAListener)
{
    // The roles follow the order of the arguments: the first abonent is made to speak and the
    // second to listen.
    json speaker = RulesMember("a1");
    speaker["OperationMode"] = "ForcedSpeak";
    speaker["ConnectionState"] = "Speak";
    json listener = RulesMember("e1");
    listener["OperationMode"] = "ForcedListen";
    listener["ConnectionState"] = "Listen";
    // There is no form that only checks, so each row calls once. The refusals are those known from
    // the drops: the same abonent twice, a master proxy trunk and the links of e1 and a2 that
    // disagree. The record goes through RulesCreate, so it carries no CommutationType, unlike a
    // partner connection made by a drop.
    const struct
    {
        const char* name;
        const char* source;
        const char* other;
        bool accepted;
        std::vector<RulesRequest> requests;
    } cases[] = {
        {"two abonents", "a1", "e1", true, {RulesCreate(RulesPartner({speaker, listener}))}},
        {"an abonent with itself", "a1", "a1", false, {}},
        {"a master proxy trunk abonent", "ta", "a1", false, {}},
        {"partner links out of step", "e1", "a2", false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager->CreateDiagnosticPartnerConnection(Abonent(c.source), Abonent(c.other)), c.accepted);
        ExpectSent(c.requests);
    }
}

// An operation answers true only if the client took the request. Accepting the sources by the
// rules is not enough.
TEST_F(RulesTest, NothingSentAnswersFalse)
{
    // Each row is one that its own table above shows as accepted, so while the client refuses, the
    // client is the only reason for a false answer.
    const struct
    {
        const char* name;
        std::function<bool()> call;
    } cases[] = {
        {"a drop", [this] { return manager->connect(Addresses({"ab:e1"}), Address("ab:e2")); }},
        {"a move", [this] { return manager->connectOrRearrange(Addresses({"slot:a1:0"}), Address("slot:a1:6")); }},
        {"matrix buttons",
         [this] {
             return manager->checkConnectMatrixButtons(UiE::IntercomConnectionType::PartnerConnection,
                                                       Addresses({"button:L1:0", "button:L1:1"}), -1, false);
         }},
        {"a trunk link", [this] { return manager->checkLinkTrunkAbonent(Address("ab:ta"), Address("ab:a1"), false); }},
        {"a diagnostic connection",
         [this] { return manager->CreateDiagnosticPartnerConnection(Abonent("a1"), Abonent("e1")); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The refusing client still records what it was given. Exactly one request therefore means
        // that the operation got as far as sending and did not try again.
        client.SetRefusing(true);
        EXPECT_FALSE(c.call()) << "refused";
        EXPECT_EQ(client.Requests().size(), 1u);
        client.Clear();
        client.SetRefusing(false);
        // Repeats the same call with a willing client. It shows that the earlier false came from
        // the client and that the failed attempt left nothing behind that blocks the next one.
        EXPECT_TRUE(c.call()) << "taken";
        client.Clear();
    }
}

// ---------------------------------------------------------------------------
// The device views' connect filter

TEST_F(RulesTest, TheConnectFilterShowsTheAbonentsTheRuleAccepts)
{
    // One filter serves all rows, so each new target also has to undo what the previous one hid.
    DevAboSlotSortFilterModel filter;
    filter.setSourceDevAboSlotTreeModel(&manager->DevAboSlotTree());
    DevAboSlotTreeModel& tree = manager->DevAboSlotTree();
    const auto shown = [&](const char* deviceId) {
        // No event loop runs here, so calls queued for the filter have to be delivered by hand;
        // otherwise the rows read below could still belong to the previous target.
        QCoreApplication::sendPostedEvents(&filter, QEvent::MetaCall);
        // A device that the filter hides maps to an invalid index, and the function then returns
        // an empty list.
        const QModelIndex device = filter.mapFromSourceDataModel(tree.IndexOfEntry(manager->FindDevice(deviceId)));
        std::vector<std::string> abonents;
        // The validity test is part of the loop condition because rowCount with an invalid parent
        // would count the top-level rows instead of the device's children.
        for (int row = 0; device.isValid() && row < filter.rowCount(device); ++row)
        {
            // Maps the filtered row back to the tree, whose indexes carry the entry as their
            // internal pointer; an index of the filter itself must not be read that way.
            const auto* entry =
                static_cast<const EntryBase*>(filter.mapToSourceDataModel(filter.index(row, 0, device)).internalPointer());
            // A child that is no abonent entry gives null here and is left out of the list.
            if (const AbonentEntry* abonent = ToAbonentEntry(entry, false))
                abonents.push_back(abonent->data.abonentId.toStdString());
        }
        return abonents;
    };
    using Names = std::vector<std::string>;
    // The rows repeat the drop rules from the view's side. For e1 only e2 is left in v2, since an
    // abonent does not connect to itself; p1 stands for a1, so both abonents of v2 show. The
    // abonents of t1 never appear because t1 is a master proxy trunk, while tc of the conference
    // trunk does.
    const struct
    {
        const char* name;
        std::string target;
        Names virtualShown;
        Names trunkShown;
        Names conferenceTrunkShown;
    } cases[] = {
        {"another abonent of its device", "ab:e1", {"e2"}, {}, {"tc"}},
        {"a panel", "dev:p1", {"e1", "e2"}, {}, {"tc"}},
        {"a master proxy trunk abonent takes none", "ab:ta", {}, {}, {}},
        {"a VX-616S panel takes none", "dev:s1", {}, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Goes from the name to the address, the entry and its index in the tree, because the
        // filter expects an index of its source and not one of its own.
        const QPersistentModelIndex target(tree.IndexOfEntry(EntryFromAddress(Address(c.target))));
        ASSERT_TRUE(target.isValid());
        // Setting the target is what triggers the filtering; the three reads after it ask for the
        // devices v2, t1 and t2 in turn.
        filter.setSourceModelIdxForCheckCanConnect(target);
        EXPECT_EQ(shown("v2"), c.virtualShown);
        EXPECT_EQ(shown("t1"), c.trunkShown);
        EXPECT_EQ(shown("t2"), c.conferenceTrunkShown);
    }
    // The filter puts the connection rule to many abonents while it filters, so it must do so
    // without sending.
    EXPECT_TRUE(client.Requests().empty());
}
} // namespace
} // namespace datamanagertest
