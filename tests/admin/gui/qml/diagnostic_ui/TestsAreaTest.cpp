// The tests view over the real diagnostic manager and data manager: the
// rows each device model gets (order, heights, panels), the heights of the
// board tests by their abonents and of a type without a panel, the header
// by the device's link and diagnostic state, the row backgrounds by the
// stored states, the forced stop of another administrator's test, and the
// abonent pick menu writing the chosen abonent's id into a test object.

#include "TestsAreaFixture.h"

#include "core/StringConvert.h"

#include <QtGui/QColor>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace diagnosticuitest
{
namespace
{
using T = ETestType;
using S = ETestState;
using Link = RestApi::DeviceState::LinkState;

// The view as the diagnostic tab holds it, with a test point's field of the
// microphone test as a panel places it.
constexpr char kTestsAreaHost[] = R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 1300
    height: 1700
    property var shown: null

    function showDevice(id: string) {
        host.shown = id === "" ? null
                               : _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(id))
    }

    TestsArea {
        id: area
        objectName: "area"
        width: host.width
        device: host.shown
    }
    AbonentIdField {
        objectName: "pickField"
        x: 20
        y: host.height - 60
        view: area.view
        object: area.view.testObject(DiagnosticEnums.ETestType.Vx6xxIncludedMicrophone)
        propertyName: "outAbonentId"
    }
}
)";

// One row of a type over the device shown, made anew by `make(type)`.
constexpr char kTestsRowHost[] = R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 1000
    height: 600
    property var shown: null
    property int type: 0

    function showDevice(id: string) {
        host.shown = id === "" ? null
                               : _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById(id))
    }
    function make(type: int) {
        loader.active = false
        host.type = type
        loader.active = true
    }

    TestsViewState {
        id: view_state
        manager: _device_diagnostic_manager
        device: host.shown
    }
    Loader {
        id: loader
        width: host.width
        active: false
        sourceComponent: TestsRow {
            objectName: "testRow"
            view: view_state
            testType: host.type
        }
    }
}
)";

// Both strings serve twice: `SetUp` loads the devices from them, and `SetDiagnostics` appends its
// `InDiagnostics` members to the same text to report the device again. A device notification
// therefore differs from the loaded record in its diagnostics only.
const std::string kTestsAreaVx640 = DeviceMembers("vx640", "VX640", 4);
// Three abonents, all analog. The line tests count them all while the AES tests find none, which
// the expected row heights rely on.
const std::string kTestsAreaLine604 = DeviceMembers("line604", "VX604", 3, {"Analog", "Analog", "Analog"});

// Adds six devices to the fixture's running brain. A test first calls `Load`, which sets `root`;
// the helpers below search or evaluate from it, except `PanelOf`, which works on the row it is
// given.
class TestsAreaTest : public TestsAreaFixture
{
protected:
    void SetUp() override
    {
        // A fatal assertion only leaves the function it stands in, so the base step is wrapped to
        // keep the devices from being loaded over a brain that failed to start.
        ASSERT_NO_FATAL_FAILURE(TestsAreaFixture::SetUp());
        LoadDevices({kTestsAreaVx640, kTestsAreaLine604, DeviceMembers("mixed604", "VX604", 3, {"DECT", "AES", "Dante"}),
                     DeviceMembers("p601", "VX601", 1), DeviceMembers("dect", "DECT", 2),
                     DeviceMembers("p612", "VX612", 1)});
        // The devices must be loaded before their links are reported. "dect" gets no link here; it
        // has no test rows and only serves as a source of abonents to pick.
        for (const char* id : {"vx640", "line604", "mixed604", "p601", "p612"})
            SetLink(id, Link::Connected);
    }

