// The edit object behind the state machine entry popup, driven from QML the
// way the popup drives it: made by a state machine object's
// createEditObject, asked for the catalogue, the parameters and their
// values, composing texts from choice maps, and owned by the engine. Over a
// small configuration of panels, a gateway, SIP proxies, GPIO entries and
// connections with automation ids.

#include "../entries/EntryHarness.h"
#include "../objects/EditTestSupport.h"
#include "EntryObjectTestSupport.h"

#include "entries/GPIOInfoEntry.h"
#include "entryobjects/AutomationStateMachineObject.h"
#include "entryobjects/StateMachineEditObject.h"
#include "objects/IAutomationStateMachineEditDataSource.h"

#include "QmlWarningRecorder.h"
#include "QtTestApp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Named, not anonymous: the test programs compile in batches, and these
// short names would meet other files' own.
namespace smedittest
{
using namespace OrvAdmin::Ui;
using entrytest::AddAbonent;
using entrytest::AddMember;
using entrytest::MakeConnection;
using entrytest::MakeDevice;
namespace UiEnums = OrvanelCommon::Ui;
using P = UiEnums::AutomationParameterType;
using DeviceType = UiEnums::DeviceType;
using Mode = UiEnums::IntercomOperationMode;
using Vox = UiEnums::IntercomVoxMode;

// The configuration and the catalogues the editor reads, changeable while
// an edit object is open.
class EditSource final : public IAutomationStateMachineEditDataSource
{
public:
    // Each device sits behind its own unique_ptr, so the returned reference and the raw row
    // pointer stay good when a later call makes m_devices grow. Tests may therefore add devices
    // while an edit object is open.
    DeviceEntry& AddDevice(const QString& id, DeviceType type, const QString& title)
    {
        // The argument is built before emplace_back runs, so size() is still the old count and
        // becomes the new entry's zero-based index: the first device gets 0, the second 1.
        auto& device = m_devices.emplace_back(
            std::make_unique<DeviceEntry>(MakeDevice(id, type), DeviceStateData{}, m_devices.size()));
        device->data.title = title;
        m_deviceRows.push_back(device.get());
        return *device;
    }
    // The GPIO entry gets its own device record, made from the id alone, so the id need not belong
    // to a device added before. The "ghost" entry of the fixture relies on this.
    void AddGpio(const QString& deviceId)
    {
        DeviceData device = MakeDevice(deviceId, DeviceType::None);
        m_gpio.push_back(std::make_unique<GPIOInfoEntry>(m_gpio.size(), device, nullptr, nullptr));
        m_gpioRows.push_back(m_gpio.back().get());
    }
    // An empty automation id is accepted and makes a connection that the editor must not offer
    // among the automation ids.
    IcomConnectionEntry& AddConnection(const QString& id, const QString& automationId)
    {
        auto& connection = m_connections.emplace_back(std::make_unique<IcomConnectionEntry>(
            MakeConnection(id, UiEnums::IntercomConnectionType::GroupConnection)));
        // The id is set after construction, on the entry itself, since MakeConnection takes only
        // the connection id and its type.
        connection->data.automationId = automationId;
        m_connectionRows.push_back(connection.get());
        return *connection;
    }

    // The three catalogues are public so that a test can fill or extend them directly. The getters
    // below return references to them, so a change shows at the next read.
    Capabilities events;
    Capabilities actions;
    Capabilities variables;

    const Devices& GetDevices() const override { return m_deviceRows; }
    // A linear search with an exact, case-sensitive comparison. The first match wins, and an
    // unknown id gives null, which is how a GPIO entry or a choice can name a device that is gone.
    DeviceEntry* FindDevice(const QString& id) const override
    {
        for (DeviceEntry* device : m_deviceRows)
            if (device->data.deviceId == id)
                return device;
        return nullptr;
    }
    // No abonent is ever found through this call, so the abonent labels the tests expect have to
    // come from the devices' own abonents and the members of the connections.
    AbonentEntry* FindAbonent(const QString&) const override { return nullptr; }
    // The four attribute getters share one list that nothing fills, so no custom columns or
    // filters come into play.
    const IDeviceDataSource::CustomAttributes& GetDevAboColumnCustomAttributes() const override { return m_none; }
    const IDeviceDataSource::CustomAttributes& GetDevAboFilterCustomAttributes() const override { return m_none; }
    bool checkConnect(const QList<quint64>&, quint64, bool, bool, bool) const override { return false; }
    int ChangeUserFilters(const QSet<QString>&) override { return -1; }
    const Entries& GetGPIOInfoEntries() const override { return m_gpioRows; }
    void SendGpi(const QString&, const GpioValueItem&) override {}
    void SendGpoList(const QString&, const std::vector<GpioValueItem>&) override {}
    void SendGpo(const QString&, const GpioValueItem&) override {}
    const Connections& GetIcomConnectionsList() const override { return m_connectionRows; }
    const IIcomConnDataSource::CustomAttributes& GetGroupColumnCustomAttributes() const override { return m_none; }
    const IIcomConnDataSource::CustomAttributes& GetGroupFilterCustomAttributes() const override { return m_none; }
    const Capabilities& GetAutomationEvents() const override { return events; }
    const Capabilities& GetAutomationActions() const override { return actions; }
    const Capabilities& GetAutomationVariables() const override { return variables; }

private:
    // Each owning vector has a parallel vector of raw pointers in the element type the interface
    // returns, and both must grow together. The connections are declared after the devices and so
    // are destroyed first, while the abonents their members were made from still exist.
    std::vector<std::unique_ptr<DeviceEntry>> m_devices;
    Devices m_deviceRows;
    std::vector<std::unique_ptr<GPIOInfoEntry>> m_gpio;
    Entries m_gpioRows;
    std::vector<std::unique_ptr<IcomConnectionEntry>> m_connections;
    Connections m_connectionRows;
    std::vector<const CustomAttributeItem*> m_none;
};

// Makes a catalogue entry whose id, user name and description all differ, such as "Gpi", "User
// Gpi" and "About Gpi", so a mix-up of the three shows in the results. The order of `params`
// matters: it is the order in which the values appear in the composed text.
AutomationCapabilityItem Type(const char* id, std::vector<P> params)
{
    return AutomationCapabilityItem(QString::fromLatin1(id), QStringLiteral("User %1").arg(QLatin1String(id)),
                                    QStringLiteral("About %1").arg(QLatin1String(id)), std::move(params));
}

// Sets the modes on the member's channel record, which must exist: the pointer is followed without
// a check, so the fixture's "x9" member may not be passed here. The Vox mode is stored with every
// operation mode, though the expected states follow it only for Mode::Vox.
void SetMode(IcomAbonentEntry& member, Mode mode, Vox vox = Vox::OffSpeak)
{
    member.channelLink->data.operationMode = mode;
    member.channelLink->data.voxMode = vox;
}

// What the popup holds: the state machine object and the edit object of its
// opening, and the calls it makes, in QML.
const char* const kPopup = R"(import QtQml
QtObject {
    property QtObject machine
    property QtObject edit
    function open(field, name, ids) { edit = machine.createEditObject(field, name, ids); }
    function compose(id, field, choices) { return edit.createStateMachineId(id, field, choices); }
    function values(field, param, eventId) {
        return edit.getAllParameterValues(field, param, eventId).map(v => v.data).join("|");
    }
    function states(field, eventId) {
        return edit.getAllParameterValues(field, 5, eventId).map(v => v.value + " " + v.data).join("|");
    }
})";

