// End to end: the GUI controller makes the four log table models and
// publishes them; against the loopback test server a login fills the
// statistics and event-log models with the configuration's event-log query
// services, a change notification replaces them, and the logout empties
// them; a configuration that names the test server's own service reaches
// the views as configured. The models run under QAbstractItemModelTester
// throughout.

#include "../controller/GuiRunProbeFixture.h"

#include "brain/AdminBrain.h"
#include "brain/ControllerId.h"
#include "brain/ProgramRestClient.h"
#include "core/StringConvert.h"
#include "logs/AuditModel.h"
#include "logs/LogsModel.h"
#include "logs/StatisticsModel.h"
#include "logs/SystemLogModel.h"
#include "rest_api/LoginParams.h"
#include "rest_client/IRestClient.h"

#include "QtTestApp.h"
#include "support/LoopbackSetup.h"

#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtQml/QQmlEngine>
#include <QtTest/QAbstractItemModelTester>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// The "url" of each service a model offers, in order.
QStringList LogServiceUrls(Ui::EventLogQueryServiceUIObjects* services)
{
    QStringList urls;
    for (const QVariant& service : services->services())
        urls.append(service.toMap().value(QStringLiteral("url")).toString());
    return urls;
}

class LogModelsServerTest : public GuiRunProbeFixture
{
protected:
    static constexpr std::chrono::seconds kLogServicesWait{120};
    static constexpr char kLogPassword[] = "logs-pw";

    void SetUp() override
    {
        // The controller's own models take the services.
        recording.receivers.statistics = nullptr;
        recording.receivers.logs = nullptr;
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        ASSERT_FALSE(guitest::LoadConfigurationWithOperator(m_server, kLogPassword).empty());
        m_server.Control({{"cmd", "set_accounts"},
                          {"accounts", json::array({{{"Login", "logs-admin"}, {"Password", kLogPassword}}})}});
        auto profile = std::make_shared<ServerConnectionValue>();
        profile->Payload() = guitest::LoopbackProfile(m_server, L"C1", L"C1", L"");
        ASSERT_NO_FATAL_FAILURE(StartBrain({{L"C1", profile}, {kAdminConfigKey, ConfigSelecting(L"C1")}},
                                           MakeRestClientFactory(resttest::LoopbackPollerOptions(m_server))));
        for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{
                 controller->Statistics(), controller->Logs(), controller->Audit(), controller->SystemLog()})
        {
            ASSERT_NE(model, nullptr);
            m_testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        }
    }
    void TearDown() override
    {
        m_testers.clear();
        EndBrain();
    }

    // The services the server's configuration names, as generated.
    static QStringList GeneratedServiceUrls()
    {
        const testserver::gen::Configuration config = testserver::gen::Generate(guitest::SmallConfigurationOptions());
        const testserver::gen::Collection* generated = config.Find(testserver::gen::names::kEventLogServices);
        QStringList urls;
        if (generated == nullptr)
            return urls;
        for (const json& record : generated->records)
        {
            const std::string url = record.value("Url", "");
            if (!url.empty() && url != "http:" && url != "https:")
                urls.append(QString::fromStdString(url));
        }
        return urls;
    }

    // Logs in and waits until both models hold the generated services.
    void LogInForServices(const QStringList& expected)
    {
        auto params = std::make_shared<RestApi::LoginParams>();
        params->login = L"logs-admin";
        params->password = Utf8ToWide(kLogPassword);
        params->workstationId = L"ws-logs";
        ASSERT_NE(brain->GetRestClient()->Login(params), -1);
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                return LogServiceUrls(controller->Statistics()->evtLogStatisticsConfig()) == expected &&
                       LogServiceUrls(controller->Logs()->evtLogStatisticsConfig()) == expected;
            },
            kLogServicesWait))
            << "the services never arrived";
    }

    resttest::LoopbackServer m_server;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

TEST_F(LogModelsServerTest, ServicesFollowLoginNotificationAndLogout)
{
    const QStringList expected = GeneratedServiceUrls();
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_NO_FATAL_FAILURE(LogInForServices(expected));
    Ui::StatisticsModel* statistics = controller->Statistics();
    Ui::LogsModel* logs = controller->Logs();

    const json replaced = json::array({{{"Url", "http://replaced.test/"}, {"Login", "l"}, {"Password", "p"}},
                                       {{"Url", "https:"}, {"Login", ""}, {"Password", ""}}});
    m_server.Control({{"cmd", "queue_notifications"},
                      {"notifications", json::array({{{"Type", "EventLogQueryServicesChangeNotify"},
                                                      {"Info", {{"EventLogQueryServices", replaced}}}}})}});
    brain->PostEvent(kNotificationsReadyEventId);
    const QStringList replacedUrls{QStringLiteral("http://replaced.test/")};
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            return LogServiceUrls(statistics->evtLogStatisticsConfig()) == replacedUrls &&
                   LogServiceUrls(logs->evtLogStatisticsConfig()) == replacedUrls;
        },
        kLogServicesWait))
        << "the notification did not replace the services";

    ASSERT_NE(brain->GetRestClient()->Logout(), -1);
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            return statistics->evtLogStatisticsConfig()->services().isEmpty() &&
                   logs->evtLogStatisticsConfig()->services().isEmpty();
        },
        kLogServicesWait))
        << "the logout kept the services";
}

