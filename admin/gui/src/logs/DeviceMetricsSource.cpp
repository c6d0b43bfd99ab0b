#include "logs/DeviceMetricsSource.h"

#include "logs/DeviceMetricsCells.h"
#include "qtsupport/QtText.h"
#include "rest_api/DeviceMetrics.h"
#include "rest_client/IRestClient.h"

#include <utility>

namespace OrvAdmin::Ui
{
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
    // What is held belongs to the device chosen before: the tables show
    // nothing until the new one's answer comes.
    ReleaseMetrics();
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
    ReleaseMetrics();
}

void DeviceMetricsSource::ReleaseMetrics()
{
    const bool held = m_deviceMetrics != nullptr;
    m_deviceMetrics.reset();
    // The flags describe the held metrics: without them, no client side
    // and no time warning of a device no longer followed.
    if (!std::exchange(m_onlyServerSide, true))
        Q_EMIT onlyServerSideChanged();
    if (std::exchange(m_timeDesynchronization, false))
        Q_EMIT timeDesynchronizationChanged();
    // The tables drop the cells they drew.
    if (held)
        Q_EMIT metricsReceived();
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
    return DeviceMetricsRowCount(tableType);
}

QVariant DeviceMetricsSource::metricsData(int role, int row, MetricsTableType tableType, MetricsSide side) const
{
    if (!m_deviceMetrics)
        return {};
    return DeviceMetricsCell(*m_deviceMetrics, role, row, tableType, side);
}
} // namespace OrvAdmin::Ui
