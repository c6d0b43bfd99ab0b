// The bridge's view of the redundant servers (poll states, the servers'
// state records), the server-wide configuration values it holds and sends,
// and the front-panel calls the GUI controller makes.

#include "BridgeFixture.h"

#include "rest_api/DectConfig.h"
#include "rest_api/MixerConfig.h"
#include "rest_api/ReduParams.h"
#include "rest_api/ServerConfig.h"
#include "rest_api/ServerIntercomConfig.h"
#include "rest_client/RestPollState.h"

#include "json/JsonValue.h"

namespace OrvAdmin::testdouble
{
namespace
{
using Ui::IQmlBridgeCalls;

// Server A's and server B's state, partner state, links, sync flag and
// network index.
OrvanelCommon::RestPollState Poll(int stateA, int stateB, int partnerA = 0, int partnerB = 0)
{
    // The links, sync flags and network indexes keep the record's defaults; a test that needs them
    // sets them on the returned record.
    OrvanelCommon::RestPollState poll;
    poll.ServerStateA = stateA;
    poll.ServerStateB = stateB;
    poll.PartnerStateA = partnerA;
    poll.PartnerStateB = partnerB;
    return poll;
}

// Gives the text that TakeRequests shows for a record sent as an argument. Expected and sent
// records pass through the same ToJson, so a field left unset on one side but sent on the other
// makes the texts differ.
template <class R> std::string Json(const R& record)
{
    JSON::Value value;
    record.ToJson(value);
    return WideToUtf8(value.ToString());
}

// The brain is not started here, so what these tests observe has to happen within the call itself,
// not in work posted to the brain.
class QmlBridgeServersTest : public BridgeFixture
{
protected:
    void Apply(const OrvanelCommon::RestPollState& poll)
    {
        // Enters through the interface the brain's side uses, not through a method meant for QML.
        static_cast<IQmlBridgeCalls&>(*bridge).ApplyPollState(poll);
    }
};

TEST_F(QmlBridgeServersTest, ASwitchOverToServerBIsFollowedValueByValue)
{
    // Needed for the serverWentIntoInactiveState signal further down, which is held back while no
    // data is loaded. The signals of this step itself are dropped.
    bridge->setDataLoaded(true);
    TakeSignals();
    // A is Active with a Standby partner and B mirrors it. A's values are announced first, then
    // B's, and the current server's state comes last. A is already current, so no change of server
    // is announced.
    Apply(Poll(2, 1, 1, 2));
    EXPECT_EQ(TakeSignals(), (Texts{"serverStateAChanged(2)", "partnerStateAChanged(1)", "serverStateBChanged(1)",
                                    "partnerStateBChanged(2)", "currentServerStateChanged(2)"}));
    EXPECT_EQ(TakeRequests(), (Texts{"GetPasswordPolicyConfig()"})) << "the current server has become Active";
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.currentServer")).toInt(), 0);

    // B takes over. The change of the current server is announced before any single value, so a
    // handler of the later signals already sees B as current. A going from 2 to 0 gives the extra
    // inactive signal right after its state signal.
    Apply(Poll(0, 2, 2, 0));
    EXPECT_EQ(TakeSignals(),
              (Texts{"currentServerChanged(1)", "serverStateAChanged(0)", "serverWentIntoInactiveState(0)",
                     "partnerStateAChanged(2)", "serverStateBChanged(2)", "partnerStateBChanged(0)"}))
        << "the current state stays Active: no signal, no policy request";
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.currentServer")).toInt(), 1);
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.currentServerState")).toInt(), 2);

    Apply(Poll(0, 2, 2, 0));
    EXPECT_TRUE(TakeSignals().empty()) << "the same poll state again";
}

// B is chosen only in the row 1/2. With both Active, or with neither, A remains current, and the
// current state is then A's: 1/0 gives server 0 with state 1. The rows share one bridge, so the
// step from 1/2 to 2/0 also checks the way back from B to A.
TEST_F(QmlBridgeServersTest, TheCurrentServerIsAUnlessOnlyBIsActive)
{
    struct Case
    {
        int stateA;
        int stateB;
        int current;
        int currentState;
    };
    for (const Case& c : {Case{2, 2, 0, 2}, Case{0, 0, 0, 0}, Case{1, 2, 1, 2}, Case{2, 0, 0, 2}, Case{1, 0, 0, 1}})
    {
        SCOPED_TRACE(std::to_string(c.stateA) + "/" + std::to_string(c.stateB));
        Apply(Poll(c.stateA, c.stateB));
        EXPECT_EQ(static_cast<int>(bridge->currentServer()), c.current);
        EXPECT_EQ(static_cast<int>(bridge->currentServerState()), c.currentState);
    }
}

TEST_F(QmlBridgeServersTest, EveryPolledValueReachesItsPropertyAndNumbersOutsideTheEnumerationsReadAsZero)
{
    // Each field gets a value other than the bridge's initial one, so that each one has to emit
    // its signal. B is Active and A is not, which makes B current, and the state announced at the
    // end is B's 2.
    OrvanelCommon::RestPollState poll = Poll(1, 2, 2, 1);
    poll.MainLinkStateA = 3;
    poll.ReserveLinkStateA = 2;
    poll.StorageSyncStateA = true;
    poll.NetworkIdxA = 1;
    poll.MainLinkStateB = 1;
    poll.ReserveLinkStateB = 3;
    poll.StorageSyncStateB = true;
    poll.NetworkIdxB = 2;
    Apply(poll);
    EXPECT_EQ(TakeSignals(),
              (Texts{"currentServerChanged(1)", "serverStateAChanged(1)", "partnerStateAChanged(2)",
                     "mainLinkStateAChanged(3)", "reserveLinkStateAChanged(2)", "serverStorageSyncStateAChanged(true)",
                     "serverNetIdxAChanged(1)", "serverStateBChanged(2)", "partnerStateBChanged(1)",
                     "mainLinkStateBChanged(1)", "reserveLinkStateBChanged(3)", "serverStorageSyncStateBChanged(true)",
                     "serverNetIdxBChanged(2)", "currentServerStateChanged(2)"}))
        << "no server went inactive while nothing was loaded";
    // The same values read back through QML by property name. They are compared as text, so
    // enumerations count as their numbers and flags as "true".
    const std::pair<const char*, QVariant> read[] = {
        {"serverStateA", 1},
        {"partnerStateA", 2},
        {"mainLinkStateA", 3},
        {"reserveLinkStateA", 2},
        {"serverStorageSyncStateA", true},
        {"serverNetIdxA", 1},
        {"serverStateB", 2},
        {"partnerStateB", 1},
        {"mainLinkStateB", 1},
        {"reserveLinkStateB", 3},
        {"serverStorageSyncStateB", true},
        {"serverNetIdxB", 2},
    };
    for (const auto& [name, value] : read)
        EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.") + QLatin1String(name)).toString(), value.toString()) << name;

    // The three fields held 1, 1 and 3 before. A number outside the enumeration must therefore
    // reset the property to its zero value, not leave the old one in place. For a link 3 is still
    // accepted and 4 is not.
    poll.ServerStateA = 7;
    poll.PartnerStateB = -1;
    poll.MainLinkStateA = 4;
    Apply(poll);
    EXPECT_EQ(bridge->serverStateA(), Bridge::ServerState::Inactive);
    EXPECT_EQ(bridge->partnerStateB(), Bridge::ServerState::Inactive);
    EXPECT_EQ(bridge->mainLinkStateA(), Bridge::LinkState::Disconnected);
}

// The first argument names the server and the second its new state, so (1, 2) makes B Active and
// (0, 1) puts A on Standby. The expected records set the state alone: any other field in the
// request would change the text and fail the comparison.
TEST_F(QmlBridgeServersTest, QmlSetsAServersStateAndAsksForItsStatistics)
{
    Qml(QStringLiteral("_qml_bridge.setServerState(1, 2)"));
    Qml(QStringLiteral("_qml_bridge.setServerState(0, 1)"));
    Qml(QStringLiteral("_qml_bridge.getServerStatistics(1)"));
    Qml(QStringLiteral("_qml_bridge.getServerStatistics(0)"));
    RestApi::ReduParams active;
    active.serverState = Redundancy::OperationState::Active;
    RestApi::ReduParams standby;
    standby.serverState = Redundancy::OperationState::Standby;
    EXPECT_EQ(TakeRequests(),
              (Texts{"SetRedundancyParams(1|" + Json(active) + ")", "SetRedundancyParams(0|" + Json(standby) + ")",
                     "GetServerStatistics(1)", "GetServerStatistics(0)"}));
}

TEST_F(QmlBridgeServersTest, AServersStateRecordIsAnnouncedWhenItChangesAndTheFlagsFollowTheCurrentServer)
{
    auto record = std::make_shared<RestApi::ServerConfig>();
    record->version.buildVersion = L"5.2.1";
    record->disableAutoGainControl = true;
    IQmlBridgeCalls& calls = *bridge;
    // The second argument is the server the record belongs to, 0 for A and 1 for B.
    calls.ApplyServerConfig(record, 0);
    EXPECT_EQ(TakeSignals(), (Texts{"serversStateChanged()"}));
    EXPECT_EQ(bridge->getCurrentServerStateRecord().buildVersion, QStringLiteral("5.2.1"));
    // A different object with the same content, so the bridge has to compare the records by value
    // and not by pointer.
    calls.ApplyServerConfig(std::make_shared<RestApi::ServerConfig>(*record), 0);
    EXPECT_TRUE(TakeSignals().empty()) << "an equal record";

    // Starts as a copy of A's record and turns both flags round, so that the flags read later tell
    // which server they came from.
    auto other = std::make_shared<RestApi::ServerConfig>(*record);
    other->devicesDiagnosticMode = true;
    other->disableAutoGainControl = false;
    calls.ApplyServerConfig(other, 1);
    EXPECT_EQ(TakeSignals(),
              (Texts{"serversStateChanged()", "devicesDiagnosticModeChanged()", "disableAutoGainControlChanged()"}))
        << "announced also for the server that is not the current one";
    EXPECT_FALSE(Qml(QStringLiteral("_qml_bridge.devicesDiagnosticMode")).toBool()) << "A is current";
    EXPECT_TRUE(Qml(QStringLiteral("_qml_bridge.disableAutoGainControl")).toBool());

    // No new record arrives here. Making B current is enough to change what the two flags return,
    // because they are looked up in the current server's record.
    Apply(Poll(0, 2));
    EXPECT_TRUE(Qml(QStringLiteral("_qml_bridge.devicesDiagnosticMode")).toBool()) << "B is current";
    EXPECT_FALSE(Qml(QStringLiteral("_qml_bridge.disableAutoGainControl")).toBool());
    EXPECT_EQ(bridge->getCurrentServerStateRecord().buildVersion, QStringLiteral("5.2.1"));

    TakeSignals();
    // A null record is ignored: no signal and no access through the pointer.
    calls.ApplyServerConfig(nullptr, 0);
    EXPECT_TRUE(TakeSignals().empty());
}

TEST_F(QmlBridgeServersTest, AMixerRecordSetsEveryValueAndAMissingOneToZero)
{
    // Gives the values something other than zero first; otherwise the reset by the record below
    // could not be seen.
    Qml(QStringLiteral("_qml_bridge.mixerConfig.sine2Freq = 440; _qml_bridge.mixerConfig.sine1dBFS = -12;"
                       "_qml_bridge.mixerConfig.channelsCycleStatisticsEnabled = true"));
    TakeSignals();
    RestApi::MixerConfig record;
    // Only this field is set. The record stands for the whole configuration, so the fields it
    // lacks become 0 or false and do not keep the values QML wrote.
    record.sine1Freq = 1000;
    static_cast<IQmlBridgeCalls&>(*bridge).ApplyMixerConfig(std::make_shared<const RestApi::MixerConfig>(record));
    EXPECT_EQ(TakeSignals(), (Texts{"mixerConfigChanged()"}));
    const Ui::MixerConfig& mixer = *bridge->mixerConfig();
    EXPECT_EQ(mixer.sine1Freq(), 1000u);
    EXPECT_EQ(mixer.sine2Freq(), 0u);
    EXPECT_EQ(mixer.sine1dBFS(), 0);
    EXPECT_EQ(mixer.sine2dBFS(), 0);
    EXPECT_FALSE(mixer.channelsCycleStatisticsEnabled());

    // Setting a record announces it without comparing, unlike the server records, which are
    // announced only when they differ.
    bridge->setMixerConfig(record);
    EXPECT_EQ(TakeSignals(), (Texts{"mixerConfigChanged()"})) << "also when nothing changed";
    // An empty pointer is not the same as an empty record: it leaves the values alone and emits
    // nothing.
    bridge->setMixerConfig(std::shared_ptr<const RestApi::MixerConfig>());
    EXPECT_TRUE(TakeSignals().empty());
}

TEST_F(QmlBridgeServersTest, QmlSendsTheMixerValuesItEdited)
{
    // The assignments only change the bridge's configuration object; the request goes out with the
    // final call.
    Qml(QStringLiteral("_qml_bridge.mixerConfig.sine1Freq = 1000; _qml_bridge.mixerConfig.sine2Freq = 2000;"
                       "_qml_bridge.mixerConfig.sine1dBFS = -6; _qml_bridge.mixerConfig.sine2dBFS = -20;"
                       "_qml_bridge.updateMixerConfig()"));
    RestApi::MixerConfig sent;
    sent.sine1Freq = 1000;
    sent.sine2Freq = 2000;
    sent.sine1dBFS = -6;
    sent.sine2dBFS = -20;
    // Not touched by QML, yet expected in the request: the bridge sends each value it holds, not
    // just the edited ones.
    sent.channelsCycleStatisticsEnabled = false;
    EXPECT_EQ(TakeRequests(), (Texts{"SetMixerConfig(" + Json(sent) + ")"}));
}

TEST_F(QmlBridgeServersTest, AnIntercomRecordWithoutValuesLeavesTheModesUndefinedAndTheRestAtTheServerDefaults)
{
    using Mode = OrvanelCommon::Ui::IntercomOperationMode;
    // The reference stays valid through the whole test because the bridge updates this one object
    // in place for each record.
    const Ui::ServerIntercomConfig& config = *bridge->serverIntercomConfig();
    EXPECT_EQ(config.defaultAbonentOperationMode(), Mode::ListenDialog) << "before any record";
    EXPECT_EQ(config.defaultIgsOperationMode(), Mode::Vox);

    RestApi::ServerIntercomConfig full;
    // Server numbers and the interface's enumeration are separate, so the modes are converted by
    // meaning: 5 becomes OffListenDialog and 17 IndependentTapDialog. The other fields get values
    // different from their defaults, so that the empty record below has something to reset.
    full.defaultAbonentOperationMode = OrvanelCommon::IntercomOperationMode(5);
    full.defaultIgsOperationMode = OrvanelCommon::IntercomOperationMode(17);
    full.showOnAirInVx6xxThGroup = true;
    full.showReplicationMasterNameInGroup = true;
    full.incomingConnectionIndication = OrvanelCommon::EIncomingConnectionIndication(2);
    full.dynamicConnectionAliveTimeMin = 9;
    full.statisticsRecordsMaxDaysAlive = 7;
    full.auditRecordsMaxDaysAlive = 8;
    full.permissibleMixingTimeExceededAlarm = 100;
    full.criticalMixingTimeExceededAlarm = 200;
    IQmlBridgeCalls& calls = *bridge;
    calls.ApplyServerIntercomConfig(std::make_shared<const RestApi::ServerIntercomConfig>(full));
    EXPECT_EQ(config.defaultAbonentOperationMode(), Mode::OffListenDialog);
    EXPECT_EQ(config.defaultIgsOperationMode(), Mode::IndependentTapDialog);
    EXPECT_TRUE(config.doShowOnAirInVx6xxThGroup());
    EXPECT_TRUE(config.doShowReplicationMasterNameInGroup());
    EXPECT_EQ(config.incomingConnectionIndication(), OrvanelCommon::Ui::EIncomingConnectionIndication::Off);
    EXPECT_EQ(config.dynamicConnectionAliveTimeMin(), 9);
    EXPECT_EQ(config.statisticsRecordsMaxDaysAlive(), 7u);
    EXPECT_EQ(config.auditRecordsMaxDaysAlive(), 8u);
    EXPECT_EQ(config.permissibleMixingTimeExceededAlarm(), 100u);
    EXPECT_EQ(config.criticalMixingTimeExceededAlarm(), 200u);
    EXPECT_EQ(TakeSignals(), (Texts{"serverIntercomConfigChanged()"}));

    // A record with no field set overwrites everything the full one brought: the lifetime goes
    // from 9 back to 1, the record ages from 7 and 8 to 30 days, and the two alarms from 100 and
    // 200 to 300 and 800. The modes have no such default and become Undefined, which also differs
    // from their values before any record.
    calls.ApplyServerIntercomConfig(std::make_shared<const RestApi::ServerIntercomConfig>());
    EXPECT_EQ(config.defaultAbonentOperationMode(), Mode::Undefined);
    EXPECT_EQ(config.defaultIgsOperationMode(), Mode::Undefined);
    EXPECT_FALSE(config.doShowOnAirInVx6xxThGroup());
    EXPECT_EQ(config.incomingConnectionIndication(), OrvanelCommon::Ui::EIncomingConnectionIndication::FlashingScreen);
    EXPECT_EQ(config.dynamicConnectionAliveTimeMin(), 1);
    EXPECT_EQ(config.statisticsRecordsMaxDaysAlive(), 30u);
    EXPECT_EQ(config.auditRecordsMaxDaysAlive(), 30u);
    EXPECT_EQ(config.permissibleMixingTimeExceededAlarm(), 300u);
    EXPECT_EQ(config.criticalMixingTimeExceededAlarm(), 800u);
    EXPECT_EQ(TakeSignals(), (Texts{"serverIntercomConfigChanged()"}));
    // Null means that there is no record, so nothing is reset and nothing is announced.
    calls.ApplyServerIntercomConfig(nullptr);
    EXPECT_TRUE(TakeSignals().empty());
}

TEST_F(QmlBridgeServersTest, QmlSendsTheIntercomValuesButNoUndefinedOperationMode)
{
    // A record without operation modes: sending the edit must not turn them
    // into some mode the server never had.
    RestApi::ServerIntercomConfig received;
    // The one value from the server that has to survive the edit: it must come back as 60 next to
    // the 90 that QML writes.
    received.statisticsRecordsMaxDaysAlive = 60;
    bridge->setServerIntercomConfig(received);
    Qml(QStringLiteral("_qml_bridge.serverIntercomConfig.auditRecordsMaxDaysAlive = 90;"
                       "_qml_bridge.updateServerIntercomConfig()"));
    // Both operation modes are left unset, so they are absent from the expected request. The other
    // fields carry the defaults the bridge filled in when the record arrived without them.
    RestApi::ServerIntercomConfig sent;
    sent.showOnAirInVx6xxThGroup = false;
    sent.showReplicationMasterNameInGroup = false;
    sent.incomingConnectionIndication = OrvanelCommon::EIncomingConnectionIndication(0);
    sent.dynamicConnectionAliveTimeMin = 1;
    sent.statisticsRecordsMaxDaysAlive = 60;
    sent.auditRecordsMaxDaysAlive = 90;
    sent.permissibleMixingTimeExceededAlarm = 300;
    sent.criticalMixingTimeExceededAlarm = 800;
    EXPECT_EQ(TakeRequests(), (Texts{"SetServerIntercomConfig(" + Json(sent) + ")"}));

    // Modes QML chose go out in the server's numbering.
    Qml(QStringLiteral("_qml_bridge.serverIntercomConfig.defaultAbonentOperationMode = 1;"
                       "_qml_bridge.serverIntercomConfig.defaultIgsOperationMode = 6;"
                       "_qml_bridge.serverIntercomConfig.incomingConnectionIndication = 1;"
                       "_qml_bridge.updateServerIntercomConfig()"));
    // The numbering differs here: QML's 1 goes out as the server's 0, while 6 is the same on both
    // sides. Sending the QML number unconverted would pick another mode.
    sent.defaultAbonentOperationMode = OrvanelCommon::IntercomOperationMode(0);
    sent.defaultIgsOperationMode = OrvanelCommon::IntercomOperationMode(6);
    sent.incomingConnectionIndication = OrvanelCommon::EIncomingConnectionIndication(1);
    EXPECT_EQ(TakeRequests(), (Texts{"SetServerIntercomConfig(" + Json(sent) + ")"}));
}

// A value QML writes into the mixer or intercom configuration that is no
// unsigned 32-bit number (negative, too large, not a number) never reaches a
// request wrapped into a huge one: nothing is sent and the request fails,
// naming the value. The largest value that fits goes out as written.
TEST_F(QmlBridgeServersTest, QmlValuesThatAreNoUnsignedNumberSendNothingAndFailTheRequest)
{
    struct Case
    {
        const char* object;
        const char* property;
        const char* written;
        const char* shown; // how the refusal names the value
    };
    // The unsigned fields of both configurations. Each is combined with each refused value below,
    // which makes 7 times 3, or 21 rounds.
    const char* const properties[][2] = {
        {"serverIntercomConfig", "dynamicConnectionAliveTimeMin"},
        {"serverIntercomConfig", "statisticsRecordsMaxDaysAlive"},
        {"serverIntercomConfig", "auditRecordsMaxDaysAlive"},
        {"serverIntercomConfig", "permissibleMixingTimeExceededAlarm"},
        {"serverIntercomConfig", "criticalMixingTimeExceededAlarm"},
        {"mixerConfig", "sine1Freq"},
        {"mixerConfig", "sine2Freq"},
    };
    // The second text is how the message shows the value. 4294967296 is 2^32, the first number
    // that no longer fits, and NaN appears as the lowest signed 64-bit number.
    const char* const refusedValues[][2] = {
        {"-5", "-5"},
        {"4294967296", "4294967296"},
        {"NaN", "-9223372036854775808"},
    };
    std::vector<Case> cases;
    for (const auto& property : properties)
        for (const auto& value : refusedValues)
            cases.push_back({property[0], property[1], value[0], value[1]});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.property) + " = " + c.written);
        // Starts from the values a new bridge holds.
        bridge->setServerIntercomConfig(RestApi::ServerIntercomConfig());
        // Without the reset of both objects, a bad value from the round before could be refused
        // again and named in this round's message.
        bridge->setMixerConfig(RestApi::MixerConfig());
        TakeSignals();
        const bool intercom = std::string(c.object) == "serverIntercomConfig";
        // All four places are filled in one call, which gives for example
        // "_qml_bridge.mixerConfig.sine1Freq = -5; _qml_bridge.updateMixerConfig()". Values are
        // pasted in as source text, so that NaN reaches QML as a number and not as a string.
        Qml(QStringLiteral("_qml_bridge.%1.%2 = %3; _qml_bridge.%4()")
                .arg(QString::fromLatin1(c.object), QString::fromLatin1(c.property), QString::fromLatin1(c.written),
                     intercom ? QStringLiteral("updateServerIntercomConfig") : QStringLiteral("updateMixerConfig")));
        EXPECT_TRUE(TakeRequests().empty());
        const std::string detail = std::string(c.property) + " must be from 0 to 4294967295, not " + c.shown;
        // Writing the property may emit signals of its own, so only the last entry is compared.
        // The ASSERT keeps back() from being called on an empty list.
        const Texts seen = TakeSignals();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), "requestFailed(-1,Invalid value," + detail + ")");
        // The same refusal is also added to the bridge's error lines. Only the end is compared,
        // because the line may begin with something else.
        EXPECT_TRUE(bridge->ErrorLines().back().endsWith(QString::fromStdString("Invalid value: " + detail)));
    }

    // Two bad values at once are both named; the largest value that fits,
    // also one beyond a signed number, goes out as written.
    Qml(QStringLiteral("_qml_bridge.mixerConfig.sine1Freq = -1; _qml_bridge.mixerConfig.sine2Freq = -2;"
                       "_qml_bridge.updateMixerConfig()"));
    EXPECT_TRUE(TakeRequests().empty());
    // The details are joined with "; " into a single failure, so checking does not stop at the
    // first bad value.
    EXPECT_EQ(TakeSignals().back(), "requestFailed(-1,Invalid value,sine1Freq must be from 0 to 4294967295, not -1; "
                                    "sine2Freq must be from 0 to 4294967295, not -2)");
    Qml(QStringLiteral("_qml_bridge.mixerConfig.sine1Freq = 4294967295; _qml_bridge.mixerConfig.sine2Freq = 0;"
                       "_qml_bridge.updateMixerConfig()"));
    RestApi::MixerConfig sent;
    // 2^32 - 1, which is above the signed maximum of 2147483647. Zero, the other end of the range,
    // goes out in the same request.
    sent.sine1Freq = 4294967295u;
    sent.sine2Freq = 0;
    sent.sine1dBFS = 0;
    sent.sine2dBFS = 0;
    sent.channelsCycleStatisticsEnabled = false;
    EXPECT_EQ(TakeRequests(), (Texts{"SetMixerConfig(" + Json(sent) + ")"}));
}

