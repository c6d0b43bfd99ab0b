// The static QML module "admin.gui" 1.0 as the views meet it: the class
// tree (every registered type and every class QML reaches as a value, with
// its kind, base, refusal, required source and casts, against the module's
// type description and moc's meta-objects), the creatable configuration
// object with its defaults, the scoped-only enumerations (also as a view
// compares them with a device object's values), and what a file that
// imports both modules' `Enums` sees.

#include "BuildPaths.h"
#include "QtTestApp.h"
#include "bridge/BridgeFixture.h"
#include "datamanager/DataManagerFixture.h"
#include "models/RecordingListStorage.h"
#include "objects/EditTestSupport.h"
#include "support/QmlCreation.h"
#include "support/QmlViewHarness.h"

#include "WindowGeometry.h"
#include "bridge/QmlBridge.h"
#include "datamanager/IntercomDataManager.h"
#include "diagnostics/CommonTestObject.h"
#include "diagnostics/CommutationInOutTestObject.h"
#include "diagnostics/DeviceDiagnosticManager.h"
#include "diagnostics/ExternalGenThdNTestObject.h"
#include "diagnostics/FilePlayTestObject.h"
#include "diagnostics/FrequencyResponseTestObject.h"
#include "diagnostics/GPIOTestObject.h"
#include "diagnostics/IcomConnectionCreator.h"
#include "diagnostics/QualityMeterConfig.h"
#include "diagnostics/SelfGenThdNTestObject.h"
#include "diagnostics/SinusDetectorModel.h"
#include "diagnostics/TruePeakAndThdNForAbonentsTestObject.h"
#include "diagnostics/TruePeakAndThdNLeftRightTestObject.h"
#include "diagnostics/TruePeakAndThdNTestHeaderObject.h"
#include "entryobjects/AbonentDectSpecificObject.h"
#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentSipProxySpecificObject.h"
#include "entryobjects/AbonentTrunkObject.h"
#include "entryobjects/AbonentVirtualSpecificObject.h"
#include "entryobjects/AbonentVx604SpecificMicObject.h"
#include "entryobjects/AbonentVx604SpecificObject.h"
#include "entryobjects/AutomationStateMachineObject.h"
#include "entryobjects/DeviceDesktopObject.h"
#include "entryobjects/DeviceMerivoObject.h"
#include "entryobjects/DeviceObject.h"
#include "entryobjects/DeviceObjects.h"
#include "entryobjects/DeviceSipProxyObject.h"
#include "entryobjects/DeviceTrunkObject.h"
#include "entryobjects/DeviceVx604Object.h"
#include "entryobjects/DeviceVx612Object.h"
#include "entryobjects/DeviceVx6xxObject.h"
#include "entryobjects/IcomAbonentObject.h"
#include "entryobjects/IcomConnectionObject.h"
#include "entryobjects/MatrixGroupObject.h"
#include "entryobjects/SlotInConnectionObject.h"
#include "entryobjects/SlotIoNodeObject.h"
#include "entryobjects/SlotObject.h"
#include "entryobjects/StateMachineEditObject.h"
#include "entryobjects/TrunkDataObject.h"
#include "entryobjects/TrunkDataSideXObject.h"
#include "entryobjects/TrunkDataSideYObject.h"
#include "entryobjects/TrunkSideStatusObject.h"
#include "entryobjects/TrunkStateObject.h"
#include "entryobjects/TrunkStatusObject.h"
#include "logs/AuditModel.h"
#include "logs/AuditSortModel.h"
#include "logs/DeviceMetricsSource.h"
#include "logs/EventLogQueryServiceObj.h"
#include "logs/EventLogQueryServiceUIObjects.h"
#include "logs/LogTableModel.h"
#include "logs/LogTableSortModel.h"
#include "logs/LogsModel.h"
#include "logs/LogsSortModel.h"
#include "logs/RowAccessLogTableModel.h"
#include "logs/ServerMetricsSource.h"
#include "logs/ServiceLogTableModel.h"
#include "logs/StatisticsModel.h"
#include "logs/StatisticsSortModel.h"
#include "logs/SystemLogModel.h"
#include "logs/SystemLogSortModel.h"
#include "models/AbonentsSortFilterModel.h"
#include "models/AutomationStateMachineModel.h"
#include "models/BaseSortFilterProxyModel.h"
#include "models/ControlListModel.h"
#include "models/DevAboSlotSortFilterModel.h"
#include "models/DevAboSlotTreeModel.h"
#include "models/DeviceAbonentsTableModel.h"
#include "models/EntryTreeModel.h"
#include "models/EntryTreeTableModel.h"
#include "models/GPIOModel.h"
#include "models/GPIOSortFilterModel.h"
#include "models/IBaseItemModel.h"
#include "models/IMetricsSource.h"
#include "models/IRemotePanelList.h"
#include "models/IcomConnectionAbonentsTableModel.h"
#include "models/IcomConnectionsSortFilterModel.h"
#include "models/IcomConnectionsTreeModel.h"
#include "models/InterchannelEchoCancellerConfigModel.h"
#include "models/MailServersModel.h"
#include "models/MailServersSortModel.h"
#include "models/MatrixButtonsTableModel.h"
#include "models/MatrixGroupListModel.h"
#include "models/MatrixGroupListSortModel.h"
#include "models/MatrixLayoutsListModel.h"
#include "models/MetricsModel.h"
#include "models/RemoteVx6xxModel.h"
#include "models/RemoteVx6xxProxyModel.h"
#include "models/ServerConnectionsListModel.h"
#include "models/ServerConnectionsSortModel.h"
#include "models/TrunksModel.h"
#include "models/UsersModel.h"
#include "objects/CompressedPcmAudioParametersObject.h"
#include "objects/DeviceScreensaverConfigObject.h"
#include "objects/MixerConfig.h"
#include "objects/OpusAudioParametersObject.h"
#include "objects/OrvBaseObject.h"
#include "objects/OrvEditableObject.h"
#include "objects/PflParams.h"
#include "objects/ServerIntercomConfig.h"
#include "objects/SipNumbersObject.h"
#include "objects/SipProxyStringsObject.h"
#include "objects/SipTransportsObject.h"
#include "objects/UiServersState.h"
#include "qtsupport/OrvRootIndexProxyModel.h"
#include "qtsupport/UiEnums.h"
#include "rest_api/Group.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QAbstractProxyModel>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSortFilterProxyModel>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// QtQml brings QtObject, which the test documents use as a plain root. The text ends with a line
// break, so a caller can append an element straight after it. Tests that import both modules write
// their own imports, because they need a chosen order or qualifiers.
const QString kImport = QStringLiteral("import QtQml\nimport admin.gui 1.0\n");

using Creation = guitest::QmlCreation;

// Compiles a document and makes its root, handing a failure back as data: `object` is empty and
// `errors` holds the messages. Nothing is asserted here, because several tests expect the refusal
// and compare its exact text; a test that needs the object has to assert it. The result owns the
// root, so a pointer read out of it lives no longer than the result does.
Creation Create(QQmlEngine& engine, const QString& qml)
{
    return guitest::CreateQml(engine, qml.toUtf8(), QStringLiteral("Registration"));
}

// How QML knows a class of the administrator.
enum class Kind
{
    Creatable,     // an element QML makes
    Uncreatable,   // an element QML names (typed properties) but refuses to make
    Singleton,     // the one instance QML reaches by the type's name
    EnumNamespace, // enumerations only, under the module's name for them
    Interface,     // a cast target, registered with its interface id and no name
    Anonymous,     // a type of another library, registered without a name
    // Differs from NotRegistered in the type description: a described class must have a component
    // there, without exports, while a value-only class must have none.
    Described,     // no QML type: only a registered type's base, described with it
    NotRegistered, // no QML type: reached only as a value (a context object, a result)
};

// True for the kinds that have a name in the module. The description test then demands exactly one
// export, and the instance test demands that the name resolves to a type id. A kind added to the
// enumeration counts as not exported until it is named here.
bool IsExportedKind(Kind kind)
{
    return kind == Kind::Creatable || kind == Kind::Uncreatable || kind == Kind::Singleton ||
           kind == Kind::EnumNamespace;
}

// One class of the administrator's QML interface, as moc describes it.
struct ClassRow
{
    // Doubles as the identity of the row: ClassTreeRowOf compares this address, so it must be the
    // class's own static meta-object and not that of a base. The tests dereference it without a
    // check, so it may not be null.
    const QMetaObject* meta;
    // The qualified class name of the first base; null for none.
    const char* base = nullptr;
    // Decides what the tests demand of the row: exports and flags in the type description, QML
    // class information in the meta-object, and the outcome of making the element in QML. Rows
    // that leave it out describe classes reached as values.
    Kind kind = Kind::NotRegistered;
    // The refusal of an uncreatable element ("": the engine's own text).
    const char* reason = "";
    // The required property of a creatable proxy or table; null for none.
    const char* required = nullptr;
    // The names of further bases the cast answers, as the declaration writes
    // them (the base chain and the class's own name aside).
    std::vector<const char*> names = {};
    // The interface ids the cast answers (the bases' ones come with them).
    std::vector<const char*> ids = {};
    // Names the cast does not answer although a reader might expect it.
    std::vector<const char*> refused = {};
    // The element name of an enumeration namespace (other types: the class
    // name's last component).
    const char* qmlName = nullptr;
};

// The ids are the strings that Q_DECLARE_INTERFACE ties to the interface types. Without that
// declaration the template gives null, which NamesHave could not compare, so an interface has to
// be declared before its id is used in a row.
const char* const kBaseItemModelId = qobject_interface_iid<OrvAdmin::Ui::IBaseItemModel*>();
const char* const kMetricsSourceId = qobject_interface_iid<OrvAdmin::Ui::IMetricsSource*>();
// This interface has no row of its own in the class tree; it is covered through the cast of
// RemoteVx6xxModel, the row that lists the id.
const char* const kRemotePanelListId = qobject_interface_iid<OrvAdmin::Ui::IRemotePanelList*>();
// Qt's own interface, listed by the one proxy that also declares it to QML. With it in
// kInterfaceIds, a different class that starts to answer this id fails ExpectCasts.
const char* const kParserStatusId = qobject_interface_iid<QQmlParserStatus*>();
// Every interface id a class of the module may answer.
const char* const kInterfaceIds[] = {kBaseItemModelId, kMetricsSourceId, kRemotePanelListId, kParserStatusId};

