// The Servers tab's State page over the real bridge, fed as its poll and its
// REST answers feed it: which servers are asked for their configuration and
// when, what the groups show of a stored configuration, the looks of the
// state and address fields, and the switch between Active and Standby.

#include "ServerStateTabFixture.h"
#include "WaitFor.h"

#include "rest_api/ServerConfig.h"
#include "qtsupport/UiEnums.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
// Adds to the shared tab the State page's poll timer and helpers that reach a server's items by
// its letter. Each test calls `Load` first, because the host and the timer are null until then.
class ServersStateAreaTest : public ServerStateTabFixture
{
protected:
    // A fatal assertion returns only from the function it stands in. The call to `LoadTab` is
    // therefore wrapped, and the tests wrap their calls to this method in the same way; otherwise
    // they would go on with a null host or timer.
    void Load()
    {
        ASSERT_NO_FATAL_FAILURE(LoadTab());
        timer = host->findChild<QObject*>(QStringLiteral("serversStatePollTimer"));
        ASSERT_NE(timer, nullptr) << "the State page is not made";
        // A short interval lets the tests see several ticks within a fraction of a second.
        timer->setProperty("interval", 20);
    }

    // The configuration requests sent so far, each as its server's index.
    std::vector<std::string> ConfigRequests() { return RequestsOf("GetServerConfig"); }

    QQuickItem* In(char server, const char* name) { return InPart("serverStateGroup", server, name); }
    std::string Text(char server, const char* name) { return TextOf(In(server, name)); }
    // The look of a field is its QML state. The default state has an empty name, so "" means the
    // ordinary look and not a missing item.
    std::string Look(char server, const char* name)
    {
        QQuickItem* item = In(server, name);
        return item ? item->property("state").toString().toStdString() : "<none>";
    }
    // The rows of a server's properties table, "title=value" each.
    std::vector<std::string> Properties(char server)
    {
        // The rows are read from the model and not from the drawn table, so they can be checked
        // while the table is hidden.
        QObject* model = In(server, "serverPropertiesTable")->property("model").value<QObject*>();
        const QVariantList rows = model->property("rows").toList();
        std::vector<std::string> texts;
        for (const QVariant& row : rows)
        {
            const QVariantMap map = row.toMap();
            texts.push_back((map.value(QStringLiteral("title")).toString() + '=' +
                             map.value(QStringLiteral("value")).toString())
                                .toStdString());
        }
        return texts;
    }

    // The addresses count from 0 here and from 1 in the fields: `redundancyIpAddrA0` appears in
    // "addressA1Field" and `redundancyIpAddrB1` in "addressB2Field". Only the version and the
    // properties vary between calls; the tests rely on the fixed values of the rest.
    static std::shared_ptr<RestApi::ServerConfig> Config(const std::wstring& version,
                                                         const std::vector<std::pair<std::wstring, std::wstring>>& props)
    {
        auto config = std::make_shared<RestApi::ServerConfig>();
        config->version.buildVersion = version;
        config->version.buildDate = L"2026-11-30";
        config->redundancyIpAddrA0 = L"127.0.0.11";
        // This address is left empty on purpose: its field has to be disabled whatever the state
        // of the link.
        config->redundancyIpAddrA1 = L"";
        config->redundancyIpAddrB0 = L"127.0.0.12";
        config->redundancyIpAddrB1 = L"127.0.1.12";
        config->redundancyPort = 7301;
        config->ipAddrs = {L"127.0.2.1", L"127.0.2.2"};
        config->rtpPortMin = 20000;
        config->rtpPortMax = 20999;
        for (const auto& [key, value] : props)
        {
            RestApi::ServerConfig::Property property;
            property.key = key;
            property.value = value;
            config->properties.push_back(property);
        }
        return config;
    }

