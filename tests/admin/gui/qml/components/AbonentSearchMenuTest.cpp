// The abonent search menu over the real device tree of a generated
// configuration: the row labels and arrows, the devices never offered, the
// keys on either list and the index a choice emits, typing closing the
// second list, and the placement at the right and bottom edges.

#include "../../datamanager/DataManagerFixture.h"
#include "support/QmlViewHarness.h"

#include "WaitFor.h"

#include <QtCore/QPersistentModelIndex>
#include <QtCore/QStringList>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace abonentsearchmenutest
{
using namespace datamanagertest;

// Drives the menu inside a small QML host by evaluating QML expressions against that host. A test
// loads the generated records, calls Load, may swap in changed devices with LoadDevices, and then
// calls Open before it sends keys or reads positions. Number, Flag, Text, Run and Devices go
// through Eval, while key presses go to the harness directly. Choices come back through the host's
// `chosen` array, whose last index is compared by its internal id with the EntryPtr of the
// expected row.
class AbonentSearchMenuTest : public DataManagerFixture
{
protected:
    AbonentSearchMenuTest() { InstallTreeColumns(); }
    // The menu goes before the manager whose model it searches.
    ~AbonentSearchMenuTest() override { harness.reset(); }

    // The menu in a host of the view's size; the host keeps every emitted
    // index.
    void Load(const QString& menuSettings = QString())
    {
        // Both names have to exist before the QML is loaded, because the host binds sourceModel to
        // one of them while it is being created.
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
        harness->SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &manager->DevAboSlotTree());
        // The text holds one %1, inside the menu's braces, so menuSettings becomes further
        // property lines of the menu; the tests here pass none. The host's row functions position
        // the list first because itemAtIndex returns null for a row that has no delegate yet.
        // `chosen` is reassigned through concat, since a push into the array would not signal a
        // change.
        root = harness->Load(QString::fromUtf8(R"(
import QtQuick
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: host
    width: 800
    height: 600
    property var chosen: []
    property alias menu: menu
    AbonentSearchMenu {
        id: menu
        sourceModel: _dev_abo_slot_tree_model
        onSourceModelIdxSelected: idx => host.chosen = host.chosen.concat([idx])
        %1
    }
    // The device row of an identifier, scrolled into the list; null when
    // the list does not offer it.
    function deviceRow(id: string): var {
        const model = menu.model
        for (let row = 0; row < model.count; ++row) {
            if (model.data(model.index(row, 0), Enums.Role.DeviceId) === id) {
                menu.deviceList.positionViewAtIndex(row, ListView.Contain)
                return menu.deviceList.itemAtIndex(row)
            }
        }
        return null
    }
    function deviceIndexOf(id: string): int {
        const model = menu.model
        for (let row = 0; row < model.count; ++row)
            if (model.data(model.index(row, 0), Enums.Role.DeviceId) === id)
                return row
        return -1
    }
    function subRow(row: int): var {
        menu.subList.positionViewAtIndex(row, ListView.Contain)
        return menu.subList.itemAtIndex(row)
    }
    // The identifiers of the offered devices that pass `test(model, index)`.
    function devices(test: var): var {
        const model = menu.model
        const found = []
        for (let row = 0; row < model.count; ++row) {
            const i = model.index(row, 0)
            if (test(model, i))
                found.push(model.data(i, Enums.Role.DeviceId))
        }
        return found
    }
    function entryPtrOfDevice(row: int): string {
        return String(menu.model.data(menu.model.index(row, 0), Enums.Role.EntryPtr))
    }
    function lastChosenPtr(): string {
        const idx = chosen[chosen.length - 1]
        return idx && idx.valid ? String(idx.internalId) : ""
    }
}
)").arg(menuSettings));
        // ASSERT macros need a function that returns void, so Load hands over its result in
        // `root`, which Eval reads.
        ASSERT_NE(root, nullptr);
        harness->Settle();
    }
    // Places the menu before opening it, then waits for two conditions: the popup counts as opened
    // and the filter field has the focus. Keys sent before the focus has arrived would not reach
    // the menu.
    void Open(double x = 10, double y = 10)
    {
        Run(QStringLiteral("menu.setCoordinates(%1, %2); menu.open()").arg(x).arg(y));
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness->Settle();
            return Eval(QStringLiteral("menu.opened && menu.filterField.activeFocus")).toBool();
        }));
        // Drawn, as a person sees it before using it: its layout has placed
        // the lists.
        (void)harness->Grab();
    }
    // The host is the scope, so `menu`, `chosen`, `deviceRow` and the host's other functions can
    // be named without a prefix. Load must have set `root` first.
    QVariant Eval(const QString& expression) { return harness->Eval(root, expression); }
    // The three typed readers rely on QVariant's conversions, which give 0, false or an empty
    // string for a result that does not convert, such as undefined.
    double Number(const QString& expression) { return Eval(expression).toDouble(); }
    bool Flag(const QString& expression) { return Eval(expression).toBool(); }
    std::string Text(const QString& expression) { return Eval(expression).toString().toStdString(); }
    // Settles after the statement, so that a check on the next line sees what its bindings and
    // handlers did.
    void Run(const QString& statement)
    {
        Eval(statement);
        harness->Settle();
    }
    // The generated devices with changes made to them, loaded.
    void LoadDevices(const std::function<void(std::vector<RestApi::Device>&)>& change)
    {
        // The change works on a vector local to this call, so a test starts from the generated
        // devices again whenever it calls this. The manager gets the list after the change has
        // run.
        std::vector<RestApi::Device> devices = GeneratedRecords().devices;
        change(devices);
        manager->LoadDevices(SharedDevices(std::move(devices)));
    }

    // The argument is the source text of a QML arrow function taking the model and a row index,
    // like the constants below.
    QStringList Devices(const QString& test);

    std::unique_ptr<guitest::QmlViewHarness> harness = std::make_unique<guitest::QmlViewHarness>();
    // Null until Load has run; the destructor drops the harness and never deletes this pointer
    // itself.
    QQuickItem* root = nullptr;
};