namespace TreeUi = OrvAdmin::Ui;
namespace TreeDiag = OrvAdmin::Ui::Diagnostic;
// These constants are full names as className() returns them, because the tests compare a row's
// base as a whole string. A shortened or aliased spelling such as TreeUi::OrvEditableObject would
// not match.
constexpr const char* kTreeEditable = "OrvAdmin::Ui::OrvEditableObject";
constexpr const char* kTreeBaseObject = "OrvAdmin::Ui::OrvBaseObject";
constexpr const char* kTreeDevice = "OrvAdmin::Ui::DeviceObject";
constexpr const char* kTreeAbonent = "OrvAdmin::Ui::AbonentObject";
constexpr const char* kTreeTest = "OrvAdmin::Ui::Diagnostic::CommonTestObject";
constexpr const char* kTreeTestHeader = "OrvAdmin::Ui::Diagnostic::TruePeakAndThdNTestHeaderObject";
constexpr const char* kTreeProxy = "OrvAdmin::Ui::BaseSortFilterProxyModel";
constexpr const char* kTreeLogSort = "OrvAdmin::Ui::LogTableSortModel";
constexpr const char* kTreeTable = "OrvAdmin::Ui::EntryTreeTableModel";
// Unqualified, unlike the constants above: this is the spelling moc finds in the base list of a
// class declaration, and qt_metacast compares exactly that text. The qualified spelling is a
// different string to the cast.
constexpr const char* kTreeItemModel = "IBaseItemModel";

