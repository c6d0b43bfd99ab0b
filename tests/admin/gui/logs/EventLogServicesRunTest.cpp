// The GUI controller's run logged in to the loopback test server whose
// configuration names the test server's own event-log query service: the
// views read those services from `_statistics_model`, shown without one
// trailing "/", and a bare scheme is left out.

#include "../controller/GuiRunProbeFixture.h"

#include "core/StringConvert.h"
#include "logs/StatisticsModel.h"

#include "QtTestApp.h"
#include "support/LoopbackSetup.h"

#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtQml/QQmlEngine>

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

QStringList ServiceUrls(Ui::EventLogQueryServiceUIObjects* services)
{
    QStringList urls;
    for (const QVariant& service : services->services())
        urls.append(service.toMap().value(QStringLiteral("url")).toString());
    return urls;
}

class EventLogServicesRunTest : public GuiRunProbeFixture
{
protected:
    static constexpr std::chrono::seconds kWait{120};
    static constexpr char kPassword[] = "pw-evlog";

    void SetUp() override
    {
        // The controller's own models take the services.
        recording.receivers.statistics = nullptr;
        recording.receivers.logs = nullptr;
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_port = guitest::EventLogPort(m_server);
        ASSERT_NE(m_port, 0);
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    resttest::LoopbackServer m_server;
    int m_port = 0;
};

TEST_F(EventLogServicesRunTest, TheViewsReadTheConfiguredServicesOfTheStandIn)
{
    const std::vector<std::string> urls{Base() + "/", "http:", Base() + "/eventlog//"};
    const std::string login = guitest::LoadConfigurationWithUser(
        m_server, {{"Id", "evlog-admin"}, {"Name", "Event log"}, {"Role", "Admin"}, {"Permissions", json::array()}},
        kPassword, guitest::EventLogServicesAt(urls));
    ASSERT_FALSE(login.empty());
    auto profile = std::make_shared<ServerConnectionValue>();
    profile->Payload() = guitest::LoopbackProfile(m_server, L"C1", L"C1", L"");
    ASSERT_NO_FATAL_FAILURE(StartBrain({{L"C1", profile}, {kAdminConfigKey, ConfigSelecting(L"C1")}},
                                       MakeRestClientFactory(resttest::LoopbackPollerOptions(m_server))));
    ASSERT_NO_FATAL_FAILURE(LogIn(Utf8ToWide(login), Utf8ToWide(kPassword)));
    const QStringList expectedUrls{QString::fromStdString(urls[0]), QString::fromStdString(urls[2])};
    ASSERT_TRUE(PumpUntil(
        [&] { return ServiceUrls(controller->Statistics()->evtLogStatisticsConfig()) == expectedUrls; }, kWait))
        << "the services never arrived: "
        << ServiceUrls(controller->Statistics()->evtLogStatisticsConfig()).join(QLatin1Char(' ')).toStdString();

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
    const json expected = json::array({json::array({urls[0], Base()}), json::array({urls[2], Base() + "/eventlog/"})});
    EXPECT_EQ(json::parse(seen.toStdString(), nullptr, false), expected) << seen.toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
