// The slot, node and slot-in-connection objects as the intercom tree reads
// them through QML: the slot's values over channel and free slots of several
// device kinds, the navigation to the member, partner, places and abonent
// objects (each the entry's one object), the release of a slot from its
// connection as one connections change, collapsing through the editor, and
// objects whose entries are gone.

#include "SlotObjectFixture.h"

#include "EntryObjectTestSupport.h"

#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentObjects.h"
#include "entryobjects/IcomAbonentObject.h"
#include "entryobjects/IcomAbonentObjects.h"
#include "entryobjects/SlotInConnectionObject.h"
#include "entryobjects/SlotIoNodeObject.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace slotobjtest;
using entryobjecttest::ExpectReads;
using entryobjecttest::Read;

// Reads the fixture's linked entries through script expressions and compares the answers with the
// entries themselves, with the objects the getters return, and with what the editor recorded.
// Navigation starts at a slot and passes through its Io node and the place on that node to the
// member, and from there across the connection to the partner's place. Those steps need exactly
// one place on the node, so slot 5, shared by C2 and C3, serves as the ambiguous case throughout
// and slot 9 as the empty one. The two helpers use the same getters as the production objects,
// which is why results can be compared by pointer.
class SlotObjectsTest : public SlotObjectFixture
{
protected:
    QObject* MemberObject(IcomAbonentEntry& member) { return GetIcomAbonentObject(editor, member); }
    QObject* PlaceObject(SlotIoNodeEntry& node, std::size_t index = 0)
    {
        return GetSlotInConnectionObject(editor, node.slotsInConnection[index]);
    }
};

