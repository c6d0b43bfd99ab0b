// The two metric sources as the metrics views reach them
// ("_device_metrics_source", "_server_metrics_source"), member by member:
// one table per class in the order of its meta-object and its interface's,
// each property read with its change signal seen by a QML handler, each
// signal noted with its arguments, each invokable called from QML with what
// it asked the server; the loading slot out of QML's reach; the server role
// given only through its enumeration; the interface QML names but does not
// make.

#include "QmlMemberTable.h"
#include "support/QmlCreation.h"

#include "logs/DeviceMetricsSource.h"
#include "logs/ServerMetricsSource.h"
#include "models/IMetricsSource.h"
#include "rest_api/DeviceMetrics.h"

#include "RecordingRequestClient.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QMetaObject>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace metricsourcesqmltest
{
namespace
{
using namespace OrvAdmin::Ui;
using qmlmembers::kMethod;
using qmlmembers::MemberRow;
using qmlmembers::ReadOnly;
using RestApi::testdouble::RecordingRequestClient;
using Texts = std::vector<std::string>;

// An answer for `deviceId`, with a client side or without.
std::shared_ptr<const RestApi::DeviceMetrics> MetricsAnswer(const wchar_t* deviceId, bool clientSide,
                                                            bool desynchronized)
{
    auto record = std::make_shared<RestApi::DeviceMetrics>();
    record->deviceId = deviceId;
    if (clientSide)
        record->clientSideState.emplace();
    record->timeDesynchronization = desynchronized;
    return record;
}

class MetricSourcesQmlTest : public ::testing::Test
{
protected:
    MetricSourcesQmlTest()
    {
        QQmlEngine::setObjectOwnership(&device, QQmlEngine::CppOwnership);
        QQmlEngine::setObjectOwnership(&server, QQmlEngine::CppOwnership);
    }

    QQuickItem* Load(const QMetaObject& meta, const QString& target)
    {
        harness.reset();
        harness = std::make_unique<guitest::QmlViewHarness>();
        harness->SetContextProperty(QStringLiteral("_device_metrics_source"), &device);
        harness->SetContextProperty(QStringLiteral("_server_metrics_source"), &server);
        return harness->Load(qmlmembers::MemberView(meta, QObject::staticMetaObject, target));
    }

    // A check that the row asked exactly these requests of one kind (their
    // argument texts), and nothing else.
    std::function<void()> Asks(const wchar_t* name, Texts texts)
    {
        return [this, name, texts] {
            EXPECT_EQ(client.ArgumentTexts(name), texts);
            EXPECT_EQ(client.Requests().size(), texts.size());
            client.Clear();
        };
    }

    RecordingRequestClient client;
    DeviceMetricsSource device{client};
    ServerMetricsSource server{client};
    std::unique_ptr<guitest::QmlViewHarness> harness;
};

TEST_F(MetricSourcesQmlTest, TheDeviceSourceAnswersEveryMemberAsDeclared)
{
    QQuickItem* root = Load(DeviceMetricsSource::staticMetaObject, QStringLiteral("_device_metrics_source"));
    const QString d = QStringLiteral("_device_metrics_source.");
    const auto asked = Asks(L"GetDeviceMetrics", {"d1"});
    const auto none = Asks(L"GetDeviceMetrics", {});
    // Loading on for "d1", its timer driven by the rows.
    const auto loading = [this] {
        device.setLoadDeviceId(QStringLiteral("d1"));
        device.setAutoLoadDeviceMetrics(true);
        device.LoadTimer().stop();
        client.Clear();
    };
    const std::vector<MemberRow> rows = {
        {"onlyServerSide", ReadOnly("onlyServerSideChanged"), d + "onlyServerSide", "true"},
        {"onlyServerSide", ReadOnly("onlyServerSideChanged"), d + "onlyServerSide", "false",
         {"onlyServerSideChanged", "metricsReceived"},
         [this, loading] {
             loading();
             device.ApplyDeviceMetrics(MetricsAnswer(L"d1", true, false));
         }},
        // Another device's answer is dropped.
        {"onlyServerSide", ReadOnly("onlyServerSideChanged"), d + "onlyServerSide", "false", {},
         [this] { device.ApplyDeviceMetrics(MetricsAnswer(L"d2", false, false)); }},
        {"timeDesynchronization", ReadOnly("timeDesynchronizationChanged"), d + "timeDesynchronization", "false"},
        {"timeDesynchronization", ReadOnly("timeDesynchronizationChanged"), d + "timeDesynchronization", "true",
         {"timeDesynchronizationChanged", "metricsReceived"},
         [this] { device.ApplyDeviceMetrics(MetricsAnswer(L"d1", true, true)); }},
        // The same answer again changes nothing.
        {"metricsReceived()", kMethod, "", "", {},
         [this] { device.ApplyDeviceMetrics(MetricsAnswer(L"d1", true, true)); }},
        {"metricsReceived()", kMethod, "", "",
         {"onlyServerSideChanged", "timeDesynchronizationChanged", "metricsReceived"},
         [this] { device.ApplyDeviceMetrics(MetricsAnswer(L"d1", false, false)); }},
        {"onlyServerSideChanged()", kMethod, "", "", {"onlyServerSideChanged", "metricsReceived"},
         [this] { device.ApplyDeviceMetrics(MetricsAnswer(L"d1", true, false)); }},
        {"timeDesynchronizationChanged()", kMethod, "", "", {"timeDesynchronizationChanged", "metricsReceived"},
         [this] { device.ApplyDeviceMetrics(MetricsAnswer(L"d1", true, true)); }},
        // A private slot: the timer's, not QML's.
        {"LoadMetricsSlot()", kMethod, "typeof " + d + "LoadMetricsSlot", "\"undefined\"", {},
         [this] { ASSERT_TRUE(QMetaObject::invokeMethod(&device, "LoadMetricsSlot")); }, asked},
        {"setLoadDeviceId(QString)", kMethod, d + "setLoadDeviceId(\"d1\")", "undefined", {}, {}, none},
        // Another device: d1's metrics go, the flags as at the start.
        {"setLoadDeviceId(QString)", kMethod,
         "(" + d + "setLoadDeviceId(\"d2\"), [" + d + "onlyServerSide, " + d + "timeDesynchronization])",
         "[true,false]", {"onlyServerSideChanged", "timeDesynchronizationChanged", "metricsReceived"}, {},
         Asks(L"GetDeviceMetrics", {"d2"})},
        {"setAutoLoadDeviceMetrics(bool)", kMethod, d + "setAutoLoadDeviceMetrics(true)", "undefined", {}, {}, none},
        // Off, with d2's metrics taken: they go, the tables told, the flags
        // as at the start.
        {"setAutoLoadDeviceMetrics(bool)", kMethod,
         "(" + d + "setAutoLoadDeviceMetrics(false), [" + d + "onlyServerSide, " + d + "timeDesynchronization])",
         "[true,false]",
         {"onlyServerSideChanged", "timeDesynchronizationChanged", "metricsReceived", "onlyServerSideChanged",
          "timeDesynchronizationChanged", "metricsReceived"},
         [this] {
             device.ApplyDeviceMetrics(MetricsAnswer(L"d2", true, true));
             client.Clear();
         },
         [this, none] {
             none();
             EXPECT_FALSE(device.LoadTimer().isActive());
             EXPECT_FALSE(device.metricsData(static_cast<int>(MetricsModelRole::Name), 0,
                                             MetricsTableType::StatisticsPeriod, MetricsSide::Server)
                              .isValid());
         }},
        {"setAutoLoadDeviceMetrics(bool)", kMethod, d + "setAutoLoadDeviceMetrics(true)", "undefined", {}, {},
         Asks(L"GetDeviceMetrics", {"d2"})},
    };
    qmlmembers::RunMembers(*harness, root, DeviceMetricsSource::staticMetaObject, QObject::staticMetaObject, rows);
    EXPECT_EQ(qmlTypeId("admin.gui", 1, 0, "DeviceMetricsSource"), -1) << "no QML type";
}

TEST_F(MetricSourcesQmlTest, TheServerSourceAnswersEveryMemberAsDeclared)
{
    QQuickItem* root = Load(ServerMetricsSource::staticMetaObject, QStringLiteral("_server_metrics_source"));
    const QString s = QStringLiteral("_server_metrics_source.");
    const std::wstring answer = LR"({"Core": {}, "RtpMixer": {}})";
    const std::wstring full =
        LR"({"Core": {"CPU": {"avg": {"val": 12}, "max": {"val": 20}, "min": {"val": 3}}}, "RtpMixer": {}})";
    // The text C++ sends (its wording is the source's own test's): QML gets
    // the same.
    QString core;
    {
        QSignalSpy spy(&server, &ServerMetricsSource::serverACoreStatisticsChanged);
        server.ApplyServerStatistics(full, false);
        ASSERT_EQ(spy.count(), 1);
        core = spy.front().front().toString();
        ASSERT_FALSE(core.isEmpty());
    }
    const QString coreNoted = QStringLiteral("serverACoreStatisticsChanged") +
                              QString::fromUtf8(QJsonDocument(QJsonArray{core}).toJson(QJsonDocument::Compact));
    const std::vector<MemberRow> rows = {
        // Core figures missing from the part: an empty text.
        {"metricsReceived()", kMethod, "", "", {"serverACoreStatisticsChanged[\"\"]", "metricsReceived"},
         [this, answer] { server.ApplyServerStatistics(answer, false); }},
        // Without both parts nothing is used.
        {"metricsReceived()", kMethod, "", "", {},
         [this] { server.ApplyServerStatistics(LR"({"Core": {}})", true); }},
        {"serverACoreStatisticsChanged(QString)", kMethod, "", "",
         {coreNoted, "metricsReceived"},
         [this, &full] { server.ApplyServerStatistics(full, false); }},
        {"serverBCoreStatisticsChanged(QString)", kMethod, "", "",
         {"serverBCoreStatisticsChanged[\"\"]", "metricsReceived"},
         [this, answer] { server.ApplyServerStatistics(answer, true); }},
        {"getServerStatistics(OrvanelCommon::Ui::ServerRedundancyRole)", kMethod,
         s + "getServerStatistics(OrvCommonUi.Enums.ServerRedundancyRole.B)", "undefined", {}, {},
         Asks(L"GetServerStatistics", {"1"})},
        {"getServerStatistics(OrvanelCommon::Ui::ServerRedundancyRole)", kMethod,
         s + "getServerStatistics(OrvCommonUi.Enums.ServerRedundancyRole.A)", "undefined", {}, {},
         Asks(L"GetServerStatistics", {"0"})},
        {"getServerStatistics(OrvanelCommon::Ui::ServerRedundancyRole)", kMethod, "OrvCommonUi.Enums.B",
         "undefined"},
    };
    qmlmembers::RunMembers(*harness, root, ServerMetricsSource::staticMetaObject, QObject::staticMetaObject, rows);
    EXPECT_EQ(qmlTypeId("admin.gui", 1, 0, "ServerMetricsSource"), -1) << "no QML type";
}

// The interface: no type QML makes or names; both sources answer it by its
// id.
TEST_F(MetricSourcesQmlTest, TheInterfaceIsNoQmlTypeAndBothSourcesAnswerIt)
{
    ASSERT_NE(Load(QObject::staticMetaObject, QStringLiteral("_device_metrics_source")), nullptr);
    const struct
    {
        const char* qml;
        const char* error;
    } cases[] = {
        {"IMetricsSource {}", "IMetricsSource is not a type"},
        {"QtObject { property IMetricsSource held: null }", "IMetricsSource is not a type"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.qml);
        const guitest::QmlCreation created = guitest::CreateQml(
            harness->Engine(), QByteArray("import QtQml\nimport admin.gui\n") + c.qml, QStringLiteral("MetricsInterface"));
        EXPECT_EQ(created.object == nullptr, *c.error != '\0');
        EXPECT_EQ(created.ErrorText(), c.error);
    }
    for (QObject* source : {static_cast<QObject*>(&device), static_cast<QObject*>(&server)})
    {
        EXPECT_NE(source->qt_metacast(OrvAdmin_Ui_IMetricsSource_iid), nullptr);
        EXPECT_NE(qobject_cast<IMetricsSource*>(source), nullptr);
    }
}
} // namespace
} // namespace metricsourcesqmltest
