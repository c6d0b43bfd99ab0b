// The data manager and its models as the views read them by their
// root-context names: the manager's properties (the PFL parameters object
// among them), the models' rows by role name and their invokables, and a
// PFL parameters object made in QML.

#include "DataManagerFixture.h"
#include "DataManagerQmlFixture.h"

#include "models/MatrixGroupListSortModel.h"
#include "qtsupport/QtText.h"
#include "support/QmlViewHarness.h"

#include <QtQuick/QQuickItem>

namespace datamanagertest
{
namespace
{
// The Repeater makes one delegate per layout row, and each writes its id at its own index, so
// layoutIds follows the row order whatever order the delegates complete in. The array is copied
// and assigned anew because changing an element in place does not signal a change of a var
// property. The column list is sorted with a numeric comparison, since a plain JavaScript sort
// compares elements as text.
const char* const kDataManagerViewQml = R"(
import QtQuick
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

Item {
    id: root
    property var layoutIds: []
    property int layoutsDeleted: 0
    property PflParams ownPfl: PflParams {}
    Repeater {
        model: _matrix_layouts_model
        delegate: Item {
            required property int index
            // The role "id" cannot be a property's name.
            required property var model
            Component.onCompleted: {
                const ids = root.layoutIds.slice()
                ids[index] = model.id
                root.layoutIds = ids
            }
        }
    }
    Connections {
        target: _icom_data_manager
        function onMatrixLayoutDeleted(id) { root.layoutsDeleted += 1 }
    }
    function managerState() {
        return [_icom_data_manager.filterRole, _icom_data_manager.enabledTestTones,
                _icom_data_manager.availabilityServiceDevices,
                _icom_data_manager.pflParams.pflType === OrvCommonUi.Enums.PflType.Off,
                _icom_data_manager.pflParams.abonentId]
    }
    function deviceRow(id) { return _dev_abo_slot_tree_model.getDevicePersistentModelIndex(id).row }
    function layoutRow(id) { return _matrix_layouts_model.findRowById(id) }
    function treeRows() { return _dev_abo_slot_tree_model.rowCount() }
    function connectionRows() { return _icom_conns_tree_model.rowCount() }
    function gpioDevices() { return _gpio_model.getAllDevices().length }
    function groupRows() { return _matrix_group_model.rowCount() + _matrix_group_sort_model.rowCount() }
    // As the window's settings write and read the column lists, and as the
    // window leaves a session.
    function setAbonentColumns(roles) { _icom_data_manager.abonentsAvailableColumns = roles }
    function abonentColumns() { return Array.from(_icom_data_manager.abonentsAvailableColumns).sort((a, b) => a - b) }
    function leaveSession() { _icom_data_manager.clearAllData() }
}
)";

using DataManagerQmlTest = DataManagerFixture;

// The reads come first, then the write of the column list, and the reset last, since leaveSession
// empties the models that the earlier expectations count.
TEST_F(DataManagerQmlTest, TheViewsReadTheManagerAndItsModelsByName)
{
    const entrytest::ConfigRecords& records = GeneratedRecords();
    InstallTreeColumns();
    LoadGenerated();
    // The sorting model is declared before the harness, so it is destroyed after it and the view
    // does not outlive a model it was given by pointer.
    MatrixGroupListSortModel sortedGroups(manager->MatrixGroups());

    guitest::QmlViewHarness harness;
    // These names must match the identifiers in the QML text exactly. They are set before Load
    // because the Repeater and the Connections object resolve theirs while the view is created.
    harness.SetContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
    harness.SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &manager->DevAboSlotTree());
    harness.SetContextProperty(QStringLiteral("_icom_conns_tree_model"), &manager->IcomConnectionsTree());
    harness.SetContextProperty(QStringLiteral("_gpio_model"), &manager->Gpio());
    harness.SetContextProperty(QStringLiteral("_matrix_group_model"), &manager->MatrixGroups());
    harness.SetContextProperty(QStringLiteral("_matrix_group_sort_model"), &sortedGroups);
    harness.SetContextProperty(QStringLiteral("_matrix_layouts_model"), &manager->MatrixLayouts());
    QQuickItem* root = harness.Load(QString::fromUtf8(kDataManagerViewQml));
    ASSERT_NE(root, nullptr);
    // The delegates fill layoutIds as they complete, so the list is read only after the view has
    // settled.
    harness.Settle();

    const QVariantList state = harness.Eval(root, QStringLiteral("managerState()")).toList();
    // Five values, one for each element managerState returns. The check is an assertion because
    // the lines below index into the list.
    ASSERT_EQ(state.size(), 5);
    EXPECT_EQ(state[0].toInt(), 0);
    // This flag and the next are compared with the C++ getters instead of fixed values: what
    // counts is that QML reads the same answer, whichever it is.
    EXPECT_EQ(state[1].toBool(), manager->enabledTestTones());
    EXPECT_EQ(state[2].toBool(), manager->availabilityServiceDevices());
    // The comparison with the enum value is made inside QML, so this also shows that the enum
    // resolves there under its import name.
    EXPECT_TRUE(state[3].toBool());
    EXPECT_EQ(state[4].toString(), QString());

