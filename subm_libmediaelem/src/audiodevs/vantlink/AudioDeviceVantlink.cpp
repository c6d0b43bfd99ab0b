/*
 * Shares one network audio unit between a capture and a playback half. The first half to
 * initialise opens the unit and fixes its ports and queue sizes; the first to start gets the unit
 * back and passes it to StartLink, and the last to stop calls StopLink. Blocks from the unit enter
 * through OnAudioBlock and go to the attached halves. One mutex guards the slots, the unit and the
 * halves' states, while the unit's own Start, Stop and Deinit are called without it, since a
 * running block needs that mutex.
 */
#include "audiodevs/vantlink/AudioDeviceVantlink.h"

#include "audiodevs/AudioDeviceInitSettingsVantlink.h"
#include "audiodevs/vantlink/AudioCaptureDeviceVantlink.h"
#include "audiodevs/vantlink/AudioPlaybackDeviceVantlink.h"
#include "core/PerfCounter.h"
#include "net/INetManager.h"

namespace media
{
namespace
{
// Rounds up to whole blocks: 1000 samples in blocks of 48 give 21. The sum is made in 64 bits so
// that a large sample count cannot wrap; blockSize must not be 0.
std::uint32_t CeilBlocks(std::uint32_t samples, std::uint32_t blockSize)
{
    return static_cast<std::uint32_t>((std::uint64_t{samples} + blockSize - 1) / blockSize);
}

// A draining half counts as running, so the link stays up while playback plays out its rest.
bool IsRunning(AudioDeviceState state)
{
    return state == AudioDeviceState::Started || state == AudioDeviceState::Draining;
}

void Report(ErrInfo err, const wchar_t* text)
{
    // Dropped unhandled, so it writes itself to the debug log.
    err.SetError(text);
}
} // namespace

// The managers are held by shared ownership because the unit is created with plain references to
// them.
AudioDeviceVantlink::AudioDeviceVantlink(std::shared_ptr<Network::INetManager> jsonNetManager,
                                         std::shared_ptr<Network::INetManager> rtpNetManager)
    : m_jsonNetManager(std::move(jsonNetManager)), m_rtpNetManager(std::move(rtpNetManager))
{
}

// Halves should have detached by now; one still attached is reported and dropped from its slot.
// The slots and sizes are cleared before the unit's Deinit, so a block arriving in between finds
// no half to call.
AudioDeviceVantlink::~AudioDeviceVantlink()
{
    std::shared_ptr<Vantlink::IDevice> closing;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_playback != nullptr)
        {
            if (m_playback->StateLocked() == AudioDeviceState::Initialized)
            {
                if (m_capture == nullptr || m_capture->StateLocked() == AudioDeviceState::Created)
                    closing = DetachDevice();
            }
            else
                Report(ErrInfo(ERR_HERE), L"Vantlink device not initialized");
            m_playback = nullptr;
            Report(ErrInfo(ERR_HERE), L"Destruct 'AudioDeviceVantlink' object with opened playback device");
        }
        if (m_capture != nullptr)
        {
            if (m_capture->StateLocked() == AudioDeviceState::Initialized)
            {
                // A second DetachDevice would return null and overwrite the unit taken in the
                // playback branch, which would then miss its Deinit.
                if (!closing)
                    closing = DetachDevice();
            }
            else
                Report(ErrInfo(ERR_HERE), L"Vantlink device not initialized");
            m_capture = nullptr;
            Report(ErrInfo(ERR_HERE), L"Destruct 'AudioDeviceVantlink' object with opened capture device");
        }
        // Covers what the branches above left open, such as a unit whose half was still started.
        // Without a unit this yields null.
        if (!closing)
            closing = DetachDevice();
    }
    // The unit's Deinit waits for a running block, which needs the mutex.
    if (closing)
        closing->Deinit();
}

// Needs the mutex held, as does PlaybackRunning, because both read a half's state.
bool AudioDeviceVantlink::CaptureRunning() const
{
    return m_capture != nullptr && IsRunning(m_capture->StateLocked());
}