// The tests' QML tests of an offered device row (`m` the model, `i` the row).
const QString kMultiAbonent = QStringLiteral("(m, i) => !m.data(i, Enums.Role.DeviceAlwaysOneAbonent)");
// The double negation turns a missing value into false, so a row passes either this test or the
// one above, never both.
const QString kOneAbonent = QStringLiteral("(m, i) => !!m.data(i, Enums.Role.DeviceAlwaysOneAbonent)");
const QString kOneAbonentWithSlots =
    QStringLiteral("(m, i) => !!m.data(i, Enums.Role.DeviceAlwaysOneAbonent) && m.data(i, Enums.Role.DeviceSlotsPerPage) > 0");
// Written as not greater than 0 instead of at most 0: undefined fails both comparisons, and this
// form still counts a device without the value as one without slots. Together with the test above
// it splits the one-abonent devices in two.
const QString kOneAbonentWithoutSlots =
    QStringLiteral("(m, i) => !!m.data(i, Enums.Role.DeviceAlwaysOneAbonent) && !(m.data(i, Enums.Role.DeviceSlotsPerPage) > 0)");

// Pastes the test into a call of the host's `devices` function and returns the identifiers in the
// menu's row order.
QStringList AbonentSearchMenuTest::Devices(const QString& test)
{
    return Eval(QStringLiteral("devices(%1)").arg(test)).toStringList();
}

// Returns a pointer into the given vector, valid as long as the vector is not resized or moved
// from. An unknown identifier records a failure and gives null, so callers assert on the result
// before using it.
RestApi::Device* FindRecord(std::vector<RestApi::Device>& devices, const QString& id)
{
    for (RestApi::Device& device : devices)
        if (device.id == id.toStdWString())
            return &device;
    ADD_FAILURE() << "no generated device " << id.toStdString();
    return nullptr;
}