// The class tree: every type of the module's type description, and the
// classes QML reaches only as values. A class registered later without a
// row here fails the description test.
const std::vector<ClassRow>& ClassTree()
{
    // Built at the first call and kept until the program ends, so the row pointers that
    // ClassTreeRowOf returns stay valid. Designated initializers have to follow the order in which
    // ClassRow declares its fields; a field left out takes its default. A row lists just what its
    // own class adds to the casts, because ExpectCasts gathers the rest from the rows of the
    // bases.
    static const std::vector<ClassRow> rows = {
        // The enumerations, the foreign item-model types and the interfaces.
        {.meta = &TreeUi::staticMetaObject, .kind = Kind::EnumNamespace, .qmlName = "Enums"},
        {.meta = &TreeDiag::staticMetaObject, .kind = Kind::EnumNamespace, .qmlName = "DiagnosticEnums"},
        {.meta = &QAbstractItemModel::staticMetaObject, .base = "QObject", .kind = Kind::Anonymous},
        {.meta = &QAbstractProxyModel::staticMetaObject, .base = "QAbstractItemModel", .kind = Kind::Described},
        {.meta = &QAbstractTableModel::staticMetaObject, .base = "QAbstractItemModel", .kind = Kind::Described},
        {.meta = &QSortFilterProxyModel::staticMetaObject, .base = "QAbstractProxyModel", .kind = Kind::Described},
        {.meta = &QtCommon::OrvRootIndexProxyModel::staticMetaObject,
         .base = "QtCommon::OrvBaseIdentityProxyModel",
         .kind = Kind::Described},
        {.meta = &TreeUi::IBaseItemModel::staticMetaObject, .kind = Kind::Interface},
        {.meta = &TreeUi::IMetricsSource::staticMetaObject, .base = "QObject", .kind = Kind::Interface},
        // The bridge, the server state, the event-log query objects and the
        // metric sources.
        {.meta = &TreeUi::QmlBridge::staticMetaObject,
         .base = "QObject",
         .kind = Kind::Uncreatable,
         .names = {"IQmlBridgeCalls"}},
        {.meta = &TreeUi::UiServersState::staticMetaObject, .base = "QObject", .kind = Kind::Uncreatable},
        {.meta = &TreeUi::EventLogQueryServiceObj::staticMetaObject, .base = "QObject", .kind = Kind::Uncreatable},
        {.meta = &TreeUi::EventLogQueryServiceUIObjects::staticMetaObject,
         .base = "QObject",
         .kind = Kind::Uncreatable},
        {.meta = &TreeUi::DeviceMetricsSource::staticMetaObject,
         .base = "OrvAdmin::Ui::IMetricsSource",
         .names = {"IDeviceMetricsSourceCalls"},
         .ids = {kMetricsSourceId}},
        {.meta = &TreeUi::ServerMetricsSource::staticMetaObject,
         .base = "OrvAdmin::Ui::IMetricsSource",
         .names = {"IServerMetricsSourceCalls"},
         .ids = {kMetricsSourceId}},
        {.meta = &TreeUi::WindowGeometry::staticMetaObject, .base = "QObject", .kind = Kind::Singleton},
        // The base and device objects.
        {.meta = &TreeUi::OrvBaseObject::staticMetaObject,
         .base = "QObject",
         .kind = Kind::Uncreatable,
         .reason = "OrvBaseObject is an abstract base class."},
        {.meta = &TreeUi::OrvEditableObject::staticMetaObject,
         .base = kTreeBaseObject,
         .kind = Kind::Uncreatable,
         .reason = "OrvEditableObject is an abstract base class."},
        {.meta = &TreeUi::DeviceObject::staticMetaObject,
         .base = kTreeEditable,
         .kind = Kind::Uncreatable,
         .names = {"IDeviceEdits", "IDeviceAbonentsModified"}},
        {.meta = &TreeUi::DeviceVx6xxObject::staticMetaObject, .base = kTreeDevice, .kind = Kind::Uncreatable},
        {.meta = &TreeUi::DeviceVx601Object::staticMetaObject,
         .base = "OrvAdmin::Ui::DeviceVx6xxObject",
         .kind = Kind::Uncreatable},
        {.meta = &TreeUi::DeviceVx612Object::staticMetaObject,
         .base = "OrvAdmin::Ui::DeviceVx6xxObject",
         .kind = Kind::Uncreatable},
        {.meta = &TreeUi::DeviceVx632Object::staticMetaObject,
         .base = "OrvAdmin::Ui::DeviceVx612Object",
         .kind = Kind::Uncreatable},
        {.meta = &TreeUi::DeviceVx604Object::staticMetaObject, .base = kTreeDevice, .kind = Kind::Uncreatable},
        {.meta = &TreeUi::DeviceDesktopObject::staticMetaObject, .base = kTreeDevice, .kind = Kind::Uncreatable},
        {.meta = &TreeUi::DeviceMerivoObject::staticMetaObject, .base = kTreeDevice, .kind = Kind::Uncreatable},
        {.meta = &TreeUi::DeviceSipProxyObject::staticMetaObject, .base = kTreeDevice, .kind = Kind::Uncreatable},
        {.meta = &TreeUi::DeviceTrunkObject::staticMetaObject, .base = kTreeDevice, .kind = Kind::Uncreatable},
        {.meta = &TreeUi::CompressedPcmAudioParametersObject::staticMetaObject,
         .base = "QObject",
         .kind = Kind::Uncreatable},
        {.meta = &TreeUi::OpusAudioParametersObject::staticMetaObject, .base = "QObject", .kind = Kind::Uncreatable},
        {.meta = &TreeUi::DeviceScreensaverConfigObject::staticMetaObject,
         .base = "QObject",
         .kind = Kind::Uncreatable},
        // The abonent objects.
        {.meta = &TreeUi::AbonentObject::staticMetaObject,
         .base = kTreeEditable,
         .kind = Kind::Uncreatable,
         .names = {"IAbonentEdits"}},
        {.meta = &TreeUi::AbonentDectSpecificObject::staticMetaObject, .base = kTreeAbonent, .kind = Kind::Uncreatable},
        {.meta = &TreeUi::AbonentSipProxySpecificObject::staticMetaObject,
         .base = kTreeAbonent,
         .kind = Kind::Uncreatable},
        {.meta = &TreeUi::AbonentTrunkObject::staticMetaObject, .base = kTreeAbonent, .kind = Kind::Uncreatable},
        {.meta = &TreeUi::AbonentVirtualSpecificObject::staticMetaObject,
         .base = kTreeAbonent,
         .kind = Kind::Uncreatable},
        {.meta = &TreeUi::AbonentVx604SpecificObject::staticMetaObject,
         .base = kTreeAbonent,
         .kind = Kind::Uncreatable},
        {.meta = &TreeUi::AbonentVx604SpecificMicObject::staticMetaObject,
         .base = "OrvAdmin::Ui::AbonentVx604SpecificObject",
         .kind = Kind::Uncreatable},
        // The slot, SIP list and PFL objects.
        {.meta = &TreeUi::SlotObject::staticMetaObject, .base = kTreeBaseObject, .kind = Kind::Uncreatable},
        {.meta = &TreeUi::SlotIoNodeObject::staticMetaObject, .base = kTreeBaseObject, .kind = Kind::Uncreatable},
        {.meta = &TreeUi::SlotInConnectionObject::staticMetaObject, .base = kTreeBaseObject, .kind = Kind::Uncreatable},
        {.meta = &TreeUi::SipNumbersObject::staticMetaObject, .base = "QObject", .kind = Kind::Uncreatable},
        {.meta = &TreeUi::SipProxyStringsObject::staticMetaObject, .base = "QObject", .kind = Kind::Uncreatable},
        {.meta = &TreeUi::SipTransportsObject::staticMetaObject, .base = "QObject", .kind = Kind::Uncreatable},
        {.meta = &TreeUi::PflParams::staticMetaObject, .base = "QObject", .kind = Kind::Creatable},
        // The diagnostics.
        {.meta = &TreeDiag::CommonTestObject::staticMetaObject, .base = "QObject", .kind = Kind::Uncreatable},
        {.meta = &TreeDiag::CommutationInOutTestObject::staticMetaObject, .base = kTreeTest, .kind = Kind::Uncreatable},
        {.meta = &TreeDiag::FilePlayTestObject::staticMetaObject, .base = kTreeTest, .kind = Kind::Uncreatable},
        {.meta = &TreeDiag::FrequencyResponseTestObject::staticMetaObject,
         .base = kTreeTest,
         .kind = Kind::Uncreatable},
        {.meta = &TreeDiag::GPIOTestObject::staticMetaObject, .base = kTreeTest, .kind = Kind::Uncreatable},
        {.meta = &TreeDiag::TruePeakAndThdNTestHeaderObject::staticMetaObject,
         .base = kTreeTest,
         .kind = Kind::Uncreatable},
        {.meta = &TreeDiag::ExternalGenThdNTestObject::staticMetaObject,
         .base = kTreeTestHeader,
         .kind = Kind::Uncreatable},
        {.meta = &TreeDiag::SelfGenThdNTestObject::staticMetaObject,
         .base = "OrvAdmin::Ui::Diagnostic::ExternalGenThdNTestObject",
         .kind = Kind::Uncreatable},
        {.meta = &TreeDiag::TruePeakAndThdNForAbonentsTestObject::staticMetaObject,
         .base = kTreeTestHeader,
         .kind = Kind::Uncreatable},
        {.meta = &TreeDiag::TruePeakAndThdNLeftRightTestObject::staticMetaObject,
         .base = kTreeTestHeader,
         .kind = Kind::Uncreatable},
        {.meta = &TreeDiag::QualityMeterConfig::staticMetaObject, .base = "QObject", .kind = Kind::Uncreatable},
        {.meta = &TreeDiag::DeviceDiagnosticManager::staticMetaObject,
         .base = "QObject",
         .kind = Kind::Uncreatable,
         .names = {"IDiagnosticManagerCalls"}},
        {.meta = &TreeDiag::IcomConnectionCreator::staticMetaObject, .base = "QObject"},
        {.meta = &TreeUi::SinusDetectorModel::staticMetaObject,
         .base = "QAbstractTableModel",
         .kind = Kind::Uncreatable,
         .names = {kTreeItemModel, "ISinusDetectorModelCalls"},
         .ids = {kBaseItemModelId}},
        // The intercom abonent, connection, matrix group and automation
        // objects.
        {.meta = &TreeUi::IcomAbonentObject::staticMetaObject,
         .base = kTreeEditable,
         .kind = Kind::Uncreatable,
         .names = {"IIcomAbonentEdits"}},
        {.meta = &TreeUi::IcomConnectionObject::staticMetaObject,
         .base = kTreeEditable,
         .kind = Kind::Uncreatable,
         .names = {"IIcomConnectionEdits"}},
        {.meta = &TreeUi::MatrixGroupObject::staticMetaObject,
         .base = kTreeEditable,
         .kind = Kind::Uncreatable,
         .names = {"IMatrixGroupEdits"}},
        {.meta = &TreeUi::AutomationStateMachineObject::staticMetaObject,
         .base = kTreeEditable,
         .kind = Kind::Uncreatable,
         .names = {"IAutomationStateMachineEdits"}},
        {.meta = &TreeUi::StateMachineEditObject::staticMetaObject,
         .base = "QObject",
         .kind = Kind::Uncreatable,
         .reason = "StateMachineEditObject is an abstract base class."},
        // The trunk objects, the mixer and the server intercom configuration.
        {.meta = &TreeUi::MixerConfig::staticMetaObject, .base = "QObject", .kind = Kind::Creatable},
        {.meta = &TreeUi::ServerIntercomConfig::staticMetaObject, .base = "QObject", .kind = Kind::Creatable},
        {.meta = &TreeUi::TrunkDataObject::staticMetaObject, .base = kTreeEditable, .kind = Kind::Uncreatable},
        {.meta = &TreeUi::TrunkDataSideYObject::staticMetaObject, .base = kTreeEditable, .kind = Kind::Uncreatable},
        {.meta = &TreeUi::TrunkDataSideXObject::staticMetaObject,
         .base = "OrvAdmin::Ui::TrunkDataSideYObject",
         .kind = Kind::Uncreatable},
        {.meta = &TreeUi::TrunkSideStatusObject::staticMetaObject, .base = "QObject", .kind = Kind::Uncreatable},
        {.meta = &TreeUi::TrunkStateObject::staticMetaObject, .base = kTreeEditable, .kind = Kind::Uncreatable},
        {.meta = &TreeUi::TrunkStatusObject::staticMetaObject, .base = "QObject", .kind = Kind::Uncreatable},
        // The intercom data manager: registered so that the views can type
        // it; its cast answers its bases by the names its declaration writes.
        {.meta = &TreeUi::IntercomDataManager::staticMetaObject,
         .base = "QObject",
         .kind = Kind::Uncreatable,
         .names = {"UiDataEditor", "IAutomationStateMachineEditDataSource", "IMatrixGroupSource",
                   "IMatrixLayoutsSource", "IMatrixLayoutOwner", "IDataManagerCalls"},
         .refused = {"IUiDataEditor", "IDeviceDataSource", "IGPIOInfoSource", "IIcomConnDataSource"}},
        // The settings, operator and automation list models.
        {.meta = &TreeUi::AutomationStateMachineModel::staticMetaObject,
         .base = "QAbstractTableModel",
         .names = {kTreeItemModel, "IStateMachineModelCalls"},
         .ids = {kBaseItemModelId}},
        {.meta = &TreeUi::ControlListModel::staticMetaObject,
         .base = "QAbstractListModel",
         .names = {"IControlListModelCalls"}},
        {.meta = &TreeUi::GPIOModel::staticMetaObject,
         .base = "QAbstractTableModel",
         .names = {kTreeItemModel, "IGpioModelCalls"},
         .ids = {kBaseItemModelId}},
        {.meta = &TreeUi::InterchannelEchoCancellerConfigModel::staticMetaObject,
         .base = "QAbstractTableModel",
         .names = {kTreeItemModel, "IEchoCancellerModelCalls"},
         .ids = {kBaseItemModelId}},
        {.meta = &TreeUi::MailServersModel::staticMetaObject,
         .base = "QAbstractListModel",
         .names = {"IMailServersModelCalls"}},
        {.meta = &TreeUi::MailServersSortModel::staticMetaObject, .base = "QSortFilterProxyModel"},
        {.meta = &TreeUi::RemoteVx6xxModel::staticMetaObject,
         .base = "QAbstractListModel",
         .names = {"IRemotePanelList", "IRemotePanelModelCalls"},
         .ids = {kRemotePanelListId}},
        {.meta = &TreeUi::ServerConnectionsListModel::staticMetaObject,
         .base = "QAbstractListModel",
         .names = {"IServerConnectionsModelCalls"}},
        {.meta = &TreeUi::ServerConnectionsSortModel::staticMetaObject, .base = "QSortFilterProxyModel"},
        {.meta = &TreeUi::TrunksModel::staticMetaObject,
         .base = "QAbstractListModel",
         .names = {kTreeItemModel, "ITrunksModelCalls"},
         .ids = {kBaseItemModelId}},
        {.meta = &TreeUi::UsersModel::staticMetaObject,
         .base = "QAbstractTableModel",
         .names = {kTreeItemModel, "IUsersModelCalls"},
         .ids = {kBaseItemModelId}},
        // The log, statistics, audit and system-log models and their sorts.
        {.meta = &TreeUi::LogTableModel::staticMetaObject,
         .base = "QAbstractListModel",
         .names = {kTreeItemModel},
         .ids = {kBaseItemModelId}},
        {.meta = &TreeUi::RowAccessLogTableModel::staticMetaObject, .base = "OrvAdmin::Ui::LogTableModel"},
        {.meta = &TreeUi::ServiceLogTableModel::staticMetaObject,
         .base = "OrvAdmin::Ui::RowAccessLogTableModel",
         .names = {"IQueryServicesModelCalls"}},
        {.meta = &TreeUi::AuditModel::staticMetaObject, .base = "OrvAdmin::Ui::RowAccessLogTableModel"},
        {.meta = &TreeUi::LogsModel::staticMetaObject, .base = "OrvAdmin::Ui::ServiceLogTableModel"},
        {.meta = &TreeUi::StatisticsModel::staticMetaObject, .base = "OrvAdmin::Ui::ServiceLogTableModel"},
        {.meta = &TreeUi::SystemLogModel::staticMetaObject, .base = "OrvAdmin::Ui::LogTableModel"},
        {.meta = &TreeUi::LogTableSortModel::staticMetaObject, .base = kTreeProxy, .kind = Kind::Described},
        {.meta = &TreeUi::AuditSortModel::staticMetaObject,
         .base = kTreeLogSort,
         .kind = Kind::Creatable,
         .required = "sourceAuditModel"},
        {.meta = &TreeUi::LogsSortModel::staticMetaObject,
         .base = kTreeLogSort,
         .kind = Kind::Creatable,
         .required = "sourceLogsModel"},
        {.meta = &TreeUi::StatisticsSortModel::staticMetaObject,
         .base = kTreeLogSort,
         .kind = Kind::Creatable,
         .required = "sourceStatisticsModel"},
        {.meta = &TreeUi::SystemLogSortModel::staticMetaObject,
         .base = kTreeProxy,
         .kind = Kind::Creatable,
         .required = "sourceSystemLogModel"},
        // The trees, lists, proxies and tables of the item models.
        {.meta = &TreeUi::EntryTreeModel::staticMetaObject, .base = "QAbstractItemModel", .names = {kTreeItemModel}},
        // By name only: the tree declares no Q_INTERFACES of its own.
        {.meta = &TreeUi::DevAboSlotTreeModel::staticMetaObject, .base = "OrvAdmin::Ui::EntryTreeModel"},
        {.meta = &TreeUi::IcomConnectionsTreeModel::staticMetaObject,
         .base = "OrvAdmin::Ui::EntryTreeModel",
         .ids = {kBaseItemModelId}},
        {.meta = &TreeUi::MatrixGroupListModel::staticMetaObject, .base = "QAbstractListModel"},
        {.meta = &TreeUi::MatrixGroupListSortModel::staticMetaObject, .base = "QSortFilterProxyModel"},
        {.meta = &TreeUi::MatrixLayoutsListModel::staticMetaObject, .base = "QAbstractListModel"},
        {.meta = &TreeUi::BaseSortFilterProxyModel::staticMetaObject,
         .base = "QSortFilterProxyModel",
         .kind = Kind::Creatable},
        {.meta = &TreeUi::AbonentsSortFilterModel::staticMetaObject, .base = kTreeProxy, .kind = Kind::Creatable},
        {.meta = &TreeUi::DevAboSlotSortFilterModel::staticMetaObject,
         .base = kTreeProxy,
         .kind = Kind::Creatable,
         .required = "sourceDevAboSlotTreeModel",
         .names = {"QQmlParserStatus"},
         .ids = {kParserStatusId}},
        {.meta = &TreeUi::EntryTreeTableModel::staticMetaObject,
         .base = "QtCommon::OrvRootIndexProxyModel",
         .kind = Kind::Described,
         .names = {kTreeItemModel}},
        {.meta = &TreeUi::DeviceAbonentsTableModel::staticMetaObject,
         .base = kTreeTable,
         .kind = Kind::Creatable,
         .required = "sourceDevAboSlotTreeModel",
         .ids = {kBaseItemModelId}},
        {.meta = &TreeUi::MetricsModel::staticMetaObject,
         .base = "QAbstractTableModel",
         .kind = Kind::Creatable,
         .names = {kTreeItemModel},
         .ids = {kBaseItemModelId}},
        {.meta = &TreeUi::GPIOSortFilterModel::staticMetaObject,
         .base = kTreeProxy,
         .kind = Kind::Creatable,
         .required = "sourceGPIOModel"},
        {.meta = &TreeUi::IcomConnectionAbonentsTableModel::staticMetaObject,
         .base = kTreeTable,
         .kind = Kind::Creatable,
         .required = "sourceIcomConnectionsTreeModel",
         .ids = {kBaseItemModelId}},
        {.meta = &TreeUi::IcomConnectionsSortFilterModel::staticMetaObject,
         .base = kTreeProxy,
         .kind = Kind::Creatable,
         .required = "sourceIcomConnectionsTreeModel"},
        {.meta = &TreeUi::MatrixButtonsTableModel::staticMetaObject,
         .base = "QAbstractTableModel",
         .kind = Kind::Creatable},
        {.meta = &TreeUi::RemoteVx6xxProxyModel::staticMetaObject,
         .base = "QSortFilterProxyModel",
         .kind = Kind::Creatable,
         .required = "sourceModel"},
    };
    return rows;
}

// Searches by address, so a meta-object that merely carries the same class name is not found. Null
// is an ordinary answer: QObject and QAbstractListModel, for example, stand in many inheritance
// chains and have no row, and ExpectCasts steps over them.
const ClassRow* ClassTreeRowOf(const QMetaObject* meta)
{
    for (const ClassRow& row : ClassTree())
        if (row.meta == meta)
            return &row;
    return nullptr;
}

