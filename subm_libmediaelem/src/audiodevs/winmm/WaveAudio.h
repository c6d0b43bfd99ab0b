#pragma once
// The wave-audio layer under the Platform devices: a small interface over
// the system's sound devices in the shape the devices expect (numbered
// devices with a product name, one stream per open device, a ring of
// periods), implemented over ALSA (AlsaWaveAudio.h). Tests put a layer of
// their own in its place through SetWaveAudio.
//
// Results are 0 or a negative errno value (ALSA's convention); GetErrorText
// renders them.

#include <cstdint>
#include <memory>
#include <string>

namespace media
{
// The stream format in the WAVEFORMATEX layout: format tag 1 integer PCM, 3
// IEEE float, 0 a type the devices do not play.
struct WaveFormat
{
    uint16_t FormatTag = 0;
    uint16_t Channels = 0;
    uint32_t SamplesPerSec = 0;
    uint32_t AvgBytesPerSec = 0;
    uint16_t BlockAlign = 0;
    uint16_t BitsPerSample = 0;
    uint16_t ExtraSize = 0;

    bool operator==(const WaveFormat&) const = default;
};

enum class WaveDirection : uint8_t
{
    Capture,
    Playback
};

// One open stream; destroying it closes the device. Not thread-safe except
// Wake: the owner serialises every other call.
class IWaveStream
{
public:
    virtual ~IWaveStream() = default;

    // Makes the stream ready to run again (after an overrun, an underrun or
    // a Reset).
    virtual int Prepare() = 0;
    // Starts a prepared capture stream.
    virtual int Start() = 0;
    // Stops at once, discarding what is queued.
    virtual int Reset() = 0;
    // Reads up to `frames` frames without blocking: the frames read, 0 when
    // none is ready, or a negative errno value.
    virtual int64_t Read(void* data, uint32_t frames) = 0;
    // Writes up to `frames` frames without blocking: the frames accepted, 0
    // when there is no room, or a negative errno value.
    virtual int64_t Write(const void* data, uint32_t frames) = 0;
    // Plays out what is queued without blocking: 1 when everything has been
    // played, 0 while draining, or a negative errno value.
    virtual int Drain() = 0;
    // Frames written but not yet played (playback), 0 when not known.
    virtual int64_t Delay() = 0;
    // Frames that can be written (playback) or read (capture) now without
    // waiting, or a negative errno value.
    virtual int64_t Avail() = 0;
    // Waits until the stream may be ready to read or write, until Wake is
    // called, or for at most `timeoutMs` milliseconds.
    virtual void Wait(int timeoutMs) = 0;
    // Ends a Wait of another thread (also one that has not begun yet).
    virtual void Wake() = 0;
};

class IWaveAudio
{
public:
    virtual ~IWaveAudio() = default;

    // The number of devices of the direction; also refreshes the list that
    // the device numbers refer to.
    virtual uint32_t GetNumDevs(WaveDirection direction) = 0;
    // The product name of device `number`: 0, or -ENODEV for a number that
    // is not in the list.
    virtual int GetDevCaps(WaveDirection direction, uint32_t number, std::wstring& name) = 0;
    // Opens device `number` (-1: the system's default device) for `format`
    // with a ring of `periods` periods of `periodFrames` frames. 0 and
    // `stream` set, or a negative errno value.
    virtual int Open(WaveDirection direction, int32_t number, const WaveFormat& format, uint32_t periodFrames,
                     uint32_t periods, std::unique_ptr<IWaveStream>& stream) = 0;
    // The text of a result code.
    virtual std::wstring GetErrorText(int code) = 0;
};

// The process-wide layer: the ALSA layer over the system's configuration
// unless one was set.
std::shared_ptr<IWaveAudio> GetWaveAudio();
// Installs `layer` (null: back to the system's ALSA layer) and returns the
// previous one. Devices keep the layer they were opened with.
std::shared_ptr<IWaveAudio> SetWaveAudio(std::shared_ptr<IWaveAudio> layer);
} // namespace media