    // Picks the entry of `text` in server `server`'s state box, as a user's
    // choice does.
    void Pick(char server, const QString& text)
    {
        QQuickItem* box = In(server, "serverStateBox");
        ASSERT_NE(box, nullptr);
        // The box's `find` gives -1 for a text it does not have, so the assertion below stops a
        // misspelt entry from being picked as an index.
        const int index = harness.Eval(box, QStringLiteral("find(\"%1\")").arg(text)).toInt();
        ASSERT_GE(index, 0) << text.toStdString();
        // Setting `currentIndex` from code does not emit `activated`, which a user's choice does,
        // so the signal is emitted by hand after the index has changed.
        harness.Eval(box, QStringLiteral("(currentIndex = %1, activated(%1))").arg(index));
        harness.Settle();
    }
    // The text is empty when the box has no current entry, which is how a server that is neither
    // active nor standby reads.
    std::string BoxText(char server) { return In(server, "serverStateBox")->property("currentText").toString().toStdString(); }

};

TEST_F(ServersStateAreaTest, AnUnavailableServerIsNeverAskedAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    // No poll has been applied yet, so both servers are still in their initial inactive state.
    harness.Settle();
    EXPECT_TRUE(ConfigRequests().empty()) << "both servers are inactive";
    for (const char server : {'A', 'B'})
    {
        SCOPED_TRACE(server);
        EXPECT_TRUE(In(server, "serverUnavailable")->isVisible());
        EXPECT_FALSE(In(server, "serverDetails")->isVisible());
        EXPECT_EQ(Text(server, "serverUnavailableText"), std::string("Server ") + server + " is unavailable");
        EXPECT_FALSE(In(server, "serverLamp")->property("active").toBool());
    }
}

TEST_F(ServersStateAreaTest, StandbyAndActiveServersAreAskedEachTickOnlyWhileThePageIsCurrent)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    // Only A can be asked at this point. The requests this causes are taken and dropped, as they
    // are after the page is left, so the check further down sees nothing but the effect of coming
    // back.
    Poll(kStateActive, kStateInactive);
    (void)ConfigRequests();
    host->setProperty("current", false);
    harness.Settle();
    (void)ConfigRequests();

    // Asked as the page becomes current, not an interval later.
    timer->setProperty("interval", 60000);
    host->setProperty("current", true);
    harness.Settle();
    // The interval is a minute at this moment, so this single request cannot come from a tick; it
    // is made by the page becoming current. Index 0 is server A.
    EXPECT_EQ(ConfigRequests(), (std::vector<std::string>{"0"})) << "asked at once, B inactive";
    timer->setProperty("interval", 20);
    Poll(kStateActive, kStateStandby);
    (void)ConfigRequests();
    // Taking the requests also removes them from the client, so they have to be collected here
    // across the rounds of waiting.
    std::vector<std::string> ticks;
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            // The timer fires only when this thread handles events, so the condition has to
            // process them itself; otherwise no tick would ever come.
            QCoreApplication::processEvents();
            for (const std::string& asked : ConfigRequests())
                ticks.push_back(asked);
            return ticks.size() >= 4;
        },
        std::chrono::seconds(10)))
        << "the ticks stopped after " << ticks.size() << " requests";
    // Four requests are two ticks with one request for each server. Equal counts show that neither
    // server is skipped or asked twice.
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), "0"), std::count(ticks.begin(), ticks.end(), "1"))
        << "each tick asks both";

    // The Statistics page of the tab stops them.
    harness.Click(harness.Find(QStringLiteral("serversStatsTabButton")));
    harness.Settle();
    (void)ConfigRequests();
    // The wait of 60 ms covers about three intervals of 20 ms, so a timer still running would have
    // asked again by then. Requests made before the switch of pages were dropped just above.
    QTest::qWait(60);
    EXPECT_TRUE(ConfigRequests().empty()) << "asked while the Statistics page is shown";
    harness.Click(harness.Find(QStringLiteral("serversStateTabButton")));
    harness.Settle();
    EXPECT_FALSE(ConfigRequests().empty()) << "the State page shown again asks at once";
    // Leaving the tab stops them too.
    host->setProperty("current", false);
    harness.Settle();
    (void)ConfigRequests();
    QTest::qWait(60);
    EXPECT_TRUE(ConfigRequests().empty()) << "asked after the tab was left";
}

