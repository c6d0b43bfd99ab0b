// The Servers tab's Statistics page over the real bridge and the real
// server metrics source, whose REST client records the requests: which
// servers are asked and when, the texts the source delivers, and what a
// panel shows by its server's state. Against the loopback test server, over
// the GUI controller's own bridge and source: a standby server B, which
// answers the statistics request as a real standby does (421, rejected by
// standby server), is shown as running and keeping no statistics.

#include "ServerStateTabFixture.h"
#include "WaitFor.h"

#include "../../controller/LoopbackAdminFixture.h"
#include "datamanager/IntercomDataManager.h"
#include "rest_api/LoginParams.h"

#include <QtGui/QColor>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
// An answer of a server whose memory figures are `total` KB, with the nine
// mixer statistics.
std::wstring ServersStatsAnswer(int total)
{
    const auto val = [](int v) { return nlohmann::json{{"val", v}}; };
    nlohmann::json mixer = nlohmann::json::object();
    for (const char* key : {"ThreadsCount", "ChannelsCount", "TotalTime", "UpdateConnTime", "RtpXchgTime", "MixingTime",
                            "InBufsClearTime", "OutBufsClearTime", "WaitTime"})
        mixer[key] = {{"steps", val(10)}, {"min", val(1)}, {"max", val(9)}, {"avg", val(5)}, {"ratio", val(1)}};
    const nlohmann::json answer = {
        {"Core", {{"Memory", {{"private", val(total / 2)}, {"shared", val(total / 4)}, {"total", val(total)}}}}},
        {"RtpMixer", mixer}};
    return Utf8ToWide(answer.dump());
}

class ServersStatsAreaTest : public ServerStateTabFixture
{
protected:
    // The tab on its Statistics page; `current` whether the tab is shown.
    void Load(bool current = true)
    {
        ASSERT_NO_FATAL_FAILURE(LoadTab());
        host->setProperty("current", current);
        harness.Settle();
        harness.Click(harness.Find(QStringLiteral("serversStatsTabButton")));
        harness.Settle();
        timer = host->findChild<QObject*>(QStringLiteral("serversStatsPollTimer"));
        ASSERT_NE(timer, nullptr) << "the Statistics page is not made";
        (void)TakeRequests();
    }

    // The statistics requests sent so far, each as its server's index.
    std::vector<std::string> StatsRequests() { return RequestsOf("GetServerStatistics"); }

    QQuickItem* In(char server, const char* name) { return InPart("serverStats", server, name); }
    std::string Text(char server, const char* name) { return TextOf(In(server, name)); }
    bool Shows(char server, const char* name)
    {
        QQuickItem* item = In(server, name);
        return item != nullptr && item->isVisible();
    }

    // Hands an answer of server `server` to the source, as the controller
    // does; the text the source made of it.
    std::string Answer(char server, int total)
    {
        QSignalSpy made(&metricsSource, server == 'A' ? &Ui::ServerMetricsSource::serverACoreStatisticsChanged
                                               : &Ui::ServerMetricsSource::serverBCoreStatisticsChanged);
        static_cast<Ui::IServerMetricsSourceCalls&>(metricsSource).ApplyServerStatistics(ServersStatsAnswer(total),
                                                                                  server == 'B');
        harness.Settle();
        return made.isEmpty() ? std::string("<no text>") : made.takeFirst().at(0).toString().toStdString();
    }

};

TEST_F(ServersStatsAreaTest, WithBothServersInactiveNothingIsAskedAndBothPanelsSayNoStatistics)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    harness.Settle();
    EXPECT_TRUE(StatsRequests().empty());
    for (const char server : {'A', 'B'})
    {
        SCOPED_TRACE(server);
        EXPECT_TRUE(Shows(server, "serverStatsCentredText"));
        EXPECT_FALSE(Shows(server, "serverStatsContents"));
        EXPECT_EQ(Text(server, "serverStatsCentredText"), "No server statistics");
        EXPECT_EQ(Text(server, "serverTitle"), std::string("Server ") + server);
        // The lamp stands left of the title, drawn.
        QQuickItem* lamp = In(server, "serverLamp");
        QQuickItem* title = In(server, "serverTitle");
        ASSERT_TRUE(lamp && title);
        EXPECT_TRUE(lamp->isVisible());
        EXPECT_EQ(lamp->width(), 16);
        EXPECT_EQ(lamp->height(), 16);
        EXPECT_LT(lamp->mapToScene(QPointF(0, 0)).x(), title->mapToScene(QPointF(0, 0)).x());
    }
}