    // The order is by scene position, so an index is the row's place on screen. Ask again after
    // another device is shown or a row is made anew, since earlier pointers may refer to destroyed
    // items.
    std::vector<QQuickItem*> Rows() { return AllNamed(root, "testRow"); }
    // The QML type of the panel a row holds; empty without one.
    static std::string PanelOf(QQuickItem* row)
    {
        // A row needs exactly one panel loader. Any other number gives "?", which matches no
        // expected name, whereas an empty string is a valid answer meaning the loader holds no
        // item.
        std::vector<QQuickItem*> loaders = AllNamed(row, "testPanel");
        if (loaders.size() != 1)
            return "?";
        auto* panel = qvariant_cast<QQuickItem*>(loaders.front()->property("item"));
        if (panel == nullptr)
            return "";
        // Checked here so that each row whose panel is asked for also proves that it handed its
        // own test type on to that panel.
        EXPECT_EQ(panel->property("testType").toInt(), row->property("testType").toInt());
        // Qt names the class of a type written in QML with a generated suffix, so
        // `GPIOCheck_QMLTYPE_12` is cut at "_QML" to give `GPIOCheck`. The number can change
        // between runs and must not be compared.
        return QString::fromLatin1(panel->metaObject()->className()).section(QStringLiteral("_QML"), 0, 0).toStdString();
    }
    // A missing row is recorded as a failure and gives an invalid colour, which differs from
    // `Qt::transparent` too, so an absent row can't pass for an unpainted one.
    QColor RowColor(T type)
    {
        for (QQuickItem* row : Rows())
            if (row->property("testType").toInt() == static_cast<int>(type))
                return row->property("color").value<QColor>();
        ADD_FAILURE() << "no row of type " << static_cast<int>(type);
        return {};
    }
    // Read from the QML `Style` object rather than written as a literal, so the tests keep holding
    // when the palette changes. Evaluated in the scope of `root`, so the view must be loaded.
    QColor StyleColor(const char* name)
    {
        return Eval(root, QStringLiteral("Style.%1").arg(QLatin1String(name))).value<QColor>();
    }
    // An expression among the view's own ids (view_state, pick_menu, ...).
    QVariant InView(const QString& expression) { return Eval(Named("testsStateHeader"), expression); }
    // The ids of a QML component can't be reached from the host's root, so expressions are
    // evaluated in the scope of the header item, which belongs to the view's own component.
    QVariant InView(const char* expression) { return InView(QString::fromUtf8(expression)); }
};

