// The abonent object's own rules beside the change record: whole-number
// levels that never count as edits, custom attribute rows that go out only
// under the keys they were filled for, the test-mode flags and the mode a
// click resolves to, the one-value edits sent at once, the offered log tap
// modes, the IFB flags, the trunk unlink, the matrix group's name, and an
// object whose entry goes away.

#include "AbonentObjectFixture.h"

#include "entries/MatrixGroupEntry.h"
#include "objects/IDeviceAbonentsModified.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/UiEnumTables.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringListModel>
#include <QtCore/QTranslator>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace abonobjtest;
using UiEnums::ETestMode;

// The tests below trace their expected requests back to these values, so a change here has to be
// carried into them. The fractions in ThresholdDb and DelayMs are deliberate, and the keys Room
// and Owner match the two attributes the fixture lists.
const std::wstring kRecord = LR"({
  "Id": "A1", "DeviceId": "D1", "AudioIoMode": "MonoIo", "Title": "Desk", "InGain": 2.0, "Enabled": true,
  "GroupId": "G1", "GlobalAutoMuteLevelDb": -20,
  "NoiseGateParams": {"Enabled": true, "ThresholdDb": -60.5, "DelayMs": 1999.5},
  "CustomAttributeValues": {"Room": "101", "Owner": "Ann"},
  "DynamicPartners": ["A2", "A3"]
})";

class AbonentObjectEditTest : public AbonentObjectFixture
{
protected:
    // The base class has already built the editor, the attributes and the device when this runs.
    // The entry must stay declared before the object, because members are initialized in
    // declaration order and ObjectOf reads the entry.
    AbonentObjectEditTest() : entry(AddAbonent(kRecord)), object(ObjectOf(entry)) {}

    AbonentEntry& entry;
    // This reference dangles once a test deletes entry.object. Such a test has to fetch a new
    // object through ObjectOf or stop using this one.
    AbonentObject& object;
};

TEST_F(AbonentObjectEditTest, WholeNumberLevelsAreComparedAsTheyAreShown)
{
    // The server's levels have fractions the panels never show; the object
    // is made over such an entry.
    delete entry.object;
    // The value tells cutting off from rounding: -20.7 is shown as -20, where rounding would give
    // -21. The record's own -20 could not show the difference.
    entry.data.globalAutoMuteLevelDb = -20.7f;
    AbonentObject& fresh = ObjectOf(entry);
    EXPECT_EQ(fresh.globalAutoMuteLevelDb(), -20);
    EXPECT_EQ(fresh.noiseGateThresholdDb(), -60);
    EXPECT_EQ(fresh.noiseGateDelayMs(), 1999u);
    fresh.checkModified();
    EXPECT_FALSE(fresh.modified()) << "a fraction nobody entered is no edit";
    // Here -1 means that the buffer holds nothing to send. A successful call returns something
    // else, which is what the ASSERT_NE lines check.
    EXPECT_EQ(fresh.applyChanges(false), -1);

    // After a reset and the refreshes the buffer holds the shown values and
    // still equals the entry.
    fresh.setTitle(QStringLiteral("Booth"));
    // The reset and each refresh copy from the entry again, so each of them could bring a raw
    // fraction such as -60.5 back into the buffer and make it count as an edit.
    fresh.resetChanges();
    fresh.refreshGlobalAutoMuteLevelDb();
    fresh.refreshNoiseGateThresholdDb();
    fresh.refreshNoiseGateDelayMs();
    fresh.checkModified();
    EXPECT_FALSE(fresh.modified());
    EXPECT_EQ(fresh.applyChanges(false), -1);
    EXPECT_TRUE(editor.client.Requests().empty());

    // An entered value differs and goes out whole with the shown values.
    fresh.setNoiseGateThresholdDb(-55);
    EXPECT_TRUE(fresh.modified());
    ASSERT_NE(fresh.applyChanges(false), -1);
    // One changed member sends the whole NoiseGateParams group, filled from the buffer: the
    // untouched delay goes out as the shown 1999.0, not as the entry's 1999.5. The mute level is
    // unchanged and stays out. CustomAttributeValues is present even when empty.
    EXPECT_EQ(SentAbonentChanges().at(0),
              Canonical(LR"({"Id":"A1","DeviceId":"D1","CustomAttributeValues":{},)"
                        LR"("NoiseGateParams":{"Enabled":true,"ThresholdDb":-55.0,"DelayMs":1999.0}})"));
}

