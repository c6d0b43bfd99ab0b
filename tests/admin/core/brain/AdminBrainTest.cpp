/*
 * Runs a whole administrator brain through its life cycle and checks what it leaves in storage,
 * what it asks of the audio terminal and which threads and sockets remain. Initial values go in
 * through MakeBrain and take effect at InitBrain, so each scenario is prepared before Init. Audio
 * is checked as an exact list of recorded calls, so order and extra calls matter as much as
 * content. Tests about a running brain clear that list after StartBrain, to see only what their
 * own step causes.
 */
#include "BrainFixture.h"

#include <chrono>
#include <cwctype>
#include <filesystem>
#include <iterator>

#include "WaitFor.h"
#include "brain/ControllerId.h"
#include "net/INetManager.h"
#include "storage/IKeyStorage.h"

namespace OrvAdmin::testdouble
{
namespace
{
class BrainTest : public BrainFixture
{
};

// Accepts exactly eight characters, digits or capital A to F: "0A1B2C3D" passes, "0a1b2c3d" and
// "0A1B2C3" do not.
bool IsShortId(const std::wstring& id)
{
    if (id.size() != 8)
        return false;
    for (wchar_t c : id)
        if (!std::iswdigit(c) && !(c >= L'A' && c <= L'F'))
            return false;
    return true;
}

// Has an id but no window: Run returns 0 at once and lets both arguments go, so the registration
// tests need no Qt application.
class TestGuiController final : public IAdminGuiController
{
public:
    using IAdminGuiController::IAdminGuiController;
    int Run(std::unique_ptr<QGuiApplication>&&, std::unique_ptr<QtCommon::UiDebugLogSniffer>&&) override { return 0; }
};

// The brain offers an id to its factory, but the controller decides which one it reports. Only
// GuiWithGivenId takes the offered one; the others force an id that must be refused.
IAdminGuiController* GuiWithId0(AdminBrain&, int) { return new TestGuiController(0); }
IAdminGuiController* GuiWithGivenId(AdminBrain&, int id) { return new TestGuiController(id); }
IAdminGuiController* GuiWithRestId(AdminBrain&, int) { return new TestGuiController(2); }

TEST_F(BrainTest, FirstStartStoresOneDefaultConnectionAndSelectsIt)
{
    MakeBrain();
    InitBrain();
    Storage::KeyValuePairs connections;
    ASSERT_TRUE(Store().GetKeyValuesByType(ServerConnectionTypeId, connections));
    ASSERT_EQ(connections.size(), 1u);
    const std::wstring id = connections.front().first;
    EXPECT_TRUE(IsShortId(id)) << id;
    // The id cannot be known beforehand, so it is taken from the stored record; every other member
    // must equal the defaults.
    ServerConnection expected;
    expected.SetDefaults();
    expected.Id = id;
    EXPECT_EQ(Storage::CastValue<ServerConnectionValue>(connections.front().second)->Payload(), expected);
    ASSERT_TRUE(StoredConfig());
    EXPECT_EQ(StoredConfig()->Payload().ServerConnectionId, id);

    // The whole start-up sequence in order: queue sizes before the devices, the packet pipe
    // manager last.
    EXPECT_EQ(audio->Calls(), (std::vector<std::wstring>{L"SetQueueParams 50 50 2 1 aec=on",
                                                         L"SetPlaybackDevice Default", L"SetCaptureDevice Default",
                                                         L"SetPacketPipeManager"}));
    EXPECT_TRUE(audio->Get().pipeManagerSet);
    EXPECT_TRUE(brain->GetPacketPipeManager());
    EXPECT_EQ(brain->GetRestClient(), rest.get());
}

TEST_F(BrainTest, StoredConnectionsWithoutConfigGetAConfigSelectingNone)
{
    // Two stored connections keep the default one from being added, and neither of them is picked
    // in its place.
    MakeBrain({{L"C1", Connection(L"C1", L"127.0.0.1", 9001)}, {L"C2", Connection(L"C2", L"127.0.0.2", 9002)}});
    InitBrain();
    Storage::KeyValuePairs connections;
    ASSERT_TRUE(Store().GetKeyValuesByType(ServerConnectionTypeId, connections));
    EXPECT_EQ(connections.size(), 2u);
    ASSERT_TRUE(StoredConfig());
    EXPECT_TRUE(StoredConfig()->Payload().ServerConnectionId.empty());
}

TEST_F(BrainTest, ASelectedConnectionThatIsGoneIsDeselected)
{
    // No stored key matches "GONE". C1 is present but must not be selected instead.
    MakeBrain({{L"C1", Connection(L"C1", L"127.0.0.1", 9001)}, {kAdminConfigKey, ConfigSelecting(L"GONE")}});
    InitBrain();
    EXPECT_TRUE(StoredConfig()->Payload().ServerConnectionId.empty());
    Storage::KeyValuePairs connections;
    ASSERT_TRUE(Store().GetKeyValuesByType(ServerConnectionTypeId, connections));
    EXPECT_EQ(connections.size(), 1u) << "no connection is added";
}

TEST_F(BrainTest, ASelectedConnectionThatIsStoredStaysSelectedAndUnwritten)
{
    auto config = ConfigSelecting(L"C1");
    MakeBrain({{L"C1", Connection(L"C1", L"127.0.0.1", 9001)}, {kAdminConfigKey, config}});
    InitBrain();
    // Compares the pointers, not the contents, so writing back even an equal copy would fail here.
    EXPECT_EQ(StoredConfig(), config) << "nothing to repair: the same value stays";
}

TEST_F(BrainTest, AnAudioDeviceThatIsGoneIsReplacedByTheDefault)
{
    // Only the output device is missing. The input device and the 80 ms record queue are set to
    // values of their own to show that the repair leaves the rest of the configuration alone.
    auto config = ConfigSelecting(L"");
    config->Payload().OutputAudioDevice = {L"Speaker that was unplugged", media::AudioDeviceType::Playback,
                                           media::AudioDriverType::Platform};
    // The emulated sine source is always present.
    config->Payload().InputAudioDevice = {L"Sinus", media::AudioDeviceType::Capture, media::AudioDriverType::Emulation};
    config->Payload().RecordQueueSizeMs = 80;
    MakeBrain({{kAdminConfigKey, config}});
    InitBrain();
    const AdminConfig& stored = StoredConfig()->Payload();
    EXPECT_EQ(stored.OutputAudioDevice,
              (media::AudioDeviceRef{L"Default", media::AudioDeviceType::Playback, media::AudioDriverType::Platform}));
    EXPECT_EQ(stored.InputAudioDevice, config->Payload().InputAudioDevice);
    EXPECT_EQ(stored.RecordQueueSizeMs, 80u);
    // The first number is the record queue and the second the playback queue, so the stored 80
    // gives "80 50".
    EXPECT_EQ(audio->Calls(), (std::vector<std::wstring>{L"SetQueueParams 80 50 2 1 aec=on",
                                                         L"SetPlaybackDevice Default", L"SetCaptureDevice Sinus",
                                                         L"SetPacketPipeManager"}));
}

TEST_F(BrainTest, TheConfigurationSurvivesARestart)
{
    MakeBrain();
    InitBrain();
    const std::wstring id = StoredConfig()->Payload().ServerConnectionId;
    // Ends the brain but not the fixture's folder, so the second brain, made without initial
    // values, can only know the id from what the first one wrote.
    EndBrain();
    MakeBrain();
    InitBrain();
    EXPECT_EQ(StoredConfig()->Payload().ServerConnectionId, id);
    Storage::KeyValuePairs connections;
    ASSERT_TRUE(Store().GetKeyValuesByType(ServerConnectionTypeId, connections));
    EXPECT_EQ(connections.size(), 1u);
}

TEST_F(BrainTest, TheGuiControllerIsRegisteredOnlyUnderAFreeNonZeroId)
{
    struct Case
    {
        GuiControllerFactory factory;
        bool registered;
    };
    // Besides id 0 and a missing factory, id 2 is refused although it is not zero.
    const Case cases[] = {{&GuiWithGivenId, true}, {&GuiWithId0, false}, {&GuiWithRestId, false}, {nullptr, false}};
    for (const Case& c : cases)
    {
        MakeBrain();
        // The factory has to be in place before Init, since the controller is looked up right
        // after it.
        brain->SetGuiControllerFactory(c.factory);
        InitBrain();
        EXPECT_EQ(brain->GetGuiController() != nullptr, c.registered);
        if (c.registered)
        {
            EXPECT_EQ(brain->GetGuiController()->GetControllerId(), static_cast<int32_t>(ControllerId::Gui));
        }
        EndBrain();
    }
}

// The threads of this process, as the kernel lists them.
std::size_t BrainTestThreadCount()
{
    // Linux lists one directory entry per thread here. The count is a snapshot and includes the
    // calling thread.
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(tasks, std::filesystem::directory_iterator()));
}

// The brain's socket manager runs before the controllers exist, keeps
// running until they are gone, and goes with the brain.
TEST_F(BrainTest, TheSocketManagerRunsBeforeItsUsersAndEndsAfterThem)
{
    MakeBrain();
    // This reference keeps the manager alive past the controllers, so its state can still be asked
    // after Deinit.
    std::shared_ptr<Network::INetManager> manager = brain->GetNetManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsStarted());
    InitBrain();
    StartBrain();
    EXPECT_TRUE(manager->IsStarted());
    StopAndDeinit(); // the controllers are gone
    EXPECT_TRUE(manager->IsStarted());
    // With the manager still running, a count of zero shows that its users closed their sockets
    // themselves.
    EXPECT_EQ(manager->GetNumSockets(), 0u);