// Walks one loaded view through the devices, so each step also checks that the rows of the device
// shown before are gone. The rows are compared by index, which makes their order part of the
// expectation.
TEST_F(TestsAreaTest, EachDeviceModelGetsItsRowsInOrderWithTheirHeightsAndPanels)
{
    ASSERT_NO_FATAL_FAILURE(Load(kTestsAreaHost));
    struct Row
    {
        T type;
        int height;
        const char* panel;
    };
    const char* speaker = "SpeakerCheck";
    const char* single = "ExternalGenThdNCheck";
    const char* leftRight = "TruePeakAndThdNLeftRightCheck";
    const char* perAbonent = "TruePeakAndThdNForAbonentsCheck";
    const char* gpio = "GPIOCheck";
    // Both VX604 devices start with these four rows, whatever their abonents are; the tests of the
    // abonent types follow.
    const std::vector<Row> rack = {{T::Vx604Speaker, 100, speaker},
                                   {T::Vx604HeadsetMicrophoneInput, 124, single},
                                   {T::Vx604HeadsetHeadphoneOutput, 154, leftRight},
                                   {T::Vx604Gpio, 124, gpio}};
    // Works on a copy, so the shared rows stay as they are for the next device.
    const auto rackWith = [&rack](std::vector<Row> more) {
        std::vector<Row> all = rack;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // The abonent rows fit 154 plus 21 for each abonent of the test's type: three analog ones give
    // 154 + 63 = 217, while the mixed device has one AES and one Dante, giving 175 each. A DECT
    // device and no device at all have no rows.
    const struct
    {
        const char* device;
        std::vector<Row> rows;
    } cases[] = {
        {"vx640",
         {{T::Vx6xxSpeaker, 100, speaker},
          {T::Vx6xxIncludedMicrophone, 100, "IncludedMicrophoneCheck"},
          {T::Vx6xxMicrophoneInputXLR, 124, single},
          {T::Vx6xxMicrophoneInputJack, 124, single},
          {T::Vx6xxMicrophoneInputAddXLR, 124, single},
          {T::Vx6xxMicrophoneInputAddJack, 124, single},
          {T::Vx6xxHeadsetMicrophoneInput, 124, single},
          {T::Vx6xxHeadsetHeadphoneOutput, 154, leftRight},
          {T::Vx6xxLineOutput, 154, leftRight},
          {T::Vx6xxGpio, 124, gpio}}},
        {"line604",
         rackWith({{T::Vx604LineRelay, 217, perAbonent},
                   {T::Vx604LineThdN, 217, perAbonent},
                   {T::Vx604LineFrequencyResponse, 217, "FrequencyResponseCheck"}})},
        {"mixed604",
         rackWith({{T::Vx604AesRelay, 175, perAbonent},
                   {T::Vx604AesThdN, 175, perAbonent},
                   {T::Vx604DanteThdN, 175, perAbonent},
                   {T::Vx604Dect, 100, "ManualSelectionTest"}})},
        {"p601", {{T::Vx601ThdN, 124, single}, {T::Vx601Gpio, 124, gpio}}},
        {"dect", {}},
        {"", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("device '") + c.device + "'");
        Show(c.device);
        (void)harness->Grab();
        const std::vector<QQuickItem*> rows = Rows();
        // Fatal, because the loop below indexes the expected rows by the position of the shown
        // ones.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r)
        {
            SCOPED_TRACE("row " + std::to_string(r));
            EXPECT_EQ(rows[r]->property("testType").toInt(), static_cast<int>(c.rows[r].type));
            EXPECT_EQ(rows[r]->height(), c.rows[r].height);
            EXPECT_EQ(rows[r]->width(), Named("area")->width()) << "as wide as the view";
            EXPECT_EQ(PanelOf(rows[r]), c.rows[r].panel);
        }
    }

    // A shown device that goes is no longer valid: no rows.
    Show("vx640");
    // Confirms the ten rows before the deletion, so that the empty list afterwards can only be its
    // effect.
    ASSERT_EQ(Rows().size(), 10u);
    data->OnDeviceDeleted(L"vx640");
    Settle();
    EXPECT_TRUE(Rows().empty());
    EXPECT_NE(Named("testsConfigBlock"), nullptr) << "the configuration stays";
}

// Makes a single `TestsRow` directly instead of going through the device's list, so a type can be
// paired with a device that would never get it, or with no device.
TEST_F(TestsAreaTest, BoardTestsGrowByTheirAbonentsAndATypeWithoutAPanelIsAnEmptyFrame)
{
    ASSERT_NO_FATAL_FAILURE(Load(kTestsRowHost));
    // The abonents counted are those of the test's type, not all of them: the four of vx640 add
    // nothing to a line test, which stays at 154, and the three analog ones of line604 add nothing
    // to the AES test but raise the line tests to 217.
    const struct
    {
        const char* device;
        // A plain int, since 99 and -1 are not test types. They must behave like `T::None`: a row
        // of height 140 with an empty panel loader.
        int type;
        int height;
        const char* panel;
    } cases[] = {
        {"vx640", static_cast<int>(T::Vx604LineThdN), 154, "TruePeakAndThdNForAbonentsCheck"},
        {"vx640", static_cast<int>(T::Vx604LineFrequencyResponse), 154, "FrequencyResponseCheck"},
        {"line604", static_cast<int>(T::Vx604LineFrequencyResponse), 217, "FrequencyResponseCheck"},
        {"line604", static_cast<int>(T::Vx604AesRelay), 154, "TruePeakAndThdNForAbonentsCheck"},
        {"line604", static_cast<int>(T::Vx604LineRelay), 217, "TruePeakAndThdNForAbonentsCheck"},
        {"", static_cast<int>(T::Vx604LineThdN), 154, "TruePeakAndThdNForAbonentsCheck"},
        {"vx640", static_cast<int>(T::None), 140, ""},
        {"vx640", 99, 140, ""},
        {"vx640", -1, 140, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.type));
        Show(c.device);
        // `make` switches the loader off before it changes the type, so the old row is dropped and
        // a new one is built with the type from its start.
        Eval(root, QStringLiteral("make(%1)").arg(c.type));
        Settle();
        const std::vector<QQuickItem*> rows = Rows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.front()->height(), c.height);
        EXPECT_EQ(PanelOf(rows.front()), c.panel);
    }
}

