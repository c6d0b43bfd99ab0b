// The "Complex parameters" page over a real QML bridge and the program's
// REST client, logged in to the loopback test server, whose mixer, server
// intercom and DECT documents each test sets: what the page shows, which
// record an edit sends (the bodies as the server took them), the clamping of
// the number fields, a mixer change from elsewhere arriving during an edit,
// a refused Apply, and values the boxes' items lack.
//
// The bridge is one made over the brain: the controller's records of it go
// through a relay that also hands the three configurations to it, as the
// controller does to its own.

#include "../../bridge/BridgeFixture.h"
#include "../../controller/LoopbackAdminFixture.h"
#include "support/QmlViewHarness.h"

#include "bridge/QmlBridge.h"
#include "core/StringConvert.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// Records as the recording bridge does and passes the configurations the
// page shows to a real bridge.
class ServerConfigRelayBridge : public RecordingBridge
{
public:
    using RecordingBridge::RecordingBridge;

    Ui::QmlBridge* target = nullptr;

    void ApplyDectConfig(std::shared_ptr<const RestApi::DectConfig> config) override
    {
        RecordingBridge::ApplyDectConfig(config);
        if (target)
            target->ApplyDectConfig(config);
    }
    void ApplyMixerConfig(std::shared_ptr<const RestApi::MixerConfig> config) override
    {
        RecordingBridge::ApplyMixerConfig(config);
        if (target)
            target->ApplyMixerConfig(config);
    }
    void ApplyServerIntercomConfig(std::shared_ptr<const RestApi::ServerIntercomConfig> config) override
    {
        RecordingBridge::ApplyServerIntercomConfig(config);
        if (target)
            target->ApplyServerIntercomConfig(config);
    }
};

constexpr char kServerConfigHostQml[] = R"(
import QtQuick
import admin.gui

Item {
    width: 1400
    height: 900
    ServerConfigArea {
        objectName: "page"
        anchors.fill: parent
    }
}
)";

const json kServerConfigMixer = {{"Sine1Freq", 1000},         {"Sine2Freq", 2500},
                                 {"Sine1dBFS", -18},          {"Sine2dBFS", -12},
                                 {"ApplyNominalLevel", true}, {"ChannelsCycleStatisticsEnabled", false}};
const json kServerConfigIntercom = {
    {"DefaultAbonentOperationMode", "ListenDialog"}, {"ShowOnAirInVx6xxThGroup", true},
    {"ShowReplicationMasterNameInGroup", false},     {"IncomingConnectionIndication", "FlashingIcon"},
    {"DynamicConnectionAliveTimeMin", 60},           {"DefaultIgsOperationMode", "Vox"},
    {"StatisticsRecordsMaxDaysAlive", 90},           {"AuditRecordsMaxDaysAlive", 180},
    {"PermissibleMixingTimeExceededAlarm", 300},     {"CriticalMixingTimeExceededAlarm", 800}};
const json kServerConfigDect = {{"RegistrationMode", "Roaming"}};

// The mixer record as the bridge sends it: the five values the page edits.
json SentMixer(const json& document)
{
    json sent = document;
    sent.erase("ApplyNominalLevel");
    return sent;
}

class ServerConfigAreaTest : public LoopbackAdminFixture
{
protected:
    ServerConfigAreaTest() : LoopbackAdminFixture("cfg-admin", "cfg-pw") {}

    void TearDown() override
    {
        harness.reset();
        if (m_relay)
            m_relay->target = nullptr;
        bridge.reset();
        EndBrain();
    }

