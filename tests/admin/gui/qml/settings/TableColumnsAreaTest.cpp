// The "Table columns" settings page over the real data manager and its two
// trees, with the custom attributes and devices of the test server's
// generated configuration loaded, and the real QML bridge: the three lists
// offer their tables' columns in model order with the custom attribute
// columns, the ticks start as the manager's sets, "Select all" and "Clear
// all" act, the comparison with the set ignores the order, Apply writes the
// sets (the page's in a fixed order) and Reset puts them back, the real
// general settings' restore of the defaults re-ticks every list, the
// diagnostic-state column comes and goes with the devices' diagnostic mode,
// and before the first login the page in the login form's settings view
// offers only the built-in columns.

#include "../../bridge/BridgeFixture.h"
#include "../../datamanager/DataManagerFixture.h"
#include "support/QmlViewHarness.h"
#include "support/TempAppSettings.h"

#include "datamanager/IntercomDataManager.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnums.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/ServerConfig.h"

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tablecolumnsareatest
{
using OrvAdmin::Ui::Role;
using RoleSet = std::set<int>;

// Written out as a literal and not derived from the Role enum, so a shift in the numbering of the
// attribute columns fails the tests and does not move the expected rows along with it. It also
// marks the border: a row whose role is this or higher is taken for an attribute column.
constexpr int kFirstCustomRole = 1376;

// The lists' items, the manager's sets and the rows built here carry roles as plain ints, so the
// enum values are converted once, at the point where an expectation is written.
int R(Role role)
{
    return static_cast<int>(role);
}

// The built-in columns of the device, abonent and slot tree in model order,
// with the lists that offer them.
struct TableColumnsBuiltIn
{
    Role role;
    // UTF-8 text, decoded with fromUtf8 when the expected rows are built. Names may repeat, so the
    // role is what tells two columns apart: "Identifier" is TreeId in the abonents list and
    // DeviceId in the devices list.
    const char* name;
    bool abonents;
    bool devices;
};

// The order of the entries is part of the expectation, since the rows built from them are compared
// element by element. A new built-in column has to be inserted at its model position, with a flag
// for each list that offers it. The diagnostic-state column is left out because it depends on a
// mode; TableColumnsExpected appends it.
const std::vector<TableColumnsBuiltIn>& TableColumnsDevAboBuiltIns()
{
    static const std::vector<TableColumnsBuiltIn> columns{
        {Role::TreeTitleOrId, "Title", true, true},
        {Role::TreeId, "Identifier", true, false},
        {Role::TreeType, "Type", true, true},
        {Role::VuIndicator, "Volume indicator", true, true},
        {Role::Status, "Status", true, false},
        {Role::RtpState, "RTP", true, true},
        {Role::Comment, "Comment", true, true},
        {Role::Enabled, "Enabled", true, false},
        {Role::IcomSelfRole, "Role", true, false},
        {Role::IcomSelfOperationMode, "Mode", true, false},
        {Role::IcomSelfConnectState, "Abonent state", true, false},
        {Role::IcomOppositeConnectState, "Partner state", true, false},
        {Role::IcomSelfSpeakControlMode, "Speak", true, false},
        {Role::IcomSelfStateControlMode, "Switch state", true, false},
        {Role::IcomSelfTapMode, "Tap", true, false},
        {Role::IcomSelfVoxMode, "VOX", true, false},
        {Role::SlotName, "Slot name", true, false},
        {Role::ChannelInGain, "Connection In Lvl", true, true},
        {Role::ChannelOutGain, "Connection Out Lvl", true, true},
        {Role::DeviceId, "Identifier", false, true},
        {Role::DeviceAbonentsCount, "Abonents count", true, true},
        {Role::DeviceEnabled, "Device enabled", false, true},
        {Role::DeviceConnectionState, "Connection state", true, true},
        {Role::DeviceConnectionStateA1, "Connection A1", true, true},
        {Role::DeviceConnectionStateA2, "Connection A2", true, true},
        {Role::DeviceConnectionStateB1, "Connection B1", true, true},
        {Role::DeviceConnectionStateB2, "Connection B2", true, true},
        {Role::DeviceUseOwnRtpQueueParams, "Custom buffer", true, true},
        {Role::DeviceVx6xxUseScreensaver, "Screensaver", true, true},
        {Role::DeviceVx6xxCurrentPage, "Active page", true, true},
        {Role::DeviceVx612UseHeadset, "Headset", true, true},
        {Role::DeviceVx612SpeakerVolume, "Speaker volume", true, false},
        {Role::DeviceVx612MicVolume, "Microphone sensitivity", true, false},
        {Role::DeviceVx612HideMissedCallTime, "Missed call", true, true},
        {Role::DeviceVx612AllowChangeIoDevice, "Allow headset switch", true, true},
        {Role::AbonentMatrixGroupName, "Matrix group", true, false},
        {Role::AbonentGlobalAutoMuteEnabled, "Auto mute", true, false},
        {Role::AbonentInGain, "In", true, false},
        {Role::AbonentOutGain, "Out", true, false},
        {Role::DeviceError, "Error", true, true},
        {Role::DeviceLAN1, "LAN1", true, true},
        {Role::DeviceLAN2, "LAN2", true, true},
        {Role::DeviceServerRtpPort, "RTP Port", true, true},
        {Role::DeviceSoftVersion, "Software ver.", true, true},
        {Role::DeviceVersion, "Firmware ver.", true, true},
        {Role::DeviceFPVersion, "Front panel ver.", true, true},
        {Role::DeviceMacAddr, "MAC-address (Net 1)", true, true},
        {Role::DeviceMacAddr2, "MAC-address (Net 2)", true, true},
        {Role::NoiseGateEnabled, "Noise Gate Enabled", true, false},
        {Role::NoiseGateThresholdDb, "Noise Gate Threshold", true, false},
        {Role::FreeSlotType, "Free slot type", true, false},
        {Role::SlotGroupDescription, "Group Description", true, false},
    };
    return columns;
}

// One offered row: its role and its text.
struct TableColumnsRow
{
    int role;
    QString name;
    // Two rows are equal when both role and text match. The comparison of whole row vectors in the
    // EXPECT_EQ calls rests on this operator.
    bool operator==(const TableColumnsRow& other) const = default;
};
using TableColumnsRows = std::vector<TableColumnsRow>;

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type. A failed comparison then prints rows as, for example, 1376 "Title" and not as raw
// bytes.
void PrintTo(const TableColumnsRow& row, std::ostream* out)
{
    *out << row.role << " \"" << row.name.toStdString() << "\"";
}

// The generated attributes in the manager's order (by id).
std::vector<OrvanelCommon::CustomAttribute> TableColumnsAttributesById()
{
    // A copy, so the sort leaves the shared records alone. LoadGenerated passes those same records
    // on in their generated order, which means the sorting seen in the lists has to come from the
    // manager.
    std::vector<OrvanelCommon::CustomAttribute> attributes = datamanagertest::GeneratedRecords().customAttributes;
    // The ids are compared as QString, by code unit and not by number: "a10" comes before "a2".
    // The order decides which role number an attribute gets, so another comparison here would
    // shift the expected roles as well as the rows.
    std::sort(attributes.begin(), attributes.end(),
              [](const auto& a, const auto& b) { return QtCommon::ToQString(a.id) < QtCommon::ToQString(b.id); });
    return attributes;
}

// An attribute with no English title, or with an empty one, is expected to show its id, so a
// column does not end up without a name.
QString TableColumnsEnglishTitle(const OrvanelCommon::CustomAttribute& attribute)
{
    const auto found = attribute.titles.find(OrvanelCommon::UiLanguage::En);
    return found != attribute.titles.end() && !found->second.empty() ? QtCommon::ToQString(found->second)
                                                                     : QtCommon::ToQString(attribute.id);
}

// The rows each list offers; `custom` with the generated attributes,
// `diagnostic` while the devices' diagnostic mode is on.
TableColumnsRows TableColumnsExpected(const std::string& list, bool custom, bool diagnostic = false)
{
    // Rows are collected in three stages whose order matters: built-in columns, then the
    // diagnostic column if it applies, then the attribute columns.
    TableColumnsRows rows;
    if (list == "selector")
    {
        // The selector belongs to the other tree, so its columns are listed here and not filtered
        // from the shared table. Noise Gate and Input level do not occur in that table at all.
        rows = {{R(Role::TreeTitleOrId), "Title"},
                {R(Role::TreeId), "Identifier"},
                {R(Role::IcomSelfRole), "Role"},
                {R(Role::IcomSelfOperationMode), "Mode"},
                {R(Role::IcomSelfConnectState), "Abonent state"},
                {R(Role::Status), "Status"},
                {R(Role::NoiseGate), "Noise Gate"},
                {R(Role::AbonentInLevel), "Input level"},
                {R(Role::AbonentInGain), "In"}};
    }
    else
    {
        // One table serves two lists: the flag picked by the list's name decides whether a column
        // is taken, and the table's order is kept. Any name but "abonents" counts as the devices
        // list here.
        for (const TableColumnsBuiltIn& column : TableColumnsDevAboBuiltIns())
            if (list == "abonents" ? column.abonents : column.devices)
                rows.push_back({R(column.role), QString::fromUtf8(column.name)});
        // Appended before the attribute columns are added, so it stands between the last built-in
        // column and the first custom one.
        if (diagnostic && list == "devices")
            rows.push_back({R(Role::DeviceDiagTestState), "Diagnostic state"});
    }
    if (!custom)
        return rows;
    // Each tree numbers its attribute columns from the first custom role.
    int devAbo = 0;
    // The two trees count separately, so the same role number can mean different attributes in
    // them. If the first attribute is for abonents and the second for groups, both get 1376, one
    // in the device and abonent tree and the other in the selector's.
    int group = 0;
    for (const OrvanelCommon::CustomAttribute& attribute : TableColumnsAttributesById())
    {
        const QString title = TableColumnsEnglishTitle(attribute);
        if (attribute.enableForDevices || attribute.enableForAbonents)
        {
            // The number is used up even when the asked list does not offer the attribute. With a
            // first attribute for abonents only and a second for devices, the roles are 1376 and
            // 1377, and the devices list starts its custom columns at 1377. The abonents list
            // offers both, as it takes every attribute of this tree.
            const int role = kFirstCustomRole + devAbo++;
            if (list == "abonents" || (list == "devices" && attribute.enableForDevices))
                rows.push_back({role, title});
        }
        if (attribute.enableForGroups)
        {
            // An attribute enabled for groups as well as for devices or abonents passes through
            // both blocks and takes a number from each counter.
            const int role = kFirstCustomRole + group++;
            if (list == "selector")
                rows.push_back({role, title});
        }
    }
    return rows;
}

// Drops order and names, leaving what "Select all" is expected to put into a list's set.
RoleSet TableColumnsRolesOf(const TableColumnsRows& rows)
{
    RoleSet roles;
    for (const TableColumnsRow& row : rows)
        roles.insert(row.role);
    return roles;
}

// The defaults of the three sets.
RoleSet TableColumnsDefaults(const std::string& list)
{
    // Spelled out here and not read from the general settings, so the restore test compares the
    // QML defaults with an independent copy. A changed default has to be changed here too. Any
    // name other than "abonents" and "devices" gives the selector's seven roles.
    if (list == "abonents")
        return {R(Role::TreeTitleOrId),         R(Role::TreeType),
                R(Role::VuIndicator),           R(Role::Status),
                R(Role::IcomSelfOperationMode), R(Role::IcomSelfConnectState)};
    if (list == "devices")
        return {R(Role::TreeTitleOrId),
                R(Role::DeviceId),
                R(Role::TreeType),
                R(Role::VuIndicator),
                R(Role::DeviceConnectionStateA1),
                R(Role::DeviceConnectionStateA2),
                R(Role::DeviceConnectionStateB1),
                R(Role::DeviceConnectionStateB2)};
    return {R(Role::TreeTitleOrId),        R(Role::IcomSelfRole), R(Role::IcomSelfOperationMode),
            R(Role::IcomSelfConnectState), R(Role::Status),       R(Role::AbonentInLevel),
            R(Role::AbonentInGain)};
}

// The page beside the window's general settings, made on demand as the real
// window's (a first start: it writes the default sets into the manager).
const char* const kTableColumnsHost = R"(
import QtQuick
import admin.gui

Item {
    width: 1400
    height: 900
    property alias generalSettings: general_loader.item
    property alias generalSettingsActive: general_loader.active

    Loader {
        id: general_loader
        active: false
        sourceComponent: GeneralSettings {}
    }
    TableColumnsArea {
        objectName: "page"
        anchors.fill: parent
    }
}
)";

