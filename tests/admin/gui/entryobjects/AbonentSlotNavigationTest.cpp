// The abonent object's way to its connection member objects and slot
// objects as the panel views and the connection lists use it: every member
// once (also through the device object of a one-abonent device, and as a
// bindable property), the slot a panel key stands for on the panel's current
// page, and the free slot of a connection.

#include "SlotObjectFixture.h"

#include "QtTestApp.h"
#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentObjects.h"
#include "entryobjects/DeviceObject.h"
#include "entryobjects/IcomAbonentObject.h"
#include "entryobjects/IcomAbonentObjects.h"

#include <QtCore/QVariantList>

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace slotobjtest;

class AbonentSlotNavigationTest : public SlotObjectFixture
{
protected:
    AbonentObject& AbonentOf(AbonentEntry& abonent) { return *GetAbonentObject(editor, abonent); }

    // The entry addresses of the objects an expression gives, in order.
    std::vector<quint64> Addresses(QObject* scope, const char* expression)
    {
        std::vector<quint64> addresses;
        const QVariantList list =
            Run(scope, QStringLiteral("%1.map(o => o.entryPtr)").arg(QString::fromLatin1(expression))).toList();
        for (const QVariant& value : list)
            addresses.push_back(value.toULongLong());
        return addresses;
    }

    // The channel slot number `getChannelSlot` gives, -1 for null.
    long long ChannelSlotNumber(AbonentEntry& abonent, int channel)
    {
        QObject* slot = Run(&AbonentOf(abonent), QStringLiteral("getChannelSlot(%1)").arg(channel)).value<QObject*>();
        if (slot == nullptr)
            return -1;
        for (const SlotEntry& candidate : abonent.channelSlots)
            if (EntryAddress(&candidate) == Run(slot, QStringLiteral("entryPtr")).toULongLong())
                return static_cast<long long>(candidate.number);
        ADD_FAILURE() << "not a channel slot of the abonent";
        return -2;
    }
};

TEST_F(AbonentSlotNavigationTest, EveryMemberOfTheAbonentsConnectionsComesOnce)
{
    const auto members = [](const IcomConnectionEntry* connection, std::size_t index) {
        return EntryAddress(&connection->members[index]);
    };
    // A1 stands in C1 on two slots, in C2 and the group C3 on one node, and
    // in C4; B1 on two free slots; the desktop abonent nowhere.
    const std::vector<quint64> a1Members = {members(c1, 0), members(c2, 0), members(c3, 0), members(c4, 0)};
    const std::vector<quint64> b1Members = {members(c1, 1), members(c5, 1)};
    AbonentObject& a1Object = AbonentOf(*a1);
    EXPECT_EQ(Addresses(&a1Object, "getAllIcomAbonentObjects()"), a1Members);
    EXPECT_EQ(Addresses(&a1Object, "allIcomAbonents"), a1Members);
    EXPECT_EQ(Addresses(&AbonentOf(*b1), "allIcomAbonents"), b1Members);
    EXPECT_TRUE(Addresses(&AbonentOf(*k1), "allIcomAbonents").empty());
    EXPECT_TRUE(Run(&a1Object, QStringLiteral("allIcomAbonents[0] === getAllIcomAbonentObjects()[0]")).toBool())
        << "the members' own objects";
    // The panel shows its one abonent: its object lists the same members.
    QObject* device = RunObject(&a1Object, "getParentDeviceObject()");
    EXPECT_EQ(Addresses(device, "getAllIcomAbonentObjects()"), a1Members);
}