    // The server holding these three documents, the client logged in and
    // loaded, and the page made over the loaded bridge.
    void Start(const json& mixer = kServerConfigMixer, const json& intercom = kServerConfigIntercom,
               const json& dect = kServerConfigDect)
    {
        m_relay = std::make_shared<ServerConfigRelayBridge>(recording.log);
        recording.receivers.bridge = m_relay;
        ASSERT_NO_FATAL_FAILURE(StartOnServer());
        json configuration = m_server.Control({{"cmd", "configuration"}}).value("configuration", json::object());
        for (json& collection : configuration["collections"])
        {
            const std::string name = collection.value("name", std::string());
            if (name == "mixer_config")
                collection["records"] = mixer;
            else if (name == "intercom_config")
                collection["records"] = intercom;
            else if (name == "dect_config")
                collection["records"] = dect;
        }
        ASSERT_TRUE(m_server.Control({{"cmd", "load"}, {"configuration", configuration}}).value("ok", false));
        bridge = std::make_unique<Ui::QmlBridge>(*brain, kBuildText);
        m_relay->target = bridge.get();
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(L"ws-config"));
        ASSERT_TRUE(PumpUntil([&] { return recording.log->Contains("bridge.ApplyServerIntercomConfig"); }));
        ASSERT_NO_FATAL_FAILURE(MakePage());
    }
    // The page made anew over the bridge as it is.
    void MakePage()
    {
        harness.reset();
        harness = std::make_unique<guitest::QmlViewHarness>();
        harness->View().resize(1400, 900);
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        ASSERT_NE(harness->Load(QString::fromUtf8(kServerConfigHostQml)), nullptr);
        page = harness->Find(QStringLiteral("page"));
        harness->Grab();
        harness->Settle();
        ClearServerLog();
    }

    QQuickItem* Item(const char* name) { return harness->Find(QString::fromUtf8(name)); }
    std::string Text(const char* name) { return Item(name)->property("text").toString().toStdString(); }
    int Value(const char* name) { return Item(name)->property("value").toInt(); }
    bool Checked(const char* name) { return Item(name)->property("checked").toBool(); }
    int Index(const char* name) { return Item(name)->property("currentIndex").toInt(); }
    QVariant BoxValue(const char* name) { return Item(name)->property("currentValue"); }
    bool Modified() { return page->property("modifiedByUser").toBool(); }
    bool ButtonsEnabled()
    {
        const bool apply = Item("serverConfigApplyButton")->isEnabled();
        EXPECT_EQ(Item("serverConfigResetButton")->isEnabled(), apply);
        return apply;
    }

    void Press(const char* name)
    {
        harness->Grab();
        harness->Click(Item(name));
        harness->Settle();
    }
    // Replaces the field's text as a user does and finishes the edit with
    // Return.
    void Enter(const char* name, const QString& text)
    {
        harness->ReplaceText(Item(name), text);
        harness->Key(Qt::Key_Return);
        harness->Settle();
    }
    // One step of a spin box from the keyboard.
    void Step(const char* name, int key)
    {
        Item(name)->forceActiveFocus();
        harness->Key(key);
        harness->Settle();
    }

    // The bodies of the PUT requests on `target` the server took since the
    // log was cleared.
    std::vector<json> Bodies(const std::string& target)
    {
        std::vector<json> bodies;
        for (const json& entry : m_server.Control({{"cmd", "log"}}).value("entries", json::array()))
            if (entry.value("source", std::string()) == "rest" && entry.value("method", std::string()) == "PUT" &&
                entry.value("target", std::string()) == target)
                bodies.push_back(json::parse(entry.value("body", std::string()), nullptr, false));
        return bodies;
    }
    void ClearServerLog() { (void)m_server.Control({{"cmd", "log"}, {"clear", true}}); }

    // Presses "Apply" (or, `fromTab`, applies as the Settings tab does when
    // the user leaves the page, the focus where it is) and waits until the
    // server has taken the request, or refused it.
    void ApplyAndWaitForAnswer(const char* what, bool fromTab = false)
    {
        const std::size_t answered = Answered();
        ASSERT_TRUE(ButtonsEnabled()) << what;
        if (fromTab)
            (void)harness->Eval(page, QStringLiteral("applyChanges()"));
        else
            Press("serverConfigApplyButton");
        ASSERT_TRUE(PumpUntil([&] { return Answered() > answered; }, kServerWait)) << what << ": no answer";
    }
    std::size_t Answered() const
    {
        return CompletedRequests() + recording.log->TextsStartingWith("bridge.requestFailed(").size();
    }
    // Has the client fetch its notifications until `done` holds.
    void FollowNotifications(const std::function<bool()>& done, const char* what)
    {
        auto next = std::chrono::steady_clock::now();
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                if (std::chrono::steady_clock::now() >= next)
                {
                    brain->PostEvent(kNotificationsReadyEventId);
                    next += std::chrono::seconds(1);
                }
                harness->Settle();
                return done();
            },
            kServerWait))
            << what;
    }

    // Writes `body` into the server's mixer record from a session of the
    // test's own, as another administrator would.
    void ChangeMixerElsewhere(const json& body)
    {
        const std::shared_ptr<Web::HttpClient> http = m_server.MakeClient("A");
        ASSERT_NE(http, nullptr);
        const json login = {{"Login", m_login}, {"Password", m_password}, {"WorkstationId", "ws-other"}};
        const json session = ServerAnswer(*http, L"POST", L"/api/authorization", L"", Utf8ToWide(login.dump()));
        ASSERT_TRUE(session.is_string());
        const std::wstring id = Utf8ToWide(session.get<std::string>());
        (void)ServerAnswer(*http, L"PUT", L"/api/mixer_config", id, Utf8ToWide(body.dump()));
        (void)ServerAnswer(*http, L"DELETE", L"/api/authorization", id);
    }

    std::shared_ptr<ServerConfigRelayBridge> m_relay;
    std::unique_ptr<Ui::QmlBridge> bridge;
    std::unique_ptr<guitest::QmlViewHarness> harness;
    QQuickItem* page = nullptr;
};

