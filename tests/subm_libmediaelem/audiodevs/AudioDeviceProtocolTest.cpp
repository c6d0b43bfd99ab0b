// The calling protocol of the device interfaces, driven through small test
// devices that follow the common state rules: an owner reads the configured
// device, makes settings of its driver type, sets callbacks, and runs the
// device only through the interfaces.

#include "audiodevs/AudioDeviceInitSettings.h"
#include "audiodevs/AudioDeviceInitSettingsASIO.h"
#include "audiodevs/AudioDeviceInitSettingsEmulation.h"
#include "audiodevs/AudioDeviceRef.h"
#include "audiodevs/IAudioCaptureDevice.h"
#include "audiodevs/IAudioPlaybackDevice.h"
#include "buffers/AudioBuffer.h"
#include "buffers/AudioBufferHandle.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using media::AudioDeviceState;

ErrInfo Refusal(const char* method, const wchar_t* text)
{
    ErrInfo err(method, __FILE__, __LINE__);
    err.SetError(std::wstring(text));
    return err;
}

// The state rules that every device shares, over either direction. The
// state and the position are atomics: other threads read them while the
// device's thread writes them.
template <class Interface> class TestDevice : public Interface
{
public:
    ErrInfo Init(const media::AudioDeviceInitSettings& settings) override
    {
        if (m_state != AudioDeviceState::Created)
            return Refusal(__PRETTY_FUNCTION__, L"Cannot init: state is not Created");
        m_format = settings.Format;
        m_period = settings.PeriodReqSizeSamples;
        m_tone = settings.AsEmulation() != nullptr ? settings.AsEmulation()->SinGenInfo.Frequency : 0;
        m_state = AudioDeviceState::Initialized;
        return ErrInfo(__PRETTY_FUNCTION__, __FILE__, __LINE__);
    }
    void Deinit() override
    {
        Stop();
        if (m_state == AudioDeviceState::Initialized)
            m_state = AudioDeviceState::Created;
    }
    ErrInfo Start() override
    {
        if (m_state != AudioDeviceState::Initialized)
            return Refusal(__PRETTY_FUNCTION__, L"Cannot start: not initialized");
        if (!HasSource())
            return Refusal(__PRETTY_FUNCTION__, L"Cannot start: no callback");
        m_position = 0;
        m_state = AudioDeviceState::Started;
        return ErrInfo(__PRETTY_FUNCTION__, __FILE__, __LINE__);
    }
    void Stop() override
    {
        if (IsStarted())
            m_state = AudioDeviceState::Initialized;
    }
    bool IsStarted() const override
    {
        const AudioDeviceState s = m_state;
        return s == AudioDeviceState::Started || s == AudioDeviceState::Recovery || s == AudioDeviceState::Draining;
    }
    AudioDeviceState GetState() const override { return m_state; }
    uint32_t GetPeriodSizeSamples() const override { return m_period; }
    uint32_t GetSampleRate() const override { return m_format.GetSampleFreq(); }
    uint64_t GetSamplePosition() const override { return m_position; }
    void SetStateCallback(media::AudioDeviceStateCallback callback) override { m_stateCallback = std::move(callback); }

    uint32_t Tone() const { return m_tone; }

protected:
    virtual bool HasSource() const = 0;

    std::atomic<AudioDeviceState> m_state{AudioDeviceState::Created};
    std::atomic<uint64_t> m_position{0};
    media::AudioFormat m_format;
    uint32_t m_period = 0;
    uint32_t m_tone = 0;
    media::AudioDeviceStateCallback m_stateCallback;
};

class TestCaptureDevice : public TestDevice<media::IAudioCaptureDevice>
{
public:
    void SetBufferCallback(media::AudioCaptureBufferCallback callback) override { m_buffer = std::move(callback); }
    void SetDataCallback(media::AudioCaptureDataCallback callback) override { m_data = std::move(callback); }

