#include "EntryHarness.h"

#include "entries/EntryCasts.h"
#include "entries/MatrixGroupEntry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace entrytest;
using UiEnums::IntercomConnectionType;

// Device D (desktop, one abonent A with channel slots S0, S1 and free slots
// F0, F1) and device E (abonents B and C, one free slot each), in four
// connections:
//   "b" partner: A on S0.In and S0.Out (one member, two places), B on B.F0.Io
//   "a" partner: A on S1.Io, C on C.F0.Io
//   "c" group:   A on F0.Io, B on B.F0.Io, C on C.F0.Io
//   "d" partner: A alone on F1.Out
class EntryNavigationTest : public ::testing::Test
{
protected:
    EntryNavigationTest()
    {
        d = std::make_unique<DeviceEntry>(MakeDesktop("D", 2, 1), DeviceStateData{}, 0);
        e = std::make_unique<DeviceEntry>(MakeDevice("E", UiEnums::DeviceType::None), DeviceStateData{}, 1);
        a = &AddAbonent(*d, "A");
        b = &AddAbonent(*e, "B");
        c = &AddAbonent(*e, "C");
        f0 = &AddFreeSlot(*a);
        f1 = &AddFreeSlot(*a);
        SlotEntry& bFree = AddFreeSlot(*b);
        SlotEntry& cFree = AddFreeSlot(*c);
        s0 = &a->channelSlots[0];
        s1 = &a->channelSlots[1];

        connB = std::make_unique<IcomConnectionEntry>(MakeConnection("b", IntercomConnectionType::PartnerConnection));
        connA = std::make_unique<IcomConnectionEntry>(MakeConnection(
            "a", IntercomConnectionType::PartnerConnection, UiEnums::IntercomCommutationType::Admin));
        connC = std::make_unique<IcomConnectionEntry>(MakeConnection("c", IntercomConnectionType::GroupConnection));
        connD = std::make_unique<IcomConnectionEntry>(MakeConnection("d", IntercomConnectionType::PartnerConnection));

        mAb = &AddMember(*connB, *a);
        mBb = &AddMember(*connB, *b);
        pS0In = &Place(s0->inNode, *mAb);
        pS0Out = &Place(s0->outNode, *mAb);
        Place(bFree.ioNode, *mBb);

        mAa = &AddMember(*connA, *a);
        mCa = &AddMember(*connA, *c);
        pS1Io = &Place(s1->ioNode, *mAa);
        Place(cFree.ioNode, *mCa);

        mAc = &AddMember(*connC, *a);
        mBc = &AddMember(*connC, *b);
        mCc = &AddMember(*connC, *c);
        pF0Io = &Place(f0->ioNode, *mAc);
        Place(bFree.ioNode, *mBc);
        Place(cFree.ioNode, *mCc);

        mAd = &AddMember(*connD, *a);
        pF1Out = &Place(f1->outNode, *mAd);
    }

    std::unique_ptr<DeviceEntry> d, e;
    std::unique_ptr<IcomConnectionEntry> connA, connB, connC, connD;
    AbonentEntry *a, *b, *c;
    SlotEntry *s0, *s1, *f0, *f1;
    IcomAbonentEntry *mAb, *mBb, *mAa, *mCa, *mAc, *mBc, *mCc, *mAd;
    SlotInConnectionEntry *pS0In, *pS0Out, *pS1Io, *pF0Io, *pF1Out;
};

std::vector<QString> Ids(const std::vector<const IcomAbonentEntry*>& members)
{
    std::vector<QString> ids;
    for (const auto* member : members)
        ids.push_back(member->id);
    return ids;
}

TEST_F(EntryNavigationTest, EnumerationsVisitInTreeOrder)
{
    std::vector<QString> slotIds;
    a->EnumerateSlots([&](const SlotEntry& slot) { slotIds.push_back(slot.GetId()); });
    EXPECT_EQ(slotIds, (std::vector<QString>{"A.Chan.0", "A.Chan.1", "A.Free.0", "A.Free.1"}));

    std::vector<QString> nodes;
    a->EnumerateSlotIoNodes([&](const SlotIoNodeEntry& node) { nodes.push_back(node.GetId()); });
    ASSERT_EQ(nodes.size(), 12u);
    EXPECT_EQ(nodes[0], "A.Chan.0.In");
    EXPECT_EQ(nodes[1], "A.Chan.0.Out");
    EXPECT_EQ(nodes[2], "A.Chan.0.Io");
    EXPECT_EQ(nodes[11], "A.Free.1.Io");

    // One member standing on two nodes is two places but one connection.
    std::vector<const SlotInConnectionEntry*> places;
    a->EnumerateSlotsInConnections([&](const SlotInConnectionEntry& place) { places.push_back(&place); });
    EXPECT_EQ(places, (std::vector<const SlotInConnectionEntry*>{pS0In, pS0Out, pS1Io, pF0Io, pF1Out}));
    EXPECT_EQ(pS0In->id, "A.Chan.0.In.0.b.A");

    std::vector<const IcomAbonentEntry*> members;
    a->EnumerateConnections([&](const IcomAbonentEntry& member) { members.push_back(&member); });
    EXPECT_EQ(Ids(members), (std::vector<QString>{"b.A", "a.A", "c.A", "d.A"}));

    std::vector<const IcomAbonentEntry*> slotMembers;
    s0->EnumerateConnections([&](const IcomAbonentEntry& member) { slotMembers.push_back(&member); });
    EXPECT_EQ(Ids(slotMembers), (std::vector<QString>{"b.A"}));
}