TEST_F(AbonentObjectEditTest, CustomAttributeRowsGoOutOnlyUnderTheKeysTheyWereFilledFor)
{
    // The model's rows hold bare values without their keys. Row 0 belongs to Room and row 1 to
    // Owner only by position, which is why a changed key list can mispair them.
    QStringListModel& model = *object.customAttributesModel();
    ASSERT_EQ(model.stringList(), (QStringList{QStringLiteral("101"), QStringLiteral("Ann")}));
    ASSERT_TRUE(model.setData(model.index(0, 0), QStringLiteral("102")));
    EXPECT_TRUE(object.modified()) << "a row edit is an edit";

    // The definitions change: key 0 now names another attribute.
    attributes[0].id = QStringLiteral("Floor");
    // The editor's list points into the fixture's attributes, so the new id is visible to the
    // object at once, while its rows are still those filled for Room and Owner.
    EXPECT_EQ(object.applyChanges(false), -1) << "the row would go out under the wrong attribute";
    object.setTitle(QStringLiteral("Booth"));
    // The held-back row does not block other edits: the title goes out and the attribute map stays
    // empty.
    ASSERT_NE(object.applyChanges(false), -1);
    EXPECT_EQ(SentAbonentChanges().at(0),
              Canonical(LR"({"Id":"A1","DeviceId":"D1","Title":"Booth","CustomAttributeValues":{}})"));

    // The data manager refreshes the rows for the new keys: they pair again.
    entry.customAttributeValues = {QStringLiteral("3"), QStringLiteral("Ann")};
    // The entry gets its new values first, because the refresh fills the rows from it. After this
    // call row 0 is "3" under Floor and row 1 is "Ann" under Owner.
    object.refreshCustomAttributes();
    editor.client.Clear();
    ASSERT_TRUE(model.setData(model.index(0, 0), QStringLiteral("4")));
    ASSERT_NE(object.applyChanges(false), -1);
    // Sending does not alter the entry, whose title is still "Desk", so the title edit goes out a
    // second time. Owner equals its stored value and is left out.
    EXPECT_EQ(SentAbonentChanges().at(0),
              Canonical(LR"({"Id":"A1","DeviceId":"D1","Title":"Booth","CustomAttributeValues":{"Floor":"4"}})"));

    // Fewer keys than rows: the extra row is never sent.
    UseAttributes(1);
    object.refreshCustomAttributes();
    // The reset drops the title edit and the "4" in row 0, so the result below depends on the
    // extra row alone.
    object.resetChanges();
    ASSERT_TRUE(model.setData(model.index(1, 0), QStringLiteral("Bob")));
    EXPECT_TRUE(object.modified());
    // An object can be modified and still have nothing to send: the edit in row 1 counts, but with
    // one key left there is no attribute to send it under.
    EXPECT_EQ(object.applyChanges(false), -1);
}

TEST_F(AbonentObjectEditTest, ResettingTellsTheViewsThatTheCustomAttributeRowsChanged)
{
    QStringListModel& model = *object.customAttributesModel();
    ASSERT_TRUE(model.setData(model.index(1, 0), QStringLiteral("Bob")));
    ASSERT_TRUE(object.modified());
    // The spy is attached after the row edit, so it counts only what resetChanges causes.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    object.resetChanges();
    EXPECT_FALSE(object.modified());
    EXPECT_EQ(model.stringList(), (QStringList{QStringLiteral("101"), QStringLiteral("Ann")}));
    EXPECT_EQ(reset.count(), 1) << "a view bound to the rows would keep showing the dropped edit";
}

