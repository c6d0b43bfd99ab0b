/*
 * Runs one ASIO driver for the whole process and shares it between devices. The first Init loads
 * the driver, creates its buffers and work blocks and starts it; until the last Deinit the driver
 * then calls the buffer switch for each period, and Start and Stop only decide whether that switch
 * moves audio or writes silence. The switch mixes the sources into the selected outputs and
 * gathers the selected inputs into one interleaved block for the sinks, resampling when the rates
 * differ. m_mutex guards the source and sink tables, s_guard the life of the object.
 */
#include "audiodevs/asio/AudioDeviceAsio.h"

#include "audiodevs/AudioDeviceRef.h"
#include "audiodevs/asio/AsioHost.h"
#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "core/LazyRecursiveMutex.h"
#include "core/StringConvert.h"
#include "dsp/AudioResamplerSoX.h"
#include "dsp/LayoutConvert.h"
#include "dsp/SampleConvert.h"
#include "formats/AudioFormat.h"
#include "formats/PcmSampleInfo.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace media
{
namespace
{
// Limit per direction: the record arrays hold 2 * 200 = 400 entries, inputs and outputs together.
// Channels above it get no buffers.
constexpr int32_t kMaxBuffers = 200;

// The conversion of an ASIO sample type: bits and float flag; false for
// types that are not converted.
bool ConvertibleType(int32_t type, int& bits, bool& isFloat)
{
    // Little-endian types only. Inputs of other types are not read, and outputs of other types get
    // silence where SilenceBytes knows their size.
    switch (type)
    {
    case kAsioInt16LSB: bits = 16; isFloat = false; return true;
    case kAsioInt24LSB: bits = 24; isFloat = false; return true;
    case kAsioInt32LSB: bits = 32; isFloat = false; return true;
    case kAsioFloat32LSB: bits = 32; isFloat = true; return true;
    case kAsioFloat64LSB: bits = 64; isFloat = true; return true;
    default: return false;
    }
}

// Bytes of silence per sample of the types that get silence (the integer
// and float types of either byte order); 0 for those left alone.
uint32_t SilenceBytes(int32_t type)
{
    // In these types zero bytes are a zero sample, so memset makes silence. Each convertible type
    // is among them.
    const bool silenced = (type >= 0 && type <= 4) || (type >= 8 && type <= 11) || (type >= 16 && type <= 20) ||
                          (type >= 24 && type <= 27);
    return silenced ? AsioSampleBytes(type) : 0;
}

bool InRanges(const std::vector<AudioChannelRange>& ranges, uint32_t channel)
{
    // No ranges means that each channel is selected; the switch then stops at the format's channel
    // count.
    if (ranges.empty())
        return true;
    return std::any_of(ranges.begin(), ranges.end(),
                       [channel](const AudioChannelRange& r) { return r.First <= channel && channel <= r.Last; });
}

// What the driver reported at Init, together with its buffer and channel records. The two arrays
// run in parallel: entry i of both describes the same channel.
struct AsioStaticData
{
    AsioDriverInfo driverInfo;
    int32_t inputChannels = 0;
    int32_t outputChannels = 0;
    int32_t minSize = 0;
    int32_t maxSize = 0;
    int32_t preferredSize = 0;
    int32_t granularity = 0;
    double sampleRate = 0.0;
    bool postOutput = false;
    int32_t inputLatency = 0;
    int32_t outputLatency = 0;
    int32_t inputBuffers = 0;
    int32_t outputBuffers = 0;
    AsioBufferInfo bufferInfos[2 * kMaxBuffers];
    AsioChannelInfo channelInfos[2 * kMaxBuffers];
};

class AudioDeviceAsio final : public IAudioDeviceAsio
{
public:
    AudioDeviceAsio() : m_log(GetProcessDebugLog())
    {
        m_streamEnabled = m_log && m_log->IsLogEnabled(L"AudioDeviceAsio");
        // These callbacks carry no user pointer, so they are free functions that find the object
        // through Instance().
        m_callbacks.bufferSwitch = &AsioBufferSwitch;
        m_callbacks.sampleRateDidChange = &AsioSampleRateDidChange;
        m_callbacks.asioMessage = &AsioMessage;
        m_callbacks.bufferSwitchTimeInfo = &AsioBufferSwitchTimeInfo;
    }
    ~AudioDeviceAsio() override
    {
        if (m_state != 0)
        {
            // Deinit tears down only when the count falls to 0, so the users still counted are
            // folded into one.
            m_users = 1;
            Deinit();
        }
    }
    AudioDeviceAsio(const AudioDeviceAsio&) = delete;
    AudioDeviceAsio& operator=(const AudioDeviceAsio&) = delete;

    bool Init(const std::wstring& driverName, const AudioFormat& format, uint32_t periodSamples) override;
    void Deinit() override;
    bool Start() override;
    void Stop() override;
    bool IsInitialized() const override { return m_state != 0; }
    bool IsStarted() const override { return m_state == 2; }
    int AddPlaybackSource(AsioPlaybackSource source, int id) override { return Add(m_sources, std::move(source), id); }
    int AddCaptureSink(AsioCaptureSink sink, int id) override { return Add(m_sinks, std::move(sink), id); }
    void RemovePlaybackSource(int id) override
    {
        // Waits for a running buffer switch, which holds the same mutex. Once this returns, the
        // source is not called again.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sources.erase(id);
    }
    void RemoveCaptureSink(int id) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sinks.erase(id);
    }
    void SetCaptureChannels(const std::vector<AudioChannelRange>& ranges) override
    {
        // Under the mutex, so a switch sees either the old or the new ranges for its whole period.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_captureRanges = ranges;
    }
    void SetPlaybackChannels(const std::vector<AudioChannelRange>& ranges) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_playbackRanges = ranges;
    }
    uint32_t GetBufferSize() const override { return m_period; }
    // Drops any fraction of the driver's rate.
    int64_t GetSampleRate() const override { return static_cast<int64_t>(m_data.sampleRate.load()); }

    void OnBufferSwitch(long index);
    IAsioDriver* Driver() const { return m_drivers.Current(); }

private:
    struct Data : AsioStaticData
    {
        // Read by the owner's thread while the buffer switch may run.
        std::atomic<double> sampleRate{0.0};
    };

    template <class Table, class Function> int Add(Table& table, Function function, int id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // -1 asks for a new entry; any other id replaces the function of an existing entry, and an
        // unknown id gives -1 and changes nothing.
        if (id == -1)
        {
            // Keys are never reused, whatever order entries leave in.
            const int key = m_nextKey++;
            table.emplace(key, std::move(function));
            return key;
        }
        const auto it = table.find(id);
        if (it == table.end())
            return -1;
        it->second = std::move(function);
        return id;
    }

    int InitAsioStaticData();
    int32_t CreateAsioBuffers();
    void LogChannelInfo();
    // Undoes a failed Init: nothing stays loaded or allocated.
    void RollBack(bool exit, bool buffers);
    void FreeWork();
    void Log(const std::wstring& text) const
    {
        if (m_log)
            m_log->Log(L"AudioDeviceAsio: " + text, 1);
    }
    void Write(const std::wstring& text) const
    {
        if (m_log)
            m_log->Log(std::wstring_view(text));
    }
    // Frames of the format in the next period: the remainder of the
    // division is carried, so the format side neither gains nor loses
    // frames against the driver in the long run.
    uint32_t NextFormatFrames();

    AsioDrivers m_drivers;
    // 0: no driver; 1: driver loaded and switching buffers, but silent; 2: at least one user has
    // started.
    std::atomic<uint8_t> m_state{0};
    std::shared_ptr<IDebugLog> m_log;
    // Whether Init writes the channel table to the log; read once, at construction.
    bool m_streamEnabled = false;
    // Held for a whole buffer switch, callbacks included. It is not recursive, so a source or sink
    // must not add or remove entries, or stop its own device, from inside its callback.
    std::mutex m_mutex;
    std::wstring m_driverName;
    uint32_t m_formatRate = 0;
    uint32_t m_channels = 0;
    std::atomic<uint32_t> m_period{0};
    Data m_data;
    AsioCallbacks m_callbacks;
    // Tells the buffer switch whether to move audio; atomic because Start and Stop change it
    // without taking m_mutex.
    std::atomic<bool> m_running{false};
    std::map<int, AsioPlaybackSource> m_sources;
    std::map<int, AsioCaptureSink> m_sinks;
    int m_nextKey = 0;
    // Successful Inits not yet matched by a Deinit; the driver lives while this is above 0.
    int32_t m_users = 0;
    // Starts not yet matched by a Stop, counted over both directions; audio flows while this is
    // above 0.
    int32_t m_starts = 0;
    // Work blocks of C x max(P, F) samples.
    std::vector<float> m_playbackMix[2];
    // The mix split by channel: channel c begins at sample c * F, where F is the period's frame
    // count at the format's rate.
    std::vector<float> m_playbackPlanar[2];
    // Takes the second and later sources before they are added to the mix.
    std::vector<float> m_mixScratch;
    std::vector<float> m_captureOut[2];
    // Captured channels at the driver's rate, one run of P samples each; the resampled block below
    // uses runs of F samples.
    std::vector<float> m_capturePlanar[2];
    std::vector<float> m_captureResampled[2];
    // One output channel at the driver's rate, P samples, reused for each output in turn.
    std::vector<float> m_resampledOutput;
    std::vector<AudioChannelRange> m_captureRanges;
    std::vector<AudioChannelRange> m_playbackRanges;
    // One mono resampler per format channel and direction, since ASIO buffers hold one channel
    // each and every stream keeps its own history. Empty when the rates agree.
    std::vector<std::shared_ptr<dsp::AudioResamplerSoX>> m_captureResamplers;
    std::vector<std::shared_ptr<dsp::AudioResamplerSoX>> m_playbackResamplers;
    bool m_resampling = false;
    uint32_t m_driverRate = 0;
    // What the last division in NextFormatFrames left over; less than m_driverRate.
    uint64_t m_frameRemainder = 0;
};