bool AudioDeviceVantlink::PlaybackRunning() const
{
    return m_playback != nullptr && IsRunning(m_playback->StateLocked());
}

ErrInfo AudioDeviceVantlink::InitDevice(const AudioDeviceInitSettingsVantlink& settings,
                                        const Vantlink::DeviceInfoEx& info)
{
    ErrInfo err(ERR_HERE);
    // The second half joins the open unit. Only the name is compared; ports and buffer sizes stay
    // as the first half set them.
    if (m_device)
    {
        if (m_deviceName != settings.Name)
            return err.SetError(L"Init parameters playback/capture mismatch for Vantlink device").SetHandled();
        return err;
    }

    Vantlink::InitParams params;
    params.DeviceIp = info.UnitAddr.AddrToString();
    params.DevicePort = info.Info.Type == Vantlink::DeviceType::VX3 ? 8000 : 5000;
    params.LocalIp = info.LocalAddr.AddrToString();
    // Without a configured port, a 16-bit seed is scaled to 0..7998 and gives a port from 30000 to
    // 37998; seed 32768, for instance, gives 33999.
    params.LocalPort = settings.LocalJsonPort != 0
                           ? settings.LocalJsonPort
                           : static_cast<std::uint16_t>(30000u + ((std::uint32_t{GetPerfCounterSeed16()} * 7999u) >> 16));
    // The audio follows the control port unless a port of its own is given;
    // that must still be a port.
    const std::uint32_t rtpPort =
        settings.LocalRtpPort != 0 ? settings.LocalRtpPort : std::uint32_t{params.LocalPort} + 2u;
    // The sum was made in 32 bits, so control port 65534 gives 65536 and is refused here instead
    // of wrapping to 0 in the later cast.
    if (rtpPort > 0xFFFFu)
        return err.SetError(L"Invalid local ports for Vantlink device").SetHandled();

    std::shared_ptr<Vantlink::IDevice> device(
        Vantlink::CreateDevice(info.Info.Type, *m_jsonNetManager, *m_rtpNetManager).release());
    if (!device)
        return err.SetError(L"Cannot create Vantlink device").SetHandled();
    err = device->Init(params);
    if (!err.IsOk())
        return err;

    // Members are set only once the unit's Init has succeeded, so a failed attempt leaves no unit
    // behind and a later one can try again.
    m_device = device;
    m_deviceName = settings.Name;
    m_localAddress = params.LocalIp;
    m_sampleFreq = device->GetSampleFreq();
    m_blockSize = device->GetSamplesPerPeriod();
    // The unit's outputs and inputs count as two channels each: 4 outputs make 8 playback
    // channels. OnAudioBlock checks the buffer lists against these numbers.
    m_playbackChannels = 2u * device->GetOutputs();
    m_captureChannels = 2u * device->GetInputs();

    m_startParams = Vantlink::StartParams();
    m_startParams.AllocateOutputBuffers = false; // the playback half supplies its samples every block
    m_startParams.RtpPort = static_cast<std::uint16_t>(rtpPort);
    std::uint32_t periodBlocks = CeilBlocks(settings.PeriodReqSizeSamples, m_blockSize);
    std::uint32_t queueBlocks = CeilBlocks(settings.BufferSizeSamples, m_blockSize);
    // The queue gets at least two blocks more than the period. With blocks of 48, a period and a
    // buffer of 480 samples both come to 10 blocks, and the maximum is raised to 12; two zero
    // settings end as 2 and 4.
    if (periodBlocks < 2)
        periodBlocks = 2;
    if (queueBlocks <= periodBlocks + 1)
        queueBlocks = periodBlocks + 2;
    m_startParams.MinQueuePackets = periodBlocks;
    m_startParams.MaxQueuePackets = queueBlocks;
    // The callback captures this, so the unit has to be shut down before the object goes away.
    m_startParams.OnProcess = [this](Vantlink::BufferList& inputs, Vantlink::BufferList& outputs,
                                     std::uint32_t frames) { OnAudioBlock(inputs, outputs, frames); };
    return err;
}

