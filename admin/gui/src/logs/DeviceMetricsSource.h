#pragma once
// The RTP metrics of the device chosen in the device metrics view: while the
// view is current and the device connected, the server is asked for them
// once a second; the last answer is kept and served as the three tables of
// each side (statistics for the period, counters for the period and for the
// lifecycle) that the metrics tables read. The GUI controller makes one for
// the whole run ("_device_metrics_source") and hands it every device metrics
// answer. GUI thread only.

#include "controller/IDeviceMetricsSourceCalls.h"
#include "models/IMetricsSource.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtCore/QVariant>

#include <atomic>
#include <memory>
#include <string>

namespace RestApi
{
class IRestClient;
struct DeviceMetrics;
} // namespace RestApi

namespace OrvAdmin::Ui
{
class DeviceMetricsSource : public OrvAdmin::Ui::IMetricsSource, public IDeviceMetricsSourceCalls
{
    Q_OBJECT
    Q_INTERFACES(OrvAdmin::Ui::IMetricsSource)
    Q_PROPERTY(bool onlyServerSide READ getOnlyServerSide NOTIFY onlyServerSideChanged)
    Q_PROPERTY(bool timeDesynchronization READ getTimeDesynchronization NOTIFY timeDesynchronizationChanged)

public:
    // Between two requests of the loading cycle.
    static constexpr int kLoadIntervalMs = 1000;

    // `restClient` outlives the source.
    explicit DeviceMetricsSource(RestApi::IRestClient& restClient);
    ~DeviceMetricsSource() override;

    // True while the held metrics have no client side, and while none are
    // held.
    bool getOnlyServerSide() const { return m_onlyServerSide; }
    bool getTimeDesynchronization() const { return m_timeDesynchronization; }

    // The device whose metrics are loaded; an empty text for none. A new id
    // drops the metrics held (as off does) and, while loading is on, is
    // asked for at once.
    Q_INVOKABLE void setLoadDeviceId(const QString& id);
    // On: asks at once, then once a second. Off: the cycle ends and the held
    // metrics go, the tables told (`metricsReceived`) and both properties
    // back to their starting values.
    Q_INVOKABLE void setAutoLoadDeviceMetrics(bool load);

    // IMetricsSource: 8 rows of statistics for the period, 5 of each counters
    // table, none of the others.
    int metricsRowCount(MetricsTableType tableType) const override;
    // The validation column an int `MetricsValidationType`, every other
    // column a text; invalid without held metrics, for a side or table this
    // source has not, and where the answer lacks the figure.
    QVariant metricsData(int role, int row, MetricsTableType tableType, MetricsSide side) const override;

    // IDeviceMetricsSourceCalls. An answer for another device than the one
    // now chosen, or one that comes after loading went off, is dropped; one
    // equal to the held metrics (the timestamp aside) changes nothing.
    void ApplyDeviceMetrics(SharedRecord<RestApi::DeviceMetrics> metrics) override;

    // The one timer of the loading cycle: single-shot, restarted by every
    // request, so there is never more than one tick pending. Tests drive it.
    QTimer& LoadTimer() { return m_loadTimer; }

Q_SIGNALS:
    void onlyServerSideChanged();
    void timeDesynchronizationChanged();

private Q_SLOTS:
    // One request for the chosen device and the next tick armed; nothing
    // while loading is off.
    void LoadMetricsSlot();

private:
    // No metrics held: every cell empty, the flags as at the start, each
    // change signalled.
    void ReleaseMetrics();

    RestApi::IRestClient& m_restClient;
    std::wstring m_loadDeviceId;
    std::atomic<bool> m_autoLoadDeviceMetrics{false};
    SharedRecord<RestApi::DeviceMetrics> m_deviceMetrics;
    bool m_onlyServerSide = true;
    bool m_timeDesynchronization = false;
    QTimer m_loadTimer;
};
} // namespace OrvAdmin::Ui