// Builds one configuration, one machine and one popup for each test. Expected texts throughout the
// tests follow from the ids, titles and modes set in the constructor, so a change there reaches
// many tables below.
class StateMachineEditObjectTest : public ::testing::Test
{
protected:
    // The source is filled first, then the editor is pointed at it, then the machine is made with
    // that editor, and the popup comes last because it needs the machine.
    StateMachineEditObjectTest()
    {
        // Devices and abonents come with and without titles, since a label falls back to the id
        // when the title is empty: "Gate : Gate mic (d12)" against "d24 : a24 (d24)".
        DeviceEntry& gate = source.AddDevice("d12", DeviceType::VX612, "Gate");
        AbonentEntry& gateMic = AddAbonent(gate, "a12");
        gateMic.data.title = "Gate mic";
        DeviceEntry& studio = source.AddDevice("d24", DeviceType::VX624, "");
        AbonentEntry& studioMic = AddAbonent(studio, "a24");
        // The rack has two abonents, one titled and one not, and its label names neither: "Rack
        // (r4)". The second is in no connection, so asking for the automation ids of "r4-2" gives
        // an empty list.
        DeviceEntry& rack = source.AddDevice("r4", DeviceType::VX604, "Rack");
        AbonentEntry& line1 = AddAbonent(rack, "r4-1");
        line1.data.title = "Line 1";
        AddAbonent(rack, "r4-2");
        source.AddDevice("s1", DeviceType::SipProxy, "Proxy");
        source.AddDevice("s2", DeviceType::SipProxy, "");
        source.AddDevice("p603", DeviceType::VX603, "Desk");
        // "ghost" has a GPIO entry but no device, and d24 is a device without a GPIO entry.
        // Neither may be offered as a device for the Gpi type.
        for (const char* id : {"d12", "r4", "ghost", "p603"})
            source.AddGpio(id);

        // "aut-b" is given to two connections, c1 and c4, and is added before "aut-a". The
        // expected list "aut-a|aut-b" thus shows both that duplicates are merged and that the ids
        // are sorted.
        IcomConnectionEntry& first = source.AddConnection("c1", "aut-b");
        SetMode(AddMember(first, gateMic), Mode::Vox, Vox::TapDialog);
        SetMode(AddMember(first, line1), Mode::OffListenDialog);
        // This connection has no automation id, so its free member a24 must not affect the states
        // offered for a24 under "aut-a" or "aut-b".
        SetMode(AddMember(source.AddConnection("c2", ""), studioMic), Mode::Any);
        IcomConnectionEntry& third = source.AddConnection("c3", "aut-a");
        SetMode(AddMember(third, line1), Mode::Any);
        SetMode(AddMember(third, studioMic), Mode::ForcedListen);
        // Put into the members directly instead of through AddMember and SetMode. Its id still
        // leads to "aut-a" when chosen, but it is not offered as an abonent and has no states.
        IcomAbonentData unplaced;
        unplaced.abonentId = "x9"; // a member without its channel record
        third.members.emplace_back(third, unplaced, third.members.size());
        // The same abonent is in "aut-a" as ForcedListen and in "aut-b" as Vox, so its states can
        // be found only from the automation id and the abonent together.
        SetMode(AddMember(source.AddConnection("c4", "aut-b"), studioMic), Mode::Vox, Vox::OffSpeak);

        // "Gpi" is in this catalogue and in the variables but not in the actions, so a lookup in
        // the wrong field's catalogue gives a visibly different result.
        source.events = {Type("Gpi", {P::DeviceId, P::GpioPinNum, P::OnOff}),
                         Type("Gpo", {P::DeviceId, P::GpioPinNum, P::OnOff}),
                         Type("UseHeadset", {P::DeviceId, P::OnOff}),
                         Type("ShowModalWindow", {P::DeviceId, P::GpioPinNum, P::Message}),
                         Type("SipState", {P::DeviceId, P::SipStatus}),
                         Type("ServerSwitch", {P::ServerRole})};
        // "SendMail" has no parameters at all, the case in which the text is the bare id and can
        // be added at once.
        source.actions = {Type("SetState", {P::AutomationId, P::AbonentId, P::IntercomConnectionState}),
                          Type("Notify", {P::UiDeviceId, P::AbonentId}),
                          Type("Switch", {P::SwitchOperation, P::Direction}), Type("SendMail", {})};
        source.variables = {Type("Gpi", {P::DeviceId, P::GpioPinNum, P::OnOff}),
                            Type("ConnState", {P::AutomationId, P::AbonentId, P::IntercomConnectionState}),
                            Type("AbonentEnabled", {P::DeviceId, P::AbonentId})};

        editor.automationEditSource = &source;
        // The fixture keeps only a plain pointer and does not delete the machine in its own code.
        // A test that deletes it must also clear the pointer.
        machine = &entryobjecttest::Own(*engine, new AutomationStateMachineObject(editor, nullptr));
        // These entries are what the duplicate check meets. The same texts stay free in
        // eventsOffId and actionsOn, which are left unset, so the tests can tell a check of the
        // edited list from a check of all lists.
        machine->setEventsOnId({"Gpi:d12:4:Off"});
        machine->setActionsOff({"SetState:aut-b:a12:Tap"});
        machine->setConditionOn("$Gpi:d12:4:Off and $Gpi:d12:3:On");
        popup = qttest::CreateFromQml(*engine, QString::fromLatin1(kPopup));
        // The pointer is wrapped as a plain QObject*, which matches the popup's `property QtObject
        // machine`.
        popup->setProperty("machine", QVariant::fromValue<QObject*>(machine));
    }
    // The recorder, made first and gone last, fails the test on any QML
    // warning up to the engine's end.