// Call with the mutex held. The unit is handed out rather than closed, so that the caller can run
// its Deinit after unlocking. A block size of 0 also makes OnAudioBlock drop blocks that still
// arrive.
std::shared_ptr<Vantlink::IDevice> AudioDeviceVantlink::DetachDevice()
{
    std::shared_ptr<Vantlink::IDevice> device = std::move(m_device);
    m_device.reset();
    m_linkStarted = false;
    m_deviceName.clear();
    m_startParams.RtpPort = 0;
    m_startParams.MaxQueuePackets = 0;
    m_startParams.MinQueuePackets = 0;
    m_startParams.OnProcess = nullptr;
    m_startParams.OnInputBuffers = nullptr;
    m_localAddress.clear();
    m_sampleFreq = 0;
    m_blockSize = 0;
    m_playbackChannels = 0;
    m_captureChannels = 0;
    return device;
}

// Takes no lock itself although it reads the half's state, so the caller holds the mutex. The slot
// is filled only after InitDevice succeeds; on failure no block can reach the new half.
template <class Half>
ErrInfo AudioDeviceVantlink::AttachHalf(const AudioDeviceInitSettingsVantlink& settings,
                                        const Vantlink::DeviceInfoEx& info, Half* device, Half*& slot)
{
    ErrInfo err(ERR_HERE);
    if (device == nullptr || device->StateLocked() != AudioDeviceState::Created)
        return err.SetError(L"Vantlink device already initialized").SetHandled();
    err = InitDevice(settings, info);
    if (!err.IsOk())
        return err;
    slot = device;
    return err;
}

ErrInfo AudioDeviceVantlink::InitCapture(const AudioDeviceInitSettingsVantlink& settings,
                                         const Vantlink::DeviceInfoEx& info, AudioCaptureDeviceVantlink* device)
{
    return AttachHalf(settings, info, device, m_capture);
}

ErrInfo AudioDeviceVantlink::InitPlayback(const AudioDeviceInitSettingsVantlink& settings,
                                          const Vantlink::DeviceInfoEx& info, AudioPlaybackDeviceVantlink* device)
{
    return AttachHalf(settings, info, device, m_playback);
}

// Call with the mutex held. `start` is set only when this half has to bring the link up, and then
// goes to StartLink after unlocking. If playback already runs, it stays as passed in and the call
// still succeeds.
ErrInfo AudioDeviceVantlink::StartCapture(std::shared_ptr<Vantlink::IDevice>& start)
{
    ErrInfo err(ERR_HERE);
    if (!m_device || m_capture == nullptr)
        return err.SetError(L"Vantlink capture device must be initialized first").SetHandled();
    if (!m_linkStarted && !PlaybackRunning())
    {
        // Set before the unit really starts, so that the other half, starting in the meantime,
        // does not start it a second time.
        m_linkStarted = true;
        start = m_device;
    }
    return err;
}

// The mirror of StartCapture, with the same rules for the mutex and `start`.
ErrInfo AudioDeviceVantlink::StartPlayback(std::shared_ptr<Vantlink::IDevice>& start)
{
    ErrInfo err(ERR_HERE);
    if (!m_device || m_playback == nullptr)
        return err.SetError(L"Vantlink playback device must be initialized first").SetHandled();
    if (!m_linkStarted && !CaptureRunning())
    {
        m_linkStarted = true;
        start = m_device;
    }
    return err;
}

// Must be called without the mutex: it locks it for the copy of the parameters and again on
// failure.
ErrInfo AudioDeviceVantlink::StartLink(const std::shared_ptr<Vantlink::IDevice>& device)
{
    Vantlink::StartParams params;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        params = m_startParams;
    }
    ErrInfo err = device->Start(params);
    if (!err.IsOk())
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Lets the next start try again; left set, it would make both halves believe the link is
        // up.
        m_linkStarted = false;
    }
    return err;
}

// Call with the mutex held and before the half changes its own state. True means that no half
// needs the link any more and StopLink has to follow once the mutex is free.
bool AudioDeviceVantlink::StopCapture()
{
    if (!CaptureRunning())
    {
        Report(ErrInfo(ERR_HERE), L"Vantlink device not started");
        return false;
    }
    if (PlaybackRunning())
        return false;
    m_linkStarted = false;
    return true;
}