TEST_F(EntryNavigationTest, UntilFormsStopAtTheFirstTrue)
{
    struct Case
    {
        const char* name;
        std::function<bool(std::vector<QString>&)> run;
        bool result;
        std::vector<QString> visited;
    };
    const std::vector<Case> cases = {
        {"connections, stop at second",
         [&](auto& seen) {
             return a->EnumerateConnectionsUntil([&](const IcomAbonentEntry& m) {
                 seen.push_back(m.id);
                 return m.id == "a.A";
             });
         },
         true, {"b.A", "a.A"}},
        {"connections, never true",
         [&](auto& seen) {
             return a->EnumerateConnectionsUntil([&](const IcomAbonentEntry& m) {
                 seen.push_back(m.id);
                 return false;
             });
         },
         false, {"b.A", "a.A", "c.A", "d.A"}},
        {"places, stop at first",
         [&](auto& seen) {
             return a->EnumerateSlotsInConnectionsUntil([&](const SlotInConnectionEntry& p) {
                 seen.push_back(p.id);
                 return true;
             });
         },
         true, {"A.Chan.0.In.0.b.A"}},
        {"nodes, stop at first Out",
         [&](auto& seen) {
             return a->EnumerateSlotIoNodesUntil([&](const SlotIoNodeEntry& n) {
                 seen.push_back(n.GetId());
                 return n.direction == UiEnums::IntercomIoMode::Out;
             });
         },
         true, {"A.Chan.0.In", "A.Chan.0.Out"}},
        {"member places, stop at second",
         [&](auto& seen) {
             return mAb->EnumerateSlotsInConnectionsUntil([&](const SlotInConnectionEntry& p) {
                 seen.push_back(p.id);
                 return seen.size() == 2;
             });
         },
         true, {"A.Chan.0.In.0.b.A", "A.Chan.0.Out.0.b.A"}},
    };
    for (const auto& row : cases)
    {
        std::vector<QString> seen;
        EXPECT_EQ(row.run(seen), row.result) << row.name;
        EXPECT_EQ(seen, row.visited) << row.name;
    }
}

TEST_F(EntryNavigationTest, Lookups)
{
    EXPECT_TRUE(a->HasAnyConnections());
    EXPECT_EQ(a->GetSelfInGroup("b"), nullptr);
    EXPECT_EQ(a->GetSelfInGroup("c"), mAc);
    EXPECT_EQ(a->GetAllIcomConnectionIds(true), (QList<QString>{"a", "b", "d"}));
    EXPECT_EQ(a->GetAllIcomConnectionIds(false), (QList<QString>{"a", "b", "c", "d"}));
    EXPECT_EQ(a->GetSlotsInPartnerConnectionsWithAbonent("B"),
              (std::set<const SlotInConnectionEntry*>{pS0In, pS0Out}));
    EXPECT_TRUE(a->GetSlotsInPartnerConnectionsWithAbonent("C").contains(pS1Io));
    EXPECT_EQ(a->GetSlotsCount(), 4u);

    EXPECT_EQ(mAb->GetPartner(), mBb);
    EXPECT_EQ(mAc->GetPartner(), nullptr) << "a group has no partner";
    EXPECT_EQ(mAd->GetPartner(), nullptr) << "a partner connection of one";
    EXPECT_EQ(mAb->GetAbonentEntry(), a);
    EXPECT_EQ(mAb->CheckGetOnlyOneSlot(), nullptr) << "two places in one slot";
    EXPECT_EQ(mAa->CheckGetOnlyOneSlot(), s1);

    EXPECT_EQ(s0->CountConnectedIoNodes(), 2);
    EXPECT_EQ(s0->GetMainIoNode(), nullptr);
    EXPECT_EQ(s0->GetIcomAbonentEntry(), nullptr);
    EXPECT_EQ(s1->GetMainIoNode(), &s1->ioNode);
    EXPECT_EQ(s1->GetIcomAbonentEntry(), mAa);
    EXPECT_EQ(s1->GetPartnerIcomAbonentEntry(), mCa);
    EXPECT_TRUE(s1->HasAdminConnection());
    EXPECT_FALSE(f0->HasAdminConnection());
    EXPECT_EQ(s1->GetSomePartnerSlotInConnection(), LinkedEntry(mCa->slotsInConnection[0]));
    EXPECT_TRUE(s1->ioNode.IsMainIoNode());

    // Collapsed: only nodes with connections are shown; expanded: all three.
    EXPECT_EQ(s0->GetShownIoNode(0), &s0->inNode);
    EXPECT_EQ(s0->GetShownIoNode(1), &s0->outNode);
    EXPECT_EQ(s0->GetShownIoNode(2), nullptr);
    s1->collapsed = false;
    EXPECT_EQ(s1->CountConnectedIoNodes(), 3);
    EXPECT_EQ(s1->GetMainIoNode(), nullptr);
    EXPECT_EQ(s1->GetShownIoNode(2), &s1->ioNode);
    EXPECT_EQ(s1->ioNode.GetIoState(), 2);
    s1->collapsed = true;

    EXPECT_EQ(f1->outNode.GetIoState(), 0) << "only the output node is connected";
    EXPECT_EQ(s0->outNode.GetIoState(), 1) << "the input node is connected too";
    EXPECT_EQ(s0->ioNode.GetIoState(), 1);
}