// Picks devices by kind from the untouched menu, gives them known titles, and then reads the
// labels and arrows in both modes. The kinds have to be read first, as the cases are built from
// those identifiers.
TEST_F(AbonentSearchMenuTest, RowsAreLabelledOnceOrWithTheirIdAndOneAbonentDevicesByTheirAbonent)
{
    LoadGenerated();
    Load();
    const QStringList multi = Devices(kMultiAbonent);
    const QStringList single = Devices(kOneAbonentWithSlots);
    const QStringList singleNoSlots = Devices(kOneAbonentWithoutSlots);
    ASSERT_GE(multi.size(), 3);
    ASSERT_GE(single.size(), 3);

    struct Case
    {
        QString id;
        bool oneAbonent;
        // No value means two things: a device with many abonents loses its title, while for a
        // one-abonent device the abonent's title becomes its own id.
        std::optional<std::wstring> title; // of the device, or of the one abonent
        std::string label;                 // "%1" stands for the shown identifier
        QString abonentId;                 // the one abonent's, filled in below
    };
    // A missing title, an empty one and one equal to the identifier all have to give the bare
    // identifier; only a different title is shown with the identifier in brackets. An abonent A7
    // titled Gate gives "Gate (A7)".
    std::vector<Case> cases = {
        {multi[0], false, multi[0].toStdWString(), "%1", {}},
        {multi[1], false, std::nullopt, "%1", {}},
        {multi[2], false, L"Hall door", "Hall door (%1)", {}},
        {single[0], true, std::wstring(), "%1", {}},
        {single[1], true, L"Gate", "Gate (%1)", {}},
        // The abonent's title set to its id below.
        {single[2], true, std::nullopt, "%1", {}},
    };
    LoadDevices([&](std::vector<RestApi::Device>& devices) {
        // Taken by reference because the loop writes abonentId back into the case, and the label
        // checks below read it.
        for (Case& c : cases)
        {
            RestApi::Device* device = FindRecord(devices, c.id);
            ASSERT_NE(device, nullptr);
            if (!c.oneAbonent)
            {
                device->title = c.title;
                continue;
            }
            ASSERT_FALSE(device->abonents.empty());
            RestApi::Abonent& abonent = device->abonents.front();
            c.abonentId = QString::fromStdWString(abonent.id);
            // The condition asks whether the optional holds a value, not whether the text is
            // empty. The empty title of single[0] therefore stays empty, and the missing one of
            // single[2] is replaced by the id.
            abonent.title = c.title ? c.title : std::optional<std::wstring>(abonent.id);
        }
    });
    harness->Settle();
    Open();
    // The mode is switched while the menu stays open. The expected label is the same in both
    // modes; the arrow of a one-abonent device is what changes.
    for (const bool slots : {false, true})
    {
        Run(QStringLiteral("menu.useSlots = %1").arg(slots));
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.id.toStdString() + (slots ? " in slot mode" : ""));
            // This is an expression, not a row object. It is evaluated anew for each check, so the
            // row is looked up and scrolled into view again and no delegate is held across a mode
            // switch.
            const QString row = QStringLiteral("deviceRow('%1')").arg(c.id);
            ASSERT_TRUE(Flag(row + QStringLiteral(" !== null")));
            const QString shownId = c.oneAbonent ? c.abonentId : c.id;
            EXPECT_EQ(Text(row + QStringLiteral(".label")), QString::fromStdString(c.label).arg(shownId).toStdString());
            // The arrow: every device with abonents of its own; a one-abonent
            // device only in slot mode and with slots per page.
            EXPECT_EQ(Flag(row + QStringLiteral(".showArrow")), !c.oneAbonent || slots);
        }
        // Slot mode alone must not bring the arrow: without slots per page it stays away in both
        // passes.
        for (const QString& id : singleNoSlots)
        {
            SCOPED_TRACE(id.toStdString() + " without slots per page");
            EXPECT_FALSE(Flag(QStringLiteral("deviceRow('%1').showArrow").arg(id)));
        }
    }
}

