// The signal level meters: the levels the VU frames bring rise a meter at
// once; without samples it falls at the fade rate (a negative rate holds it
// as no rate does). The meters run on a monotonic clock, and the fall of one
// update covers at most kMaxSignalLevelElapsedMs: a stalled GUI thread or a
// clock that stood still never drops every meter to the floor in one step.

#include "datamanager/IntercomDataManager.h"

#include "entryobjects/AbonentObject.h"
#include "entryobjects/DeviceObject.h"
#include "qtsupport/QtText.h"
#include "tcp_client/JsonTcpBinaryClient.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
using OrvanelCommon::Ui::AudioIoMode;

// The floor of a meter.
constexpr float kSignalLevelFloorDb = -100.0f;
// The timer keeps the meters falling while no samples come; it updates
// only when the last update is at least this old.
constexpr int kSignalLevelTimerMs = 130;
constexpr std::uint64_t kSignalLevelTimerMinElapsedMs = 120;
// The longest time one update lets the meters fall for.
constexpr std::uint64_t kMaxSignalLevelElapsedMs = 1000;

using ChannelLevel = IntercomDataManager::ChannelLevel;
using DeviceSignalLevels = IntercomDataManager::DeviceSignalLevels;

std::uint64_t SteadyMilliseconds()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

bool AtFloor(const ChannelLevel& level)
{
    return level.inDb == kSignalLevelFloorDb && level.outDb == kSignalLevelFloorDb;
}

// A meter without a sample: it falls by `fade`, never below the floor, and
// a value below the floor is raised to it.
float Fall(float value, float fade)
{
    return value >= kSignalLevelFloorDb ? std::max(value - fade, kSignalLevelFloorDb) : kSignalLevelFloorDb;
}

// A meter with a sample: a higher sample at once, a lower one by at most
// `fade`.
float Follow(float stored, float sample, float fade)
{
    return sample > stored ? sample : std::max(stored - fade, sample);
}

const ChannelLevel* FindChannel(const std::vector<ChannelLevel>& channels, std::uint64_t channel)
{
    const auto found = std::find_if(channels.begin(), channels.end(),
                                    [channel](const ChannelLevel& level) { return level.channel == channel; });
    return found != channels.end() ? &*found : nullptr;
}

// The channels at the floor go; the others fall, except those `sampled`
// (when given) holds a sample of.
void DropAndFall(std::vector<ChannelLevel>& channels, float fade, const std::vector<ChannelLevel>* sampled)
{
    std::erase_if(channels, AtFloor);
    for (ChannelLevel& level : channels)
        if (sampled == nullptr || FindChannel(*sampled, level.channel) == nullptr)
        {
            level.inDb = Fall(level.inDb, fade);
            level.outDb = Fall(level.outDb, fade);
        }
}
} // namespace

void IntercomDataManager::StartSignalLevelMeters()
{
    SetSignalLevelClock(nullptr);
    m_signalLevelTimer.setObjectName(QStringLiteral("signalLevelTimer"));
    m_signalLevelTimer.setParent(this);
    m_signalLevelTimer.setSingleShot(true);
    m_signalLevelTimer.setInterval(kSignalLevelTimerMs);
    QObject::connect(&m_signalLevelTimer, &QTimer::timeout, this, &IntercomDataManager::OnSignalLevelsTimer);
    OnSignalLevelsTimer();
}

void IntercomDataManager::SetSignalLevelClock(SignalLevelClock nowMs)
{
    m_signalLevelClock = nowMs ? std::move(nowMs) : SignalLevelClock(SteadyMilliseconds);
    m_lastSignalLevelsUpdateMs = m_signalLevelClock();
}

std::uint64_t IntercomDataManager::SignalLevelElapsed(std::uint64_t nowMs) const
{
    // A clock that stands still or (injected) runs back gives no time.
    if (nowMs <= m_lastSignalLevelsUpdateMs)
        return 0;
    return std::min(nowMs - m_lastSignalLevelsUpdateMs, kMaxSignalLevelElapsedMs);
}

void IntercomDataManager::ApplyMixerChannelVolumes(const std::vector<OrvanelCommon::RtpMixerChanVolumeInfo>& volumes)
{
    // A frame's record names the device; its first level is the input, the
    // second the output.
    std::vector<DeviceSignalLevels> levels;
    levels.reserve(volumes.size());
    for (const OrvanelCommon::RtpMixerChanVolumeInfo& record : volumes)
    {
        DeviceSignalLevels& device = levels.emplace_back();
        device.deviceId = QtCommon::ToQString(record.Name);
        device.channels.reserve(record.Levels.size());
        for (const OrvanelCommon::RtpMixerChanLevel& level : record.Levels)
            device.channels.push_back({level.Level1, level.Level2, level.ChannelIndex});
    }
    OnSignalLevelsReceived(levels);
}

void IntercomDataManager::OnSignalLevelsReceived(const std::vector<DeviceSignalLevels>& levels)
{
    const std::uint64_t now = m_signalLevelClock();
    const std::uint64_t elapsed = SignalLevelElapsed(now);
    // A second batch within the same millisecond is dropped.
    if (elapsed == 0)
        return;
    UpdateSignalLevels(levels, now, elapsed);
}

