#include "EntryHarness.h"

#include "entries/EntryCasts.h"
#include "entries/SelectorLayoutEntry.h"
#include "entries/MatrixButtonEntry.h"
#include "entries/MatrixGroupEntry.h"
#include "objects/OrvBaseObject.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
using namespace entrytest;
using UiEnums::IntercomConnectionType;

// A link that is still set but reaches nothing.
template <class T> bool SetButDead(const EntryLink<T>& link) { return link != nullptr && *link == nullptr; }

// Two devices with abonents A1, A2 (device 1) and B (device 2); A2 has the
// same abonent id as A1, as two entries may while a notification moves an
// abonent. Partner connection "p": A1 on its free slot's Io node, B on
// its own. A1 and A2 are in group G, both on buttons of layout "L".
class EntryLifetimeTest : public ::testing::Test
{
protected:
    EntryLifetimeTest()
    {
        d1 = std::make_unique<DeviceEntry>(MakeDevice("D1", UiEnums::DeviceType::None), DeviceStateData{}, 0);
        d2 = std::make_unique<DeviceEntry>(MakeDevice("D2", UiEnums::DeviceType::None), DeviceStateData{}, 1);
        a1 = &AddAbonent(*d1, "A");
        a2 = &AddAbonent(*d1, "A");
        b = &AddAbonent(*d2, "B");
        AddFreeSlot(*a1);
        AddFreeSlot(*b);
        connection =
            std::make_unique<IcomConnectionEntry>(MakeConnection("p", IntercomConnectionType::PartnerConnection));
        mA = &AddMember(*connection, *a1);
        mB = &AddMember(*connection, *b);
        pA = &Place(a1->freeSlots[0].ioNode, *mA);
        pB = &Place(b->freeSlots[0].ioNode, *mB);

        group = std::make_unique<MatrixGroupEntry>(MatrixGroupData{}, 0);
        group->AddMember(*a1);
        group->AddMember(*a2);
        button1 = std::make_unique<MatrixButtonEntry>(L"L", MatrixButtonData{});
        button2 = std::make_unique<MatrixButtonEntry>(L"L", MatrixButtonData{});
        button3 = std::make_unique<MatrixButtonEntry>(L"L", MatrixButtonData{});
        button1->SetAbonent(*a1);
        button2->SetAbonent(*a1);
        button3->SetAbonent(*a2);
    }

    std::unique_ptr<DeviceEntry> d1, d2;
    std::unique_ptr<IcomConnectionEntry> connection;
    std::unique_ptr<MatrixGroupEntry> group;
    std::unique_ptr<MatrixButtonEntry> button1, button2, button3;
    AbonentEntry *a1, *a2, *b;
    IcomAbonentEntry *mA, *mB;
    SlotInConnectionEntry *pA, *pB;
};

TEST_F(EntryLifetimeTest, DestroyingAMemberLeavesItsPlacesWithADeadLink)
{
    connection->members.erase(connection->members.begin() + 1);
    EXPECT_TRUE(SetButDead(pB->icomAbonent));
    EXPECT_EQ(pB->GetIcomAbonentEntry(), nullptr);
    EXPECT_FALSE(b->HasAnyConnections());
    EXPECT_EQ(ToIcomAbonentEntry(&b->freeSlots[0], true), nullptr);
    EXPECT_EQ(mA->GetPartner(), nullptr) << "one member left";
    int places = 0;
    b->EnumerateSlotsInConnections([&](const SlotInConnectionEntry&) { ++places; });
    EXPECT_EQ(places, 1) << "the place itself stays until the data manager removes it";
}

TEST_F(EntryLifetimeTest, DestroyingASlotLeavesTheMemberWithADeadLink)
{
    a1->freeSlots.clear();
    ASSERT_EQ(mA->slotsInConnection.size(), 1u);
    EXPECT_TRUE(SetButDead(mA->slotsInConnection[0]));
    EXPECT_EQ(mA->CheckGetOnlyOneSlot(), nullptr);
    EXPECT_FALSE(mA->EnumerateSlotsInConnectionsUntil([](const SlotInConnectionEntry&) { return true; }));
    EXPECT_EQ(pB->GetSomePartnerSlotInConnection(), nullptr);
}

