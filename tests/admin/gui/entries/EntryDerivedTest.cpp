/*
 * Checks the values that device, abonent, connection and slot entries work out from their own
 * data: level icons, aggregates, gains, connection states, automation marks, service flags and
 * typed or text output. The tests build small entry trees with the harness helpers, write straight
 * into the data fields, then call the Get or Update method and compare. Tests with connections
 * share a fixture that owns two devices and a list of connections, and some destroy part of that
 * tree to see how dead references are treated. Table rows feed the parameterised suites, and the
 * moc include at the end serves the one Q_OBJECT class declared here.
 */
#include "EntryHarness.h"

#include "entries/EntryValues.h"
#include "objects/OrvBaseObject.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace entrytest;
using UiEnums::AudioIoMode;
using UiEnums::DeviceType;
using UiEnums::IntercomConnectionState;
using UiEnums::IntercomConnectionType;
using UiEnums::VuIconValue;

// NaN makes every ordered comparison false, so such a level counts neither as signal nor as idle.
// The rows expect the fully idle icon then, even if another level of the same abonent carries a
// signal.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Puts the entry on the heap with a default state block, so its address stays the same when the
// owning pointer is moved.
std::unique_ptr<DeviceEntry> NewDevice(const QString& id, DeviceType type)
{
    return std::make_unique<DeviceEntry>(MakeDevice(id, type), DeviceStateData{}, 0);
}

// With no service given, the specific block stays as MakeDevice left it. That is a different case
// from a block holding MerivoServiceType::Undefined, and the service tests cover both.
std::unique_ptr<DeviceEntry> NewMerivo(const QString& id, std::optional<UiEnums::MerivoServiceType> service)
{
    DeviceData data = MakeDevice(id, DeviceType::Merivo);
    if (service)
        data.specific = MerivoDeviceData{*service};
    return std::make_unique<DeviceEntry>(std::move(data), DeviceStateData{}, 0);
}

// ---------------------------------------------------------------------------
// Level icons and texts

struct VuRow
{
    // Becomes the last part of the test name, so it must be unique within the suite and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    int mode; // AudioIoMode, also outside the enumeration
    // Left and right level per direction. In the mono modes only inL and outL count; the right
    // levels in those rows are there to show that they change nothing.
    float inL, inR, outL, outR;
    VuIconValue icon;
    // Names only the directions the mode has: "In: -80" for mode 2, both directions for mode 1,
    // and an empty text for a mode outside the enumeration.
    QString text;
};

class AbonentVuTest : public ::testing::TestWithParam<VuRow>
{
};

// Runs one row through UpdateVuIcon and GetVuText. The update has to store the icon and also
// report truthfully whether it changed.
TEST_P(AbonentVuTest, IconAndTextFromTheLevels)
{
    const VuRow& row = GetParam();
    auto device = NewDevice("D", DeviceType::Virtual);
    AbonentEntry& abonent = AddAbonent(*device, "a", static_cast<AudioIoMode>(row.mode));
    abonent.data.inVu = row.inL;
    abonent.data.inVuStereoSecond = row.inR;
    abonent.data.outVu = row.outL;
    abonent.data.outVuStereoSecond = row.outR;
    // The starting icon is read instead of assumed: a row whose expected icon equals it, as may
    // happen with None, must see the first update return false.
    const VuIconValue before = abonent.data.vuIcon;
    EXPECT_EQ(abonent.UpdateVuIcon(), row.icon != before);
    EXPECT_EQ(abonent.data.vuIcon, row.icon);
    EXPECT_FALSE(abonent.UpdateVuIcon()) << "nothing changed the second time";
    EXPECT_EQ(abonent.GetVuText(), row.text);
}

// The idle limit itself still counts as idle. With -80 on both sides MonoIoBothIdle expects the
// idle icon, while -79.9 in MonoIoInOnly already counts as a signal, so the comparison has to be
// strictly greater.
constexpr float kIdle = -80.0f;
constexpr float kSig = -79.9f;