// Returns true once the caller counts as a user, to be matched by one Deinit. A later caller only
// joins: it must name the same driver, rate and channel count, and its period request is not
// looked at, so it has to read GetBufferSize for the period in use.
bool AudioDeviceAsio::Init(const std::wstring& driverName, const AudioFormat& format, uint32_t periodSamples)
{
    if (IsInitialized())
    {
        if (driverName != m_driverName)
            return false;
        // Both directions share one format: a user that wants another one
        // would get blocks it cannot read.
        if (format.GetSampleFreq() != m_formatRate || format.GetNumChans() != m_channels)
        {
            Log(L"Init Failed: the driver runs with another format");
            return false;
        }
        ++m_users;
        return true;
    }
    if (!m_drivers.LoadDriver(driverName))
    {
        Log(L"load driver failed");
        return false;
    }
    m_formatRate = format.GetSampleFreq();
    m_channels = format.GetNumChans();
    uint32_t period = periodSamples;
    if (Driver()->Init(m_data.driverInfo) != 0)
    {
        // Each failure undoes just the steps already taken: here the driver is loaded but not
        // initialised, so it is unloaded without Exit.
        RollBack(false, false);
        return false;
    }
    Log(L"ASIOInit done");
    if (InitAsioStaticData() != 0)
    {
        RollBack(true, false);
        return false;
    }
    Log(L"InitAsioStaticData done");
    // 0 takes the driver's preferred size. Any other request must lie within the driver's limits
    // and is refused rather than adjusted: with limits 64 to 2048, a request of 32 fails.
    if (period == 0)
        period = static_cast<uint32_t>(m_data.preferredSize);
    else if (period < static_cast<uint32_t>(m_data.minSize) || period > static_cast<uint32_t>(m_data.maxSize))
    {
        Log(FormatWString(L"Init Failed: _periodReqSizeSamples=%u, minSize=%d, maxSize=%d", period, m_data.minSize,
                          m_data.maxSize));
        RollBack(true, false);
        return false;
    }
    if (period == 0)
    {
        Log(L"Init Failed: buffer size 0");
        RollBack(true, false);
        return false;
    }
    m_period = period;
    Log(FormatWString(L"ASIO Init: %ls; input channels: %d; output channels: %d; sample rate: %f",
                      driverName.c_str(), m_data.inputChannels, m_data.outputChannels, m_data.sampleRate.load()));
    if (CreateAsioBuffers() != 0)
    {
        // The call can fail after the buffers were made, while reading channel details or
        // latencies, so they are disposed of as well.
        RollBack(true, true);
        return false;
    }
    const double rate = m_data.sampleRate;
    m_driverRate = static_cast<uint32_t>(rate);
    // Compared before the fraction is dropped, so a driver at 44100.5 Hz is resampled against a
    // 44100 Hz format.
    m_resampling = static_cast<double>(m_formatRate) != rate;
    m_frameRemainder = 0;
    // A period at the format's rate may be longer than the driver's.
    uint64_t maxFrames = period;
    // Rounded up, because NextFormatFrames sometimes gives one frame more than the plain quotient.
    // For a 48000 Hz format, a 44100 Hz driver and a period of 512, 48000 * 512 / 44100 is about
    // 557.3, so there is room for 558 frames per channel.
    if (m_resampling && m_driverRate > 0)
        maxFrames = std::max<uint64_t>(period, (uint64_t{m_formatRate} * period + m_driverRate - 1) / m_driverRate);
    const size_t samples = static_cast<size_t>(maxFrames) * m_channels;
    for (int h = 0; h < 2; ++h)
    {
        // Blocks and resamplers must be complete before the driver starts below, since its thread
        // uses them from the first switch and they are not resized while it runs.
        m_playbackMix[h].assign(samples, 0.0f);
        m_playbackPlanar[h].assign(samples, 0.0f);
        m_captureOut[h].assign(samples, 0.0f);
        m_capturePlanar[h].assign(samples, 0.0f);
        m_captureResampled[h].assign(samples, 0.0f);
    }
    m_mixScratch.assign(samples, 0.0f);
    m_resampledOutput.assign(period, 0.0f);
    if (m_resampling)
        for (uint32_t c = 0; c < m_channels; ++c)
        {
            auto playback = dsp::AudioResamplerSoX::Create();
            playback->SetInputFormat(m_formatRate, 1, 32, true, false);
            playback->SetOutputFormat(m_driverRate, 1, 32, true, false);
            playback->Init(0, false, 2.0);
            auto capture = dsp::AudioResamplerSoX::Create();
            capture->SetInputFormat(m_driverRate, 1, 32, true, false);
            capture->SetOutputFormat(m_formatRate, 1, 32, true, false);
            capture->Init(0, false, 2.0);
            m_playbackResamplers.push_back(std::move(playback));
            m_captureResamplers.push_back(std::move(capture));
        }
    m_driverName = driverName;
    m_state = 1;
    ++m_users;
    LogChannelInfo();
    // The driver runs from here on, not from Start(); until a user starts, the switch writes
    // silence.
    if (Driver()->Start() != 0)
    {
        // The user counted above is removed again, so that a later Init begins from zero.
        m_users = 0;
        Driver()->DisposeBuffers();
        RollBack(true, false);
        return false;
    }
    Write(L"ASIO Start: " + m_driverName);
    return true;
}