QString QmlNameOf(const ClassRow& row)
{
    // The meta-object of a namespace would give the namespace's name: the last part of the first
    // row's class name would be "Ui", while QML knows the element as "Enums".
    if (row.qmlName)
        return QString::fromLatin1(row.qmlName);
    const QString name = QString::fromLatin1(row.meta->className());
    // For "OrvAdmin::Ui::PflParams" the last colon is at index 13, so the text from 14 on is
    // "PflParams". A name without a colon gives -1, and the text from 0 on is the whole name, as
    // for QAbstractItemModel.
    return name.mid(name.lastIndexOf(u':') + 1);
}

// The class information the class declares itself (a base's is not its own).
QString OwnClassInfo(const QMetaObject& meta, const char* key)
{
    // Starts at the offset because the indices below it belong to the base classes.
    // DeviceMetricsSource shows the need: its base IMetricsSource carries "QML.Element" as
    // "anonymous", and a search through the bases would report that for a class that declares no
    // element at all.
    for (int i = meta.classInfoOffset(); i < meta.classInfoCount(); ++i)
        if (std::strcmp(meta.classInfo(i).name(), key) == 0)
            return QString::fromUtf8(meta.classInfo(i).value());
    // A missing key gives a null string, which compares equal to an empty one. The tests use this
    // to write "not declared" as "".
    return {};
}

// Compares the text and not the addresses, since equal literals need not share storage and the
// cast names come from several places. An empty list gives false, which ExpectCasts reads as "this
// cast must fail".
bool NamesHave(const std::vector<const char*>& list, const char* text)
{
    return std::any_of(list.begin(), list.end(), [text](const char* item) { return std::strcmp(item, text) == 0; });
}

// QML's refusal of an uncreatable type: its reason, or the engine's own text
// when the reason is empty.
QString Refusal(const char* reason)
{
    // Reads the first character, so a row's reason may be empty but not null; the default in
    // ClassRow is the empty text.
    return *reason ? QString::fromUtf8(reason) : QStringLiteral("Type cannot be created in QML.");
}

// What the cast of `object` answers, checked against the rows of its class
// and of its bases: its own name, every base of the chain, the further names
// and exactly the listed interface ids.
void ExpectCasts(QObject& object)
{
    // metaObject() is virtual, so this is the class the object was really made as, however it was
    // reached. An object to which QML had attached a meta-object of its own would report that one
    // instead and have no row.
    const QMetaObject* meta = object.metaObject();
    SCOPED_TRACE(meta->className());
    // Gathered over the whole inheritance chain, since a generated qt_metacast passes a name it
    // does not know on to its base class. LogsModel has an empty row, yet the chain gives it
    // "IQueryServicesModelCalls" from ServiceLogTableModel, and "IBaseItemModel" with its id from
    // LogTableModel.
    std::vector<const char*> names;
    std::vector<const char*> ids;
    std::vector<const char*> refused;
    // Ends after QObject, whose superClass() is null. The chain follows the first bases alone;
    // other bases, which moc does not link, appear through the `names` and `ids` of the rows.
    for (const QMetaObject* level = meta; level; level = level->superClass())
    {
        // Asks by name at each level, so a class in the middle of the chain that lacked its own
        // Q_OBJECT, and so its own name, would not go unnoticed behind the right top class.
        EXPECT_TRUE(object.inherits(level->className())) << level->className();
        // A level without a row adds nothing. The level is still checked by the line above.
        if (const ClassRow* row = ClassTreeRowOf(level))
        {
            names.insert(names.end(), row->names.begin(), row->names.end());
            ids.insert(ids.end(), row->ids.begin(), row->ids.end());
            refused.insert(refused.end(), row->refused.begin(), row->refused.end());
        }
    }
    // The generated cast tests its argument before comparing strings. Without that test a null
    // name would be dereferenced.
    EXPECT_EQ(object.qt_metacast(nullptr), nullptr);
    // moc answers the class's own name with the derived `this`. It equals the QObject address
    // because moc requires QObject to be the first base, and code that casts through void* depends
    // on the two being equal.
    EXPECT_EQ(object.qt_metacast(meta->className()), static_cast<void*>(&object));
    // Non-null is all that can be demanded here: a further base lies at its own offset inside the
    // object, so the pointer usually differs from the object's address.
    for (const char* name : names)
        EXPECT_NE(object.qt_metacast(name), nullptr) << name;
    // moc writes casts for the bases a class names in its own declaration, not for the bases of
    // those. The data manager reaches IDeviceDataSource through
    // IAutomationStateMachineEditDataSource, so that name must fail although the C++ conversion
    // exists.
    for (const char* name : refused)
        EXPECT_EQ(object.qt_metacast(name), nullptr) << name;
    // The unqualified name answers only where a base carries it.
    const QByteArray className(meta->className());
    // With no colon the index is -1 and the short name equals the full one. The check below is
    // then skipped, because the full name has already been asked for and must answer.
    const QByteArray shortName = className.mid(className.lastIndexOf(':') + 1);
    if (shortName != className)
    {
        // Compares two truth values, so it fails both ways: when the short name answers without
        // being listed, and when it is listed but does not answer. For DeviceObject both sides are
        // false.
        EXPECT_EQ(object.qt_metacast(shortName.constData()) != nullptr, NamesHave(names, shortName.constData()))
            << shortName.constData();
    }
    // Goes through the whole list of ids rather than the expected ones, so that an interface a
    // class answers without its row saying so is reported as well as one it fails to answer.
    for (const char* id : kInterfaceIds)
        EXPECT_EQ(object.qt_metacast(id) != nullptr, NamesHave(ids, id)) << id;
    // The item-model interface, found by name and by id, is the object's own.
    auto* const itemModel = dynamic_cast<TreeUi::IBaseItemModel*>(&object);
    // dynamic_cast follows the C++ bases and knows nothing of moc. That ties the rows to the real
    // inheritance: a class that gains or loses the item-model interface fails here even if its
    // macros were left unchanged.
    EXPECT_EQ(itemModel != nullptr, NamesHave(names, kTreeItemModel) || NamesHave(ids, kBaseItemModelId));
    if (NamesHave(names, kTreeItemModel))
    {
        // The void pointer is already at the interface part of the object, so it may be cast to
        // the interface type and to nothing else. Equality with the dynamic_cast result shows that
        // the generated cast applied the offset; a raw object address would make virtual calls
        // land in the wrong table.
        EXPECT_EQ(static_cast<TreeUi::IBaseItemModel*>(object.qt_metacast(kTreeItemModel)), itemModel);
    }
    // qobject_cast to an interface asks by id, not by name. DevAboSlotTreeModel inherits the name
    // from EntryTreeModel but lists no id, so dynamic_cast finds the interface while qobject_cast
    // must give null. IcomConnectionsTreeModel lists the id and gives the pointer.
    EXPECT_EQ(qobject_cast<TreeUi::IBaseItemModel*>(&object), NamesHave(ids, kBaseItemModelId) ? itemModel : nullptr);
    if (NamesHave(ids, kMetricsSourceId))
    {
        // Two nulls cannot pass unnoticed here, because the loop over the ids has already demanded
        // an answer for this id.
        EXPECT_EQ(static_cast<TreeUi::IMetricsSource*>(object.qt_metacast(kMetricsSourceId)),
                  qobject_cast<TreeUi::IMetricsSource*>(&object));
    }
}

// The module's type description (the qmltypes file of its registration):
// one component per type.
struct DescribedType
{
    // The qualified C++ name, compared with className(). The QML name stands in `exports`.
    QString name;
    // Stays empty when the component names no base, as for a namespace.
    QString prototype;
    // Written like "admin.gui/PflParams 1.0": module, element and version in one string.
    QStringList exports;
    QStringList interfaces;
    // Both flags start with the value that the description leaves unwritten: the reader changes
    // them on "isCreatable: false" and "isSingleton: true", and a component without these lines
    // keeps the defaults.
    bool creatable = true;
    bool singleton = false;
};

// Returns what stands between pairs of quotes, in order and without the quotes: `exports:
// ["admin.gui/PflParams 1.0"]` gives one item. A line without quotes gives an empty list. It sees
// one line, so a list has to stand on the same line as its field name.
QStringList QmlTypesQuoted(const QString& line)
{
    QStringList items;
    const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    for (auto it = quoted.globalMatch(line); it.hasNext();)
        items << it.next().captured(1);
    return items;
}

// Reads the description by its layout instead of parsing it as QML: components are recognised by
// an indentation of four spaces and their fields by one of eight. A writer that indents
// differently would need both places changed.
std::vector<DescribedType> ReadTypeDescription()
{
    QFile file(QString::fromUtf8(testsupport::AdminGuiQmlTypes()));
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has a
    // result. After a failed open the text is empty, the one piece of the split is dropped below,
    // and the caller stops on the empty vector.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << testsupport::AdminGuiQmlTypes();
    const QString text = QString::fromUtf8(file.readAll());
    std::vector<DescribedType> types;
    // The first piece is what precedes the first component, the header of the file, and it is
    // dropped. Splitting gives at least one piece even for an empty text, so removeFirst() has
    // something to remove.
    QStringList components = text.split(QStringLiteral("\n    Component {"));
    components.removeFirst();
    for (const QString& component : components)
    {
        DescribedType type;
        // The component's own fields; its members' fields are indented deeper.
        for (const QString& line : component.split(u'\n'))
        {
            // Accepts exactly eight leading spaces: the first test rejects shallower lines, the
            // second deeper ones. Without the second test the `name:` of a method or a parameter,
            // on a line of its own, would overwrite the name of the component.
            if (!line.startsWith(QStringLiteral("        ")) || line.startsWith(QStringLiteral("         ")))
                continue;
            const QString field = line.trimmed();
            // value(0) gives an empty string when the line has no quoted text, where an index
            // access would be out of range. The reference to `field` is fine because the lambda
            // does not leave this pass of the loop.
            const auto value = [&field] { return QmlTypesQuoted(field).value(0); };
            // The prefixes include the colon, so a longer field name that begins with the same
            // letters does not match. Lines such as `Property { name: ...` also stand at eight
            // spaces, but begin with another word and fall through.
            if (field.startsWith(QStringLiteral("name:")))
                type.name = value();
            else if (field.startsWith(QStringLiteral("prototype:")))
                type.prototype = value();
            else if (field.startsWith(QStringLiteral("exports:")))
                type.exports = QmlTypesQuoted(field);
            else if (field.startsWith(QStringLiteral("interfaces:")))
                type.interfaces = QmlTypesQuoted(field);
            else if (field == QStringLiteral("isCreatable: false"))
                type.creatable = false;
            else if (field == QStringLiteral("isSingleton: true"))
                type.singleton = true;
        }
        types.push_back(type);
    }
    return types;
}

