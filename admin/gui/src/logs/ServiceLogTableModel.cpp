/*
 * Keeps the event-log query services beside the log rows and signals the views after each load.
 * The controller's two entry points forward to setServices, which loads over the present list, and
 * to onServicesChanged, which empties it first.
 */
#include "logs/ServiceLogTableModel.h"

#include "rest_api/EventLogQueryServiceConfig.h"

namespace OrvAdmin::Ui
{
ServiceLogTableModel::~ServiceLogTableModel() = default;

void ServiceLogTableModel::resetServices()
{
    beginResetModel();
    m_services.clear();
    endResetModel();
}

void ServiceLogTableModel::setServices(const SharedRecords<RestApi::EventLogQueryServiceConfig>& services)
{
    m_services.setFromConfig(services);
    Q_EMIT evtLogStatisticsConfigChanged();
}

void ServiceLogTableModel::onServicesChanged(const std::vector<RestApi::EventLogQueryServiceConfig>& services)
{
    resetServices();
    // Loaded after the reset has ended; the signal follows last, so a view that reads on it finds
    // the new list.
    m_services.setFromConfig(services);
    Q_EMIT evtLogStatisticsConfigChanged();
}

void ServiceLogTableModel::SetQueryServices(SharedRecords<RestApi::EventLogQueryServiceConfig> services)
{
    setServices(services);
}

void ServiceLogTableModel::OnQueryServicesChanged(const std::vector<RestApi::EventLogQueryServiceConfig>& services)
{
    onServicesChanged(services);
}

void ServiceLogTableModel::Clear()
{
    resetServices();
}
} // namespace OrvAdmin::Ui