// Reads channel counts, buffer limits and rate into m_data. The negative results only tell the
// steps apart; Init treats each of them as failure.
int AudioDeviceAsio::InitAsioStaticData()
{
    IAsioDriver* driver = Driver();
    if (driver->GetChannels(m_data.inputChannels, m_data.outputChannels) != 0)
    {
        Log(L"cannot get channels");
        return -1;
    }
    if (driver->GetBufferSize(m_data.minSize, m_data.maxSize, m_data.preferredSize, m_data.granularity) != 0)
    {
        Log(L"cannot get ASIO Buffer size");
        return -2;
    }
    double rate = 0.0;
    if (driver->GetSampleRate(rate) != 0)
    {
        Log(L"cannot get ASIO Sample rate");
        return -3;
    }
    // A rate outside 0 to 96000 Hz is replaced by 44100. It is then read back, because the rate
    // the driver reports is the one used from here on.
    if (rate <= 0.0 || rate > 96000.0)
    {
        if (driver->SetSampleRate(44100.0) != 0)
        {
            Log(L"cannot set ASIO Sample rate 44100.0");
            return -5;
        }
        if (driver->GetSampleRate(rate) != 0)
        {
            Log(L"cannot get ASIO Sample rate when set 44100.0");
            return -6;
        }
    }
    m_data.sampleRate = rate;
    // A driver that accepts this call is told after each switch that its output is ready.
    m_data.postOutput = driver->OutputReady() == 0;
    return 0;
}