// A lifetime the server sends beyond the signed range is shown and sent back
// as it came, never as a negative number.
TEST_F(QmlBridgeServersTest, AServerValueBeyondTheSignedRangeComesBackUnchanged)
{
    RestApi::ServerIntercomConfig received;
    // Kept in a signed 32-bit number, this would turn into 3000000000 - 4294967296 = -1294967296.
    received.dynamicConnectionAliveTimeMin = 3000000000u;
    bridge->setServerIntercomConfig(received);
    // Read as a 64-bit number, since toInt could not hold it.
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.serverIntercomConfig.dynamicConnectionAliveTimeMin")).toLongLong(),
              3000000000LL);
    Qml(QStringLiteral("_qml_bridge.updateServerIntercomConfig()"));
    const Texts sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    // Looks for the one field in the text, because the rest of the request consists of defaults
    // that do not matter here.
    EXPECT_NE(sent.front().find("\"DynamicConnectionAliveTimeMin\":3000000000"), std::string::npos) << sent.front();
}

// Goes through three states: 1 equals the initial mode and emits nothing, 0 is a change, and a
// record without a mode gives 2, which is a change again. The two signals at the end belong to the
// last two steps.
TEST_F(QmlBridgeServersTest, TheDectModeFollowsTheRecordAndAMissingModeIsUndefined)
{
    IQmlBridgeCalls& calls = *bridge;
    RestApi::DectConfig record;
    record.registrationMode = OrvanelCommon::DectRegistrationMode(1);
    calls.ApplyDectConfig(std::make_shared<const RestApi::DectConfig>(record));
    EXPECT_TRUE(TakeSignals().empty()) << "Direct from the start";
    record.registrationMode = OrvanelCommon::DectRegistrationMode(0);
    calls.ApplyDectConfig(std::make_shared<const RestApi::DectConfig>(record));
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.dectRegistrationMode")).toInt(), 0);
    calls.ApplyDectConfig(std::make_shared<const RestApi::DectConfig>());
    EXPECT_EQ(Qml(QStringLiteral("_qml_bridge.dectRegistrationMode")).toInt(), 2);
    EXPECT_EQ(TakeSignals(), (Texts{"dectRegistrationModeChanged()", "dectRegistrationModeChanged()"}));
}