// Mode 0 must behave like mode 1. In mode 4 either side is enough for a direction: StereoIoBoth
// has input -10/-100 and output -100/-10 and expects a signal both ways. Modes 5 and 6 tell left
// from right instead, so -1/-80 gives left signal and right idle.
INSTANTIATE_TEST_SUITE_P(
    Rows, AbonentVuTest,
    ::testing::Values(
        VuRow{"MonoIoInOnly", 1, kSig, -100, kIdle, -100, VuIconValue::DialogueInSignal, "In: -79.9, Out: -80"},
        VuRow{"MonoIoBothIdle", 1, kIdle, -100, kIdle, -100, VuIconValue::ListeningTalkingIdle, "In: -80, Out: -80"},
        VuRow{"MonoIoOutOnly", 1, -100, -100, -3.5f, -100, VuIconValue::DialogueOutSignal, "In: -100, Out: -3.5"},
        VuRow{"MonoIoBoth", 1, 0, -100, 6, -100, VuIconValue::ListeningTalking, "In: 0, Out: 6"},
        VuRow{"MonoIoOutNotANumber", 1, kSig, -100, kNaN, -100, VuIconValue::ListeningTalkingIdle,
              "In: -79.9, Out: nan"},
        VuRow{"DefaultAsMonoIo", 0, kSig, 0, kIdle, 0, VuIconValue::DialogueInSignal, "In: -79.9, Out: -80"},
        VuRow{"DefaultSecondLevelsIgnored", 0, kIdle, 0, kIdle, 0, VuIconValue::ListeningTalkingIdle,
              "In: -80, Out: -80"},
        VuRow{"MonoInSignal", 2, kSig, -100, -100, -100, VuIconValue::MonoInSignal, "In: -79.9"},
        VuRow{"MonoInIdle", 2, kIdle, 0, 0, 0, VuIconValue::MonoInIdle, "In: -80"},
        VuRow{"MonoInNotANumber", 2, kNaN, 0, 0, 0, VuIconValue::MonoInIdle, "In: nan"},
        VuRow{"MonoOutSignal", 3, 0, 0, -50, -100, VuIconValue::MonoOutSignal, "Out: -50"},
        VuRow{"MonoOutIdle", 3, 0, 0, -100, 0, VuIconValue::MonoOutIdle, "Out: -100"},
        VuRow{"StereoIoRightOutOnly", 4, -100, -100, -100, -20, VuIconValue::StereoIOInIdleOutSignal,
              "In: Left: -100, Right: -100 Out: Left: -100, Right: -20"},
        VuRow{"StereoIoRightInOnly", 4, -100, -20, -100, -100, VuIconValue::StereoIOInSignalOutIdle,
              "In: Left: -100, Right: -20 Out: Left: -100, Right: -100"},
        VuRow{"StereoIoBoth", 4, -10, -100, -100, -10, VuIconValue::StereoIOInSignalOutSignal,
              "In: Left: -10, Right: -100 Out: Left: -100, Right: -10"},
        VuRow{"StereoIoIdle", 4, kIdle, kIdle, kIdle, kIdle, VuIconValue::StereoIOInIdleOutIdle,
              "In: Left: -80, Right: -80 Out: Left: -80, Right: -80"},
        VuRow{"StereoIoOutNotANumber", 4, -10, -100, kNaN, -100, VuIconValue::StereoIOInIdleOutIdle,
              "In: Left: -10, Right: -100 Out: Left: nan, Right: -100"},
        VuRow{"StereoInBoth", 5, -1, -2, 0, 0, VuIconValue::StereoInLeftSignalRightSignal, "Left: -1, Right: -2"},
        VuRow{"StereoInLeft", 5, -1, kIdle, 0, 0, VuIconValue::StereoInLeftSignalRightIdle, "Left: -1, Right: -80"},
        VuRow{"StereoInRight", 5, kIdle, kSig, 0, 0, VuIconValue::StereoInLeftIdleRightSignal,
              "Left: -80, Right: -79.9"},
        VuRow{"StereoInIdle", 5, kIdle, kIdle, 0, 0, VuIconValue::StereoInLeftIdleRightIdle, "Left: -80, Right: -80"},
        VuRow{"StereoInNotANumber", 5, -1, kNaN, 0, 0, VuIconValue::StereoInLeftIdleRightIdle,
              "Left: -1, Right: nan"},
        VuRow{"StereoOutBoth", 6, 0, 0, -1, -2, VuIconValue::StereoOutLeftSignalRightSignal, "Left: -1, Right: -2"},
        VuRow{"StereoOutLeft", 6, 0, 0, -1, -90, VuIconValue::StereoOutLeftSignalRightIdle, "Left: -1, Right: -90"},
        VuRow{"StereoOutRight", 6, 0, 0, -90, -1, VuIconValue::StereoOutLeftIdleRightSignal, "Left: -90, Right: -1"},
        VuRow{"StereoOutIdle", 6, 0, 0, -90, -90, VuIconValue::StereoOutLeftIdleRightIdle, "Left: -90, Right: -90"},
        VuRow{"UnknownMode", 7, 0, 0, 0, 0, VuIconValue::None, ""},
        VuRow{"NegativeMode", -1, 0, 0, 0, 0, VuIconValue::None, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct DeviceVuRow
{
    const char* name;
    // Per abonent: in, in right, out, out right.
    std::vector<std::array<float, 4>> levels;
    VuIconValue icon;
};

class DeviceVuTest : public ::testing::TestWithParam<DeviceVuRow>
{
};

// Checks the device icon, which is drawn from the levels of all its abonents together and not from
// their icons, since UpdateVuIcon is not called on the abonents here.
TEST_P(DeviceVuTest, IconOverTheAbonents)
{
    const DeviceVuRow& row = GetParam();
    auto device = NewDevice("D", DeviceType::Virtual);
    // No row expects None, so starting from it makes the first update a real change in each row,
    // including those that end up idle.
    device->data.vuIcon = VuIconValue::None;
    for (const auto& levels : row.levels)
    {
        // The id is the number of abonents before this one is added, which gives "0", "1", "2" and
        // keeps ids distinct within the device.
        AbonentEntry& abonent = AddAbonent(*device, QString::number(device->abonents.size()));
        abonent.data.inVu = levels[0];
        abonent.data.inVuStereoSecond = levels[1];
        abonent.data.outVu = levels[2];
        abonent.data.outVuStereoSecond = levels[3];
    }
    EXPECT_TRUE(device->UpdateVuIcon());
    EXPECT_EQ(device->data.vuIcon, row.icon);
    EXPECT_FALSE(device->UpdateVuIcon());
}

// Signals from different abonents add up: in AcrossAbonents the first has -10 on its right input
// and the third 0 on its left output, which together give ListeningTalking. RightOutputOnly shows
// that a right level alone is enough. Without abonents the icon is the idle one, not None.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeviceVuTest,
    ::testing::Values(DeviceVuRow{"NoAbonents", {}, VuIconValue::ListeningTalkingIdle},
                      DeviceVuRow{"InputOnly", {{-10, -100, -100, -100}}, VuIconValue::DialogueInSignal},
                      DeviceVuRow{"RightOutputOnly", {{-100, -100, -100, -10}}, VuIconValue::DialogueOutSignal},
                      DeviceVuRow{"AcrossAbonents",
                                  {{-100, -10, -100, -100}, {-100, -100, -100, -100}, {-100, -100, 0, -100}},
                                  VuIconValue::ListeningTalking},
                      DeviceVuRow{"AllIdle", {{kIdle, kIdle, kIdle, kIdle}, {kNaN, kNaN, kNaN, kNaN}},
                                  VuIconValue::ListeningTalkingIdle}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Aggregates of a device

class AggregateObject : public OrvBaseObject
{
    Q_OBJECT

Q_SIGNALS:
    // This class is local to the test, so the entry code cannot name it and has to reach the
    // signals through the Qt meta-object. Their names are therefore part of what is tested; after
    // a rename the spies would count nothing.
    void testModeAboAggregatedChanged();
    void pflTypeAboAggregatedChanged();
};

struct AggregateRow
{
    const char* name;
    // One value per abonent, in the order the abonents are added.
    std::vector<UiEnums::ETestMode> testModes;
    // Must be as long as testModes, because the test loops over testModes and uses the same index
    // here.
    std::vector<UiEnums::PflType> pflTypes;
    UiEnums::ETestMode testMode;
    UiEnums::PflType pflType;
};

class DeviceAggregateTest : public ::testing::TestWithParam<AggregateRow>
{
};

// Checks both aggregates for value, return value and emitted signal. The two are computed apart
// from each other, so one may change while the other stays Off.
TEST_P(DeviceAggregateTest, FirstAbonentValueThatIsNotOff)
{
    const AggregateRow& row = GetParam();
    auto device = NewDevice("D", DeviceType::Virtual);
    for (std::size_t n = 0; n < row.testModes.size(); ++n)
    {
        AbonentEntry& abonent = AddAbonent(*device, QString::number(n));
        abonent.data.testMode = row.testModes[n];
        abonent.data.pflType = row.pflTypes[n];
    }
    // The cast holds because this is the first GetObject call on a new device, so the object comes
    // from the factory given here. It has to exist before the updates, or there would be nothing
    // to emit on.
    auto* object = static_cast<AggregateObject*>(device->GetObject([] { return new AggregateObject; }));
    QSignalSpy testModeChanged(object, &AggregateObject::testModeAboAggregatedChanged);
    QSignalSpy pflTypeChanged(object, &AggregateObject::pflTypeAboAggregatedChanged);

    // A new device starts with Off in both aggregates, so a change is expected only in rows whose
    // result is something else.
    const bool testModeChanges = row.testMode != UiEnums::ETestMode::Off;
    const bool pflTypeChanges = row.pflType != UiEnums::PflType::Off;
    EXPECT_EQ(device->UpdateTestModeAggregated(), testModeChanges);
    EXPECT_EQ(device->UpdatePflTypeAggregated(), pflTypeChanges);
    EXPECT_EQ(device->data.testModeAboAggregated, row.testMode);
    EXPECT_EQ(device->data.pflTypeAboAggregated, row.pflType);
    // The signal has to go out exactly when the update returns true, and once only.
    EXPECT_EQ(testModeChanged.count(), testModeChanges ? 1 : 0);
    EXPECT_EQ(pflTypeChanged.count(), pflTypeChanges ? 1 : 0);

    EXPECT_FALSE(device->UpdateTestModeAggregated()) << "the same value again";
    EXPECT_FALSE(device->UpdatePflTypeAggregated());
    EXPECT_EQ(testModeChanged.count(), testModeChanges ? 1 : 0) << "nothing emitted the second time";
    EXPECT_EQ(pflTypeChanged.count(), pflTypeChanges ? 1 : 0);
    // The test ends the object's life itself, while the device entry still exists.
    delete object;
}

using UiEnums::ETestMode;
using UiEnums::PflType;

// The first abonent that is not Off decides. Off, Tone gives Tone; Loop, Tone gives Loop. In
// Independent the test mode comes from the second abonent and the PFL type from the first, so the
// search runs separately for each value.
INSTANTIATE_TEST_SUITE_P(
    Rows, DeviceAggregateTest,
    ::testing::Values(AggregateRow{"NoAbonents", {}, {}, ETestMode::Off, PflType::Off},
                      AggregateRow{"AllOff", {ETestMode::Off, ETestMode::Off}, {PflType::Off, PflType::Off},
                                   ETestMode::Off, PflType::Off},
                      AggregateRow{"SecondAbonent", {ETestMode::Off, ETestMode::Tone}, {PflType::Off, PflType::Speak},
                                   ETestMode::Tone, PflType::Speak},
                      AggregateRow{"FirstWins",
                                   {ETestMode::Loop, ETestMode::Tone},
                                   {PflType::Listen, PflType::Dialog},
                                   ETestMode::Loop,
                                   PflType::Listen},
                      AggregateRow{"Independent", {ETestMode::Off, ETestMode::MuteIn}, {PflType::ServerDialog, PflType::Off},
                                   ETestMode::MuteIn, PflType::ServerDialog}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the way back to Off, and updates made with no object or with one lacking the signals. In
// these cases the value must still be stored or the change still reported.
TEST(DeviceAggregates, BackToOffAndWithoutAnObject)
{
    auto device = NewDevice("D", DeviceType::Virtual);
    AbonentEntry& abonent = AddAbonent(*device, "a");
    abonent.data.testMode = ETestMode::Tone;
    EXPECT_TRUE(device->UpdateTestModeAggregated()) << "no object: the value is stored all the same";
    // The aggregate is computed afresh from the abonents and not held: once the only active
    // abonent is Off again, the device has to follow and report a change.
    abonent.data.testMode = ETestMode::Off;
    EXPECT_TRUE(device->UpdateTestModeAggregated());
    EXPECT_EQ(device->data.testModeAboAggregated, ETestMode::Off);
    // An object without the signals is left alone.
    OrvBaseObject* plain = device->GetObject([] { return new OrvBaseObject; });
    abonent.data.pflType = PflType::Dialog;
    EXPECT_TRUE(device->UpdatePflTypeAggregated());
    delete plain;
}

// ---------------------------------------------------------------------------
// Connections of a device: gains, states, automation, service

// Device D with abonents A and B; device E with abonents P and Q. Members
// are placed on free slots of their abonents.
class ConnectionValuesTest : public ::testing::Test
{
protected:
    ConnectionValuesTest()
    {
        d = NewDevice("D", DeviceType::Virtual);
        e = NewDevice("E", DeviceType::Virtual);
        a = &AddAbonent(*d, "a");
        b = &AddAbonent(*d, "b");
        p = &AddAbonent(*e, "p");
        q = &AddAbonent(*e, "q");
    }

    // Each entry has its own heap allocation, so the returned reference stays good when the vector
    // grows. It ends when a test resets, erases or clears that element.
    IcomConnectionEntry& NewConnection(const QString& id, IntercomConnectionType type)
    {
        return *connections.emplace_back(std::make_unique<IcomConnectionEntry>(MakeConnection(id, type)));
    }

    // Adds the abonent to the connection, sets its gains and puts the new member on the ioNode of
    // a fresh free slot. Each call adds a slot, so an abonent's first Join lands on freeSlots[0]
    // and the next on freeSlots[1].
    IcomAbonentEntry& Join(IcomConnectionEntry& connection, AbonentEntry& abonent, float inGain = 0,
                           float outGain = 0)
    {
        IcomAbonentEntry& member = AddMember(connection, abonent);
        member.channelLink->data.inGain = inGain;
        member.channelLink->data.outGain = outGain;
        // The place on a slot is what lets a device find the connection from its side; clearing
        // freeSlots later takes the connection out of the device's gains although the member still
        // exists.
        Place(AddFreeSlot(abonent).ioNode, member);
        return member;
    }

    // Members are destroyed in reverse order of declaration, so the connections go before the
    // devices whose abonents they refer to.
    std::unique_ptr<DeviceEntry> d, e;
    // Plain pointers into the abonents of d and e. They own nothing and must not be used once the
    // abonent has been erased.
    AbonentEntry *a, *b, *p, *q;
    std::vector<std::unique_ptr<IcomConnectionEntry>> connections;
};

// The gain with the largest absolute value wins but is returned with its sign. Inputs 6 and -12
// give -12, outputs 3 and -2.5 give 3. The 20 on p belongs to device E and must not show up.
TEST_F(ConnectionValuesTest, LargestGainKeepsItsSign)
{
    IcomConnectionEntry& first = NewConnection("c1", IntercomConnectionType::PartnerConnection);
    Join(first, *a, 6.0f, 3.0f);
    Join(first, *p, 20.0f, 20.0f); // another device: not counted for D
    IcomConnectionEntry& second = NewConnection("c2", IntercomConnectionType::GroupConnection);
    Join(second, *b, -12.0f, -2.5f);

    EXPECT_EQ(d->GetMaxAbsGain(d->inGainCache), QVariant(-12.0f));
    EXPECT_EQ(d->GetMaxAbsGain(d->outGainCache), QVariant(3.0f));
    EXPECT_FALSE(d->inGainCache.dirty);
    // QVariant can compare numbers of different types as equal, so the stored type is checked on
    // its own.
    EXPECT_EQ(d->GetMaxAbsGain(d->inGainCache).metaType(), QMetaType::fromType<float>());

    // Cached until marked dirty.
    second.members[0].channelLink->data.inGain = 1.0f;
    EXPECT_EQ(d->GetMaxAbsGain(d->inGainCache), QVariant(-12.0f));
    // With the flag set the gains are read again: 6 against the new 1 now gives 6, where the
    // cached answer was still -12.
    d->inGainCache.dirty = true;
    EXPECT_EQ(d->GetMaxAbsGain(d->inGainCache), QVariant(6.0f));

    // A dead member and a member without a channel record count for nothing.
    first.members[0].channelLink.reset();
    // Destroys the whole second connection, while b's slot keeps its place with a member that is
    // gone. As a's member has lost its channel record too, no gain is left for D and the result is
    // invalid instead of 0.
    connections[1].reset();
    d->inGainCache.dirty = true;
    EXPECT_FALSE(d->GetMaxAbsGain(d->inGainCache).isValid());
}

TEST_F(ConnectionValuesTest, GainCacheWithoutConnections)
{
    // "No gain" is a cached result like any other: the value is invalid and yet the dirty flag is
    // cleared.
    EXPECT_FALSE(d->GetMaxAbsGain(d->inGainCache).isValid());
    EXPECT_FALSE(d->inGainCache.dirty);
    // A connection made now is not seen: the cached empty value stands.
    Join(NewConnection("c1", IntercomConnectionType::PartnerConnection), *a, 5.0f, 5.0f);
    EXPECT_FALSE(d->GetMaxAbsGain(d->inGainCache).isValid());
    // Gains of 0 give no value either.
    a->freeSlots.clear();
    // The slots were cleared first because the output gain 5 of c1 would otherwise be the answer.
    // The check uses outGainCache, which has not been read yet and is therefore still dirty.
    Join(NewConnection("c2", IntercomConnectionType::PartnerConnection), *a, 0.0f, 0.0f);
    EXPECT_FALSE(d->GetMaxAbsGain(d->outGainCache).isValid());
}

TEST_F(ConnectionValuesTest, GainCacheOfAnotherRoleIsLeftAlone)
{
    Join(NewConnection("c1", IntercomConnectionType::PartnerConnection), *a, 5.0f, 5.0f);
    // A valid value, a set dirty flag and a role that is neither gain. The call must give an
    // invalid result and leave the value and the flag as they were.
    DeviceEntry::CachedValue other{QVariant(1), true, static_cast<int>(Role::VuIndicator)};
    EXPECT_FALSE(d->GetMaxAbsGain(other).isValid());
    EXPECT_TRUE(other.dirty);
    EXPECT_EQ(other.value, QVariant(1));
    // The two roles are pinned as plain numbers, since GetMaxAbsGain tells input from output by
    // the role stored in the cache.
    EXPECT_EQ(d->inGainCache.role, 260);
    EXPECT_EQ(d->outGainCache.role, 261);
}

struct CombinedRow
{
    const char* name;
    // A member without a channel record where the state is empty.
    std::vector<std::optional<IntercomConnectionState>> states;
    IntercomConnectionState combined;
};

// Uses WithParamInterface because ConnectionValuesTest already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class CombinedStateTest : public ConnectionValuesTest, public ::testing::WithParamInterface<CombinedRow>
{
};

// Builds one group with a member per state, in row order, and reads the combined state. Members on
// both devices take part, as the third one sits on device E.
TEST_P(CombinedStateTest, MembersCombineInOrder)
{
    const CombinedRow& row = GetParam();
    IcomConnectionEntry& connection = NewConnection("g", IntercomConnectionType::GroupConnection);
    AbonentEntry* abonents[] = {a, b, p, q};
    for (std::size_t n = 0; n < row.states.size(); ++n)
    {
        IcomAbonentEntry& member = Join(connection, *abonents[n % 4]);
        if (row.states[n])
            member.channelLink->data.connectState = *row.states[n];
        else
            member.channelLink.reset();
    }
    EXPECT_EQ(connection.GetCombinedConnectState(), row.combined);
}

using S = IntercomConnectionState;
const auto kNoChannel = std::nullopt;

// The result starts as Off. Speak, no channel, Listen goes to Speak, skips the second member and
// ends as Dialog. Listen and Speak are kept unless the other one joins them, Dialog stays once
// reached, and Tap, Undefined or an unknown value adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, CombinedStateTest,
    ::testing::Values(CombinedRow{"NoMembers", {}, S::Off}, CombinedRow{"OnlyWithoutChannel", {kNoChannel}, S::Off},
                      CombinedRow{"ListenAndSpeak", {S::Listen, S::Speak}, S::Dialog},
                      CombinedRow{"SpeakAndListen", {S::Speak, kNoChannel, S::Listen}, S::Dialog},
                      CombinedRow{"TapAndOff", {S::Tap, S::Off}, S::Off},
                      CombinedRow{"ListenAlone", {S::Listen, S::Listen}, S::Listen},
                      CombinedRow{"SpeakAlone", {S::Off, S::Speak, S::Tap}, S::Speak},
                      CombinedRow{"DialogStays", {S::Dialog, S::Listen, S::Off}, S::Dialog},
                      CombinedRow{"UndefinedChangesNothing", {S::Undefined, S::Listen}, S::Listen},
                      CombinedRow{"OutsideTheEnumeration", {static_cast<S>(42), S::Speak}, S::Speak}),
    [](const auto& info) { return std::string(info.param.name); });

// Each getter gives the enum value for false and its display text for true. Fields the test does
// not set are compared with the channel record itself, so no default value is written down here.
TEST_F(ConnectionValuesTest, MemberValuesTypedAndAsText)
{
    IcomConnectionEntry& connection = NewConnection("c", IntercomConnectionType::PartnerConnection);
    IcomAbonentEntry& mine = Join(connection, *a, 1.5f, -2.0f);
    IcomChannelData& channel = mine.channelLink->data;
    channel.connectState = S::Speak;
    // Undefined is an ordinary value for the getter: it must come back as a valid variant, unlike
    // the case without a channel record.
    channel.operationMode = UiEnums::IntercomOperationMode::Undefined;
    mine.data.role = UiEnums::IntercomRole::Master;

    EXPECT_EQ(mine.GetSelfConnectState(false), QVariant::fromValue(S::Speak));
    EXPECT_EQ(mine.GetSelfConnectState(false).metaType(), QMetaType::fromType<S>());
    EXPECT_EQ(mine.GetSelfConnectState(true), QVariant(EnumText(S::Speak)));
    // Guards the text comparisons: if EnumText returned an empty string, they would prove nothing.
    EXPECT_FALSE(EnumText(S::Speak).isEmpty());
    EXPECT_EQ(mine.GetSelfInGain(), QVariant(1.5f));
    EXPECT_EQ(mine.GetSelfOutGain(), QVariant(-2.0f));
    EXPECT_EQ(mine.GetSelfRole(false), QVariant::fromValue(UiEnums::IntercomRole::Master));
    EXPECT_EQ(mine.GetSelfRole(true), QVariant(EnumText(UiEnums::IntercomRole::Master)));
    EXPECT_EQ(mine.GetSelfTapMode(true), QVariant(EnumText(channel.tapMode)));
    EXPECT_EQ(mine.GetSelfVoxMode(false), QVariant::fromValue(channel.voxMode));
    EXPECT_EQ(mine.GetSelfSpeakControlMode(false), QVariant::fromValue(channel.speakControlMode));
    EXPECT_EQ(mine.GetSelfStateControlMode(true), QVariant(EnumText(channel.stateControlMode)));
    EXPECT_EQ(mine.GetSelfOperationMode(false), QVariant::fromValue(channel.operationMode));

    // Without a channel record every channel value is invalid; the role stays.
    mine.channelLink.reset();
    // Invalid is stricter than empty, since a variant holding an empty string is still valid.
    // Typed and text calls are mixed because both have to give no value.
    for (const QVariant& value :
         {mine.GetSelfConnectState(false), mine.GetSelfConnectState(true), mine.GetSelfOperationMode(false),
          mine.GetSelfSpeakControlMode(true), mine.GetSelfStateControlMode(false), mine.GetSelfTapMode(false),
          mine.GetSelfVoxMode(true), mine.GetSelfInGain(), mine.GetSelfOutGain()})
        EXPECT_FALSE(value.isValid());
    // The role is stored in the member's own data, so losing the channel record does not touch it.
    EXPECT_TRUE(mine.GetSelfRole(false).isValid());
}

// In a partner connection the opposite state is that of the one other member, and it is invalid if
// there is no such member or it has no channel record.
TEST_F(ConnectionValuesTest, OppositeConnectState)
{
    IcomConnectionEntry& pair = NewConnection("c", IntercomConnectionType::PartnerConnection);
    IcomAbonentEntry& mine = Join(pair, *a);
    EXPECT_FALSE(mine.GetOppositeConnectState(false).isValid()) << "no partner";
    IcomAbonentEntry& theirs = Join(pair, *p);
    theirs.channelLink->data.connectState = S::Listen;
    EXPECT_EQ(mine.GetOppositeConnectState(false), QVariant::fromValue(S::Listen));
    EXPECT_EQ(mine.GetOppositeConnectState(true), QVariant(EnumText(S::Listen)));
    theirs.channelLink.reset();
    EXPECT_FALSE(mine.GetOppositeConnectState(false).isValid()) << "partner without channel";

    IcomConnectionEntry& group = NewConnection("g", IntercomConnectionType::GroupConnection);
    IcomAbonentEntry& member = Join(group, *a);
    member.channelLink->data.connectState = S::Speak;
    Join(group, *p).channelLink->data.connectState = S::Listen;
    // In a group the state is the combined one, with the member's own part included: its Speak and
    // the other's Listen give Dialog. Counting only the others would give Listen.
    EXPECT_EQ(member.GetOppositeConnectState(false), QVariant::fromValue(S::Dialog));
}

struct PartnerRow
{
    const char* name;
    IntercomConnectionType type;
    bool withPartner;
    // When false, the partner's abonent is erased from its device after joining, while the partner
    // member and device E live on.
    bool partnerAbonentAlive;
    bool expectValues; // the partner's values, else false/NotConfigured
};

class PartnerValuesTest : public ConnectionValuesTest, public ::testing::WithParamInterface<PartnerRow>
{
};

TEST_P(PartnerValuesTest, PartnerAbonentAndDevice)
{
    const PartnerRow& row = GetParam();
    // These values differ from the fallbacks false and NotConfigured, so a row can tell real
    // partner data from the default. Disconnected is chosen for the same reason.
    p->data.enabled = true;
    p->data.available = true;
    e->data.enabled = true;
    e->networkState.connectionState = UiEnums::DeviceConnectionState::Disconnected;
    IcomConnectionEntry& connection = NewConnection("c", row.type);
    IcomAbonentEntry& mine = Join(connection, *a);
    if (row.withPartner)
        Join(connection, *p);
    if (!row.partnerAbonentAlive)
        e->abonents.erase(e->abonents.begin());

    const bool v = row.expectValues;
    const auto state = v ? UiEnums::DeviceConnectionState::Disconnected : UiEnums::DeviceConnectionState::NotConfigured;
    EXPECT_EQ(mine.GetPartnerAbonentEnabled(false), QVariant(v));
    EXPECT_EQ(mine.GetPartnerAbonentAvailable(false), QVariant(v));
    EXPECT_EQ(mine.GetPartnerDeviceEnabled(false), QVariant(v));
    EXPECT_EQ(mine.GetPartnerDeviceConnectionState(false), QVariant::fromValue(state));
    const QString yesNo = v ? "Yes" : "No";
    EXPECT_EQ(mine.GetPartnerAbonentEnabled(true), QVariant(yesNo)) << "never blank when false";
    EXPECT_EQ(mine.GetPartnerAbonentAvailable(true), QVariant(yesNo));
    EXPECT_EQ(mine.GetPartnerDeviceEnabled(true), QVariant(yesNo));
    EXPECT_EQ(mine.GetPartnerDeviceConnectionState(true), QVariant(EnumText(state)));
}

// Only a partner connection with a living partner abonent gives real values. Group fails by type
// although it has exactly one other member. DeadPartnerAbonent expects the device values to fall
// back too, even though device E still exists.
INSTANTIATE_TEST_SUITE_P(
    Rows, PartnerValuesTest,
    ::testing::Values(PartnerRow{"Partner", IntercomConnectionType::PartnerConnection, true, true, true},
                      PartnerRow{"Group", IntercomConnectionType::GroupConnection, true, true, false},
                      PartnerRow{"NoPartner", IntercomConnectionType::PartnerConnection, false, true, false},
                      PartnerRow{"DeadPartnerAbonent", IntercomConnectionType::PartnerConnection, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the mark from the node that holds the member up to slot, abonent and device. Nodes and
// abonents without a named member must end up false, even if they were true before.
TEST_F(ConnectionValuesTest, UsedInAutomationFollowsTheMembers)
{
    IcomConnectionEntry& connection = NewConnection("c", IntercomConnectionType::PartnerConnection);
    IcomAbonentEntry& mine = Join(connection, *b);
    Join(connection, *p).automationNames = {"other device"};
    // B's member also stands on the input node of a second slot.
    SlotEntry& second = AddFreeSlot(*b);
    // The same member now has two places, on the ioNode of the first slot and the inNode of the
    // second. Both are marked, and the unused node next to each stays false.
    Place(second.inNode, mine);
    mine.automationNames = {"night"};
    a->usedInAutomation = true; // stale
    d->UpdateUsedInAutomation();
    EXPECT_TRUE(d->usedInAutomation);
    EXPECT_FALSE(a->usedInAutomation);
    EXPECT_TRUE(b->usedInAutomation);
    EXPECT_TRUE(b->freeSlots[0].usedInAutomation);
    EXPECT_TRUE(b->freeSlots[0].ioNode.usedInAutomation);
    EXPECT_FALSE(b->freeSlots[0].inNode.usedInAutomation);
    EXPECT_TRUE(second.usedInAutomation);
    EXPECT_TRUE(second.inNode.usedInAutomation);
    EXPECT_FALSE(second.ioNode.usedInAutomation);
    EXPECT_FALSE(p->usedInAutomation) << "only the device asked is updated";

    mine.automationNames.clear();
    // Clearing the names changes no flag by itself; the marks drop only when the update runs
    // again.
    d->UpdateUsedInAutomation();
    EXPECT_FALSE(d->usedInAutomation);
    EXPECT_FALSE(b->usedInAutomation);
    EXPECT_FALSE(second.inNode.usedInAutomation);

    // A dead member counts for nothing.
    mine.automationNames = {"night"};
    // Destroys the members while the places on b's slots remain, so the update meets dead
    // references. The names set just before are gone with the member.
    connections.clear();
    d->UpdateUsedInAutomation();
    EXPECT_FALSE(d->usedInAutomation);
}

// An ordinary Master is not enough; one member with the ReplicationMaster role makes the answer
// true.
TEST_F(ConnectionValuesTest, ReplicationMaster)
{
    IcomConnectionEntry& connection = NewConnection("g", IntercomConnectionType::GroupConnection);
    Join(connection, *a).data.role = UiEnums::IntercomRole::Master;
    EXPECT_FALSE(connection.HasReplicationMaster());
    Join(connection, *b).data.role = UiEnums::IntercomRole::ReplicationMaster;
    EXPECT_TRUE(connection.HasReplicationMaster());
}

// Besides a missing block and Undefined, Logging and Generator also make a Merivo device a service
// device, while RtpProxy and Meter do not. Other device types never reach the service check, as
// the Virtual device shows.
TEST(ServiceDevices, MediaServersOfferingNoService)
{
    using UiEnums::MerivoServiceType;
    EXPECT_TRUE(NewMerivo("m", std::nullopt)->IsServiceDevice());
    EXPECT_TRUE(NewMerivo("m", MerivoServiceType::Undefined)->IsServiceDevice());
    EXPECT_TRUE(NewMerivo("m", MerivoServiceType::Logging)->IsServiceDevice());
    EXPECT_TRUE(NewMerivo("m", MerivoServiceType::Generator)->IsServiceDevice());
    EXPECT_FALSE(NewMerivo("m", MerivoServiceType::RtpProxy)->IsServiceDevice());
    EXPECT_FALSE(NewMerivo("m", MerivoServiceType::Meter)->IsServiceDevice());
    EXPECT_FALSE(NewDevice("v", DeviceType::Virtual)->IsServiceDevice());
}

// A partner connection is a service connection if a member's abonent is on a service device. A
// slot is one if its own device is such a device or if the partner of its single place is on one.
TEST_F(ConnectionValuesTest, ServiceConnections)
{
    auto logger = NewMerivo("L", UiEnums::MerivoServiceType::Logging);
    AbonentEntry& log = AddAbonent(*logger, "log");

    IcomConnectionEntry& plain = NewConnection("c1", IntercomConnectionType::PartnerConnection);
    Join(plain, *a);
    Join(plain, *p);
    EXPECT_FALSE(plain.IsServiceConnection());
    EXPECT_FALSE(a->freeSlots[0].IsServiceConnection());

    IcomConnectionEntry& service = NewConnection("c2", IntercomConnectionType::PartnerConnection);
    Join(service, *b);
    Join(service, log);
    EXPECT_TRUE(service.IsServiceConnection());
    EXPECT_TRUE(b->freeSlots[0].IsServiceConnection()) << "the partner's slot is on a service device";
    EXPECT_TRUE(log.freeSlots[0].IsServiceConnection()) << "the slot's own device";
    EXPECT_TRUE(AddFreeSlot(log).IsServiceConnection()) << "own device, even unconnected";

    // A second place on the node: no single place, no partner to look at.
    Place(b->freeSlots[0].ioNode, plain.members[0]);
    EXPECT_FALSE(b->freeSlots[0].IsServiceConnection());

    IcomConnectionEntry& group = NewConnection("g", IntercomConnectionType::GroupConnection);
    Join(group, *q);
    Join(group, log);
    EXPECT_FALSE(group.IsServiceConnection()) << "a group never is";
    EXPECT_FALSE(NewConnection("e", IntercomConnectionType::PartnerConnection).IsServiceConnection());

    // The service abonent gone: its member counts for nothing.
    connections.erase(connections.begin() + 2);
    // Destroys the log abonent while its member remains in c2, so the connection has to cope with
    // a member whose abonent is gone. The log reference must not be used from here on.
    logger.reset();
    EXPECT_FALSE(service.IsServiceConnection());
    EXPECT_FALSE(b->freeSlots[0].IsServiceConnection());
}

// ---------------------------------------------------------------------------
// Values of single entries

TEST(AbonentValues, BoardTypeOfGatewayAbonents)
{
    auto gateway = NewDevice("G", DeviceType::VX604);
    AbonentEntry& abonent = AddAbonent(*gateway, "g1");
    EXPECT_EQ(abonent.GetBoardType(), 0) << "no VX-604 block: no board";
    AbonentVx604SpecificData block;
    block.boardType = UiEnums::Vx604BoardType::MIC;
    abonent.data.specific.emplace<kAbonentVx604Specific>(block);
    EXPECT_EQ(abonent.GetBoardType(), static_cast<int>(UiEnums::Vx604BoardType::MIC));
    // Makes sure the chosen type is not itself 0, which would look the same as having no board.
    EXPECT_NE(abonent.GetBoardType(), 0);

    auto other = NewDevice("V", DeviceType::Virtual);
    AbonentEntry& plain = AddAbonent(*other, "v1");
    // The block is the same as on the gateway, so the 0 expected next can only come from the
    // device type.
    plain.data.specific.emplace<kAbonentVx604Specific>(block);
    EXPECT_EQ(plain.GetBoardType(), 0) << "not a gateway";
}

// The source depends on the device: a DECT abonent takes the model from its own block, a VX612
// abonent from the device type, and an abonent of a Virtual device has none.
TEST(AbonentValues, ModelValue)
{
    auto dect = NewDevice("D", DeviceType::DECT);
    AbonentEntry& handset = AddAbonent(*dect, "h");
    EXPECT_FALSE(handset.GetModelValue(false).isValid()) << "no DECT block";
    AbonentDectSpecificData block;
    block.dectUnitType = UiEnums::DectCtrlType::DECT_606M;
    handset.data.specific.emplace<kAbonentDectSpecific>(block);
    EXPECT_EQ(handset.GetModelValue(false), QVariant::fromValue(UiEnums::DectCtrlType::DECT_606M));
    EXPECT_EQ(handset.GetModelValue(true), QVariant(EnumText(UiEnums::DectCtrlType::DECT_606M)));

    auto panel = NewDevice("P", DeviceType::VX612);
    EXPECT_EQ(AddAbonent(*panel, "p").GetModelValue(false), QVariant::fromValue(DeviceType::VX612));
    EXPECT_EQ(panel->abonents[0].GetModelValue(true), QVariant(EnumText(DeviceType::VX612)));

    auto server = NewDevice("S", DeviceType::Virtual);
    EXPECT_FALSE(AddAbonent(*server, "s").GetModelValue(true).isValid());
}

// The free slot type is given only while the member has no slot numbers. The place looks at the
// member on each call, so the one reference shows every change made to the member below.
TEST_F(ConnectionValuesTest, FreeSlotTypeOnlyWithoutSlotNumbers)
{
    IcomConnectionEntry& connection = NewConnection("c", IntercomConnectionType::PartnerConnection);
    IcomAbonentEntry& member = Join(connection, *a);
    const SlotInConnectionEntry& place = a->freeSlots[0].ioNode.slotsInConnection[0];
    member.data.freeChannelSlotType = UiEnums::EFreeChannelSlotType::Temporary;
    EXPECT_EQ(place.GetFreeSlotType(false), QVariant::fromValue(UiEnums::EFreeChannelSlotType::Temporary));
    EXPECT_EQ(place.GetFreeSlotType(true), QVariant(EnumText(UiEnums::EFreeChannelSlotType::Temporary)));
    member.data.slotNumbers = {3};
    EXPECT_FALSE(place.GetFreeSlotType(false).isValid());
    member.data.slotNumbers.clear();
    // The place itself stays in a's slot after the connections are gone, so the reference is still
    // good and only the member behind it is dead.
    connections.clear();
    EXPECT_FALSE(place.GetFreeSlotType(false).isValid()) << "dead member";
}

struct FlagRow
{
    const char* name;
    // blankWhenFalse matters only together with asText and a false value.
    bool value, asText, blankWhenFalse;
    // A blank result is an invalid QVariant, not an empty string.
    QVariant expected;
};

class FlagValueTest : public ::testing::TestWithParam<FlagRow>
{
};

TEST_P(FlagValueTest, TypedOrYesNo)
{
    const FlagRow& row = GetParam();
    const QVariant value = FlagValue(row.value, row.asText, row.blankWhenFalse);
    EXPECT_EQ(value, row.expected);
    // The type is compared as well, so that a typed flag and its text form cannot pass for one
    // another.
    EXPECT_EQ(value.metaType(), row.expected.metaType());
}

// The False row sets blankWhenFalse without asText and still expects QVariant(false), so blanking
// must not reach typed values. YesWhenBlank shows that a true value is never blanked.
INSTANTIATE_TEST_SUITE_P(Rows, FlagValueTest,
                         ::testing::Values(FlagRow{"True", true, false, false, QVariant(true)},
                                           FlagRow{"False", false, false, true, QVariant(false)},
                                           FlagRow{"Yes", true, true, false, QVariant(QString("Yes"))},
                                           FlagRow{"No", false, true, false, QVariant(QString("No"))},
                                           FlagRow{"YesWhenBlank", true, true, true, QVariant(QString("Yes"))},
                                           FlagRow{"BlankWhenFalse", false, true, true, QVariant()}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

#include "EntryDerivedTest.moc"