// The login form's settings view before any login, with this page at its
// entry.
const char* const kTableColumnsPreSessionHost = R"(
import QtQuick
import admin.gui

Item {
    width: 1400
    height: 900
    Component {
        id: columns_page
        TableColumnsArea { objectName: "page" }
    }
    SettingsTabArea {
        anchors.fill: parent
        isCurrent: true
        showPreSession: true
        pageComponents: [null, null, null, null, null, columns_page, null, null]
    }
}
)";

// Fixture with a real manager over the base fixture's REST object and bridge, and a QML view that
// a test creates by calling Load. The usual sequence is to load the configuration, store the sets,
// load the page, then act on it by clicks and compare three things: what is offered, what is
// selected and what the manager holds.
class TableColumnsAreaTest : public OrvAdmin::testdouble::BridgeFixture
{
protected:
    // The view goes first: its QML context holds raw pointers to the manager, its trees and the
    // bridge, and bindings must not outlive them. A destructor body runs before the members and
    // the base class are destroyed, so this order holds even if members are rearranged.
    ~TableColumnsAreaTest() override { harness.reset(); }

    // The generated configuration's attribute definitions and devices, as
    // the loading after login hands them over.
    void LoadGenerated()
    {
        // The manager gets its own shared copy of the definitions, so nothing it keeps depends on
        // the generated records.
        manager->LoadCustomAttributes(std::make_shared<const std::vector<OrvanelCommon::CustomAttribute>>(
            datamanagertest::GeneratedRecords().customAttributes));
        manager->LoadDevices(datamanagertest::SharedDevices(datamanagertest::GeneratedRecords().devices));
    }