// The views reach the four models by name in the controller's run, the
// services of the server's configuration among them.
TEST_F(LogModelsServerTest, TheRunPublishesTheModelsWithTheGeneratedServices)
{
    const QStringList expected = GeneratedServiceUrls();
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_NO_FATAL_FAILURE(LogInForServices(expected));
    WriteProbe(kProbeWindow);
    QVariantMap seen;
    const QStringList expressions{
        QStringLiteral("_statistics_model.evtLogStatisticsConfig.services.map(s => s.url).join(',')"),
        QStringLiteral("_logs_model.evtLogStatisticsConfig.services.map(s => s.url).join(',')"),
        QStringLiteral("_statistics_model.defaultRowHeight"),
        QStringLiteral("_logs_model.slotsPerPage.length"),
        QStringLiteral("_audit_model.loadedCount"),
        QStringLiteral("_system_log_model.getLastRefreshedTimestamp()"),
        QStringLiteral("_system_log_model.allColumns.length"),
    };
    const int result = RunAndInspect(nullptr,
                                     [&](QWindow& window)
                                     {
                                         QQmlEngine* engine = qmlEngine(&window);
                                         ASSERT_NE(engine, nullptr);
                                         for (const QString& expression : expressions)
                                             seen.insert(expression, qttest::Evaluate(*engine, &window, expression));
                                     });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(seen.value(expressions[0]).toString(), expected.join(QLatin1Char(',')));
    EXPECT_EQ(seen.value(expressions[1]).toString(), expected.join(QLatin1Char(',')));
    EXPECT_EQ(seen.value(expressions[2]).toInt(), 24);
    EXPECT_EQ(seen.value(expressions[3]).toInt(), 13);
    EXPECT_EQ(seen.value(expressions[4]).toInt(), 0);
    EXPECT_EQ(seen.value(expressions[5]).toString(), QString());
    EXPECT_EQ(seen.value(expressions[6]).toInt(), 4);
}

// The configuration names the test server's own event-log query service:
// the views read the services from `_statistics_model`, shown without one
// trailing "/", and a bare scheme is left out.
TEST_F(LogModelsServerTest, TheViewsReadTheConfiguredServicesOfTheStandIn)
{
    const std::string base = "http://127.0.0.1:" + std::to_string(guitest::EventLogPort(m_server));
    const std::vector<std::string> urls{base + "/", "http:", base + "/eventlog//"};
    const std::string login = guitest::LoadConfigurationWithUser(
        m_server, {{"Id", "evlog-admin"}, {"Name", "Event log"}, {"Role", "Admin"}, {"Permissions", json::array()}},
        kLogPassword, guitest::EventLogServicesAt(urls));
    ASSERT_FALSE(login.empty());
    ASSERT_NO_FATAL_FAILURE(LogIn(Utf8ToWide(login), Utf8ToWide(kLogPassword)));
    const QStringList expectedUrls{QString::fromStdString(urls[0]), QString::fromStdString(urls[2])};
    ASSERT_TRUE(PumpUntil(
        [&] { return LogServiceUrls(controller->Statistics()->evtLogStatisticsConfig()) == expectedUrls; },
        kLogServicesWait))
        << "the services never arrived: "
        << LogServiceUrls(controller->Statistics()->evtLogStatisticsConfig()).join(QLatin1Char(' ')).toStdString();

    WriteProbe(kProbeWindow);
    QString seen;
    const int result = RunAndInspect(
        nullptr,
        [&](QWindow& window)
        {
            QQmlEngine* engine = qmlEngine(&window);
            ASSERT_NE(engine, nullptr);
            seen = qttest::Evaluate(*engine, &window,
                                    QStringLiteral("JSON.stringify(_statistics_model.evtLogStatisticsConfig.services"
                                                   ".map(s => [s.url, s.text]))"))
                       .toString();
        });
    EXPECT_EQ(result, 0);
    const json expected = json::array({json::array({urls[0], base}), json::array({urls[2], base + "/eventlog/"})});
    EXPECT_EQ(json::parse(seen.toStdString(), nullptr, false), expected) << seen.toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
