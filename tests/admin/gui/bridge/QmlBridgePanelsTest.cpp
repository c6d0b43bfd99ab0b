// Remote panels and local playback through the bridge: the panel actions QML
// emits reach the brain as button events, monitoring requests go out only
// for a user above Operator on an Active server, QML-made regions and
// cleared screens are announced, and the loudspeaker is muted.

#include "BridgeFixture.h"

#include "brain/AdminEvents.h"
#include "json/JsonValue.h"
#include "rest_api/MonitorDeviceInfo.h"
#include "rest_client/RestPollState.h"
#include "rtp/RtpAudioClient.h"

#include <mutex>

namespace OrvAdmin::testdouble
{
namespace
{
// A started brain, whose button events (22) are recorded as "device
// button direction action".
class QmlBridgePanelsTest : public BridgeFixture
{
protected:
    // Needs the started brain, because the events are delivered by the brain's thread.
    QmlBridgePanelsTest() : BridgeFixture(true)
    {
        // The subscription is for this one event id, which is what makes the static_cast to
        // DeviceButtonEvent valid. The handler captures the fixture, so it has to be gone before
        // the fixture's members are.
        m_subscription = Brain().Subscribe(DeviceButtonEvent::kEventId, [this](const Sync::Event& event) {
            const DeviceButtonData& data = static_cast<const DeviceButtonEvent&>(event).m_data;
            // The handler runs on the brain thread while the test reads the list on its own.
            std::lock_guard<std::mutex> lock(m_lock);
            m_buttons.push_back(WideToUtf8(data.DeviceId) + " " + std::to_string(data.ButtonId) + " " +
                                std::to_string(data.Direction) + " " + std::to_string(data.Action));
        });
        // Start-up may already have sent requests or emitted signals; dropping them lets a test
        // compare complete lists.
        TakeRequests();
        TakeSignals();
    }
    // Runs before the members and the base class are destroyed, so no event can reach the list or
    // the lock after they are gone, and the brain is still there to take the call.
    ~QmlBridgePanelsTest() override { (void)Brain().Unsubscribe(m_subscription); }

    // The button events so far, once the brain has handled what was posted
    // before; forgets them.
    Texts TakeButtons()
    {
        // An empty function run synchronously serves as a barrier. It has to come before the lock:
        // with the lock held, a handler still waiting for it would block the brain thread, and
        // this call would wait forever.
        Brain().DoVoidFuncSync([] {});
        std::lock_guard<std::mutex> lock(m_lock);
        return std::exchange(m_buttons, {});
    }