TEST_F(EntryNavigationTest, CastsWithAndWithoutFollow)
{
    using Cast = std::function<const EntryBase*(const EntryBase*, bool)>;
    const Cast toAbonent = [](const EntryBase* x, bool f) { return ToAbonentEntry(x, f); };
    const Cast toDevice = [](const EntryBase* x, bool f) { return ToDeviceEntry(x, f); };
    const Cast toSlot = [](const EntryBase* x, bool f) { return ToSlotEntry(x, f); };
    const Cast toNode = [](const EntryBase* x, bool f) { return ToSlotIoNodeEntry(x, f); };
    const Cast toPlace = [](const EntryBase* x, bool f) { return ToSlotInConnectionEntry(x, f); };
    const Cast toMember = [](const EntryBase* x, bool f) { return ToIcomAbonentEntry(x, f); };
    struct Case
    {
        const char* name;
        const Cast& cast;
        const EntryBase* from;
        const EntryBase* followed;
        const EntryBase* plain;
    };
    const std::vector<Case> cases = {
        {"abonent of itself", toAbonent, a, a, a},
        {"abonent of a one-abonent device", toAbonent, d.get(), a, nullptr},
        {"abonent of a two-abonent device", toAbonent, e.get(), nullptr, nullptr},
        {"abonent of a slot", toAbonent, s0, a, nullptr},
        {"abonent of a node", toAbonent, &s0->outNode, a, nullptr},
        {"abonent of a place", toAbonent, pF0Io, a, nullptr},
        {"abonent of a member", toAbonent, mAa, nullptr, nullptr},
        {"abonent of null", toAbonent, nullptr, nullptr, nullptr},
        {"device of an abonent", toDevice, b, e.get(), nullptr},
        {"device of a place", toDevice, pS1Io, d.get(), nullptr},
        {"device of a connection", toDevice, connA.get(), nullptr, nullptr},
        {"slot of a node", toSlot, &s1->ioNode, s1, nullptr},
        {"slot of a place", toSlot, pF1Out, f1, nullptr},
        {"slot of an abonent", toSlot, a, nullptr, nullptr},
        {"node of a slot with one connected node", toNode, s1, &s1->ioNode, nullptr},
        {"node of a slot with two connected nodes", toNode, s0, nullptr, nullptr},
        {"node of a place", toNode, pS0Out, &s0->outNode, nullptr},
        {"place of a slot", toPlace, s1, pS1Io, nullptr},
        {"place of a node", toPlace, &f0->ioNode, pF0Io, nullptr},
        {"place of an empty node", toPlace, &f0->inNode, nullptr, nullptr},
        {"member of itself", toMember, mBb, mBb, mBb},
        {"member of a slot", toMember, s1, mAa, nullptr},
        {"member of a slot without main node", toMember, s0, nullptr, nullptr},
        {"member of a node", toMember, &s1->ioNode, mAa, nullptr},
        {"member of a place", toMember, pF0Io, mAc, nullptr},
        {"member of an abonent", toMember, a, nullptr, nullptr},
    };
    for (const auto& row : cases)
    {
        EXPECT_EQ(row.cast(row.from, true), row.followed) << row.name;
        EXPECT_EQ(row.cast(row.from, false), row.plain) << row.name;
    }
    MatrixGroupEntry group(MatrixGroupData{}, 0);
    EXPECT_EQ(ToIntercomBaseEntry(&group), nullptr);
    EXPECT_EQ(ToIntercomBaseEntry(pS0In), pS0In);
    EXPECT_EQ(ToMatrixButtonEntry(&group), nullptr);
    EXPECT_EQ(ToMatrixButtonEntry(nullptr), nullptr);
}