// Works out from the source tree which devices should be offered and compares that set with the
// menu's rows.
TEST_F(AbonentSearchMenuTest, ExcludedTypesAndDevicesWithoutAbonentsAreNeverOffered)
{
    LoadGenerated();
    Load();
    const QStringList multi = Devices(kMultiAbonent);
    ASSERT_FALSE(multi.empty());
    // Taken from the devices the menu offers at this point, so that losing its abonents is the one
    // reason for it to disappear later.
    const QString emptied = multi.front();
    LoadDevices([&](std::vector<RestApi::Device>& devices) {
        RestApi::Device* device = FindRecord(devices, emptied);
        ASSERT_NE(device, nullptr);
        device->abonents.clear();
    });
    harness->Settle();
    Open();
    // The tree's devices by a test of (excluded type, has abonents).
    const QString treeDevices = QStringLiteral(R"((function(wanted) {
        const excluded = [OrvCommonUi.Enums.DeviceType.None, OrvCommonUi.Enums.DeviceType.VX632,
                          OrvCommonUi.Enums.DeviceType.Merivo]
        const tree = _dev_abo_slot_tree_model
        const found = []
        for (let row = 0; row < tree.rowCount(); ++row) {
            const i = tree.index(row, 0)
            if (wanted(excluded.includes(tree.data(i, Enums.Role.DeviceType)), tree.data(i, Enums.Role.DeviceAbonentsCount) > 0))
                found.push(tree.data(i, Enums.Role.DeviceId))
        }
        return found.sort()
    }))");
    // The text above is a function in brackets; the appended pair of brackets calls it with the
    // condition to apply, so one scan of the tree serves three questions.
    const QStringList offered = Eval(treeDevices + QStringLiteral("((excluded, filled) => !excluded && filled)")).toStringList();
    const QStringList excludedTypes = Eval(treeDevices + QStringLiteral("((excluded, filled) => excluded)")).toStringList();
    const QStringList withoutAbonents = Eval(treeDevices + QStringLiteral("((excluded, filled) => !filled)")).toStringList();
    // Makes sure that the generated tree holds something to exclude; otherwise the comparison
    // below would say nothing about types.
    EXPECT_GE(excludedTypes.size(), 2) << "the generated devices hold a VX-632 and a Merivo";
    // The emptied device must still be in the tree, which shows that the menu leaves it out and
    // not the tree.
    EXPECT_TRUE(withoutAbonents.contains(emptied));
    QStringList shown = Devices(QStringLiteral("() => true"));
    // The menu's order plays no part here. Both sides are sorted by UTF-16 code unit, the script's
    // sort and this one alike, so equal sets give equal joined strings.
    shown.sort();
    EXPECT_EQ(shown.join(' ').toStdString(), offered.join(' ').toStdString());
}

// Which list a key case starts in or ends with.
enum class List
{
    // These numbers are written to and compared with the menu's activeMenu, so they have to match
    // its values.
    Devices = 0,
    Second = 1,
};
// A row: none, the first, the second (the middle of the devices) or the last.
enum class At
{
    // Becomes row -1, with which a list view has no current row.
    None,
    First,
    Middle,
    Last,
};
// What a key case chooses.
enum class Chosen
{
    Nothing,
    Device,
    SecondRow,
};

