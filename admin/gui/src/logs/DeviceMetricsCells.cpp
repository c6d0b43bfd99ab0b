/*
 * Maps a table type, side, row and role to one cell of the device metrics tables.
 * DeviceMetricsCell first picks the client or server state, then passes it to the function of the
 * requested table. Each table function answers the validation and name roles before it looks up a
 * number. The rows are fixed: a row number means the same thing in the name array and in the
 * switch that reads the value, so both must change together, along with the row count. Data the
 * answer lacks gives an invalid value, while a measured zero gives "0".
 */
#include "logs/DeviceMetricsCells.h"

#include "metrics/RtpSideStatistics.h"
#include "rest_api/DeviceMetrics.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace OrvAdmin::Ui
{
namespace
{
// The texts are the device metrics source's: translated in its context (the
// row names marked for translation below, translated when shown).
class DeviceMetricsTexts
{
    Q_DECLARE_TR_FUNCTIONS(OrvAdmin::Ui::DeviceMetricsSource)
};

using DurationStat = metrics::ClientMetric::DurationStat;
using ValueStat = metrics::ClientMetric::ValueStat;

// These counts size the name arrays, bound the row checks and are what DeviceMetricsRowCount
// returns.
constexpr int kStatisticsRows = 8;
constexpr int kCounterRows = 5;
// The statistics row of the receive buffer, the only one with a verdict.
constexpr int kBufferRow = 4;

// Each name is marked with its context written out: the catalogue tool reads
// the marks as they stand and does not expand a macro around them.
// Row 4 is made of its parts (see BufferRowName).
const char* const kStatisticsNames[kStatisticsRows] = {
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", "Total receiver processing time (µs), network 1"),
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", "Total receiver processing time (µs), network 2"),
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", "Receiver packet waiting time (µs), network 1"),
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", "Receiver packet waiting time (µs), network 2"),
    nullptr,
    // The sender encodes: the row reads its encoding time.
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", "Encoding time at sender"),
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", "Total processing time at sender"),
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", "Waiting time in sender"),
};

// The order matches the cases of CountersPeriodCell; moving a name alone would label another row's
// number.
const char* const kCountersPeriodNames[kCounterRows] = {
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", "Number of errors in RTP stream (synchronization failures)"),
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", "Number of dropped packets in RTP stream"),
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", "Number of received packets, network 1"),
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", "Number of received packets, network 2"),
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", "Number of packets sent"),
};

// The order matches the cases of CountersLifecycleCell, which differs from the period table: here
// rows 0 and 1 are the two networks.
const char* const kCountersLifecycleNames[kCounterRows] = {
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", "Received data size in bytes, network 1"),
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", "Received data size in bytes, network 2"),
    // The answer gives the receiver's running time in milliseconds
    // ("TotalAudioLengthProcessedMs"), shown as it comes.
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", "Receiver uptime (ms)"),
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", "Size of sent data in bytes"),
    QT_TRANSLATE_NOOP("OrvAdmin::Ui::DeviceMetricsSource", "Sender uptime (µs)"),
};

// The array is taken by reference with its size, so only a table of exactly kCounterRows names
// compiles here and the check below fits its bounds. A row outside gives an untranslated marker
// text.
QVariant TranslatedName(const char* const (&names)[kCounterRows], int row)
{
    if (row < 0 || row >= kCounterRows)
        return QStringLiteral("Name err");
    return DeviceMetricsTexts::tr(names[row]);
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
    // With one entry in the list, network 0 gives its address and network 1 gives null, which the
    // callers turn into an empty cell. The pointer refers into the answer's own list.
    return network < perNetwork.size() ? &perNetwork[network] : nullptr;
}

QString Whole(std::int64_t value)
{
    return QString::number(static_cast<qlonglong>(value));
}

// The unsigned overload keeps values above the signed 64-bit maximum from printing as negative.
QString Whole(std::uint64_t value)
{
    return QString::number(static_cast<qulonglong>(value));
}

// The whole part, toward zero, at any size; nothing for a value that has
// none.
QVariant WholePart(double value)
{
    // NaN and the infinities have no whole part and leave the cell empty. For the rest, 12.9 gives
    // "12", -12.9 gives "-12" and -0.4 gives "0".
    if (!std::isfinite(value))
        return {};
    // Adding zero turns a negative zero ("-0") into zero.
    return QString::number(std::trunc(value) + 0.0, 'f', 0);
}

// For 2048 bytes and a bitrate of 16.5 the untranslated text is "2048 (16.50 kb/s)".
// QString::number ignores the user's locale, so the decimal sign is a point everywhere.
QString AmountWithBitrate(std::int64_t bytes, float bitrate)
{
    return QStringLiteral("%1 (%2 %3)")
        .arg(Whole(bytes), QString::number(static_cast<double>(bitrate), 'f', 2), DeviceMetricsTexts::tr("kb/s"));
}

// The name and validation roles are answered by StatisticsCell before this is called. A role that
// is no statistic gives an empty string, which is a valid value, unlike the invalid one of a
// missing network.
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

// Same roles as DurationCell, but the amounts go through WholePart, so one that is not finite
// leaves its cell empty.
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

// Unlike the other row names, this one carries data: with 200 available it reads "Buffer size
// occupied (ms), max: 200", and it changes with the answer. The second argument of tr for "max" is
// a disambiguation, so the catalogue lookup depends on it too.
QString BufferRowName(const RestApi::RtpReceiverStatistics& receiver)
{
    return QStringLiteral("%1, %2: %3")
        .arg(DeviceMetricsTexts::tr("Buffer size occupied (ms)"), DeviceMetricsTexts::tr("max", "DeviceMetricsSource"),
             QString::number(static_cast<std::uint32_t>(receiver.bufferSizeAvailable)));
}

QVariant StatisticsCell(const RestApi::RtpSideStatistics& side, MetricsModelRole role, int row)
{
    const RestApi::RtpReceiverStatistics& receiver = side.receiver;
    // Answered before the row check, so a row outside the table gets None here and not an invalid
    // value.
    if (role == MetricsModelRole::ValidationField)
        return ValidationCell(row == kBufferRow ? ValidationOf(receiver.bufferSizeValidation)
                                                : MetricsValidationType::None);
    if (role == MetricsModelRole::Name)
    {
        if (row < 0 || row >= kStatisticsRows)
            return QStringLiteral("Name err");
        // The buffer row's entry in the name array is null, so it must be taken aside before tr
        // sees it.
        return row == kBufferRow ? BufferRowName(receiver) : DeviceMetricsTexts::tr(kStatisticsNames[row]);
    }
    if (row < 0 || row >= kStatisticsRows)
        return {};
    // The buffer holds a ValueStat while the switch below collects a DurationStat, so this row
    // leaves early.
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
        // Rows 2 and 3 stand for networks 0 and 1, hence the shift by two.
        stat = NetworkEntry(receiver.processingIdleTime, static_cast<std::size_t>(row - 2));
        break;
    case 5:
        stat = &side.sender.encodingTime;
        break;
    case 6:
        stat = &side.sender.processingTime;
        break;
    // Only row 7 gets here: rows outside 0 to 7 and the buffer row have returned, and the others
    // have cases. A row added to the table without its own case would silently show the sender's
    // idle time.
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
    // A pointer keeps a count of zero, shown as "0", apart from a count the answer does not have,
    // which leaves the cell empty.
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
        // Row 3 reads packetsProcessed[1]; if the list has a single network the pointer stays
        // null.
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
        // Amounts and bitrates come in two separate lists that may differ in length. If either
        // lacks this network the whole cell stays empty, since half of the text would mislead.
        if (bytes == nullptr || bitrate == nullptr)
            return {};
        return AmountWithBitrate(*bytes, *bitrate);
    }
    case 2:
        return Whole(receiver.totalAudioLengthProcessedMs);
    case 3:
        return AmountWithBitrate(side.sender.totalDataAmountProcessed, side.sender.totalDataAmountProcessedBitrate);
    case 4:
        // Passed on without conversion: by the row names this time is in microseconds and the
        // receiver's in row 2 is in milliseconds, so the two can't be compared directly.
        return Whole(side.sender.totalAudioLengthProcessed);
    default:
        return {};
    }
}
} // namespace

int DeviceMetricsRowCount(MetricsTableType tableType)
{
    switch (tableType)
    {
    case MetricsTableType::StatisticsPeriod:
        return kStatisticsRows;
    case MetricsTableType::CountersPeriod:
    case MetricsTableType::CountersLifecycle:
        return kCounterRows;
    // This table has no rows, in line with DeviceMetricsCell, which has no cells for it.
    case MetricsTableType::StatisticsLifecycle:
        break;
    }
    return 0;
}

QVariant DeviceMetricsCell(const RestApi::DeviceMetrics& metrics, int role, int row, MetricsTableType tableType,
                           MetricsSide side)
{
    // Points into `metrics`, so nothing is copied for a cell. The client side is optional: while
    // it is absent, every role of its tables is invalid, row names included. The server side is a
    // plain member and can always be read.
    const RestApi::RtpSideStatistics* state = nullptr;
    if (side == MetricsSide::Client && metrics.clientSideState)
        state = &*metrics.clientSideState;
    else if (side == MetricsSide::Server)
        state = &metrics.serverSideState;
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