TEST_F(EntryLifetimeTest, DestroyingAnAbonentLeavesEveryHolderWithoutIt)
{
    LinkTrunkPair(*a1, *b);
    const auto channel = mA->channelLink;
    const auto groupLinks = group->members;
    d1->abonents.erase(d1->abonents.begin());

    EXPECT_TRUE(SetButDead(channel->abonent));
    EXPECT_EQ(mA->GetAbonentEntry(), nullptr);
    EXPECT_TRUE(SetButDead(groupLinks[0]));
    EXPECT_EQ(b->linkedAbonent, nullptr) << "the trunk partner's link is cleared";
    EXPECT_EQ(button1->abonent, nullptr);
    EXPECT_EQ(button2->abonent, nullptr) << "both buttons of the layout";
    EXPECT_EQ(pB->GetSomePartnerSlotInConnection(), nullptr);

    // The other entry with the same abonent id keeps its group and button.
    ASSERT_EQ(group->members.size(), 1u);
    EXPECT_EQ(LinkedEntry(group->members[0]), &d1->abonents[0]);
    EXPECT_EQ(LinkedEntry(d1->abonents[0].matrixGroup), group.get());
    EXPECT_EQ(LinkedEntry(button3->abonent), &d1->abonents[0]);
}

TEST_F(EntryLifetimeTest, DestroyingAGroupOrButtonUnlinksTheAbonents)
{
    button1.reset();
    ASSERT_EQ(a1->matrixButtons.at(L"L").size(), 1u);
    EXPECT_EQ(LinkedEntry(a1->matrixButtons.at(L"L")[0]), button2.get());
    button2.reset();
    EXPECT_FALSE(a1->matrixButtons.contains(L"L"));
    EXPECT_EQ(a2->matrixButtons.at(L"L").size(), 1u);

    group->RemoveMember(*a2);
    EXPECT_EQ(a2->matrixGroup, nullptr);
    ASSERT_EQ(group->members.size(), 1u);
    EXPECT_EQ(LinkedEntry(group->members[0]), a1) << "matched by the link cell, not by the abonent id";

    group.reset();
    EXPECT_EQ(a1->matrixGroup, nullptr);
}

TEST_F(EntryLifetimeTest, TrunkPairClearsOnEitherSide)
{
    a2->ClearLinkedAbonent();
    EXPECT_EQ(a2->linkedAbonent, nullptr);
    LinkTrunkPair(*a1, *b);
    EXPECT_EQ(LinkedEntry(a1->linkedAbonent), b);
    EXPECT_EQ(LinkedEntry(b->linkedAbonent), a1);
    b->ClearLinkedAbonent();
    EXPECT_EQ(a1->linkedAbonent, nullptr);
    EXPECT_EQ(b->linkedAbonent, nullptr);
}