TEST_F(ServerConfigAreaTest, ShowsTheServersValuesUnmodified)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Text("sine1FreqField"), "1000");
    EXPECT_EQ(Text("sine2FreqField"), "2500");
    EXPECT_EQ(Value("sine1LevelBox"), -18);
    EXPECT_EQ(Value("sine2LevelBox"), -12);
    EXPECT_FALSE(Checked("cycleStatisticsBox"));
    EXPECT_EQ(Text("aliveTimeField"), "60");
    EXPECT_EQ(BoxValue("abonentModeBox").toInt(),
              static_cast<int>(OrvanelCommon::Ui::IntercomOperationMode::ListenDialog));
    EXPECT_EQ(BoxValue("igsModeBox").toInt(), static_cast<int>(OrvanelCommon::Ui::IntercomOperationMode::Vox));
    EXPECT_EQ(Item("indicationBox")->property("currentText").toString(), "Flashing icon");
    EXPECT_TRUE(Checked("onAirBox"));
    EXPECT_FALSE(Checked("replicationMasterBox"));
    EXPECT_EQ(Text("statisticsDaysField"), "90");
    EXPECT_EQ(Text("auditDaysField"), "180");
    EXPECT_EQ(Text("permissibleAlarmField"), "300");
    EXPECT_EQ(Text("criticalAlarmField"), "800");
    EXPECT_EQ(Text("dectModeField"), "Roaming");
    EXPECT_EQ(Text("onAirLabel"), "Show ON AIR instead of TH group name (VX-6XX)");
    // One item per mode from Vox on, without separators.
    EXPECT_EQ(Item("abonentModeBox")->property("count").toInt(), Item("igsModeBox")->property("count").toInt());
    EXPECT_EQ(harness->Eval(Item("abonentModeBox"), QStringLiteral("model[0].number")).toInt(),
              static_cast<int>(OrvanelCommon::Ui::IntercomOperationMode::Vox));
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(ButtonsEnabled());
}

TEST_F(ServerConfigAreaTest, AnEditSendsItsWholeRecordAloneAndTheServersStateSettlesThePage)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    json mixer = SentMixer(kServerConfigMixer);
    json intercom = kServerConfigIntercom;
    const struct
    {
        const char* what;
        std::function<void()> edit;
        std::string sentTo;
        std::string notSentTo;
        std::function<json()> expected;
        std::function<bool()> settled;
        bool fromTab = false;
    } cases[] = {
        {"a test signal level", [&] { Step("sine2LevelBox", Qt::Key_Up); }, "/api/mixer_config",
         "/api/server_intercom_config",
         [&]
         {
             mixer["Sine2dBFS"] = -11;
             return mixer;
         },
         [&] { return bridge->mixerConfig()->sine2dBFS() == -11; }},
        {"the dynamic connection alive time", [&] { Enter("aliveTimeField", QStringLiteral("45")); },
         "/api/server_intercom_config", "/api/mixer_config",
         [&]
         {
             intercom["DynamicConnectionAliveTimeMin"] = 45;
             return intercom;
         },
         [&] { return bridge->serverIntercomConfig()->dynamicConnectionAliveTimeMin() == 45; }},
        // Still being typed when the Settings tab applies: finished first,
        // so the frequency goes out in range.
        {"an unfinished frequency edit", [&] { harness->ReplaceText(Item("sine1FreqField"), QStringLiteral("5")); },
         "/api/mixer_config", "/api/server_intercom_config",
         [&]
         {
             mixer["Sine1Freq"] = 20;
             return mixer;
         },
         [&] { return bridge->mixerConfig()->sine1Freq() == 20; }, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearServerLog();
        c.edit();
        ASSERT_TRUE(Modified());
        ASSERT_NO_FATAL_FAILURE(ApplyAndWaitForAnswer(c.what, c.fromTab));
        const std::vector<json> bodies = Bodies(c.sentTo);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0], c.expected());
        EXPECT_TRUE(Bodies(c.notSentTo).empty());
        // Modified until the server's state comes back.
        ASSERT_NO_FATAL_FAILURE(FollowNotifications([&] { return c.settled() && !Modified(); }, c.what));
        EXPECT_FALSE(ButtonsEnabled());
    }
}