    // Creates the view and shows the given QML text. The ASSERT inside returns from this helper
    // alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE; otherwise a test would go on with a
    // null root.
    void Load(const char* host = kTableColumnsHost)
    {
        harness = std::make_unique<guitest::QmlViewHarness>();
        harness->View().resize(1400, 900);
        // The context properties have to be in place before the QML is loaded, because bindings
        // resolve these names while the components are being created.
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
        harness->SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &manager->DevAboSlotTree());
        harness->SetContextProperty(QStringLiteral("_icom_conns_tree_model"), &manager->IcomConnectionsTree());
        harness->View().rootContext()->setContextProperty(QStringLiteral("_debug"), false);
        root = harness->Load(QString::fromUtf8(host));
        ASSERT_NE(root, nullptr);
        Settle();
    }
    // Nothing to settle before the page is loaded.
    void Settle()
    {
        // Store and SetDiagnosticMode settle after each change, and most tests call Store before
        // Load, when there is no view yet.
        if (!harness)
            return;
        harness->Settle();
        (void)harness->Grab();
    }

    QObject* Page() { return harness->Find(QStringLiteral("page")); }
    // The pane's object name is put together from the list's name: "devices" looks for
    // "devicesColumnsPane". The strings used for lists throughout the tests must therefore match
    // the QML names.
    QObject* Pane(const std::string& list) { return harness->Find(QString::fromStdString(list + "ColumnsPane")); }
    // Searched below the pane and not in the whole view, since the three panes use the same inner
    // object names.
    QObject* ListOf(const std::string& list) { return Pane(list)->findChild<QObject*>(QStringLiteral("columnsList")); }
    QQuickItem* In(const std::string& list, const char* name)
    {
        // A missing child is reported with its list and name, and null is returned. Press checks
        // for null again, so the test fails there and does not crash.
        auto* item = Pane(list)->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << list << " " << name;
        return item;
    }
    // For items that exist once on the page, such as the Apply and Reset buttons shared by the
    // three lists.
    QQuickItem* Named(const char* name) { return harness->Find(QString::fromLatin1(name)); }
    // A real click followed by settling, so the properties read next already reflect its effect. A
    // failed ASSERT leaves this helper, not the calling test.
    void Press(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        harness->Click(item);
        Settle();
    }

    // The rows the list draws, scrolled to one by one.
    TableColumnsRows DrawnRows(const std::string& list, RoleSet* checked = nullptr, RoleSet* disabled = nullptr)
    {
        // Reads what the delegates show, while Offered reads the data handed to the list;
        // comparing both with the same expectation catches a row that is given but drawn wrongly.
        // The optional sets are added to and not cleared, so callers pass empty ones.
        QObject* view = ListOf(list);
        TableColumnsRows rows;
        const int count = view->property("count").toInt();
        for (int index = 0; index < count; ++index)
        {
            QQuickItem* row = Row(list, index);
            // A row that cannot be reached is recorded as a failure and skipped, so the remaining
            // rows are still read and the comparison shows which one is absent.
            if (row == nullptr)
            {
                ADD_FAILURE() << list << ": no row " << index;
                continue;
            }
            const int role = harness->Eval(row, QStringLiteral("value")).toInt();
            rows.push_back({role, row->property("text").toString()});
            if (checked && row->property("checked").toBool())
                checked->insert(role);
            if (disabled && !row->property("enabled").toBool())
                disabled->insert(role);
        }
        return rows;
    }
    QQuickItem* Row(const std::string& list, int index)
    {
        // A ListView creates delegates just for the rows in or near its visible part, and
        // itemAtIndex gives null for the others. So the row is scrolled into view and a frame is
        // rendered before it is asked for. The item belongs to the view and may go away at the
        // next scroll: use it before calling Row again.
        QObject* view = ListOf(list);
        (void)harness->Eval(view, QStringLiteral("positionViewAtIndex(%1, ListView.Contain)").arg(index));
        (void)harness->Grab();
        return harness->Eval(view, QStringLiteral("itemAtIndex(%1)").arg(index)).value<QQuickItem*>();
    }
    // The row of `role` in the list, clicked as a user does.
    void Toggle(const std::string& list, int role)
    {
        // The position in the offered items serves as the row index in the view, which relies on
        // the view drawing them in the same order. The first test checks that they agree.
        const TableColumnsRows rows = Offered(list);
        const auto at =
            std::find_if(rows.begin(), rows.end(), [&](const TableColumnsRow& row) { return row.role == role; });
        ASSERT_NE(at, rows.end()) << list << " offers no role " << role;
        QQuickItem* row = Row(list, static_cast<int>(at - rows.begin()));
        ASSERT_NE(row, nullptr);
        // Clicking, and not setting a property, lets a disabled row ignore the press, which the
        // title column's check depends on.
        Press(row);
    }
    // The items the list is given.
    TableColumnsRows Offered(const std::string& list)
    {
        TableColumnsRows rows;
        for (const QVariant& item : ListOf(list)->property("allItems").toList())
        {
            const QVariantMap map = item.toMap();
            // A map without one of these keys would give role 0 or an empty name, which then shows
            // up as a mismatch in the comparison.
            rows.push_back({map.value(QStringLiteral("role")).toInt(), map.value(QStringLiteral("name")).toString()});
        }
        return rows;
    }
    RoleSet Selected(const std::string& list)
    {
        // The selection is a list in QML; turning it into a set makes the comparisons here depend
        // on membership alone, not on the order of ticking.
        RoleSet roles;
        for (const QVariant& role : harness->Eval(Pane(list), QStringLiteral("selectedValues")).toList())
            roles.insert(role.toInt());
        return roles;
    }
    bool Modified(const std::string& list) { return Pane(list)->property("modified").toBool(); }
    bool PageModified() { return Page()->property("modifiedByUser").toBool(); }
    bool ButtonsEnabled()
    {
        return Named("tableColumnsApplyButton")->isEnabled() && Named("tableColumnsResetButton")->isEnabled();
    }

    // The manager's set of a list.
    RoleSet Stored(const std::string& list)
    {
        // Copied into a std::set, so it compares directly with the selections and expectations and
        // prints in a stable order on failure.
        const QSet<int> set = list == "abonents"  ? manager->abonentsAvailableColumns()
                              : list == "devices" ? manager->devicesAvailableColumns()
                                                  : manager->selectorAvailableColumns();
        return RoleSet(set.begin(), set.end());
    }
    // Goes through the manager's public setters, as a change from outside the page would. With a
    // page loaded it also settles, so the list can take the new set over.
    void Store(const std::string& list, const RoleSet& roles)
    {
        const QSet<int> set(roles.begin(), roles.end());
        if (list == "abonents")
            manager->setAbonentsAvailableColumns(set);
        else if (list == "devices")
            manager->setDevicesAvailableColumns(set);
        else
            manager->setSelectorAvailableColumns(set);
        Settle();
    }

    void SetDiagnosticMode(bool on)
    {
        // A default configuration record in which just this flag is set, handed to the bridge
        // directly, so the mode changes without a request to a server.
        auto record = std::make_shared<RestApi::ServerConfig>();
        record->devicesDiagnosticMode = on;
        OrvAdmin::Ui::IQmlBridgeCalls& calls = *bridge;
        calls.ApplyServerConfig(record, 0);
        Settle();
    }

    // Declared before the manager and the view, so it is constructed ahead of both and destroyed
    // after them.
    guitest::TempAppSettings appSettings;
    // This initializer runs after the base fixture's constructor but before SetUp, so rest and
    // bridge must already exist when the base is constructed.
    std::unique_ptr<OrvAdmin::Ui::IntercomDataManager> manager =
        std::make_unique<OrvAdmin::Ui::IntercomDataManager>(*rest, *bridge);
    std::unique_ptr<guitest::QmlViewHarness> harness;
    // Not owned: it points into the harness's view and is valid as long as the harness is.
    QQuickItem* root = nullptr;
};