    // Opens the popup on `name` of the machine with the device filter `ids`
    // (a JavaScript array).
    StateMachineEditObject& Open(int field, const char* name, const char* ids = "[]")
    {
        // The name is put in quotes, but `ids` is pasted as JavaScript and so must be a valid
        // array expression. The last two texts are filled in by a single arg call, so neither can
        // be mistaken for a place marker of the other.
        Run(QStringLiteral("open(%1, '%2', %3)").arg(field).arg(QLatin1String(name), QLatin1String(ids)));
        auto* edit = qobject_cast<StateMachineEditObject*>(popup->property("edit").value<QObject*>());
        EXPECT_NE(edit, nullptr);
        // The object is kept alive by the popup's `edit` property, not by this reference. The next
        // Open overwrites that property, after which the engine may collect the earlier object.
        return *edit;
    }
    // Evaluates in the scope of the popup object, which is why expressions can use `edit`,
    // `machine`, `compose`, `values` and `states` without a prefix.
    QVariant Run(const QString& expression) { return qttest::Evaluate(*engine, popup.get(), expression); }
    QVariant Run(const char* expression) { return Run(QString::fromUtf8(expression)); }

    qttest::QmlWarningRecorder warnings;
    // Members are destroyed in reverse order: the popup, then the engine with the objects it owns,
    // then the editor, then the source. The editor holds a pointer to the source, so the source
    // has to be declared before it.
    EditSource source;
    edittest::TestEditor editor;
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
    AutomationStateMachineObject* machine = nullptr;
    std::unique_ptr<QObject> popup;
};

