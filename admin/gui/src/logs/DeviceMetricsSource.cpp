#include "logs/DeviceMetricsSource.h"

#include "metrics/RtpSideStatistics.h"
#include "qtsupport/QtText.h"
#include "rest_api/DeviceMetrics.h"
#include "rest_client/IRestClient.h"

#include <QtCore/QCoreApplication>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
using DurationStat = metrics::ClientMetric::DurationStat;
using ValueStat = metrics::ClientMetric::ValueStat;

constexpr int kStatisticsRows = 8;
constexpr int kCounterRows = 5;
// The statistics row of the receive buffer, the only one with a verdict.
constexpr int kBufferRow = 4;

#define ORV_DEVICE_METRICS_TEXT(text) QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", text)

// Row 4 is made of its parts (see BufferRowName).
const char* const kStatisticsNames[kStatisticsRows] = {
    ORV_DEVICE_METRICS_TEXT("Total receiver processing time (µs), network 1"),
    ORV_DEVICE_METRICS_TEXT("Total receiver processing time (µs), network 2"),
    ORV_DEVICE_METRICS_TEXT("Receiver packet waiting time (µs), network 1"),
    ORV_DEVICE_METRICS_TEXT("Receiver packet waiting time (µs), network 2"),
    nullptr,
    ORV_DEVICE_METRICS_TEXT("Decoding time at sender"),
    ORV_DEVICE_METRICS_TEXT("Total processing time at sender"),
    ORV_DEVICE_METRICS_TEXT("Waiting time in sender"),
};

const char* const kCountersPeriodNames[kCounterRows] = {
    ORV_DEVICE_METRICS_TEXT("Number of errors in RTP stream (synchronization failures)"),
    ORV_DEVICE_METRICS_TEXT("Number of dropped packets in RTP stream"),
    ORV_DEVICE_METRICS_TEXT("Number of received packets, network 1"),
    ORV_DEVICE_METRICS_TEXT("Number of received packets, network 2"),
    ORV_DEVICE_METRICS_TEXT("Number of packets sent"),
};

const char* const kCountersLifecycleNames[kCounterRows] = {
    ORV_DEVICE_METRICS_TEXT("Received data size in bytes, network 1"),
    ORV_DEVICE_METRICS_TEXT("Received data size in bytes, network 2"),
    ORV_DEVICE_METRICS_TEXT("Receiver uptime (µs)"),
    ORV_DEVICE_METRICS_TEXT("Size of sent data in bytes"),
    ORV_DEVICE_METRICS_TEXT("Sender uptime (µs)"),
};

#undef ORV_DEVICE_METRICS_TEXT

QVariant TranslatedName(const char* const (&names)[kCounterRows], int row)
{
    if (row < 0 || row >= kCounterRows)
        return QStringLiteral("Name err");
    return DeviceMetricsSource::tr(names[row]);
}

QVariant ValidationCell(MetricsValidationType type)
{
    return static_cast<int>(type);
}

MetricsValidationType ValidationOf(metrics::ValidationState state)
{
    switch (state)
    {
    case metrics::ValidationState::Warning:
        return MetricsValidationType::Warning;
    case metrics::ValidationState::Error:
        return MetricsValidationType::Error;
    case metrics::ValidationState::Ok:
        break;
    }
    // Codes the table does not know count as fine.
    return MetricsValidationType::Ok;
}

// The entry of one network; null when the answer's list is shorter.
template <class T> const T* NetworkEntry(const std::vector<T>& perNetwork, std::size_t network)
{
    return network < perNetwork.size() ? &perNetwork[network] : nullptr;
}

QString Whole(std::int64_t value)
{
    return QString::number(static_cast<qlonglong>(value));
}

QString Whole(std::uint64_t value)
{
    return QString::number(static_cast<qulonglong>(value));
}

// The whole part, toward zero, at any size; nothing for a value that has
// none.
QVariant WholePart(double value)
{
    if (!std::isfinite(value))
        return {};
    // Adding zero turns a negative zero ("-0") into zero.
    return QString::number(std::trunc(value) + 0.0, 'f', 0);
}

QString AmountWithBitrate(std::int64_t bytes, float bitrate)
{
    return QStringLiteral("%1 (%2 %3)")
        .arg(Whole(bytes), QString::number(static_cast<double>(bitrate), 'f', 2), DeviceMetricsSource::tr("kb/s"));
}