// Each case sets the current row of both lists and the active list, sends one key, and compares
// rows, active list, open state and the emitted index.
TEST_F(AbonentSearchMenuTest, KeysMoveSwitchChooseAndClose)
{
    LoadGenerated();
    Load();
    Open();
    // A device with at least three abonents, neither first nor last.
    const int count = static_cast<int>(Number(QStringLiteral("menu.model.count")));
    int middle = -1;
    // The bounds leave out both ends: with 12 devices rows 1 to 10 are tried, and the search stops
    // at the first match. Three abonents are needed so that the second list's rows 0, 1 and last
    // differ from one another.
    for (int row = 1; row < count - 1 && middle < 0; ++row)
        if (Flag(QStringLiteral("!menu.model.data(menu.model.index(%1, 0), Enums.Role.DeviceAlwaysOneAbonent) && "
                                "menu.model.rowCount(menu.model.index(%1, 0)) >= 3")
                     .arg(row)))
            middle = row;
    ASSERT_GE(middle, 0);

    struct Case
    {
        const char* name;
        List active;
        At device;
        At second;
        int key;
        int deviceMove; // the device list's current row afterwards, from the start
        // Compared only when the menu stays open, as is activeAfter. For a chosen second row the
        // switch at the end checks that the device list is active again.
        At secondAfter;
        List activeAfter;
        bool open;
        Chosen chosen;
    };
    // "second left", for example, starts on the middle device with second row 1 and the second
    // list active. Afterwards the device is unchanged, the second list's row is -1, the device
    // list is active, and nothing was chosen.
    const Case cases[] = {
        {"down", List::Devices, At::Middle, At::None, Qt::Key_Down, 1, At::None, List::Devices, true, Chosen::Nothing},
        {"up", List::Devices, At::Middle, At::None, Qt::Key_Up, -1, At::None, List::Devices, true, Chosen::Nothing},
        {"up at the first", List::Devices, At::First, At::None, Qt::Key_Up, 0, At::None, List::Devices, true, Chosen::Nothing},
        {"down at the last", List::Devices, At::Last, At::None, Qt::Key_Down, 0, At::None, List::Devices, true, Chosen::Nothing},
        {"right", List::Devices, At::Middle, At::None, Qt::Key_Right, 0, At::First, List::Second, true, Chosen::Nothing},
        // Without a current device the second list has no rows to move to.
        {"right without a device", List::Devices, At::None, At::None, Qt::Key_Right, 0, At::None, List::Second, true, Chosen::Nothing},
        {"second down without a device", List::Second, At::None, At::None, Qt::Key_Down, 0, At::None, List::Second, true, Chosen::Nothing},
        {"left", List::Devices, At::Middle, At::None, Qt::Key_Left, 0, At::None, List::Devices, true, Chosen::Nothing},
        {"return", List::Devices, At::Middle, At::None, Qt::Key_Return, 0, At::None, List::Devices, false, Chosen::Device},
        {"enter", List::Devices, At::Middle, At::None, Qt::Key_Enter, 0, At::None, List::Devices, false, Chosen::Device},
        {"return without a device", List::Devices, At::None, At::None, Qt::Key_Return, 0, At::None, List::Devices, true, Chosen::Nothing},
        {"escape", List::Devices, At::Middle, At::None, Qt::Key_Escape, 0, At::None, List::Devices, false, Chosen::Nothing},
        {"second down", List::Second, At::Middle, At::First, Qt::Key_Down, 0, At::Middle, List::Second, true, Chosen::Nothing},
        {"second up at the first", List::Second, At::Middle, At::First, Qt::Key_Up, 0, At::First, List::Second, true, Chosen::Nothing},
        {"second up", List::Second, At::Middle, At::Middle, Qt::Key_Up, 0, At::First, List::Second, true, Chosen::Nothing},
        {"second down at the last", List::Second, At::Middle, At::Last, Qt::Key_Down, 0, At::Last, List::Second, true, Chosen::Nothing},
        {"second left", List::Second, At::Middle, At::Middle, Qt::Key_Left, 0, At::None, List::Devices, true, Chosen::Nothing},
        {"second right", List::Second, At::Middle, At::Middle, Qt::Key_Right, 0, At::Middle, List::Second, true, Chosen::Nothing},
        {"second return", List::Second, At::Middle, At::Middle, Qt::Key_Return, 0, At::Middle, List::Devices, false, Chosen::SecondRow},
        {"second enter", List::Second, At::Middle, At::First, Qt::Key_Enter, 0, At::First, List::Devices, false, Chosen::SecondRow},
        {"second return without a row", List::Second, At::Middle, At::None, Qt::Key_Return, 0, At::None, List::Second, true, Chosen::Nothing},
        {"second escape", List::Second, At::Middle, At::Middle, Qt::Key_Escape, 0, At::Middle, List::Second, false, Chosen::Nothing},
    };
    // The start row of a list whose last row is `last`; the middle of the
    // devices is the device found above.
    const auto rowOf = [](At at, int last, int middleRow) {
        switch (at)
        {
        case At::None:
            return -1;
        case At::First:
            return 0;
        case At::Middle:
            return middleRow;
        case At::Last:
            return last;
        }
        return -1;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cases share one menu, which is reopened only if the case before closed it.
        if (!Flag(QStringLiteral("menu.opened")))
            Open();
        // Clearing the row first makes the next assignment a real change. "return" and "enter"
        // both start on the middle device, and setting the same index again would signal nothing.
        Run(QStringLiteral("host.chosen = []; menu.deviceList.currentIndex = -1"));
        const int device = rowOf(c.device, count - 1, middle);
        Run(QStringLiteral("menu.deviceList.currentIndex = %1").arg(device));
        if (c.device == At::Middle)
        {
            // Making a device with abonents current is enough to open its second list; no key is
            // needed.
            ASSERT_TRUE(Flag(QStringLiteral("menu.subMenu.opened")));
        }
        // Read once the device is current, because the rows are that device's. An empty list gives
        // -1.
        const int subLast = static_cast<int>(Number(QStringLiteral("menu.subList.count"))) - 1;
        const int second = rowOf(c.second, subLast, 1);
        Run(QStringLiteral("menu.subList.currentIndex = %1; menu.activeMenu = %2").arg(second).arg(static_cast<int>(c.active)));
        // Both pointers are read before the key, since choosing closes the menu.
        const std::string devicePtr = device >= 0 ? Text(QStringLiteral("entryPtrOfDevice(%1)").arg(device)) : std::string();
        const std::string secondPtr =
            second >= 0 ? Text(QStringLiteral("String(subRow(%1).entryPtr)").arg(second)) : std::string();

        harness->Key(c.key);
        harness->Settle();

        // With the middle device at row 4, "down" expects 5 and "up" 3. Without a device the start
        // is -1 and stays -1.
        EXPECT_EQ(Number(QStringLiteral("menu.deviceList.currentIndex")), device + c.deviceMove);
        if (c.open)
        {
            EXPECT_EQ(Number(QStringLiteral("menu.subList.currentIndex")), rowOf(c.secondAfter, subLast, 1));
            EXPECT_EQ(Number(QStringLiteral("menu.activeMenu")), static_cast<int>(c.activeAfter));
        }
        EXPECT_EQ(Flag(QStringLiteral("menu.opened")), c.open);
        if (!c.open)
        {
            EXPECT_FALSE(Flag(QStringLiteral("menu.subMenu.opened")));
        }
        switch (c.chosen)
        {
        case Chosen::Nothing:
            EXPECT_EQ(Number(QStringLiteral("host.chosen.length")), 0);
            break;
        case Chosen::Device:
            // Exactly one entry: the key must not emit the choice twice.
            ASSERT_EQ(Number(QStringLiteral("host.chosen.length")), 1);
            EXPECT_EQ(Text(QStringLiteral("lastChosenPtr()")), devicePtr);
            break;
        case Chosen::SecondRow:
            ASSERT_EQ(Number(QStringLiteral("host.chosen.length")), 1);
            EXPECT_EQ(Text(QStringLiteral("lastChosenPtr()")), secondPtr);
            EXPECT_EQ(Number(QStringLiteral("menu.activeMenu")), static_cast<int>(List::Devices));
            break;
        }
        // The index is the tree model's own, not the menu's proxy's.
        if (c.chosen != Chosen::Nothing)
        {
            EXPECT_TRUE(Flag(QStringLiteral("host.chosen[0].model === _dev_abo_slot_tree_model")));
        }
    }
}