    QStringList layoutIds;
    for (const RestApi::Layout& layout : records.layouts)
        layoutIds.append(QtCommon::ToQString(layout.Info.Id));
    // Compares the order too: the id at index i must be that of the i-th layout record.
    EXPECT_EQ(harness.Eval(root, QStringLiteral("root.layoutIds")).toStringList(), layoutIds);
    // The row of the last id is the count minus one, for example 2 of three layouts. The generated
    // records must hold at least one layout, because last() and first() need a list that is not
    // empty.
    EXPECT_EQ(harness.Eval(root, QStringLiteral("layoutRow(\"%1\")").arg(layoutIds.last())).toInt(),
              static_cast<int>(layoutIds.size() - 1));
    // The expected rows are counted over this list and not over all device records, so a row
    // number is a position among the known devices.
    const std::vector<const RestApi::Device*>& known = KnownGeneratedDevices();
    const QString lastDevice = QtCommon::ToQString(known.back()->id);
    EXPECT_EQ(harness.Eval(root, QStringLiteral("deviceRow(\"%1\")").arg(lastDevice)).toInt(),
              static_cast<int>(known.size() - 1));
    // rowCount() without a parent counts top-level rows, which here are the devices; abonents
    // below them do not add to it.
    EXPECT_EQ(harness.Eval(root, QStringLiteral("treeRows()")).toInt(), static_cast<int>(known.size()));
    EXPECT_EQ(harness.Eval(root, QStringLiteral("connectionRows()")).toInt(), 0);
    // The loaded devices whose type has inputs or outputs and whose record
    // lists them have their GPIO rows.
    ASSERT_FALSE(manager->GetGPIOInfoEntries().empty());
    // The assertion before this keeps the comparison from passing as zero against zero.
    EXPECT_EQ(harness.Eval(root, QStringLiteral("gpioDevices()")).toInt(),
              static_cast<int>(manager->GetGPIOInfoEntries().size()));
    // groupRows adds the rows of the group model and of the sorted model over it. Neither count
    // can be negative, so a sum of 0 means that both are empty.
    EXPECT_EQ(harness.Eval(root, QStringLiteral("groupRows()")).toInt(), 0);

    // A PFL parameters object of QML's own keeps its defaults.
    EXPECT_EQ(harness.Eval(root, QStringLiteral("root.ownPfl.abonentId")).toString(), QString());
    EXPECT_TRUE(harness.Eval(root, QStringLiteral("root.ownPfl.pflType === OrvCommonUi.Enums.PflType.Off")).toBool());
    // Compares pointers: the object QML made is a different one from the manager's, although both
    // show the same defaults.
    EXPECT_NE(harness.Eval(root, QStringLiteral("root.ownPfl")).value<QObject*>(), manager->pflParams());

    // The column lists the window keeps: a list written by QML reads back
    // as the same roles, and the manager holds them.
    const QList<int> roles{257, 260, 300};
    // The list is out of order and names 257 twice. The manager keeps the roles as a set, so four
    // numbers become the three roles 257, 260 and 300.
    harness.Eval(root, QStringLiteral("setAbonentColumns([300, 257, 260, 257])"));
    EXPECT_EQ(manager->abonentsAvailableColumns(), QSet<int>(roles.begin(), roles.end()));
    // A set has no order of its own, so abonentColumns sorts the roles before they are compared
    // with a list.
    EXPECT_EQ(harness.Eval(root, QStringLiteral("abonentColumns()")).toList(),
              (QVariantList{257, 260, 300}));

    // The views follow the window's reset when it leaves the session: no
    // layout rows, each layout announced.
    harness.Eval(root, QStringLiteral("leaveSession()"));
    harness.Settle();
    // The id comes from the C++ list gathered before the reset. The model no longer knows it and
    // answers -1, its value for a row not found.
    EXPECT_EQ(harness.Eval(root, QStringLiteral("layoutRow(\"%1\")").arg(layoutIds.first())).toInt(), -1);
    // The view was loaded after the layouts, so loading them added nothing to the counter, and the
    // reset must announce each layout exactly once.
    EXPECT_EQ(harness.Eval(root, QStringLiteral("root.layoutsDeleted")).toInt(), layoutIds.size());
    EXPECT_EQ(harness.Eval(root, QStringLiteral("treeRows()")).toInt(), 0);
}

// The operations and edits as the views call them: the short forms take
// their defaults, entry addresses and layouts come as JavaScript arrays,
// the identifier pattern arrives as a regular expression.
const char* const kDataManagerCallsQml = R"(
import QtQuick
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