TEST(EntryStructureTest, PagesAndIdsByDeviceType)
{
    DeviceEntry emptyDesktop(MakeDesktop("D0", 3, 0), DeviceStateData{}, 0);
    AbonentEntry& desk = AddAbonent(emptyDesktop, "desk");
    EXPECT_TRUE(desk.hasChannelSlots);
    EXPECT_TRUE(desk.channelSlots.empty());
    EXPECT_TRUE(emptyDesktop.alwaysOneAbonent);

    DeviceEntry panel(MakeDevice("P", UiEnums::DeviceType::VX616S), DeviceStateData{}, 0);
    EXPECT_TRUE(panel.isVx616S);
    EXPECT_TRUE(panel.isVx6xx);
    AbonentEntry& p = AddAbonent(panel, "p1");
    ASSERT_EQ(p.channelSlots.size(), 12u);
    EXPECT_EQ(p.slotsPerPage, 12u);
    for (std::uint64_t n = 0; n < 12; ++n)
    {
        EXPECT_EQ(p.channelSlots[n].number, n);
        EXPECT_EQ(p.channelSlots[n].GetId(), QStringLiteral("p1.Chan.%1").arg(n));
    }
    const SlotEntry& slot = p.channelSlots[0];
    EXPECT_EQ(slot.inNode.direction, UiEnums::IntercomIoMode::In);
    EXPECT_EQ(slot.outNode.direction, UiEnums::IntercomIoMode::Out);
    EXPECT_EQ(slot.ioNode.direction, UiEnums::IntercomIoMode::Io);
    EXPECT_TRUE(slot.ioNode.GetId().endsWith(".Io"));
    EXPECT_TRUE(slot.collapsed);
    ASSERT_TRUE(p.CanAddChannelSlotsPage());
    p.AddChannelSlotsPage();
    ASSERT_EQ(p.channelSlots.size(), 24u);
    EXPECT_EQ(p.channelSlots[23].GetId(), "p1.Chan.23");
    EXPECT_EQ(&p.channelSlots[0], &slot) << "slots never move";

    DeviceEntry dect(MakeDevice("X", UiEnums::DeviceType::DECT), DeviceStateData{}, 0);
    AbonentData router = MakeAbonent("r");
    AbonentDectSpecificData routerData;
    routerData.dectAbonentType = UiEnums::DectAbonentType::Router;
    router.specific = routerData;
    AbonentEntry& r = dect.abonents.emplace_back(dect, router, 0);
    EXPECT_FALSE(r.hasChannelSlots);
    EXPECT_TRUE(r.channelSlots.empty());
}

TEST(EntryStructureTest, DirectionFollowsTheAbonentBeforeTheNode)
{
    struct Case
    {
        UiEnums::AudioIoMode mode;
        std::optional<SignalDirection> expected;
    };
    const Case cases[] = {
        {UiEnums::AudioIoMode::MonoIn, SignalDirection::Input},
        {UiEnums::AudioIoMode::StereoOut, SignalDirection::Output},
        {UiEnums::AudioIoMode::MonoIo, std::nullopt},
        {UiEnums::AudioIoMode::Default, std::nullopt},
    };
    for (const auto& row : cases)
    {
        DeviceEntry device(MakeDesktop("D", 1, 1), DeviceStateData{}, 0);
        AbonentEntry& abonent = AddAbonent(device, "A", row.mode);
        const SlotEntry& slot = abonent.channelSlots[0];
        EXPECT_EQ(abonent.GetDirection(), row.expected) << int(row.mode);
        EXPECT_EQ(device.GetDirection(), row.expected) << "a one-abonent device";
        if (row.expected)
        {
            EXPECT_EQ(slot.GetDirection(), row.expected);
            EXPECT_EQ(slot.outNode.GetDirection(), row.expected) << "the abonent's direction wins";
        }
        else
        {
            // Without an abonent direction the unconnected slot's main node
            // is the Io node, and each node reports its own.
            EXPECT_EQ(slot.GetMainIoNode(), &slot.ioNode);
            EXPECT_EQ(slot.GetDirection(), std::nullopt);
            EXPECT_EQ(slot.inNode.GetDirection(), SignalDirection::Input);
            EXPECT_EQ(slot.outNode.GetDirection(), SignalDirection::Output);
        }
    }
    DeviceEntry device(MakeDesktop("D", 1, 1), DeviceStateData{}, 0);
    AbonentEntry& in = AddAbonent(device, "in", UiEnums::AudioIoMode::MonoIn);
    EXPECT_EQ(in.channelSlots[0].GetMainIoNode(), &in.channelSlots[0].inNode);
}
} // namespace
