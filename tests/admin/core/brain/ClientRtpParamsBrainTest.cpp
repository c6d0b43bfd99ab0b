/*
 * Follows the RTP parameters received from the server from StoreClientRtpParams to the audio
 * terminal. The brain combines them with the stored configuration, so the tests change either side
 * and count the "ResetRtp" calls that result. Values are stored and edited on the brain thread,
 * and each such call waits for its end, so the recorded calls can be checked straight afterwards.
 */
#include "BrainFixture.h"

#include "formats/OpusCodecParameters.h"
#include "json/CoreValueTypes.h"

namespace OrvAdmin::testdouble
{
namespace
{
using Orvanel::Core::ClientRtpParamsValue;

// The codec is PCM on purpose: a test that then finds Opus at the terminal knows the brain
// replaced it. Only the rate, the channel count and the server address vary.
std::shared_ptr<ClientRtpParamsValue> Params(uint32_t rate, uint32_t channels, const wchar_t* serverAddress)
{
    auto value = std::make_shared<ClientRtpParamsValue>();
    Orvanel::Core::ClientRtpParams& params = value->Payload();
    params.AudioFormat.Set(media::CodecType::PCM16Fixed, rate, channels, nullptr);
    EXPECT_TRUE(params.sendTransport.Address1.Set(serverAddress, 5004));
    EXPECT_TRUE(params.recvTransport.Address1.Set(L"127.0.0.1", 5006));
    return value;
}

class ClientRtpParamsBrainTest : public BrainFixture
{
protected:
    void Start()
    {
        MakeBrain();
        InitBrain();
        StartBrain();
        // Forgets the start-up calls, so the tests count from a running but quiet terminal.
        audio->Clear();
    }

    void StoreParams(std::shared_ptr<Storage::ValueBase> value)
    {
        OnBrainThread([&] { brain->StoreClientRtpParams(value, nullptr); });
    }

    // Counts the resets since the last Clear of the recorder, not since the start of the test.
    std::size_t Resets() const
    {
        std::size_t count = 0;
        for (const std::wstring& call : audio->Calls())
            count += call == L"ResetRtp";
        return count;
    }
};

TEST_F(ClientRtpParamsBrainTest, NewParametersResetRtpWithOpusAtTheReceivedRateAndChannels)
{
    Start();
    StoreParams(Params(48000, 1, L"127.0.0.11"));
    ASSERT_EQ(audio->Calls(), (std::vector<std::wstring>{L"ResetRtp"}));
    const Orvanel::Core::ClientRtpParams applied = *audio->Get().lastReset;
    EXPECT_EQ(applied.AudioFormat.GetCodecType(), media::CodecType::OPUS);
    EXPECT_EQ(applied.AudioFormat.GetSampleFreq(), 48000u);
    EXPECT_EQ(applied.AudioFormat.GetNumChans(), 1u);
    // Gives null for parameters of another codec, so the check below also proves their type.
    auto opus = std::dynamic_pointer_cast<media::OpusAudioCodecParameters>(applied.AudioFormat.GetCodecParameters());
    ASSERT_TRUE(opus);
    EXPECT_EQ(opus->FrameSize, media::kOpusFrameSize10ms);
    EXPECT_EQ(applied.sendTransport.Address1.ToString(), L"127.0.0.11:5004");

    // A new object with the same contents, so the comparison must be by value; the next one
    // differs only in its address and resets again.
    StoreParams(Params(48000, 1, L"127.0.0.11"));
    EXPECT_EQ(Resets(), 1u) << "equal parameters change nothing";
    StoreParams(Params(48000, 1, L"127.0.0.12"));
    EXPECT_EQ(Resets(), 2u);

    audio->Clear();
    // Null withdraws the parameters, which stops the audio instead of resetting it.
    OnBrainThread([&] { brain->StoreClientRtpParams(nullptr, nullptr); });
    EXPECT_EQ(audio->Calls(), (std::vector<std::wstring>{L"Stop"}));
}

TEST_F(ClientRtpParamsBrainTest, OnlyAChannelCountChangeOfTheConfigurationReappliesThem)
{
    Start();
    // Also brings the configuration to one channel, so that setting two further down is a real
    // change.
    EditConfig([](AdminConfig& config) { config.RtpAudioFormat.SetNumChans(1); });
    EXPECT_EQ(Resets(), 0u) << "nothing stored, nothing to apply";

    StoreParams(Params(16000, 2, L"127.0.0.11"));
    audio->Clear();
    EditConfig([](AdminConfig& config) { config.RtpAudioFormat.SetCodecType(media::CodecType::PCM24Fixed); });
    EditConfig([](AdminConfig& config) { config.RtpAudioFormat.SetSampleFreq(48000); });
    EXPECT_EQ(Resets(), 0u);
    // Resets although the received parameters already had two channels: the change in the
    // configuration is what counts.
    EditConfig([](AdminConfig& config) { config.RtpAudioFormat.SetNumChans(2); });
    EXPECT_EQ(Resets(), 1u);
}

TEST_F(ClientRtpParamsBrainTest, WithoutAStoredConfigurationTheyChangeNothing)
{
    Start();
    // Storing null removes the configuration that Init had created. After that neither new
    // parameters nor their withdrawal may reach the terminal, not even as a "Stop".
    OnBrainThread([&] { Store().SetValue(kAdminConfigKey, nullptr, nullptr); });
    StoreParams(Params(16000, 2, L"127.0.0.11"));
    OnBrainThread([&] { brain->StoreClientRtpParams(nullptr, nullptr); });
    EXPECT_TRUE(audio->Calls().empty());
}

TEST_F(ClientRtpParamsBrainTest, AValueLeftInTheStorageFolderIsNeverApplied)
{
    // A run that ends while the server's parameters are stored, as after a
    // crash or a removal that came after the brain thread had ended.
    Start();
    StoreParams(Params(16000, 2, L"127.0.0.11"));
    ASSERT_EQ(Resets(), 1u);
    // The parameters are not withdrawn first, so they are still stored when the brain goes.
    EndBrain();

    MakeBrain();
    InitBrain();
    EXPECT_FALSE(Store().GetValue(kClientRtpParamsKey)) << "removed at Init";
    StartBrain();
    // This edit would reapply any stored parameters, so no reset shows that none came back from
    // the earlier run.
    EditConfig([](AdminConfig& config) { config.RtpAudioFormat.SetNumChans(1); });
    EXPECT_EQ(Resets(), 0u);
    EndBrain();

    // Nor is it on disk for the run after.
    MakeBrain();
    InitBrain();
    EXPECT_FALSE(Store().GetValue(kClientRtpParamsKey));
}

TEST_F(ClientRtpParamsBrainTest, IncompleteParametersAreHandedOnForTheTerminalToRefuse)
{
    Start();
    // The brain does not check for completeness: the reset still happens and passes on the
    // sampling rate of 0.
    auto value = std::make_shared<ClientRtpParamsValue>(); // no format, no addresses
    StoreParams(value);
    EXPECT_EQ(Resets(), 1u);
    EXPECT_EQ(audio->Get().lastReset->AudioFormat.GetSampleFreq(), 0u);
}
} // namespace
} // namespace OrvAdmin::testdouble