    // One period of the device's thread: the buffer callback wins over the
    // data callback.
    void CapturePeriod(uint8_t fill)
    {
        if (m_state != AudioDeviceState::Started)
            return;
        const uint64_t bytes = m_period * m_format.GetBytesPerFrame();
        if (m_buffer)
        {
            media::AudioBufferHandle buffer = media::AudioBufferHandle::AllocateWithFormatCopy(m_format, m_period);
            std::memset(buffer->GetData(), fill, buffer->GetSizeBytes());
            m_buffer(buffer);
        }
        else
        {
            std::vector<uint8_t> data(bytes, fill);
            m_data(data.data(), data.size());
        }
        m_position += m_period;
    }
    void Fail(const wchar_t* text)
    {
        m_state = AudioDeviceState::Recovery;
        if (m_stateCallback)
            m_stateCallback(AudioDeviceState::Recovery, Refusal(__PRETTY_FUNCTION__, text).SetHandled());
    }
    void Recover()
    {
        m_state = AudioDeviceState::Started;
        if (m_stateCallback)
            m_stateCallback(AudioDeviceState::Started, ErrInfo(__PRETTY_FUNCTION__, __FILE__, __LINE__));
    }

private:
    bool HasSource() const override { return m_buffer || m_data; }

    media::AudioCaptureBufferCallback m_buffer;
    media::AudioCaptureDataCallback m_data;
};

class TestPlaybackDevice : public TestDevice<media::IAudioPlaybackDevice>
{
public:
    void SetBufferCallback(media::AudioPlaybackBufferCallback callback) override { m_buffer = std::move(callback); }
    void SetDataCallback(media::AudioPlaybackDataCallback callback) override { m_data = std::move(callback); }
    void SetDrainedCallback(media::AudioDrainedCallback callback) override { m_drained = std::move(callback); }

    // One period: asks the source (buffer form first); a short delivery
    // turns to Draining and nothing more is asked.
    void PlayPeriod()
    {
        if (m_state != AudioDeviceState::Started)
            return;
        const uint64_t frameBytes = m_format.GetBytesPerFrame();
        uint64_t delivered = 0;
        if (m_buffer)
        {
            media::AudioBufferHandle buffer = media::AudioBufferHandle::AllocateWithFormatCopy(m_format, m_period);
            m_buffer(buffer);
            delivered = buffer->GetSizeBytes();
        }
        else
        {
            std::vector<uint8_t> memory(m_period * frameBytes);
            delivered = m_data(memory.data(), memory.size());
        }
        m_position += delivered / frameBytes;
        if (delivered < m_period * frameBytes)
            m_state = AudioDeviceState::Draining;
    }
    void FinishDraining()
    {
        if (m_state == AudioDeviceState::Draining && m_drained)
            m_drained();
    }

private:
    bool HasSource() const override { return m_buffer || m_data; }

    media::AudioPlaybackBufferCallback m_buffer;
    media::AudioPlaybackDataCallback m_data;
    media::AudioDrainedCallback m_drained;
};

// What the audio system would give for a driver type; enough of it for the
// owner below.
std::unique_ptr<media::AudioDeviceInitSettings> SettingsFor(media::AudioDriverType driver)
{
    switch (driver)
    {
    case media::AudioDriverType::ASIO:
        return std::make_unique<media::AudioDeviceInitSettingsASIO>();
    case media::AudioDriverType::Emulation:
        return std::make_unique<media::AudioDeviceInitSettingsEmulation>();
    default:
        return std::make_unique<media::AudioDeviceInitSettings>();
    }
}

// Made when needed: a format holds the media library's tables, and a
// program-wide one would keep them built for every other test too.
media::AudioFormat Stereo16()
{
    return media::AudioFormat(media::CodecType::PCM16Fixed, 48000, 2);
}

media::AudioDeviceInitSettings Settings(uint32_t period)
{
    media::AudioDeviceInitSettings s;
    s.Format = Stereo16();
    s.PeriodReqSizeSamples = period;
    return s;
}