TEST_F(TestsAreaTest, TheHeaderFollowsTheLinkAndTheDiagnosticState)
{
    ASSERT_NO_FATAL_FAILURE(Load(kTestsAreaHost));
    // Header items, unlike rows, stay the same while devices change, so the pointers can be kept
    // through all cases.
    QQuickItem* value = Named("testStateValue");
    QQuickItem* stop = Named("forceStopButton");
    ASSERT_NE(value, nullptr);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(Named("testStateCaption")->property("text").toString().toStdString(), "Test state: ");
    // Taken from the item's own palette because the neutral colour depends on the theme, while red
    // and orange are fixed.
    const QColor shadow = Eval(value, QStringLiteral("palette.shadow")).value<QColor>();
    const QColor red(QStringLiteral("red"));
    const QColor orange(QStringLiteral("orange"));
    using D = Diagnostics;
    // The link decides the text before the diagnostics do: a disconnected device tested by another
    // session reads "Device not connected". The stop button goes by the session alone and stays
    // visible there. Testing needs both a connected device and no other session in it.
    const struct
    {
        const char* name;
        bool device;
        Link link;
        D diagnostics;
        const char* text;
        QColor color;
        bool stop;
        bool testing;
    } cases[] = {
        {"no device", false, Link::Connected, D::None, "Not started", shadow, false, false},
        {"connected, not started", true, Link::Connected, D::None, "Not started", shadow, false, true},
        {"connected, in this session", true, Link::Connected, D::Own, "In process", orange, false, true},
        {"connected, by another", true, Link::Connected, D::Another, "In process from another administrator", red,
         true, false},
        {"disconnected, by another", true, Link::Disconnected, D::Another, "Device not connected", red, true, false},
        {"disconnected, in this session", true, Link::Disconnected, D::Own, "Device not connected", red, false,
         false},
        {"not configured, not started", true, Link::NotConfigured, D::None, "Device not connected", red, false,
         false},
        {"connected again, not started", true, Link::Connected, D::None, "Not started", shadow, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Show(c.device ? "vx640" : "");
        // Both states are reported after the device is shown, so the header must follow the
        // notifications and not just read the state once. The link must also survive the device
        // record that follows it, or the connected cases would fail.
        SetLink("vx640", c.link);
        SetDiagnostics(kTestsAreaVx640, c.diagnostics);
        EXPECT_EQ(value->property("text").toString().toStdString(), c.text);
        EXPECT_EQ(value->property("color").value<QColor>(), c.color);
        EXPECT_EQ(stop->isVisible(), c.stop);
        EXPECT_EQ(Named("area")->property("enableTesting").toBool(), c.testing);
        // The rows stay when testing is disabled; only the absence of a device removes them.
        EXPECT_EQ(Rows().size(), c.device ? 10u : 0u);
    }

    // A device deleted on the server while it is shown (another
    // administrator was testing it): it is not "not connected" but gone,
    // with nothing left to stop or test.
    Show("vx640");
    SetLink("vx640", Link::Connected);
    SetDiagnostics(kTestsAreaVx640, D::Another);
    // Makes sure that the button was there, so that its disappearance below is caused by the
    // deletion.
    ASSERT_TRUE(stop->isVisible());
    data->OnDeviceDeleted(L"vx640");
    Settle();
    EXPECT_EQ(value->property("text").toString().toStdString(), "Device deleted");
    EXPECT_EQ(value->property("color").value<QColor>(), red);
    EXPECT_FALSE(stop->isVisible());
    EXPECT_FALSE(Named("area")->property("enableTesting").toBool());
    EXPECT_TRUE(Rows().empty());
}

// Checks both ways a row gets its colour: by the manager's signal while it is shown, and from the
// stored state when it is created.
TEST_F(TestsAreaTest, AStoredVerdictPaintsItsRowWhenTheManagerSignalsIt)
{
    // The stored values are taken over before the view is loaded, so the colours checked below
    // come from the states this test stores.
    ASSERT_NO_FATAL_FAILURE(EnterMode());
    ASSERT_NO_FATAL_FAILURE(Load(kTestsAreaHost));
    Show("vx640");
    const QColor transparent(Qt::transparent);
    // Only a verdict paints. The order matters: `InProgress` must clear the red of `Error`, and
    // `Passed` comes a second time so that `NotStarted` has a green to clear.
    const struct
    {
        S state;
        QColor color;
    } cases[] = {
        {S::Passed, StyleColor("highlightBaseGreen")}, {S::Error, StyleColor("highlightBaseRed")},
        {S::InProgress, transparent},                  {S::Preparation, transparent},
        {S::Passed, StyleColor("highlightBaseGreen")}, {S::NotStarted, transparent},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.state));
        manager->StoreTestState(QStringLiteral("vx640"), T::Vx6xxGpio, c.state);
        Settle();
        EXPECT_EQ(RowColor(T::Vx6xxGpio), c.color);
        EXPECT_EQ(RowColor(T::Vx6xxSpeaker), transparent) << "another test of the device";
    }

    // Another device's verdict leaves the rows shown; a row made anew for
    // the device reads its stored state.
    manager->StoreTestState(QStringLiteral("vx640"), T::Vx6xxLineOutput, S::Error);
    // Stored while vx640 is shown, so no row can take it from the signal. It appears only once
    // line604 is shown and its rows read the stored states.
    manager->StoreTestState(QStringLiteral("line604"), T::Vx604Gpio, S::Passed);
    Settle();
    EXPECT_EQ(RowColor(T::Vx6xxLineOutput), StyleColor("highlightBaseRed"));
    Show("line604");
    EXPECT_EQ(RowColor(T::Vx604Gpio), StyleColor("highlightBaseGreen"));
    EXPECT_EQ(RowColor(T::Vx604Speaker), transparent);
    Show("vx640");
    EXPECT_EQ(RowColor(T::Vx6xxLineOutput), StyleColor("highlightBaseRed"));
    // The loop left this test at `NotStarted`, so the row made anew must not bring back an earlier
    // green.
    EXPECT_EQ(RowColor(T::Vx6xxGpio), transparent);
}