TEST_F(EntryLifetimeTest, RegistryKnowsOnlyLiveEntries)
{
    const std::uint64_t address = EntryAddress(pB);
    EXPECT_EQ(EntryFromAddress(address), pB);
    EXPECT_EQ(EntryFromAddress(EntryAddress(a1)), a1);
    EXPECT_EQ(EntryFromAddress(EntryAddress(&a1->freeSlots[0].ioNode)), &a1->freeSlots[0].ioNode);
    EXPECT_EQ(EntryFromAddress(0), nullptr);
    EXPECT_EQ(EntryFromAddress(address + 8), nullptr) << "inside an entry";
    EXPECT_EQ(EntryFromAddress(EntryAddress(a1) + 1), nullptr);
    // A slot registers itself with its three nodes: channel and free slots
    // alike, each entry at its own address only, until the slot dies.
    auto desk = std::make_unique<DeviceEntry>(MakeDesktop("K", 2, 2), DeviceStateData{}, 2);
    AbonentEntry& keys = AddAbonent(*desk, "K1");
    AddFreeSlot(keys);
    std::vector<std::uint64_t> slotEntries;
    for (const SlotEntry* slot : {&keys.channelSlots.front(), &keys.channelSlots.back(), &keys.freeSlots[0]})
        for (const EntryBase* entry : {static_cast<const EntryBase*>(slot), static_cast<const EntryBase*>(&slot->inNode),
                                       static_cast<const EntryBase*>(&slot->outNode),
                                       static_cast<const EntryBase*>(&slot->ioNode)})
        {
            EXPECT_EQ(EntryFromAddress(EntryAddress(entry)), entry);
            EXPECT_EQ(EntryFromAddress(EntryAddress(entry) + 8), nullptr);
            slotEntries.push_back(EntryAddress(entry));
        }
    desk.reset();
    for (const std::uint64_t entry : slotEntries)
        EXPECT_EQ(EntryFromAddress(entry), nullptr);
    const std::uint64_t device = EntryAddress(d2.get());
    d2.reset();
    EXPECT_EQ(EntryFromAddress(address), nullptr) << "destroyed with its abonent";
    EXPECT_EQ(EntryFromAddress(device), nullptr);
}

// Checks every word of `slot`: the entries that start there (the slot and
// its three nodes) answer, every other word gives null; the words checked
// are appended to `words`.
void ExpectEntriesOnlyAtTheirStart(const SlotEntry& slot, std::vector<std::uint64_t>& words)
{
    const std::uint64_t start = EntryAddress(&slot);
    for (std::uint64_t at = start; at < start + sizeof(SlotEntry); at += 8)
    {
        const EntryBase* expected = nullptr;
        for (const EntryBase* entry :
             {static_cast<const EntryBase*>(&slot), static_cast<const EntryBase*>(&slot.inNode),
              static_cast<const EntryBase*>(&slot.outNode), static_cast<const EntryBase*>(&slot.ioNode)})
            if (EntryAddress(entry) == at)
                expected = entry;
        EXPECT_EQ(EntryFromAddress(at), expected) << "slot " << slot.number << " word " << (at - start) / 8;
        words.push_back(at);
    }
}

// Slots are registered with their nodes in one update, in every position a
// slot can take relative to the registry's 64-bit words: every word of every
// slot of a block answers with the entry that starts there and null
// elsewhere, while the block lives and after it died.
TEST(EntryRegistryTest, EveryWordOfASlotBlockAnswersOnlyAtAnEntrysStart)
{
    // 9 x 8 channel slots in one block (a slot is not a multiple of 64
    // words, so the slots start at many positions in a word), and free slots
    // made one by one.
    auto desk = std::make_unique<DeviceEntry>(MakeDesktop("W", 9, 8), DeviceStateData{}, 0);
    AbonentEntry& keys = AddAbonent(*desk, "W1");
    for (int i = 0; i < 20; ++i)
        AddFreeSlot(keys);
    ASSERT_EQ(keys.channelSlots.size(), 72u);
    std::vector<std::uint64_t> words;
    for (const auto* list : {&keys.channelSlots, &keys.freeSlots})
        for (const SlotEntry& slot : *list)
            ExpectEntriesOnlyAtTheirStart(slot, words);
    desk.reset();
    for (const std::uint64_t at : words)
        EXPECT_EQ(EntryFromAddress(at), nullptr) << "destroyed with its block";
}

// A page's channel slots are made live together once the page is made:
// for panels of several page sizes and a desktop, every word of every slot
// of every page answers with the entry that starts there and null
// elsewhere, pages added later too, and nothing once the device is gone.
struct LivePagesCase
{
    const char* name;
    DeviceData device;
    int pagesAdded;
};