// Each row checks both results of one compose call: the returned text and the canCreateId verdict.
// The text may be incomplete, in which case it shows a placeholder and the verdict is false.
TEST_F(StateMachineEditObjectTest, ComposesTheEntryTextAndDecidesAdd)
{
    // `field` picks the catalogue, 0 for events, 1 for actions and 2 for conditions, while
    // `property` names the machine's list that the duplicate check reads.
    struct Case
    {
        int field;
        const char* property;
        const char* id;
        const char* choices; // a JavaScript object, as the popup builds it
        const char* text;
        bool canCreate;
    };
    // The first row: 'Gate (d12)' gives d12, the pin 3 and 'On' follow in the type's parameter
    // order, and colons join them to "Gpi:d12:3:On". A missing or empty value becomes its name in
    // angle brackets and blocks adding. In 'Gate mic (a(12)' the last blank and bracket start the
    // id, so a(12 remains; 'd(12' does not end in a bracket and is taken whole. Field 2 puts "$"
    // in front, even when the type is unknown. A state of 'x' is written like 0, as Disabled.
    const Case cases[] = {
        {0, "eventsOnId", "Gpi", "{DeviceId: 'Gate (d12)', GpioPinNum: 3, OnOff: 'On'}", "Gpi:d12:3:On", true},
        {0, "eventsOnId", "Gpi", "{DeviceId: 'Gate (d12)', OnOff: 'On'}", "Gpi:d12:<GpioPinNum>:On", false},
        {0, "eventsOnId", "Gpi", "{DeviceId: 'Gate (d12)', GpioPinNum: '', OnOff: 'On'}", "Gpi:d12:<GpioPinNum>:On",
         false},
        {0, "eventsOnId", "Gpi", "{GpioPinNum: 3}", "Gpi:<DeviceId>:3:<OnOff>", false},
        {2, "conditionOn", "Gpi", "{DeviceId: 'Gate (d12)', GpioPinNum: 3, OnOff: 'On'}", "$Gpi:d12:3:On", true},
        // A panel's label names its abonent too; the id is the last brackets'.
        {0, "eventsOffId", "Gpi", "{DeviceId: 'Gate : Gate mic (d12)', GpioPinNum: 1, OnOff: 'Off'}", "Gpi:d12:1:Off",
         true},
        // Ids and titles with brackets of their own: the id is what the
        // label's last blank and bracket enclose, its own brackets kept.
        {0, "eventsOnId", "Gpi", "{DeviceId: 'Gate (d(12))', GpioPinNum: 3, OnOff: 'On'}", "Gpi:d(12):3:On", true},
        {0, "eventsOnId", "Gpi", "{DeviceId: 'Gate (north) (d(1)(2))', GpioPinNum: 3, OnOff: 'On'}",
         "Gpi:d(1)(2):3:On", true},
        {0, "eventsOnId", "Gpi", "{DeviceId: 'Gate (north) (d12)', GpioPinNum: 3, OnOff: 'On'}", "Gpi:d12:3:On",
         true},
        {0, "eventsOffId", "Gpi", "{DeviceId: 'Gate : Gate (mic) (d(12))', GpioPinNum: 1, OnOff: 'Off'}",
         "Gpi:d(12):1:Off", true},
        {1, "actionsOn", "Notify", "{DeviceId: 'd12', AbonentId: 'Gate mic (a(12)'}", "Notify:a(12", true},
        // A value without brackets at its end is an id as it stands.
        {0, "eventsOnId", "Gpi", "{DeviceId: 'd12', GpioPinNum: 3, OnOff: 'On'}", "Gpi:d12:3:On", true},
        {0, "eventsOnId", "Gpi", "{DeviceId: 'd(12', GpioPinNum: 3, OnOff: 'On'}", "Gpi:d(12:3:On", true},
        {1, "actionsOn", "Notify", "{DeviceId: 'd12', AbonentId: 'a12'}", "Notify:a12", true},
        // The device of a device-then-abonent type is not written.
        {1, "actionsOn", "Notify", "{DeviceId: 'Gate : Gate mic (d12)', AbonentId: 'Gate mic (a12)'}", "Notify:a12",
         true},
        {1, "actionsOn", "Notify", "{DeviceId: 'Gate (d12)'}", "Notify:<AbonentId>", false},
        {0, "eventsOnId", "ShowModalWindow", "{DeviceId: 'Desk (p603)', GpioPinNum: 2, Message: 'Door open'}",
         "ShowModalWindow:p603:2:Door open", true},
        {1, "actionsOn", "SendMail", "{Message: 'unused'}", "SendMail", true},
        // Connection states by number, written as the server names them.
        {1, "actionsOn", "SetState", "{AutomationId: 'aut-b', AbonentId: 'Gate mic (a12)', IntercomConnectionState: 1}",
         "SetState:aut-b:a12:Off", true},
        {1, "actionsOn", "SetState", "{AutomationId: 'aut-b', AbonentId: 'a12', IntercomConnectionState: 2}",
         "SetState:aut-b:a12:Listen", true},
        {1, "actionsOn", "SetState", "{AutomationId: 'aut-b', AbonentId: 'a12', IntercomConnectionState: 3}",
         "SetState:aut-b:a12:Speak", true},
        {1, "actionsOn", "SetState", "{AutomationId: 'aut-b', AbonentId: 'a12', IntercomConnectionState: 4}",
         "SetState:aut-b:a12:Dialog", true},
        {1, "actionsOn", "SetState", "{AutomationId: 'aut-b', AbonentId: 'a12', IntercomConnectionState: 5}",
         "SetState:aut-b:a12:Tap", true},
        {1, "actionsOn", "SetState", "{AutomationId: 'aut-b', AbonentId: 'a12', IntercomConnectionState: 0}",
         "SetState:aut-b:a12:Disabled", true},
        {1, "actionsOn", "SetState", "{AutomationId: 'aut-b', AbonentId: 'a12', IntercomConnectionState: 'x'}",
         "SetState:aut-b:a12:Disabled", true},
        {1, "actionsOn", "SetState", "{AutomationId: 'aut-b', AbonentId: 'a12'}",
         "SetState:aut-b:a12:<IntercomConnectionState>", false},
        // An entry the edited list already holds is refused; conditions take
        // a reference any number of times.
        {0, "eventsOnId", "Gpi", "{DeviceId: 'Gate (d12)', GpioPinNum: 4, OnOff: 'Off'}", "Gpi:d12:4:Off", false},
        {0, "eventsOffId", "Gpi", "{DeviceId: 'Gate (d12)', GpioPinNum: 4, OnOff: 'Off'}", "Gpi:d12:4:Off", true},
        {2, "conditionOn", "Gpi", "{DeviceId: 'Gate (d12)', GpioPinNum: 4, OnOff: 'Off'}", "$Gpi:d12:4:Off", true},
        {1, "actionsOff", "SetState", "{AutomationId: 'aut-b', AbonentId: 'a12', IntercomConnectionState: 5}",
         "SetState:aut-b:a12:Tap", false},
        {1, "actionsOn", "SetState", "{AutomationId: 'aut-b', AbonentId: 'a12', IntercomConnectionState: 5}",
         "SetState:aut-b:a12:Tap", true},
        // A type the catalogue does not hold, or a field without one, gives
        // nothing that could be added.
        {0, "eventsOnId", "Nope", "{DeviceId: 'Gate (d12)'}", "", false},
        {2, "conditionOn", "Nope", "{DeviceId: 'Gate (d12)'}", "$", false},
        {0, "eventsOnId", "gpi", "{DeviceId: 'Gate (d12)', GpioPinNum: 3, OnOff: 'On'}", "", false},
        {1, "actionsOn", "Gpi", "{DeviceId: 'Gate (d12)', GpioPinNum: 3, OnOff: 'On'}", "", false},
        {7, "eventsOnId", "Gpi", "{DeviceId: 'Gate (d12)', GpioPinNum: 3, OnOff: 'On'}", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.choices << " into " << c.property);
        // A new edit object for each row, so neither the chosen ids nor the verdict of the row
        // before can leak in.
        StateMachineEditObject& edit = Open(c.field, c.property);
        // Before anything is composed the verdict is false, so a true below can come only from
        // this row's compose call.
        EXPECT_FALSE(edit.canCreateId());
        // The catalogue of the machine's own field; a wrong field number in
        // the call itself finds no type.
        const QString text = Run(QStringLiteral("compose('%1', %2, %3)")
                                     .arg(QLatin1String(c.id))
                                     .arg(c.field)
                                     .arg(QLatin1String(c.choices)))
                                 .toString();
        EXPECT_EQ(text.toStdString(), c.text);
        // Read after the compose call on purpose: composing is what sets the verdict.
        EXPECT_EQ(Run("edit.canCreateId").toBool(), c.canCreate);
    }
}