// The names double as prefixes of the QML object names and as keys for the expectations, so a
// changed spelling has to be changed in all those places.
const std::vector<std::string> kTableColumnsLists{"abonents", "devices", "selector"};

TEST_F(TableColumnsAreaTest, EachListOffersItsTablesColumnsInModelOrderTickedAsTheManagersSet)
{
    // The attributes come before the sets, so the custom role stored for the abonents already has
    // a column.
    LoadGenerated();
    // Sets that are no defaults, so that the ticks are seen to come from
    // them.
    Store("abonents", {R(Role::TreeTitleOrId), R(Role::SlotName), kFirstCustomRole});
    Store("devices", {R(Role::TreeTitleOrId), R(Role::DeviceMacAddr)});
    Store("selector", {R(Role::TreeTitleOrId), R(Role::NoiseGate)});
    ASSERT_NO_FATAL_FAILURE(Load());

    const std::map<std::string, QString> titles{
        {"abonents", "Abonents"}, {"devices", "Devices"}, {"selector", "Selector"}};
    for (const std::string& list : kTableColumnsLists)
    {
        SCOPED_TRACE(list);
        // The same expectation is held against the items given and the rows drawn, so a failure
        // tells whether the data or the drawing is off.
        const TableColumnsRows expected = TableColumnsExpected(list, true);
        EXPECT_EQ(Offered(list), expected);
        RoleSet checked;
        RoleSet disabled;
        EXPECT_EQ(DrawnRows(list, &checked, &disabled), expected) << "every row drawn with its name";
        EXPECT_EQ(checked, Stored(list));
        EXPECT_EQ(disabled, (RoleSet{R(Role::TreeTitleOrId)})) << "the title column cannot be switched off";
        EXPECT_EQ(Selected(list), Stored(list));
        EXPECT_FALSE(Modified(list));
        EXPECT_EQ(In(list, "columnsTitle")->property("text").toString(), titles.at(list));
    }
    EXPECT_FALSE(PageModified());
    EXPECT_FALSE(ButtonsEnabled());
}