    // The test's own reference must go before the brain does, or the weak pointer could not
    // expire.
    const std::weak_ptr<Network::INetManager> watched = manager;
    manager.reset();
    EndBrain();
    EXPECT_TRUE(watched.expired());
}

TEST_F(BrainTest, ASecondLifeCycleLeavesNoThreadBehind)
{
    std::size_t running = 0;
    const auto cycle = [&]
    {
        MakeBrain();
        InitBrain();
        StartBrain();
        // Taken while the brain runs. The second cycle overwrites it, so the comparison below uses
        // that cycle's count.
        running = BrainTestThreadCount();
        EndBrain();
    };
    cycle(); // starts what the process keeps for good (the shared timer thread)
    const std::size_t afterFirst = BrainTestThreadCount();
    cycle();
    EXPECT_GT(running, afterFirst) << "a running brain has threads of its own";
    // Polled for up to 30 seconds, because a thread that is just ending may still be listed. The
    // count must come back to exactly the earlier one.
    EXPECT_TRUE(testsupport::WaitFor([&] { return BrainTestThreadCount() == afterFirst; }, std::chrono::seconds(30)))
        << BrainTestThreadCount() << " threads, " << afterFirst << " after the first cycle";
}

TEST_F(BrainTest, DeinitStopsTheAudioStepByStep)
{
    MakeBrain();
    InitBrain();
    StartBrain();
    // Drops the calls of Init and Start, leaving only those of the shutdown.
    audio->Clear();
    StopAndDeinit();
    EXPECT_EQ(audio->Calls(), (std::vector<std::wstring>{L"Stop verbose"}));
}

TEST_F(BrainTest, AudioFollowsTheConfiguration)
{
    MakeBrain();
    InitBrain();
    StartBrain();
    audio->Clear();
    // A change that has nothing to do with audio must not touch the terminal, or switching the
    // language would disturb the sound.
    EditConfig([](AdminConfig& config) { config.Language = OrvanelCommon::UiLanguage::Ru; });
    EXPECT_TRUE(audio->Calls().empty());
    EditConfig(
        [](AdminConfig& config)
        {
            config.OutputAudioDevice = {L"Null", media::AudioDeviceType::Playback, media::AudioDriverType::Emulation};
            config.PlaybackQueueSizeMs = 70;
        });
    // Only what changed is applied: the capture device is not set again, and the queue call
    // carries the unchanged 50 with the new 70. Here the device comes before the queue sizes, the
    // reverse of start-up.
    EXPECT_EQ(audio->Calls(), (std::vector<std::wstring>{L"SetPlaybackDevice Null", L"SetQueueParams 50 70 2 1 aec=on"}));
}
} // namespace
} // namespace OrvAdmin::testdouble