TEST(EntryRegistryTest, EveryWordOfEveryPageAnswersOnlyAtAnEntrysStart)
{
    const std::vector<LivePagesCase> cases = {
        {"VX-616S", MakeDevice("S", UiEnums::DeviceType::VX616S), 3},
        {"VX-612", MakeDevice("T", UiEnums::DeviceType::VX612), 4},
        {"VX-640", MakeDevice("F", UiEnums::DeviceType::VX640), 2},
        {"desktop", MakeDesktop("K", 3, 5), 0},
    };
    for (const LivePagesCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        auto device = std::make_unique<DeviceEntry>(test.device, DeviceStateData{}, 0);
        AbonentEntry& first = AddAbonent(*device, "a1");
        AbonentEntry& second = AddAbonent(*device, "a2");
        for (int page = 0; page < test.pagesAdded; ++page)
            for (AbonentEntry* abonent : {&first, &second})
                if (abonent->CanAddChannelSlotsPage())
                    abonent->AddChannelSlotsPage();
        ASSERT_FALSE(first.channelSlots.empty());
        std::vector<std::uint64_t> words;
        for (const AbonentEntry* abonent : {&first, &second})
            for (const SlotEntry& slot : abonent->channelSlots)
                ExpectEntriesOnlyAtTheirStart(slot, words);
        device.reset();
        for (const std::uint64_t at : words)
            EXPECT_EQ(EntryFromAddress(at), nullptr) << "destroyed with its device";
    }
}

class TestObject : public OrvBaseObject
{
public:
    explicit TestObject(int& made) { ++made; }
    void TurnNotValid() { setValid(false, true); }
};

TEST(EntryObjectTest, OneObjectPerEntryUntilItIsDestroyed)
{
    auto device = std::make_unique<DeviceEntry>(MakeDevice("D", UiEnums::DeviceType::None), DeviceStateData{}, 0);
    AbonentEntry& abonent = AddAbonent(*device, "A");
    int made = 0;
    const auto create = [&made] { return new TestObject(made); };

    OrvBaseObject* first = abonent.GetObject(create);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(abonent.GetObject(create), first) << "an object QML has not seen yet is kept";
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(first->valid());

    delete first; // the engine collected it
    EXPECT_EQ(abonent.object, nullptr);
    OrvBaseObject* second = abonent.GetObject(create);
    EXPECT_EQ(made, 2);

    QSignalSpy validChanged(second, &OrvBaseObject::validChanged);
    device.reset();
    EXPECT_FALSE(second->valid()) << "not valid at once";
    EXPECT_EQ(validChanged.count(), 0) << "the signal waits for the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(validChanged.count(), 1);
    delete second; // outliving its entry, it must not reach back into it
}

// With a real engine: the object QML holds is the one handed out again; the
// engine's end takes the object with it (as its collection would), the entry
// forgets it, and the next request makes a new one.
TEST(EntryObjectTest, TheEnginesObjectIsHandedOutUntilTheEngineTakesItAway)
{
    auto device = std::make_unique<DeviceEntry>(MakeDevice("D", UiEnums::DeviceType::None), DeviceStateData{}, 0);
    AbonentEntry& abonent = AddAbonent(*device, "A");
    int made = 0;
    const auto create = [&made] { return new TestObject(made); };

    auto engine = std::make_unique<QQmlEngine>();
    QPointer<OrvBaseObject> first = abonent.GetObject(create);
    engine->globalObject().setProperty("entryObject", engine->newQObject(first));
    EXPECT_TRUE(engine->evaluate("entryObject.valid").toBool());
    EXPECT_EQ(engine->evaluate("entryObject.id").toString(), first->id());
    EXPECT_EQ(abonent.GetObject(create), first.data()) << "the object QML holds";
    EXPECT_EQ(made, 1);
    engine.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first.isNull()) << "the engine owned the object";
    EXPECT_EQ(abonent.object, nullptr);

    OrvBaseObject* second = abonent.GetObject(create);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(second->valid());
    delete second;
}