TEST_F(AbonentSearchMenuTest, TypingClosesTheSecondList)
{
    LoadGenerated();
    Load();
    Open();
    const QStringList multi = Devices(kMultiAbonent);
    ASSERT_FALSE(multi.empty());
    // Becoming current opens the device's second list, which the Right key below then makes the
    // active one.
    Run(QStringLiteral("menu.deviceList.currentIndex = host.deviceIndexOf('%1')").arg(multi.front()));
    ASSERT_TRUE(Flag(QStringLiteral("menu.subMenu.opened")));
    harness->Key(Qt::Key_Right);
    harness->Settle();
    ASSERT_EQ(Number(QStringLiteral("menu.activeMenu")), static_cast<int>(List::Second));

    // Typed while the second list is active: the letter still has to land in the filter field.
    harness->Type(QStringLiteral("d"));
    harness->Settle();
    EXPECT_EQ(Text(QStringLiteral("menu.filterField.text")), "d");
    EXPECT_FALSE(Flag(QStringLiteral("menu.subMenu.opened")));
    EXPECT_EQ(Number(QStringLiteral("menu.activeMenu")), static_cast<int>(List::Devices));
}

// Outside slot mode a one-abonent device shows no second list: Right and
// Return there choose nothing, never one of the device's hidden slots.
TEST_F(AbonentSearchMenuTest, KeysOnAOneAbonentDeviceOutsideSlotModeReachNoHiddenSlot)
{
    LoadGenerated();
    Load();
    Open();
    const QStringList oneAbonent = Devices(kOneAbonent);
    ASSERT_FALSE(oneAbonent.empty());
    for (const QString& device : oneAbonent)
    {
        SCOPED_TRACE(device.toStdString());
        // The active list is set back along with the choices, because the loop keeps one menu open
        // and a Right key can change which list is active.
        Run(QStringLiteral("host.chosen = []; menu.activeMenu = %1; menu.deviceList.currentIndex = host.deviceIndexOf('%2')")
                .arg(static_cast<int>(List::Devices))
                .arg(device));
        ASSERT_FALSE(Flag(QStringLiteral("menu.subMenu.opened")));
        harness->Key(Qt::Key_Right);
        harness->Settle();
        // The hidden list may hold rows, so its current row must stay at -1; otherwise Return
        // would have a row to choose.
        EXPECT_EQ(Number(QStringLiteral("menu.subList.currentIndex")), -1)
            << Number(QStringLiteral("menu.subList.count")) << " rows in the hidden list";
        harness->Key(Qt::Key_Return);
        harness->Settle();
        EXPECT_EQ(Number(QStringLiteral("host.chosen.length")), 0) << "a hidden row was chosen";
        ASSERT_TRUE(Flag(QStringLiteral("menu.opened")));
        // Goes back to the device list in case Right had made the second list active.
        harness->Key(Qt::Key_Left);
        harness->Settle();
    }
}