// Builds the records with all inputs first and the outputs after them, an order the buffer switch
// relies on. With 2 inputs and 4 outputs, records 0 and 1 are inputs, and record 3 is output
// channel 1.
int32_t AudioDeviceAsio::CreateAsioBuffers()
{
    // A driver that reports a negative count has no channels of that kind.
    m_data.inputBuffers = std::clamp(m_data.inputChannels, 0, kMaxBuffers);
    m_data.outputBuffers = std::clamp(m_data.outputChannels, 0, kMaxBuffers);
    int32_t n = 0;
    for (int32_t i = 0; i < m_data.inputBuffers; ++i, ++n)
        m_data.bufferInfos[n] = AsioBufferInfo{1, i, {nullptr, nullptr}};
    for (int32_t i = 0; i < m_data.outputBuffers; ++i, ++n)
        m_data.bufferInfos[n] = AsioBufferInfo{0, i, {nullptr, nullptr}};
    int32_t result = Driver()->CreateBuffers(m_data.bufferInfos, n, static_cast<int32_t>(m_period.load()),
                                             &m_callbacks);
    if (result != 0)
        return result;
    for (int32_t i = 0; i < n; ++i)
    {
        // Channel and direction must be set before the call; the driver completes the rest,
        // including the sample type that selects the conversion.
        m_data.channelInfos[i] = AsioChannelInfo{};
        m_data.channelInfos[i].channel = m_data.bufferInfos[i].channelNum;
        m_data.channelInfos[i].isInput = m_data.bufferInfos[i].isInput;
        result = Driver()->GetChannelInfo(m_data.channelInfos[i]);
        if (result != 0)
            return result;
    }
    return Driver()->GetLatencies(m_data.inputLatency, m_data.outputLatency);
}

