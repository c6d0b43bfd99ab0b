/*
 * Requests a server's statistics and, when the answer is applied, keeps its mixer object and
 * passes its core text on by signal. Table cells are made from the kept objects at each read, so a
 * new answer needs only `metricsReceived` to show.
 */
#include "logs/ServerMetricsSource.h"

#include "logs/ServerStatisticsReader.h"
#include "rest_client/IRestClient.h"

#include <optional>
#include <utility>

namespace OrvAdmin::Ui
{
ServerMetricsSource::ServerMetricsSource(RestApi::IRestClient& restClient)
    : IMetricsSource(nullptr), m_restClient(restClient)
{
    m_serverAMixerStatistics.MakeObject();
    m_serverBMixerStatistics.MakeObject();
}

ServerMetricsSource::~ServerMetricsSource() = default;

void ServerMetricsSource::getServerStatistics(OrvanelCommon::Ui::ServerRedundancyRole role)
{
    (void)m_restClient.GetServerStatistics(static_cast<int>(role)); // the answer comes without its id
}

// The count depends on the table alone, so it is the same for both servers and before any answer.
int ServerMetricsSource::metricsRowCount(MetricsTableType tableType) const
{
    return ServerMixerRowCount(tableType);
}

QVariant ServerMetricsSource::metricsData(int role, int row, MetricsTableType tableType, MetricsSide side) const
{
    if (side == MetricsSide::ServerA)
        return ServerMixerCell(m_serverAMixerStatistics, role, row, tableType);
    if (side == MetricsSide::ServerB)
        return ServerMixerCell(m_serverBMixerStatistics, role, row, tableType);
    return {};
}

void ServerMetricsSource::ApplyServerStatistics(const std::wstring& statistics, bool serverB)
{
    std::optional<ServerStatisticsAnswer> answer = ReadServerStatistics(statistics);
    if (!answer)
        return;
    // The mixer object is stored before any signal goes out, so a slot that reads the tables at
    // once gets the new figures.
    if (serverB)
    {
        m_serverBMixerStatistics = std::move(answer->mixer);
        Q_EMIT serverBCoreStatisticsChanged(answer->coreText);
    }
    else
    {
        m_serverAMixerStatistics = std::move(answer->mixer);
        Q_EMIT serverACoreStatisticsChanged(answer->coreText);
    }
    Q_EMIT metricsReceived();
}
} // namespace OrvAdmin::Ui