TEST_F(AbonentSearchMenuTest, TheSecondListOpensToTheLeftAtTheRightEdge)
{
    LoadGenerated();
    Load();
    // value(0) gives an empty string when nothing matches, which the assertions below catch.
    const QString multi = Devices(kMultiAbonent).value(0);
    // A one-abonent device whose slots the tree holds.
    const QString single = Devices(kOneAbonentWithSlots + QStringLiteral(" && m.rowCount(i) > 0")).value(0);
    ASSERT_FALSE(multi.isEmpty());
    ASSERT_FALSE(single.isEmpty());
    struct Case
    {
        double menuX;
        bool slots;
        QString device;
        // Measured from the menu's own left edge, so menus at 10 and at 400 both expect 200. At
        // 400 two lists of 200 end exactly at 800; at 401 they would end at 801, and the second
        // list moves to the left, at -202. The slot list goes to -102 there.
        double subX;
    };
    // The host is 800 pixels wide: from x 401 on, two lists do not fit.
    const Case cases[] = {
        {10, false, multi, 200}, {400, false, multi, 200}, {401, false, multi, -202},
        {10, true, single, 200}, {590, true, single, -102}, {590, true, multi, -202},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.menuX << (c.slots ? " slots " : " ") << c.device.toStdString());
        // Closed first, so that the mode and the position are in place when the menu opens again.
        Run(QStringLiteral("menu.close(); menu.useSlots = %1").arg(c.slots));
        Open(c.menuX, 10);
        // The menu itself stays where it was put, even at 590, where its 200 pixels end at 790;
        // only the second list changes sides.
        EXPECT_EQ(Number(QStringLiteral("menu.x")), c.menuX);
        Run(QStringLiteral("menu.deviceList.currentIndex = host.deviceIndexOf('%1')").arg(c.device));
        ASSERT_TRUE(Flag(QStringLiteral("menu.subMenu.opened")));
        // Slot mode matters for one-abonent devices only: the last case has it on, yet the other
        // device still lists abonents.
        EXPECT_EQ(Flag(QStringLiteral("menu.subShowsSlots")), c.device == single);
        EXPECT_EQ(Number(QStringLiteral("menu.subMenu.x")), c.subX);
        EXPECT_GT(Number(QStringLiteral("menu.subList.count")), 0);
        // A slot row shows the slot's own text, an abonent row its label.
        const std::string label = Text(QStringLiteral("subRow(0).label"));
        EXPECT_FALSE(label.empty());
        if (c.device == single)
        {
            EXPECT_EQ(label, Text(QStringLiteral("String(subRow(0).model.display)")));
        }
    }
    // A one-abonent device opens no second list outside slot mode.
    Run(QStringLiteral("menu.close(); menu.useSlots = false"));
    Open();
    Run(QStringLiteral("menu.deviceList.currentIndex = host.deviceIndexOf('%1')").arg(single));
    EXPECT_FALSE(Flag(QStringLiteral("menu.subMenu.opened")));
}