void IntercomDataManager::OnSignalLevelsTimer()
{
    const std::uint64_t now = m_signalLevelClock();
    m_signalLevelTimer.start();
    const std::uint64_t elapsed = SignalLevelElapsed(now);
    if (elapsed < kSignalLevelTimerMinElapsedMs)
        return;
    UpdateSignalLevels({}, now, elapsed);
}

void IntercomDataManager::UpdateSignalLevels(const std::vector<DeviceSignalLevels>& levels, std::uint64_t nowMs,
                                             std::uint64_t elapsedMs)
{
    // The fall in dB for the elapsed time. A negative rate (the stored
    // setting is a signed number) is no fade: it would lift every meter
    // without a sample, a little more on each update.
    const float fade = static_cast<float>(std::max(m_signalLevelFadePerSecond.load(), std::int32_t{0})) /
                       (1000.0f / static_cast<float>(std::max<std::uint64_t>(elapsedMs, 1)));

    for (const DeviceSignalLevels& incoming : levels)
    {
        const auto stored = std::find_if(m_signalLevels.begin(), m_signalLevels.end(),
                                         [&](const DeviceSignalLevels& held) { return held.deviceId == incoming.deviceId; });
        if (stored == m_signalLevels.end())
        {
            m_signalLevels.push_back(incoming);
            continue;
        }
        std::vector<ChannelLevel>& channels = stored->channels;
        for (const ChannelLevel& sample : incoming.channels)
        {
            const auto held = std::find_if(channels.begin(), channels.end(),
                                           [&](const ChannelLevel& level) { return level.channel == sample.channel; });
            if (held == channels.end())
            {
                channels.push_back(sample);
                continue;
            }
            held->inDb = Follow(held->inDb, sample.inDb, fade);
            held->outDb = Follow(held->outDb, sample.outDb, fade);
        }
        DropAndFall(channels, fade, &incoming.channels);
    }
    std::erase_if(m_signalLevels, [](const DeviceSignalLevels& device) { return device.channels.empty(); });
    for (DeviceSignalLevels& device : m_signalLevels)
    {
        const bool sampled = std::any_of(levels.begin(), levels.end(), [&](const DeviceSignalLevels& incoming) {
            return incoming.deviceId == device.deviceId;
        });
        if (!sampled)
            DropAndFall(device.channels, fade, nullptr);
    }

    static const QList<int> kVuRoles{static_cast<int>(Role::VuIndicator)};
    for (const DeviceSignalLevels& levelsOfDevice : m_signalLevels)
    {
        DeviceEntry* device = FindDevice(levelsOfDevice.deviceId);
        if (device == nullptr)
            continue; // kept, and falling like any other
        bool indicatorChanged = false;
        for (AbonentEntry& abonent : device->abonents)
        {
            AbonentData& data = abonent.data;
            const auto pair = [&](std::uint64_t channel) {
                const ChannelLevel* level = FindChannel(levelsOfDevice.channels, channel);
                return level != nullptr ? std::pair{level->inDb, level->outDb}
                                        : std::pair{kSignalLevelFloorDb, kSignalLevelFloorDb};
            };
            const AudioIoMode mode = data.audioIoMode;
            const auto [in1, out1] = pair(data.audioIoNum);
            const bool stereo =
                mode == AudioIoMode::StereoIo || mode == AudioIoMode::StereoIn || mode == AudioIoMode::StereoOut;
            const auto [in2, out2] = stereo ? pair(std::uint64_t(data.audioIoNum) + 1)
                                            : std::pair{kSignalLevelFloorDb, kSignalLevelFloorDb};
            bool differs = false;
            const auto set = [&differs](float& meter, float value) {
                differs = differs || meter != value;
                meter = value;
            };
            // Which meters the mode shows: input, output, and with a stereo
            // mode the second channel's of each.
            const bool known = mode == AudioIoMode::Default || mode == AudioIoMode::MonoIo ||
                               mode == AudioIoMode::MonoIn || mode == AudioIoMode::MonoOut || stereo;
            const bool in = known && mode != AudioIoMode::MonoOut && mode != AudioIoMode::StereoOut;
            const bool out = known && mode != AudioIoMode::MonoIn && mode != AudioIoMode::StereoIn;
            if (in)
                set(data.inVu, in1);
            if (out)
                set(data.outVu, out1);
            if (stereo && in)
                set(data.inVuStereoSecond, in2);
            if (stereo && out)
                set(data.outVuStereoSecond, out2);
            if (!differs)
                continue;
            if (device->isVx6xx)
                if (auto* object = qobject_cast<DeviceObject*>(device->object))
                    Q_EMIT object->vuTextChanged();
            if (auto* object = qobject_cast<AbonentObject*>(abonent.object))
            {
                Q_EMIT object->vuTextChanged();
                Q_EMIT object->inVuChanged();
                Q_EMIT object->outVuChanged();
                Q_EMIT object->inVuStereoSecondChanged();
                Q_EMIT object->outVuStereoSecondChanged();
            }
            if (abonent.UpdateVuIcon())
            {
                OnAbonentChanged(abonent, kVuRoles, false);
                indicatorChanged = true;
            }
        }
        if (indicatorChanged && device->UpdateVuIcon())
            m_devAboSlotTreeModel.OnDeviceEntryChanged(*device, kVuRoles);
    }
    m_lastSignalLevelsUpdateMs = nowMs;
}
} // namespace OrvAdmin::Ui