// The engine's collection condemns an object nothing in QML holds any more
// and deletes it only from the event loop: a request in between (the same
// script evaluation) gets a new object, not the condemned one, which QML
// would read as null. QML first reached the object by a handler it
// connected and dropped, or by a binding of a component since destroyed.
TEST(EntryObjectTest, AnObjectTheEngineCondemnedIsReplacedBeforeItIsDeleted)
{
    struct Case
    {
        const char* name;
        const char* use; // with `entryObject` set; leaves no reference behind
    };
    const Case cases[] = {
        {"a handler", "(function () { const f = function () {}; entryObject.validChanged.connect(f); "
                      "entryObject.validChanged.disconnect(f); entryObject = null })()"},
        {"a binding", "(function () { const c = Qt.createQmlObject('import QtQml; QtObject { property var o; "
                      "property string i: o ? o.id : \"\" }', Qt.application); c.o = entryObject; "
                      "entryObject = null; c.destroy() })()"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto device = std::make_unique<DeviceEntry>(MakeDevice("D", UiEnums::DeviceType::None), DeviceStateData{}, 0);
        AbonentEntry& abonent = AddAbonent(*device, "A");
        int made = 0;
        const auto create = [&made] { return new TestObject(made); };

        QQmlEngine engine;
        QPointer<OrvBaseObject> first = abonent.GetObject(create);
        engine.globalObject().setProperty("entryObject", engine.newQObject(first));
        const QJSValue used = engine.evaluate(QString::fromUtf8(c.use));
        ASSERT_FALSE(used.isError()) << used.toString().toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the destroyed component
        EXPECT_EQ(abonent.GetObject(create), first.data()) << "the object QML may still hold";
        engine.collectGarbage();
        ASSERT_FALSE(first.isNull()) << "condemned, not yet deleted";

        OrvBaseObject* second = abonent.GetObject(create);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second, first.data()) << "the condemned object is handed out again";
        EXPECT_EQ(made, 2);
        EXPECT_TRUE(second->valid());
        EXPECT_TRUE(engine.newQObject(second).isQObject()) << "QML reads the object as null";

        // The condemned object's deletion leaves the new one in place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(first.isNull());
        EXPECT_EQ(abonent.object, second);
        EXPECT_EQ(abonent.GetObject(create), second);
        device.reset();
        QCoreApplication::processEvents();
    }
}

// An object may turn itself not valid (its block gone) while the entry
// lives on: once collected, the entry must still forget it.
TEST(EntryObjectTest, AnObjectThatTurnedItselfNotValidIsForgottenWhenCollected)
{
    auto device = std::make_unique<DeviceEntry>(MakeDevice("D", UiEnums::DeviceType::None), DeviceStateData{}, 0);
    AbonentEntry& abonent = AddAbonent(*device, "A");
    int made = 0;
    const auto create = [&made] { return new TestObject(made); };

    auto* first = static_cast<TestObject*>(abonent.GetObject(create));
    first->TurnNotValid();
    delete first;
    EXPECT_EQ(abonent.object, nullptr);
    OrvBaseObject* second = abonent.GetObject(create);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(second->valid());
    delete second;
}
} // namespace

namespace
{
using namespace entrytest;

TEST(SelectorLayoutTest, Vx616SSlotStandsForItsLayoutMember)
{
    DeviceEntry panel(MakeDevice("P", UiEnums::DeviceType::VX616S), DeviceStateData{}, 0);
    AbonentEntry& abonent = AddAbonent(panel, "p");
    SlotEntry& slot = abonent.channelSlots[3];
    EXPECT_EQ(slot.GetIcomAbonentEntry(), nullptr) << "no selector layout";

    auto connection = std::make_unique<IcomConnectionEntry>(
        MakeConnection("g", UiEnums::IntercomConnectionType::GroupConnection));
    IcomAbonentEntry& member = AddMember(*connection, abonent);
    slot.selectorLayout = std::make_unique<SelectorLayoutEntry>(slot, "title", "g");
    EXPECT_EQ(slot.GetIcomAbonentEntry(), nullptr) << "link not set";
    slot.selectorLayout->link = member.GetSelfRef();
    EXPECT_EQ(slot.GetIcomAbonentEntry(), &member);
    EXPECT_EQ(ToIcomAbonentEntry(&slot, true), &member);

    connection.reset();
    EXPECT_EQ(slot.GetIcomAbonentEntry(), nullptr) << "a dead link reads as missing";
    EXPECT_EQ(slot.selectorLayout->text, "title");
}
} // namespace
