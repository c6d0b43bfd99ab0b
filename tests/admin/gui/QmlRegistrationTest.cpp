// The static QML module "admin.gui" 1.0 as the views meet it: the registered
// types under their names and kinds, the creatable configuration object with
// its defaults, the refusals of the uncreatable ones, the scoped-only
// enumerations (also as a view compares them with a device object's
// values), and what a file that imports both modules' `Enums` sees.

#include "BuildPaths.h"
#include "QtTestApp.h"
#include "objects/EditTestSupport.h"
#include "support/QmlViewHarness.h"

#include "entryobjects/DeviceObjects.h"

#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
const QString kImport = QStringLiteral("import QtQml\nimport admin.gui 1.0\n");

// What QML says when it creates `qml`: the object (null on failure) and the
// errors' descriptions.
struct Creation
{
    std::unique_ptr<QObject> object;
    QStringList errors;
};

Creation Create(QQmlEngine& engine, const QString& qml)
{
    QQmlComponent component(&engine);
    component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/test/Registration.qml")));
    Creation result;
    // A refused type leaves the component in error; creating it anyway only
    // adds the engine's "not ready" line to the output.
    if (component.isReady())
        result.object.reset(component.create());
    for (const QQmlError& error : component.errors())
        result.errors << error.description();
    return result;
}

enum class Kind
{
    Creatable,
    Uncreatable,
    EnumNamespace,
};

struct Registered
{
    const char* name;
    Kind kind;
    const char* reason; // uncreatable only
};

// Every type of the module whose class exists, with the kind the views rely on.
const Registered kRegistered[] = {
    {"Enums", Kind::EnumNamespace, nullptr},
    {"DiagnosticEnums", Kind::EnumNamespace, nullptr},
    {"MixerConfig", Kind::Creatable, nullptr},
    {"ServerIntercomConfig", Kind::Creatable, nullptr},
    {"PflParams", Kind::Creatable, nullptr},
    {"MatrixButtonsTableModel", Kind::Creatable, nullptr},
    {"OrvBaseObject", Kind::Uncreatable, "OrvBaseObject is an abstract base class."},
    {"OrvEditableObject", Kind::Uncreatable, "OrvEditableObject is an abstract base class."},
    {"AbonentDectSpecificObject", Kind::Uncreatable, ""},
    {"AbonentObject", Kind::Uncreatable, ""},
    {"AbonentSipProxySpecificObject", Kind::Uncreatable, ""},
    {"AbonentVx604SpecificMicObject", Kind::Uncreatable, ""},
    {"AbonentVx604SpecificObject", Kind::Uncreatable, ""},
    {"AbonentTrunkObject", Kind::Uncreatable, ""},
    {"AbonentVirtualSpecificObject", Kind::Uncreatable, ""},
    {"AutomationStateMachineObject", Kind::Uncreatable, ""},
    {"CommutationInOutTestObject", Kind::Uncreatable, ""},
    {"CompressedPcmAudioParametersObject", Kind::Uncreatable, ""},
    {"DeviceDesktopObject", Kind::Uncreatable, ""},
    {"DeviceObject", Kind::Uncreatable, ""},
    {"DeviceScreensaverConfigObject", Kind::Uncreatable, ""},
    {"DeviceSipProxyObject", Kind::Uncreatable, ""},
    {"DeviceVx601Object", Kind::Uncreatable, ""},
    {"DeviceVx604Object", Kind::Uncreatable, ""},
    {"DeviceVx612Object", Kind::Uncreatable, ""},
    {"DeviceVx632Object", Kind::Uncreatable, ""},
    {"DeviceVx6xxObject", Kind::Uncreatable, ""},
    {"DeviceTrunkObject", Kind::Uncreatable, ""},
    {"DeviceMerivoObject", Kind::Uncreatable, ""},
    {"FilePlayTestObject", Kind::Uncreatable, ""},
    {"FrequencyResponseTestObject", Kind::Uncreatable, ""},
    {"GPIOTestObject", Kind::Uncreatable, ""},
    {"IcomAbonentObject", Kind::Uncreatable, ""},
    {"IntercomDataManager", Kind::Uncreatable, ""},
    {"IcomConnectionObject", Kind::Uncreatable, ""},
    {"MatrixGroupObject", Kind::Uncreatable, ""},
    {"OpusAudioParametersObject", Kind::Uncreatable, ""},
    {"QmlBridge", Kind::Uncreatable, ""},
    {"QualityMeterConfig", Kind::Uncreatable, ""},
    {"SipNumbersObject", Kind::Uncreatable, ""},
    {"SipProxyStringsObject", Kind::Uncreatable, ""},
    {"SipTransportsObject", Kind::Uncreatable, ""},
    {"SlotInConnectionObject", Kind::Uncreatable, ""},
    {"SlotIoNodeObject", Kind::Uncreatable, ""},
    {"SlotObject", Kind::Uncreatable, ""},
    {"StateMachineEditObject", Kind::Uncreatable, "StateMachineEditObject is an abstract base class."},
    {"TrunkDataObject", Kind::Uncreatable, ""},
    {"TrunkDataSideXObject", Kind::Uncreatable, ""},
    {"TrunkDataSideYObject", Kind::Uncreatable, ""},
    {"TrunkSideStatusObject", Kind::Uncreatable, ""},
    {"TrunkStateObject", Kind::Uncreatable, ""},
    {"TrunkStatusObject", Kind::Uncreatable, ""},
    {"UiServersState", Kind::Uncreatable, ""},
};