// Goes through the lists one after another and applies each change before the next list is
// touched. That is why the state of the shared buttons can be read as the state of the list at
// hand.
TEST_F(TableColumnsAreaTest, SelectAllAndClearAllActOnPressAndApplyWritesTheSet)
{
    LoadGenerated();
    for (const std::string& list : kTableColumnsLists)
        Store(list, TableColumnsDefaults(list));
    ASSERT_NO_FATAL_FAILURE(Load());

    for (const std::string& list : kTableColumnsLists)
    {
        SCOPED_TRACE(list);
        // Includes the attribute columns, so "Select all" is expected to tick more than the
        // built-in ones. For the selector that is nine built-in roles plus those of the group
        // attributes.
        const RoleSet all = TableColumnsRolesOf(TableColumnsExpected(list, true));

        Press(In(list, "clearAllButton"));
        EXPECT_EQ(Selected(list), (RoleSet{R(Role::TreeTitleOrId)}));
        EXPECT_TRUE(Modified(list));
        EXPECT_TRUE(ButtonsEnabled());
        EXPECT_EQ(Stored(list), TableColumnsDefaults(list)) << "nothing written before Apply";
        Press(Named("tableColumnsApplyButton"));
        EXPECT_EQ(Stored(list), (RoleSet{R(Role::TreeTitleOrId)})) << "only the title column is left";
        EXPECT_FALSE(Modified(list));
        EXPECT_FALSE(ButtonsEnabled());

        // Starts from the title column alone, the set just applied, so each other role of the list
        // has to be added by this press.
        Press(In(list, "selectAllButton"));
        EXPECT_EQ(Selected(list), all);
        EXPECT_TRUE(Modified(list));
        Press(Named("tableColumnsApplyButton"));
        EXPECT_EQ(Stored(list), all);
        EXPECT_FALSE(PageModified());
        RoleSet checked;
        (void)DrawnRows(list, &checked);
        EXPECT_EQ(checked, all);
    }
}