// The same map is set twice and announced once, so the bridge compares the contents. QML then
// reads an entry of the map like a property.
TEST_F(QmlBridgeServersTest, ThePasswordPolicyIsAnnouncedOnlyWhenItDiffers)
{
    IQmlBridgeCalls& calls = *bridge;
    const QVariantMap policy{{QStringLiteral("HideLiterals"), true}, {QStringLiteral("ShowLastLiteral"), true}};
    calls.setPasswordPolicyConfig(policy);
    calls.setPasswordPolicyConfig(policy);
    EXPECT_EQ(TakeSignals(), (Texts{"passwordPolicyConfigChanged()"}));
    EXPECT_TRUE(Qml(QStringLiteral("_qml_bridge.passwordPolicyConfig.ShowLastLiteral")).toBool());
}

// A byte covers eight rows of one column, so a region holds the width times the height divided by
// 8 and rounded up. For 2 by 9 that is 2 * 2 = 4, and the last two of six bytes are cut off. For 3
// by 16 there is room for six, but the two given are passed on without padding. A width or height
// of zero or less holds nothing.
TEST_F(QmlBridgeServersTest, AScreenRegionPassesOnAtMostTheBytesItsSizeHolds)
{
    struct Case
    {
        int width;
        int height;
        std::vector<std::uint8_t> data;
        std::string list;
    };
    const Case cases[] = {
        {2, 8, {0x01, 0xFF}, "[1 -1]"},
        {2, 9, {1, 2, 3, 4, 5, 6}, "[1 2 3 4]"},
        {3, 16, {0x80, 0x7F}, "[-128 127]"},
        {0, 8, {1, 2}, "[]"},
        {-4, 8, {1, 2}, "[]"},
        {4, -1, {1, 2}, "[]"},
        {8, 64, {}, "[]"},
    };
    IQmlBridgeCalls& calls = *bridge;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        calls.setScreenRegionData(QStringLiteral("D1"), 3, 5, 6, c.width, c.height, c.data);
        // The signal is emitted even when the list is empty, and it repeats the width and height
        // as given, negative ones too. A receiver therefore cannot rely on the list matching the
        // size.
        EXPECT_EQ(TakeSignals(), (Texts{"screenRegionUpdated(D1,3,5,6," + std::to_string(c.width) + "," +
                                        std::to_string(c.height) + "," + c.list + ")"}));
    }
}
} // namespace
} // namespace OrvAdmin::testdouble
