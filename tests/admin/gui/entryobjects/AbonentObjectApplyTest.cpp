// What an abonent object sends when QML edits it and applies: the change
// record holds only the differing members, the blocks the server takes whole
// go whole, enumerations travel as the server's texts, the custom attribute
// rows go out under their own keys only, and a one-row device's abonent
// switches on and off through its device. A round trip writes every
// property from a second record and checks that the change record turns the
// first record into the second.

#include "AbonentObjectFixture.h"

#include <QtCore/QMetaObject>
#include <QtCore/QVariantList>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
using namespace abonobjtest;

// The property panel: writes go through QML as the views write them.
const QString kPanel = QStringLiteral(R"(
import QtQml
QtObject {
    property QtObject target
    function set(name, value) { target[name] = value }
    function setRow(row, text) {
        var model = target.customAttributesModel
        return model.setData(model.index(row, 0), text)
    }
    function apply() { return target.applyChanges(false) }
}
)");

// The state each test starts from. The expected texts below repeat parts of it, such as the noise
// gate's -50.0 and 1500.0 or the Studio matrix, so a value changed here has to be changed there
// too. The fractions are halves, which a double holds exactly, so they come back from a round trip
// unchanged.
const std::wstring kFirst = LR"({
  "Id": "A1", "DeviceId": "D1", "AudioIoMode": "MonoIo", "AudioIoNum": 3,
  "InGain": 2.5, "OutGain": -3.5, "Title": "Desk", "Alias": "Dk", "Comment": "front", "GroupId": "G1",
  "ShowGroup": true, "ShowAlias": false, "EnableLogging": true, "WriteAudioLogsToRootFolder": false,
  "EnableLogTapService": true, "LogServiceTapMode": "TapIn",
  "EnableEchoCanceller": false, "EnableNoiseSuppression": true, "NsLevel": "High",
  "EnableGainControl": false, "EnableTransientSuppression": true, "AudioProcessorResetIntervalSeconds": 60,
  "MuteIn": false, "MuteOut": true, "GlobalAutoMuteEnabled": true, "GlobalAutoMuteLevelDb": -20,
  "NoiseGateParams": {"Enabled": true, "ThresholdDb": -50.0, "DelayMs": 1500.0},
  "Matrices": {"IFB": {"IsSource": true, "IsDestination": false}, "Studio": {"IsSource": false, "IsDestination": true}},
  "UseOwnVoxThresholds": true,
  "VoxThresholds": {"SignalActivationLevel": -40.5, "SignalDeactivationLevel": -50.5, "SignalDeactivationCount": 2000},
  "CustomAttributeValues": {"Room": "101", "Owner": "Ann"},
  "Enabled": true, "CanManageDynamicConnections": false, "DynamicPartners": ["A2"], "EnableDBLogging": true
})";

// Every edited member differs from the first record.
const std::wstring kSecond = LR"({
  "Id": "A1", "DeviceId": "D1", "AudioIoMode": "MonoIo", "AudioIoNum": 3,
  "InGain": -1.25, "OutGain": 4.75, "Title": "Booth", "Alias": "Bt", "Comment": "back", "GroupId": "G2",
  "ShowGroup": false, "ShowAlias": true, "EnableLogging": false, "WriteAudioLogsToRootFolder": true,
  "EnableLogTapService": true, "LogServiceTapMode": "TapDevice",
  "EnableEchoCanceller": true, "EnableNoiseSuppression": false, "NsLevel": "Low",
  "EnableGainControl": true, "EnableTransientSuppression": false, "AudioProcessorResetIntervalSeconds": 120,
  "MuteIn": true, "MuteOut": false, "GlobalAutoMuteEnabled": false, "GlobalAutoMuteLevelDb": -31,
  "NoiseGateParams": {"Enabled": false, "ThresholdDb": -42.0, "DelayMs": 750.0},
  "Matrices": {"IFB": {"IsSource": false, "IsDestination": true}, "Studio": {"IsSource": false, "IsDestination": true}},
  "UseOwnVoxThresholds": false,
  "VoxThresholds": {"SignalActivationLevel": -35.25, "SignalDeactivationLevel": -47.75, "SignalDeactivationCount": 1500},
  "CustomAttributeValues": {"Room": "202", "Owner": "Bob"},
  "Enabled": false, "CanManageDynamicConnections": true, "DynamicPartners": ["A3", "A4"], "EnableDBLogging": false
})";