bool AudioDeviceVantlink::StopPlayback()
{
    if (!PlaybackRunning())
    {
        Report(ErrInfo(ERR_HERE), L"Vantlink playback device not started");
        return false;
    }
    // Capture still needs the blocks, so only the playback half goes quiet.
    if (CaptureRunning())
        return false;
    m_linkStarted = false;
    return true;
}

void AudioDeviceVantlink::StopLink()
{
    std::shared_ptr<Vantlink::IDevice> device;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The mutex was free between StopCapture or StopPlayback and this call, so a half may have
        // started again; the link is then in use and must stay up.
        if (m_linkStarted || CaptureRunning() || PlaybackRunning())
            return;
        device = m_device;
    }
    if (device)
        device->Stop();
}

// Detaches a half only if it is the one in the slot and is stopped but still Initialized. The unit
// closes with the last half: if capture leaves while playback is Initialized, the unit and its
// sizes stay.
template <class Half, class Other>
void AudioDeviceVantlink::DetachHalf(Half* device, Half*& slot, const Other* other)
{
    std::shared_ptr<Vantlink::IDevice> closing;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (slot == nullptr || slot != device || slot->StateLocked() != AudioDeviceState::Initialized)
        {
            Report(ErrInfo(ERR_HERE), L"Vantlink device not initialized");
            return;
        }
        if (other == nullptr || other->StateLocked() == AudioDeviceState::Created)
            closing = DetachDevice();
        slot = nullptr;
    }
    if (closing)
        closing->Deinit();
}

void AudioDeviceVantlink::DeinitCapture(AudioCaptureDeviceVantlink* device)
{
    DetachHalf(device, m_capture, m_playback);
}

void AudioDeviceVantlink::DeinitPlayback(AudioPlaybackDeviceVantlink* device)
{
    DetachHalf(device, m_playback, m_capture);
}

// Despite the name, this and GetBlockSizeLocked take the mutex themselves, so calling them with it
// held would deadlock.
std::uint32_t AudioDeviceVantlink::GetSampleFreqLocked()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sampleFreq;
}

std::uint32_t AudioDeviceVantlink::GetBlockSizeLocked()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_blockSize;
}

// Runs as the unit's process callback and holds the mutex through both halves. Capture goes first,
// so recorded samples reach their owner before playback is asked for the same block.
void AudioDeviceVantlink::OnAudioBlock(std::vector<float*>& capture, std::vector<float*>& playback,
                                       std::uint32_t frames)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The halves can rely on full blocks; the capture half's buffer, for one, has room for just
    // this many frames.
    if (frames != m_blockSize)
        return;
    if (m_capture != nullptr && capture.size() == m_captureChannels)
        m_capture->OnBlock(capture, frames);
    if (m_playback != nullptr && playback.size() == m_playbackChannels)
        m_playback->OnBlock(playback, frames);
}

// Returns the index of the first candidate that fits, so the caller's order is the preference, or
// 0xFFFFFFFF if none does. A unit with 2 inputs offers 4 channels: a 6-channel format is passed
// over, a stereo PCM one at the right rate is taken.
std::uint32_t FindVantlinkFormat(const std::vector<AudioFormat>& formats, const Vantlink::DeviceInfoEx& info,
                                 AudioDeviceType type)
{
    std::uint64_t channels = 0;
    if (type == AudioDeviceType::Capture)
        channels = 2ull * info.Info.Inputs;
    else if (type == AudioDeviceType::Playback)
        channels = 2ull * info.Info.Outputs;
    else
        return 0xFFFFFFFFu;
    for (size_t i = 0; i < formats.size(); ++i)
    {
        const AudioFormat& format = formats[i];
        // A unit rate of 0 places no limit on the candidate's rate.
        if ((info.Info.SampleFreq == 0 || info.Info.SampleFreq == format.GetSampleFreq()) &&
            format.GetNumChans() <= channels && IsPcmAudioFormat(format))
            return static_cast<std::uint32_t>(i);
    }
    return 0xFFFFFFFFu;
}
} // namespace media
