// The trunk-state entry: the trunk record and both ends' link states taken
// from the server's trunk state, the UI trunk record's conversions both ways,
// and the entry's link to its object.

#include "entries/TrunkStateEntry.h"
#include "objects/OrvBaseObject.h"
#include "rest_api/TrunkState.h"
#include "uirecords/TrunkData.h"

#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using namespace OrvAdmin::Ui;
namespace UiEnums = OrvanelCommon::Ui;
using LinkState = UiEnums::DeviceConnectionState;

// Turns a server record's text into the state the entry is built from. A parse failure is reported
// with EXPECT because ASSERT returns without a value and this helper has to return one, so after a
// failure the test runs on with whatever the value then holds.
RestApi::TrunkState ReadState(const std::wstring& text)
{
    JSON::Value value;
    EXPECT_TRUE(JSON::ParseString(text, value)) << "unreadable test record";
    RestApi::TrunkState state;
    (void)state.FromJson(value); // reading never fails; it returns true
    return state;
}

// The status leaves members out on purpose: X has no B links and Y has neither its overall state
// nor its A links. The rows for X's b1 and Y's overall expect Disconnected for such absent
// members, while X's a2 shows that a reported NotConfigured isn't folded into the same value.
TEST(TrunkStateEntryTest, LinkStatesOfBothEndsPassThroughTheInterfaceTable)
{
    const TrunkStateEntry entry(ReadState(LR"({"Config":{"UniqueId":"T"},"Status":{
        "X":{"OverallLinkState":"Connected","LinkStateA1":"Disconnected","LinkStateA2":"NotConfigured"},
        "Y":{"LinkStateB1":"Connected","LinkStateB2":"Connected"}}})"));
    struct Case
    {
        std::size_t side;
        // A pointer to member, so that one loop can read a different link of either side in each
        // row.
        LinkState TrunkLinkStates::*member;
        LinkState expected;
    };
    const Case cases[] = {
        {TrunkStateEntry::kSideX, &TrunkLinkStates::overall, LinkState::Connected},
        {TrunkStateEntry::kSideX, &TrunkLinkStates::a1, LinkState::Disconnected},
        // A link the trunk end reports as not configured stays so.
        {TrunkStateEntry::kSideX, &TrunkLinkStates::a2, LinkState::NotConfigured},
        {TrunkStateEntry::kSideX, &TrunkLinkStates::b1, LinkState::Disconnected},
        {TrunkStateEntry::kSideY, &TrunkLinkStates::overall, LinkState::Disconnected},
        {TrunkStateEntry::kSideY, &TrunkLinkStates::b1, LinkState::Connected},
        {TrunkStateEntry::kSideY, &TrunkLinkStates::b2, LinkState::Connected},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entry.linkStates[c.side].*c.member, c.expected) << "side " << c.side;
    EXPECT_EQ(entry.type, EntryType::TrunkState);

    // A record without status: every link Disconnected.
    const TrunkStateEntry bare(ReadState(LR"({"Config":{"UniqueId":"T"}})"));
    // One value for each link of a side. All are the same, so the order of the members doesn't
    // matter here.
    const TrunkLinkStates disconnected{LinkState::Disconnected, LinkState::Disconnected, LinkState::Disconnected,
                                       LinkState::Disconnected, LinkState::Disconnected};
    EXPECT_EQ(bare.linkStates[0], disconnected);
    EXPECT_EQ(bare.linkStates[1], disconnected);
}

// Reading a server record never falls back on the values of a new trunk: an absent port reads 0
// and an absent secure switch false, though a default-made TrunkData has port 15352 and the switch
// on. Only the mode has a fallback, Conference, for an absent text and for an unknown one such as
// "Relay".
TEST(TrunkStateEntryTest, MissingValuesReadEmptyZeroOrFalseAndAnUnknownModeConference)
{
    struct Case
    {
        const char* name;
        const wchar_t* config;
        UiEnums::TrunkOperationMode mode;
    };
    const Case cases[] = {
        {"no mode", LR"({"UniqueId":"T"})", UiEnums::TrunkOperationMode::Conference},
        {"proxy", LR"({"UniqueId":"T","OperationMode":"Proxy"})", UiEnums::TrunkOperationMode::Proxy},
        {"unknown mode", LR"({"UniqueId":"T","OperationMode":"Relay"})", UiEnums::TrunkOperationMode::Conference},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The row holds just the inner object; wrapped, the first one reads
        // {"Config":{"UniqueId":"T"}}, a state without a status.
        const TrunkStateEntry entry(ReadState(std::wstring(LR"({"Config":)") + c.config + L"}"));
        const TrunkData& data = entry.data;
        EXPECT_EQ(data.uniqueId, QStringLiteral("T"));
        EXPECT_EQ(data.operationMode, c.mode);
        EXPECT_TRUE(data.title.isEmpty() && data.comment.isEmpty());
        EXPECT_FALSE(data.trunkEnabled);
        EXPECT_EQ(data.sideX.aServerTcpPort, 0u);
        EXPECT_EQ(data.sideY.bServerTcpPort, 0u);
        EXPECT_FALSE(data.sideX.serverSecureTCP || data.sideY.serverSecureTCP);
        EXPECT_TRUE(data.sideX.trunkIpAddrB1.isEmpty() && data.sideY.aServerIpAddr0.isEmpty());
    }
    // Channels travel as the record reads them.
    EXPECT_EQ(TrunkStateEntry(ReadState(LR"({"Config":{"NumOfChannels":12}})")).data.numOfChannels, 12u);
}