TEST(AudioDeviceProtocol, ConfiguredDeviceOpensThroughTheInterface)
{
    JSON::Value config;
    ASSERT_TRUE(
        JSON::ParseText(LR"({"InputAudioDevice":{"Name":"Sinus","Type":"Capture","DriverType":"Emulation"}})", config));
    media::AudioDeviceRef input;
    ASSERT_TRUE(input.FromJson(config.GetItem(L"InputAudioDevice")));

    std::unique_ptr<media::AudioDeviceInitSettings> settings = SettingsFor(input.DriverType);
    settings->Name = input.Name;
    settings->Format = Stereo16();
    settings->PeriodReqSizeSamples = 480;
    ASSERT_NE(settings->AsEmulation(), nullptr);
    settings->AsEmulation()->SinGenInfo.Frequency = 440;

    auto concrete = std::make_unique<TestCaptureDevice>();
    TestCaptureDevice& device = *concrete;
    std::unique_ptr<media::IAudioCaptureDevice> owned = std::move(concrete);
    std::vector<uint64_t> sizes;
    owned->SetDataCallback([&](uint8_t*, uint64_t size) { sizes.push_back(size); });
    ASSERT_TRUE(owned->Init(*settings).IsOk());
    EXPECT_EQ(device.Tone(), 440u);
    EXPECT_EQ(owned->GetPeriodSizeSamples(), settings->PeriodReqSizeSamples);
    EXPECT_EQ(owned->GetSampleRate(), 48000u);
    ASSERT_TRUE(owned->Start().IsOk());
    device.CapturePeriod(1);
    device.CapturePeriod(2);
    EXPECT_EQ(sizes, (std::vector<uint64_t>{480 * 4, 480 * 4}));
    EXPECT_EQ(owned->GetSamplePosition(), 960u);

    // The identity written back is the one read.
    JSON::Value written;
    input.ToJson(written);
    EXPECT_EQ(written, config.GetItem(L"InputAudioDevice"));
}

TEST(AudioDeviceProtocol, RefusalsLeaveTheStateAsItWas)
{
    struct Case
    {
        const char* what;
        int initsBefore;
        bool withCallback;
        bool startBefore;
        bool tryInit; // else Start
        const wchar_t* text;
        AudioDeviceState state;
    };
    const Case cases[] = {
        {"start when created", 0, true, false, false, L"Cannot start: not initialized", AudioDeviceState::Created},
        {"start without callback", 1, false, false, false, L"Cannot start: no callback", AudioDeviceState::Initialized},
        {"second start", 1, true, true, false, L"Cannot start: not initialized", AudioDeviceState::Started},
        {"second init", 1, true, false, true, L"Cannot init: state is not Created", AudioDeviceState::Initialized},
        {"init when started", 1, true, true, true, L"Cannot init: state is not Created", AudioDeviceState::Started},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<media::IAudioCaptureDevice> device = std::make_unique<TestCaptureDevice>();
        if (c.withCallback)
            device->SetBufferCallback([](media::AudioBufferHandle) {});
        for (int i = 0; i < c.initsBefore; ++i)
        {
            ASSERT_TRUE(device->Init(Settings(240)).IsOk());
        }
        if (c.startBefore)
        {
            ASSERT_TRUE(device->Start().IsOk());
        }
        ErrInfo err = c.tryInit ? device->Init(Settings(960)) : device->Start();
        err.SetHandled();
        EXPECT_FALSE(err.IsOk());
        EXPECT_EQ(err.GetText(), c.text);
        EXPECT_EQ(device->GetState(), c.state);
        if (c.initsBefore > 0)
        {
            EXPECT_EQ(device->GetPeriodSizeSamples(), 240u);
        }
    }
}

TEST(AudioDeviceProtocol, StopAndDeinitWalkBackAndCallbacksSurvive)
{
    std::unique_ptr<media::IAudioPlaybackDevice> device = std::make_unique<TestPlaybackDevice>();
    device->Stop();
    device->Deinit();
    EXPECT_EQ(device->GetState(), AudioDeviceState::Created);
    EXPECT_FALSE(device->IsStarted());

    int asked = 0;
    device->SetDataCallback(
        [&](uint8_t* buffer, uint64_t size)
        {
            ++asked;
            std::memset(buffer, 0, size);
            return size;
        });
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_TRUE(device->Init(Settings(100)).IsOk());
        ASSERT_TRUE(device->Start().IsOk());
        EXPECT_TRUE(device->IsStarted());
        static_cast<TestPlaybackDevice&>(*device).PlayPeriod();
        EXPECT_EQ(device->GetSamplePosition(), 100u);
        if (round == 0)
        {
            device->Stop();
            EXPECT_EQ(device->GetState(), AudioDeviceState::Initialized);
        }
        // Deinit stops a started device first.
        device->Deinit();
        EXPECT_EQ(device->GetState(), AudioDeviceState::Created);
    }
    EXPECT_EQ(asked, 2);
}