// Runs one edit object through a series of calls and counts its signals after each. The three
// chosen ids announce only a real change, while the verdict is announced by each call that has a
// non-empty choice map.
TEST_F(StateMachineEditObjectTest, AnnouncesChosenIdsOnlyOnChangeAndTheVerdictEveryTime)
{
    struct Step
    {
        const char* call;
        const char* text;
        bool canCreate;
        int device, abonent, automation, verdict; // signals emitted by the step
    };
    // The steps depend on each other. The third chooses 'd12' after 'Gate (d12)': both reduce to
    // d12, so no device signal comes. The seventh has no DeviceId, which clears the device and
    // counts as a change, and it sets abonent and automation id for the first time: 1, 1, 1. The
    // last names an unknown type, yet its choices are still taken: the abonent is cleared, and
    // 'aut-a' stays as it was.
    const Step steps[] = {
        {"compose('Gpi', 0, {DeviceId: 'Gate (d12)', GpioPinNum: 3, OnOff: 'On'})", "Gpi:d12:3:On", true, 1, 0, 0, 1},
        {"compose('Gpi', 0, {DeviceId: 'Gate (d12)', GpioPinNum: 3, OnOff: 'On'})", "Gpi:d12:3:On", true, 0, 0, 0, 1},
        {"compose('Gpi', 0, {DeviceId: 'd12', GpioPinNum: 2})", "Gpi:d12:2:<OnOff>", false, 0, 0, 0, 1},
        // An empty choice map changes nothing, not even the verdict.
        {"compose('Gpi', 0, {})", "", false, 0, 0, 0, 0},
        {"compose('Gpi', 0, {DeviceId: 'Gate (d12)', GpioPinNum: 3, OnOff: 'On'})", "Gpi:d12:3:On", true, 0, 0, 0, 1},
        {"compose('Gpi', 0, {})", "", true, 0, 0, 0, 0},
        {"compose('SetState', 1, {AutomationId: 'aut-b', AbonentId: 'Gate mic (a12)'})",
         "SetState:aut-b:a12:<IntercomConnectionState>", false, 1, 1, 1, 1},
        {"compose('SetState', 1, {AutomationId: 'aut-b', AbonentId: 'a24 (a24)', IntercomConnectionState: 1})",
         "SetState:aut-b:a24:Off", true, 0, 1, 0, 1},
        {"compose('SetState', 1, {AutomationId: 'aut-a', AbonentId: 'a24'})",
         "SetState:aut-a:a24:<IntercomConnectionState>", false, 0, 0, 1, 1},
        {"compose('Nope', 1, {AutomationId: 'aut-a'})", "", false, 0, 1, 0, 1},
    };
    // Opened once, outside the loop, because the steps build on the state left by earlier ones.
    // The fixture leaves actionsOn unset, so no step is refused as a duplicate, and the verdict
    // depends only on whether the type is known and the text complete.
    StateMachineEditObject& edit = Open(1, "actionsOn");
    // The spies are made after the opening, so they count only what the steps cause.
    QSignalSpy device(&edit, &StateMachineEditObject::paramDeviceIdChanged);
    QSignalSpy abonent(&edit, &StateMachineEditObject::paramAbonentIdChanged);
    QSignalSpy automation(&edit, &StateMachineEditObject::paramAutomationIdChanged);
    QSignalSpy verdict(&edit, &StateMachineEditObject::canCreateIdChanged);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.call);
        EXPECT_EQ(Run(step.call).toString().toStdString(), step.text);
        EXPECT_EQ(edit.canCreateId(), step.canCreate);
        EXPECT_EQ(device.count(), step.device);
        EXPECT_EQ(abonent.count(), step.abonent);
        EXPECT_EQ(automation.count(), step.automation);
        EXPECT_EQ(verdict.count(), step.verdict);
        // Clearing makes the counts in the table those of a single step instead of running totals.
        for (QSignalSpy* spy : {&device, &abonent, &automation, &verdict})
            spy->clear();
    }
}