// Follows the manager's change signals to see which sets are written and in which order, besides
// comparing the sets themselves.
TEST_F(TableColumnsAreaTest, ApplyWritesOnlyTheModifiedListsInTheirOrderAndResetPutsTheSetsBack)
{
    LoadGenerated();
    for (const std::string& list : kTableColumnsLists)
        Store(list, TableColumnsDefaults(list));
    ASSERT_NO_FATAL_FAILURE(Load());
    // Connected after the sets are stored and the page is loaded, so the list holds just the
    // writes that follow from the edits below.
    std::vector<std::string> written;
    QObject::connect(manager.get(), &OrvAdmin::Ui::IntercomDataManager::abonentsAvailableColumnsChanged,
                     [&] { written.push_back("abonents"); });
    QObject::connect(manager.get(), &OrvAdmin::Ui::IntercomDataManager::devicesAvailableColumnsChanged,
                     [&] { written.push_back("devices"); });
    QObject::connect(manager.get(), &OrvAdmin::Ui::IntercomDataManager::selectorAvailableColumnsChanged,
                     [&] { written.push_back("selector"); });

    // Edits in two lists, then Reset.
    Toggle("selector", R(Role::TreeId));
    Toggle("abonents", R(Role::Comment));
    EXPECT_TRUE(Modified("selector"));
    EXPECT_TRUE(Modified("abonents"));
    EXPECT_FALSE(Modified("devices"));
    Press(Named("tableColumnsResetButton"));
    for (const std::string& list : kTableColumnsLists)
        EXPECT_EQ(Selected(list), TableColumnsDefaults(list)) << list;
    EXPECT_FALSE(PageModified());
    EXPECT_TRUE(written.empty()) << "Reset writes nothing";

    // The same edits applied: the abonents set first, the devices set not
    // at all.
    Toggle("selector", R(Role::TreeId));
    // The selector is edited before the abonents, the reverse of the expected order of writing, so
    // that order cannot simply come from the order of the edits.
    Toggle("abonents", R(Role::Comment));
    Press(Named("tableColumnsApplyButton"));
    // An exact comparison: it also fails if a set is signalled twice or if the untouched devices
    // set is written.
    EXPECT_EQ(written, (std::vector<std::string>{"abonents", "selector"}));
    RoleSet abonents = TableColumnsDefaults("abonents");
    abonents.insert(R(Role::Comment));
    RoleSet selector = TableColumnsDefaults("selector");
    selector.insert(R(Role::TreeId));
    EXPECT_EQ(Stored("abonents"), abonents);
    EXPECT_EQ(Stored("devices"), TableColumnsDefaults("devices"));
    EXPECT_EQ(Stored("selector"), selector);
    EXPECT_FALSE(PageModified());
}