void AudioDeviceAsio::LogChannelInfo()
{
    if (!m_streamEnabled)
        return;
    std::wstring text = L"ASIO Channel info:\n";
    const int32_t count = std::min(m_data.inputBuffers + m_data.outputBuffers, 2 * kMaxBuffers);
    for (int32_t i = 0; i < count; ++i)
    {
        const AsioChannelInfo& info = m_data.channelInfos[i];
        // A name may fill all 32 bytes without a terminating zero.
        const std::string_view name(info.name, strnlen(info.name, sizeof info.name));
        text += info.isInput != 0 ? L"In \t" : L"Out \t";
        text += std::to_wstring(info.channel) + L" \t" + Utf8ToWide(name);
        text += info.isActive != 0 ? L";\t Active" : L";\t Inactive";
        text += L"\t " + AsioSampleTypeToString(info.type) + L"\n";
    }
    Log(text);
}

void AudioDeviceAsio::FreeWork()
{
    // An empty mix block is also the sign by which the buffer switch knows that there is nothing
    // to do.
    for (int h = 0; h < 2; ++h)
    {
        m_playbackMix[h] = {};
        m_playbackPlanar[h] = {};
        m_captureOut[h] = {};
        m_capturePlanar[h] = {};
        m_captureResampled[h] = {};
    }
    m_mixScratch = {};
    m_resampledOutput = {};
    m_captureResamplers.clear();
    m_playbackResamplers.clear();
    m_resampling = false;
}

// `buffers` and `exit` say which driver calls are due. They must come before the driver is
// removed, because Driver() is null afterwards.
void AudioDeviceAsio::RollBack(bool exit, bool buffers)
{
    if (buffers)
        Driver()->DisposeBuffers();
    if (exit)
        Driver()->Exit();
    m_drivers.RemoveCurrentDriver();
    FreeWork();
    m_driverName.clear();
    m_period = 0;
    m_data.sampleRate = 0.0;
    m_state = 0;
}