TEST_F(SlotObjectsTest, TheSlotsValuesFollowItsEntryAndItsDevice)
{
    // A second page of the panel, named as a page name would name it.
    a1->AddChannelSlotsPage();
    // Index 14 exists only once the second page has been added. A page holds twelve keys, so 14 is
    // 12 + 2: page index 1, third key, which gives the title News/3 expected below.
    SlotEntry& paged = a1->channelSlots[14];
    paged.groupDescription = QStringLiteral("News");
    // The description was written straight into the entry, so the prefix is brought up to date by
    // hand before the title is read.
    paged.UpdatePrefix();

    struct Case
    {
        const char* name;
        SlotEntry* slot;
        std::vector<Read> reads;
    };
    // The slot count belongs to the member on the slot, not to the slot itself: slot 3 reads 2
    // because A1 takes part in C1 with slots 3 and 4. Slot 5 is occupied but reads 0, since two
    // connections share it and no single member can be chosen. Free slots read 0 as well, because
    // their members hold no channel slots. A service connection is recognised from either end,
    // from A1's slot 7 and from S1's free slot.
    const std::vector<Case> cases = {
        {"panel slot in a partner connection, with a copy",
         &a1->channelSlots[3],
         {{"id", "A1.Chan.3"}, {"type", 2}, {"valid", true}, {"title", "1/4"}, {"getTitle()", "1/4"},
          {"slotType", 0}, {"occupied", true}, {"abonentId", "A1"}, {"deviceId", "D1"},
          {"deviceType", int(UiEnums::DeviceType::VX612)}, {"isVx612Like", true}, {"canSetPageNames", true},
          {"collapsed", true}, {"isServiceConnection", false}, {"getSlotsCount()", 2},
          {"getChannelPageName()", ""}, {"getChannelPageIdx()", 0}, {"isSelectorLayout()", false},
          {"isSelectorLayoutAssigned()", false}}},
        {"panel slot without connections",
         &a1->channelSlots[9],
         {{"title", "1/10"}, {"occupied", false}, {"getSlotsCount()", 0}, {"isServiceConnection", false}}},
        {"panel slot on a named second page",
         &paged,
         {{"title", "News/3"}, {"getChannelPageName()", "News"}, {"getChannelPageIdx()", 1}, {"occupied", false}}},
        {"panel slot in two connections",
         &a1->channelSlots[5],
         {{"occupied", true}, {"getSlotsCount()", 0}}},
        {"panel slot talking to a service device",
         &a1->channelSlots[7],
         {{"isServiceConnection", true}, {"getSlotsCount()", 1}}},
        {"gateway free slot",
         &b1->freeSlots[0],
         {{"id", "B1.Free.0"}, {"title", "*"}, {"slotType", 1}, {"occupied", true}, {"abonentId", "B1"},
          {"deviceId", "D2"}, {"deviceType", int(UiEnums::DeviceType::VX604)}, {"isVx612Like", false},
          {"canSetPageNames", false}, {"getSlotsCount()", 0}, {"getChannelPageName()", ""},
          {"getChannelPageIdx()", 0}, {"isServiceConnection", false}}},
        {"free slot of the service device", &s1->freeSlots[0], {{"isServiceConnection", true}}},
        // A desktop has no pages: every channel is on the first.
        {"desktop slot",
         &k1->channelSlots[3],
         {{"title", "4"}, {"getChannelPageIdx()", 0}, {"deviceType", int(UiEnums::DeviceType::Desktop)},
          {"occupied", false}}},
        {"VX-616S slot with a selector layout",
         &z1->channelSlots[0],
         {{"isSelectorLayout()", true}, {"isSelectorLayoutAssigned()", true}, {"occupied", true}}},
        {"VX-616S slot without one",
         &z1->channelSlots[1],
         {{"isSelectorLayout()", true}, {"isSelectorLayoutAssigned()", false}, {"title", "1/2"}}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        SlotObject& object = ObjectOf(*test.slot);
        ExpectReads(*engine, &object, test.reads);
        // Entry pointers reach QML as plain integers, so they are compared with the address of the
        // entry and not with an object.
        EXPECT_EQ(Run(&object, QStringLiteral("parentAbonentEntryPtr")).toULongLong(),
                  EntryAddress(test.slot->abonent));
        EXPECT_EQ(Run(&object, QStringLiteral("parentDeviceEntryPtr")).toULongLong(),
                  EntryAddress(test.slot->abonent->device));
        EXPECT_EQ(Run(&object, QStringLiteral("entryPtr")).toULongLong(), EntryAddress(test.slot));
    }
    // The selector key shows the member's title after the key position.
    const QString selectorTitle = Run(&ObjectOf(z1->channelSlots[0]), QStringLiteral("title")).toString();
    EXPECT_TRUE(selectorTitle.startsWith(QStringLiteral("1/1 "))) << selectorTitle.toStdString();
    EXPECT_EQ(selectorTitle, z1->channelSlots[0].selectorLayout->GetTitle());
}

TEST_F(SlotObjectsTest, ASlotReachesItsMemberPartnerPlacesAndAbonentAsTheEntriesOwnObjects)
{
    SlotEntry& slot = a1->channelSlots[3];
    SlotObject& object = ObjectOf(slot);
    QObject* member = MemberObject(*a1InC1);
    QObject* partner = MemberObject(*b1InC1);
    QObject* ownPlace = PlaceObject(slot.ioNode);
    // B1 has two free slots. The fixture fills the first for C1 and the second for C5, so index 0
    // is the place opposite A1's slots 3 and 4.
    QObject* partnerPlace = PlaceObject(b1->freeSlots[0].ioNode);
    ASSERT_NE(member, nullptr);
    ASSERT_NE(partner, nullptr);

    EXPECT_EQ(RunObject(&object, "getSelfIcomAbonentObject()"), member);
    EXPECT_EQ(RunObject(&object, "getPartnerIcomAbonentObject()"), partner);
    EXPECT_EQ(RunObject(&object, "checkGetSlotInConnectionObject()"), ownPlace);
    EXPECT_EQ(RunObject(&object, "getSomePartnerSlotInConnectionObject()"), partnerPlace);
    EXPECT_EQ(RunObject(&object, "getAbonentObject()"), GetAbonentObject(editor, *a1));
    // The strict comparison checks identity inside the script engine too: the list and the single
    // getter must yield the same object, not two equal ones.
    EXPECT_TRUE(Run(&object, QStringLiteral("getAbonentObjects().length === 1 && "
                                            "getAbonentObjects()[0] === getAbonentObject()"))
                    .toBool());
    EXPECT_EQ(Run(&object, QStringLiteral("getAbonentObject().abonentId")).toString(), QStringLiteral("A1"));

    // The place leads back to the slot, to the member and across to the
    // partner's place, whose slot is the partner's free slot.
    const std::vector<Read> placeReads = {
        {"id", slot.ioNode.slotsInConnection[0].id},
        {"type", 4},
        {"getTitle()", slot.ioNode.slotsInConnection[0].GetTitle()},
    };
    ExpectReads(*engine, ownPlace, placeReads);
    EXPECT_EQ(RunObject(ownPlace, "getParentSlotObject()"), &object);
    EXPECT_EQ(RunObject(ownPlace, "getSelfIcomAbonentObject()"), member);
    EXPECT_EQ(RunObject(ownPlace, "getSomePartnerSlotInConnectionObject()"), partnerPlace);
    EXPECT_EQ(RunObject(partnerPlace, "getParentSlotObject()"), GetSlotObject(editor, b1->freeSlots[0]));
    // The way across is not symmetric for a member with several slots. A1 sits on slots 3 and 4,
    // and the way back from B1 ends at the first of them. Starting from slot 3 therefore closes
    // the circle, whereas starting from slot 4 would come back to slot 3.
    EXPECT_EQ(RunObject(partnerPlace, "getSomePartnerSlotInConnectionObject()"), ownPlace)
        << "the partner's first place is A1's first slot";

    // The node that holds the place, and a node without one.
    QObject* node = GetSlotIoNodeObject(editor, slot.ioNode);
    const std::vector<Read> nodeReads = {
        {"id", "A1.Chan.3.Io"}, {"type", 3}, {"getTitle()", slot.ioNode.GetTitle()}};
    ExpectReads(*engine, node, nodeReads);
    EXPECT_EQ(RunObject(node, "getSelfIcomAbonentObject()"), member);
    EXPECT_EQ(RunObject(node, "getParentSlotObject()"), &object);
    EXPECT_EQ(RunObject(node, "checkGetSlotInConnectionObject()"), ownPlace);
    EXPECT_EQ(RunObject(node, "getSomePartnerSlotInConnectionObject()"), partnerPlace);
    // The fixture places members on Io nodes only, so the In node of the same slot is empty. It
    // finds no member and no place, yet it still knows its parent slot, since that link does not
    // depend on a connection.
    QObject* idle = GetSlotIoNodeObject(editor, slot.inNode);
    for (const char* call : {"getSelfIcomAbonentObject()", "checkGetSlotInConnectionObject()",
                             "getSomePartnerSlotInConnectionObject()"})
        EXPECT_EQ(RunObject(idle, call), nullptr) << call;
    EXPECT_EQ(RunObject(idle, "getParentSlotObject()"), &object);

    // Every call hands out the same objects.
    EXPECT_TRUE(Run(&object, QStringLiteral("getSelfIcomAbonentObject() === getSelfIcomAbonentObject() && "
                                            "checkGetSlotInConnectionObject() === "
                                            "checkGetSlotInConnectionObject()"))
                    .toBool());
}

TEST_F(SlotObjectsTest, ASlotWithoutASingleMemberLeadsNowhere)
{
    const char* const calls[] = {"getSelfIcomAbonentObject()", "getPartnerIcomAbonentObject()",
                                 "checkGetSlotInConnectionObject()", "getSomePartnerSlotInConnectionObject()"};
    // Two connections on one node, no connection at all, and a member of a
    // group (which has no partner).
    for (SlotEntry* slot : {&a1->channelSlots[5], &a1->channelSlots[9]})
    {
        SCOPED_TRACE(slot->GetId().toStdString());
        SlotObject& object = ObjectOf(*slot);
        for (const char* call : calls)
            EXPECT_EQ(RunObject(&object, call), nullptr) << call;
        // The abonent owns the slot whatever is connected there, so this step works where the
        // connection steps give null.
        EXPECT_EQ(Run(&object, QStringLiteral("getAbonentObject().abonentId")).toString(), QStringLiteral("A1"));
    }
    QObject* node = GetSlotIoNodeObject(editor, a1->channelSlots[5].ioNode);
    EXPECT_EQ(RunObject(node, "getSelfIcomAbonentObject()"), nullptr);
    EXPECT_EQ(RunObject(node, "checkGetSlotInConnectionObject()"), nullptr);
    // C2 was placed on slot 5 before the group C3, so index 1 is the group's place. A place
    // belongs to one connection, which lets it name its own member even though the node as a whole
    // cannot.
    QObject* groupPlace = PlaceObject(a1->channelSlots[5].ioNode, 1);
    EXPECT_EQ(RunObject(groupPlace, "getSomePartnerSlotInConnectionObject()"), nullptr) << "a group has no partner";
    EXPECT_NE(RunObject(groupPlace, "getSelfIcomAbonentObject()"), nullptr);
}

TEST_F(SlotObjectsTest, TheSelectorKeyOfAVx616SSlotStandsForTheMemberItShows)
{
    SlotObject& object = ObjectOf(z1->channelSlots[0]);
    // Z1 has a member of its own on this slot in C5, but the selector layout takes precedence and
    // the slot answers with B1's member, which the layout links to.
    EXPECT_EQ(RunObject(&object, "getSelfIcomAbonentObject()"), MemberObject(*b1InC5));
    EXPECT_EQ(Run(&object, QStringLiteral("getSlotsCount()")).toInt(), 0) << "the shown member sits on a free slot";
    // The second key has neither a layout nor a connection, so there is nothing to stand for.
    EXPECT_EQ(RunObject(&ObjectOf(z1->channelSlots[1]), "getSelfIcomAbonentObject()"), nullptr);
}

TEST_F(SlotObjectsTest, RemovingTheAssignmentSendsTheMembersConnectionWithAPermanentFreeSlot)
{
    SlotObject& object = ObjectOf(a1->channelSlots[3]);
    // The call returns the id of the request it sent, which is positive and is matched against the
    // recorded request further down.
    const int id = Run(&object, QStringLiteral("removeSlotAssignment()")).toInt();
    EXPECT_GT(id, 0);
    // Every member's id and type; only the released member's "Slot".
    const std::wstring expected = Canonical(LR"([{
        "Id": "C1", "ConnectionType": "PartnerConnection", "CustomAttributeValues": {},
        "Abonents": [
            {"AbonentId": "A1", "Type": "Abonent", "Slot": {"SlotType": "Permanent", "Slots": []}},
            {"AbonentId": "B1", "Type": "Abonent"}
        ]}])");
    EXPECT_EQ(SentConnectionChanges(), std::vector<std::wstring>{expected});
    const auto sent = editor.client.Requests(L"ChangeOrvIntercomConnections");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().id, id);

    // A refusing client's -1 comes back as it is.
    editor.client.SetRefusing(true);
    EXPECT_EQ(Run(&object, QStringLiteral("removeSlotAssignment()")).toInt(), -1);
    editor.client.SetRefusing(false);
    // The requests recorded so far are dropped, so that the empty check at the end speaks for the
    // two calls below alone.
    editor.client.Clear();

    // Nothing to release: two connections on the node, none at all.
    for (SlotEntry* slot : {&a1->channelSlots[5], &a1->channelSlots[9]})
        EXPECT_EQ(Run(&ObjectOf(*slot), QStringLiteral("removeSlotAssignment()")).toInt(), -1) << slot->GetId().toStdString();
    EXPECT_TRUE(editor.client.Requests().empty());
}