TEST_F(AbonentObjectEditTest, TheTestModeFlagsFollowTheMode)
{
    struct Case
    {
        ETestMode mode;
        bool tone, tone2, toneServer, tone2Server, loop, loopBack;
    };
    // The order matters for the signal count. The loop flag turns on at LoopAndTone, LoopAndTone2
    // and Loop, and off again at the mode after each, so twelve modes give six signals. A moved
    // row changes that number.
    const Case cases[] = {
        {ETestMode::Tone, true, false, false, false, false, false},
        {ETestMode::LoopAndTone, true, false, false, false, true, false},
        {ETestMode::ToneAll, true, false, true, false, false, false},
        {ETestMode::Tone2, false, true, false, false, false, false},
        {ETestMode::LoopAndTone2, false, true, false, false, true, false},
        {ETestMode::Tone2All, false, true, false, true, false, false},
        {ETestMode::ToneServer, false, false, true, false, false, false},
        {ETestMode::Tone2Server, false, false, false, true, false, false},
        {ETestMode::Loop, false, false, false, false, true, false},
        {ETestMode::LoopBack, false, false, false, false, false, true},
        {ETestMode::MuteIn, false, false, false, false, false, false},
        {ETestMode::Off, false, false, false, false, false, false},
    };
    // One expression reads the flags as QML properties, in the order of the Case members, so the
    // indexes below must follow both lists.
    const QString read = QStringLiteral("[hasTone, hasTone2, hasToneServer, hasTone2Server, hasLoop, hasLoopBack]");
    QSignalSpy loopChanged(&object, &AbonentObject::hasLoopChanged);
    int loopChanges = 0;
    // The starting value assumes an object whose mode has no loop; the record names no test mode.
    bool loop = false;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Run(&object, QStringLiteral("testMode = %1").arg(static_cast<int>(c.mode)));
        const QVariantList flags = Run(&object, read).toList();
        ASSERT_EQ(flags.size(), 6);
        EXPECT_EQ(flags[0].toBool(), c.tone);
        EXPECT_EQ(flags[1].toBool(), c.tone2);
        EXPECT_EQ(flags[2].toBool(), c.toneServer);
        EXPECT_EQ(flags[3].toBool(), c.tone2Server);
        EXPECT_EQ(flags[4].toBool(), c.loop);
        EXPECT_EQ(flags[5].toBool(), c.loopBack);
        loopChanges += c.loop != loop ? 1 : 0;
        loop = c.loop;
        EXPECT_EQ(loopChanged.count(), loopChanges) << "a flag signals only when it changes";
    }

    // The server's mode reaches the flags through the refresh.
    entry.data.testMode = ETestMode::LoopAndTone2;
    // Writing to the entry alone does not move the object's flags. The refresh takes the mode
    // over, and one combined mode then sets two flags.
    object.refreshTestMode();
    EXPECT_TRUE(object.hasTone2());
    EXPECT_TRUE(object.hasLoop());
}

