/*
 * Implements the wave audio interface on ALSA PCMs. AlsaWaveAudio lists device names per
 * direction, turns a device number into a name, then opens and configures the PCM and wraps it in
 * an AlsaWaveStream. The stream works in non-blocking mode: Read and Write return 0 when nothing
 * can be moved, and Wait sleeps until the PCM is ready, the timeout ends or another thread calls
 * Wake. Failures are passed on as negative error codes, which GetErrorText turns into text.
 */
#include "audiodevs/winmm/AlsaWaveAudio.h"

#include "audiodevs/winmm/WaveAudio.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/StringConvert.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace media
{
namespace
{
// Maps integer (tag 1) and floating-point (tag 3) samples to little-endian ALSA formats. 24-bit
// samples are the packed kind with three bytes each, not four. For other combinations `out` stays
// unchanged.
int AlsaFormat(const WaveFormat& format, snd_pcm_format_t& out)
{
    if (format.FormatTag == 1)
    {
        switch (format.BitsPerSample)
        {
        case 16: out = SND_PCM_FORMAT_S16_LE; return 0;
        case 24: out = SND_PCM_FORMAT_S24_3LE; return 0;
        case 32: out = SND_PCM_FORMAT_S32_LE; return 0;
        default: break;
        }
    }
    else if (format.FormatTag == 3)
    {
        switch (format.BitsPerSample)
        {
        case 32: out = SND_PCM_FORMAT_FLOAT_LE; return 0;
        case 64: out = SND_PCM_FORMAT_FLOAT64_LE; return 0;
        default: break;
        }
    }
    return -EINVAL;
}

class AlsaWaveStream final : public IWaveStream
{
public:
    AlsaWaveStream(snd_pcm_t* pcm, int wakeFd) : m_pcm(pcm), m_wakeFd(wakeFd)
    {
        const int count = snd_pcm_poll_descriptors_count(m_pcm);
        // One slot more than the PCM needs: the wake descriptor sits last, where Wait looks for
        // it. If ALSA reports no descriptors, or an error, the list holds the wake descriptor
        // alone.
        m_fds.resize(static_cast<size_t>(count > 0 ? count : 0) + 1);
        if (count > 0)
            snd_pcm_poll_descriptors(m_pcm, m_fds.data(), static_cast<unsigned>(count));
        m_fds.back().fd = m_wakeFd;
        m_fds.back().events = POLLIN;
    }
    ~AlsaWaveStream() override
    {
        // The stream owns both the PCM and the wake descriptor from its construction on.
        snd_pcm_close(m_pcm);
        ::close(m_wakeFd);
    }
    AlsaWaveStream(const AlsaWaveStream&) = delete;
    AlsaWaveStream& operator=(const AlsaWaveStream&) = delete;

    int Prepare() override { return snd_pcm_prepare(m_pcm); }
    int Start() override { return snd_pcm_start(m_pcm); }
    int Reset() override { return snd_pcm_drop(m_pcm); }
    int64_t Read(void* data, uint32_t frames) override
    {
        const snd_pcm_sframes_t n = snd_pcm_readi(m_pcm, data, frames);
        // In non-blocking mode -EAGAIN only means that no frames are available yet, so it becomes
        // 0. Other negative codes, such as -EPIPE after an overrun, go to the caller.
        return n == -EAGAIN ? 0 : n;
    }
    int64_t Write(const void* data, uint32_t frames) override
    {
        const snd_pcm_sframes_t n = snd_pcm_writei(m_pcm, data, frames);
        return n == -EAGAIN ? 0 : n;
    }
    int Drain() override
    {
        // Returns 1 when playback has finished, 0 while samples are still playing and a negative
        // code on failure, so the caller can poll it. In these states nothing is left to play, and
        // draining would only give an error.
        switch (snd_pcm_state(m_pcm))
        {
        case SND_PCM_STATE_OPEN:
        case SND_PCM_STATE_SETUP:
        case SND_PCM_STATE_XRUN: // an underrun: everything has been played
            return 1;
        default: break;
        }
        const int err = snd_pcm_drain(m_pcm);
        if (err == 0)
            return 1;
        if (err != -EAGAIN)
            return err;
        // A non-blocking drain reports -EAGAIN while it goes on. The state is read again because
        // the last samples may have been played in the meantime.
        return snd_pcm_state(m_pcm) == SND_PCM_STATE_DRAINING ? 0 : 1;
    }
    int64_t Delay() override
    {
        snd_pcm_sframes_t delay = 0;
        // An error or a negative delay is reported as 0, so callers don't have to handle error
        // codes here.
        if (snd_pcm_delay(m_pcm, &delay) < 0 || delay < 0)
            return 0;
        return delay;
    }
    int64_t Avail() override { return snd_pcm_avail_update(m_pcm); }
    void Wait(int timeoutMs) override
    {
        for (pollfd& fd : m_fds)
            fd.revents = 0;
        // A positive result may come from the PCM's descriptors alone, so the wake descriptor is
        // checked by itself. Reading it resets the counter to zero; otherwise every later poll
        // would return at once.
        if (::poll(m_fds.data(), m_fds.size(), timeoutMs) > 0 && (m_fds.back().revents & POLLIN) != 0)
        {
            uint64_t value = 0;
            [[maybe_unused]] const ssize_t n = ::read(m_wakeFd, &value, sizeof value);
        }
    }
    void Wake() override
    {
        // The eventfd adds up its writes, so a wake sent before Wait begins is not lost, and
        // several wakes in a row end in a single return.
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
    }

private:
    snd_pcm_t* const m_pcm;
    const int m_wakeFd;
    std::vector<pollfd> m_fds;
};

class AlsaWaveAudio final : public IWaveAudio
{
public:
    // Takes over `config` (null: the system's configuration).
    explicit AlsaWaveAudio(snd_config_t* config) : m_config(config) {}
    ~AlsaWaveAudio() override
    {
        if (m_config != nullptr)
            snd_config_delete(m_config);
    }
    AlsaWaveAudio(const AlsaWaveAudio&) = delete;
    AlsaWaveAudio& operator=(const AlsaWaveAudio&) = delete;

    uint32_t GetNumDevs(WaveDirection direction) override
    {
        // The names are collected before the lock is taken, since asking ALSA can be slow. The new
        // list replaces the old one, so numbers from an earlier listing may then mean other
        // devices.
        std::vector<std::string> names = m_config != nullptr ? ConfigNames() : HintNames(direction);
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string>& list = List(direction);
        list = std::move(names);
        Listed(direction) = true;
        return static_cast<uint32_t>(list.size());
    }

    int GetDevCaps(WaveDirection direction, uint32_t number, std::wstring& name) override
    {
        // The check and the listing each take the mutex themselves, so it must not be held across
        // the two calls.
        if (!ListedNow(direction))
            GetNumDevs(direction);
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::vector<std::string>& list = List(direction);
        if (number >= list.size())
            return -ENODEV;
        name = Utf8ToWide(list[number]);
        return 0;
    }

    int Open(WaveDirection direction, int32_t number, const WaveFormat& format, uint32_t periodFrames,
             uint32_t periods, std::unique_ptr<IWaveStream>& stream) override
    {
        snd_pcm_format_t alsaFormat = SND_PCM_FORMAT_UNKNOWN;
        if (int err = AlsaFormat(format, alsaFormat); err < 0)
            return err;
        if (format.Channels == 0 || format.SamplesPerSec == 0 || periodFrames == 0 || periods == 0)
            return -EINVAL;
        // A negative number selects ALSA's "default" PCM and needs no listing.
        std::string name = "default";
        if (number >= 0 && !ListedNow(direction))
            GetNumDevs(direction);
        if (number >= 0)
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const std::vector<std::string>& list = List(direction);
            if (static_cast<uint32_t>(number) >= list.size())
                return -ENODEV;
            name = list[static_cast<uint32_t>(number)];
        }
        const snd_pcm_stream_t alsaStream =
            direction == WaveDirection::Capture ? SND_PCM_STREAM_CAPTURE : SND_PCM_STREAM_PLAYBACK;
        snd_pcm_t* pcm = nullptr;
        // With a private configuration the name is looked up there and not in the system's.
        // Non-blocking mode also keeps the open from waiting for a device that is busy.
        int err = m_config != nullptr ? snd_pcm_open_lconf(&pcm, name.c_str(), alsaStream, SND_PCM_NONBLOCK, m_config)
                                      : snd_pcm_open(&pcm, name.c_str(), alsaStream, SND_PCM_NONBLOCK);
        if (err < 0)
            return err;
        err = Configure(pcm, alsaFormat, format, periodFrames, periods);
        if (err < 0)
        {
            snd_pcm_close(pcm);
            return err;
        }
        // Non-blocking, so that neither the read in Wait nor the write in Wake can stall its
        // thread.
        const int wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (wakeFd < 0)
        {
            err = -errno;
            snd_pcm_close(pcm);
            return err;
        }
        // From here on the stream closes both handles; before this point each failure path has to
        // close the PCM itself.
        stream = std::make_unique<AlsaWaveStream>(pcm, wakeFd);
        return 0;
    }

    std::wstring GetErrorText(int code) override { return Utf8ToWide(snd_strerror(code)); }

private:
    static int Configure(snd_pcm_t* pcm, snd_pcm_format_t alsaFormat, const WaveFormat& format,
                         uint32_t periodFrames, uint32_t periods)
    {
        snd_pcm_hw_params_t* hw = nullptr;
        snd_pcm_hw_params_alloca(&hw);
        int err = snd_pcm_hw_params_any(pcm, hw);
        // Each step runs only if the ones before it succeeded, so the first error code survives to
        // the check after the last step.
        if (err >= 0)
            err = snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED);
        if (err >= 0)
            err = snd_pcm_hw_params_set_format(pcm, hw, alsaFormat);
        if (err >= 0)
            err = snd_pcm_hw_params_set_channels(pcm, hw, format.Channels);
        // Rate, format and channel count must match exactly, while period and buffer size may be
        // rounded to what the device offers.
        if (err >= 0)
            err = snd_pcm_hw_params_set_rate(pcm, hw, format.SamplesPerSec, 0);
        snd_pcm_uframes_t period = periodFrames;
        if (err >= 0)
        {
            int dir = 0;
            // `period` is overwritten with the size ALSA picked: a request for 480 frames may come
            // back as 512.
            err = snd_pcm_hw_params_set_period_size_near(pcm, hw, &period, &dir);
        }
        if (err >= 0)
        {
            snd_pcm_uframes_t buffer = static_cast<snd_pcm_uframes_t>(periodFrames) * periods;
            err = snd_pcm_hw_params_set_buffer_size_near(pcm, hw, &buffer);
        }
        if (err >= 0)
            err = snd_pcm_hw_params(pcm, hw);
        if (err < 0)
            return err;
        snd_pcm_sw_params_t* sw = nullptr;
        snd_pcm_sw_params_alloca(&sw);
        err = snd_pcm_sw_params_current(pcm, sw);
        // Uses the accepted period, not the requested one, so that poll reports the PCM ready once
        // a full period can be transferred.
        if (err >= 0)
            err = snd_pcm_sw_params_set_avail_min(pcm, sw, period);
        if (err >= 0)
            err = snd_pcm_sw_params(pcm, sw);
        return err;
    }

    std::vector<std::string> ConfigNames() const
    {
        std::vector<std::string> names;
        snd_config_t* pcms = nullptr;
        // A configuration without a "pcm" section gives an empty list, not an error. The names
        // don't depend on a direction, so capture and playback list the same ones.
        if (snd_config_search(m_config, "pcm", &pcms) < 0)
            return names;
        snd_config_iterator_t i = nullptr;
        snd_config_iterator_t next = nullptr;
        snd_config_for_each(i, next, pcms)
        {
            const char* id = nullptr;
            if (snd_config_get_id(snd_config_iterator_entry(i), &id) >= 0 && id != nullptr)
                names.emplace_back(id);
        }
        return names;
    }

    static std::vector<std::string> HintNames(WaveDirection direction)
    {
        std::vector<std::string> names;
        void** hints = nullptr;
        if (snd_device_name_hint(-1, "pcm", &hints) < 0 || hints == nullptr)
            return names;
        // A hint's IOID is "Input" or "Output", or missing when the device does both. Skipping
        // only the opposite direction therefore keeps two-way devices in both lists.
        const char* skip = direction == WaveDirection::Capture ? "Output" : "Input";
        for (void** hint = hints; *hint != nullptr; ++hint)
        {
            char* name = snd_device_name_get_hint(*hint, "NAME");
            char* ioid = snd_device_name_get_hint(*hint, "IOID");
            if (name != nullptr && (ioid == nullptr || std::string(ioid) != skip))
                names.emplace_back(name);
            // ALSA allocates the hint strings with malloc and leaves them to the caller; free
            // accepts the null ones.
            std::free(name);
            std::free(ioid);
        }
        snd_device_name_free_hint(hints);
        return names;
    }

    std::vector<std::string>& List(WaveDirection direction)
    {
        return direction == WaveDirection::Capture ? m_capture : m_playback;
    }
    bool& Listed(WaveDirection direction)
    {
        return direction == WaveDirection::Capture ? m_captureListed : m_playbackListed;
    }
    bool ListedNow(WaveDirection direction)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return Listed(direction);
    }

    snd_config_t* const m_config;
    std::mutex m_mutex;
    std::vector<std::string> m_capture;
    std::vector<std::string> m_playback;
    // Device numbers refer to the last listing; the first use lists.
    bool m_captureListed = false;
    bool m_playbackListed = false;
};

