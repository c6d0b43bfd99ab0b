// The device metrics source over a recording REST client: the loading cycle
// (at once, per tick, a new id, on and off, never more than one tick
// pending), the answers it takes over or drops, its two flags, and the cells
// of its three tables on both sides over answer fixtures, figures past 32
// bits and lists shorter than two networks included.

#include "logs/DeviceMetricsSource.h"

#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "models/MetricsModel.h"
#include "rest_api/DeviceMetrics.h"

#include "RecordingRequestClient.h"
#include "WaitFor.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace devmetricssourcetest
{
using OrvAdmin::Ui::DeviceMetricsSource;
using OrvAdmin::Ui::MetricsModelRole;
using OrvAdmin::Ui::MetricsSide;
using OrvAdmin::Ui::MetricsTableType;
using OrvAdmin::Ui::MetricsValidationType;
using RestApi::testdouble::RecordingRequestClient;
using DevMetricsRecord = std::shared_ptr<const RestApi::DeviceMetrics>;

const char* const kDevMetricsDuration =
    R"({"Value":{"Steps":3,"Min":10,"Max":30,"Avg":20,"Ratio":0.1}})";

// One side with a figure of its own in every cell the tables read; the
// large ones do not fit 32 bits.
std::string DevMetricsServerSide()
{
    return std::string(R"({"Receiver":{)"
                       R"("PacketsProcessed":[101,6000000001],"PacketsDropped":7,"StreamErrors":3,)"
                       R"("BufferSize":{"Value":{"Steps":12,"Min":1.9,"Max":40.7,"Avg":-2.5}},)"
                       R"("BufferSizeValidation":"Warning","BufferSizeAvailable":120,)"
                       R"("ProcessingTime":[{"Value":{"Steps":4294967296,"Min":11,"Max":6000000000,"Avg":300}},)"
                       R"({"Value":{"Steps":6,"Min":12,"Max":22,"Avg":17}}],)"
                       R"("ProcessingIdleTime":[{"Value":{"Steps":7,"Min":13,"Max":23,"Avg":18}},)"
                       R"({"Value":{"Steps":8,"Min":-1,"Max":0,"Avg":0}}],)"
                       R"("TotalDataAmountProcessed":[5000000000,2000],)"
                       R"("TotalDataAmountProcessedBitrate":[64,12.345],)"
                       R"("TotalAudioLengthProcessedMs":900000},)"
                       R"("Sender":{"PacketsProcessed":8000000000,)"
                       R"("EncodingTime":{"Value":{"Steps":1,"Min":2,"Max":3,"Avg":2}},)"
                       R"("ProcessingTime":{"Value":{"Steps":5,"Min":40,"Max":60,"Avg":50}},"ProcessingIdleTime":)") +
           kDevMetricsDuration +
           R"(,"TotalDataAmountProcessed":777,"TotalDataAmountProcessedBitrate":31.999,)"
           R"("TotalAudioLengthProcessed":123456789012}})";
}

// The client side: per-network lists shorter than two entries (the idle
// times none at all), an unknown verdict.
std::string DevMetricsShortClientSide()
{
    return std::string(R"({"Receiver":{)"
                       R"("PacketsProcessed":[55],"PacketsDropped":1,"StreamErrors":0,)"
                       R"("BufferSize":{"Value":{"Steps":2,"Min":3,"Max":4,"Avg":3.5}},)"
                       R"("BufferSizeValidation":"Bad","BufferSizeAvailable":-1,)"
                       R"("ProcessingTime":[)") +
           kDevMetricsDuration +
           R"(],"ProcessingIdleTime":[],)"
           R"("TotalDataAmountProcessed":[900,901],"TotalDataAmountProcessedBitrate":[8],)"
           R"("TotalAudioLengthProcessedMs":5},)"
           R"("Sender":{"PacketsProcessed":9,"EncodingTime":)" +
           kDevMetricsDuration + R"(,"ProcessingTime":)" + kDevMetricsDuration + R"(,"ProcessingIdleTime":)" +
           kDevMetricsDuration + R"(,"TotalDataAmountProcessed":10,"TotalDataAmountProcessedBitrate":0.5,)"
                                 R"("TotalAudioLengthProcessed":11}})";
}

// An answer for `deviceId`; `more` adds members after the server side.
DevMetricsRecord DevMetricsAnswer(const std::string& deviceId, const std::string& more = std::string(),
                                  int timestamp = 1)
{
    const std::string text = R"({"DeviceId":")" + deviceId + R"(","Timestamp":)" + std::to_string(timestamp) +
                             R"(,"ServerSideState":)" + DevMetricsServerSide() + more + "}";
    JSON::Value parsed;
    EXPECT_TRUE(JSON::ParseUtf8Text(text, parsed)) << text;
    auto record = std::make_shared<RestApi::DeviceMetrics>();
    (void)record->FromJson(parsed);
    return record;
}

DevMetricsRecord DevMetricsWithClient(const std::string& deviceId, const std::string& more = std::string())
{
    return DevMetricsAnswer(deviceId, R"(,"ClientSideState":)" + DevMetricsShortClientSide() + more);
}

std::size_t DevMetricsRequests(const RecordingRequestClient& client)
{
    return client.Requests(L"GetDeviceMetrics").size();
}

// Runs the GUI thread's events until `condition` holds.
bool DevMetricsRunUntil(const std::function<bool()>& condition)
{
    return testsupport::WaitFor([&] {
        QCoreApplication::processEvents();
        return condition();
    });
}

// "<invalid>" for no value, "#n" for an int, else the text.
std::string DevMetricsCellText(const QVariant& value)
{
    if (!value.isValid())
        return "<invalid>";
    if (value.typeId() == QMetaType::Int)
        return "#" + std::to_string(value.toInt());
    EXPECT_EQ(value.typeId(), QMetaType::QString);
    return value.toString().toStdString();
}

TEST(DeviceMetricsSourceTest, LoadingAsksAtOnceThenOncePerTick)
{
    RecordingRequestClient client;
    DeviceMetricsSource source(client);
    source.setLoadDeviceId(QStringLiteral("dev-1"));
    EXPECT_EQ(DevMetricsRequests(client), 0u) << "nothing is asked while loading is off";
    EXPECT_FALSE(source.LoadTimer().isActive());

    source.setAutoLoadDeviceMetrics(true);
    EXPECT_EQ(client.ArgumentTexts(L"GetDeviceMetrics"), (std::vector<std::string>{"dev-1"}));
    QTimer& timer = source.LoadTimer();
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(timer.isSingleShot());
    EXPECT_EQ(timer.interval(), DeviceMetricsSource::kLoadIntervalMs);

    // Ticks brought forward: each asks once and arms the next full interval.
    for (std::size_t tick = 1; tick <= 2; ++tick)
    {
        timer.start(0);
        ASSERT_TRUE(DevMetricsRunUntil([&] { return DevMetricsRequests(client) > tick; }));
        EXPECT_EQ(DevMetricsRequests(client), tick + 1);
        EXPECT_TRUE(timer.isActive());
        EXPECT_EQ(timer.interval(), DeviceMetricsSource::kLoadIntervalMs);
    }

    // The same id again asks nothing; a new one asks at once.
    source.setLoadDeviceId(QStringLiteral("dev-1"));
    EXPECT_EQ(DevMetricsRequests(client), 3u);
    source.setLoadDeviceId(QStringLiteral("dev-2"));
    EXPECT_EQ(client.ArgumentTexts(L"GetDeviceMetrics").back(), "dev-2");
    EXPECT_EQ(DevMetricsRequests(client), 4u);
    source.setAutoLoadDeviceMetrics(true);
    EXPECT_EQ(DevMetricsRequests(client), 4u) << "switching on what is on does nothing";

    // Off ends the cycle: no tick is left to ask again.
    source.setAutoLoadDeviceMetrics(false);
    EXPECT_FALSE(timer.isActive());
    source.setLoadDeviceId(QStringLiteral("dev-3"));
    QCoreApplication::processEvents();
    EXPECT_EQ(DevMetricsRequests(client), 4u);
}

// Requests used to multiply: every new id while loading and every switch off
// and on within a second started another self-arming chain of timers. Now
// every request past the calls' own is one tick of the one timer.
TEST(DeviceMetricsSourceTest, RepeatedCallsKeepOneRequestPerTick)
{
    RecordingRequestClient client;
    DeviceMetricsSource source(client);
    source.setLoadDeviceId(QStringLiteral("z"));
    source.setAutoLoadDeviceMetrics(true);
    for (const char* id : {"a", "b", "c", "d"})
        source.setLoadDeviceId(QString::fromLatin1(id));
    for (int turn = 0; turn < 3; ++turn)
    {
        source.setAutoLoadDeviceMetrics(false);
        source.setAutoLoadDeviceMetrics(true);
    }
    const std::size_t immediate = 1 + 4 + 3;
    EXPECT_EQ(DevMetricsRequests(client), immediate);

    // Two ticks of the full interval: by then a second chain started by any
    // of the calls above would have asked at least once of its own.
    QSignalSpy ticks(&source.LoadTimer(), &QTimer::timeout);
    ASSERT_TRUE(DevMetricsRunUntil([&] { return ticks.count() >= 2; }));
    EXPECT_EQ(DevMetricsRequests(client), immediate + static_cast<std::size_t>(ticks.count()));
    EXPECT_EQ(client.ArgumentTexts(L"GetDeviceMetrics").back(), "d");
}

TEST(DeviceMetricsSourceTest, RefusedRequestsKeepTheCycleGoing)
{
    RecordingRequestClient client;
    client.SetRefusing(true);
    DeviceMetricsSource source(client);
    source.setAutoLoadDeviceMetrics(true);
    EXPECT_EQ(DevMetricsRequests(client), 1u);
    EXPECT_TRUE(source.LoadTimer().isActive()) << "a refused request is asked again next tick";
}

TEST(DeviceMetricsSourceTest, AnswersTakenOverOrDropped)
{
    RecordingRequestClient client;
    DeviceMetricsSource source(client);
    QSignalSpy received(&source, &DeviceMetricsSource::metricsReceived);
    const auto cell = [&] {
        return DevMetricsCellText(source.metricsData(static_cast<int>(MetricsModelRole::Value), 1,
                                                     MetricsTableType::CountersPeriod, MetricsSide::Server));
    };
    source.setLoadDeviceId(QStringLiteral("dev-1"));

    source.ApplyDeviceMetrics(DevMetricsAnswer("dev-1"));
    EXPECT_EQ(received.count(), 0) << "an answer while loading is off is a late one";
    EXPECT_EQ(cell(), "<invalid>");

    source.setAutoLoadDeviceMetrics(true);
    source.ApplyDeviceMetrics(nullptr);
    EXPECT_EQ(received.count(), 0);
    source.ApplyDeviceMetrics(DevMetricsAnswer("dev-1"));
    EXPECT_EQ(received.count(), 1);
    EXPECT_EQ(cell(), "7");

    // Only the timestamp new: nothing to tell.
    source.ApplyDeviceMetrics(DevMetricsAnswer("dev-1", std::string(), 99));
    EXPECT_EQ(received.count(), 1);

    // Another device: what is held is the one before's, dropped at once
    // and the tables told; the answer to the request made before the
    // change is not the new device's.
    source.setLoadDeviceId(QStringLiteral("dev-2"));
    EXPECT_EQ(received.count(), 2);
    EXPECT_EQ(cell(), "<invalid>");
    source.ApplyDeviceMetrics(DevMetricsWithClient("dev-1"));
    EXPECT_EQ(received.count(), 2);
    EXPECT_EQ(cell(), "<invalid>");
    EXPECT_TRUE(source.getOnlyServerSide());
    source.ApplyDeviceMetrics(DevMetricsWithClient("dev-2"));
    EXPECT_EQ(received.count(), 3);
    EXPECT_FALSE(source.getOnlyServerSide());

    // Off drops the held answer, the tables told, the flags as at the start.
    QSignalSpy onlyServer(&source, &DeviceMetricsSource::onlyServerSideChanged);
    source.setAutoLoadDeviceMetrics(false);
    EXPECT_EQ(cell(), "<invalid>");
    EXPECT_EQ(received.count(), 4);
    EXPECT_TRUE(source.getOnlyServerSide());
    EXPECT_EQ(onlyServer.count(), 1);
    source.ApplyDeviceMetrics(DevMetricsWithClient("dev-2"));
    EXPECT_EQ(cell(), "<invalid>") << "an answer after off is a late one";
    // Nothing held: nothing to tell.
    source.setLoadDeviceId(QStringLiteral("dev-3"));
    EXPECT_EQ(received.count(), 4);
}

TEST(DeviceMetricsSourceTest, FlagsSignalOnlyOnChange)
{
    RecordingRequestClient client;
    DeviceMetricsSource source(client);
    source.setLoadDeviceId(QStringLiteral("dev-1"));
    source.setAutoLoadDeviceMetrics(true);
    EXPECT_TRUE(source.getOnlyServerSide());
    EXPECT_FALSE(source.getTimeDesynchronization());
    QSignalSpy onlyServer(&source, &DeviceMetricsSource::onlyServerSideChanged);
    QSignalSpy desync(&source, &DeviceMetricsSource::timeDesynchronizationChanged);
    QSignalSpy received(&source, &DeviceMetricsSource::metricsReceived);

    struct Step
    {
        DevMetricsRecord answer;
        bool onlyServerSide;
        bool timeDesynchronization;
        int onlyServerSignals;
        int desyncSignals;
        int receivedSignals;
    };
    const std::string desynced = R"(,"TimeDesynchronization":true)";
    const std::vector<Step> steps = {
        // Server side only, as at the start: no flag changes.
        {DevMetricsAnswer("dev-1"), true, false, 0, 0, 1},
        {DevMetricsWithClient("dev-1"), false, false, 1, 0, 2},
        {DevMetricsWithClient("dev-1", desynced), false, true, 1, 1, 3},
        {DevMetricsAnswer("dev-1", desynced), true, true, 2, 1, 4},
        {DevMetricsAnswer("dev-1"), true, false, 2, 2, 5},
    };
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        const Step& step = steps[i];
        source.ApplyDeviceMetrics(step.answer);
        EXPECT_EQ(source.getOnlyServerSide(), step.onlyServerSide) << "step " << i;
        EXPECT_EQ(source.getTimeDesynchronization(), step.timeDesynchronization) << "step " << i;
        EXPECT_EQ(onlyServer.count(), step.onlyServerSignals) << "step " << i;
        EXPECT_EQ(desync.count(), step.desyncSignals) << "step " << i;
        EXPECT_EQ(received.count(), step.receivedSignals) << "step " << i;
    }
    EXPECT_EQ(source.property("onlyServerSide").toBool(), true);
    EXPECT_EQ(source.property("timeDesynchronization").toBool(), false);
}

