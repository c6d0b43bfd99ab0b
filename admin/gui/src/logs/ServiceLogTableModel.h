#pragma once
// A log table model that also carries the usable event-log query services
// of the server's configuration (the statistics and event-log models): the
// views take the service URL from `evtLogStatisticsConfig`. The GUI
// controller hands it the configuration and its change notifications. GUI
// thread only.

#include "controller/IQueryServicesModelCalls.h"
#include "logs/EventLogQueryServiceUIObjects.h"
#include "logs/RowAccessLogTableModel.h"

#include <vector>

namespace OrvAdmin::Ui
{
class ServiceLogTableModel : public OrvAdmin::Ui::RowAccessLogTableModel, public IQueryServicesModelCalls
{
    Q_OBJECT
    Q_PROPERTY(OrvAdmin::Ui::EventLogQueryServiceUIObjects* evtLogStatisticsConfig READ evtLogStatisticsConfig NOTIFY
                   evtLogStatisticsConfigChanged)

public:
    ~ServiceLogTableModel() override;

    EventLogQueryServiceUIObjects* evtLogStatisticsConfig() { return &m_services; }

    // Empties the services inside a model reset; the views keep their list
    // until the next evtLogStatisticsConfigChanged.
    void resetServices();
    void setServices(const SharedRecords<RestApi::EventLogQueryServiceConfig>& services);
    void onServicesChanged(const std::vector<RestApi::EventLogQueryServiceConfig>& services);
    void SetQueryServices(SharedRecords<RestApi::EventLogQueryServiceConfig> services) override;
    void OnQueryServicesChanged(const std::vector<RestApi::EventLogQueryServiceConfig>& services) override;
    void Clear() override;

Q_SIGNALS:
    void evtLogStatisticsConfigChanged();

protected:
    using RowAccessLogTableModel::RowAccessLogTableModel;

private:
    EventLogQueryServiceUIObjects m_services;
};
} // namespace OrvAdmin::Ui