// Asks for the values of one parameter, in some rows after a choice that narrows them. The list
// depends on the parameter kind, the type it belongs to, the device filter and the ids chosen so
// far.
TEST_F(StateMachineEditObjectTest, OffersTheValuesOfEachParameterKind)
{
    struct Case
    {
        // An empty array means no filter. Ids in it are compared with case, so 'R4' does not let
        // r4 through, and it narrows the GPIO devices but not the full list offered for
        // "AbonentEnabled".
        const char* includedIds; // the device filter the popup opens with
        const char* choose;      // a choice made before, or nothing
        int field;
        P param;
        const char* eventId;
        const char* values; // the "data" texts, joined by "|"
    };
    // Composing is the only way the popup tells the edit object which device is chosen. The text
    // it returns is not needed here.
    const char* const chooseRack = "compose('AbonentEnabled', 2, {DeviceId: 'Rack (r4)'})";
    const Case cases[] = {
        {"[]", "", 0, P::DeviceId, "UseHeadset", "Gate : Gate mic (d12)|d24 : a24 (d24)"},
        // GPIO devices, without those the filter leaves out or that are gone.
        {"[]", "", 0, P::DeviceId, "Gpi", "Desk (p603)|Gate : Gate mic (d12)|Rack (r4)"},
        {"['d12', 'ghost', 'p603']", "", 0, P::DeviceId, "Gpo", "Desk (p603)|Gate : Gate mic (d12)"},
        {"['R4']", "", 2, P::DeviceId, "Gpi", ""},
        {"[]", "", 0, P::DeviceId, "SipState", "Proxy (s1)|s2 (s2)"},
        // Every device, sorted by code unit: capitals first.
        {"['d12']", "", 2, P::DeviceId, "AbonentEnabled",
         "Desk (p603)|Gate : Gate mic (d12)|Proxy (s1)|Rack (r4)|d24 : a24 (d24)|s2 (s2)"},
        {"[]", "", 0, P::DeviceId, "", ""},
        {"[]", "", 0, P::DeviceId, "Nope", ""},
        {"[]", "", 1, P::DeviceId, "Gpi", ""},
        // The abonents of the chosen device.
        {"[]", chooseRack, 2, P::AbonentId, "AbonentEnabled", "Line 1 (r4-1)|r4-2 (r4-2)"},
        {"[]", "", 2, P::AbonentId, "AbonentEnabled", ""},
        {"[]", "compose('AbonentEnabled', 2, {DeviceId: 'Gone (zz)'})", 2, P::AbonentId, "AbonentEnabled", ""},
        {"[]", chooseRack, 2, P::AbonentId, "Nope", ""},
        // The abonents of the automation connections, each once; a member
        // that reaches no abonent is left out.
        {"[]", chooseRack, 1, P::AbonentId, "SetState", "Gate mic (a12)|Line 1 (r4-1)|a24 (a24)"},
        {"[]", "compose('SetState', 1, {AutomationId: 'aut-a'})", 1, P::AbonentId, "SetState",
         "Line 1 (r4-1)|a24 (a24)"},
        {"[]", "compose('SetState', 1, {AutomationId: 'aut-z'})", 1, P::AbonentId, "SetState", ""},
        // Automation ids, each once, of the chosen abonent's connections.
        {"[]", "", 1, P::AutomationId, "SetState", "aut-a|aut-b"},
        {"[]", "compose('SetState', 1, {AbonentId: 'Gate mic (a12)'})", 1, P::AutomationId, "SetState", "aut-b"},
        {"[]", "compose('SetState', 1, {AbonentId: 'x9'})", 1, P::AutomationId, "SetState", "aut-a"},
        {"[]", "compose('SetState', 1, {AbonentId: 'r4-2'})", 1, P::AutomationId, "SetState", ""},
        // The fixed sets.
        {"[]", "", 0, P::SipStatus, "SipState", "Connecting|Conversation|Disabled|Online|SipRegError"},
        {"[]", "", 0, P::ServerRole, "ServerSwitch", "A|B"},
        {"[]", "", 0, P::OnOff, "Gpi", "Off|On"},
        {"[]", "", 1, P::SwitchOperation, "Switch", "Off|On|Toggle"},
        {"[]", "", 1, P::Direction, "Switch", "In|Out"},
        // Kinds without a list.
        {"[]", chooseRack, 1, P::Undefined, "SetState", ""},
        {"[]", chooseRack, 1, P::UiDeviceId, "Notify", ""},
        {"[]", chooseRack, 0, P::Message, "ShowModalWindow", ""},
        {"[]", chooseRack, 0, static_cast<P>(13), "Gpi", ""},
        {"[]", chooseRack, 0, static_cast<P>(-1), "Gpi", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.param) << " of " << c.eventId << " after " << c.choose
                                        << " with " << c.includedIds);
        // The property is the same for each row because these lists do not depend on it: the field
        // that matters is the one passed to `values` below.
        Open(c.field, "eventsOnId", c.includedIds);
        if (*c.choose != '\0')
            Run(c.choose);
        // The parameter kind goes over as its number, which also lets the rows with 13 and -1 ask
        // for kinds that have no list. An empty list joins to an empty text.
        const QString values = Run(QStringLiteral("values(%1, %2, '%3')")
                                       .arg(c.field)
                                       .arg(static_cast<int>(c.param))
                                       .arg(QLatin1String(c.eventId)))
                                   .toString();
        EXPECT_EQ(values.toStdString(), c.values);
    }
}

// The pins come as a list with one entry for each pin, so the length of the list is the answer. It
// depends on the chosen device and on whether the type counts inputs or outputs.
TEST_F(StateMachineEditObjectTest, OffersOnePinPerInputOrOutputOfTheChosenDevice)
{
    struct Case
    {
        const char* device; // the chosen label, or nothing
        const char* eventId;
        int pins;
    };
    // The VX603 desk panel shows the difference: 5 for "Gpi" and 4 for "Gpo". "ShowModalWindow"
    // counts like "Gpi" and gives 5. A device without GPIO, a type without a pin parameter, an
    // unknown device and no device at all each give 0.
    const Case cases[] = {
        {"Gate (d12)", "Gpi", 4},
        {"Gate (d12)", "Gpo", 4},
        {"Desk (p603)", "Gpi", 5},
        {"Desk (p603)", "Gpo", 4},
        {"Desk (p603)", "ShowModalWindow", 5},
        {"d24 : a24 (d24)", "Gpo", 0},
        {"d24 : a24 (d24)", "Gpi", 0},
        {"Gate (d12)", "UseHeadset", 0},
        {"Gone (zz)", "Gpi", 0},
        {"", "Gpi", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.device << " " << c.eventId);
        Open(0, "eventsOnId");
        // Always composed as 'Gpi', whatever type the row asks about, since the call serves only
        // to set the chosen device. An empty label leaves no device chosen.
        Run(QStringLiteral("compose('Gpi', 0, {DeviceId: '%1'})").arg(QLatin1String(c.device)));
        const QVariantList pins =
            Run(QStringLiteral("edit.getAllParameterValues(0, 2, '%1')").arg(QLatin1String(c.eventId))).toList();
        EXPECT_EQ(pins.size(), c.pins);
        // The whole map is compared, so an entry with any key besides "data" fails as well.
        for (const QVariant& pin : pins)
            EXPECT_EQ(pin.toMap(), (QVariantMap{{"data", QString()}}));
    }
}

