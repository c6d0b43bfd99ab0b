/*
 * Plays an owner's samples on one Vantlink unit by answering the link's block calls. Init and
 * Start go through the shared half helpers, which acquire the unit and start its link; Start then
 * allocates the buffers that OnBlock fills from the owner's callback and exposes as channel
 * pointers. State, format, position and buffers are shared with the block thread, so the control
 * methods take the link's mutex while OnBlock expects it to be held already. Deinit stops a
 * running half before it undoes Init.
 */
#include "audiodevs/vantlink/AudioPlaybackDeviceVantlink.h"

#include "audiodevs/AudioDeviceInitSettingsVantlink.h"
#include "audiodevs/IAudioSystem.h"
#include "audiodevs/vantlink/AudioDeviceVantlink.h"
#include "audiodevs/vantlink/VantlinkHalf.h"

#include <cstring>

namespace media
{
namespace
{
// Zeroes samples `from` .. `frames` - 1 of every channel of a PCM buffer
// that holds `frames` samples per channel.
void ZeroTail(AudioBuffer& buffer, std::uint64_t from, std::uint64_t frames)
{
    if (from >= frames || buffer.GetData() == nullptr)
        return;
    const std::uint64_t bytesPerFrame = buffer.GetBytesPerFrame();
    if (bytesPerFrame == 0)
        return;
    const std::uint32_t channels = buffer.GetNumChans();
    if (IsPlanarPcmAudioFormat(*buffer.GetFormat()) && channels != 0)
    {
        // Planar data needs one tail per plane. With 2 float channels, 192 frames and `from` 100,
        // a frame has 8 bytes and a sample 4, so channel 1 is cleared from byte (192 + 100) * 4 =
        // 1168 for 92 * 4 = 368 bytes.
        const std::uint64_t bytesPerSample = bytesPerFrame / channels;
        for (std::uint32_t c = 0; c < channels; ++c)
            std::memset(buffer.GetData() + (c * frames + from) * bytesPerSample, 0,
                        static_cast<size_t>((frames - from) * bytesPerSample));
    }
    else
        std::memset(buffer.GetData() + from * bytesPerFrame, 0, static_cast<size_t>((frames - from) * bytesPerFrame));
}
} // namespace

AudioPlaybackDeviceVantlink::AudioPlaybackDeviceVantlink(IAudioSystemInternal* system) : m_system(system)
{
}

AudioPlaybackDeviceVantlink::~AudioPlaybackDeviceVantlink()
{
    // Deinit without a link reports an error, so a device that never initialised skips it.
    if (m_link)
        Deinit();
}

ErrInfo AudioPlaybackDeviceVantlink::Init(const AudioDeviceInitSettings& settings)
{
    return InitVantlinkHalf(
        *m_system, settings, VantlinkHalfState{m_link, m_name, m_format, m_state},
        [this](AudioDeviceVantlink& link, const AudioDeviceInitSettingsVantlink& vantlink,
               const Vantlink::DeviceInfoEx& info) {
            // Runs before the half registers with the link, so a refusal leaves only the
            // acquisition to give back, which the helper does.
            if (info.Info.Outputs == 0)
                return ErrInfo(ERR_HERE).SetError(L"This Vantlink device cannot play").SetHandled();
            return link.InitPlayback(vantlink, info, this);
        },
        [](const AudioDeviceVantlink& link) { return link.GetPlaybackChannels(); });
}

ErrInfo AudioPlaybackDeviceVantlink::Start()
{
    ErrInfo err(ERR_HERE);
    if (!m_link)
        return err.SetError(L"Vantlink playback device not initialized").SetHandled();
    std::unique_lock<std::mutex> lock;
    err = StartVantlinkHalf(
        *m_link, m_state, m_format, L"playback",
        [this](std::shared_ptr<Vantlink::IDevice>& unit) { return m_link->StartPlayback(unit); }, lock);
    if (!err.IsOk())
        return err;
    const std::uint32_t block = m_link->GetBlockSize();
    // The client buffer exists only when a conversion is needed. For planar float it stays empty,
    // and OnBlock lets the owner write straight into the device buffer.
    if (static_cast<CodecType>(m_format.CodecType) != CodecType::PCM32FloatP)
        m_clientBuffer = AudioBufferHandle::AllocateWithFormatCopy(
            AudioFormat(static_cast<CodecType>(m_format.CodecType), m_format.SampleFreq, m_format.NumChans), block);
    m_deviceBuffer = AudioBufferHandle::AllocateWithFormatCopy(
        AudioFormat(CodecType::PCM32FloatP, m_format.SampleFreq, m_format.NumChans), block);
    m_position = 0;
    m_state = AudioDeviceState::Started;
    return err;
}

void AudioPlaybackDeviceVantlink::Stop()
{
    if (!m_link)
    {
        // Stop returns nothing, so the error is not marked handled and reaches the log instead.
        ErrInfo err(ERR_HERE);
        err.SetError(L"Vantlink playback device not initialized");
        return;
    }
    bool stopLink = false;
    {
        std::lock_guard<std::mutex> lock(m_link->GetMutex());
        stopLink = m_link->StopPlayback();
        m_state = AudioDeviceState::Initialized;
        m_deviceBuffer.Reset();
        m_clientBuffer.Reset();
    }
    // The unit's Stop waits for a running block, which needs the mutex.
    if (stopLink)
        m_link->StopLink();
}

void AudioPlaybackDeviceVantlink::Deinit()
{
    if (!m_link)
    {
        ErrInfo err(ERR_HERE);
        err.SetError(L"Vantlink device not initialized");
        return;
    }
    // The local reference keeps the link and its mutex alive after the registry gives up its own
    // reference below.
    std::shared_ptr<AudioDeviceVantlink> link = m_link;
    bool running = false;
    {
        // Only the state is read under the lock; Stop takes the same non-recursive mutex and must
        // be called after it is released.
        std::lock_guard<std::mutex> lock(link->GetMutex());
        running = m_state == AudioDeviceState::Started || m_state == AudioDeviceState::Draining;
    }
    if (running)
        Stop();
    // Unregistering comes first, so no further block reaches this half while the acquisition is
    // returned and the members are reset. The name is cleared only after the release that needs
    // it.
    link->DeinitPlayback(this);
    m_system->ReleaseVantlinkDevice(m_name);
    m_name.clear();
    {
        std::lock_guard<std::mutex> lock(link->GetMutex());
        m_format = VantlinkStreamFormat();
        m_state = AudioDeviceState::Created;
        m_position = 0;
    }
    m_bufferCallback = nullptr;
    m_dataCallback = nullptr;
    m_link.reset();
}

bool AudioPlaybackDeviceVantlink::IsStarted() const
{
    if (!m_link)
        return false;
    std::lock_guard<std::mutex> lock(m_link->GetMutex());
    // A half that ran short is Draining and reports false here, although it still has to be
    // stopped.
    return m_state == AudioDeviceState::Started;
}

AudioDeviceState AudioPlaybackDeviceVantlink::GetState() const
{
    if (!m_link)
        return AudioDeviceState::Created;
    std::lock_guard<std::mutex> lock(m_link->GetMutex());
    return m_state;
}

uint32_t AudioPlaybackDeviceVantlink::GetPeriodSizeSamples() const
{
    return m_link ? m_link->GetBlockSizeLocked() : 0;
}

uint32_t AudioPlaybackDeviceVantlink::GetSampleRate() const
{
    return m_link ? m_link->GetSampleFreqLocked() : 0;
}

uint64_t AudioPlaybackDeviceVantlink::GetSamplePosition() const
{
    if (!m_link)
        return 0;
    std::lock_guard<std::mutex> lock(m_link->GetMutex());
    return m_position;
}

void AudioPlaybackDeviceVantlink::OnBlock(std::vector<float*>& channels, std::uint32_t frames)
{
    // A Draining half also leaves here, so after a short block the owner is not asked again until
    // the next Start.
    if (m_state != AudioDeviceState::Started || (!m_bufferCallback && !m_dataCallback) || !m_deviceBuffer)
        return;
    AudioBufferHandle& source = m_clientBuffer ? m_clientBuffer : m_deviceBuffer;
    std::uint64_t got = 0;
    if (m_bufferCallback)
    {
        source->SetPosition(static_cast<SampleCounter>(m_position));
        m_bufferCallback(source);
        got = source->GetNumSamples();
        // Back to one block whatever the owner left (planes stay in place).
        if (got != frames)
            (void)source->Resize(static_cast<SampleCounter>(frames), false);
        if (got < frames)
        {
            ZeroTail(*source, got, frames);
            m_state = AudioDeviceState::Draining;
        }
    }
    else
    {
        (void)source->Resize(static_cast<SampleCounter>(frames), false);
        const std::uint64_t bytesPerFrame = source->GetBytesPerFrame();
        const std::uint64_t written = m_dataCallback(source->GetData(), source->GetSizeBytes());
        // Only whole frames count: with 4 bytes per frame, 402 written bytes give 100 frames, and
        // zeroing from frame 100 overwrites the 2 stray bytes.
        got = bytesPerFrame != 0 ? written / bytesPerFrame : 0;
        if (got < frames)
        {
            ZeroTail(*source, got, frames);
            m_state = AudioDeviceState::Draining;
        }
    }
    if (m_clientBuffer)
    {
        (void)m_deviceBuffer->Resize(static_cast<SampleCounter>(frames), false);
        m_deviceBuffer->CopySamplesFrom(*m_clientBuffer, 0, 0, static_cast<SampleCounter>(frames));
    }

    std::fill(channels.begin(), channels.end(), nullptr);
    float* planes = reinterpret_cast<float*>(m_deviceBuffer->GetData());
    std::uint32_t plane = 0;
    // Planes go to the set mask bits in increasing order. With mask 0b1010 and 192 frames, channel
    // 1 gets the first plane, channel 3 the one 192 floats further on, and the others stay null.
    for (size_t i = 0; i < channels.size() && i < 32 && plane < m_format.NumChans; ++i)
        if ((m_format.ChannelMask >> i) & 1u)
            channels[i] = planes + static_cast<size_t>(plane++) * frames;
    // Padding is not counted, and neither is anything the owner delivers beyond one block.
    m_position += got < frames ? got : frames;
}
} // namespace media
