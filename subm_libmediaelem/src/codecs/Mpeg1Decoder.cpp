#include "codecs/Mpeg1Decoder.h"

#include <lame.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "core/RefCountedInit.h"
#include "dsp/SampleRules.h"

namespace MPEG
{
namespace
{
// LAME's decoder builds its synthesis and Layer III tables in process-wide
// arrays on every initialisation. The first reference builds them once;
// later initialisations are serialised so that two decoders created at the
// same time never write the arrays together.
constinit RefCountedInit g_decoderTables;

std::mutex& HipInitMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The library would print its complaints about damaged frames to stderr.
void SilentReport(const char* /*format*/, va_list /*args*/) {}

hip_t CreateHip()
{
    std::lock_guard lock(HipInitMutex());
    hip_t hip = hip_decode_init();
    if (hip != nullptr)
    {
        hip_set_errorf(hip, &SilentReport);
        hip_set_debugf(hip, &SilentReport);
        hip_set_msgf(hip, &SilentReport);
    }
    return hip;
}

void BuildTables()
{
    if (hip_t hip = CreateHip())
        hip_decode_exit(hip);
}

// The program-long reference.
struct StaticDecoderInit
{
    StaticDecoderInit() { AcquireDecoderStaticInit(); }
    ~StaticDecoderInit() { ReleaseDecoderStaticInit(); }
};
StaticDecoderInit g_staticInit;

constexpr int32_t kBitrates[2][3][16] = {
    // MPEG-1: Layer I, II, III
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    // MPEG-2 and MPEG-2.5: Layer I, II, III
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}};

constexpr int32_t kSampleRates[9] = {44100, 48000, 32000, 22050, 24000, 16000, 11025, 12000, 8000};

// Largest number of samples per channel the library hands out in one call.
constexpr size_t kMaxHipSamples = 1152;

// Reads a frame header. Free-format frames (bit-rate index 0) and the
// reserved values are not headers.
bool ParseHeader(const uint8_t* p, FrameInfo& h)
{
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0)
        return false;
    const int versionBits = (p[1] >> 3) & 3;
    const int layerBits = (p[1] >> 1) & 3;
    const int bitrateIndex = p[2] >> 4;
    const int sfIndex = (p[2] >> 2) & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || sfIndex == 3)
        return false;
    h = FrameInfo{};
    h.version = static_cast<uint16_t>(versionBits == 3 ? 1 : versionBits == 2 ? 2 : 3);
    h.layer = static_cast<uint16_t>(4 - layerBits);
    h.sampleRateIndex = sfIndex + 3 * (h.version - 1);
    h.sampleRate = kSampleRates[h.sampleRateIndex];
    h.bitrateIndex = bitrateIndex;
    h.bitrate = kBitrates[h.version == 1 ? 0 : 1][h.layer - 1][bitrateIndex];
    const int padding = (p[2] >> 1) & 1;
    h.extension = p[2] & 1;
    h.mode = static_cast<uint16_t>(p[3] >> 6);
    h.modeExtension = static_cast<uint16_t>((p[3] >> 4) & 3);
    h.flags = ((p[3] & 0x08) ? kFlagCopyright : 0u) | ((p[3] & 0x04) ? kFlagOriginal : 0u) |
              ((p[1] & 1) == 0 ? kFlagCrc : 0u);
    h.emphasis = static_cast<uint16_t>(p[3] & 3);
    h.channels = h.mode == 3 ? 1 : 2;
    const int64_t bps = int64_t{h.bitrate} * 1000;
    if (h.layer == 1)
    {
        h.samplesPerFrame = 384;
        h.paddingBytes = static_cast<uint16_t>(padding * 4);
        h.frameBytes = static_cast<int32_t>((12 * bps / h.sampleRate + padding) * 4);
    }
    else
    {
        const bool half = h.layer == 3 && h.version != 1;
        h.samplesPerFrame = half ? 576 : 1152;
        h.paddingBytes = static_cast<uint16_t>(padding);
        h.frameBytes = static_cast<int32_t>((half ? 72 : 144) * bps / h.sampleRate + padding);
    }
    return true;
}