// The states come from the member found by automation id and abonent together, and from that
// member's own modes. Both must have been chosen by an earlier compose call.
TEST_F(StateMachineEditObjectTest, OffersTheStatesTheChosenMemberMayTake)
{
    struct Case
    {
        int field;
        const char* eventId;
        const char* choices; // the automation id and abonent chosen
        const char* states;  // "value name", joined by "|", in the order offered
    };
    const Case cases[] = {
        // A Vox member switches between its two states, the idle one first.
        {1, "SetState", "{AutomationId: 'aut-b', AbonentId: 'Gate mic (a12)'}", "5 Tap|4 Dialog"},
        {1, "SetState", "{AutomationId: 'aut-b', AbonentId: 'a24'}", "1 Off|3 Speak"},
        // Otherwise the states its operation mode allows.
        {1, "SetState", "{AutomationId: 'aut-b', AbonentId: 'Line 1 (r4-1)'}", "1 Off|2 Listen|4 Dialog"},
        {1, "SetState", "{AutomationId: 'aut-a', AbonentId: 'a24'}", "2 Listen"},
        // A free member takes any state as a condition, none by an action.
        {1, "SetState", "{AutomationId: 'aut-a', AbonentId: 'r4-1'}", ""},
        {2, "ConnState", "{AutomationId: 'aut-a', AbonentId: 'r4-1'}", "1 Off|2 Listen|3 Speak|4 Dialog|5 Tap"},
        // Nothing without both choices, a member with its settings, or a
        // type with an automation id.
        {1, "SetState", "{AutomationId: 'aut-a', AbonentId: 'x9'}", ""},
        {1, "SetState", "{AutomationId: 'aut-a', AbonentId: 'a12'}", ""},
        {1, "SetState", "{AutomationId: 'aut-z', AbonentId: 'a12'}", ""},
        {1, "SetState", "{AutomationId: 'aut-b'}", ""},
        {1, "SetState", "{AbonentId: 'a12'}", ""},
        {1, "Notify", "{AutomationId: 'aut-b', AbonentId: 'a12'}", ""},
        {0, "SetState", "{AutomationId: 'aut-b', AbonentId: 'a12'}", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.eventId << " " << c.choices);
        Open(c.field, "actionsOn");
        // The choices are always made through the action "SetState", even for the condition row.
        // Only the question that follows uses the row's own field and type, so the chosen ids must
        // hold across types.
        Run(QStringLiteral("compose('SetState', 1, %1)").arg(QLatin1String(c.choices)));
        EXPECT_EQ(
            Run(QStringLiteral("states(%1, '%2')").arg(c.field).arg(QLatin1String(c.eventId))).toString().toStdString(),
            c.states);
    }
}

// The types and their parameters are handed to QML as lists of objects in catalogue order, not
// sorted. An unknown field or a type from another field's catalogue gives an empty list, not an
// error.
TEST_F(StateMachineEditObjectTest, OffersTheCatalogueOfEachField)
{
    struct Case
    {
        const char* expression;
        const char* result;
    };
    // Parameters appear by number: "Notify" gives 11 for UiDeviceId and 3 for AbonentId, and
    // "SetState" gives 4, 3 and 5 for the automation id, the abonent and the state.
    const Case cases[] = {
        {"edit.getAllFieldTypes(1).map(t => t.id + '/' + t.userName + '/' + t.desc).join('|')",
         "SetState/User SetState/About SetState|Notify/User Notify/About Notify|Switch/User Switch/About Switch|"
         "SendMail/User SendMail/About SendMail"},
        {"edit.getAllFieldTypes(0).map(t => t.id).join('|')",
         "Gpi|Gpo|UseHeadset|ShowModalWindow|SipState|ServerSwitch"},
        {"edit.getAllFieldTypes(2).map(t => t.id).join('|')", "Gpi|ConnState|AbonentEnabled"},
        {"edit.getAllFieldTypes(3).length", "0"},
        {"edit.getAllFieldTypes(-1).length", "0"},
        {"edit.getAllParametersById(1, 'Notify').map(p => p.param).join('|')", "11|3"},
        {"edit.getAllParametersById(1, 'SetState').map(p => p.param).join('|')", "4|3|5"},
        {"edit.getAllParametersById(1, 'SendMail').length", "0"},
        {"edit.getAllParametersById(1, 'Gpi').length", "0"},
        {"edit.getAllParametersById(3, 'Gpi').length", "0"},
    };
    // One opening serves all rows because these calls only read. It is made for field 0, yet
    // fields 1 and 2 answer too: the argument of the call decides, not the field of the opening.
    Open(0, "eventsOnId");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(Run(c.expression).toString().toStdString(), c.result);
    }
}

// Covers the separate check the popup makes with a single parameter value. Unlike composing, it
// announces the verdict only when it changes.
TEST_F(StateMachineEditObjectTest, OnlyAMessageWithTextAllowsAdd)
{
    struct Step
    {
        P type;
        const char* value;
        bool canCreate;
        int announced;
    };
    // From false, "Door open" turns the verdict true and announces it, and "Door shut" keeps it
    // true without a signal. The empty message turns it false, and 'On' of another kind leaves it
    // so. "x" turns it true again, then a DeviceId value turns it false although that value is not
    // empty.
    const Step steps[] = {
        {P::Message, "Door open", true, 1}, {P::Message, "Door shut", true, 0}, {P::Message, "", false, 1},
        {P::OnOff, "On", false, 0},         {P::Message, "x", true, 1},         {P::DeviceId, "d12", false, 1},
        {P::Undefined, "x", false, 0},
    };
    StateMachineEditObject& edit = Open(0, "eventsOnId");
    // The popup asks after composing, so the message's verdict stands.
    Run("compose('ShowModalWindow', 0, {DeviceId: 'Desk (p603)', GpioPinNum: 1})");
    // An assertion that stops the test, because the signal counts in the table hold only if the
    // first step starts from false. The composed text lacks its message, which is why the verdict
    // is false here.
    ASSERT_FALSE(edit.canCreateId());
    // Made after the compose call, which announces its verdict every time and would otherwise add
    // to the first step's count.
    QSignalSpy announced(&edit, &StateMachineEditObject::canCreateIdChanged);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(step.type) << " '" << step.value << "'");
        Run(QStringLiteral("edit.checkCanCreateIdWithParameterValue(%1, '%2')")
                .arg(static_cast<int>(step.type))
                .arg(QLatin1String(step.value)));
        EXPECT_EQ(edit.canCreateId(), step.canCreate);
        EXPECT_EQ(announced.count(), step.announced);
        announced.clear();
    }
}