TEST_F(AbonentSearchMenuTest, AtTheBottomEdgeTheMenuMovesUpAndTheSecondListIsCut)
{
    LoadGenerated();
    Load();
    // Ten rows of 20 pixels make up the full 200, so the height used in the cases below is really
    // reached.
    ASSERT_GE(Number(QStringLiteral("menu.model.count")), 10) << "the menu reaches its largest height";
    struct Case
    {
        double y;
        double menuY;
    };
    // The host is 600 pixels high, the menu's expected height 200.
    for (const Case c : {Case{100, 100}, Case{400, 400}, Case{401, 400}, Case{590, 400}})
    {
        SCOPED_TRACE(c.y);
        Run(QStringLiteral("menu.close()"));
        // The last pass leaves the menu open at 400, and the checks on the cut list build on that
        // position.
        Open(10, c.y);
        EXPECT_EQ(Number(QStringLiteral("menu.y")), c.menuY);
    }

    // The device row with abonents whose list reaches furthest down, among
    // the rows shown without scrolling.
    int bestRow = -1;
    double bestRows = 0;
    // The first row starts 20 pixels down, which leaves 180 of the menu's 200, or nine rows of 20.
    for (int row = 0; row < 9; ++row)
    {
        const QString index = QStringLiteral("menu.model.index(%1, 0)").arg(row);
        if (Flag(QStringLiteral("!!menu.model.data(%1, Enums.Role.DeviceAlwaysOneAbonent)").arg(index)))
            continue;
        const double rows = Number(QStringLiteral("menu.model.rowCount(%1)").arg(index));
        // A second list starts level with its device row, so row plus count tells how far down it
        // reaches. Row 2 with 9 abonents reaches 11 and beats row 6 with 4, which reaches 10; of
        // equals the first is kept.
        if (bestRow < 0 || row + rows > bestRow + bestRows)
        {
            bestRow = row;
            bestRows = rows;
        }
    }
    ASSERT_GE(bestRow, 0);
    // The list would end at 20 + 20 * (row + count) below the menu's top. A sum of 9 gives 200,
    // exactly the room left under a menu at 400, so only a larger sum forces a cut.
    ASSERT_GT(bestRow + bestRows, 9) << "no list passes the bottom";
    Run(QStringLiteral("menu.deviceList.currentIndex = %1").arg(bestRow));
    ASSERT_TRUE(Flag(QStringLiteral("menu.subMenu.opened")));
    // Relative to the menu: row 3 starts at 80, and the expected delegateCurrentY is that row's
    // lower edge, 100.
    const double top = 20 + 20 * bestRow;
    EXPECT_EQ(Number(QStringLiteral("menu.delegateCurrentY")), top + 20);
    EXPECT_EQ(Number(QStringLiteral("menu.subMenu.y")), top);
    // What remains between the list's top and the host's bottom: for row 3, 600 - 400 - 80 = 120.
    EXPECT_EQ(Number(QStringLiteral("menu.subMenu.height")), 600 - 400 - top);

    // Higher up the list keeps its whole height.
    Run(QStringLiteral("menu.close()"));
    // At y 10 even row 8, whose top is 180, has 410 pixels below it, more than the largest list
    // height of 200.
    Open(10, 10);
    Run(QStringLiteral("menu.deviceList.currentIndex = %1").arg(bestRow));
    // Seven abonents give 140 pixels and twelve give 200, where the list stops growing.
    EXPECT_EQ(Number(QStringLiteral("menu.subMenu.height")), std::min(200.0, 20 * bestRows));
}
} // namespace abonentsearchmenutest