// Every type of the description has its row, with the same base, exports,
// creatability and interfaces; every row that is a QML type is described.
TEST(QmlClassTreeDescription, EveryDescribedTypeHasItsRowAndEveryRowItsDescription)
{
    const std::vector<DescribedType> types = ReadTypeDescription();
    // Stops here when the file could not be read or had no component. The first loop would
    // otherwise have nothing to check and pass.
    ASSERT_FALSE(types.empty());
    for (const DescribedType& type : types)
    {
        SCOPED_TRACE(type.name.toStdString());
        // Looked up by name, not with ClassTreeRowOf, because the description is text and offers
        // no meta-object address.
        const ClassRow* row = nullptr;
        for (const ClassRow& candidate : ClassTree())
            if (QString::fromLatin1(candidate.meta->className()) == type.name)
                row = &candidate;
        // ASSERT, because everything below reads through `row`. The first type without a row
        // therefore ends the test, and later ones are not listed in the same run.
        ASSERT_NE(row, nullptr) << "a registered type without a row in the class tree";
        EXPECT_NE(row->kind, Kind::NotRegistered);
        // A component without a prototype makes no statement about the base. The meta-object test
        // compares the base of each row, so the value in the row is still checked.
        if (!type.prototype.isEmpty())
        {
            EXPECT_EQ(type.prototype.toStdString(), row->base ? row->base : "");
        }
        if (IsExportedKind(row->kind))
        {
            // Joining the list makes the comparison cover the count too: a second export, such as
            // one for another version, gives a longer string and fails. The enumeration namespace
            // of the first row expects "admin.gui/Enums 1.0".
            EXPECT_EQ(type.exports.join(u' ').toStdString(),
                      QStringLiteral("admin.gui/%1 1.0").arg(QmlNameOf(*row)).toStdString());
            // Uncreatable types, the singleton and the enumeration namespaces must all carry
            // "isCreatable: false"; a plain creatable element is the one exported kind that keeps
            // the default.
            EXPECT_EQ(type.creatable, row->kind == Kind::Creatable);
        }
        else
        {
            // Interfaces, anonymous types and mere bases are described without a name. An export
            // here would mean that QML files could begin to use the type by name.
            EXPECT_TRUE(type.exports.isEmpty()) << type.exports.join(u' ').toStdString();
        }
        EXPECT_EQ(type.singleton, row->kind == Kind::Singleton);
        // The QML interface a registered model declares is the item-model
        // one; a parser-status proxy lists that instead.
        QStringList interfaces;
        // Looks at the row's own ids and not at those of its bases, because the description lists
        // an interface where the class itself declares it. Classes that QML cannot name are left
        // out even if they answer the id.
        if (IsExportedKind(row->kind) && NamesHave(row->ids, kBaseItemModelId))
            interfaces << QStringLiteral("OrvAdmin::Ui::IBaseItemModel");
        if (NamesHave(row->ids, kParserStatusId))
            interfaces << QStringLiteral("QQmlParserStatus");
        // The order matters, since the joined strings are compared; for a type with neither
        // interface both sides are empty.
        EXPECT_EQ(type.interfaces.join(u' ').toStdString(), interfaces.join(u' ').toStdString());
    }
    // The opposite direction. The first loop cannot notice a row whose class has dropped out of
    // the module, because it starts from what the description contains.
    for (const ClassRow& row : ClassTree())
    {
        const QString name = QString::fromLatin1(row.meta->className());
        const bool described =
            std::any_of(types.begin(), types.end(), [&name](const DescribedType& type) { return type.name == name; });
        // An equivalence: a value-only class that becomes registered fails just as a registered
        // class that disappears does. In both cases the kind in the row has to follow the code.
        EXPECT_EQ(described, row.kind != Kind::NotRegistered) << name.toStdString();
    }
}

// What moc wrote of each class: its qualified name, its base, its QML class
// information, its required properties, and no QML name for the others.
TEST(QmlClassTreeMetaObjects, EveryRowMatchesItsMetaObject)
{
    for (const ClassRow& row : ClassTree())
    {
        const QMetaObject& meta = *row.meta;
        SCOPED_TRACE(meta.className());
        const QMetaObject* super = meta.superClass();
        // A null on either side becomes an empty string, because std::string cannot be built from
        // null. Namespaces and IBaseItemModel have no base and compare as two empty strings.
        EXPECT_EQ(std::string(super ? super->className() : ""), std::string(row.base ? row.base : ""));
        if (row.kind == Kind::EnumNamespace)
        {
            // Scoped enumerations only: `Enums.EntryType.Device`.
            EXPECT_EQ(OwnClassInfo(meta, "RegisterEnumClassesUnscoped"), QStringLiteral("false"));
            // A namespace has no QObject base, so nothing is inherited and the counts really are
            // zero. A class would bring QObject's own signals, slots and properties.
            EXPECT_EQ(meta.methodCount(), 0);
            EXPECT_EQ(meta.propertyCount(), 0);
            EXPECT_GT(meta.enumeratorCount(), 0);
            // The checks that follow concern classes: their element name, creatability and
            // required properties.
            continue;
        }
        if (row.kind == Kind::Anonymous)
            continue; // a type of Qt's, registered through a foreign helper
        // Read from the class's own information, so that each class is judged by the macro in its
        // own declaration. "auto" means that the element takes the class's name, which is what
        // QmlNameOf computes for these rows.
        const QString element = OwnClassInfo(meta, "QML.Element");
        switch (row.kind)
        {
        case Kind::Creatable:
        case Kind::Uncreatable:
        case Kind::Singleton:
            EXPECT_EQ(element, QStringLiteral("auto"));
            break;
        case Kind::Interface:
            EXPECT_EQ(element, QStringLiteral("anonymous"));
            break;
        // Reached by the Described and NotRegistered rows; the enumeration namespaces and the
        // anonymous type have left the loop before the switch.
        default:
            EXPECT_TRUE(element.isEmpty()) << element.toStdString();
        }
        // Absence reads as "", so the expectation also holds for creatable classes, which write
        // nothing. Marking a class uncreatable without changing its row, or the reverse, fails
        // here.
        EXPECT_EQ(OwnClassInfo(meta, "QML.Creatable"), row.kind == Kind::Uncreatable ? "false" : "");
        // The default reason of a row is empty, and that fits two situations: a creatable class
        // that has no such entry, and an uncreatable one declared with an empty text. The check
        // above tells them apart.
        EXPECT_EQ(OwnClassInfo(meta, "QML.UncreatableReason").toStdString(), row.reason);
        EXPECT_EQ(OwnClassInfo(meta, "QML.Singleton"), row.kind == Kind::Singleton ? "true" : "");
        QStringList required;
        // Counts from 0, so inherited properties take part: a class derived from a proxy with a
        // required source must name that source in its own row too. The names are joined, so a
        // second required property also fails.
        for (int i = 0; i < meta.propertyCount(); ++i)
            if (meta.property(i).isRequired())
                required << QString::fromLatin1(meta.property(i).name());
        EXPECT_EQ(required.join(u' ').toStdString(), row.required ? row.required : "");
        // A required source has a setter and a notify signal.
        if (row.required)
        {
            // The lookup starts at the class itself and goes down to its bases. This matters for
            // RemoteVx6xxProxyModel: its "sourceModel" also exists in QAbstractProxyModel, and the
            // required declaration of the derived class is the one found.
            const QMetaProperty property = meta.property(meta.indexOfProperty(row.required));
            EXPECT_TRUE(property.isWritable());
            EXPECT_TRUE(property.hasNotifySignal());
        }
    }
}

// One instance of every class QML reaches as a value or through the data
// manager's objects, made as the program makes them (the entry objects from
// the generated configuration, each through the view's own call), so that
// their casts can be asked.
class QmlClassTreeTest : public OrvAdmin::testdouble::BridgeFixture
{
protected:
    // The members are already built when this body runs. What remains is to make them reachable
    // from QML, fill the manager, and collect instances in three steps: the objects at hand, those
    // behind the entries, and those found through properties of the first two.
    QmlClassTreeTest()
    {
        using namespace datamanagertest;
        // Has to precede AddEntryObjects, whose expressions call the manager by this name.
        engine->rootContext()->setContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
        // The records go in before an object is requested, because AddEntryObjects walks the lists
        // of the manager: without devices, connections and groups there would be no entries, and
        // the entry objects' classes would lack an instance.
        manager->LoadMatrixGroups(std::make_shared<const std::vector<RestApi::Group>>(GeneratedRecords().groups));
        manager->LoadDevices(SharedDevices(GeneratedRecords().devices));
        manager->LoadMatrixLayouts(SharedLayouts(GeneratedRecords().layouts));
        manager->LoadConnections(
            std::make_shared<const std::vector<RestApi::OrvIntercomConnection>>(GeneratedRecords().connections));
        // Add keeps the first object of a class, so the order of this list affects nothing but
        // which instance stands for a class that occurs twice. The pointers remain owned by the
        // fixture and the manager.
        for (QObject* object : std::initializer_list<QObject*>{bridge.get(),
                                                               manager.get(),
                                                               &manager->DevAboSlotTree(),
                                                               &manager->IcomConnectionsTree(),
                                                               &manager->Gpio(),
                                                               &manager->MatrixGroups(),
                                                               &manager->MatrixLayouts(),
                                                               &matrixGroupsSorted,
                                                               &stateMachines,
                                                               &diagnostics,
                                                               &sinusDetector,
                                                               &creator,
                                                               &users,
                                                               &mailServers,
                                                               &mailServersSorted,
                                                               &serverConnections,
                                                               &serverConnectionsSorted,
                                                               &trunks,
                                                               &echoCanceller,
                                                               &cells,
                                                               &panels,
                                                               &statistics,
                                                               &logs,
                                                               &audit,
                                                               &systemLog,
                                                               &deviceMetrics,
                                                               &serverMetrics})
            Add(object);
        // Needed by the last expression of AddEntryObjects, which asks this model for an empty
        // trunk.
        engine->rootContext()->setContextProperty(QStringLiteral("_trunks_model"), &trunks);
        AddEntryObjects();
        // Comes last because it starts from the instances collected so far; an object added
        // afterwards would not have its properties searched.
        AddPropertyObjects();
    }
    // `engine` belongs to the base fixture, whose members are destroyed after those of this class.
    // Left to that order, the engine would outlive the manager and the entries in it, so it is
    // reset while they still exist.
    ~QmlClassTreeTest() override
    {
        // The entry objects the engine holds go before their entries.
        engine.reset();
    }

    // Keeps one object per exact class and ignores null and repeats. A derived class has another
    // meta-object and so counts as a class of its own. No ownership is taken.
    void Add(QObject* object)
    {
        if (object && !instances.contains(object->metaObject()))
            instances.insert(object->metaObject(), object);
    }