TEST_F(AbonentObjectEditTest, AClickResolvesAgainstTheCurrentModeAndIsSentAtOnce)
{
    struct Case
    {
        ETestMode current;
        ETestMode requested;
        ETestMode sent; // Off with `none`: nothing
        bool none;
    };
    // A combined mode is treated as its parts. ToneAll stands for tone and server tone, so a click
    // on ToneServer takes that part away and leaves Tone. Loop and Tone have a combined mode and
    // join into it.
    const Case cases[] = {
        {ETestMode::Tone, ETestMode::Tone, ETestMode::Off, false},       // a second click switches off
        {ETestMode::Loop, ETestMode::Tone, ETestMode::LoopAndTone, false},
        {ETestMode::LoopBack, ETestMode::Tone, ETestMode::Off, false},   // no pair: off
        {ETestMode::Off, ETestMode::Tone, ETestMode::Tone, false},
        {ETestMode::ToneAll, ETestMode::ToneServer, ETestMode::Tone, false},
        {ETestMode::Tone2Server, ETestMode::Tone2All, ETestMode::Tone2, false},
        {ETestMode::LoopAndTone2, ETestMode::Loop, ETestMode::Tone2, false},
        {ETestMode::Tone, ETestMode::Off, ETestMode::Off, true},        // already the entry's mode
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.current) * 100 + static_cast<int>(c.requested));
        editor.client.Clear();
        // Tone2All is not the expected result of any row, so the resolved mode differs from the
        // entry's and must be sent. The last row instead puts Off in the entry, which equals its
        // result.
        entry.data.testMode = c.none ? ETestMode::Off : ETestMode::Tone2All;
        object.setTestMode(c.current);
        const int id = Run(&object, QStringLiteral("setAndResolveTestMode(%1)").arg(static_cast<int>(c.requested)))
                           .toInt();
        const auto sent = editor.Sent(L"ChangeAbonentOperatorData");
        if (c.none)
        {
            // The buffer holds Tone here while the entry holds Off. Nothing is sent, which shows
            // that the resolved mode is compared with the entry and not with the buffer.
            EXPECT_EQ(id, -1);
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_NE(id, -1);
        JSON::Value request;
        ASSERT_TRUE(JSON::ParseString(sent[0], request));
        EXPECT_EQ(request.GetItem(L"TestMode").GetString(),
                  OrvanelCommon::TestModeToStr(UiEnums::TestModeTable().Find(c.sent)));
        EXPECT_EQ(object.testMode(), c.current) << "the buffer follows the server";
        // The editor keeps a mode under the abonent's id only while one is on. The third row sends
        // Off right after the second has sent LoopAndTone, so the stored mode has to be removed
        // and not just left unset.
        EXPECT_EQ(editor.testModes.count(QStringLiteral("A1")), c.sent == ETestMode::Off ? 0u : 1u);
    }
}

TEST_F(AbonentObjectEditTest, OneValueEditsGoAgainstTheEntryAndLeaveTheBuffer)
{
    // This pending edit must not appear in any request below, and must survive all of them.
    object.setTitle(QStringLiteral("Booth"));
    struct Case
    {
        const char* call;
        const wchar_t* operation; // nullptr: nothing is sent
        const wchar_t* sent;      // the members beside the ids
    };
    // Floats near 2.0 lie about 0.00000024 apart, so 2.00000005 is no change from 2.0, while
    // 2.0009765625 is 2 + 1/1024 and exact in binary. Noise gate edits keep the entry's fractions,
    // such as 1999.5, because they do not pass through the buffer. Adding A3 and A4 to A2 and A3
    // keeps the order and adds no duplicate; removing an unknown id changes nothing.
    const Case cases[] = {
        {"setAndApplyInGain(2.00000005)", nullptr, nullptr},
        {"setAndApplyInGain(2.0009765625)", L"ChangeAbonentOperatorData", LR"("InGain":2.0009765625)"},
        {"setAndApplyOutGain(-6.5)", L"ChangeAbonentOperatorData", LR"("OutGain":-6.5)"},
        {"setAndApplyNoiseGateEnabled(true)", nullptr, nullptr},
        {"setAndApplyNoiseGateEnabled(false)", L"ChangeAbonent",
         LR"("NoiseGateParams":{"Enabled":false,"ThresholdDb":-60.5,"DelayMs":1999.5},"CustomAttributeValues":{})"},
        {"setAndApplyNoiseGateThresholdDb(-40)", L"ChangeAbonent",
         LR"("NoiseGateParams":{"Enabled":true,"ThresholdDb":-40.0,"DelayMs":1999.5},"CustomAttributeValues":{})"},
        {"setAndApplyMatrixGroupId('G1')", nullptr, nullptr},
        {"setAndApplyMatrixGroupId('G2')", L"ChangeAbonent", LR"("GroupId":"G2","CustomAttributeValues":{})"},
        {"addDynamicPartners([])", nullptr, nullptr},
        {"addDynamicPartners(['A2', 'A3'])", nullptr, nullptr},
        {"addDynamicPartners(['A3', 'A4'])", L"ChangeAbonent",
         LR"("DynamicPartners":["A2","A3","A4"],"CustomAttributeValues":{})"},
        {"removeDynamicPartners(['A9'])", nullptr, nullptr},
        {"removeDynamicPartners(['A2', 'A9'])", L"ChangeAbonent",
         LR"("DynamicPartners":["A3"],"CustomAttributeValues":{})"},
        {"enableAbonent()", nullptr, nullptr},
        {"disableAbonent()", L"ChangeAbonent", LR"("Enabled":false,"CustomAttributeValues":{})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        // Only the recorded requests are cleared. The entry never takes over what was sent, so
        // each row starts from the record again: the partners are A2 and A3 even after the row
        // that added A4.
        editor.client.Clear();
        const int id = Run(&object, QString::fromLatin1(c.call)).toInt();
        const auto requests = editor.client.Requests();
        if (c.operation == nullptr)
        {
            EXPECT_EQ(id, -1);
            EXPECT_TRUE(requests.empty());
            continue;
        }
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].name, c.operation);
        // The caller gets the id of the request itself and can match the answer to it.
        EXPECT_EQ(id, requests[0].id);
        // The row's text is pasted between the ids and the closing brace, so it must be a plain
        // member list without braces of its own.
        EXPECT_EQ(requests[0].args.back(), Canonical(std::wstring(LR"({"Id":"A1","DeviceId":"D1",)") + c.sent + L"}"));
        EXPECT_EQ(object.title(), QStringLiteral("Booth"));
        EXPECT_TRUE(object.modified()) << "the edit in the buffer stays";
    }

    editor.client.SetRefusing(true);
    // The value 9 differs from the entry's 2, so a request is really attempted. The caller sees
    // the same -1 as for an unchanged value and cannot tell the two apart.
    EXPECT_EQ(object.setAndApplyInGain(9.0f), -1) << "a refused request";
}