QVariant DurationCell(const DurationStat& stat, MetricsModelRole role)
{
    switch (role)
    {
    case MetricsModelRole::Avg:
        return Whole(static_cast<std::int64_t>(stat.avg));
    case MetricsModelRole::Min:
        return Whole(static_cast<std::int64_t>(stat.min));
    case MetricsModelRole::Max:
        return Whole(static_cast<std::int64_t>(stat.max));
    case MetricsModelRole::Steps:
        return Whole(stat.steps);
    default:
        return QString();
    }
}

QVariant ValueCell(const ValueStat& stat, MetricsModelRole role)
{
    switch (role)
    {
    case MetricsModelRole::Avg:
        return WholePart(stat.avg);
    case MetricsModelRole::Min:
        return WholePart(stat.min);
    case MetricsModelRole::Max:
        return WholePart(stat.max);
    case MetricsModelRole::Steps:
        return Whole(stat.steps);
    default:
        return QString();
    }
}

QString BufferRowName(const RestApi::RtpReceiverStatistics& receiver)
{
    return QStringLiteral("%1, %2: %3")
        .arg(DeviceMetricsSource::tr("Buffer size occupied (ms)"), DeviceMetricsSource::tr("max", "DeviceMetricsSource"),
             QString::number(static_cast<std::uint32_t>(receiver.bufferSizeAvailable)));
}

QVariant StatisticsCell(const RestApi::RtpSideStatistics& side, MetricsModelRole role, int row)
{
    const RestApi::RtpReceiverStatistics& receiver = side.receiver;
    if (role == MetricsModelRole::ValidationField)
        return ValidationCell(row == kBufferRow ? ValidationOf(receiver.bufferSizeValidation)
                                                : MetricsValidationType::None);
    if (role == MetricsModelRole::Name)
    {
        if (row < 0 || row >= kStatisticsRows)
            return QStringLiteral("Name err");
        return row == kBufferRow ? BufferRowName(receiver) : DeviceMetricsSource::tr(kStatisticsNames[row]);
    }
    if (row < 0 || row >= kStatisticsRows)
        return {};
    if (row == kBufferRow)
        return ValueCell(receiver.bufferSize, role);

    const DurationStat* stat = nullptr;
    switch (row)
    {
    case 0:
    case 1:
        stat = NetworkEntry(receiver.processingTime, static_cast<std::size_t>(row));
        break;
    case 2:
    case 3:
        stat = NetworkEntry(receiver.processingIdleTime, static_cast<std::size_t>(row - 2));
        break;
    case 5:
        stat = &side.sender.encodingTime;
        break;
    case 6:
        stat = &side.sender.processingTime;
        break;
    default:
        stat = &side.sender.processingIdleTime;
        break;
    }
    return stat != nullptr ? DurationCell(*stat, role) : QVariant();
}

QVariant CountersPeriodCell(const RestApi::RtpSideStatistics& side, MetricsModelRole role, int row)
{
    if (role == MetricsModelRole::ValidationField)
        return ValidationCell(MetricsValidationType::None);
    if (role == MetricsModelRole::Name)
        return TranslatedName(kCountersPeriodNames, row);
    const RestApi::RtpReceiverStatistics& receiver = side.receiver;
    const std::int64_t* count = nullptr;
    switch (row)
    {
    case 0:
        count = &receiver.streamErrors;
        break;
    case 1:
        count = &receiver.packetsDropped;
        break;
    case 2:
    case 3:
        count = NetworkEntry(receiver.packetsProcessed, static_cast<std::size_t>(row - 2));
        break;
    case 4:
        count = &side.sender.packetsProcessed;
        break;
    default:
        break;
    }
    return count != nullptr ? QVariant(Whole(*count)) : QVariant();
}

QVariant CountersLifecycleCell(const RestApi::RtpSideStatistics& side, MetricsModelRole role, int row)
{
    if (role == MetricsModelRole::ValidationField)
        return ValidationCell(MetricsValidationType::None);
    if (role == MetricsModelRole::Name)
        return TranslatedName(kCountersLifecycleNames, row);
    const RestApi::RtpReceiverStatistics& receiver = side.receiver;
    switch (row)
    {
    case 0:
    case 1:
    {
        const auto network = static_cast<std::size_t>(row);
        const std::int64_t* bytes = NetworkEntry(receiver.totalDataAmountProcessed, network);
        const float* bitrate = NetworkEntry(receiver.totalDataAmountProcessedBitrate, network);
        if (bytes == nullptr || bitrate == nullptr)
            return {};
        return AmountWithBitrate(*bytes, *bitrate);
    }
    case 2:
        return Whole(receiver.totalAudioLengthProcessedMs);
    case 3:
        return AmountWithBitrate(side.sender.totalDataAmountProcessed, side.sender.totalDataAmountProcessedBitrate);
    case 4:
        return Whole(side.sender.totalAudioLengthProcessed);
    default:
        return {};
    }
}
} // namespace