TEST_F(SlotObjectsTest, CollapsingGoesThroughTheEditorAndSignalsOnlyWhatTheSlotTook)
{
    SlotEntry& slot = a1->channelSlots[3];
    SlotObject& object = ObjectOf(slot);
    QSignalSpy collapsedChanged(&object, &SlotObject::collapsedChanged);
    const auto write = [&](bool value) {
        Run(&object, QStringLiteral("collapsed = %1").arg(value ? QStringLiteral("true") : QStringLiteral("false")));
    };

    // Slots start out collapsed, so writing true changes nothing and must not reach the editor.
    write(true);
    EXPECT_TRUE(editor.collapsedSlots.empty()) << "the current value asks nothing";
    EXPECT_EQ(collapsedChanged.count(), 0);

    write(false);
    ASSERT_EQ(editor.collapsedSlots.size(), 1u);
    // The editor receives the slot's id together with the wanted state. The object signals after
    // the slot entry has taken the new value, so one accepted write makes one signal.
    EXPECT_EQ(editor.collapsedSlots[0], std::make_pair(slot.GetId(), false));
    EXPECT_EQ(collapsedChanged.count(), 1);
    EXPECT_FALSE(Run(&object, QStringLiteral("collapsed")).toBool());

    // An editor that did not store the flag leaves the property as it was.
    editor.refuseSlotCollapse = true;
    write(true);
    // The editor records the refused attempt as well, hence two entries in its list, but the
    // signal count stays at 1 and the property still reads false. Signalling on the attempt would
    // make the tree show a state that was not stored.
    EXPECT_EQ(editor.collapsedSlots.size(), 2u);
    EXPECT_EQ(collapsedChanged.count(), 1);
    EXPECT_FALSE(Run(&object, QStringLiteral("collapsed")).toBool());
}