TEST(TrunkStateEntryTest, TheRecordGoesBackWholeWithEveryFieldWritten)
{
    // The values are picked to show losses: empty texts beside filled ones, a port of 0 and one of
    // 65535, and the secure switch set differently on each side. Y carries no trunk addresses,
    // which only X has.
    const wchar_t kRecord[] = LR"({"UniqueId":"T2","Title":"South","Comment":"","NumOfChannels":2,"Enabled":false,
        "OperationMode":"Conference",
        "X":{"AServerIpAddr0":"a0","AServerIpAddr1":"","AServerTcpPort":1,"BServerIpAddr0":"","BServerIpAddr1":"b1",
             "BServerTcpPort":65535,"ServerSecureTCP":true,"TrunkIpAddrA0":"","TrunkIpAddrA1":"t1","TrunkIpAddrB0":"",
             "TrunkIpAddrB1":""},
        "Y":{"AServerIpAddr0":"","AServerIpAddr1":"","AServerTcpPort":0,"BServerIpAddr0":"y","BServerIpAddr1":"",
             "BServerTcpPort":2,"ServerSecureTCP":false}})";
    JSON::Value value;
    ASSERT_TRUE(JSON::ParseString(kRecord, value));
    RestApi::TrunkData record;
    ASSERT_TRUE(record.FromJson(value));

    const TrunkData data(record);
    RestApi::TrunkData back;
    data.ToRest(back);
    JSON::Value written;
    back.ToJson(written);
    // Both texts are written from parsed values, so the line breaks in the literal don't count,
    // but a member left out because it is empty, zero or false would show.
    EXPECT_EQ(written.ToString(), value.ToString());
    EXPECT_EQ(TrunkData(back), data);
}

TEST(TrunkStateEntryTest, ANewRecordAndItsEqualityAsAQtValue)
{
    const TrunkData fresh;
    EXPECT_EQ(fresh.numOfChannels, 8u);
    // The cast gives both pointers one type, which the braced list needs: sideX is of a type
    // derived from TrunkSideData.
    for (const TrunkSideData* side : {static_cast<const TrunkSideData*>(&fresh.sideX), &fresh.sideY})
    {
        EXPECT_EQ(side->aServerTcpPort, 15352u);
        EXPECT_EQ(side->bServerTcpPort, 15352u);
        EXPECT_TRUE(side->serverSecureTCP);
    }
    EXPECT_FALSE(fresh.trunkEnabled);
    EXPECT_EQ(fresh.operationMode, UiEnums::TrunkOperationMode::Conference);

    // Every field counts, the trunk addresses and exact texts included.
    const auto differing = [&fresh](auto change) {
        // The change is made to a copy, so fresh stays the yardstick for each call. The operator
        // and the QVariant comparison both have to see the difference, since a value held by Qt is
        // compared through the variant.
        TrunkData other = fresh;
        change(other);
        return other != fresh && !(QVariant::fromValue(other) == QVariant::fromValue(fresh));
    };
    EXPECT_TRUE(differing([](TrunkData& d) { d.sideX.trunkIpAddrB1 = QStringLiteral("x"); }));
    EXPECT_TRUE(differing([](TrunkData& d) { d.sideY.serverSecureTCP = false; }));
    EXPECT_TRUE(differing([](TrunkData& d) { d.sideX.aServerIpAddr0 = QStringLiteral("010.0.0.1"); }));
    EXPECT_TRUE(differing([](TrunkData& d) { d.operationMode = UiEnums::TrunkOperationMode::Proxy; }));
    EXPECT_TRUE(QVariant::fromValue(fresh) == QVariant::fromValue(TrunkData()));
}

// A stand-in for the trunk objects: a state object with one part.
class Part final : public OrvBaseObject
{
public:
    using OrvBaseObject::OrvBaseObject;
};

// Destroying the entry makes the whole tree of objects not valid at once, but the change signal
// comes only when events are processed. Code that reacts to the signal therefore doesn't run in
// the middle of the entry's destruction.
TEST(TrunkStateEntryTest, TheObjectAndItsPartsTurnNotValidWithTheEntry)
{
    // Held by pointer so that the test can end the entry while its object lives on.
    auto entry = std::make_unique<TrunkStateEntry>(ReadState(LR"({"Config":{"UniqueId":"T"}})"));
    int made = 0;
    // The counter shows that the entry calls this only for the first request; the second GetObject
    // returns the object it already has.
    const auto create = [&made]() -> OrvBaseObject* {
        ++made;
        auto* object = new Part();
        new Part(new Part(object)); // parts of parts too
        return object;
    };
    OrvBaseObject* object = entry->GetObject(create);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(entry->GetObject(create), object);
    EXPECT_EQ(made, 1);
    // The test takes ownership, and deleting the object deletes its parts, which are its QObject
    // children.
    std::unique_ptr<OrvBaseObject> owner(object); // no engine here
    // The search goes down through all levels, so it finds the direct part and the part inside it.
    const auto parts = object->findChildren<OrvBaseObject*>();
    ASSERT_EQ(parts.size(), 2);
    // Watches the nested part, the one furthest from the entry, and has to be connected before the
    // entry goes.
    QSignalSpy partValid(parts[1], &OrvBaseObject::validChanged);

    entry.reset();
    EXPECT_FALSE(object->valid());
    for (OrvBaseObject* part : parts)
        EXPECT_FALSE(part->valid());
    // Zero here and one after processEvents: the signal is delayed, not lost, and is sent once.
    EXPECT_EQ(partValid.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(partValid.count(), 1);
}
} // namespace