    // The objects of the entries, as a view asks the manager for them.
    void AddEntryObjects()
    {
        using namespace OrvAdmin::Ui;
        // Collected first and asked for afterwards. The pointers lead into the lists of the
        // manager, so nothing may reload or change those lists until the last loop has used them.
        std::vector<const EntryBase*> entries;
        for (const DeviceEntry* device : manager->GetDevices())
        {
            entries.push_back(device);
            for (const AbonentEntry& abonent : device->abonents)
            {
                entries.push_back(&abonent);
                // Both slot lists of an abonent are walked, so that free slots get their objects
                // as well as channel slots.
                for (const auto* list : {&abonent.channelSlots, &abonent.freeSlots})
                    for (const SlotEntry& slot : *list)
                    {
                        entries.push_back(&slot);
                        // A slot holds a node for each of the three modes, and the node's places
                        // in connections hang below it. Going down to them is what gives
                        // SlotInConnectionObject an instance, as no shorter way leads there in
                        // this function.
                        for (auto mode : {OrvanelCommon::Ui::IntercomIoMode::In, OrvanelCommon::Ui::IntercomIoMode::Out,
                                          OrvanelCommon::Ui::IntercomIoMode::Io})
                        {
                            // Bound by reference because the address goes into `entries`; the
                            // address of a local copy would be dead by the time it is used.
                            const SlotIoNodeEntry& node = slot.GetIoNode(mode);
                            entries.push_back(&node);
                            for (const SlotInConnectionEntry& place : node.slotsInConnection)
                                entries.push_back(&place);
                        }
                    }
            }
        }
        for (const IcomConnectionEntry* connection : manager->GetIcomConnectionsList())
        {
            // The connection and its members are different entry types and give different objects,
            // so both are added.
            entries.push_back(connection);
            for (const IcomAbonentEntry& member : connection->members)
                entries.push_back(&member);
        }
        for (const MatrixGroupEntry* group : manager->GetMatrixGroups())
            entries.push_back(group);
        // The address of the entry is written into the expression as an argument. An object is
        // requested for every entry and not for one of each entry type, since the class depends on
        // the data: device entries, for example, lead to several device classes. Add drops the
        // repeats, but each request is still checked for a result.
        for (const EntryBase* entry : entries)
            AddFromQml(QStringLiteral("_icom_data_manager.getObject(%1)").arg(EntryAddress(entry)));
        // The objects the views make before there is an entry.
        AddFromQml(QStringLiteral("_icom_data_manager.getEmptyAutomationStateMachineObject()"));
        // These calls need no record at all, so they work whatever the generated configuration
        // contains.
        AddFromQml(QStringLiteral("_icom_data_manager.getEmptyMatrixGroupObject()"));
        AddFromQml(QStringLiteral("_trunks_model.getEmptyTrunk()"));
    }

    // Evaluates without a scope object, so the expression can use just what the context offers,
    // here the two names set in the constructor.
    void AddFromQml(const QString& expression)
    {
        // The conversion gives null when the result is not an object, for example undefined. The
        // expectation reports it together with the expression, and Add ignores the null, so the
        // remaining objects are still collected.
        QObject* object = qttest::Evaluate(*engine, nullptr, expression).value<QObject*>();
        EXPECT_NE(object, nullptr) << expression.toStdString();
        Add(object);
    }

    // The administrator's objects the instances hand out through their
    // object-typed properties (owned children such as a device's SIP lists,
    // a trunk's sides, the bridge's server state), and theirs in turn.
    void AddPropertyObjects()
    {
        // A worklist of its own, because inserting into the hash while iterating over it would
        // invalidate the iterators. The loop ends because an object is queued only when its class
        // is new to `instances`, and the number of classes is finite.
        QList<QObject*> pending = instances.values();
        while (!pending.isEmpty())
        {
            QObject* object = pending.takeLast();
            const QMetaObject* meta = object->metaObject();
            // Runs from 0 and so includes inherited properties; a device's children may be
            // declared in DeviceObject or further down.
            for (int i = 0; i < meta->propertyCount(); ++i)
            {
                const QMetaProperty property = meta->property(i);
                // Tests the declared type of the property. An object wrapped in a QVariant
                // property does not carry this flag and is not followed.
                if (!(property.metaType().flags() & QMetaType::PointerToQObject))
                    continue;
                QObject* child = property.read(object).value<QObject*>();
                // The name test keeps objects of Qt and of other libraries out: they have no row,
                // and the instance test demands one for everything collected.
                if (!child || instances.contains(child->metaObject()) ||
                    !QByteArray(child->metaObject()->className()).startsWith("OrvAdmin::"))
                    continue;
                // Inserted at once and not when it is taken from the list, so a second property
                // with an object of the same class does not queue that class again.
                instances.insert(child->metaObject(), child);
                pending.push_back(child);
            }
        }
    }

    // Declared before the members below because C++ initializes in the order of declaration and
    // destroys in reverse: they are built on references to the manager and must be gone before it.
    // A member that uses another one has to stand after it.
    std::unique_ptr<TreeUi::IntercomDataManager> manager =
        std::make_unique<TreeUi::IntercomDataManager>(*rest, *bridge);
    // Names the way to IDeviceDataSource, through IAutomationStateMachineEditDataSource. It is a
    // reference to part of the manager, so it is valid as long as the manager is.
    const TreeUi::IDeviceDataSource& devices =
        static_cast<const TreeUi::IAutomationStateMachineEditDataSource&>(*manager);
    TreeUi::MatrixGroupListSortModel matrixGroupsSorted{manager->MatrixGroups()};
    // The manager serves two of the links. The last one is a callback that ignores its arguments,
    // which is enough here because the tests ask the model for its class and casts and do not edit
    // anything.
    TreeUi::AutomationStateMachineModel stateMachines{TreeUi::AutomationStateMachineModel::Links{
        *rest, *bridge, *manager, *manager, manager->DevAboSlotTree(), manager->IcomConnectionsTree(),
        [](const TreeUi::DeviceEntry&, const QList<int>&) {}}};
    // Stands before the sinus detector and the connection creator, which take it by reference.
    TreeDiag::DeviceDiagnosticManager diagnostics{&Brain(), *rest, *manager, *bridge};
    TreeUi::SinusDetectorModel sinusDetector{*rest, *manager, diagnostics};
    TreeDiag::IcomConnectionCreator creator{diagnostics, QStringLiteral("d1"), QStringLiteral("a1")};
    TreeUi::UsersModel users{*rest};
    TreeUi::MailServersModel mailServers{*rest};
    TreeUi::MailServersSortModel mailServersSorted{&mailServers};
    TreeUi::ServerConnectionsListModel serverConnections{nullptr};
    TreeUi::ServerConnectionsSortModel serverConnectionsSorted{&serverConnections};
    TreeUi::TrunksModel trunks{*rest, *bridge, *manager};
    TreeUi::InterchannelEchoCancellerConfigModel echoCanceller{*rest, devices};
    // Shared by the cell list and the panel list below, so it precedes both.
    liststoragetest::RecordingListStorage storage;
    TreeUi::ControlListModel cells{manager->DevAboSlotTree(), *manager, devices, storage};
    TreeUi::RemoteVx6xxModel panels{manager->DevAboSlotTree(), *manager, storage};
    TreeUi::StatisticsModel statistics;
    TreeUi::LogsModel logs;
    TreeUi::AuditModel audit;
    TreeUi::SystemLogModel systemLog{bridge.get()};
    TreeUi::DeviceMetricsSource deviceMetrics{*rest};
    TreeUi::ServerMetricsSource serverMetrics{*rest};
    // One object per class, under its exact meta-object. The pointers do not own, and they come
    // from four sources: the members, the entries, object-typed properties, and the elements the
    // test makes from QML.
    QHash<const QMetaObject*, QObject*> instances;
};

// Each kind as QML meets it: creatable elements made (their required source
// given, and refused without it), uncreatable ones refused with their reason
// and still usable as property types, enumeration namespaces not made, and
// classes without a QML type unknown by name. Every made or held instance
// answers the casts of its rows, and every row that names a further base or
// an interface id has an instance that shows it.
TEST_F(QmlClassTreeTest, EveryClassHasItsKindAndCasts)
{
    // Owns the roots made in the loop. `instances` receives bare pointers to their children, so
    // the roots have to live until the casts have been asked after the loop.
    std::vector<std::unique_ptr<QObject>> made;
    for (const ClassRow& row : ClassTree())
    {
        SCOPED_TRACE(row.meta->className());
        const QString name = QmlNameOf(row);
        switch (row.kind)
        {
        case Kind::Creatable:
        {
            // Declared inside another object, so that it is the plain class
            // and not the type of a document's root.
            const QString given =
                row.required ? QStringLiteral("%1: null").arg(QLatin1String(row.required)) : QString();
            // For AuditSortModel this gives `QtObject { property QtObject made: AuditSortModel {
            // sourceAuditModel: null } }`. An explicit null satisfies a required property, as the
            // engine asks whether it was set and not what it holds, so no source model is needed.
            Creation created = Create(
                *engine, kImport + QStringLiteral("QtObject { property QtObject made: %1 { %2 } }\n").arg(name, given));
            ASSERT_TRUE(created.object) << created.errors.join(u'\n').toStdString();
            QObject* object = created.object->property("made").value<QObject*>();
            ASSERT_NE(object, nullptr);
            // Identity and not mere inheritance: the registration must make this very class. It
            // also keeps the key of the insertion below the same as the key that ClassTreeRowOf
            // looks for.
            EXPECT_EQ(object->metaObject(), row.meta);
            // insert() replaces a value already stored under the key, so a class that was also
            // found through a property is judged by the element QML made.
            instances.insert(row.meta, object);
            // Moves just the owner; the objects stay where they are, so `object` is still valid in
            // the hash.
            made.push_back(std::move(created.object));
            if (row.required)
            {
                // Here the element is the root and nothing is set, so creation has to fail on the
                // required property. The exact message is compared, which rules out a refusal for
                // another reason, such as an unknown type.
                const Creation bare = Create(*engine, kImport + name + QStringLiteral(" {}\n"));
                EXPECT_FALSE(bare.object);
                EXPECT_EQ(bare.errors.join(u'\n'),
                          QStringLiteral("Required property %1 was not initialized").arg(QLatin1String(row.required)));
            }
            break;
        }
        case Kind::Uncreatable:
        {
            const Creation created = Create(*engine, kImport + name + QStringLiteral(" {}\n"));
            EXPECT_FALSE(created.object);
            // The text is what the author of a view gets to see. An empty reason in the row stands
            // for the engine's standard sentence.
            EXPECT_EQ(created.errors.join(u'\n').toStdString(), Refusal(row.reason).toStdString());
            // Still a type QML can name, e.g. for a typed property.
            const Creation typed =
                Create(*engine, kImport + QStringLiteral("QtObject { property %1 held: null }\n").arg(name));
            EXPECT_TRUE(typed.object) << typed.errors.join(u'\n').toStdString();
            break;
        }
        case Kind::EnumNamespace:
        {
            const Creation created = Create(*engine, kImport + name + QStringLiteral(" {}\n"));
            // An enumeration namespace has no instances. That there is an error is demanded, but
            // its wording is left to the engine.
            EXPECT_FALSE(created.object);
            EXPECT_FALSE(created.errors.isEmpty());
            break;
        }
        // For these kinds no element is written. The check after the switch still applies: the
        // singleton's name must be known, and the names of the other three must not.
        case Kind::Singleton:
        case Kind::Interface:
        case Kind::Anonymous:
        case Kind::Described:
            break;
        case Kind::NotRegistered:
        {
            const Creation created = Create(*engine, kImport + name + QStringLiteral(" {}\n"));
            EXPECT_FALSE(created.object);
            // The exact message shows that the name itself is unknown. A class registered as
            // uncreatable would be refused too, but with a different text.
            EXPECT_EQ(created.errors.join(u'\n'), QStringLiteral("%1 is not a type").arg(name));
            break;
        }
        }
        // Known under its name once a file has imported the module, exactly
        // when it is exported.
        EXPECT_EQ(qmlTypeId("admin.gui", 1, 0, name.toLatin1().constData()) >= 0, IsExportedKind(row.kind));
    }
    // By now the hash also holds the creatable elements from the loop above. as_const keeps the
    // range loop from detaching the Qt container.
    for (QObject* object : std::as_const(instances))
    {
        // Catches a class that QML reaches through a property or a call and that nobody entered in
        // the tree; the description test cannot see such a class, as it is not registered.
        EXPECT_NE(ClassTreeRowOf(object->metaObject()), nullptr) << object->metaObject()->className();
        ExpectCasts(*object);
    }
    // Every cast a row declares is seen on an instance of it or of a class
    // derived from it.
    for (const ClassRow& row : ClassTree())
    {
        // A row without cast statements needs no witness, and so neither a namespace nor a plain
        // base is asked for one.
        if (row.names.empty() && row.ids.empty() && row.refused.empty())
            continue;
        // inherits() is also true for the class itself. A class that is not made directly is shown
        // by a derived one: EntryTreeTableModel by DeviceAbonentsTableModel, LogTableModel by the
        // log models.
        const bool shown = std::any_of(instances.keyBegin(), instances.keyEnd(),
                                       [&row](const QMetaObject* meta) { return meta->inherits(row.meta); });
        EXPECT_TRUE(shown) << row.meta->className() << ": no instance shows its casts";
    }
}