TEST_F(ServersStateAreaTest, AStoredConfigurationFillsItsGroupAndReplacesItsPropertiesRows)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    Poll(kStateActive, kStateStandby);
    // The configuration is handed over through the bridge's call interface, as an answer from the
    // server would be. The last argument of the call is the server's index, 0 for A.
    Ui::IQmlBridgeCalls& calls = *bridge;
    calls.ApplyServerConfig(Config(L"7.1.0", {{L"Cores", L"8"}, {L"Licence", L"full"}}), 0);
    harness.Settle();
    EXPECT_EQ(Text('A', "buildVersionField"), "7.1.0");
    EXPECT_EQ(Text('A', "buildDateField"), "2026-11-30");
    EXPECT_EQ(Text('A', "addressA1Field"), "127.0.0.11");
    EXPECT_EQ(Text('A', "addressB2Field"), "127.0.1.12");
    EXPECT_EQ(Text('A', "redundancyPortField"), "7301");
    EXPECT_EQ(Text('A', "additionalAddressesField"), "127.0.2.1, 127.0.2.2");
    EXPECT_EQ(Text('A', "rtpPortsField"), "20000 - 20999");
    EXPECT_EQ(Properties('A'), (std::vector<std::string>{"Cores=8", "Licence=full"}));
    EXPECT_EQ(Text('B', "buildVersionField"), "") << "B's group keeps its own";

    // The second configuration has one property that the first lacks and none of the two it had.
    // If the rows were merged, "Cores" and "Licence" would still be in the list.
    calls.ApplyServerConfig(Config(L"7.1.1", {{L"Uptime", L"3 d"}}), 0);
    harness.Settle();
    EXPECT_EQ(Text('A', "buildVersionField"), "7.1.1");
    EXPECT_EQ(Properties('A'), (std::vector<std::string>{"Uptime=3 d"})) << "every row replaced";

    // The properties show only once their expander is opened.
    QQuickItem* table = In('A', "serverPropertiesTable");
    // The rows were already in the model for the checks above. What the expander controls is only
    // whether the table is visible.
    EXPECT_FALSE(table->isVisible());
    harness.Eval(In('A', "serverPropertiesExpander"), QStringLiteral("expanded = true"));
    harness.Settle();
    EXPECT_TRUE(table->isVisible());
}

TEST_F(ServersStateAreaTest, TheFieldsLookFollowsTheServerStatesAndTheRedundancyLinks)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    // The configuration is applied before the first poll because the address fields need their
    // texts: an empty one is disabled, and the loop expects A1 to be enabled in each case.
    static_cast<Ui::IQmlBridgeCalls&>(*bridge).ApplyServerConfig(Config(L"7.1.0", {}), 0);
    // An empty look is the ordinary one. For the links only the connected state has it:
    // disconnected, connecting and waiting all read "inactive". For the servers standby is the
    // ordinary look, so a standby partner reads "" while an inactive partner reads "inactive".
    const struct
    {
        int stateA;
        int partnerA;
        int linkMain;
        int linkReserve;
        const char* operation;
        const char* partner;
        const char* mainAddresses;    // A1 and B1
        const char* reserveAddresses; // B2 (A2 is empty)
    } cases[] = {
        {kStateActive, kStateStandby, kLinkConnected, kLinkConnected, "active", "", "", ""},
        {kStateStandby, kStateActive, kLinkConnected, kLinkDisconnected, "", "active", "", "inactive"},
        {kStateActive, kStateInactive, kLinkConnectSent, kLinkWaitConnect, "active", "inactive", "inactive", "inactive"},
        {kStateStandby, kStateStandby, kLinkWaitConnect, kLinkConnectSent, "", "", "inactive", "inactive"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.stateA << "/" << c.partnerA << " links " << c.linkMain << c.linkReserve);
        // The partner's state is the last argument although it comes second in the table. B is
        // kept inactive, and the two link states are given to both servers alike.
        Poll(c.stateA, kStateInactive, c.linkMain, c.linkReserve, c.partnerA);
        EXPECT_EQ(Look('A', "operationStateField"), c.operation);
        EXPECT_EQ(Look('A', "partnerStateField"), c.partner);
        EXPECT_EQ(Look('A', "addressA1Field"), c.mainAddresses);
        // The main link covers the first address of both servers, so A1 and B1 have to change
        // together, while B2 follows the reserve link alone. The second case has the main link up
        // and the reserve link down and would show the two being mixed up.
        EXPECT_EQ(Look('A', "addressB1Field"), c.mainAddresses);
        EXPECT_EQ(Look('A', "addressB2Field"), c.reserveAddresses);
        EXPECT_FALSE(In('A', "addressA2Field")->isEnabled()) << "an empty address is off whatever its link";
        EXPECT_TRUE(In('A', "addressA1Field")->isEnabled());
        // The lamp is lit for standby as well as for active, unlike the look of the state field,
        // which marks only the active server.
        EXPECT_EQ(In('A', "serverLamp")->property("active").toBool(), true);
    }
}