// A server level outside the boxes' range (-30 to 0) shows clamped: the page
// is not modified by it, another edit sends it back as the server holds it,
// and only moving the box sends the box's value.
TEST_F(ServerConfigAreaTest, AStoredLevelOutsideTheBoxesRangeIsNoEditAndGoesBackUnchanged)
{
    json stored = kServerConfigMixer;
    stored["Sine1dBFS"] = -40;
    stored["Sine2dBFS"] = 6;
    ASSERT_NO_FATAL_FAILURE(Start(stored));
    EXPECT_EQ(Item("sine1LevelBox")->property("value").toInt(), -30);
    EXPECT_EQ(Item("sine2LevelBox")->property("value").toInt(), 0);
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(ButtonsEnabled());

    json mixer = SentMixer(stored);
    ClearServerLog();
    Enter("sine1FreqField", QStringLiteral("1200"));
    ASSERT_NO_FATAL_FAILURE(ApplyAndWaitForAnswer("a frequency"));
    mixer["Sine1Freq"] = 1200;
    std::vector<json> bodies = Bodies("/api/mixer_config");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], mixer) << "both levels as the server holds them";
    ASSERT_NO_FATAL_FAILURE(
        FollowNotifications([&] { return bridge->mixerConfig()->sine1Freq() == 1200 && !Modified(); }, "settled"));

    ClearServerLog();
    Step("sine1LevelBox", Qt::Key_Up);
    ASSERT_TRUE(Modified());
    ASSERT_NO_FATAL_FAILURE(ApplyAndWaitForAnswer("a level"));
    mixer["Sine1dBFS"] = -29;
    bodies = Bodies("/api/mixer_config");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], mixer);
}

TEST_F(ServerConfigAreaTest, NumberFieldsClampWhenTheEditFinishes)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const struct
    {
        const char* field;
        const char* typed;
        bool leave; // finished by leaving the field, else by Return
        const char* shown;
    } cases[] = {
        {"sine1FreqField", "5", true, "20"},
        {"sine1FreqField", "30000", false, "20000"},
        {"sine2FreqField", "", true, "20"},
        {"sine2FreqField", "440", false, "440"},
        {"aliveTimeField", "0", false, "1"},
        {"aliveTimeField", "800", true, "720"},
        {"aliveTimeField", "", false, "1"},
        // A fifth digit can never come into range and is not taken.
        {"statisticsDaysField", "99999", false, "9999"},
        {"statisticsDaysField", "0", true, "1"},
        {"auditDaysField", "", false, "1"},
        {"permissibleAlarmField", "0", false, "1"},
        {"permissibleAlarmField", "12345", true, "1234"},
        {"criticalAlarmField", "", true, "1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\"");
        harness->ReplaceText(Item(c.field), QString::fromLatin1(c.typed));
        if (c.leave)
            Item("sine1LevelBox")->forceActiveFocus();
        else
            harness->Key(Qt::Key_Return);
        harness->Settle();
        EXPECT_EQ(Text(c.field), c.shown);
    }
}

TEST_F(ServerConfigAreaTest, AMixerChangeFromElsewhereReplacesTheSignalFieldsAndKeepsTheIntercomEdit)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Enter("sine2FreqField", QStringLiteral("3000"));
    Enter("aliveTimeField", QStringLiteral("120"));
    ASSERT_TRUE(Modified());
    ASSERT_NO_FATAL_FAILURE(ChangeMixerElsewhere({{"Sine1Freq", 1500}, {"Sine1dBFS", -6}}));
    ASSERT_NO_FATAL_FAILURE(FollowNotifications([&] { return Text("sine1FreqField") == "1500"; }, "the mixer change"));
    EXPECT_EQ(Text("sine2FreqField"), "2500") << "the mixer edit goes";
    EXPECT_EQ(Value("sine1LevelBox"), -6);
    EXPECT_EQ(Text("aliveTimeField"), "120") << "the intercom edit stays";
    EXPECT_TRUE(Modified());

    // Apply now sends the kept edit alone.
    ClearServerLog();
    ASSERT_NO_FATAL_FAILURE(ApplyAndWaitForAnswer("the kept edit"));
    EXPECT_TRUE(Bodies("/api/mixer_config").empty());
    const std::vector<json> bodies = Bodies("/api/server_intercom_config");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].value("DynamicConnectionAliveTimeMin", 0), 120);
}