Item {
    function createShort() { return _icom_data_manager.createDevice("n1", OrvCommonUi.Enums.DeviceType.VX612, "New") }
    function handsetShort() { return _icom_data_manager.createAbonent("d1", "h2", "Second") }
    function removeNone() { return _icom_data_manager.removeDevices([]) }
    function idChecks() {
        const pattern = _icom_data_manager.regexIdPattern()
        return [pattern.test("Panel_1"), pattern.test("Ё"), pattern.test("ё"), pattern.test(""), pattern.test("ab\n")]
    }
    function listen(id) { _icom_data_manager.setPflType(id, OrvCommonUi.Enums.PflType.Listen) }
    function layout(id) { return _icom_data_manager.applyAudioIoLayout(id, [{ioNum: 0, ioMode: 4}, {ioNum: 1}]) }
    function leave(entries) { _icom_data_manager.removeAbonentsFromConnections(entries) }
    function objectId(entry) { return _icom_data_manager.getObject(entry).id }
    function abonentTitle(entry) { return _icom_data_manager.getAbonentObjectFromEntryPtr(entry).getTitle() }
    function devicePtr(id) { return _icom_data_manager.getDeviceEntryPtrById(id) }
}
)";

using DataManagerQmlCallsTest = QmlFixture;

// The calls that may send come first and their requests are compared in one list, in order. The
// questions after that only read from the manager.
TEST_F(DataManagerQmlCallsTest, TheViewsCallTheOperationsWithTheirShortForms)
{
    guitest::QmlViewHarness harness;
    harness.SetContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
    QQuickItem* root = harness.Load(QString::fromUtf8(kDataManagerCallsQml));
    ASSERT_NE(root, nullptr);

    // Three arguments are given and the rest take their defaults; the request below shows
    // AudioIoCount 0 for this device. The returned number is kept to be matched with the request's
    // id.
    const int created = harness.Eval(root, QStringLiteral("createShort()")).toInt();
    const int handset = harness.Eval(root, QStringLiteral("handsetShort()")).toInt();
    EXPECT_EQ(harness.Eval(root, QStringLiteral("removeNone()")).toInt(), 0);
    harness.Eval(root, QStringLiteral("listen(\"a1\")"));
    // The second element has ioNum 1 but no ioMode, and that refuses the whole layout: the answer
    // is -1 and the valid first element is not sent alone.
    EXPECT_EQ(harness.Eval(root, QStringLiteral("layout(\"v1\")")).toInt(), -1) << "an element without mode";
    // The array holds the address of a2's membership in pc and a 0, which is passed over. The
    // result is a request to delete pc as a whole, not one to change it. Addresses enter the
    // script as JavaScript numbers, which are exact for integers up to 2^53.
    harness.Eval(root, QStringLiteral("leave([%1, 0])").arg(Address(Member("pc", "a2"))));
    // The list has no entry for removeNone or layout, so it also shows that an empty device list
    // and a refused layout send nothing.
    ExpectQmlRequests(client, {{L"CreateDevice", {{{"Id", "n1"}, {"Type", "VX612"}, {"AudioIoCount", 0}}}},
                               {L"CreateAbonent", {{{"Id", "h2"}, {"DectSpecific", {{"DectUnitType", "VX606"}}}}}},
                               {L"SetPflParams", {{{"AbonentId", "a1"}, {"PflType", "Listen"}}}},
                               {L"DeleteOrvIntercomConnections", {json::array({"pc"})}}});
    const auto sent = client.Requests();
    ASSERT_EQ(sent.size(), 4u);
    // A create operation answers with the id of the request it sent, so a view can tell which
    // reply belongs to its call.
    EXPECT_EQ(created, sent[0].id);
    EXPECT_EQ(handset, sent[1].id);

    // The raw string leaves the backslash to JavaScript, so the last text tested is "ab" with a
    // line break at its end. Its refusal and that of the empty text show that the pattern covers
    // the whole text and wants at least one character.
    EXPECT_EQ(harness.Eval(root, QStringLiteral("idChecks()")).toList(), (QVariantList{true, false, false, false, false}));
    EXPECT_EQ(harness.Eval(root, QStringLiteral("objectId(%1)").arg(ConnectionAddress("grp"))).toString(),
              QStringLiteral("grp"));
    // A device address is passed where an abonent is asked for, and the title of the device's
    // abonent comes back.
    EXPECT_EQ(harness.Eval(root, QStringLiteral("abonentTitle(devicePtr(\"p2\"))")).toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(harness.Eval(root, QStringLiteral("devicePtr(\"p2\")")).toULongLong(),
              Address(*manager->FindDevice("p2")));
}
} // namespace
} // namespace datamanagertest