TEST_F(TestsAreaTest, TheForcedStopGoesToTheDeviceShownWhenTheDialogIsAccepted)
{
    ASSERT_NO_FATAL_FAILURE(Load(kTestsAreaHost));
    // The button is visible only for a device tested by another session. line604 needs the same
    // state, because one case switches to it while the dialog is open.
    SetDiagnostics(kTestsAreaVx640, Diagnostics::Another);
    SetDiagnostics(kTestsAreaLine604, Diagnostics::Another);
    // The device is determined when the dialog is accepted, not when it is opened: switching from
    // vx640 to line604 stops line604, and with no device shown nothing is sent.
    const struct
    {
        const char* name;
        // Shown while the dialog is open; null: still vx640.
        const char* then;
        bool accept;
        std::vector<std::string> stopped;
    } cases[] = {
        {"accepted", nullptr, true, {"vx640"}},
        {"cancelled", nullptr, false, {}},
        {"accepted after the deselection", "", true, {}},
        {"accepted with another device shown", "line604", true, {"line604"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Show("vx640");
        // Comes after `Show` and before the click, so the requests counted below are those caused
        // by the dialog.
        client.Clear();
        harness->Click(Named("forceStopButton"));
        ASSERT_TRUE(InView("force_stop_dialog.opened").toBool());
        EXPECT_EQ(InView("force_stop_dialog.title").toString().toStdString(), "Force stop test on another admin");
        EXPECT_EQ(InView("force_stop_dialog.message").toString().toStdString(),
                  "Please confirm stopping test on another admin");
        // Null leaves vx640 shown, while an empty id deselects it; the two must not be merged.
        if (c.then != nullptr)
            Show(c.then);
        auto* button = qvariant_cast<QQuickItem*>(
            InView(c.accept ? "force_stop_dialog.standardButton(Dialog.Ok)" : "force_stop_dialog.standardButton(Dialog.Cancel)"));
        ASSERT_NE(button, nullptr);
        (void)harness->Grab();
        harness->Click(button);
        // The dialog may take a while to close, so events are processed until it is hidden;
        // otherwise the next case could meet it still open.
        ASSERT_TRUE(PumpUntil([&] { return !InView("force_stop_dialog.visible").toBool(); }));
        std::vector<std::string> stopped;
        for (const auto& request : client.Requests(L"ChangeDevice"))
        {
            const nlohmann::json sent = nlohmann::json::parse(WideToUtf8(request.args.at(0)));
            // The default is true, so a request that lacks the member fails here. A missing id
            // likewise becomes an empty string, which no case expects.
            EXPECT_EQ(sent.value("InDiagnostics", true), false);
            stopped.push_back(sent.value("Id", std::string()));
        }
        EXPECT_EQ(stopped, c.stopped);
        EXPECT_EQ(RequestNames().size(), c.stopped.size()) << "nothing else is sent";
    }
}

TEST_F(TestsAreaTest, APickedAbonentOrDeviceGivesTheFieldItsAbonentIdAndASlotNothing)
{
    ASSERT_NO_FATAL_FAILURE(Load(kTestsAreaHost));
    Show("vx640");
    QQuickItem* field = Named("pickField");
    ASSERT_NE(field, nullptr);
    // A script expression that searches the tree depth first, at most four levels deep, and gives
    // a persistent index of the first slot, or null. It is text because it is inserted into other
    // expressions and evaluated anew in each.
    const QString slotIndex = QStringLiteral(R"((function() {
        const tree = _dev_abo_slot_tree_model
        const walk = (parent, depth) => {
            const rows = parent ? tree.rowCount(parent) : tree.rowCount()
            for (let r = 0; r < rows; ++r) {
                const i = parent ? tree.index(r, 0, parent) : tree.index(r, 0)
                const ptr = tree.data(i, Enums.Role.EntryPtr)
                const object = _icom_data_manager.getObject(ptr)
                if (object && object.type === Enums.EntryType.Slot)
                    return tree.getPersistentModelIndex(ptr)
                const found = depth < 3 ? walk(i, depth + 1) : null
                if (found)
                    return found
            }
            return null
        }
        return walk(null, 0)
    })())");
    enum class Pick
    {
        Device,
        Abonent,
        Slot,
        Nothing,
    };
    // "before" is the value put into the field ahead of each pick, so expecting it means that
    // nothing was written.
    const struct
    {
        const char* name;
        Pick pick;
        const char* filter;
        const char* written;
    } cases[] = {
        {"a one-abonent device", Pick::Device, "p612", "p612-a0"},
        {"an abonent of a device", Pick::Abonent, "dect", "dect-a1"},
        {"a slot", Pick::Slot, "", "before"},
        {"closed without a choice", Pick::Nothing, "p612", "before"},
    };
    // The id must reach the test object in the same way whether changes are applied automatically
    // or not.
    for (const bool autoApply : {false, true})
    {
        Eval(root, QStringLiteral("appWindow.generalSettings.autoApplyChanges = %1").arg(autoApply));
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + (autoApply ? ", applied automatically" : ""));
            // Without this reset the id picked in the previous case would remain, for example
            // "dect-a1" when the slot is tried. The check after it also proves that the field
            // follows its object.
            Eval(field, QStringLiteral("object.outAbonentId = 'before'"));
            Settle();
            ASSERT_EQ(field->property("text").toString().toStdString(), "before");
            DoubleClick(field);
            ASSERT_TRUE(PumpUntil([&] { return InView("pick_menu.opened").toBool(); }));
            EXPECT_TRUE(InView("area.pickTarget !== null").toBool()) << "the menu is open for the field";
            (void)harness->Grab();
            // The menu keeps its last filter: typed over as a user does.
            auto* filter = qvariant_cast<QQuickItem*>(InView("pick_menu.filterField"));
            ASSERT_NE(filter, nullptr);
            // Devices and abonents are picked by keyboard as a user does it; for an abonent the
            // device found is opened first and a child chosen.
            switch (c.pick)
            {
            case Pick::Device:
                harness->ReplaceText(filter, QString::fromLatin1(c.filter));
                harness->Key(Qt::Key_Down);
                harness->Key(Qt::Key_Return);
                break;
            case Pick::Abonent:
                harness->ReplaceText(filter, QString::fromLatin1(c.filter));
                harness->Key(Qt::Key_Down);
                harness->Key(Qt::Key_Right);
                harness->Key(Qt::Key_Down);
                harness->Key(Qt::Key_Return);
                break;
            case Pick::Slot:
                ASSERT_TRUE(InView(slotIndex + QStringLiteral(" !== null")).toBool()) << "the tree holds a slot";
                // The slot's index is given to the menu's signal directly, so this case tests how
                // the view handles the choice and not the navigation. The signal is raised by
                // hand, hence the explicit close.
                InView(QStringLiteral("pick_menu.sourceModelIdxSelected(%1); pick_menu.close()").arg(slotIndex));
                break;
            case Pick::Nothing:
                harness->ReplaceText(filter, QString::fromLatin1(c.filter));
                harness->Key(Qt::Key_Escape);
                break;
            }
            ASSERT_TRUE(PumpUntil([&] { return !InView("pick_menu.visible").toBool(); }));
            Settle();
            EXPECT_EQ(field->property("text").toString().toStdString(), c.written);
            EXPECT_EQ(Eval(field, QStringLiteral("object.outAbonentId")).toString().toStdString(), c.written)
                << "written into the test object";
            // Closing must release the field and empty the exclusions, whether or not something
            // was chosen, so that nothing of this pick carries over to the next opening.
            EXPECT_TRUE(InView("area.pickTarget === null").toBool());
            EXPECT_EQ(InView("Array.from(pick_menu.model.excludedAbonentIds).length").toInt(), 0);
        }
    }
}
} // namespace
} // namespace diagnosticuitest
