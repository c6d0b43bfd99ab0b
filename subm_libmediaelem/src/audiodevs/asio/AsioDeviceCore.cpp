/*
 * Carries one ASIO device through its states against the process-wide driver object. Init checks
 * the settings and joins the shared driver, Start registers the period function, Stop removes it,
 * and Deinit gives back what Init took. Periods arrive on the driver's thread meanwhile, so the
 * order in which the state changes and the function is registered or removed matters.
 */
#include "audiodevs/asio/AsioDeviceCore.h"

#include "audiodevs/AudioDeviceInitSettingsASIO.h"
#include "formats/CodecType.h"
#include "formats/PcmSampleInfo.h"

namespace media
{
void AsioDeviceCore::Init(const AudioDeviceInitSettings& settings, ErrInfo& err)
{
    if (m_state != AudioDeviceState::Created)
    {
        err.SetErrText(L"Cannot init: state is not Created");
        return;
    }
    const AudioDeviceInitSettingsASIO* asio = settings.AsASIO();
    if (asio == nullptr)
    {
        err.SetErrText(L"Cannot init: invalid parameter structure type");
        return;
    }
    if (settings.Format.GetCodecType() != CodecType::PCM32Float)
    {
        err.SetErrText(L"Cannot init: asio driver requires 32-bit float interleaved sample format");
        return;
    }
    // Counted wide, so that no list of ranges can wrap around to the
    // channel count.
    int64_t channels = 0;
    // Both ends of a range count: {0,1} and {4,4} give 2 + 1 = 3 channels, which needs a 3-channel
    // format, since the selected channels are paired with the format's channels in order.
    for (const AudioChannelRange& range : asio->Channels)
        channels += static_cast<int64_t>(range.Last) - static_cast<int64_t>(range.First) + 1;
    if (channels != static_cast<int64_t>(settings.Format.GetNumChans()))
    {
        err.SetErrText(L"Cannot init: total number of chans for asio driver does not match audioformat");
        return;
    }
    IAudioDeviceAsio* driver = GetAudioDeviceAsio();
    if (!driver->Init(settings.Name, settings.Format, settings.PeriodReqSizeSamples))
    {
        err.SetErrText(L"Cannot init: asio driver is not Init");
        return;
    }
    if (m_capture)
        driver->SetCaptureChannels(asio->Channels);
    else
        driver->SetPlaybackChannels(asio->Channels);
    m_format = settings.Format;
    m_state = AudioDeviceState::Initialized;
}

void AsioDeviceCore::Deinit()
{
    if (IsStarted())
        Stop();
    if (m_state != AudioDeviceState::Initialized)
        return;
    // Gives back one use of the shared driver, which closes when its last user leaves.
    GetAudioDeviceAsio()->Deinit();
    m_state = AudioDeviceState::Created;
}

void AsioDeviceCore::Start(bool hasCallback, bool withBuffer, ErrInfo& err)
{
    if (m_state != AudioDeviceState::Initialized)
    {
        err.SetErrText(L"Cannot start: not initialized");
        return;
    }
    if (!hasCallback)
    {
        err.SetErrText(L"Cannot start: no data/buffer callback set");
        return;
    }
    if (!IsInterleavedPcmCodecType(m_format.GetCodecType()))
    {
        err.SetErrText(L"Cannot start: wrong audio format");
        return;
    }
    IAudioDeviceAsio* driver = GetAudioDeviceAsio();
    if (!driver->Start())
    {
        err.SetErrText(L"ASIO driver not started");
        return;
    }
    m_frameSize = GetPcmSampleInfo(m_format.GetCodecType()).BytesPerSample * m_format.GetNumChans();
    // m_key is -1 here after construction or a Stop, which asks the driver object for a new key.
    const int32_t key = m_capture ? driver->AddCaptureSink(captureSink, m_key)
                                  : driver->AddPlaybackSource(playbackSource, m_key);
    if (key == -1)
    {
        // Takes back the start counted above; otherwise the driver object would stay started on
        // behalf of a device that is not.
        driver->Stop();
        err.SetErrText(m_capture ? L"Cannot init: no source callback" : L"Cannot start: no source callback");
        return;
    }
    m_key = key;
    m_frames = 0;
    if (withBuffer)
        m_buffer = AudioBufferHandle::AllocateEmptyWithFormatCopy(m_format);
    // Set last: the capture function drops periods until it reads Started, so it first runs with
    // the frame size, position and buffer above in place.
    m_state = AudioDeviceState::Started;
}

void AsioDeviceCore::Stop()
{
    if (!IsStarted())
        return;
    // Set first, so that a period arriving before the removal below is dropped.
    m_state = AudioDeviceState::Initialized;
    IAudioDeviceAsio* driver = GetAudioDeviceAsio();
    driver->Stop();
    if (m_key != -1)
    {
        // Removal takes the driver object's mutex: the period function has
        // returned and is not called again.
        if (m_capture)
            driver->RemoveCaptureSink(m_key);
        else
            driver->RemovePlaybackSource(m_key);
        m_key = -1;
    }
    // Released after the removal, when no period function can still be using it.
    m_buffer = AudioBufferHandle();
}
} // namespace media