// The forms of the interface that the tree fixes for its classes, as moc
// wrote them: the properties' notify signals and bindables, and the
// methods' results (null: QML cannot call the member at all).
struct TreePropertyForm
{
    const QMetaObject* meta;
    // Looked up with the bases included, so the class in `meta` may inherit the property and need
    // not declare it.
    const char* property;
    const char* notify; // null: none
    // Fixed in both directions: gaining a bindable fails the test as much as losing one.
    bool bindable;
    bool writable;
};

// The fields read class, property, notify signal, bindable, writable. So {"allColumns", nullptr,
// true, false} is a property without signal or setter whose changes are followed through its
// bindable, and {"hasTone", "hasToneChanged", false, false} one that announces changes by signal
// and cannot be set from QML.
const TreePropertyForm kPropertyForms[] = {
    // Read again when the entry goes: a dead entry's object reads 0 and "".
    {&TreeUi::OrvBaseObject::staticMetaObject, "entryPtr", "validChanged", false, false},
    {&TreeUi::OrvBaseObject::staticMetaObject, "id", "validChanged", false, false},
    // Notify-only: Qt 6.4 has no bindable over them.
    {&TreeUi::DeviceVx6xxObject::staticMetaObject, "useScreensaver", "useScreensaverChanged", false, true},
    {&TreeUi::DeviceVx6xxObject::staticMetaObject, "screensaverOnTimeS", "screensaverOnTimeSChanged", false, true},
    {&TreeUi::DeviceVx6xxObject::staticMetaObject, "screensaverText", "screensaverTextChanged", false, true},
    {&TreeUi::DeviceVx6xxObject::staticMetaObject, "forcedScreensaver", "forcedScreensaverChanged", false, true},
    {&TreeUi::DeviceVx604Object::staticMetaObject, "useScreensaver", "useScreensaverChanged", false, true},
    {&TreeUi::DeviceVx604Object::staticMetaObject, "screensaverOnTimeS", "screensaverOnTimeSChanged", false, true},
    {&TreeUi::DeviceVx604Object::staticMetaObject, "screensaverText", "screensaverTextChanged", false, true},
    {&TreeUi::DeviceVx604Object::staticMetaObject, "forcedScreensaver", "forcedScreensaverChanged", false, true},
    {&TreeUi::AbonentObject::staticMetaObject, "hasTone", "hasToneChanged", false, false},
    {&TreeUi::AbonentObject::staticMetaObject, "hasTone2", "hasTone2Changed", false, false},
    {&TreeUi::AbonentObject::staticMetaObject, "hasToneServer", "hasToneServerChanged", false, false},
    {&TreeUi::AbonentObject::staticMetaObject, "hasTone2Server", "hasTone2ServerChanged", false, false},
    {&TreeUi::AbonentObject::staticMetaObject, "hasLoop", "hasLoopChanged", false, false},
    {&TreeUi::AbonentObject::staticMetaObject, "hasLoopBack", "hasLoopBackChanged", false, false},
    // The columns a proxy follows through their bindable.
    {&TreeUi::DevAboSlotTreeModel::staticMetaObject, "allColumns", nullptr, true, false},
    {&TreeUi::IcomConnectionsTreeModel::staticMetaObject, "allColumns", nullptr, true, false},
    {&TreeUi::AuditModel::staticMetaObject, "allColumns", nullptr, true, false},
    {&TreeUi::LogsModel::staticMetaObject, "allColumns", nullptr, true, false},
    {&TreeUi::StatisticsModel::staticMetaObject, "allColumns", nullptr, true, false},
    {&TreeUi::SystemLogModel::staticMetaObject, "allColumns", nullptr, true, false},
    {&TreeUi::MetricsModel::staticMetaObject, "allColumns", nullptr, true, false},
    {&TreeUi::DeviceAbonentsTableModel::staticMetaObject, "allColumns", nullptr, true, false},
    {&TreeUi::IcomConnectionAbonentsTableModel::staticMetaObject, "allColumns", nullptr, true, false},
};

// States the result type of a method as the text moc recorded. A changed return type is visible to
// QML even where the C++ callers still compile.
struct TreeMethodForm
{
    const QMetaObject* meta;
    const char* method;
    const char* returns; // null: no method of that name
};

// The methods listed must have one entry each in the meta-object, because the test joins the types
// of all methods of that name.
const TreeMethodForm kMethodForms[] = {
    // The abonent's base: the device header cannot name the abonent class,
    // whose header includes the device's.
    {&TreeUi::DeviceObject::staticMetaObject, "getAbonentObject", "OrvAdmin::Ui::OrvEditableObject*"},
    {&TreeUi::DeviceObject::staticMetaObject, "getAllIcomAbonentObjects", "QVariant"},
    // Plain C++: the brain's screen data reaches QML through signals.
    {&TreeUi::QmlBridge::staticMetaObject, "setScreenRegionData", nullptr},
    {&TreeUi::QmlBridge::staticMetaObject, "qtVersionDetails", "QString"},
};

TEST(QmlClassTreeForms, PropertiesAndMethodsHaveTheTreesForms)
{
    for (const TreePropertyForm& form : kPropertyForms)
    {
        SCOPED_TRACE(std::string(form.meta->className()) + "::" + form.property);
        const int index = form.meta->indexOfProperty(form.property);
        // A missing property gives -1, and the QMetaProperty for it would be invalid: it would
        // read as not bindable and not writable and could agree with a form by accident.
        ASSERT_GE(index, 0);
        const QMetaProperty property = form.meta->property(index);
        // name() returns a temporary QByteArray. It lives until the end of the full expression,
        // long enough for std::string to copy the characters; keeping the pointer for later would
        // not work.
        EXPECT_EQ(std::string(property.hasNotifySignal() ? property.notifySignal().name().constData() : ""),
                  std::string(form.notify ? form.notify : ""));
        EXPECT_EQ(property.isBindable(), form.bindable);
        EXPECT_EQ(property.isWritable(), form.writable);
        // A constant property is one that QML bindings do not watch, so it would stay at its first
        // value. All the listed ones can change.
        EXPECT_FALSE(property.isConstant());
    }
    for (const TreeMethodForm& form : kMethodForms)
    {
        SCOPED_TRACE(std::string(form.meta->className()) + "::" + form.method);
        QStringList returns;
        // Walks the list by name because indexOfMethod needs the full signature with its
        // parameters. Overloads, and the extra entries moc writes for default arguments, each add
        // a type, so they lengthen the joined text and fail the comparison.
        for (int i = 0; i < form.meta->methodCount(); ++i)
            if (form.meta->method(i).name() == form.method)
                returns << QString::fromLatin1(form.meta->method(i).typeName());
        // A null expectation means an empty list: the name must be unknown to the meta-object. For
        // setScreenRegionData this fails as soon as it is made invokable or a slot.
        EXPECT_EQ(returns.join(u' ').toStdString(), form.returns ? form.returns : "");
    }
}

class QmlRegistrationTest : public ::testing::Test
{
protected:
    // GoogleTest makes a new fixture for each test, so an engine is not shared between them. As a
    // member it outlives the objects that a test body creates, which are locals of that body.
    std::unique_ptr<QQmlEngine> m_engine = qttest::MakeEngine();
};

TEST_F(QmlRegistrationTest, EnumerationNamespacesCarryTheAdministratorsEnumerations)
{
    // The values are read in QML, into `var` properties, so the test covers the way a view takes
    // and not just the C++ enumeration.
    const Creation created = Create(*m_engine, kImport + QStringLiteral(
                                                             "QtObject {\n"
                                                             "  property var entryType: Enums.EntryType.IcomConnection\n"
                                                             "  property var role: Enums.Role.LastPredefined\n"
                                                             "  property var slotType: typeof Enums.SlotType\n"
                                                             "  property var testState: DiagnosticEnums.ETestState.Passed\n"
                                                             "  property var testType: DiagnosticEnums.ETestType.None\n"
                                                             "}\n"));
    ASSERT_TRUE(created.object) << created.errors.join(u'\n').toStdString();
    // The numbers are written out on purpose of comparison: taken from the C++ enumeration they
    // would move with it, and a key inserted in the middle would go unnoticed.
    EXPECT_EQ(created.object->property("entryType").toInt(), 7);
    EXPECT_EQ(created.object->property("role").toInt(), 376);
    // The enumeration is itself an object in JavaScript, with its keys as properties; a missing
    // one would give "undefined".
    EXPECT_EQ(created.object->property("slotType").toString(), QStringLiteral("object"));
    EXPECT_EQ(created.object->property("testState").toInt(), 4);
    // `None` is 23 and not 0, so a view has to compare with the key; a test for truth would treat
    // `None` as a set value.
    EXPECT_EQ(created.object->property("testType").toInt(), 23);
}