void AudioDeviceAsio::Deinit()
{
    if (m_users <= 0)
        return;
    // Other users remain: the driver keeps running for them.
    if (--m_users != 0 || m_state == 0)
        return;
    // The last user leaves: tear down also when a starter never stopped.
    m_running = false;
    m_starts = 0;
    // Called without m_mutex, so a switch that is under way on the driver's thread can take the
    // mutex and finish.
    Driver()->Stop();
    Write(L"ASIO Stop: " + m_driverName);
    Driver()->DisposeBuffers();
    Driver()->Exit();
    m_drivers.RemoveCurrentDriver();
    {
        // The mutex keeps the blocks from being emptied in the middle of a switch; one that comes
        // later finds them empty and returns.
        std::lock_guard<std::mutex> lock(m_mutex);
        FreeWork();
    }
    Write(L"ASIO Deinit: " + m_driverName);
    m_state = 0;
    m_driverName.clear();
}

// Counts starters and lets audio flow with the first. The ASIO driver itself is not called, as it
// has been running since Init. Fails when no driver is initialised.
bool AudioDeviceAsio::Start()
{
    if (m_state == 2)
    {
        ++m_starts;
        return true;
    }
    if (m_state != 1)
        return false;
    ++m_starts;
    m_state = 2;
    m_running = true;
    return true;
}

void AudioDeviceAsio::Stop()
{
    if (m_state != 2)
        return;
    // Only the last stop silences the output; with capture and playback both started, the first
    // Stop leaves the state at 2.
    if (--m_starts <= 0)
    {
        m_starts = 0;
        m_state = 1;
        m_running = false;
    }
}

// Changes m_frameRemainder, so it must be called exactly once per period.
uint32_t AudioDeviceAsio::NextFormatFrames()
{
    const uint32_t period = m_period;
    if (!m_resampling || m_driverRate == 0)
        return period;
    // With a 48000 Hz format, a 44100 Hz driver and a period of 512, the total is 24576000: 557
    // frames, with 12300 carried. The carry grows to 24600 and 36900, and the fourth period gets
    // 558 frames with 5100 left.
    const uint64_t total = uint64_t{m_formatRate} * period + m_frameRemainder;
    m_frameRemainder = total % m_driverRate;
    return static_cast<uint32_t>(total / m_driverRate);
}