TEST_F(TableColumnsAreaTest, TheComparisonWithTheSetIgnoresTheOrder)
{
    LoadGenerated();
    Store("devices", TableColumnsDefaults("devices"));
    ASSERT_NO_FATAL_FAILURE(Load());

    const TableColumnsRows offered = TableColumnsExpected("devices", true);
    const auto custom = std::find_if(offered.begin(), offered.end(),
                                     [](const TableColumnsRow& row) { return row.role >= kFirstCustomRole; });
    // Also guards the use of custom->role below, which would read past the end if no attribute
    // were enabled for devices.
    ASSERT_NE(custom, offered.end()) << "the generated attributes give the devices table a column";
    struct Case
    {
        const char* name;
        int role;
    };
    // In the second case the set's eight roles drop to seven and return to eight with DeviceId
    // added last. A comparison by position would call that modified, though the membership is the
    // same.
    const Case cases[] = {
        {"a column not in the set, ticked and unticked", R(Role::DeviceMacAddr)},
        {"a column of the set, unticked and ticked again (now last)", R(Role::DeviceId)},
        {"a custom attribute column", custom->role},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Toggle("devices", c.role);
        EXPECT_TRUE(Modified("devices"));
        EXPECT_TRUE(ButtonsEnabled());
        Toggle("devices", c.role);
        EXPECT_EQ(Selected("devices"), TableColumnsDefaults("devices"));
        EXPECT_FALSE(Modified("devices"));
        EXPECT_FALSE(ButtonsEnabled());
    }
    // The title row stays ticked when clicked.
    Toggle("devices", R(Role::TreeTitleOrId));
    EXPECT_EQ(Selected("devices"), TableColumnsDefaults("devices"));
    EXPECT_FALSE(Modified("devices"));
    // A selection as long as the set but with another role differs.
    Toggle("devices", R(Role::DeviceId));
    // One role out and one in: eight minus DeviceId plus the MAC address is eight again. A
    // comparison of sizes alone would see no change here.
    Toggle("devices", R(Role::DeviceMacAddr));
    EXPECT_EQ(Selected("devices").size(), Stored("devices").size());
    EXPECT_TRUE(Modified("devices"));
}

TEST_F(TableColumnsAreaTest, TheGeneralSettingsRestoreOfTheDefaultsReTicksEveryList)
{
    LoadGenerated();
    // None of the three stored sets equals its defaults, so the restore has something to change in
    // every list.
    Store("abonents", {R(Role::TreeTitleOrId), R(Role::SlotName)});
    Store("devices", {R(Role::TreeTitleOrId)});
    Store("selector", {R(Role::TreeTitleOrId), R(Role::TreeId), R(Role::NoiseGate)});
    ASSERT_NO_FATAL_FAILURE(Load());
    // Edits not yet applied in every list.
    Press(In("abonents", "selectAllButton"));
    Toggle("devices", R(Role::DeviceError));
    Press(In("selector", "clearAllButton"));
    // Makes sure there are pending edits when the defaults arrive; without them the check that the
    // page ends up unmodified would prove little.
    ASSERT_TRUE(PageModified());

    // The window's first start restores every default.
    (void)harness->Eval(root, QStringLiteral("generalSettingsActive = true"));
    Settle();
    // Confirms that the loader made the general settings, so failures below concern the defaults
    // and not the loading.
    ASSERT_NE(root->property("generalSettings").value<QObject*>(), nullptr);
    for (const std::string& list : kTableColumnsLists)
    {
        SCOPED_TRACE(list);
        EXPECT_EQ(Stored(list), TableColumnsDefaults(list));
        EXPECT_EQ(Selected(list), TableColumnsDefaults(list));
        RoleSet checked;
        (void)DrawnRows(list, &checked);
        EXPECT_EQ(checked, TableColumnsDefaults(list));
    }
    EXPECT_FALSE(PageModified());

    // Applied choices go back as well, when restored again later.
    Press(In("devices", "clearAllButton"));
    Press(Named("tableColumnsApplyButton"));
    // Left unapplied while the defaults return. The abonents set already holds its defaults at
    // this point, so the devices set is the one with something to put back, and the checks below
    // look at that list.
    Toggle("abonents", R(Role::Comment));
    ASSERT_EQ(Stored("devices"), (RoleSet{R(Role::TreeTitleOrId)}));
    (void)harness->Eval(root, QStringLiteral("generalSettings.resetDefaults()"));
    Settle();
    EXPECT_EQ(Stored("devices"), TableColumnsDefaults("devices"));
    EXPECT_EQ(Selected("devices"), TableColumnsDefaults("devices"));
    EXPECT_FALSE(Modified("devices"));
}

