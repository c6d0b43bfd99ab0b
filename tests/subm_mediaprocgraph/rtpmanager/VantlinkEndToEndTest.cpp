// Audio-interface units end to end on loopback: discovery of two simulated
// units, their listing in the audio system, a capture and a playback device
// of one unit sharing its link, and real RTP both ways through the RTP
// manager, a sequence jump, Stop and Deinit.

#include "audiodevs/AudioDeviceInitSettingsVantlink.h"
#include "audiodevs/IAudioCaptureDevice.h"
#include "audiodevs/IAudioPlaybackDevice.h"
#include "audiodevs/system/AudioSystem.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "net/NetManagerFactory.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpPcmPayload.h"
#include "rtpmanager/RtpAudioLink.h"
#include "rtpmanager/RtpTestPackets.h"

#include "../../subm_libmediaelem/audiodevs/vantlink/VantlinkTestUnits.h"
#include "../../subm_libmediaelem/audiodevs/winmm/FakeWaveAudio.h"
#include "EnvTestDebugLog.h"
#include "TestTempDir.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <mutex>

namespace
{
using media::AudioDeviceRef;
using media::AudioDeviceType;
using media::AudioDriverType;
using media::AudioFormat;
using media::CodecType;

struct RunCase
{
    const char* name;
    std::uint32_t freq;
    std::uint32_t audioProtocol;
    std::uint8_t payloadType;
    int first; // last byte of the first unit's address (4k + 3)
};

class VantlinkEndToEndTest : public ::testing::TestWithParam<RunCase>
{
protected:
    void SetUp() override
    {
        Network::RegisterRtpAudioLinkFactory();
        m_netManager.reset(Network::CreateNetManager(L"UnitTest", true, 1, false));
    }
    void TearDown() override { Vantlink::SetRtpAudioLinkFactory({}); }

    size_t Logged(const wchar_t* text) const
    {
        size_t count = 0;
        for (const auto& record : m_log->Records())
            count += record.text.find(text) != std::wstring::npos ? 1 : 0;
        return count;
    }