TEST_F(QmlRegistrationTest, EntryTypeValuesAreReachedOnlyThroughTheirEnumeration)
{
    // The comparison with undefined is made inside QML, because a key that does not exist reads as
    // undefined without an error. The strict form matters: EntryType.Device is 0, and a looser
    // test for truth could not tell that value from a missing key.
    const Creation created = Create(*m_engine, kImport + QStringLiteral(
                                                             "QtObject {\n"
                                                             "  property var scoped: Enums.EntryType.Abonent\n"
                                                             "  property bool unscoped: Enums.Abonent === undefined\n"
                                                             "  property bool unscopedDevice: Enums.Device === undefined\n"
                                                             "  property bool unscopedDiagnostic: DiagnosticEnums.Passed === undefined\n"
                                                             "}\n"));
    ASSERT_TRUE(created.object) << created.errors.join(u'\n').toStdString();
    // The counterpart to the three checks that follow: it shows that the key exists under its
    // enumeration, so the undefined results are due to the scoping and not to a misspelt or
    // missing key.
    EXPECT_EQ(created.object->property("scoped").toInt(), 1);
    EXPECT_TRUE(created.object->property("unscoped").toBool());
    EXPECT_TRUE(created.object->property("unscopedDevice").toBool());
    EXPECT_TRUE(created.object->property("unscopedDiagnostic").toBool());
}

// What a view reads of the enumerations and compares with an object's
// values: keys only through their enumeration, and a device object's
// enumeration properties equal to the keys.
TEST(QmlRegistrationEnumsInViews, KeysReadAndCompareAsAViewDoes)
{
    // The harness goes first (its engine deletes the device object), then
    // the entry, then the editor the object reaches.
    edittest::TestEditor editor;
    OrvAdmin::Ui::DeviceData data =
        entrytest::MakeDevice(QStringLiteral("desk"), OrvanelCommon::Ui::DeviceType::VX612);
    // Gives the state a known value, so that the last two cases can tell a match from a mismatch:
    // the object must equal InProcessAnother and differ from NotStarted.
    data.diagnosticState = OrvAdmin::Ui::Diagnostic::EDeviceDiagnosticState::InProcessAnother;
    // Takes over the contents of `data`, which must not be read after this line.
    OrvAdmin::Ui::DeviceEntry entry(std::move(data), OrvAdmin::Ui::DeviceStateData{}, 0);
    // The lambda captures by reference, which works because the editor and the entry are declared
    // earlier in this scope and outlive the object.
    QObject* device = entry.GetObject([&editor, &entry] { return OrvAdmin::Ui::MakeDeviceObject(editor, entry); });
    ASSERT_NE(device, nullptr);
    guitest::QmlViewHarness harness;
    // The name under which the expressions below reach the object.
    harness.SetContextProperty(QStringLiteral("device"), device);
    // Imports the module without a version, as opposed to the other tests. The empty Item just
    // provides a scope with these imports for the expressions.
    QQuickItem* root = harness.Load(QStringLiteral("import QtQuick\nimport admin.gui\nItem {}\n"));
    ASSERT_NE(root, nullptr);
    const struct
    {
        const char* expression;
        QVariant value;
    } cases[] = {
        {"Enums.Role.AbonentTitleOrId", 331},
        {"Enums.AbonentTitleOrId === undefined", true},
        {"Enums.Role.IcomSelfMissiedCallIndicationEnabled", 369},
        {"Enums.Role.LastPredefined", 376},
        {"Enums.Role.FirstCustom", 1376},
        {"Enums.EntryType.Device", 0},
        {"Enums.Device === undefined", true},
        {"Enums.MetricsModelRole.EntryPtr", 257},
        {"Enums.ErrorType.Warning", 1},
        {"Enums.Warning === undefined", true},
        {"DiagnosticEnums.ETestType.None", 23},
        {"DiagnosticEnums.ETestType.Vx6xxSpeaker", 0},
        {"DiagnosticEnums.EDeviceDiagnosticState.InProcessAnother", 2},
        {"DiagnosticEnums.InProcessAnother === undefined", true},
        {"device.type === Enums.EntryType.Device", true},
        {"typeof device.diagnosticState", QStringLiteral("number")},
        {"device.diagnosticState === DiagnosticEnums.EDeviceDiagnosticState.InProcessAnother", true},
        {"device.diagnosticState === DiagnosticEnums.EDeviceDiagnosticState.NotStarted", false},
    };
    for (const auto& c : cases)
    {
        // Evaluated against the root, so the names resolve through the imports of its document.
        const QVariant value = harness.Eval(root, QString::fromLatin1(c.expression));
        // Compared as text, since a JavaScript number may arrive as an integer or a floating
        // value: both give "331". Text hides the type, though, and that is why a separate case
        // asks for `typeof device.diagnosticState`.
        EXPECT_EQ(value.toString().toStdString(), c.value.toString().toStdString()) << c.expression;
    }
}

TEST_F(QmlRegistrationTest, ServerIntercomConfigStartsWithItsDefaults)
{
    // No property is given, so whatever is read below was set by the class itself.
    const Creation created = Create(*m_engine, kImport + QStringLiteral("ServerIntercomConfig {}\n"));
    ASSERT_TRUE(created.object) << created.errors.join(u'\n').toStdString();
    struct Default
    {
        const char* property;
        QVariant value;
    };
    // Numbers for the enumerations, because that is how JavaScript sees them. The two operation
    // modes are compared with their keys at the end of the test, which ties 4 to ListenDialog and
    // 2 to Vox.
    const Default defaults[] = {
        {"defaultAbonentOperationMode", 4}, // ListenDialog
        {"doShowOnAirInVx6xxThGroup", false},
        {"doShowReplicationMasterNameInGroup", false},
        {"incomingConnectionIndication", 0}, // FlashingScreen
        {"dynamicConnectionAliveTimeMin", 1},
        {"defaultIgsOperationMode", 2}, // Vox
        {"statisticsRecordsMaxDaysAlive", 30},
        {"auditRecordsMaxDaysAlive", 30},
        {"permissibleMixingTimeExceededAlarm", 300},
        {"criticalMixingTimeExceededAlarm", 800},
    };
    for (const Default& row : defaults)
    {
        SCOPED_TRACE(row.property);
        // Read as a view reads it: through JavaScript, enumerations as numbers.
        const QVariant read = qttest::Evaluate(*m_engine, created.object.get(), QString::fromLatin1(row.property));
        // The type of the expected value chooses the comparison, so a row must write `false` for a
        // switch and a number for a count or an enumeration.
        if (row.value.typeId() == QMetaType::Bool)
            EXPECT_EQ(read.toBool(), row.value.toBool());
        else
            EXPECT_EQ(read.toInt(), row.value.toInt());
    }
    // The enumerations read back as the common module's values.
    const Creation compared = Create(
        *m_engine, QStringLiteral("import QtQml\nimport admin.gui 1.0 as Admin\nimport orvanel_common.gui 1.0 as Common\n"
                                  "QtObject {\n"
                                  "  property Admin.ServerIntercomConfig config: Admin.ServerIntercomConfig {}\n"
                                  "  property bool listenDialog: config.defaultAbonentOperationMode"
                                  " === Common.Enums.IntercomOperationMode.ListenDialog\n"
                                  "  property bool vox: config.defaultIgsOperationMode === Common.Enums.IntercomOperationMode.Vox\n"
                                  "}\n"));
    ASSERT_TRUE(compared.object) << compared.errors.join(u'\n').toStdString();
    // The strict comparison holds only if the default arrives as a number and equals the key of
    // the other module. A change of the numbering there fails here, even if the list above still
    // agrees.
    EXPECT_TRUE(compared.object->property("listenDialog").toBool());
    EXPECT_TRUE(compared.object->property("vox").toBool());
}

// Both modules call their enumeration namespace `Enums`. Imported without a
// qualifier, one hides the other: its values read undefined, and nothing
// reports an error or a warning. With qualifiers both are reached.
TEST_F(QmlRegistrationTest, TwoEnumsNamespacesNeedAQualifier)
{
    // Collects what the engine reports while the documents run, for example a failed binding.
    // Errors that prevent creation arrive in `created.errors` instead.
    QList<QQmlError> warnings;
    QObject::connect(m_engine.get(), &QQmlEngine::warnings,
                     [&warnings](const QList<QQmlError>& list) { warnings += list; });
    // EntryType is looked for as the administrator's enumeration and DeviceType as the common
    // module's. `typeof` turns the result into a string in both cases, so a hidden enumeration
    // gives "undefined" instead of failing the binding.
    const QString probe = QStringLiteral("QtObject {\n"
                                         "  property string admin: typeof Enums.EntryType\n"
                                         "  property string common: typeof Enums.DeviceType\n"
                                         "}\n");
    // Both orders are tried, since which namespace wins may depend on the order. The test does not
    // fix the winner; it fixes that there is one and that the other is lost.
    const QString orders[] = {
        QStringLiteral("import QtQml\nimport admin.gui 1.0\nimport orvanel_common.gui 1.0\n"),
        QStringLiteral("import QtQml\nimport orvanel_common.gui 1.0\nimport admin.gui 1.0\n"),
    };
    for (const QString& imports : orders)
    {
        SCOPED_TRACE(imports.toStdString());
        const Creation created = Create(*m_engine, imports + probe);
        // Creation succeeds in spite of the clash. That is the point to remember when editing a
        // view: a missing qualifier does not show up as a load error.
        ASSERT_TRUE(created.object) << created.errors.join(u'\n').toStdString();
        const QString admin = created.object->property("admin").toString();
        const QString common = created.object->property("common").toString();
        // Exactly one of the two is seen.
        EXPECT_NE(admin, common);
        // Stricter than the inequality above, which would also accept other pairs of strings, such
        // as "object" and "number".
        EXPECT_TRUE((admin == QStringLiteral("object") && common == QStringLiteral("undefined")) ||
                    (admin == QStringLiteral("undefined") && common == QStringLiteral("object")))
            << admin.toStdString() << " " << common.toStdString();
    }
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.front().toString().toStdString();

    // The same two modules under two qualifiers. Each `Enums` is now reached through its own name,
    // and a value is read from both in one document.
    const Creation qualified = Create(*m_engine, QStringLiteral("import QtQml\nimport admin.gui 1.0 as Admin\n"
                                                                "import orvanel_common.gui 1.0 as OrvCommonUi\n"
                                                                "QtObject {\n"
                                                                "  property var admin: Admin.Enums.EntryType.Slot\n"
                                                                "  property var common: OrvCommonUi.Enums.DeviceType.VX612\n"
                                                                "}\n"));
    ASSERT_TRUE(qualified.object) << qualified.errors.join(u'\n').toStdString();
    // These values differ from 0, which is what toInt() would give for an undefined property, so a
    // failed lookup cannot pass as a match.
    EXPECT_EQ(qualified.object->property("admin").toInt(), 2);
    EXPECT_EQ(qualified.object->property("common").toInt(), 10);
}
} // namespace