// Frames of one stream share version, layer, sampling frequency and the
// number of channels; anything else met in their place is damage.
bool SameFormat(const FrameInfo& a, const FrameInfo& b)
{
    return a.version == b.version && a.layer == b.layer && a.sampleRateIndex == b.sampleRateIndex &&
           a.channels == b.channels;
}

size_t SideInfoBytes(const FrameInfo& h)
{
    if (h.version == 1)
        return h.channels == 1 ? 17 : 32;
    return h.channels == 1 ? 9 : 17;
}

int32_t ReadBe32(const uint8_t* p)
{
    return static_cast<int32_t>(uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]});
}

enum class OutKind
{
    None,
    Double,
    Float,
    Int32,
    Int16
};

template <class T> T ConvertFrom16(int16_t s)
{
    if constexpr (std::is_same_v<T, int16_t>)
        return s;
    else if constexpr (std::is_same_v<T, int32_t>)
        return dsp::ConvertSample<dsp::S32, dsp::S16>(s);
    else if constexpr (std::is_same_v<T, float>)
        return dsp::ConvertSample<dsp::F32, dsp::S16>(s);
    else
        return dsp::ConvertSample<dsp::F64, dsp::S16>(s);
}

class BusyGuard
{
public:
    explicit BusyGuard(std::atomic<bool>& busy) : m_busy(busy)
    {
        // Overlapping calls would corrupt the decoder state: stop at once.
        if (m_busy.exchange(true, std::memory_order_acquire))
            std::abort();
    }
    ~BusyGuard() { m_busy.store(false, std::memory_order_release); }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    std::atomic<bool>& m_busy;
};

class implDecoder final : public Decoder
{
public:
    implDecoder() { g_decoderTables.Acquire(&BuildTables); }
    ~implDecoder() override
    {
        if (m_hip != nullptr)
            hip_decode_exit(m_hip);
        g_decoderTables.Release([] {});
    }
    implDecoder(const implDecoder&) = delete;
    implDecoder& operator=(const implDecoder&) = delete;

    bool Init(const FrameInfo* preset)
    {
        if (preset != nullptr)
            m_frameInfo = *preset;
        m_hip = CreateHip();
        if (m_hip == nullptr)
            return false;
        PresetFormat(preset != nullptr);
        return true;
    }

    uint32_t Feed(const uint8_t* data, size_t length) override
    {
        BusyGuard busy(m_busy);
        return Queue(data, length);
    }

    uint32_t DecodeToDouble(const uint8_t* data, size_t length, double* output, size_t capacity,
                            size_t& written) override
    {
        size_t clipped = 0;
        return Decode(OutKind::Double, false, data, length, output, capacity, written, clipped);
    }
    uint32_t DecodeToFloat(const uint8_t* data, size_t length, float* output, size_t capacity, size_t& written) override
    {
        size_t clipped = 0;
        return Decode(OutKind::Float, false, data, length, output, capacity, written, clipped);
    }
    uint32_t DecodeToInt32(const uint8_t* data, size_t length, int32_t* output, size_t capacity, size_t& written,
                           size_t& clipped) override
    {
        return Decode(OutKind::Int32, false, data, length, output, capacity, written, clipped);
    }
    uint32_t DecodeToInt16(const uint8_t* data, size_t length, int16_t* output, size_t capacity, size_t& written,
                           size_t& clipped) override
    {
        return Decode(OutKind::Int16, false, data, length, output, capacity, written, clipped);
    }
    uint32_t DecodeToDoubleStereo(const uint8_t* data, size_t length, double* output, size_t capacity,
                                  size_t& written) override
    {
        size_t clipped = 0;
        return Decode(OutKind::Double, true, data, length, output, capacity, written, clipped);
    }
    uint32_t DecodeToFloatStereo(const uint8_t* data, size_t length, float* output, size_t capacity,
                                 size_t& written) override
    {
        size_t clipped = 0;
        return Decode(OutKind::Float, true, data, length, output, capacity, written, clipped);
    }
    uint32_t DecodeToInt32Stereo(const uint8_t* data, size_t length, int32_t* output, size_t capacity, size_t& written,
                                 size_t& clipped) override
    {
        return Decode(OutKind::Int32, true, data, length, output, capacity, written, clipped);
    }
    uint32_t DecodeToInt16Stereo(const uint8_t* data, size_t length, int16_t* output, size_t capacity, size_t& written,
                                 size_t& clipped) override
    {
        return Decode(OutKind::Int16, true, data, length, output, capacity, written, clipped);
    }