    std::shared_ptr<envtest::RecordingDebugLog> m_log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog m_scopedLog{m_log};
    testsupport::TempDir m_dir;
    wavetest::ScopedFakeWaveAudio m_layer{wavetest::FileConfig(m_dir / "out.raw", m_dir / "in.raw")};
    unittest::ScopedUnitTiming m_timing{unittest::EveryHostAnsweredTiming()};
    std::unique_ptr<Network::INetManager> m_netManager;
};

TEST_P(VantlinkEndToEndTest, AudioBothWaysThroughOneSharedLink)
{
    const RunCase& run = GetParam();
    unittest::UnitConfig config;
    config.unitId = L"alpha";
    config.inputs = 2;
    config.outputs = 2;
    config.deviceFreq = run.freq;
    config.audioProtocol = run.audioProtocol;
    unittest::UnitConfig other;
    other.unitId = L"beta";
    other.unitType = L"VX3";
    // The second unit and the host addresses lie in the same block.
    ASSERT_LE(run.first + 4, testsupport::kUnitEndToEndBlock.last);
    ASSERT_GE(run.first - 1, testsupport::kUnitEndToEndBlock.first);
    auto alpha = vantlinktest::MakeTestUnit(*m_netManager, run.first, config);
    auto beta = vantlinktest::MakeTestUnit(*m_netManager, run.first + 4, other);
    const std::string unitIp = "127.0.0." + std::to_string(run.first);
    rtptest::UdpEndpoint output0(unitIp.c_str(), 5004);
    rtptest::UdpEndpoint output1(unitIp.c_str(), 5006);
    rtptest::UdpEndpoint input(unitIp.c_str(), 0);
    ASSERT_TRUE(output0.IsBound() && output1.IsBound() && input.IsBound());

    media::AudioSystem system;
    system.SetVantlinkAdapterLister(vantlinktest::HostsOf({&alpha, &beta}));
    std::vector<AudioDeviceRef> listed;
    system.GetCaptureDevices(listed, {AudioDriverType::Vantlink}, true);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].Name, L"alpha");
    EXPECT_EQ(listed[1].Name, L"beta");

    // Capture takes the unit's second input (device channels 2 and 3),
    // playback feeds its first output.
    auto capture = system.CreateCaptureDevice(AudioDriverType::Vantlink);
    auto playback = system.CreatePlaybackDevice(AudioDriverType::Vantlink);
    auto captureSettings = system.CreateInitSettings(AudioDriverType::Vantlink);
    captureSettings->Name = L"alpha";
    captureSettings->Format = AudioFormat(CodecType::PCM32Float, run.freq, 2);
    captureSettings->AsVantlink()->LocalJsonPort = testsupport::FreeUdpPort();
    captureSettings->AsVantlink()->Channels = {{2, 3}};
    auto playbackSettings = system.CreateInitSettings(AudioDriverType::Vantlink);
    playbackSettings->Name = L"alpha";
    playbackSettings->Format = AudioFormat(CodecType::PCM32Float, run.freq, 2);
    ASSERT_TRUE(capture->Init(*captureSettings).IsOk());
    ASSERT_TRUE(playback->Init(*playbackSettings).IsOk());

    std::mutex mutex;
    std::vector<float> lastCaptured;
    capture->SetDataCallback([&](uint8_t* data, uint64_t size) {
        std::lock_guard<std::mutex> lock(mutex);
        lastCaptured.assign(reinterpret_cast<float*>(data), reinterpret_cast<float*>(data + size));
    });
    playback->SetDataCallback([&](uint8_t* data, uint64_t size) -> uint64_t {
        float* frames = reinterpret_cast<float*>(data);
        for (uint64_t i = 0; i < size / 8; ++i)
        {
            frames[2 * i] = 0.5f;
            frames[2 * i + 1] = -0.25f;
        }
        return size;
    });
    ErrInfo err = capture->Start();
    ASSERT_TRUE(err.IsOk()) << err.GetText();
    ASSERT_TRUE(playback->Start().IsOk());

    // The unit acknowledges "set_inputs" before its worker has read it.
    auto routed = [&] {
        const auto destinations = alpha.control->InputDestinations();
        return destinations.size() == 2 && destinations[0].IsSet() && destinations[1].IsSet();
    };
    ASSERT_TRUE(testsupport::WaitFor(routed));
    const std::vector<Network::SockAddr> destinations = alpha.control->InputDestinations();
    const std::string hostIp = "127.0.0." + std::to_string(run.first - 1);

    // One period at a time: both inputs, then the host's answer on output 0.
    std::uint16_t seq = 1000;
    std::uint32_t ts = 0;
    auto period = [&](std::uint16_t number) {
        EXPECT_TRUE(input.SendTo(hostIp.c_str(), destinations[0].GetPort(),
                                 *rtptest::StereoPacket(run.payloadType, number, ts, 192, 0.1f, -0.1f)));
        EXPECT_TRUE(input.SendTo(hostIp.c_str(), destinations[1].GetPort(),
                                 *rtptest::StereoPacket(run.payloadType, number, ts, 192, 0.3f, -0.3f)));
        ts += 192;
        std::unique_ptr<Network::Packet> sent = output0.Receive();
        std::unique_ptr<Network::Packet> silent = output1.Receive();
        EXPECT_TRUE(sent && silent);
        return sent;
    };
    std::unique_ptr<Network::Packet> last;
    for (int i = 0; i < 8; ++i)
        last = period(seq++);
    ASSERT_TRUE(last);
    EXPECT_EQ(Network::RtpHeader(last->GetData()).GetPayloadType(), run.payloadType);
    std::vector<float> left(192), right(192);
    ASSERT_EQ(Network::ReadRtpPcmSamples(*last, left.data(), 0, 1, 0, 192), 192u);
    ASSERT_EQ(Network::ReadRtpPcmSamples(*last, right.data(), 1, 1, 0, 192), 192u);
    EXPECT_NEAR(left[0], 0.5f, 1e-4);
    EXPECT_NEAR(right[191], -0.25f, 1e-4);
    {
        std::lock_guard<std::mutex> lock(mutex);
        ASSERT_EQ(lastCaptured.size(), 2u * 192u);
        EXPECT_NEAR(lastCaptured[0], 0.3f, 1e-4);
        EXPECT_NEAR(lastCaptured[383], -0.3f, 1e-4);
    }
    EXPECT_EQ(Logged(L"RTP sync LOCK"), 1u);

    // A jump of the unit's sequence numbers: sync is lost and found again.
    seq = static_cast<std::uint16_t>(seq + 500);
    for (int i = 0; i < 4; ++i)
        period(seq++);
    EXPECT_EQ(Logged(L"RTP sync LOST"), 1u);
    EXPECT_EQ(Logged(L"RTP sync LOCK"), 2u);
    EXPECT_LT(m_log->Records().size(), 1000u);

    capture->Stop();
    playback->Stop();
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return alpha.control->InputDestinations() == std::vector<Network::SockAddr>(2); })); // inputs "off"
    capture->Deinit();
    playback->Deinit();
    EXPECT_EQ(capture->GetState(), media::AudioDeviceState::Created);
    EXPECT_EQ(alpha.control->Count(L"get_dev_info"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rates, VantlinkEndToEndTest,
                         ::testing::Values(RunCase{"At48kHzProtocol2", 48000, 2, 100,
                                                   testsupport::InBlock(testsupport::kUnitEndToEndBlock, 67)},
                                           RunCase{"At44kHzProtocol1", 44100, 1, 74,
                                                   testsupport::InBlock(testsupport::kUnitEndToEndBlock, 75)}),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });
} // namespace