    // Starts from a fresh poll record, so everything except server A's state is at its default and
    // A is the current server the bridge judges by.
    void SetServerA(int state)
    {
        OrvanelCommon::RestPollState poll;
        poll.ServerStateA = state;
        bridge->setRedundancyState(poll);
        TakeRequests(); // the password policy of a newly active server
    }

private:
    // Guards m_buttons, which two threads use.
    std::mutex m_lock;
    Texts m_buttons;
    Sync::SubscriptionHandle m_subscription;
};

// The expected text goes through the record's own ToJson, so it follows the field names and their
// order without repeating them here.
std::string MonitorJson(const wchar_t* deviceId, OrvanelCommon::MonitoredState state)
{
    RestApi::MonitorDeviceInfo info;
    info.deviceId = deviceId;
    info.monitoredState = state;
    JSON::Value value;
    info.ToJson(value);
    return WideToUtf8(value.ToString());
}

// Calling a signal as a function in QML emits it, just as a panel in a view does. The first two
// actions differ only in the screen, 3 and 7, and both arrive as "D1 2 1 0"; the other signals
// carry no screen. The remaining numbers keep their order of button, direction and action.
TEST_F(QmlBridgePanelsTest, PanelActionsFromQmlReachTheBrainAsButtonEventsWithoutTheScreen)
{
    const char* emitted[] = {
        "_qml_bridge.screenJoystickAction('D1', 3, 2, 1, 0)",
        "_qml_bridge.screenJoystickAction('D1', 7, 2, 1, 0)",
        "_qml_bridge.menuJoystickAction('D2', 4, 0, 1)",
        "_qml_bridge.gainJoystickAction('D3', 5, 1, 2)",
        "_qml_bridge.dialerButtonAction('D4', 11, 0, 3)",
    };
    for (const char* expression : emitted)
        Qml(QString::fromLatin1(expression));
    EXPECT_EQ(TakeButtons(), (Texts{"D1 2 1 0", "D1 2 1 0", "D2 4 0 1", "D3 5 1 2", "D4 11 0 3"}));
    EXPECT_TRUE(TakeRequests().empty());
}

// The result tells three outcomes apart: 0 when the bridge does not ask at all, -1 when the client
// refuses, and an id above 0 when the request went out. A refused request is still recorded, which
// is why those rows expect it in the list.
TEST_F(QmlBridgePanelsTest, MonitoringIsAskedForOnlyOnAnActiveServerByAUserAboveOperator)
{
    using OrvanelCommon::MonitoredState;
    struct Case
    {
        int serverState; // 0 inactive, 1 standby, 2 active
        int role;        // 1 operator, 2 coordinator, 3 admin
        bool refusing;
        const char* call;
        int result; // kSent: the client's id, which is above 0
        Texts sent;
    };
    const std::string start = "StartMonitorDevice(D1|" + MonitorJson(L"D1", MonitoredState::Monitored) + ")";
    const std::string stop = "StopMonitorDevice(D1|" + MonitorJson(L"D1", MonitoredState::NotMonitored) + ")";
    // A marker for the table, not an id to compare with: rows that carry it only require a result
    // above 0.
    constexpr int kSent = 1000;
    const Case cases[] = {
        {2, 3, false, "_qml_bridge.startMonitorDevice('D1')", kSent, {start}},
        {2, 2, false, "_qml_bridge.stopMonitorDevice('D1')", kSent, {stop}},
        {1, 3, false, "_qml_bridge.startMonitorDevice('D1')", 0, {}},
        {0, 3, false, "_qml_bridge.stopMonitorDevice('D1')", 0, {}},
        {2, 1, false, "_qml_bridge.startMonitorDevice('D1')", 0, {}},
        {2, 3, true, "_qml_bridge.startMonitorDevice('D1')", -1, {start}},
        {2, 3, true, "_qml_bridge.stopMonitorDevice('D1')", -1, {stop}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.call) + " state " + std::to_string(c.serverState) + " role " +
                     std::to_string(c.role));
        // The helper also empties the request list. Without that, the policy request caused by the
        // server becoming Active would be counted among the monitoring requests.
        SetServerA(c.serverState);
        bridge->setCurrentUserRole(c.role);
        rest->SetRefusing(c.refusing);
        const int result = Qml(QString::fromLatin1(c.call)).toInt();
        if (c.result == kSent)
            EXPECT_GT(result, 0);
        else
            EXPECT_EQ(result, c.result);
        EXPECT_EQ(TakeRequests(), c.sent);
    }
}

// The list of values and the screen number -1 come out exactly as QML gave them, and negative
// values keep their sign. Three calls give three signals in the order of the calls.
TEST_F(QmlBridgePanelsTest, QmlMadeRegionsAndClearedScreensAreAnnouncedAsGiven)
{
    Qml(QStringLiteral("_qml_bridge.updateScreenRegion('D1', 2, 8, 16, 4, 8, [1, -1, 127, -128])"));
    Qml(QStringLiteral("_qml_bridge.clearScreen('D1', -1)"));
    Qml(QStringLiteral("_qml_bridge.clearScreen('D2', 0)"));
    EXPECT_EQ(TakeSignals(), (Texts{"screenRegionUpdated(D1,2,8,16,4,8,[1 -1 127 -128])", "screenCleared(D1,-1)",
                                    "screenCleared(D2,0)"}));
}

// An intercom audio terminal that opens nothing, around a real client.
class ClientOnlyAudio final : public IRtpAudioControl
{
public:
    explicit ClientOnlyAudio(metrics::Registry& registry) : m_client(registry) {}
    void SetQueueParams(std::uint32_t, std::uint32_t, std::uint32_t,
                        const Media::AudioProcessing::AudioProcessorSettings&, std::uint32_t) override
    {
    }
    ErrInfo SetPlaybackDevice(const media::AudioDeviceRef&) override { return ErrInfo(ERR_HERE); }
    ErrInfo SetCaptureDevice(const media::AudioDeviceRef&) override { return ErrInfo(ERR_HERE); }
    void SetPacketPipeManager(std::shared_ptr<Network::PacketPipeManager>) override {}
    ErrInfo ResetRtp(const Orvanel::Core::ClientRtpParams&) override { return ErrInfo(ERR_HERE); }
    void Stop(bool) override {}
    // Points into this object, so the pointer is good only as long as the brain keeps the
    // terminal.
    Media::RtpAudioClient* GetClient() override { return &m_client; }

private:
    Media::RtpAudioClient m_client;
};

// The audio factory is used at Init, so this fixture has to ask for a started brain; otherwise
// there would be no client to mute.
class QmlBridgePlaybackTest : public BridgeFixture
{
protected:
    QmlBridgePlaybackTest()
        : BridgeFixture(true, [](metrics::Registry& registry) { return std::make_unique<ClientOnlyAudio>(registry); })
    {
    }
};

TEST_F(QmlBridgePlaybackTest, QmlMutesAndUnmutesTheClientsLoudspeaker)
{
    // The client the bridge should act on, fetched from the brain. The ASSERT ends the test on
    // null, before the pointer is used.
    Media::RtpAudioClient* client = Brain().GetRtpAudioClient();
    ASSERT_NE(client, nullptr);
    Qml(QStringLiteral("_qml_bridge.mutePlaybackAudio(true)"));
    // Read straight after the call without waiting for the brain thread, so muting must have taken
    // effect by the time the call returns.
    EXPECT_TRUE(client->IsPlaybackMuted());
    Qml(QStringLiteral("_qml_bridge.mutePlaybackAudio(false)"));
    EXPECT_FALSE(client->IsPlaybackMuted());
    // Before the server's RTP parameters the client has no playback
    // channel whose gain could change.
    Qml(QStringLiteral("_qml_bridge.setPlaybackGain(0.5)"));
    EXPECT_TRUE(client->GetPlaybackGains().empty());
}

// Does without the fixture to get the barest brain: no client factory, no audio factory, no Init.
// The calls must cope with a null audio client, and the monitoring call must return 0 before it
// needs a client. The bridge is declared after the brain and so is destroyed before it.
TEST(QmlBridgeWithoutAudioTest, MutingAndGainsDoNothing)
{
    testsupport::TempDir dir;
    Core::BaseBrainParams params;
    params.baseFolder = dir.Wide();
    AdminBrain brain(params, {}, RtpAudioControlFactory());
    Ui::QmlBridge bridge(brain);
    bridge.mutePlaybackAudio(true);
    bridge.setPlaybackGain(0.0f);
    EXPECT_EQ(brain.GetRtpAudioClient(), nullptr);
    EXPECT_EQ(bridge.startMonitorDevice(QStringLiteral("D1")), 0) << "no server is Active";
}
} // namespace
} // namespace OrvAdmin::testdouble