    uint32_t ParseFrame(const uint8_t* data, size_t length) override
    {
        BusyGuard busy(m_busy);
        if (Queue(data, length) != kResultOk)
            return kResultFailed;
        return ReadFrame(false);
    }

    uint32_t FindStreamStart(const uint8_t* data, size_t length, size_t& offset, int32_t count) override
    {
        BusyGuard busy(m_busy);
        ResetState(false);
        const uint32_t result = SearchRun(data, length, offset, count < 2 ? 3 : count);
        ResetState(false);
        return result;
    }

    int32_t GetReservoirFrames() const override { return m_reservoirFrames; }

    void Reset(bool keepFormat) override
    {
        BusyGuard busy(m_busy);
        ResetState(keepFormat);
    }

    const FrameInfo& GetFrameInfo() const override { return m_frameInfo; }
    const VbrInfo& GetVbrInfo() const override { return m_vbrInfo; }

private:
    uint32_t Queue(const uint8_t* data, size_t length)
    {
        if (data == nullptr || length == 0)
            return kResultOk;
        try
        {
            m_queue.insert(m_queue.end(), data, data + length);
        }
        catch (const std::exception&)
        {
            return kResultFailed;
        }
        return kResultOk;
    }

    // Drops the consumed front of the input queue once it is worth the move.
    void Compact()
    {
        size_t drop = m_head;
        // An unconfirmed first frame may still turn out false: keep it.
        if (m_haveFormat && !m_formatConfirmed)
            drop = std::min(drop, static_cast<size_t>(m_lastFrameStart - m_queueBase));
        if (drop == 0 || (drop < 65536 && drop * 2 < m_queue.size()))
            return;
        m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(drop));
        m_queueBase += static_cast<int64_t>(drop);
        m_head -= drop;
    }

    // The stream's format after a reset: the preset one, or none (the first
    // header found sets it).
    void PresetFormat(bool keep)
    {
        const FrameInfo& f = m_frameInfo;
        m_haveFormat = keep && f.version >= 1 && f.version <= 3 && f.layer >= 1 && f.layer <= 3 &&
                       f.sampleRateIndex >= 0 && f.sampleRateIndex <= 8 && (f.sampleRateIndex / 3 + 1) == f.version &&
                       (f.channels == 1 || f.channels == 2);
        if (m_haveFormat)
            m_format = f;
        m_formatConfirmed = m_haveFormat;
        m_firstHeaderPending = !m_haveFormat;
    }

    void ResetState(bool keepFormat)
    {
        m_kind = OutKind::None;
        m_stereoOut = false;
        std::vector<uint8_t>().swap(m_queue);
        std::vector<int16_t>().swap(m_pcm);
        m_head = 0;
        m_queueBase = 0;
        m_lastFrameStart = 0;
        m_pcmPos = 0;
        m_inSync = false;
        m_vbrCheckPending = true;
        m_firstFramePending = true;
        m_reservoirFrames = 0;
        RenewHip();
        if (!keepFormat)
        {
            m_frameInfo = FrameInfo{};
            m_vbrInfo = VbrInfo{};
        }
        PresetFormat(keepFormat);
    }

    // Reads the next whole frame of the queue; with `synth` it is decoded
    // into m_pcm.
    uint32_t ReadFrame(bool synth)
    {
        for (;;)
        {
            const size_t avail = m_queue.size() - m_head;
            if (avail < 4)
            {
                Compact();
                return kResultNeedMore;
            }
            const uint8_t* p = m_queue.data() + m_head;
            FrameInfo h;
            if (!ParseHeader(p, h) || (m_haveFormat && !SameFormat(m_format, h)))
            {
                ++m_head;
                if (m_inSync)
                {
                    m_inSync = false;
                    if (!m_formatConfirmed)
                    {
                        // The one frame seen was a false sync in leading
                        // junk: its format must not shut out the real stream,
                        // and the search goes on right behind its header.
                        m_head = static_cast<size_t>(m_lastFrameStart - m_queueBase) + 1;
                        m_haveFormat = false;
                        RenewHip();
                    }
                    return kResultDamaged;
                }
                continue;
            }
            if (avail < static_cast<size_t>(h.frameBytes))
            {
                Compact();
                return kResultNeedMore;
            }
            const size_t frameBytes = static_cast<size_t>(h.frameBytes);
            const int64_t position = m_queueBase + static_cast<int64_t>(m_head);
            m_lastFrameStart = position;
            m_head += frameBytes;
            // Two frames back to back confirm the format.
            m_formatConfirmed = m_formatConfirmed || m_inSync;
            m_inSync = true;
            if (!m_haveFormat)
            {
                m_format = h;
                m_haveFormat = true;
            }
            StoreFrameInfo(h, position);
            const bool vbrCheck = m_vbrCheckPending;
            const bool firstHeader = m_firstHeaderPending;
            m_vbrCheckPending = false;
            m_firstHeaderPending = false;
            if (vbrCheck && ReadVbrHeader(p, frameBytes, h))
                return kResultVbrSkipped;
            m_reservoirFrames = ReservoirFrames(p, frameBytes, h);
            if (synth && !Synthesise(p, frameBytes, h))
                return kResultFailed;
            return firstHeader ? kResultFirstHeader : kResultOk;
        }
    }

    void StoreFrameInfo(const FrameInfo& h, int64_t position)
    {
        FrameInfo& f = m_frameInfo;
        const int64_t first = m_firstFramePending ? position : f.firstFramePosition;
        m_firstFramePending = false;
        const int64_t vbrFrames = f.vbrFrames;
        const int32_t delay = f.encoderDelay;
        const int32_t padding = f.encoderPadding;
        f = h;
        f.firstFramePosition = first;
        f.framePosition = position;
        f.vbrFrames = vbrFrames;
        f.encoderDelay = delay;
        f.encoderPadding = padding;
    }

    // A Xing or Info header in the first frame of a Layer III stream.
    bool ReadVbrHeader(const uint8_t* frame, size_t size, const FrameInfo& h)
    {
        if (h.layer != 3)
            return false;
        size_t pos = 4 + SideInfoBytes(h);
        if (pos + 8 > size || (std::memcmp(frame + pos, "Xing", 4) != 0 && std::memcmp(frame + pos, "Info", 4) != 0))
            return false;
        VbrInfo v;
        v.id = h.version == 1 ? 1 : 0;
        v.sampleRate = h.sampleRate;
        v.flags = ReadBe32(frame + pos + 4);
        pos += 8;
        const auto field = [&](int32_t flag, size_t bytes)
        {
            if ((v.flags & flag) == 0)
                return true;
            if (pos + bytes > size)
                return false;
            pos += bytes;
            return true;
        };
        size_t at = pos;
        if (!field(kVbrFramesFlag, 4))
            return false;
        if (pos != at)
            v.frames = ReadBe32(frame + at);
        at = pos;
        if (!field(kVbrBytesFlag, 4))
            return false;
        if (pos != at)
            v.bytes = ReadBe32(frame + at);
        at = pos;
        if (!field(kVbrTocFlag, 100))
            return false;
        if (pos != at)
            std::memcpy(v.toc.data(), frame + at, 100);
        at = pos;
        if (!field(kVbrScaleFlag, 4))
            return false;
        if (pos != at)
            v.vbrScale = ReadBe32(frame + at);
        v.headerSize = h.frameBytes;
        // The encoder's extension follows 21 bytes later (version text, method,
        // low-pass, peak and gains, flags, ABR rate): 12 bits delay, 12 bits padding.
        v.encoderDelay = -1;
        v.encoderPadding = -1;
        if (pos + 24 <= size)
        {
            const uint8_t* d = frame + pos + 21;
            const int32_t delay = d[0] << 4 | d[1] >> 4;
            const int32_t padding = (d[1] & 0x0F) << 8 | d[2];
            v.encoderDelay = delay > 3000 ? -1 : delay;
            v.encoderPadding = padding > 3000 ? -1 : padding;
        }
        m_vbrInfo = v;
        m_frameInfo.vbrFrames = v.frames;
        m_frameInfo.encoderDelay = v.encoderDelay < 0 ? 0 : v.encoderDelay;
        m_frameInfo.encoderPadding = v.encoderPadding < 0 ? 0 : v.encoderPadding;
        return true;
    }

    // How many frames back the main data of a Layer III frame begins,
    // measured in frames of this one's main-data size, rounded up.
    static int32_t ReservoirFrames(const uint8_t* frame, size_t size, const FrameInfo& h)
    {
        if (h.layer != 3)
            return 0;
        const size_t side = 4 + ((h.flags & kFlagCrc) != 0 ? 2 : 0);
        const size_t overhead = side + SideInfoBytes(h);
        if (size <= overhead)
            return 0;
        const uint32_t begin =
            h.version == 1 ? (uint32_t{frame[side]} << 1 | uint32_t{frame[side + 1]} >> 7) : uint32_t{frame[side]};
        const size_t payload = size - overhead;
        return static_cast<int32_t>((begin + payload - 1) / payload);
    }

    // A fresh library state: it has seen no frame yet. A state that has not
    // been handed a frame since it was made is still fresh and is kept: the
    // library has no reset, and making one allocates and clears its whole
    // frame store (an open and every seek reset the decoder, often before
    // any frame reached the library).
    void RenewHip()
    {
        if (m_hip != nullptr && m_hipFrames == 0)
            return;
        if (m_hip != nullptr)
            hip_decode_exit(m_hip);
        m_hip = CreateHip();
        m_hipFrames = 0;
    }

    // Hands one whole frame to the library and collects what it gives back:
    // it returns a frame only on the call after the one that completed it,
    // and holds back the first frame of a stream until it has seen enough
    // bytes to rule out a VBR header.
    //
    // A Layer III frame whose main data begins in earlier frames cannot be
    // decoded as the first frame the library sees (after a reset, i.e. after
    // a seek): the library drops it without output. It stands for a frame's
    // length of time, so it is delivered as a frame of silence; otherwise
    // every later sample would be counted one frame early.
    bool Synthesise(const uint8_t* frame, size_t size, const FrameInfo& h)
    {
        if (m_hip == nullptr)
            return false;
        const bool firstFrame = m_hipFrames == 0;
        ++m_hipFrames;
        const size_t before = m_pcm.size() - m_pcmPos;
        int r = hip_decode1(m_hip, const_cast<uint8_t*>(frame), size, m_left.data(), m_right.data());
        for (int round = 0; r >= 0 && round < 8; ++round)
        {
            if (r > 0 && !AppendPcm(static_cast<size_t>(r), h.channels))
                return false;
            r = hip_decode1(m_hip, nullptr, 0, m_left.data(), m_right.data());
            if (r == 0)
                break;
        }
        if (r < 0)
        {
            // The library's buffers no longer match the frame boundaries.
            RenewHip();
            return false;
        }
        if (firstFrame && m_reservoirFrames > 0 && m_pcm.size() - m_pcmPos == before && h.samplesPerFrame > 0)
        {
            m_left.fill(0);
            m_right.fill(0);
            return AppendPcm(static_cast<size_t>(h.samplesPerFrame), h.channels);
        }
        return true;
    }

    bool AppendPcm(size_t samples, int32_t channels)
    {
        if (samples > kMaxHipSamples)
            samples = kMaxHipSamples;
        if (m_pcmPos == m_pcm.size())
        {
            m_pcm.clear();
            m_pcmPos = 0;
        }
        m_pcmChannels = channels;
        try
        {
            for (size_t i = 0; i < samples; ++i)
            {
                m_pcm.push_back(m_left[i]);
                if (channels == 2)
                    m_pcm.push_back(m_right[i]);
            }
        }
        catch (const std::exception&)
        {
            return false;
        }
        return true;
    }

    // Copies decoded samples to the output: `room` counts output units
    // (samples, or pairs for stereo output).
    template <class T> void Deliver(T*& out, size_t& room, size_t& written, size_t& clipped)
    {
        const auto put = [&](int16_t s)
        {
            if (s == INT16_MAX || s == INT16_MIN)
                ++clipped;
            *out++ = ConvertFrom16<T>(s);
        };
        while (room > 0 && m_pcmPos < m_pcm.size())
        {
            if (m_stereoOut)
            {
                if (m_pcmChannels == 1)
                {
                    put(m_pcm[m_pcmPos]);
                    put(m_pcm[m_pcmPos]);
                    ++m_pcmPos;
                }
                else
                {
                    put(m_pcm[m_pcmPos]);
                    put(m_pcm[m_pcmPos + 1]);
                    m_pcmPos += 2;
                }
            }
            else
            {
                put(m_pcm[m_pcmPos]);
                ++m_pcmPos;
            }
            --room;
            ++written;
        }
    }

    template <class T>
    uint32_t Decode(OutKind kind, bool stereo, const uint8_t* data, size_t length, T* output, size_t capacity,
                    size_t& written, size_t& clipped)
    {
        BusyGuard busy(m_busy);
        written = 0;
        clipped = 0;
        if (m_kind == OutKind::None)
        {
            m_kind = kind;
            m_stereoOut = stereo;
        }
        else if (m_kind != kind || m_stereoOut != stereo)
            return kResultFailed;
        size_t room = output != nullptr ? capacity : 0;
        Deliver(output, room, written, clipped);
        if (room == 0)
            return Queue(data, length);
        if (Queue(data, length) != kResultOk)
            return kResultFailed;
        for (;;)
        {
            const uint32_t code = ReadFrame(true);
            switch (code)
            {
            case kResultDamaged:
            case kResultNeedMore:
                return written > 0 ? kResultOk : code;
            case kResultOk:
            case kResultFirstHeader:
                Deliver(output, room, written, clipped);
                if (room == 0)
                    return kResultOk;
                break;
            case kResultVbrSkipped:
                break;
            default:
                return kResultFailed;
            }
        }
    }

    // Finds the first position from which `count` whole frames of one format
    // follow one another. Works on the caller's bytes directly, so a search
    // through long damaged data copies nothing.
    static uint32_t SearchRun(const uint8_t* data, size_t length, size_t& offset, int32_t count)
    {
        if (data == nullptr || length == 0)
            return kResultNeedMore;
        for (size_t start = 0; start + 4 <= length; ++start)
        {
            FrameInfo first;
            if (!ParseHeader(data + start, first))
                continue;
            size_t pos = start;
            int32_t run = 0;
            while (run < count)
            {
                FrameInfo h;
                if (pos + 4 > length)
                    return kResultNeedMore;
                if (!ParseHeader(data + pos, h) || !SameFormat(first, h))
                    break;
                if (length - pos < static_cast<size_t>(h.frameBytes))
                    return kResultNeedMore;
                pos += static_cast<size_t>(h.frameBytes);
                ++run;
            }
            if (run == count)
            {
                offset = start;
                return kResultOk;
            }
        }
        return kResultNeedMore;
    }

    hip_t m_hip = nullptr;
    FrameInfo m_frameInfo;
    VbrInfo m_vbrInfo;
    FrameInfo m_format; // the stream's format once known
    bool m_haveFormat = false;
    bool m_formatConfirmed = false;   // preset, or seen in two consecutive frames
    bool m_inSync = false;            // the last read ended on a frame boundary
    bool m_vbrCheckPending = true;    // the next frame is the first since the reset
    bool m_firstHeaderPending = true; // ...and no preset format was given
    bool m_firstFramePending = true;
    int32_t m_reservoirFrames = 0;
    int64_t m_hipFrames = 0; // frames handed to the library since it was created
    std::vector<uint8_t> m_queue;
    size_t m_head = 0;
    int64_t m_queueBase = 0;
    int64_t m_lastFrameStart = 0; // stream position of the last frame read
    // Decoded samples not yet delivered (the leftover), interleaved.
    std::vector<int16_t> m_pcm;
    size_t m_pcmPos = 0;
    int32_t m_pcmChannels = 2;
    OutKind m_kind = OutKind::None;
    bool m_stereoOut = false;
    std::array<short, kMaxHipSamples * 2> m_left{};
    std::array<short, kMaxHipSamples * 2> m_right{};
    std::atomic<bool> m_busy{false};
};
} // namespace

std::unique_ptr<Decoder> Decoder::Create(const FrameInfo* preset)
{
    std::unique_ptr<implDecoder> decoder(new (std::nothrow) implDecoder());
    if (decoder == nullptr || !decoder->Init(preset))
        return nullptr;
    return decoder;
}

void AcquireDecoderStaticInit()
{
    g_decoderTables.Acquire(&BuildTables);
}

void ReleaseDecoderStaticInit()
{
    g_decoderTables.Release([] {});
}
} // namespace MPEG
