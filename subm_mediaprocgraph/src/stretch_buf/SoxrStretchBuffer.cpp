/*
 * Keeps a stream's ring of float samples near its target fill by steering the resampler's io
 * ratio, and holds what both variants share. The public push and pull calls check the arguments,
 * turn the samples into interleaved float where needed, count the frames and hand over to DoPush,
 * DoPushWith or DoPull of the derived class. That class calls UpdateState, HandleRatio and Reinit
 * with the mutex held. Init has to succeed first: until m_initialized is set, pushes and pulls
 * return false. The two frame counters are atomics because they are advanced before the derived
 * class takes the mutex.
 */
#include "stretch_buf/SoxrStretchBuffer.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "buffers/AudioBuffer.h"
#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "dsp/AudioResamplerFactory.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "rtp/RtpPerfTime.h"
#include "stretch_buf/RtpSoxrStretchBufferMetrics.h"

namespace media
{
namespace
{
long long NowUs()
{
    return static_cast<long long>(Network::GetPerfTimeUs());
}

// The caller's samples can be used as they are: 32-bit float, interleaved or
// a single plane.
bool IsDirectFloat(const AudioBuffer& buffer)
{
    const CodecType type = buffer.GetCodecType();
    return type == CodecType::PCM32Float || (type == CodecType::PCM32FloatP && buffer.GetNumChans() == 1);
}
} // namespace

// m_prefix is built from m_name because name has been moved from by then; this relies on m_name
// being declared before m_prefix.
SoxrStretchBuffer::SoxrStretchBuffer(metrics::Registry& registry, metrics::Labels labels, std::wstring name)
    : m_name(std::move(name)),
      m_log(GetProcessDebugLog()),
      m_prefix(m_name + L".Soxr"),
      m_registry(registry),
      m_labels(std::move(labels))
{
}

SoxrStretchBuffer::~SoxrStretchBuffer() = default;

void SoxrStretchBuffer::Log(const std::wstring& text, int level) const
{
    if (m_log)
        m_log->Log(std::wstring_view(text), level);
}

void SoxrStretchBuffer::LogIf(const std::wstring& text, int level) const
{
    if (m_logEnabled)
        Log(text, level);
}

// Works on a corrected copy of the settings and derives the members from it. m_settings takes over
// only the corrected rate and channel count; the other corrections live in members such as
// m_targetFrames and m_maxRatio. A failed Init leaves m_initialized false, so it can be called
// again.
ErrInfo SoxrStretchBuffer::Init(const Network::RtpStretchBufferSettings& settings)
{
    ErrInfo err(ERR_HERE);
    std::lock_guard lock(m_mutex);
    if (m_initialized)
    {
        err.SetError(L"SoxrStretchBuffer is already Initialized").SetHandled();
        return err;
    }
    m_logEnabled = settings.logEnabled;
    m_statisticsEnabled = settings.statisticsEnabled;
    m_ratioTraceEnabled = settings.ratioTraceEnabled;
    LogIf(m_prefix + L": Soxr StretchBuffer created.", 5);

    // Settings check: every correction is written, then one line naming them.
    Network::RtpStretchBufferSettings checked = settings;
    std::vector<std::wstring> names;
    const std::wstring bad = m_prefix + L": Bad init parameter: ";
    auto listName = [&names](const wchar_t* name) {
        if (names.empty() || names.back() != name)
            names.emplace_back(name);
    };
    std::uint32_t rate = settings.AudioFormat.GetSampleFreq();
    if (rate == 0)
    {
        Log(bad + L"Stretch buffer frequency is changed from 0 to 16000", 0);
        rate = 16000;
        listName(L"frequency");
    }
    else if (rate % 1000 != 0)
    {
        // Such a rate is reported but kept. The conversions from milliseconds below round down to
        // whole frames: 5 ms at 44100 become 220.
        Log(m_prefix + L": Frequency is not a multiplier of 1000.", 0);
        listName(L"frequency");
    }
    std::uint32_t channels = settings.AudioFormat.GetNumChans();
    if (channels == 0)
    {
        Log(bad + L"Stretch buffer channels amount is changed from 0 to 1.", 0);
        channels = 1;
        listName(L"channels amount");
    }
    if (checked.RecvDelayMax < 10)
    {
        Log(bad + L"Stretch buffer size changed to 20 ms.", 0);
        checked.RecvDelayMax = 20;
        listName(L"buffer size");
    }
    // RecvDelayMax is corrected first, so it is at least 10 here and the subtraction gives at
    // least 5. With a maximum of 20 ms, a target of 30 becomes 15 and a target of 2 becomes 5.
    if (checked.RecvDelay < 5 || checked.RecvDelay > checked.RecvDelayMax - 5)
    {
        Log(bad + L"Stretch buffer target size changed.", 0);
        checked.RecvDelay = checked.RecvDelay < 5 ? 5 : checked.RecvDelayMax - 5;
        listName(L"buffer target");
    }
    // Written so that a NaN fails the test and is corrected as well.
    if (!(checked.initialIoRatio >= 0.1 && checked.initialIoRatio <= 2.0))
    {
        Log(bad + L"Initial io ratio is changed to 1.", 0);
        checked.initialIoRatio = 1.0;
        listName(L"initial io ratio");
    }
    if (checked.realIoRatioUpdatePeriod == 0)
    {
        Log(bad + L"Real io ratio update period is changed to 500.", 0);
        checked.realIoRatioUpdatePeriod = 500;
        listName(L"real io ratio update period");
    }
    if (!(checked.maxIoRatioChange >= 0.1) || !std::isfinite(checked.maxIoRatioChange))
    {
        Log(bad + L"Max io ratio change is changed to 5%.", 0);
        checked.maxIoRatioChange = 5.0;
        listName(L"max io ratio change");
    }
    if (!names.empty())
    {
        std::wstring line = m_prefix + L": Your attention is needed to the following parameters: ";
        for (std::size_t i = 0; i < names.size(); ++i)
            line += (i == 0 ? L"" : L", ") + names[i];
        Log(line + L".", 0);
    }

    const AudioFormat floatFormat(CodecType::PCM32Float, rate, channels);
    m_settings = settings;
    m_settings.AudioFormat.SetSampleFreq(rate);
    m_settings.AudioFormat.SetNumChans(channels);
    m_rate = rate;
    m_channels = channels;
    m_initialRatio = checked.initialIoRatio;
    m_currentRatio = m_initialRatio;
    // maxIoRatioChange is a percentage: 5 gives the bounds 0.95 and 1.05. Being at least 0.1, it
    // keeps the lower bound below the upper one, as std::clamp requires.
    m_minRatio = 1.0 - checked.maxIoRatioChange / 100.0;
    m_maxRatio = 1.0 + checked.maxIoRatioChange / 100.0;
    m_slewSamples = static_cast<std::uint64_t>(rate) * checked.ratioSlewMs / 1000;

    // 64-bit arithmetic: a large RecvDelayMax at a high rate overflows 32 bits.
    const std::uint64_t ringFrames = static_cast<std::uint64_t>(checked.RecvDelayMax) * rate / 1000;
    // The ring counts samples over all channels, while target and deviation are in frames. 200 ms
    // at 48000 with two channels make 9600 frames and 19200 samples.
    const std::uint64_t ringSamples = ringFrames * channels;
    m_targetFrames = static_cast<std::uint64_t>(checked.RecvDelay) * rate / 1000;
    try
    {
        if (!floatFormat.IsValid())
            throw std::invalid_argument("format");
        m_ring.Reserve(ringSamples);
    }
    catch (const std::exception&)
    {
        err.SetError(L"Wrong setup parameters for Soxr buffer").SetHandled();
        return err;
    }
    m_ringCapacity = ringSamples;

    m_resampler = dsp::CreateAudioResamplerDirect(checked.ResamplerType);
    if (m_resampler)
    {
        if (!m_resampler->Init(1.1, 1.0, channels, true, 0))
        {
            m_resampler.reset();
            Log(L"Cannot initialize " + m_prefix, 0);
            err.SetError(L"Error upon creating SoxrStretchBuffer: ");
            return err;
        }
        // The engine starts at 1; the buffer's ratio starts at the initial one.
        m_resampler->SetIoRatio(m_initialRatio, 0);
    }

    m_state = kFilling;
    m_lastRatioPeriod = 0;
    // The metrics object guards its own registrations: a refusal of the
    // registry leaves it without those metrics instead of failing Init.
    m_metrics = std::make_shared<Network::RtpSoxrStretchBufferMetrics>(m_registry, m_labels, m_settings, this);
    m_initialized = true;
    m_pushCounter = 0;
    m_pullCounter = 0;
    if (checked.realIoRatioEnabled)
    {
        m_meter = std::make_unique<dsp::IoRatioMeter>();
        m_meter->Setup(rate, static_cast<std::uint64_t>(rate) * 1000, rate / 10);
        m_meterFilter.Init(100, m_initialRatio);
    }
    m_fill.Init(rate);
    LogIf(m_prefix + L": Soxr StretchBuffer init OK.", 5);
    return err;
}

// Clearing both counters is what brings back start-up: CountersRunning turns false, so pushes are
// dropped and pulls get silence until both sides have been counted again. This also changes the
// resampler's ratio, so it has to run on the thread that calls Process; the variants call it from
// that side only.
ErrInfo SoxrStretchBuffer::Reinit()
{
    ErrInfo err(ERR_HERE);
    // The resampler is told only if the ratio has moved, and then gets a ramp of m_slewSamples
    // frames instead of a jump.
    if (m_currentRatio.load() != m_initialRatio)
    {
        m_currentRatio = m_initialRatio;
        SetResamplerRatio(m_initialRatio, m_slewSamples);
    }
    m_state = kFilling;
    m_pushCounter = 0;
    m_pullCounter = 0;
    if (m_meter)
    {
        m_meter->Clear();
        m_meterFilter.Reset(m_initialRatio);
    }
    m_fill.Reset();
    // The oldest samples go and the newest stay; a shorter ring is left alone. With two channels,
    // a target of 960 frames and 3000 samples in the ring, 1080 are dropped and 1920 remain.
    const std::uint64_t keep = static_cast<std::uint64_t>(m_channels) * m_targetFrames;
    if (m_ring.GetCount() > keep)
        m_ring.DropFront(m_ring.GetCount() - keep);
    if (m_metrics)
    {
        if (m_ratioTraceEnabled)
            m_metrics->AddIoRatio(m_currentRatio.load());
        if (m_rate != 0)
            m_metrics->AddBufferDeviation(m_fill.GetMedian() * 1000.0 / m_rate);
    }
    LogIf(m_prefix + L": Reinited", 0);
    return err;
}

void SoxrStretchBuffer::SetResamplerRatio(double ratio, std::uint64_t rampFrames)
{
    if (m_resampler)
        m_resampler->SetIoRatio(ratio, rampFrames);
}

// std::clamp hands a NaN back unchanged, so HandleRatio tests for a finite ratio before calling
// this.
double SoxrStretchBuffer::ClampRatio(double ratio) const
{
    return std::clamp(ratio, m_minRatio, m_maxRatio);
}

// The error test comes first so that one call can take both steps: Reinit keeps up to the target
// in the ring, and if that much was there the state goes on to running at once. As it may run
// Reinit, it belongs to the resampling side.
void SoxrStretchBuffer::UpdateState()
{
    if (m_state == kError)
    {
        m_state = kFilling;
        (void)Reinit(); // always succeeds
    }
    if (m_state == kFilling && m_channels != 0 && m_ring.GetCount() / m_channels >= m_targetFrames)
        m_state = kRunning;
}

// Records the fill deviation on each call while running, but computes a new ratio only when the
// frames handled complete another second. A changed ratio goes to the resampler, so this too is
// for the resampling side.
void SoxrStretchBuffer::HandleRatio(std::uint64_t frames)
{
    if (m_state != kRunning || m_rate == 0 || m_channels == 0)
        return;
    // Both terms are cast before the subtraction: a ring below the target must give a negative
    // deviation, not a huge unsigned one.
    const std::int64_t deviation =
        static_cast<std::int64_t>(m_ring.GetCount() / m_channels) - static_cast<std::int64_t>(m_targetFrames);
    m_fill.Add(deviation, frames);
    // Whole seconds, counted in frames: at 48000 with 480 frames a call, the value changes at
    // every hundredth call.
    const std::uint64_t period = m_fill.GetTotal() / m_rate;
    if (period == m_lastRatioPeriod)
        return;
    m_lastRatioPeriod = period;

    const double medianDev = m_fill.GetMedian();
    const double meanDev = m_fill.GetMean();
    const double medianMs = medianDev * 1000.0 / m_rate;
    const double meanMs = meanDev * 1000.0 / m_rate;
    // More audio than the target gives a factor above 1, so more input is used for each output
    // frame and the ring drains. A median of 480 frames at 48000 is 10 ms and gives 1 + 480 /
    // 2880000, about 1.000167, which removes some 480 frames in 60 s.
    double rB = 1.0;
    if (medianMs < -1.0 || medianMs > 1.0)
        rB = 1.0 + medianDev / (static_cast<double>(m_rate) * 60.0);
    double rFix = 1.0;
    if (m_meter)
        rFix = m_meterFilter.GetCount() == 0 ? 0.0 : m_meterFilter.GetMedian();
    double ratio = rFix * rB;
    // A ratio that is not finite would stop the engine; one far from 1 can
    // only come from a broken measurement. Keep within the allowed change.
    if (std::isfinite(ratio))
    {
        ratio = ClampRatio(ratio);
        if (ratio != m_currentRatio.load())
        {
            m_currentRatio = ratio;
            SetResamplerRatio(ratio, 32);
        }
    }
    if (m_ratioTraceEnabled)
    {
        Log(m_prefix + FormatWString(L": HandleRatio: r_fix=%0.9lf, buf=%0.2lf(%.2lf) ms, r_b=%0.9lf, ratio=%0.9lf",
                                     rFix, medianMs, meanMs, rB, ratio),
            2);
        if (m_metrics)
            m_metrics->AddIoRatio(m_currentRatio.load());
    }
    if (m_metrics)
        m_metrics->AddBufferDeviation(medianMs);
}

// The first push is counted, later ones only once a pull has been counted. Three pushes of 480
// frames before the first pull leave 480, so a long wait for the consumer does not bring the
// producer nearer to the limit in MeterRunning.
void SoxrStretchBuffer::CountPush(std::uint64_t frames)
{
    if (m_pushCounter.load() == 0 || m_pullCounter.load() != 0)
        m_pushCounter.fetch_add(frames);
}

// The mirror of CountPush: pulls ahead of the first push count once, so that push finds both
// counters set and is not dropped.
void SoxrStretchBuffer::CountPull(std::uint64_t frames)
{
    if (m_pushCounter.load() != 0 || m_pullCounter.load() == 0)
        m_pullCounter.fetch_add(frames);
}

bool SoxrStretchBuffer::CountersRunning() const
{
    return m_pushCounter.load() != 0 && m_pullCounter.load() != 0;
}

// True implies that m_meter exists, so callers use it without a further test. At 48000 each side
// has to exceed 96000 frames, two seconds, which keeps the start out of the measurement.
bool SoxrStretchBuffer::MeterRunning() const
{
    const std::uint64_t limit = 2ull * m_rate;
    return m_meter && m_pushCounter.load() > limit && m_pullCounter.load() > limit;
}

// Gives zero instead of an unsigned wrap-around when the ring holds its capacity or more. It reads
// the ring, so the mutex has to be held.
std::uint64_t SoxrStretchBuffer::RingFreeSamples() const
{
    const std::uint64_t capacity = m_ring.GetCapacity();
    return capacity > m_ring.GetCount() ? capacity - m_ring.GetCount() : 0;
}

bool SoxrStretchBuffer::Push(const AudioBuffer& buffer)
{
    if (!m_initialized || !buffer.IsValid() || !buffer.IsPcm() || buffer.GetNumSamples() == 0)
        return false;
    // The samples are read as this buffer's channels: another count would
    // read past the caller's data.
    if (buffer.GetNumChans() != m_channels)
        return false;
    std::size_t frames = static_cast<std::size_t>(buffer.GetNumSamples());
    const float* data = nullptr;
    if (IsDirectFloat(buffer))
    {
        data = reinterpret_cast<const float*>(buffer.GetData());
    }
    else
    {
        const long long convertStart = NowUs();
        m_pushWork.resize(frames * m_channels);
        if (buffer.ReadToFloat(m_pushWork.data(), m_channels, false).Get() != static_cast<std::int64_t>(frames))
            return false;
        data = m_pushWork.data();
        if (m_metrics)
            m_metrics->AddConversionTime(convertStart);
    }
    // Counted before DoPush, which asks CountersRunning: the first push after a pull then already
    // gets through.
    CountPush(frames);
    const long long start = NowUs();
    const bool ok = DoPush(data, &frames);
    if (m_metrics)
        m_metrics->OnPush(start, ok);
    return ok;
}

bool SoxrStretchBuffer::PushWith(const StretchBufferWriter& writer, std::size_t* count)
{
    if (!m_initialized || count == nullptr || !writer)
        return false;
    CountPush(*count);
    const long long start = NowUs();
    const bool ok = DoPushWith(writer, count);
    if (m_metrics)
        m_metrics->OnPush(start, ok);
    return ok;
}

// Expects m_channels planes of *count frames, one after another: with 480 frames the second
// channel starts at planar[480]. The loops interleave them, as DoPush takes interleaved samples. A
// null pointer is accepted with a count of zero.
bool SoxrStretchBuffer::PushSamples(const float* planar, std::size_t* count)
{
    if (!m_initialized || count == nullptr || (planar == nullptr && *count != 0))
        return false;
    const long long convertStart = NowUs();
    const std::size_t frames = *count;
    m_pushWork.resize(frames * m_channels);
    for (std::size_t c = 0; c < m_channels; ++c)
    {
        const float* plane = planar + c * frames;
        for (std::size_t i = 0; i < frames; ++i)
            m_pushWork[i * m_channels + c] = plane[i];
    }
    if (m_metrics)
        m_metrics->AddConversionTime(convertStart);
    CountPush(frames);
    const long long start = NowUs();
    const bool ok = DoPush(m_pushWork.data(), count);
    if (m_metrics)
        m_metrics->OnPush(start, ok);
    return ok;
}

// A false from DoPull still comes with a filled target, silence on an underflow, so the conversion
// below runs whatever the verdict.
bool SoxrStretchBuffer::Pull(AudioBuffer& buffer)
{
    if (!m_initialized || !buffer.IsValid() || !buffer.IsPcm())
        return false;
    // The caller's buffer must have this buffer's channels; its sample type
    // and layout may be any.
    if (buffer.GetNumChans() != m_channels)
        return false;
    std::size_t frames = static_cast<std::size_t>(buffer.GetNumSamples());
    const bool direct = buffer.GetCodecType() == CodecType::PCM32Float ||
                        (buffer.GetCodecType() == CodecType::PCM32FloatP && m_channels == 1);
    float* target = nullptr;
    if (direct)
    {
        target = reinterpret_cast<float*>(buffer.GetData());
    }
    else
    {
        m_pullWork.resize(frames * m_channels);
        target = m_pullWork.data();
    }
    CountPull(frames);
    const long long start = NowUs();
    const bool ok = DoPull(target, &frames);
    if (m_metrics)
        m_metrics->OnPull(start, ok);
    if (!direct)
    {
        const long long convertStart = NowUs();
        if (frames != 0 && buffer.AssignFromFloat(m_pullWork.data(), static_cast<std::int64_t>(frames), m_channels,
                                                  false)
                                   .Get() != static_cast<std::int64_t>(frames))
            return false;
        if (m_metrics)
            m_metrics->AddConversionTime(convertStart);
    }
    return ok;
}

bool SoxrStretchBuffer::PullSamples(float* planar, std::size_t* count)
{
    if (!m_initialized || count == nullptr || (planar == nullptr && *count != 0))
        return false;
    const std::size_t frames = *count;
    m_pullWork.resize(frames * m_channels);
    CountPull(frames);
    const long long start = NowUs();
    const bool ok = DoPull(m_pullWork.data(), count);
    if (m_metrics)
        m_metrics->OnPull(start, ok);
    const long long convertStart = NowUs();
    for (std::size_t c = 0; c < m_channels; ++c)
    {
        float* plane = planar + c * frames;
        for (std::size_t i = 0; i < frames; ++i)
            plane[i] = m_pullWork[i * m_channels + c];
    }
    if (m_metrics)
        m_metrics->AddConversionTime(convertStart);
    return ok;
}

// Reports frames, not samples, and 0 before Init. A null out is handed straight back.
std::size_t* SoxrStretchBuffer::GetSize(std::size_t* out)
{
    std::lock_guard lock(m_mutex);
    if (out != nullptr)
        *out = m_channels == 0 ? 0 : static_cast<std::size_t>(m_ring.GetCount() / m_channels);
    return out;
}

void SoxrStretchBuffer::SetCallback(std::function<void()> callback)
{
    std::lock_guard lock(m_mutex);
    m_callback = std::move(callback);
}

void SoxrStretchBuffer::SetMessageCallback(std::function<void(const std::wstring&)> callback)
{
    std::lock_guard lock(m_mutex);
    m_messageCallback = std::move(callback);
}

double SoxrStretchBuffer::GetRatio()
{
    return m_currentRatio.load();
}

void SoxrStretchBuffer::SetRatio(const double& ratio)
{
    m_currentRatio = ratio;
}

// Only marks the state; the next UpdateState, on the resampling side, does the reinitialisation.
// Calling Reinit here could change the resampler's ratio while Process is running outside the
// mutex.
void SoxrStretchBuffer::OnSyncError()
{
    std::lock_guard lock(m_mutex);
    m_state = kError;
    LogIf(m_prefix + L": OnSyncError", 0);
}

// The copied pointer keeps the metrics alive after the mutex is released, so formatting the text
// does not hold up the producer or the consumer.
void SoxrStretchBuffer::PrintStatistics(std::wostream& stream)
{
    std::shared_ptr<Network::RtpSoxrStretchBufferMetrics> metrics;
    {
        std::lock_guard lock(m_mutex);
        metrics = m_metrics;
    }
    if (!metrics)
        return;
    std::wostringstream text;
    metrics->WriteStats(text);
    stream << text.str();
    if (m_log)
        m_log->Log(std::wstring_view(text.str()));
}

bool SoxrStretchBuffer::IsInitialized() const
{
    return m_initialized;
}

int SoxrStretchBuffer::GetState() const
{
    std::lock_guard lock(m_mutex);
    return m_state;
}

std::uint64_t SoxrStretchBuffer::GetTargetFrames() const
{
    std::lock_guard lock(m_mutex);
    return m_targetFrames;
}

Network::RtpStretchBufferSettings SoxrStretchBuffer::GetSettings() const
{
    std::lock_guard lock(m_mutex);
    return m_settings;
}

std::shared_ptr<Network::RtpSoxrStretchBufferMetrics> SoxrStretchBuffer::GetMetrics() const
{
    std::lock_guard lock(m_mutex);
    return m_metrics;
}

std::uint64_t SoxrStretchBuffer::GetRingCapacitySamples() const
{
    std::lock_guard lock(m_mutex);
    return m_ringCapacity;
}
} // namespace media
