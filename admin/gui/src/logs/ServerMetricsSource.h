#pragma once
// The statistics of servers A and B for the server statistics view. The
// view asks one server at a time; each usable answer gives that server's
// core figures (CPU load, event queue, memory) as a ready text through a
// signal, and its mixer part is kept and served as two metrics tables
// (statistics and counters for the period, sides ServerA and ServerB).
// A server's tables keep its last answer until the next one replaces it.
// The answer is read and the cells are made by ServerStatisticsReader. The
// GUI controller makes one for the whole run ("_server_metrics_source").
// GUI thread only.

#include "controller/IServerMetricsSourceCalls.h"
#include "models/IMetricsSource.h"
#include "qtsupport/UiEnums.h"
#include "json/JsonValue.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <string>

namespace RestApi
{
class IRestClient;
}

namespace OrvAdmin::Ui
{
class ServerMetricsSource : public OrvAdmin::Ui::IMetricsSource, public IServerMetricsSourceCalls
{
    Q_OBJECT
    Q_INTERFACES(OrvAdmin::Ui::IMetricsSource)

public:
    explicit ServerMetricsSource(RestApi::IRestClient& restClient);
    ~ServerMetricsSource() override;

    // Asks the server for its statistics; the answer arrives through
    // ApplyServerStatistics.
    Q_INVOKABLE void getServerStatistics(OrvanelCommon::Ui::ServerRedundancyRole role);

    // StatisticsPeriod 9 rows, CountersPeriod 2, every other table none.
    int metricsRowCount(MetricsTableType tableType) const override;
    QVariant metricsData(int role, int row, MetricsTableType tableType, MetricsSide side) const override;

    // An answer body of "/api/server_statistics". A text that is no JSON
    // object, or one without a "Core" or "RtpMixer" object, changes nothing
    // and signals nothing.
    void ApplyServerStatistics(const std::wstring& statistics, bool serverB) override;

Q_SIGNALS:
    void serverACoreStatisticsChanged(QString text);
    void serverBCoreStatisticsChanged(QString text);

private:
    RestApi::IRestClient& m_restClient;
    // The "RtpMixer" objects of each server's last usable answer; empty
    // objects before the first, so the tables show their names at once.
    JSON::Value m_serverAMixerStatistics;
    JSON::Value m_serverBMixerStatistics;
};
} // namespace OrvAdmin::Ui