TEST_F(ServersStatsAreaTest, ActiveAndStandbyServersAreAskedAtOnceThenEachTickAndNeverOnAnotherPage)
{
    ASSERT_NO_FATAL_FAILURE(Load(false));
    Poll(kStateActive, kStateStandby);
    (void)StatsRequests();

    // The first request as the page becomes current, not ten seconds later.
    host->setProperty("current", true);
    harness.Settle();
    EXPECT_EQ(StatsRequests(), (std::vector<std::string>{"0", "1"}));
    Poll(kStateActive, kStateInactive);
    timer->setProperty("interval", 20);
    std::vector<std::string> ticks;
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            QCoreApplication::processEvents();
            for (const std::string& asked : StatsRequests())
                ticks.push_back(asked);
            return ticks.size() >= 3;
        },
        std::chrono::seconds(10)));
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), "1"), 0) << "an inactive server is never asked";

    // The State page of the same tab stops them, and the statistics start
    // again with it shown again.
    harness.Click(harness.Find(QStringLiteral("serversStateTabButton")));
    harness.Settle();
    (void)StatsRequests();
    QTest::qWait(100);
    EXPECT_TRUE(StatsRequests().empty()) << "asked while the State page is shown";
    timer->setProperty("interval", 60000);
    harness.Click(harness.Find(QStringLiteral("serversStatsTabButton")));
    harness.Settle();
    EXPECT_EQ(StatsRequests(), (std::vector<std::string>{"0"}));
    host->setProperty("current", false);
    harness.Settle();
    timer->setProperty("interval", 20);
    QTest::qWait(100);
    EXPECT_TRUE(StatsRequests().empty()) << "asked after the tab was left";
}

TEST_F(ServersStatsAreaTest, EachServersTextReachesItsPanelWhichShowsItsContentsOnlyWhileActive)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    Poll(kStateActive, kStateStandby);

    const std::string textA = Answer('A', 4000);
    EXPECT_NE(textA.find("4000"), std::string::npos) << textA;
    EXPECT_EQ(Text('A', "serverStatsText"), textA);
    EXPECT_TRUE(Shows('A', "serverStatsContents"));
    EXPECT_FALSE(Shows('A', "serverStatsCentredText"));
    QObject* table = In('A', "serverStatisticsTable");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(harness.Eval(table, QStringLiteral("model.rowCount()")).toInt(), 9) << "the nine mixer statistics";
    EXPECT_EQ(Text('B', "serverStatsCentredText"), "The standby server keeps no statistics") << "A's text stays A's";

    // A Standby server's text shows in its centred label.
    const std::string textB = Answer('B', 8000);
    EXPECT_EQ(Text('B', "serverStatsCentredText"), textB);
    EXPECT_FALSE(Shows('B', "serverStatsContents"));
    EXPECT_EQ(Text('A', "serverStatsText"), textA) << "B's text stays B's";

    // A that is no longer Active drops its text: on standby it keeps no
    // statistics, but runs (its lamp stays lit); inactive it has none.
    Poll(kStateStandby, kStateActive);
    EXPECT_FALSE(Shows('A', "serverStatsContents"));
    EXPECT_EQ(Text('A', "serverStatsCentredText"), "The standby server keeps no statistics");
    EXPECT_TRUE(In('A', "serverLamp")->property("active").toBool());
    EXPECT_TRUE(In('B', "serverLamp")->property("active").toBool());
    Poll(kStateInactive, kStateActive);
    EXPECT_EQ(Text('A', "serverStatsCentredText"), "No server statistics");
    EXPECT_FALSE(In('A', "serverLamp")->property("active").toBool());
}

// The page over the GUI controller's bridge (which follows the test
// server's redundancy poll) and server metrics source, logged in to the
// loopback test server, whose server A is Active and B on Standby.
class ServersStatsAreaServerTest : public LoopbackAdminFixture
{
protected:
    ServersStatsAreaServerTest() : LoopbackAdminFixture("stats-admin", "stats-pw") {}