// QML's refusal of an uncreatable type: its reason, or the engine's own text
// when the reason is empty.
QString Refusal(const char* reason)
{
    return *reason ? QString::fromUtf8(reason) : QStringLiteral("Type cannot be created in QML.");
}

class QmlRegistrationTest : public ::testing::Test
{
protected:
    std::unique_ptr<QQmlEngine> m_engine = qttest::MakeEngine();
};

TEST_F(QmlRegistrationTest, EveryRegisteredTypeHasItsNameAndKind)
{
    for (const Registered& row : kRegistered)
    {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        switch (row.kind)
        {
        case Kind::Creatable:
        {
            // Declared inside another object, so that it is the plain class
            // and not the type of a document's root.
            const Creation created =
                Create(*m_engine, kImport + QStringLiteral("QtObject { property QtObject made: %1 {} }\n").arg(name));
            ASSERT_TRUE(created.object) << created.errors.join(u'\n').toStdString();
            const QObject* made = created.object->property("made").value<QObject*>();
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(QString::fromLatin1(made->metaObject()->className()), QStringLiteral("OrvAdmin::Ui::") + name);
            break;
        }
        case Kind::Uncreatable:
        {
            const Creation created = Create(*m_engine, kImport + name + QStringLiteral(" {}\n"));
            EXPECT_FALSE(created.object);
            EXPECT_EQ(created.errors.join(u'\n').toStdString(), Refusal(row.reason).toStdString());
            // Still a type QML can name, e.g. for a typed property.
            const Creation typed =
                Create(*m_engine, kImport + QStringLiteral("QtObject { property %1 held: null }\n").arg(name));
            EXPECT_TRUE(typed.object) << typed.errors.join(u'\n').toStdString();
            break;
        }
        case Kind::EnumNamespace:
        {
            const Creation created = Create(*m_engine, kImport + name + QStringLiteral(" {}\n"));
            EXPECT_FALSE(created.object);
            EXPECT_FALSE(created.errors.isEmpty());
            break;
        }
        }
        // Known under its name once a file has imported the module.
        EXPECT_GE(qmlTypeId("admin.gui", 1, 0, row.name), 0);
    }
}