// ALSA reports its own failures on stderr unless told otherwise. Without a
// sound card every device listing and every open gives a dozen of them
// ("cannot find card", "Unknown PCM ..."), while this layer's callers log
// each failure with its error code already: the first of ALSA's messages
// goes to the debug log, saying that the later ones are left out, and the
// rest are dropped.
void AlsaErrorHandler(const char* file, int line, const char* function, int err, const char* fmt, ...)
{
    static std::atomic<bool> reported{false};
    // The exchange is atomic, so of several threads failing at once exactly one goes on to log.
    if (reported.exchange(true))
        return;
    std::shared_ptr<IDebugLog> log = GetProcessDebugLog();
    if (!log)
        return;
    char text[512];
    va_list args;
    va_start(args, fmt);
    // A message longer than 511 characters is cut, and the text stays terminated.
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    std::string line_ = std::string("ALSA lib ") + (file != nullptr ? file : "") + ":" + std::to_string(line) + ":(" +
                        (function != nullptr ? function : "") + ") " + text;
    if (err != 0)
        line_ += std::string(": ") + snd_strerror(err);
    line_ += " (the ALSA library's later messages are not logged)";
    log->Log(std::wstring_view(Utf8ToWide(line_)), 1);
}

void RouteAlsaErrors()
{
    static std::once_flag once;
    // The handler is set for the whole process, so one call serves every instance, whichever
    // factory runs first.
    std::call_once(once, [] { snd_lib_error_set_handler(&AlsaErrorHandler); });
}
} // namespace

std::shared_ptr<IWaveAudio> CreateAlsaWaveAudio()
{
    RouteAlsaErrors();
    return std::make_shared<AlsaWaveAudio>(nullptr);
}

std::shared_ptr<IWaveAudio> CreateAlsaWaveAudio(const std::string& configText, std::wstring& error)
{
    RouteAlsaErrors();
    snd_config_t* config = nullptr;
    // Makes an empty tree, so that only what the given text defines can be listed and opened.
    int err = snd_config_top(&config);
    if (err < 0)
    {
        error = Utf8ToWide(snd_strerror(err));
        return nullptr;
    }
    snd_input_t* input = nullptr;
    err = snd_input_buffer_open(&input, configText.data(), static_cast<ssize_t>(configText.size()));
    if (err >= 0)
    {
        err = snd_config_load(config, input);
        snd_input_close(input);
    }
    // Catches a failure of the buffer open as well as of the load. No object owns the tree yet, so
    // it has to be deleted here.
    if (err < 0)
    {
        error = L"Cannot read the ALSA configuration: " + Utf8ToWide(snd_strerror(err));
        snd_config_delete(config);
        return nullptr;
    }
    return std::make_shared<AlsaWaveAudio>(config);
}
} // namespace media