TEST(DeviceMetricsSourceTest, RowCountsPerTable)
{
    RecordingRequestClient client;
    DeviceMetricsSource source(client);
    EXPECT_EQ(source.metricsRowCount(MetricsTableType::StatisticsPeriod), 8);
    EXPECT_EQ(source.metricsRowCount(MetricsTableType::StatisticsLifecycle), 0);
    EXPECT_EQ(source.metricsRowCount(MetricsTableType::CountersPeriod), 5);
    EXPECT_EQ(source.metricsRowCount(MetricsTableType::CountersLifecycle), 5);
    EXPECT_EQ(source.metricsRowCount(static_cast<MetricsTableType>(9)), 0);
}

struct DevMetricsCellCase
{
    MetricsTableType table;
    MetricsSide side;
    int row;
    MetricsModelRole role;
    const char* text; // DevMetricsCellText of the cell
};

TEST(DeviceMetricsSourceTest, CellsOfBothSides)
{
    using T = MetricsTableType;
    using S = MetricsSide;
    using R = MetricsModelRole;
    const DevMetricsCellCase cases[] = {
        // Statistics for the period, server side.
        {T::StatisticsPeriod, S::Server, 0, R::Name, "Total receiver processing time (µs), network 1"},
        {T::StatisticsPeriod, S::Server, 0, R::ValidationField, "#3"},
        {T::StatisticsPeriod, S::Server, 0, R::Avg, "300"},
        {T::StatisticsPeriod, S::Server, 0, R::Min, "11"},
        {T::StatisticsPeriod, S::Server, 0, R::Max, "6000000000"},
        {T::StatisticsPeriod, S::Server, 0, R::Steps, "4294967296"},
        {T::StatisticsPeriod, S::Server, 1, R::Name, "Total receiver processing time (µs), network 2"},
        {T::StatisticsPeriod, S::Server, 1, R::Max, "22"},
        {T::StatisticsPeriod, S::Server, 2, R::Name, "Receiver packet waiting time (µs), network 1"},
        {T::StatisticsPeriod, S::Server, 2, R::Avg, "18"},
        {T::StatisticsPeriod, S::Server, 3, R::Name, "Receiver packet waiting time (µs), network 2"},
        {T::StatisticsPeriod, S::Server, 3, R::Min, "-1"},
        {T::StatisticsPeriod, S::Server, 4, R::Name, "Buffer size occupied (ms), max: 120"},
        {T::StatisticsPeriod, S::Server, 4, R::ValidationField, "#1"},
        // Truncated toward zero.
        {T::StatisticsPeriod, S::Server, 4, R::Avg, "-2"},
        {T::StatisticsPeriod, S::Server, 4, R::Min, "1"},
        {T::StatisticsPeriod, S::Server, 4, R::Max, "40"},
        {T::StatisticsPeriod, S::Server, 4, R::Steps, "12"},
        {T::StatisticsPeriod, S::Server, 5, R::Name, "Encoding time at sender"},
        {T::StatisticsPeriod, S::Server, 5, R::Steps, "1"},
        {T::StatisticsPeriod, S::Server, 6, R::Name, "Total processing time at sender"},
        {T::StatisticsPeriod, S::Server, 6, R::Avg, "50"},
        {T::StatisticsPeriod, S::Server, 7, R::Name, "Waiting time in sender"},
        {T::StatisticsPeriod, S::Server, 7, R::Max, "30"},
        {T::StatisticsPeriod, S::Server, 7, R::ValidationField, "#3"},
        {T::StatisticsPeriod, S::Server, 7, R::Value, ""},
        {T::StatisticsPeriod, S::Server, 8, R::Name, "Name err"},
        {T::StatisticsPeriod, S::Server, 8, R::Avg, "<invalid>"},
        {T::StatisticsPeriod, S::Server, -1, R::Value, "<invalid>"},
        // Counters for the period.
        {T::CountersPeriod, S::Server, 0, R::Name, "Number of errors in RTP stream (synchronization failures)"},
        {T::CountersPeriod, S::Server, 0, R::Value, "3"},
        {T::CountersPeriod, S::Server, 0, R::ValidationField, "#3"},
        {T::CountersPeriod, S::Server, 1, R::Name, "Number of dropped packets in RTP stream"},
        {T::CountersPeriod, S::Server, 1, R::Value, "7"},
        {T::CountersPeriod, S::Server, 2, R::Name, "Number of received packets, network 1"},
        {T::CountersPeriod, S::Server, 2, R::Value, "101"},
        {T::CountersPeriod, S::Server, 3, R::Name, "Number of received packets, network 2"},
        {T::CountersPeriod, S::Server, 3, R::Value, "6000000001"},
        {T::CountersPeriod, S::Server, 4, R::Name, "Number of packets sent"},
        {T::CountersPeriod, S::Server, 4, R::Value, "8000000000"},
        {T::CountersPeriod, S::Server, 5, R::Name, "Name err"},
        {T::CountersPeriod, S::Server, 5, R::Value, "<invalid>"},
        // Counters for the lifecycle.
        {T::CountersLifecycle, S::Server, 0, R::Name, "Received data size in bytes, network 1"},
        {T::CountersLifecycle, S::Server, 0, R::Value, "5000000000 (64.00 kb/s)"},
        {T::CountersLifecycle, S::Server, 1, R::Name, "Received data size in bytes, network 2"},
        {T::CountersLifecycle, S::Server, 1, R::Value, "2000 (12.35 kb/s)"},
        {T::CountersLifecycle, S::Server, 2, R::Name, "Receiver uptime (ms)"},
        {T::CountersLifecycle, S::Server, 2, R::Value, "900000"},
        {T::CountersLifecycle, S::Server, 3, R::Name, "Size of sent data in bytes"},
        {T::CountersLifecycle, S::Server, 3, R::Value, "777 (32.00 kb/s)"},
        {T::CountersLifecycle, S::Server, 4, R::Name, "Sender uptime (µs)"},
        {T::CountersLifecycle, S::Server, 4, R::Value, "123456789012"},
        {T::CountersLifecycle, S::Server, 4, R::ValidationField, "#3"},
        {T::CountersLifecycle, S::Server, 5, R::Name, "Name err"},
        {T::CountersLifecycle, S::Server, 5, R::Value, "<invalid>"},
        // The client side: lists shorter than two networks give no value
        // where the missing entry would be, the names stay.
        {T::StatisticsPeriod, S::Client, 0, R::Avg, "20"},
        {T::StatisticsPeriod, S::Client, 1, R::Name, "Total receiver processing time (µs), network 2"},
        {T::StatisticsPeriod, S::Client, 1, R::Avg, "<invalid>"},
        {T::StatisticsPeriod, S::Client, 1, R::ValidationField, "#3"},
        {T::StatisticsPeriod, S::Client, 2, R::Steps, "<invalid>"},
        {T::StatisticsPeriod, S::Client, 3, R::Max, "<invalid>"},
        // A negative available size as the unsigned figure it stands for; an
        // unknown verdict counts as fine.
        {T::StatisticsPeriod, S::Client, 4, R::Name, "Buffer size occupied (ms), max: 4294967295"},
        {T::StatisticsPeriod, S::Client, 4, R::ValidationField, "#0"},
        {T::StatisticsPeriod, S::Client, 4, R::Avg, "3"},
        {T::CountersPeriod, S::Client, 2, R::Value, "55"},
        {T::CountersPeriod, S::Client, 3, R::Value, "<invalid>"},
        {T::CountersPeriod, S::Client, 3, R::Name, "Number of received packets, network 2"},
        {T::CountersLifecycle, S::Client, 0, R::Value, "900 (8.00 kb/s)"},
        {T::CountersLifecycle, S::Client, 1, R::Value, "<invalid>"},
        {T::CountersLifecycle, S::Client, 3, R::Value, "10 (0.50 kb/s)"},
        // Tables and sides this source has not.
        {T::StatisticsLifecycle, S::Server, 0, R::Name, "<invalid>"},
        {T::CountersPeriod, S::ServerA, 0, R::Value, "<invalid>"},
        {T::CountersPeriod, S::ServerB, 0, R::Name, "<invalid>"},
    };

    RecordingRequestClient client;
    DeviceMetricsSource source(client);
    source.setLoadDeviceId(QStringLiteral("dev-1"));
    source.setAutoLoadDeviceMetrics(true);
    // Before the first answer every cell is empty.
    for (const DevMetricsCellCase& c : cases)
        EXPECT_FALSE(source.metricsData(static_cast<int>(c.role), c.row, c.table, c.side).isValid());

    source.ApplyDeviceMetrics(DevMetricsWithClient("dev-1"));
    for (const DevMetricsCellCase& c : cases)
        EXPECT_EQ(DevMetricsCellText(source.metricsData(static_cast<int>(c.role), c.row, c.table, c.side)), c.text)
            << "table " << static_cast<int>(c.table) << " side " << static_cast<int>(c.side) << " row " << c.row
            << " role " << static_cast<int>(c.role);

    // Without a client side every client cell is empty.
    source.ApplyDeviceMetrics(DevMetricsAnswer("dev-1"));
    for (const DevMetricsCellCase& c : cases)
    {
        if (c.side == MetricsSide::Client)
        {
            EXPECT_FALSE(source.metricsData(static_cast<int>(c.role), c.row, c.table, c.side).isValid()) << c.text;
        }
    }
}

