/*
 * Runs the recording side of a unit that capture and playback share. The link owns the mutex, and
 * this half keeps its state, position and conversion block under it. Start prepares the block,
 * blocks then reach OnBlock until Stop, and Deinit detaches the half and gives the unit back by
 * name. Stop and Deinit without a link only report an error.
 */
#include "audiodevs/vantlink/AudioCaptureDeviceVantlink.h"

#include "audiodevs/AudioDeviceInitSettingsVantlink.h"
#include "audiodevs/IAudioSystem.h"
#include "audiodevs/vantlink/AudioDeviceVantlink.h"
#include "audiodevs/vantlink/VantlinkHalf.h"

namespace media
{
AudioCaptureDeviceVantlink::AudioCaptureDeviceVantlink(IAudioSystemInternal* system) : m_system(system)
{
}

AudioCaptureDeviceVantlink::~AudioCaptureDeviceVantlink()
{
    // A half without a link has nothing to detach, and Deinit would report an error for it.
    if (m_link)
        Deinit();
}

ErrInfo AudioCaptureDeviceVantlink::Init(const AudioDeviceInitSettings& settings)
{
    return InitVantlinkHalf(
        *m_system, settings, VantlinkHalfState{m_link, m_name, m_format, m_state},
        [this](AudioDeviceVantlink& link, const AudioDeviceInitSettingsVantlink& vantlink,
               const Vantlink::DeviceInfoEx& info) {
            // Refused before InitCapture, so a unit without inputs never gets this half into its
            // capture slot.
            if (info.Info.Inputs == 0)
                return ErrInfo(ERR_HERE).SetError(L"This Vantlink device cannot record").SetHandled();
            return link.InitCapture(vantlink, info, this);
        },
        [](const AudioDeviceVantlink& link) { return link.GetCaptureChannels(); });
}

ErrInfo AudioCaptureDeviceVantlink::Start()
{
    ErrInfo err(ERR_HERE);
    if (!m_link)
        return err.SetError(L"Vantlink capture device not initialized").SetHandled();
    // Declared out here so that a lock taken in StartVantlinkHalf lasts while the fields below are
    // set; OnBlock reads them on the link's thread.
    std::unique_lock<std::mutex> lock;
    err = StartVantlinkHalf(
        *m_link, m_state, m_format, L"capture",
        [this](std::shared_ptr<Vantlink::IDevice>& unit) { return m_link->StartCapture(unit); }, lock);
    if (!err.IsOk())
        return err;
    const AudioFormat format(static_cast<CodecType>(m_format.CodecType), m_format.SampleFreq, m_format.NumChans);
    // Room for one block is enough, because the link drops blocks whose frame count differs from
    // its block size.
    m_block = AudioBufferHandle::AllocateWithFormatCopy(format, m_link->GetBlockSize());
    m_selected.assign(m_format.NumChans, nullptr);
    m_position = 0;
    m_state = AudioDeviceState::Started;
    return err;
}

void AudioCaptureDeviceVantlink::Stop()
{
    if (!m_link)
    {
        ErrInfo err(ERR_HERE);
        err.SetError(L"Vantlink capture device not initialized");
        return;
    }
    bool stopLink = false;
    {
        std::lock_guard<std::mutex> lock(m_link->GetMutex());
        // StopCapture tests this half's state, so it has to run before m_state changes; the other
        // way round it would report the device as not started and return false.
        stopLink = m_link->StopCapture();
        m_state = AudioDeviceState::Initialized;
        m_block.Reset();
        m_selected.clear();
    }
    // The unit's Stop waits for a running block, which needs the mutex.
    if (stopLink)
        m_link->StopLink();
}

void AudioCaptureDeviceVantlink::Deinit()
{
    if (!m_link)
    {
        ErrInfo err(ERR_HERE);
        err.SetError(L"Vantlink device not initialized");
        return;
    }
    // Keeps the link alive to the end of the method, past the release by name and the reset of
    // m_link.
    std::shared_ptr<AudioDeviceVantlink> link = m_link;
    bool running = false;
    {
        std::lock_guard<std::mutex> lock(link->GetMutex());
        running = m_state == AudioDeviceState::Started;
    }
    // Stop locks the mutex itself, and a std::mutex cannot be locked twice by one thread, so the
    // call waits until the scope above has ended.
    if (running)
        Stop();
    // The link accepts the detach only from an Initialized half, so Stop comes before it and the
    // return to Created after it.
    link->DeinitCapture(this);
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

bool AudioCaptureDeviceVantlink::IsStarted() const
{
    if (!m_link)
        return false;
    std::lock_guard<std::mutex> lock(m_link->GetMutex());
    return m_state == AudioDeviceState::Started;
}

AudioDeviceState AudioCaptureDeviceVantlink::GetState() const
{
    if (!m_link)
        return AudioDeviceState::Created;
    std::lock_guard<std::mutex> lock(m_link->GetMutex());
    return m_state;
}

uint32_t AudioCaptureDeviceVantlink::GetPeriodSizeSamples() const
{
    return m_link ? m_link->GetBlockSizeLocked() : 0;
}

uint32_t AudioCaptureDeviceVantlink::GetSampleRate() const
{
    return m_link ? m_link->GetSampleFreqLocked() : 0;
}

uint64_t AudioCaptureDeviceVantlink::GetSamplePosition() const
{
    if (!m_link)
        return 0;
    std::lock_guard<std::mutex> lock(m_link->GetMutex());
    return m_position;
}

// The callbacks run under the link's mutex, so they must not call Stop, GetState or other methods
// that lock it. Without a callback the block is dropped and the position stands still.
void AudioCaptureDeviceVantlink::OnBlock(const std::vector<float*>& channels, std::uint32_t frames)
{
    if (m_state != AudioDeviceState::Started || (!m_bufferCallback && !m_dataCallback) || !m_block)
        return;
    size_t next = 0;
    // Packs the channels chosen by the mask to the front, in order: with mask 6 and two channels
    // in the format, channels 1 and 2 land in m_selected[0] and m_selected[1].
    for (size_t i = 0; i < channels.size() && i < 32 && next < m_selected.size(); ++i)
        if ((m_format.ChannelMask >> i) & 1u)
            m_selected[next++] = channels[i];
    m_block->WriteSamples(0, m_selected.data(), 32, true, 0, frames);
    if (m_bufferCallback)
    {
        // m_position still counts the frames delivered before this block, so it marks the block's
        // first sample.
        m_block->SetPosition(static_cast<SampleCounter>(m_position));
        m_bufferCallback(m_block);
    }
    else
        m_dataCallback(m_block->GetData(), m_block->GetSizeBytes());
    m_position += frames;
}
} // namespace media