TEST_F(ServerConfigAreaTest, ARefusedApplyStaysModifiedAndResetBringsBackTheServersValues)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(m_server
                    .Control({{"cmd", "set_fault"},
                              {"kind", "status"},
                              {"path", "/api/mixer_config"},
                              {"method", "PUT"},
                              {"status", 500},
                              {"nth", 1}})
                    .value("ok", false));
    Enter("sine1FreqField", QStringLiteral("800"));
    Step("sine1LevelBox", Qt::Key_Down);
    Press("cycleStatisticsBox");
    const std::size_t failedBefore = recording.log->TextsStartingWith("bridge.requestFailed(").size();
    ASSERT_NO_FATAL_FAILURE(ApplyAndWaitForAnswer("the refused change"));
    const std::vector<std::string> failed = recording.log->TextsStartingWith("bridge.requestFailed(");
    ASSERT_EQ(failed.size(), failedBefore + 1);
    EXPECT_NE(failed.back().find("Internal Server Error"), std::string::npos) << failed.back();
    EXPECT_EQ(Bodies("/api/mixer_config").size(), 1u);
    // Nothing comes back: the edits and the buttons stay.
    harness->Settle();
    EXPECT_EQ(Text("sine1FreqField"), "800");
    EXPECT_EQ(Value("sine1LevelBox"), -19);
    EXPECT_TRUE(Checked("cycleStatisticsBox"));
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(ButtonsEnabled());

    Press("serverConfigResetButton");
    EXPECT_EQ(Text("sine1FreqField"), "1000");
    EXPECT_EQ(Value("sine1LevelBox"), -18);
    EXPECT_FALSE(Checked("cycleStatisticsBox"));
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(ButtonsEnabled());
}

// A mode outside the boxes' items: none at all (the record lacks it) and
// one the boxes never offer ("Any"). A box without a selection has no value
// to write; the stored one goes out in its place (none stays left out), never
// some other mode.
TEST_F(ServerConfigAreaTest, ABoxWithoutASelectionSendsTheStoredModeAndAnUndefinedDectModeShowsNothing)
{
    json intercom = kServerConfigIntercom;
    intercom.erase("DefaultAbonentOperationMode");
    intercom["DefaultIgsOperationMode"] = "Any";
    ASSERT_NO_FATAL_FAILURE(Start(kServerConfigMixer, intercom, json::object()));
    EXPECT_EQ(Text("dectModeField"), "");

    // Made: no selection (not some first item that Apply would send), and
    // so modified; after Reset the same.
    EXPECT_EQ(Index("abonentModeBox"), -1);
    EXPECT_EQ(Index("igsModeBox"), -1);
    EXPECT_TRUE(Modified());
    Press("serverConfigResetButton");
    EXPECT_EQ(Index("abonentModeBox"), -1);
    EXPECT_EQ(Index("igsModeBox"), -1);
    EXPECT_TRUE(Modified());

    // The page as it was made, then an edit beside the boxes.
    ASSERT_NO_FATAL_FAILURE(MakePage());
    EXPECT_EQ(Index("abonentModeBox"), -1);
    Enter("aliveTimeField", QStringLiteral("30"));
    ASSERT_NO_FATAL_FAILURE(ApplyAndWaitForAnswer("an edit beside the boxes without a selection"));
    const std::vector<json> bodies = Bodies("/api/server_intercom_config");
    ASSERT_EQ(bodies.size(), 1u);
    json expected = intercom;
    expected["DynamicConnectionAliveTimeMin"] = 30;
    EXPECT_EQ(bodies[0], expected);
    // The server's state back: the boxes again without a selection.
    ASSERT_NO_FATAL_FAILURE(FollowNotifications(
        [&] { return bridge->serverIntercomConfig()->dynamicConnectionAliveTimeMin() == 30; }, "the change"));
    EXPECT_EQ(Text("aliveTimeField"), "30");
    EXPECT_EQ(Index("abonentModeBox"), -1);
    EXPECT_EQ(Index("igsModeBox"), -1);
}
} // namespace
} // namespace OrvAdmin::testdouble