// Handles one period for buffer half `index`, on the driver's thread. P is the period at the
// driver's rate and F the frames it covers at the format's rate; they are equal when nothing is
// resampled. Sources and sinks always deal in F frames of C interleaved floats.
void AudioDeviceAsio::OnBufferSwitch(long index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_playbackMix[0].empty())
        return;
    const int h = static_cast<int>(index & 1);
    const uint32_t P = m_period;
    const uint32_t C = m_channels;
    const uint32_t F = NextFormatFrames();
    // Bytes per callback: 2 channels of 512 frames are 2 * 4 * 512 = 4096.
    const uint64_t B = uint64_t{C} * sizeof(float) * F;
    float* mix = m_playbackMix[h].data();
    float* planar = m_playbackPlanar[h].data();

    // The mix starts silent every period: a source that delivers less (or
    // nothing) leaves silence, not the previous period.
    std::fill_n(mix, size_t{C} * F, 0.0f);
    bool first = true;
    for (auto& [key, source] : m_sources)
    {
        // The oldest source, having the lowest key, writes straight into the mix, which spares a
        // copy when there is only one. The others go through the scratch block and are added
        // without limiting the sum.
        if (first)
        {
            source(reinterpret_cast<uint8_t*>(mix), B);
            first = false;
            continue;
        }
        std::fill_n(m_mixScratch.data(), size_t{C} * F, 0.0f);
        source(reinterpret_cast<uint8_t*>(m_mixScratch.data()), B);
        for (size_t s = 0; s < size_t{C} * F; ++s)
            mix[s] += m_mixScratch[s];
    }
    // Split by channel because each ASIO buffer holds a single channel.
    dsp::DeinterleaveToFloat(planar, mix, F, C, 32, true);

    const int32_t inputs = m_data.inputBuffers;
    const int32_t total = inputs + m_data.outputBuffers;
    if (!m_running)
    {
        // Inputs are left out, and i - inputs is the output's channel number. Outputs outside the
        // playback ranges are not written, here or while running.
        for (int32_t i = inputs; i < total; ++i)
        {
            const AsioChannelInfo& info = m_data.channelInfos[i];
            const uint32_t bytes = SilenceBytes(info.type);
            if (bytes != 0 && InRanges(m_playbackRanges, static_cast<uint32_t>(i - inputs)))
                std::memset(m_data.bufferInfos[i].buffers[h], 0, size_t{P} * bytes);
        }
    }
    else
    {
        // j and k count the selected inputs and outputs, so format channels are given out in
        // order: with the playback range {2,3}, output 2 plays format channel 0 and output 3
        // format channel 1.
        uint32_t j = 0;
        uint32_t k = 0;
        for (int32_t i = 0; i < total; ++i)
        {
            const AsioBufferInfo& buffer = m_data.bufferInfos[i];
            const int32_t type = m_data.channelInfos[i].type;
            int bits = 0;
            bool isFloat = false;
            const bool convertible = ConvertibleType(type, bits, isFloat);
            if (buffer.isInput != 0)
            {
                // C also bounds the work blocks and the resampler lists, so further selected
                // inputs are skipped.
                if (!InRanges(m_captureRanges, static_cast<uint32_t>(buffer.channelNum)) || j >= C)
                    continue;
                float* run = m_capturePlanar[h].data() + size_t{j} * P;
                if (convertible)
                {
                    dsp::ConvertToFloat(run, buffer.buffers[h], P, 1, bits, isFloat);
                    if (m_resampling)
                    {
                        dsp::AudioResamplerSoX& resampler = *m_captureResamplers[j];
                        resampler.Process(run, P);
                        // Read only when a whole block of F frames is ready; fewer stay in the
                        // resampler for a later period.
                        if (resampler.GetNumOutputFrames() >= F)
                            resampler.ReadOutput(m_captureResampled[h].data() + size_t{j} * F, F);
                    }
                }
                // Counted even for a type that is not converted, so that the inputs after it keep
                // their format channels.
                ++j;
                continue;
            }
            if (!InRanges(m_playbackRanges, static_cast<uint32_t>(buffer.channelNum)) || k >= C)
                continue;
            if (convertible)
            {
                const float* run = planar + size_t{k} * F;
                if (m_resampling)
                {
                    // Belongs to format channel k, whose stream it continues from period to
                    // period.
                    dsp::AudioResamplerSoX& resampler = *m_playbackResamplers[k];
                    resampler.Process(run, F);
                    if (resampler.ReadOutput(m_resampledOutput.data(), P))
                        dsp::ConvertFromFloat(buffer.buffers[h], bits, isFloat, m_resampledOutput.data(), P, 1);
                    else // not enough yet: silence rather than what the half held before
                        std::memset(buffer.buffers[h], 0, size_t{P} * SilenceBytes(type));
                }
                else
                    dsp::ConvertFromFloat(buffer.buffers[h], bits, isFloat, run, P, 1);
            }
            else if (const uint32_t bytes = SilenceBytes(type); bytes != 0)
                std::memset(buffer.buffers[h], 0, size_t{P} * bytes);
            // Each selected output takes the next format channel, also when
            // its resampler was short this period.
            ++k;
        }
        float* out = m_captureOut[h].data();
        if (m_resampling)
            dsp::InterleaveToFloat(out, m_captureResampled[h].data(), F, C, 32, true);
        else
            dsp::InterleaveToFloat(out, m_capturePlanar[h].data(), P, C, 32, true);
        // All sinks get the same block one after another, so a change made by one is seen by the
        // next.
        for (auto& [key, sink] : m_sinks)
            sink(reinterpret_cast<uint8_t*>(out), B);
    }
    // Comes after the outputs are filled, since it tells the driver that this half may be played.
    if (m_data.postOutput)
        Driver()->OutputReady();
}