    void SetUp() override
    {
        // The controller's own bridge and source take what the server says.
        recording.receivers.bridge = nullptr;
        recording.receivers.serverMetrics = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartOnServer());
        const nlohmann::json redundancy = m_server.Control({{"cmd", "redundancy"}});
        ASSERT_EQ(redundancy["A"].value("ServerState", std::string()), "Active") << redundancy.dump();
        ASSERT_EQ(redundancy["B"].value("ServerState", std::string()), "Standby") << redundancy.dump();
        bridge = &controller->DataManager()->GetQmlBridge();
        auto params = std::make_shared<RestApi::LoginParams>();
        params->login = Utf8ToWide(m_login);
        params->password = Utf8ToWide(m_password);
        params->workstationId = L"ws-stats";
        ASSERT_NE(brain->GetRestClient()->Login(params), -1);
        ASSERT_TRUE(PumpUntil([&] { return bridge->dataLoaded(); }, kServerWait)) << "the configuration did not load";
        ASSERT_TRUE(PumpUntil(
            [&] {
                return bridge->serverStateA() == OrvanelCommon::Ui::ServerRedundancyState::Active &&
                       bridge->serverStateB() == OrvanelCommon::Ui::ServerRedundancyState::Standby;
            },
            kServerWait))
            << "the poll did not bring the servers' states";
    }
    void TearDown() override
    {
        harness.reset();
        EndBrain();
    }

    // The statistics requests server `server` ("A", "B") took since its log
    // was cleared.
    std::size_t StatisticsRequests(const char* server)
    {
        std::size_t count = 0;
        for (const nlohmann::json& entry : m_server.Control({{"cmd", "log"}}).value("entries", nlohmann::json::array()))
            count += entry.value("target", std::string()) == "/api/server_statistics" &&
                     entry.value("server", std::string()) == server;
        return count;
    }
    QQuickItem* In(char server, const char* name)
    {
        QQuickItem* panel = harness->Find(QStringLiteral("serverStats") + QLatin1Char(server));
        return panel ? panel->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
    }
    static std::string TextOf(QQuickItem* item)
    {
        return item ? item->property("text").toString().toStdString() : "<none>";
    }

    Ui::QmlBridge* bridge = nullptr;
    std::unique_ptr<guitest::QmlViewHarness> harness;
    QQuickItem* host = nullptr;
};

TEST_F(ServersStatsAreaServerTest, AStandbyServerIsShownRunningAndKeepingNoStatisticsNotAsAFault)
{
    m_server.Control({{"cmd", "clear_log"}});
    harness = std::make_unique<guitest::QmlViewHarness>();
    harness->SetContextProperty(QStringLiteral("_qml_bridge"), bridge);
    harness->SetContextProperty(QStringLiteral("_server_metrics_source"), controller->ServerMetrics());
    harness->SetContextProperty(QStringLiteral("_icom_data_manager"), controller->DataManager());
    host = harness->Load(QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    width: 1400
    height: 1400
    ServersStatsArea {
        anchors.fill: parent
        isCurrent: true
    }
}
)"));
    ASSERT_NE(host, nullptr);
    const qsizetype errorsBefore = bridge->ErrorLines().size();

    // Both are asked at once; A answers with its statistics, B as a standby.
    ASSERT_TRUE(PumpUntil([&] { return StatisticsRequests("A") >= 1 && StatisticsRequests("B") >= 1; }, kServerWait))
        << "the servers were not asked";
    ASSERT_TRUE(PumpUntil([&] { return TextOf(In('A', "serverStatsText")).rfind("CPU load", 0) == 0; }, kServerWait))
        << TextOf(In('A', "serverStatsText"));
    // B's answer has been taken: the client takes another request of B's
    // only once the one before is done.
    ASSERT_TRUE(PumpUntil(
        [&] { return brain->GetRestClient()->GetServerStatistics(1) != -1; },
        kServerWait))
        << "B's request never ended";
    ASSERT_TRUE(PumpUntil([&] { return StatisticsRequests("B") >= 2; }, kServerWait));
    harness->Settle();

    EXPECT_EQ(TextOf(In('B', "serverStatsCentredText")), "The standby server keeps no statistics");
    EXPECT_TRUE(In('B', "serverStatsCentredText")->isVisible());
    EXPECT_FALSE(In('B', "serverStatsContents")->isVisible());
    QQuickItem* lamp = In('B', "serverLamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->property("color").value<QColor>(), In('A', "serverLamp")->property("color").value<QColor>())
        << "B's lamp is not lit as A's";
    EXPECT_TRUE(lamp->property("active").toBool());
    EXPECT_EQ(bridge->ErrorLines().mid(errorsBefore), QStringList()) << "the standby's answer is no error";
}
} // namespace
} // namespace OrvAdmin::testdouble