TEST_F(ServersStateAreaTest, PickingAnotherStateAsksForTheSwitchOnceAndTheBoxShowsWhatTheServerReports)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    Poll(kStateActive, kStateStandby);
    // Leaving the page stops the configuration requests. The checks below look at all requests, so
    // a tick in between would be counted as a switch.
    host->setProperty("current", false);
    harness.Settle();
    (void)TakeRequests();
    EXPECT_EQ(BoxText('B'), "Standby");

    // The reported state picked again: nothing goes, no wait starts.
    ASSERT_NO_FATAL_FAILURE(Pick('B', QStringLiteral("Standby")));
    // Picking what the server already reports emits the same signal as a real change, so the page
    // has to compare the choice with the reported state before it sends anything.
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_TRUE(harness.AppWindowCalls().isEmpty());

    // Active for B: the switch goes to server B once, and the window waits
    // for the change of the current server.
    ASSERT_NO_FATAL_FAILURE(Pick('B', QStringLiteral("Active")));
    const std::vector<std::string> sent = TakeRequests();
    // Exactly one request is expected, although changing the index and emitting the signal are two
    // separate steps. The 1 at the start of its arguments is the index of server B.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("SetRedundancyParams(1|", 0), 0u) << sent[0];
    EXPECT_NE(sent[0].find("Active"), std::string::npos) << sent[0];
    EXPECT_EQ(harness.AppWindowCalls(), QStringList{QStringLiteral("startWaitCurrentServerChanged()")});
    // The server refuses or has not switched yet: the box shows its state.
    EXPECT_EQ(BoxText('B'), "Standby");
    // Once the poll reports the switch, the box follows.
    Poll(kStateStandby, kStateActive);
    EXPECT_EQ(BoxText('B'), "Active");
    EXPECT_EQ(BoxText('A'), "Standby");
    Poll(kStateInactive, kStateActive);
    // The box offers no entry for the inactive state, so it has to become empty and must not keep
    // the "Standby" shown before.
    EXPECT_EQ(BoxText('A'), "") << "no entry for an inactive server";
}

TEST_F(ServersStateAreaTest, TheTabsTextsReadRussianInTheRussianInterface)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    // Russian comes first and English last, so the second round also shows that the texts change
    // back and do not stay as they were first translated.
    const struct
    {
        OrvanelCommon::Ui::UiLanguage language;
        const char* state;
        const char* statistics;
        const char* unavailable;
        // The "Synchronized" field of a server not synchronised.
        const char* synchronized;
    } cases[] = {
        {OrvanelCommon::Ui::UiLanguage::ru_RU, "Состояние", "Статистика", "Сервер A недоступен", "Нет"},
        {OrvanelCommon::Ui::UiLanguage::en_US, "State", "Statistics", "Server A is unavailable", "No"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.language));
        bridge->setUiLanguage(c.language);
        // The texts are bindings in a page that is already loaded, so they need this call to be
        // evaluated again in the new language.
        harness.Engine().retranslate();
        harness.Settle();
        EXPECT_EQ(harness.Find(QStringLiteral("serversStateTabButton"))->property("text").toString().toStdString(),
                  c.state);
        EXPECT_EQ(harness.Find(QStringLiteral("serversStatsTabButton"))->property("text").toString().toStdString(),
                  c.statistics);
        // No poll is applied in this test, so server A is inactive and its notice has the text for
        // an unavailable server.
        EXPECT_EQ(Text('A', "serverUnavailableText"), c.unavailable);
        // The field is found by name whether or not it is visible, so its text can be read for a
        // server that is unavailable.
        EXPECT_EQ(Text('A', "synchronizedField"), c.synchronized);
    }
}
} // namespace
} // namespace OrvAdmin::testdouble