TEST(AudioDeviceProtocol, BufferCallbackWinsInBothDirections)
{
    TestCaptureDevice capture;
    int captureBuffers = 0;
    int captureData = 0;
    std::vector<uint8_t> seen;
    capture.SetDataCallback([&](uint8_t*, uint64_t) { ++captureData; });
    capture.SetBufferCallback(
        [&](media::AudioBufferHandle buffer)
        {
            ++captureBuffers;
            EXPECT_EQ(*buffer->GetFormat(), Stereo16());
            seen.assign(buffer->GetData(), buffer->GetData() + buffer->GetSizeBytes());
        });
    ASSERT_TRUE(capture.Init(Settings(8)).IsOk());
    ASSERT_TRUE(capture.Start().IsOk());
    capture.CapturePeriod(7);
    EXPECT_EQ(captureBuffers, 1);
    EXPECT_EQ(captureData, 0);
    EXPECT_EQ(seen, std::vector<uint8_t>(8 * 4, 7));

    // Clearing the buffer callback falls back to the data callback.
    capture.SetBufferCallback(nullptr);
    capture.CapturePeriod(7);
    EXPECT_EQ(captureBuffers, 1);
    EXPECT_EQ(captureData, 1);

    TestPlaybackDevice playback;
    int playbackData = 0;
    playback.SetDataCallback(
        [&](uint8_t*, uint64_t) -> uint64_t
        {
            ++playbackData;
            return 0;
        });
    playback.SetBufferCallback([](media::AudioBufferHandle buffer) { EXPECT_EQ(buffer->GetNumSamples(), 8u); });
    ASSERT_TRUE(playback.Init(Settings(8)).IsOk());
    ASSERT_TRUE(playback.Start().IsOk());
    playback.PlayPeriod();
    EXPECT_EQ(playbackData, 0);
    EXPECT_EQ(playback.GetState(), AudioDeviceState::Started);
}

TEST(AudioDeviceProtocol, ShortSourceDrainsUntilStop)
{
    TestPlaybackDevice device;
    int drained = 0;
    uint64_t left = 8 * 4 + 3 * 4; // one period and three frames
    device.SetDrainedCallback([&] { ++drained; });
    device.SetDataCallback(
        [&](uint8_t*, uint64_t size)
        {
            const uint64_t n = std::min(size, left);
            left -= n;
            return n;
        });
    ASSERT_TRUE(device.Init(Settings(8)).IsOk());
    ASSERT_TRUE(device.Start().IsOk());
    device.PlayPeriod();
    EXPECT_EQ(device.GetState(), AudioDeviceState::Started);
    device.PlayPeriod();
    EXPECT_EQ(device.GetState(), AudioDeviceState::Draining);
    EXPECT_TRUE(device.IsStarted());
    EXPECT_EQ(device.GetSamplePosition(), 11u);
    device.PlayPeriod(); // nothing more is asked
    EXPECT_EQ(device.GetSamplePosition(), 11u);
    device.FinishDraining();
    EXPECT_EQ(drained, 1);
    device.Stop();
    EXPECT_EQ(device.GetState(), AudioDeviceState::Initialized);
}

TEST(AudioDeviceProtocol, RecoveryIsReportedOnceEachWay)
{
    TestCaptureDevice device;
    struct Report
    {
        AudioDeviceState state;
        bool ok;
        std::wstring text;
    };
    std::vector<Report> reports;
    device.SetStateCallback(
        [&](AudioDeviceState state, const ErrInfo& error) {
            reports.push_back({state, error.IsOk(), error.GetText()});
        });
    device.SetDataCallback([](uint8_t*, uint64_t) {});
    ASSERT_TRUE(device.Init(Settings(8)).IsOk());
    ASSERT_TRUE(device.Start().IsOk());
    device.Fail(L"device lost");
    EXPECT_TRUE(device.IsStarted());
    device.Recover();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].state, AudioDeviceState::Recovery);
    EXPECT_FALSE(reports[0].ok);
    EXPECT_EQ(reports[0].text, L"device lost");
    EXPECT_EQ(reports[1].state, AudioDeviceState::Started);
    EXPECT_TRUE(reports[1].ok);

    device.Fail(L"again");
    device.Stop(); // Recovery counts as started
    EXPECT_EQ(device.GetState(), AudioDeviceState::Initialized);
}
} // namespace