// Gives each test a fresh abonent made from the first record, its object, and a QML panel aimed at
// that object. Tests edit through Set and SetRow, send with Apply, and then look at what the
// editor's client was asked to send.
class AbonentObjectApplyTest : public AbonentObjectFixture
{
protected:
    AbonentObjectApplyTest() : entry(AddAbonent(kFirst)), object(ObjectOf(entry))
    {
        panel = qttest::CreateFromQml(*engine, kPanel);
        // The cast makes the variant hold a plain QObject pointer, the type the panel's target
        // property takes.
        panel->setProperty("target", QVariant::fromValue(static_cast<QObject*>(&object)));
    }
    // Writes a property by name from inside QML, so the value goes through the same conversion as
    // a view's write. QML functions take and return QVariant, hence the argument types. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    void Set(const char* name, const QVariant& value)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(panel.get(), "set", Q_ARG(QVariant, QString::fromLatin1(name)),
                                              Q_ARG(QVariant, value)));
    }
    // Edits a custom attribute through the model, which has one row per attribute: row 0 is Room
    // and row 1 is Owner. The result is the model's own answer to setData, or false if the call
    // itself failed.
    bool SetRow(int row, const QString& text)
    {
        QVariant result;
        EXPECT_TRUE(QMetaObject::invokeMethod(panel.get(), "setRow", Q_RETURN_ARG(QVariant, result),
                                              Q_ARG(QVariant, row), Q_ARG(QVariant, text)));
        return result.toBool();
    }
    // Returns what applyChanges gave: -1 when there was nothing to send, otherwise the request's
    // id. If the call into QML fails the result is 0, which would pass a check against -1, but the
    // EXPECT has then already failed the test.
    int Apply()
    {
        QVariant result;
        EXPECT_TRUE(QMetaObject::invokeMethod(panel.get(), "apply", Q_RETURN_ARG(QVariant, result)));
        return result.toInt();
    }

    // Has to stay declared before object: members are initialised in the order of their
    // declaration, and the object is made from the entry.
    AbonentEntry& entry;
    AbonentObject& object;
    std::unique_ptr<QObject> panel;
};

// Opening an object and applying it must cost no request, so this checks the flag, the returned id
// and the client's log separately.
TEST_F(AbonentObjectApplyTest, AnUneditedObjectSendsNothing)
{
    EXPECT_FALSE(object.modified());
    EXPECT_EQ(Apply(), -1);
    EXPECT_TRUE(editor.client.Requests().empty());
}