TEST_F(TableColumnsAreaTest, TheDiagnosticStateColumnFollowsTheDiagnosticMode)
{
    LoadGenerated();
    // Holds the diagnostic role although the mode is still off, the case where the set names a
    // column that the list does not offer.
    const RoleSet stored{R(Role::TreeTitleOrId), R(Role::DeviceId), R(Role::DeviceDiagTestState)};
    Store("devices", stored);
    ASSERT_NO_FATAL_FAILURE(Load());

    // Off: not offered, yet kept in the selection, which equals the set.
    EXPECT_EQ(Offered("devices"), TableColumnsExpected("devices", true, false));
    EXPECT_EQ(Selected("devices"), stored);
    EXPECT_FALSE(Modified("devices"));

    // On: offered after the built-in columns, ticked; an edit survives the
    // change of the offered rows.
    Toggle("devices", R(Role::Comment));
    SetDiagnosticMode(true);
    EXPECT_EQ(Offered("devices"), TableColumnsExpected("devices", true, true));
    EXPECT_EQ(Offered("abonents"), TableColumnsExpected("abonents", true)) << "never in the abonents list";
    RoleSet checked;
    EXPECT_EQ(DrawnRows("devices", &checked), TableColumnsExpected("devices", true, true));
    // Four roles are expected ticked: the three stored ones and Comment. As they are collected
    // from the drawn rows, the diagnostic row must really be there and ticked.
    RoleSet withComment = stored;
    withComment.insert(R(Role::Comment));
    EXPECT_EQ(checked, withComment);
    EXPECT_TRUE(Modified("devices"));
    // Drops the Comment edit, so the unmodified state checked after the mode goes off again
    // concerns the hidden role alone.
    Press(Named("tableColumnsResetButton"));

    // Off again: gone; "Select all" drops the hidden role and Apply takes
    // it out of the set.
    SetDiagnosticMode(false);
    EXPECT_EQ(Offered("devices"), TableColumnsExpected("devices", true, false));
    EXPECT_FALSE(Modified("devices"));
    // Takes the offered rows as the new selection, while a merely hidden role stays in it. This is
    // the difference between hiding the column and removing it from the set.
    Press(In("devices", "selectAllButton"));
    EXPECT_TRUE(Modified("devices"));
    EXPECT_EQ(Selected("devices").count(R(Role::DeviceDiagTestState)), 0U);
    Press(Named("tableColumnsApplyButton"));
    EXPECT_EQ(Stored("devices"), TableColumnsRolesOf(TableColumnsExpected("devices", true, false)));
}

TEST_F(TableColumnsAreaTest, BeforeTheFirstLoginTheLoginFormsViewOffersOnlyTheBuiltInColumns)
{
    // The sets are stored without loading the configuration, so there are no attribute columns
    // until LoadGenerated is called near the end.
    for (const std::string& list : kTableColumnsLists)
        Store(list, TableColumnsDefaults(list));
    ASSERT_NO_FATAL_FAILURE(Load(kTableColumnsPreSessionHost));
    QObject* entries = harness->Find(QStringLiteral("settingsEntryList"));
    // The host hands over eight page slots, seven of them null, so one entry remains and index 0
    // below is this page.
    ASSERT_EQ(entries->property("count").toInt(), 1) << "the only entry given a page";
    auto* entry = harness->Eval(entries, QStringLiteral("itemAtIndex(0)")).value<QQuickItem*>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->property("text").toString(), QStringLiteral("Table columns"));
    Press(entry);
    // The page is looked up after its entry has been pressed. Page returns a QObject, so it is
    // cast to an item to ask for its visibility.
    ASSERT_TRUE(qobject_cast<QQuickItem*>(Page())->isVisible());

    for (const std::string& list : kTableColumnsLists)
    {
        SCOPED_TRACE(list);
        EXPECT_EQ(Offered(list), TableColumnsExpected(list, false));
        RoleSet checked;
        EXPECT_EQ(DrawnRows(list, &checked), TableColumnsExpected(list, false));
        EXPECT_EQ(checked, TableColumnsDefaults(list));
    }

    // The custom attributes of a configuration rebuild the lists; an edit
    // not yet applied stays.
    Toggle("abonents", R(Role::SlotName));
    LoadGenerated();
    // LoadGenerated does not settle by itself, as it usually runs before a page exists; here the
    // loaded page has to catch up first.
    Settle();
    for (const std::string& list : kTableColumnsLists)
        EXPECT_EQ(Offered(list), TableColumnsExpected(list, true)) << list;
    // Six defaults and SlotName make seven roles: the new attribute columns are offered but not
    // ticked, and the edit still counts as unapplied.
    RoleSet edited = TableColumnsDefaults("abonents");
    edited.insert(R(Role::SlotName));
    EXPECT_EQ(Selected("abonents"), edited);
    EXPECT_TRUE(Modified("abonents"));
}
} // namespace tablecolumnsareatest