// Both are constant-initialised, so they can be used before other static objects are constructed.
constinit LazyRecursiveMutex s_guard;
constinit std::atomic<AudioDeviceAsio*> s_object{nullptr};

// Returns the one object, creating it on first use. The first load avoids the lock once the object
// exists; its acquire pairs with the release store below, so a thread that sees the pointer also
// sees a constructed object.
AudioDeviceAsio* Instance()
{
    if (AudioDeviceAsio* object = s_object.load(std::memory_order_acquire))
        return object;
    std::mutex* mutex = s_guard.AddRef(false);
    AudioDeviceAsio* object = nullptr;
    {
        std::lock_guard<std::mutex> lock(*mutex);
        // Looked up again under the lock, since another thread may have created the object in
        // between.
        object = s_object.load(std::memory_order_relaxed);
        if (object == nullptr)
        {
            object = new AudioDeviceAsio();
            s_object.store(object, std::memory_order_release);
        }
    }
    s_guard.Release();
    return object;
}
} // namespace

IAudioDeviceAsio* GetAudioDeviceAsio()
{
    return Instance();
}

void AcquireAudioDeviceAsioGuard()
{
    // The object is not created here but by the first GetAudioDeviceAsio.
    s_guard.AddRef(false);
}

void ReleaseAudioDeviceAsioGuard()
{
    AudioDeviceAsio* last = nullptr;
    // The last release takes the pointer out of s_object, so it can't be found any more, and the
    // object is deleted after Release has returned. `last` stays null when none was ever created.
    if (s_guard.Release([&] { last = s_object.exchange(nullptr); }))
        delete last;
}

// Serves drivers that call the plain switch: it adds the time record and goes on to the time-info
// form, where the period is handled.
void AsioBufferSwitch(long index, int32_t directProcess)
{
    AsioTime time;
    {
        AudioDeviceAsioGuardRef guard;
        // Flags 3 is 1 + 2, marking both system time and sample position as valid; when the
        // position can't be had, flags stay 0.
        if (IAsioDriver* driver = Instance()->Driver();
            driver != nullptr && driver->GetSamplePosition(time.samplePosition, time.systemTime) == 0)
            time.flags = 3;
    }
    AsioBufferSwitchTimeInfo(&time, index, directProcess);
}

void AsioSampleRateDidChange(double)
{
    AudioDeviceAsioGuardRef guard;
    Instance();
}

long AsioMessage(long selector, long value, void*, double*)
{
    switch (selector)
    {
    // Answers for the number given in `value`: 7 gives 1, 4 gives 0.
    case 1: return (value == 2 || value == 3 || value == 5 || value == 6 || value == 7 || value == 8 || value == 10);
    case 2: return 2;
    case 3:
    case 5:
    case 6:
    case 7: return 1;
    default: return 0;
    }
}

AsioTime* AsioBufferSwitchTimeInfo(AsioTime*, long index, int32_t)
{
    // Keeps the object alive until the period is finished, even if the last other holder lets go
    // meanwhile.
    AudioDeviceAsioGuardRef guard;
    Instance()->OnBufferSwitch(index);
    return nullptr;
}

void EnumerateAsioCaptureDevices(std::vector<AudioDeviceRef>& list)
{
    // A new object for each call, so the names are those registered now. No driver is loaded to
    // ask for its channels, so each one is listed for both directions, and entries already in
    // `list` are kept.
    AsioDrivers drivers;
    for (uint32_t i = 0; i < drivers.GetCount(); ++i)
        list.push_back({drivers.GetName(i), AudioDeviceType::Capture, AudioDriverType::ASIO});
}

void EnumerateAsioPlaybackDevices(std::vector<AudioDeviceRef>& list)
{
    AsioDrivers drivers;
    for (uint32_t i = 0; i < drivers.GetCount(); ++i)
        list.push_back({drivers.GetName(i), AudioDeviceType::Playback, AudioDriverType::ASIO});
}
} // namespace media