DeviceMetricsSource::DeviceMetricsSource(RestApi::IRestClient& restClient) : m_restClient(restClient)
{
    m_loadTimer.setSingleShot(true);
    m_loadTimer.setInterval(kLoadIntervalMs);
    connect(&m_loadTimer, &QTimer::timeout, this, &DeviceMetricsSource::LoadMetricsSlot);
}

DeviceMetricsSource::~DeviceMetricsSource()
{
    m_autoLoadDeviceMetrics.store(false);
    m_loadTimer.stop();
    m_deviceMetrics.reset();
}

void DeviceMetricsSource::setLoadDeviceId(const QString& id)
{
    std::wstring deviceId = QtCommon::ToStdWString(id);
    if (deviceId == m_loadDeviceId)
        return;
    m_loadDeviceId = std::move(deviceId);
    if (m_autoLoadDeviceMetrics.load())
        LoadMetricsSlot();
}

void DeviceMetricsSource::setAutoLoadDeviceMetrics(bool load)
{
    if (m_autoLoadDeviceMetrics.exchange(load) == load)
        return;
    if (load)
    {
        LoadMetricsSlot();
        return;
    }
    m_loadTimer.stop();
    m_deviceMetrics.reset();
}

void DeviceMetricsSource::LoadMetricsSlot()
{
    if (!m_autoLoadDeviceMetrics.load())
        return;
    // The answer comes through ApplyDeviceMetrics; a request the client
    // refuses (no id yet, or no session) is simply asked again next tick.
    (void)m_restClient.GetDeviceMetrics(m_loadDeviceId);
    // A restart, never a second timer: however often this runs, one tick is
    // pending, a full interval away.
    m_loadTimer.start(kLoadIntervalMs);
}

void DeviceMetricsSource::ApplyDeviceMetrics(SharedRecord<RestApi::DeviceMetrics> metrics)
{
    if (!metrics)
        return;
    // An answer to a request made before the device changed, or before
    // loading went off, would show the metrics of a device that is no
    // longer the one shown, or of a link no longer followed.
    if (!m_autoLoadDeviceMetrics.load() || metrics->deviceId != m_loadDeviceId)
        return;
    if (m_deviceMetrics && *m_deviceMetrics == *metrics)
        return;
    m_deviceMetrics = std::move(metrics);

    const bool onlyServerSide = !m_deviceMetrics->clientSideState.has_value();
    if (std::exchange(m_onlyServerSide, onlyServerSide) != onlyServerSide)
        Q_EMIT onlyServerSideChanged();
    const bool desynchronized = m_deviceMetrics->timeDesynchronization;
    if (std::exchange(m_timeDesynchronization, desynchronized) != desynchronized)
        Q_EMIT timeDesynchronizationChanged();
    Q_EMIT metricsReceived();
}

int DeviceMetricsSource::metricsRowCount(MetricsTableType tableType) const
{
    switch (tableType)
    {
    case MetricsTableType::StatisticsPeriod:
        return kStatisticsRows;
    case MetricsTableType::CountersPeriod:
    case MetricsTableType::CountersLifecycle:
        return kCounterRows;
    case MetricsTableType::StatisticsLifecycle:
        break;
    }
    return 0;
}

QVariant DeviceMetricsSource::metricsData(int role, int row, MetricsTableType tableType, MetricsSide side) const
{
    if (!m_deviceMetrics)
        return {};
    const RestApi::RtpSideStatistics* state = nullptr;
    if (side == MetricsSide::Client && m_deviceMetrics->clientSideState)
        state = &*m_deviceMetrics->clientSideState;
    else if (side == MetricsSide::Server)
        state = &m_deviceMetrics->serverSideState;
    if (state == nullptr)
        return {};

    const auto metricsRole = static_cast<MetricsModelRole>(role);
    switch (tableType)
    {
    case MetricsTableType::StatisticsPeriod:
        return StatisticsCell(*state, metricsRole, row);
    case MetricsTableType::CountersPeriod:
        return CountersPeriodCell(*state, metricsRole, row);
    case MetricsTableType::CountersLifecycle:
        return CountersLifecycleCell(*state, metricsRole, row);
    case MetricsTableType::StatisticsLifecycle:
        break;
    }
    return {};
}
} // namespace OrvAdmin::Ui
