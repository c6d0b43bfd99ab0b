// The Servers tab's Statistics page over the real bridge and the real
// server metrics source, whose REST client records the requests: which
// servers are asked and when, the texts the source delivers, and what a
// panel shows by its server's state.

#include "ServerStateTabFixture.h"
#include "WaitFor.h"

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
    EXPECT_EQ(Text('B', "serverStatsCentredText"), "No server statistics") << "A's text stays A's";

    // A Standby server's text shows in its centred label.
    const std::string textB = Answer('B', 8000);
    EXPECT_EQ(Text('B', "serverStatsCentredText"), textB);
    EXPECT_FALSE(Shows('B', "serverStatsContents"));
    EXPECT_EQ(Text('A', "serverStatsText"), textA) << "B's text stays B's";

    // A that is no longer Active shows "No server statistics" again.
    Poll(kStateStandby, kStateActive);
    EXPECT_FALSE(Shows('A', "serverStatsContents"));
    EXPECT_EQ(Text('A', "serverStatsCentredText"), "No server statistics");
    EXPECT_FALSE(In('A', "serverLamp")->property("active").toBool());
    EXPECT_TRUE(In('B', "serverLamp")->property("active").toBool());
}
} // namespace
} // namespace OrvAdmin::testdouble