TEST_F(AbonentSlotNavigationTest, ABindingToTheMembersFollowsTheAbonentsConnections)
{
    auto view = qttest::CreateFromQml(*engine, QStringLiteral(R"(
import QtQml
QtObject {
    property QtObject abonent
    property int shown: abonent ? abonent.allIcomAbonents.length : -1
}
)"));
    view->setProperty("abonent", QVariant::fromValue(static_cast<QObject*>(&AbonentOf(*a1))));
    EXPECT_EQ(view->property("shown").toInt(), 4);

    // The data manager puts A1 on its slot 9 in a new connection and tells
    // the abonent.
    IcomConnectionEntry& added = AddConnection(QStringLiteral("C6"), IntercomConnectionType::PartnerConnection);
    OnChannelSlots(added, *a1, {9});
    a1->OnConnectionsChanged();
    EXPECT_EQ(view->property("shown").toInt(), 5);
}

TEST_F(AbonentSlotNavigationTest, TheKeptMembersFollowConnectionsAddedAndRemoved)
{
    const auto member = [](const IcomConnectionEntry* connection, std::size_t index) {
        return EntryAddress(&connection->members[index]);
    };
    AbonentObject& a1Object = AbonentOf(*a1);
    ASSERT_EQ(Addresses(&a1Object, "allIcomAbonents"),
              (std::vector<quint64>{member(c1, 0), member(c2, 0), member(c3, 0), member(c4, 0)}));

    IcomConnectionEntry& added = AddConnection(QStringLiteral("C6"), IntercomConnectionType::PartnerConnection);
    OnChannelSlots(added, *a1, {9});
    a1->OnConnectionsChanged();
    EXPECT_EQ(Addresses(&a1Object, "allIcomAbonents"),
              (std::vector<quint64>{member(c1, 0), member(c2, 0), member(c3, 0), member(c4, 0), member(&added, 0)}));

    // C4 goes with its members' entries; their objects stay behind, no
    // longer valid.
    for (IcomAbonentEntry& gone : c4->members)
        (void)GetIcomAbonentObject(editor, gone);
    std::vector<IcomAbonentObject*> left;
    for (IcomAbonentEntry& gone : c4->members)
        left.push_back(qobject_cast<IcomAbonentObject*>(gone.object));
    connections[3].reset();
    a1->OnConnectionsChanged();
    EXPECT_EQ(Addresses(&a1Object, "allIcomAbonents"),
              (std::vector<quint64>{member(c1, 0), member(c2, 0), member(c3, 0), member(&added, 0)}));
    for (IcomAbonentObject* object : left)
        delete object;

    // A member object deleted before the abonent hears of any change: the
    // list never holds the deleted one.
    IcomAbonentObject* first = a1Object.allIcomAbonents().value(0);
    ASSERT_NE(first, nullptr);
    delete first;
    const QList<IcomAbonentObject*> objects = a1Object.allIcomAbonents();
    ASSERT_EQ(objects.size(), 4);
    // The member's own object made anew (the allocator may reuse the address).
    ASSERT_NE(c1->members[0].object, nullptr);
    EXPECT_EQ(objects[0], c1->members[0].object);
    EXPECT_EQ(objects[0]->getEntryPtr(), &c1->members[0]);
    EXPECT_EQ(Addresses(&a1Object, "allIcomAbonents").front(), member(c1, 0));
}

TEST_F(AbonentSlotNavigationTest, APanelKeyOnTheCurrentPageFindsItsChannelSlot)
{
    // A VX-616 panel beside the fixture's VX-612, both with two pages.
    DeviceData vx616Data = MakeDevice(QStringLiteral("D6"), UiEnums::DeviceType::VX616);
    vx616Data.specific = Vx6xxPanelData{};
    AbonentEntry& v1 = entrytest::AddAbonent(AddDevice(std::move(vx616Data)), QStringLiteral("V1"));
    for (AbonentEntry* abonent : {a1, &v1})
        abonent->AddChannelSlotsPage();
    ASSERT_EQ(a1->channelSlots.size(), 24u);
    ASSERT_EQ(v1.channelSlots.size(), 28u);
    EXPECT_EQ(RunObject(&AbonentOf(*a1), "getChannelSlot(3)"), GetSlotObject(editor, a1->channelSlots[3]))
        << "the slot's own object";

    struct Case
    {
        AbonentEntry* abonent;
        unsigned int page;
        int channel;
        long long slot; // -1: none
    };
    const Case cases[] = {
        // VX-612: 12 channel keys per page, the keys from the 13th on sit
        // past the service channel's key.
        {a1, 0, 0, 0}, {a1, 0, 11, 11}, {a1, 0, 12, 12},
        {a1, 1, 0, 12}, {a1, 1, 11, 23}, {a1, 1, 12, -1},
        {a1, 0, -1, -1}, {a1, 0, 24, -1}, {a1, 1, 24, -1},
        // VX-616: 14 channel keys per page.
        {&v1, 0, 13, 13}, {&v1, 0, 14, 14}, {&v1, 1, 0, 14}, {&v1, 1, 13, 27}, {&v1, 1, 14, -1},
        // Devices without panel pages take the channel as the slot.
        {k1, 0, 3, 3}, {k1, 0, 4, -1},
        {b1, 0, 0, -1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(::testing::Message() << test.abonent->data.abonentId.toStdString() << " page " << test.page
                                          << " channel " << test.channel);
        Run(&AbonentOf(*test.abonent), QStringLiteral("{ var d = getParentDeviceObject(); "
                                                      "if (d.currentPage !== undefined) d.currentPage = %1; }")
                                           .arg(test.page));
        EXPECT_EQ(ChannelSlotNumber(*test.abonent, test.channel), test.slot);
    }
}

TEST_F(AbonentSlotNavigationTest, TheFreeSlotOfAConnectionIsTheOneItsMemberSitsOn)
{
    AbonentObject& b1Object = AbonentOf(*b1);
    EXPECT_EQ(RunObject(&b1Object, "getFreeChannelSlot('C1')"), GetSlotObject(editor, b1->freeSlots[0]));
    EXPECT_EQ(RunObject(&b1Object, "getFreeChannelSlot('C5')"), GetSlotObject(editor, b1->freeSlots[1]));
    for (const char* call : {"getFreeChannelSlot('C2')", "getFreeChannelSlot('')", "getFreeChannelSlot('c1')"})
        EXPECT_EQ(RunObject(&b1Object, call), nullptr) << call;
    // A1 sits on channel slots only.
    EXPECT_EQ(RunObject(&AbonentOf(*a1), "getFreeChannelSlot('C1')"), nullptr);
}

TEST_F(AbonentSlotNavigationTest, AnAbonentThatIsGoneFindsNothing)
{
    AbonentObject* orphan = &AbonentOf(*b1);
    Run(orphan, QStringLiteral("valid"));
    gateway->abonents.erase(gateway->abonents.begin());
    ASSERT_FALSE(orphan->valid());
    EXPECT_TRUE(Addresses(orphan, "getAllIcomAbonentObjects()").empty());
    EXPECT_TRUE(Addresses(orphan, "allIcomAbonents").empty());
    EXPECT_EQ(RunObject(orphan, "getChannelSlot(0)"), nullptr);
    EXPECT_EQ(RunObject(orphan, "getFreeChannelSlot('C1')"), nullptr);
}
} // namespace