TEST_F(AbonentObjectEditTest, TheOfferedTapModesFollowTheAudioDirection)
{
    struct Case
    {
        UiEnums::AudioIoMode mode;
        QList<int> offered;
    };
    const Case cases[] = {
        {UiEnums::AudioIoMode::MonoIo, {1, 2, 3, 4}},
        {UiEnums::AudioIoMode::Default, {1, 2, 3, 4}},
        {UiEnums::AudioIoMode::MonoIn, {1}},
        {UiEnums::AudioIoMode::StereoOut, {2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // No refresh follows, so the list has to be worked out from the entry at each read.
        entry.data.audioIoMode = c.mode;
        const QVariantList modes = Run(&object, QStringLiteral("availableLogServiceTapModes")).toList();
        QList<int> numbers;
        for (const QVariant& mode : modes)
        {
            const QVariantMap item = mode.toMap();
            numbers.push_back(item.value(QStringLiteral("number")).toInt());
            EXPECT_FALSE(item.value(QStringLiteral("string")).toString().isEmpty());
        }
        EXPECT_EQ(numbers, c.offered);
    }
}

TEST_F(AbonentObjectEditTest, TheOfferedTapModesFollowALanguageSwitch)
{
    entry.data.audioIoMode = UiEnums::AudioIoMode::MonoIo;
    // Each call evaluates the property anew, so a list stored with its texts would fail after the
    // switch.
    const auto firstText = [this] {
        return Run(&object, QStringLiteral("availableLogServiceTapModes[0].string")).toString();
    };
    const QString english = firstText();
    ASSERT_EQ(english, UiEnums::EnumConvert::ServiceTapModeToStr(UiEnums::ServiceTapMode::TapIn));
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/orvanel/common/translations/ru_RU.qm")));
    // A translator acts on the whole application. It has to come out again before the test ends,
    // or later tests would see Russian texts.
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const QString russian = UiEnums::EnumConvert::ServiceTapModeToStr(UiEnums::ServiceTapMode::TapIn);
    // Without this check a missing translation would let the next comparison pass while proving
    // nothing.
    ASSERT_NE(russian, english);
    EXPECT_EQ(firstText(), russian);
    ASSERT_TRUE(QCoreApplication::removeTranslator(&translator));
    EXPECT_EQ(firstText(), english);
}

TEST_F(AbonentObjectEditTest, IfbFlagsLiveInTheIfbMatrixEntry)
{
    QSignalSpy sourceChanged(&object, &AbonentObject::isIfbSourceChanged);
    Run(&object, QStringLiteral("isIfbSource = true"));
    EXPECT_TRUE(object.isIfbSource());
    EXPECT_FALSE(object.isIfbDestination());
    EXPECT_TRUE(object.modified());
    Run(&object, QStringLiteral("isIfbSource = true"));
    EXPECT_EQ(sourceChanged.count(), 1) << "an equal value emits nothing";
    ASSERT_NE(object.applyChanges(false), -1);
    // Setting one flag sends both, since the entry under the IFB key goes out whole.
    EXPECT_EQ(SentAbonentChanges().at(0),
              Canonical(LR"({"Id":"A1","DeviceId":"D1","CustomAttributeValues":{},)"
                        LR"("Matrices":{"IFB":{"IsSource":true,"IsDestination":false}}})"));

    // Both flags off: the entry goes, and the map equals the entry's again.
    Run(&object, QStringLiteral("isIfbSource = false"));
    // The abonent's own data has no IFB entry, so one left behind with both flags false would
    // still count as an edit.
    EXPECT_FALSE(object.modified());
    EXPECT_EQ(object.applyChanges(false), -1);
}

TEST_F(AbonentObjectEditTest, AGroupThatDropsItsMemberRenamesTheAbonentsGroup)
{
    MatrixGroupData data;
    data.id = QStringLiteral("G1");
    data.name = QStringLiteral("Studio");
    // The group is held by pointer so that the test can destroy it while its member is still
    // alive.
    auto group = std::make_unique<MatrixGroupEntry>(data, 0);
    group->AddMember(entry);
    EXPECT_EQ(object.matrixGroupName(), QStringLiteral("Studio"));
    // The spy starts after the first AddMember, so joining is not counted.
    QSignalSpy nameChanged(&object, &AbonentObject::matrixGroupNameChanged);
    group->RemoveMember(entry);
    EXPECT_EQ(nameChanged.count(), 1);
    EXPECT_TRUE(object.matrixGroupName().isEmpty());
    group->AddMember(entry);
    group.reset();
    // One signal came from RemoveMember and one from the group's destruction. The second AddMember
    // emitted none.
    EXPECT_EQ(nameChanged.count(), 2) << "a group that goes away drops its members too";
}

// A device object that counts how often its abonents ask it to look again.
class CountingDeviceObject final : public OrvBaseObject, public IDeviceAbonentsModified
{
public:
    void UpdateAbonentsModified() override { ++updates; }
    int updates = 0;
};

TEST_F(AbonentObjectEditTest, TheDeviceObjectHearsWhenTheAbonentsEditsComeAndGo)
{
    // The cast is unchecked, so this call must be the one that creates the device's object. It has
    // to come before the first edit, or that edit would not be counted.
    auto& deviceObject = *static_cast<CountingDeviceObject*>(device->GetObject([] { return new CountingDeviceObject; }));
    object.setTitle(QStringLiteral("Booth"));
    // The device object is told only when the modified state flips, here from clean to edited.
    EXPECT_EQ(deviceObject.updates, 1);
    object.setAlias(QStringLiteral("B"));
    EXPECT_EQ(deviceObject.updates, 1) << "still modified: nothing to tell";
    object.resetChanges();
    EXPECT_EQ(deviceObject.updates, 2);
    object.setTitle(QStringLiteral("Booth"));
    // The fixture's destructor deletes entry.object once more, so this relies on the object
    // clearing that pointer as it goes.
    delete entry.object;
    // The count is made up of the first title edit, the reset, the second title edit and the
    // deletion.
    EXPECT_EQ(deviceObject.updates, 4) << "an object with edits that goes away takes them along";
    // The fixture deletes only the abonents' objects, so the test removes this one itself. It goes
    // last because the abonent's object reports to it while being destroyed.
    delete device->object;
}

// QML reaches the device's own object from the abonent: one object, of the
// class the device's data calls for, which then sees the abonent's edits.
TEST_F(AbonentObjectEditTest, TheParentDeviceObjectIsTheDevicesOneObjectAndSeesTheAbonentsEdits)
{
    QObject* parent = Run(&object, QStringLiteral("getParentDeviceObject()")).value<QObject*>();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent, device->object) << "the device entry's object";
    EXPECT_EQ(Run(&object, QStringLiteral("getParentDeviceObject()")).value<QObject*>(), parent);
    EXPECT_EQ(Run(&object, QStringLiteral("getParentDeviceObject().deviceId")).toString(), QStringLiteral("D1"));
    // The factory must have chosen the class from the device type, which is VX604 in this fixture.
    EXPECT_NE(qobject_cast<DeviceObject*>(parent), nullptr);

    EXPECT_FALSE(Run(&object, QStringLiteral("getParentDeviceObject().abonentsModified")).toBool());
    Run(&object, QStringLiteral("title = 'Booth'"));
    EXPECT_TRUE(Run(&object, QStringLiteral("getParentDeviceObject().abonentsModified")).toBool());
    Run(&object, QStringLiteral("resetChanges()"));
    EXPECT_FALSE(Run(&object, QStringLiteral("getParentDeviceObject().abonentsModified")).toBool());

    AbonentObject* orphan = &object;
    // This destroys the entry, the only one in the device, but not its object. From here on the
    // entry reference dangles and the fixture can no longer find the object, so the test deletes
    // it.
    device->abonents.pop_back();
    EXPECT_EQ(orphan->getParentDeviceObject(), nullptr) << "not valid: no device to reach";
    delete orphan;
    delete device->object;
}

TEST(AbonentObjectTrunkTest, UnlinkGoesToTheMasterOfTheProxyTrunk)
{
    // The editor is declared first so that it outlives both devices and their entries.
    TestEditor editor;
    DeviceData trunkData = entrytest::MakeDevice(QStringLiteral("T1"), UiEnums::DeviceType::Trunk);
    trunkData.specific = TrunkDeviceData{UiEnums::TrunkRole::Master, UiEnums::TrunkOperationMode::Proxy};
    DeviceEntry trunk(trunkData, DeviceStateData{}, 0);
    DeviceEntry panel(entrytest::MakeDevice(QStringLiteral("P1"), UiEnums::DeviceType::VX604), DeviceStateData{}, 1);
    AbonentEntry& master = entrytest::AddAbonent(trunk, QStringLiteral("M1"));
    AbonentEntry& partner = entrytest::AddAbonent(panel, QStringLiteral("B1"));
    AbonentEntry& alone = entrytest::AddAbonent(panel, QStringLiteral("B2"));
    entrytest::LinkTrunkPair(master, partner);

    // Both ends of the link must lead to the same request. The first request does not cut the link
    // in the entries, so the second round still finds B1 from the master's side.
    for (AbonentEntry* from : {&partner, &master})
    {
        editor.client.Clear();
        AbonentObject& object = *GetAbonentObject(editor, *from);
        EXPECT_EQ(object.getTrunkLinkedAbonentId(), from == &master ? QStringLiteral("B1") : QStringLiteral("M1"));
        object.unlinkTrunk();
        const auto sent = editor.Sent(L"ChangeAbonent");
        ASSERT_EQ(sent.size(), 1u);
        JSON::Value request;
        ASSERT_TRUE(JSON::ParseString(sent[0], request));
        EXPECT_EQ(request.GetItem(L"Id").GetString(), L"M1") << "always the master's side";
        // Only the presence of the member is checked here, not its value.
        EXPECT_NE(sent[0].find(L"LinkedAbonentRef"), std::wstring::npos) << sent[0];
        // There is no fixture to clean up after this test, so each object is deleted before its
        // entry goes.
        delete &object;
    }

    editor.client.Clear();
    AbonentObject& unlinked = *GetAbonentObject(editor, alone);
    unlinked.unlinkTrunk();
    EXPECT_TRUE(editor.client.Requests().empty()) << "no link, nothing to cut";
    delete &unlinked;
}

TEST_F(AbonentObjectEditTest, ARemovedEntryLeavesAnObjectThatTouchesNothing)
{
    object.setTitle(QStringLiteral("Booth"));
    ASSERT_TRUE(object.modified());
    // The spy is in place before the entry goes, so a signal emitted during the removal would be
    // caught by the zero count below.
    QSignalSpy validChanged(&object, &OrvBaseObject::validChanged);
    // The object outlives its entry, as when QML still holds it.
    AbonentObject* orphan = &object;
    device->abonents.pop_back();

    EXPECT_FALSE(orphan->valid());
    EXPECT_EQ(validChanged.count(), 0) << "the signal comes from the event loop";
    EXPECT_FALSE(orphan->modified());
    EXPECT_EQ(orphan->entryPtr(), 0u);
    EXPECT_TRUE(orphan->getId().isEmpty());
    EXPECT_TRUE(orphan->deviceId().isEmpty());
    EXPECT_EQ(orphan->parentDeviceEntryPtr(), 0u);
    EXPECT_FALSE(orphan->available());
    EXPECT_FALSE(orphan->enabledOnServer());
    // Unlike the other flags, this one answers true without an entry.
    EXPECT_TRUE(orphan->enableNoiseEdit());
    EXPECT_TRUE(orphan->matrixGroupName().isEmpty());
    EXPECT_TRUE(orphan->vuText().isEmpty());
    EXPECT_TRUE(orphan->availableLogServiceTapModes().isEmpty());
    EXPECT_TRUE(orphan->getAbonentObjects().isEmpty());
    EXPECT_FALSE(orphan->hasAnyConnections());
    EXPECT_EQ(orphan->title(), QStringLiteral("Booth")) << "the buffer keeps its last values";

    EXPECT_EQ(orphan->applyChanges(true), -1);
    // The arguments here and in the next two calls differ from the record's 2.0, true and "G1". On
    // a live entry they would be sent, so -1 comes from the missing entry and not from an equal
    // value.
    EXPECT_EQ(orphan->setAndApplyInGain(7.0f), -1);
    EXPECT_EQ(orphan->setAndApplyNoiseGateEnabled(false), -1);
    EXPECT_EQ(orphan->setAndApplyMatrixGroupId(QStringLiteral("G9")), -1);
    EXPECT_EQ(orphan->setAndResolveTestMode(ETestMode::Tone), -1);
    EXPECT_EQ(orphan->addDynamicPartners({QStringLiteral("A9")}), -1);
    EXPECT_EQ(orphan->enableAbonent(), -1);
    EXPECT_EQ(orphan->disableAbonent(), -1);
    orphan->unlinkTrunk();
    // With no entry to copy from, the reset and the refreshes must leave the buffer alone, so the
    // title is still "Booth" afterwards.
    orphan->resetChanges();
    orphan->refreshTitle();
    orphan->refreshEnabled();
    orphan->refreshCustomAttributes();
    orphan->checkModified();
    EXPECT_EQ(orphan->title(), QStringLiteral("Booth"));
    EXPECT_TRUE(editor.client.Requests().empty());

    // The events must run before the object is deleted, since Qt drops the queued events of a
    // destroyed object and the signal would never arrive.
    QCoreApplication::processEvents();
    EXPECT_EQ(validChanged.count(), 1);
    delete orphan;
}
} // namespace