TEST_F(SlotObjectsTest, ObjectsOfRemovedEntriesTouchNothing)
{
    SlotEntry& slot = a1->channelSlots[3];
    SlotObject* object = &ObjectOf(slot);
    QObject* node = GetSlotIoNodeObject(editor, slot.ioNode);
    QObject* place = PlaceObject(slot.ioNode);
    // The spy has to exist before the panel is destroyed, or the signal for the loss would be
    // missed.
    QSignalSpy validChanged(object, &OrvBaseObject::validChanged);

    // The panel goes, as when the device list reloads; the connections stay.
    devices.front().reset();

    // Without an entry the reads fall back to fixed values: empty text, zero, false, or the None
    // device type. The exception is occupied, which reads true. From here on the slot reference
    // and a1 are dangling, so the checks go through the objects alone.
    const std::vector<Read> slotReads = {
        {"valid", false}, {"id", ""}, {"entryPtr", 0}, {"title", ""}, {"getTitle()", ""},
        {"slotType", 0}, {"occupied", true}, {"abonentId", ""}, {"deviceId", ""},
        {"deviceType", int(UiEnums::DeviceType::None)}, {"isVx612Like", false}, {"canSetPageNames", false},
        {"collapsed", false}, {"isServiceConnection", false}, {"parentDeviceEntryPtr", 0},
        {"parentAbonentEntryPtr", 0}, {"getSlotsCount()", 0}, {"getChannelPageName()", ""},
        {"getChannelPageIdx()", 0}, {"isSelectorLayout()", false}, {"isSelectorLayoutAssigned()", false},
        {"getAbonentObjects().length", 0}, {"removeSlotAssignment()", -1},
    };
    ExpectReads(*engine, object, slotReads);
    for (const char* call : {"getSelfIcomAbonentObject()", "getPartnerIcomAbonentObject()",
                             "checkGetSlotInConnectionObject()", "getSomePartnerSlotInConnectionObject()",
                             "getAbonentObject()"})
        EXPECT_EQ(RunObject(object, call), nullptr) << call;
    Run(object, QStringLiteral("collapsed = false"));
    EXPECT_TRUE(editor.collapsedSlots.empty());
    EXPECT_TRUE(editor.client.Requests().empty());

    // The node and the place share these calls and lose their entries together with the slot, so
    // both must give the same empty answers, including for the parent slot.
    for (QObject* other : {node, place})
    {
        EXPECT_FALSE(Run(other, QStringLiteral("valid")).toBool());
        EXPECT_EQ(Run(other, QStringLiteral("getTitle()")).toString(), QString());
        EXPECT_EQ(Run(other, QStringLiteral("id")).toString(), QString());
        for (const char* call : {"getSelfIcomAbonentObject()", "getParentSlotObject()",
                                 "getSomePartnerSlotInConnectionObject()"})
            EXPECT_EQ(RunObject(other, call), nullptr) << call;
    }
    EXPECT_EQ(RunObject(node, "checkGetSlotInConnectionObject()"), nullptr);

    // The partner's side now reaches a member whose places are gone.
    EXPECT_EQ(RunObject(PlaceObject(b1->freeSlots[0].ioNode), "getSomePartnerSlotInConnectionObject()"), nullptr);

    // Running the event loop delivers signals that may still be queued before they are counted, so
    // the loss is reported once and not repeated later.
    QCoreApplication::processEvents();
    EXPECT_EQ(validChanged.count(), 1);
}
} // namespace