// The metrics table reads the source as the view does, and resets with
// every answer taken over.
TEST(DeviceMetricsSourceTest, MetricsTableShowsTheSource)
{
    RecordingRequestClient client;
    DeviceMetricsSource source(client);
    source.setLoadDeviceId(QStringLiteral("dev-1"));
    source.setAutoLoadDeviceMetrics(true);
    OrvAdmin::Ui::MetricsModel table;
    table.setMetricsSource(&source);
    table.setTableType(MetricsTableType::CountersLifecycle);
    table.setMetricsSide(MetricsSide::Server);
    QSignalSpy resets(&table, &QAbstractItemModel::modelReset);
    source.ApplyDeviceMetrics(DevMetricsAnswer("dev-1"));
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(table.rowCount(), 5);
    EXPECT_EQ(table.index(0, 1).data().toString(), QStringLiteral("5000000000 (64.00 kb/s)"));
    EXPECT_EQ(table.index(4, 0).data().toString(), QStringLiteral("Sender uptime (µs)"));
}

// A catalogue that answers every text of the source's context with the text,
// its disambiguation and a mark.
class DevMetricsMarkingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int) const override
    {
        if (QByteArray(context) != "OrvAdmin::Ui::DeviceMetricsSource")
            return QString();
        QString text = QStringLiteral("[") + QString::fromUtf8(sourceText);
        if (disambiguation != nullptr)
            text += QStringLiteral("|") + QString::fromUtf8(disambiguation);
        return text + QStringLiteral("]");
    }
    bool isEmpty() const override { return false; }
};

TEST(DeviceMetricsSourceTest, TextsAreTranslatedInTheSourcesContext)
{
    RecordingRequestClient client;
    DeviceMetricsSource source(client);
    source.setLoadDeviceId(QStringLiteral("dev-1"));
    source.setAutoLoadDeviceMetrics(true);
    source.ApplyDeviceMetrics(DevMetricsAnswer("dev-1"));
    DevMetricsMarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const auto cell = [&](MetricsTableType table, int row, MetricsModelRole role) {
        return DevMetricsCellText(source.metricsData(static_cast<int>(role), row, table, MetricsSide::Server));
    };
    const std::string bufferName = cell(MetricsTableType::StatisticsPeriod, 4, MetricsModelRole::Name);
    const std::string sendRow = cell(MetricsTableType::CountersPeriod, 4, MetricsModelRole::Name);
    const std::string amount = cell(MetricsTableType::CountersLifecycle, 3, MetricsModelRole::Value);
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(bufferName, "[Buffer size occupied (ms)], [max|DeviceMetricsSource]: 120");
    EXPECT_EQ(sendRow, "[Number of packets sent]");
    EXPECT_EQ(amount, "777 (32.00 [kb/s])");
}
} // namespace devmetricssourcetest