// Nothing read from the source may be cached in the edit object: the configuration and the
// catalogues can change while the popup is open, and the next call must show it.
TEST_F(StateMachineEditObjectTest, ReadsTheSourceAfreshOnEveryCall)
{
    StateMachineEditObject& edit = Open(0, "eventsOnId");
    EXPECT_EQ(edit.Field(), 0);
    EXPECT_EQ(edit.TargetProperty(), QStringLiteral("eventsOnId"));
    EXPECT_EQ(Run("values(0, 1, 'SipState')").toString(), QStringLiteral("Proxy (s1)|s2 (s2)"));
    // The type is not in the catalogue yet, so the text is empty. The same call gives "Alarm:On"
    // once the type has been added below.
    EXPECT_EQ(Run("compose('Alarm', 0, {OnOff: 'On'})").toString(), QString());

    // Added last but listed first, since the labels are sorted and "Backup" comes before "Proxy".
    source.AddDevice("s0", DeviceType::SipProxy, "Backup");
    source.events.push_back(Type("Alarm", {P::OnOff}));
    EXPECT_EQ(Run("values(0, 1, 'SipState')").toString(), QStringLiteral("Backup (s0)|Proxy (s1)|s2 (s2)"));
    EXPECT_EQ(Run("compose('Alarm', 0, {OnOff: 'On'})").toString(), QStringLiteral("Alarm:On"));
    EXPECT_TRUE(edit.canCreateId());

    // The duplicate check reads the machine's edited list as it is now.
    machine->setEventsOnId({"Alarm:On"});
    // The text is the same as before, and only the verdict changes: a duplicate is still composed
    // in full.
    EXPECT_EQ(Run("compose('Alarm', 0, {OnOff: 'On'})").toString(), QStringLiteral("Alarm:On"));
    EXPECT_FALSE(edit.canCreateId());
}

// The popup holds the edit object only through a QML property, so the object must be one the
// JavaScript engine may delete once nothing refers to it.
TEST_F(StateMachineEditObjectTest, TheEngineOwnsAndCollectsTheEditObject)
{
    StateMachineEditObject& edit = Open(0, "eventsOnId");
    // A QPointer turns null when its object is destroyed, so it can be asked after the collection,
    // when the reference `edit` may no longer be used.
    const QPointer<StateMachineEditObject> watched(&edit);
    // An object with a parent would be left to that parent and not collected, so having none is as
    // necessary as the ownership checked next.
    EXPECT_EQ(edit.parent(), nullptr);
    EXPECT_EQ(QJSEngine::objectOwnership(&edit), QJSEngine::JavaScriptOwnership);
    // A second opening makes a new object; the first is held by nothing then.
    StateMachineEditObject& second = Open(0, "eventsOffId");
    // The comparison uses the QPointer, not `edit`, because the first object may already have been
    // collected. The pointer would then be null and the check would still hold.
    EXPECT_NE(&second, watched.data());
    const QPointer<StateMachineEditObject> watchedSecond(&second);
    // Drops the popup's reference to the second object. Without this the collection below would
    // have to keep it.
    Run("edit = null");
    engine->collectGarbage();
    // The collector may only schedule the deletion of a QObject for later. No event loop runs in
    // this test, so the pending deletions are carried out here before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(watchedSecond.isNull());
    EXPECT_EQ(Run("machine.userName").toString(), QString()); // the machine stays
}

// The edit object may still be held by QML when its machine is deleted, and must then work on
// without following a dead pointer.
TEST_F(StateMachineEditObjectTest, OutlivesItsStateMachine)
{
    StateMachineEditObject& edit = Open(0, "eventsOnId");
    EXPECT_EQ(Run("compose('Gpi', 0, {DeviceId: 'd12', GpioPinNum: 4, OnOff: 'Off'})").toString(),
              QStringLiteral("Gpi:d12:4:Off"));
    EXPECT_FALSE(edit.canCreateId()); // already listed
    // Deleted directly, while the edit object is still referenced from the popup. The member is
    // cleared on the next line so that nothing in the fixture can use the dead object.
    delete machine;
    machine = nullptr;
    // With the machine gone no list holds the text; the catalogue and the
    // configuration are still offered.
    EXPECT_EQ(Run("edit.createStateMachineId('Gpi', 0, {DeviceId: 'd12', GpioPinNum: 4, OnOff: 'Off'})").toString(),
              QStringLiteral("Gpi:d12:4:Off"));
    // The same text was refused above as already listed, so a true here shows that the duplicate
    // check found no list to read.
    EXPECT_TRUE(edit.canCreateId());
    // The two are the fixture's SIP proxies, s1 and s2, read from the source, which does not
    // depend on the machine.
    EXPECT_EQ(Run("edit.getAllParameterValues(0, 1, 'SipState').length").toInt(), 2);
}

// With no source each question gets an empty list or text, and a complete set of choices still
// cannot be added.
TEST_F(StateMachineEditObjectTest, AnEditorWithoutSourceOffersNothing)
{
    // Cleared before the opening, so the edit object never works with a source in this test.
    editor.automationEditSource = nullptr;
    StateMachineEditObject& edit = Open(0, "eventsOnId");
    EXPECT_EQ(Run("edit.getAllFieldTypes(0).length").toInt(), 0);
    EXPECT_EQ(Run("edit.getAllParametersById(0, 'Gpi').length").toInt(), 0);
    EXPECT_EQ(Run("values(0, 8, 'Gpi')").toString(), QString());
    // The same choices give "Gpi:d12:3:On" when a source is present. Here the type cannot be
    // looked up, so the text is empty, as for an unknown type.
    EXPECT_EQ(Run("compose('Gpi', 0, {DeviceId: 'd12', GpioPinNum: 3, OnOff: 'On'})").toString(), QString());
    EXPECT_FALSE(edit.canCreateId());
}
} // namespace smedittest