// Each row edits one property and compares the entire record sent, so an extra member fails as
// surely as a missing one. "CustomAttributeValues" is expected in each record, as an empty map
// when no attribute was edited.
TEST_F(AbonentObjectApplyTest, OneEditSendsOnlyItsMembers)
{
    struct Case
    {
        const char* name;
        const char* property; // empty: the custom attribute row below
        QVariant value;
        const wchar_t* sent;  // the members beside "Id", "DeviceId" and the attribute map
    };
    // Several rows expect more or less than the edited member. Tap mode 0 sends only the switch,
    // while mode 4 sends the switch along with the mode although it was already on. One vox level
    // goes alone inside its block, but a noise gate edit takes the gate's other values with it.
    // With its source off, IFB has neither role left and drops out of the matrices, while Studio
    // still travels. In the one-line title the leading break vanishes and the inner run of breaks
    // becomes one space.
    const Case cases[] = {
        {"title", "title", QStringLiteral("Booth"), LR"("Title":"Booth")"},
        {"title on one line", "title", QStringLiteral("\r\nBig\r\n\nHall"), LR"("Title":"Big Hall")"},
        {"gain", "inGain", 4.25, LR"("InGain":4.25)"},
        {"enabled", "enabled", false, LR"("Enabled":false)"},
        {"group id", "matrixGroupId", QStringLiteral("G7"), LR"("GroupId":"G7")"},
        {"tap off", "logServiceTapMode", 0, LR"("EnableLogTapService":false)"},
        {"tap mode", "logServiceTapMode", 4, LR"("EnableLogTapService":true,"LogServiceTapMode":"TapDevice")"},
        {"noise level", "nsLevel", 3, LR"("NsLevel":"VeryHigh")"},
        {"gain control", "enableGainController", true, LR"("EnableGainControl":true)"},
        {"auto-mute level", "globalAutoMuteLevelDb", -25, LR"("GlobalAutoMuteLevelDb":-25)"},
        {"one vox level", "signalActivationLevel", -30.5, LR"("VoxThresholds":{"SignalActivationLevel":-30.5})"},
        {"vox count", "signalDeactivationCount", 900, LR"("VoxThresholds":{"SignalDeactivationCount":900})"},
        {"noise gate delay", "noiseGateDelayMs", 2500,
         LR"("NoiseGateParams":{"Enabled":true,"ThresholdDb":-50.0,"DelayMs":2500.0})"},
        {"noise gate switch", "noiseGateEnabled", false,
         LR"("NoiseGateParams":{"Enabled":false,"ThresholdDb":-50.0,"DelayMs":1500.0})"},
        {"IFB source off", "isIfbSource", false, LR"("Matrices":{"Studio":{"IsSource":false,"IsDestination":true}})"},
        {"IFB destination on", "isIfbDestination", true,
         LR"("Matrices":{"IFB":{"IsSource":true,"IsDestination":true},"Studio":{"IsSource":false,"IsDestination":true}})"},
        {"database logging", "enableDBLogging", false, LR"("EnableDBLogging":false)"},
        {"custom attribute row", "", QStringLiteral("Bob"), nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Apply keeps the edits, as the last check of the loop shows, so without this reset the
        // "gain" row would also send the title of the row before it.
        object.resetChanges();
        // Empties the request log, so that the count of one below covers this row alone.
        editor.client.Clear();
        if (*c.property != '\0')
            Set(c.property, c.value);
        else
            EXPECT_TRUE(SetRow(1, c.value.toString()));
        ASSERT_TRUE(object.modified());

        const int id = Apply();
        const auto sent = SentAbonentChanges();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_NE(id, -1);
        // The comma belongs to the members, so the attribute row, which has none, still gives
        // valid JSON. The "title" row becomes
        // {"Id":"A1","DeviceId":"D1","Title":"Booth","CustomAttributeValues":{}}.
        const std::wstring members = c.sent != nullptr ? std::wstring(c.sent) + L"," : std::wstring();
        const std::wstring attributes = c.sent != nullptr ? L"{}" : LR"({"Owner":"Bob"})";
        EXPECT_EQ(sent[0], Canonical(LR"({"Id":"A1","DeviceId":"D1",)" + members +
                                     LR"("CustomAttributeValues":)" + attributes + L"}"));
        EXPECT_TRUE(object.modified()) << "the buffer waits for the server's notification";
    }
}

// Two edits, the switch and a title, are made on each device to show which route they take. On the
// VX612 the apply sends one device change that carries the switch for device and abonent, and no
// abonent change. On the VX604 both edits go together in one abonent change.
TEST_F(AbonentObjectApplyTest, ASingleAbonentDeviceSwitchesItsAbonentThroughTheDevice)
{
    struct Case
    {
        UiEnums::DeviceType type;
        bool throughDevice;
    };
    const Case cases[] = {
        {UiEnums::DeviceType::VX612, true},  // one row for device and abonent
        {UiEnums::DeviceType::VX604, false}, // a gateway's channels switch on their own
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        editor.client.Clear();
        // A device of its own for each row, since the route depends on the device's type and the
        // fixture's device has just one.
        DeviceEntry single(entrytest::MakeDevice(QStringLiteral("D9"), c.type), DeviceStateData{}, 1);
        AbonentData data = entrytest::MakeAbonent(QStringLiteral("S1"));
        data.deviceId = QStringLiteral("D9");
        data.enabled = true;
        AbonentEntry& abonent = single.abonents.emplace_back(single, data, 0);
        AbonentObject& edited = ObjectOf(abonent);
        // Turns the panel from the fixture's object to this one; Set and Apply act on whatever the
        // target is.
        panel->setProperty("target", QVariant::fromValue(static_cast<QObject*>(&edited)));
        Set("enabled", false);
        Set("title", QStringLiteral("Stage"));

        EXPECT_NE(Apply(), -1);
        const auto devices = editor.Sent(L"ChangeDevice");
        const auto abonents = SentAbonentChanges();
        if (c.throughDevice)
        {
            ASSERT_EQ(devices.size(), 1u);
            EXPECT_TRUE(abonents.empty()) << "the title waits for a later apply";
            JSON::Value device;
            ASSERT_TRUE(JSON::ParseString(devices[0], device));
            // The device itself is switched off too, not just the abonent listed in it.
            EXPECT_FALSE(device.GetItem(L"Enabled").GetBool());
            const JSON::Value& item = device.GetItem(L"Abonents").GetElement(0);
            EXPECT_EQ(item.GetItem(L"Id").GetString(), L"S1");
            EXPECT_FALSE(item.GetItem(L"Enabled").GetBool());
            // FindItem gives a pointer that is null for an absent member, so this tells a missing
            // title from an empty one.
            EXPECT_EQ(item.FindItem(L"Title"), nullptr);
        }
        else
        {
            EXPECT_TRUE(devices.empty());
            ASSERT_EQ(abonents.size(), 1u);
            EXPECT_EQ(abonents[0], Canonical(LR"({"Id":"S1","DeviceId":"D9","Title":"Stage","Enabled":false,)"
                                             LR"("CustomAttributeValues":{}})"));
        }
        // True on both routes: sending doesn't empty the buffer, and on the device route the title
        // hasn't been sent at all.
        EXPECT_TRUE(edited.modified());
        // The panel lets go of the object before it is deleted, and the object is deleted while
        // its abonent still exists; the abonent ends with `single` at the close of this pass.
        panel->setProperty("target", QVariant());
        delete abonent.object;
    }
}

// `patch` written over `base`: members of nested objects one by one, except
// the blocks the server replaces whole.
void Merge(JSON::Value& base, const JSON::Value& patch)
{
    // Plays the server's part in applying a change. A patch of
    // {"VoxThresholds":{"SignalActivationLevel":-35.25}} alters that level and leaves the other
    // two, while an array such as the dynamic partners replaces the old one.
    patch.ForEachItem([&base](const std::wstring& key, const JSON::Value& value) {
        JSON::Value& target = base.Item(key);
        // Merging these member by member would hide an error: a matrix left out of the patch
        // because it lost its roles would survive from the base, and a noise gate sent in part
        // would look complete.
        const bool whole = key == L"NoiseGateParams" || key == L"Matrices";
        if (!whole && value.GetType() == JSON::Value::kObject && target.GetType() == JSON::Value::kObject)
            Merge(target, value);
        else
            target = value;
    });
}

// Covers the properties together where the test of single edits takes them one at a time. A
// property whose edit isn't sent, or is sent under a wrong key, leaves the first record's value in
// the merged record, and that differs from the second's. A new editable setting needs a different
// value in each record and a row in the writes below.
TEST_F(AbonentObjectApplyTest, TheChangeRecordTurnsTheFirstRecordIntoTheSecond)
{
    const RestApi::Abonent secondRecord = ReadRecord(kSecond);
    // The UI record is built with the device's type, and the result further down uses the same
    // type, so both go through the same conversion.
    const AbonentData second(secondRecord, device->data.deviceType);
    // The ids are put in a list of variants, the form in which a QML array reaches the property.
    const QVariantList partners = [&] {
        QVariantList list;
        for (const QString& id : second.dynamicPartners)
            list.push_back(id);
        return list;
    }();
    struct Write
    {
        const char* property;
        QVariant value;
    };
    // Enumerations are written as their numbers, as a view does. The casts of the noise gate
    // values and the auto-mute level lose nothing because the second record has whole numbers
    // there, -42, 750 and -31; a fraction would be cut off and the final comparison would fail.
    const Write writes[] = {
        {"inGain", second.inGain},
        {"outGain", second.outGain},
        {"enabled", second.enabled},
        {"title", second.title},
        {"alias", second.alias},
        {"comment", second.comment},
        {"matrixGroupId", second.matrixGroupId},
        {"showGroup", second.showGroup},
        {"showAlias", second.showAlias},
        {"enableLogging", second.enableLogging},
        {"writeAudioLogsToRootFolder", second.writeAudioLogsToRootFolder},
        {"logServiceTapMode", static_cast<int>(second.logServiceTapMode)},
        {"enableEchoCanceller", second.enableEchoCanceller},
        {"enableNoiseSuppression", second.enableNoiseSuppression},
        {"nsLevel", static_cast<int>(second.nsLevel)},
        {"enableGainController", second.enableGainController},
        {"enableTransientSuppression", second.enableTransientSuppression},
        {"audioProcessorResetIntervalSeconds", second.audioProcessorResetIntervalSeconds},
        {"muteIn", second.muteIn},
        {"muteOut", second.muteOut},
        {"globalAutoMuteEnabled", second.globalAutoMuteEnabled},
        {"globalAutoMuteLevelDb", static_cast<int>(second.globalAutoMuteLevelDb)},
        {"noiseGateEnabled", second.noiseGateEnabled},
        {"noiseGateThresholdDb", static_cast<int>(second.noiseGateThresholdDb)},
        {"noiseGateDelayMs", static_cast<int>(second.noiseGateDelayMs)},
        {"isIfbSource", second.IfbRole().IsSource},
        {"isIfbDestination", second.IfbRole().IsDestination},
        {"useOwnVoxThresholds", second.useOwnVoxThresholds},
        {"signalDeactivationCount", second.signalDeactivationCount},
        {"signalActivationLevel", second.signalActivationLevel},
        {"signalDeactivationLevel", second.signalDeactivationLevel},
        {"canManageDynamicConnections", second.canManageDynamicConnections},
        {"dynamicPartners", partners},
        {"enableDBLogging", second.enableDBLogging},
    };
    for (const Write& write : writes)
        Set(write.property, write.value);
    // Attributes have no property of their own and go in through the model's rows, with the texts
    // taken from the second record.
    EXPECT_TRUE(SetRow(0, QString::fromStdWString(secondRecord.customAttributeValues.at(L"Room"))));
    EXPECT_TRUE(SetRow(1, QString::fromStdWString(secondRecord.customAttributeValues.at(L"Owner"))));
    EXPECT_EQ(object.dynamicPartners(), second.dynamicPartners) << "QML hands the partners over as a list";

    ASSERT_NE(Apply(), -1);
    const auto sent = SentAbonentChanges();
    // All the edits have to fit in one change record, the switch included: the fixture's device
    // isn't one that switches its abonent through itself.
    ASSERT_EQ(sent.size(), 1u);
    JSON::Value merged;
    JSON::Value change;
    ASSERT_TRUE(JSON::ParseString(kFirst, merged));
    ASSERT_TRUE(JSON::ParseString(sent[0], change));
    // The first record is parsed anew from its text, so nothing from the edited object can leak
    // into the result except through the record sent.
    Merge(merged, change);

    RestApi::Abonent readBack;
    (void)readBack.FromJson(merged);
    // The comparison is made on UI records rather than on JSON text, so neither the order of
    // members nor the way a number is written counts.
    const AbonentData result(readBack, device->data.deviceType);
    // The casts limit the comparison to the settings part. The matrices and the custom attributes
    // are compared separately below, the attributes on the server's record.
    EXPECT_TRUE(static_cast<const AbonentSettingsData&>(result) == static_cast<const AbonentSettingsData&>(second))
        << JSON::Value(merged).ToString();
    EXPECT_EQ(result.matrices, second.matrices) << "the other matrices travel unchanged";
    EXPECT_EQ(readBack.customAttributeValues, secondRecord.customAttributeValues);
}
} // namespace