// An anonymous type has no name the engine can be asked about; the module's
// type description, generated with its registration, shows it without one.
TEST(QmlRegistrationDescription, ItemModelIsRegisteredWithoutAName)
{
    QFile file(QString::fromUtf8(testsupport::AdminGuiQmlTypes()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList components = text.split(QStringLiteral("\n    Component {"));
    bool found = false;
    for (const QString& component : components)
    {
        if (!component.contains(QStringLiteral("\n        name: \"QAbstractItemModel\"\n")))
            continue;
        found = true;
        EXPECT_FALSE(component.contains(QStringLiteral("exports:")));
    }
    EXPECT_TRUE(found);
    for (const Registered& row : kRegistered)
        EXPECT_TRUE(text.contains(QStringLiteral("\"admin.gui/%1 1.0\"").arg(QLatin1String(row.name)))) << row.name;
}

TEST_F(QmlRegistrationTest, EnumerationNamespacesCarryTheAdministratorsEnumerations)
{
    const Creation created = Create(*m_engine, kImport + QStringLiteral(
                                                             "QtObject {\n"
                                                             "  property var entryType: Enums.EntryType.IcomConnection\n"
                                                             "  property var role: Enums.Role.LastPredefined\n"
                                                             "  property var slotType: typeof Enums.SlotType\n"
                                                             "  property var testState: DiagnosticEnums.ETestState.Passed\n"
                                                             "  property var testType: DiagnosticEnums.ETestType.None\n"
                                                             "}\n"));
    ASSERT_TRUE(created.object) << created.errors.join(u'\n').toStdString();
    EXPECT_EQ(created.object->property("entryType").toInt(), 7);
    EXPECT_EQ(created.object->property("role").toInt(), 376);
    EXPECT_EQ(created.object->property("slotType").toString(), QStringLiteral("object"));
    EXPECT_EQ(created.object->property("testState").toInt(), 4);
    EXPECT_EQ(created.object->property("testType").toInt(), 23);
}

TEST_F(QmlRegistrationTest, EntryTypeValuesAreReachedOnlyThroughTheirEnumeration)
{
    const Creation created = Create(*m_engine, kImport + QStringLiteral(
                                                             "QtObject {\n"
                                                             "  property var scoped: Enums.EntryType.Abonent\n"
                                                             "  property bool unscoped: Enums.Abonent === undefined\n"
                                                             "  property bool unscopedDevice: Enums.Device === undefined\n"
                                                             "  property bool unscopedDiagnostic: DiagnosticEnums.Passed === undefined\n"
                                                             "}\n"));
    ASSERT_TRUE(created.object) << created.errors.join(u'\n').toStdString();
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
    data.diagnosticState = OrvAdmin::Ui::Diagnostic::EDeviceDiagnosticState::InProcessAnother;
    OrvAdmin::Ui::DeviceEntry entry(std::move(data), OrvAdmin::Ui::DeviceStateData{}, 0);
    QObject* device = entry.GetObject([&editor, &entry] { return OrvAdmin::Ui::MakeDeviceObject(editor, entry); });
    ASSERT_NE(device, nullptr);
    guitest::QmlViewHarness harness;
    harness.SetContextProperty(QStringLiteral("device"), device);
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
        const QVariant value = harness.Eval(root, QString::fromLatin1(c.expression));
        EXPECT_EQ(value.toString().toStdString(), c.value.toString().toStdString()) << c.expression;
    }
}

TEST_F(QmlRegistrationTest, ServerIntercomConfigStartsWithItsDefaults)
{
    const Creation created = Create(*m_engine, kImport + QStringLiteral("ServerIntercomConfig {}\n"));
    ASSERT_TRUE(created.object) << created.errors.join(u'\n').toStdString();
    struct Default
    {
        const char* property;
        QVariant value;
    };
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
    EXPECT_TRUE(compared.object->property("listenDialog").toBool());
    EXPECT_TRUE(compared.object->property("vox").toBool());
}

TEST_F(QmlRegistrationTest, AbstractBasesAndObjectsOverEntriesRefuseCreation)
{
    const Registered rows[] = {
        {"OrvBaseObject", Kind::Uncreatable, "OrvBaseObject is an abstract base class."},
        {"DeviceObject", Kind::Uncreatable, ""},
    };
    for (const Registered& row : rows)
    {
        SCOPED_TRACE(row.name);
        const Creation created = Create(*m_engine, kImport + QString::fromLatin1(row.name) + QStringLiteral(" {}\n"));
        EXPECT_FALSE(created.object);
        ASSERT_EQ(created.errors.size(), 1);
        EXPECT_EQ(created.errors.front().toStdString(), Refusal(row.reason).toStdString());
    }
}

// Both modules call their enumeration namespace `Enums`. Imported without a
// qualifier, one hides the other: its values read undefined, and nothing
// reports an error or a warning. With qualifiers both are reached.
TEST_F(QmlRegistrationTest, TwoEnumsNamespacesNeedAQualifier)
{
    QList<QQmlError> warnings;
    QObject::connect(m_engine.get(), &QQmlEngine::warnings,
                     [&warnings](const QList<QQmlError>& list) { warnings += list; });
    const QString probe = QStringLiteral("QtObject {\n"
                                         "  property string admin: typeof Enums.EntryType\n"
                                         "  property string common: typeof Enums.DeviceType\n"
                                         "}\n");
    const QString orders[] = {
        QStringLiteral("import QtQml\nimport admin.gui 1.0\nimport orvanel_common.gui 1.0\n"),
        QStringLiteral("import QtQml\nimport orvanel_common.gui 1.0\nimport admin.gui 1.0\n"),
    };
    for (const QString& imports : orders)
    {
        SCOPED_TRACE(imports.toStdString());
        const Creation created = Create(*m_engine, imports + probe);
        ASSERT_TRUE(created.object) << created.errors.join(u'\n').toStdString();
        const QString admin = created.object->property("admin").toString();
        const QString common = created.object->property("common").toString();
        // Exactly one of the two is seen.
        EXPECT_NE(admin, common);
        EXPECT_TRUE((admin == QStringLiteral("object") && common == QStringLiteral("undefined")) ||
                    (admin == QStringLiteral("undefined") && common == QStringLiteral("object")))
            << admin.toStdString() << " " << common.toStdString();
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.front().toString().toStdString();

    const Creation qualified = Create(*m_engine, QStringLiteral("import QtQml\nimport admin.gui 1.0 as Admin\n"
                                                                "import orvanel_common.gui 1.0 as OrvCommonUi\n"
                                                                "QtObject {\n"
                                                                "  property var admin: Admin.Enums.EntryType.Slot\n"
                                                                "  property var common: OrvCommonUi.Enums.DeviceType.VX612\n"
                                                                "}\n"));
    ASSERT_TRUE(qualified.object) << qualified.errors.join(u'\n').toStdString();
    EXPECT_EQ(qualified.object->property("admin").toInt(), 2);
    EXPECT_EQ(qualified.object->property("common").toInt(), 10);
}
} // namespace
