#pragma once
// The server's sine detectors as the administrator sees them in diagnostic
// mode ("_sinus_detector_model"): one table row per abonent detector, the
// common detector configuration as three editable values, the requests that
// create, delete, switch and drive detectors by changing abonents, and the
// triggers of the detectors' run logs. The active, text-log and generator
// values of a row live in the abonent's entry, which this model keeps
// current from the abonent notifications.
//
// Server data is ignored outside diagnostic mode; the rows stay as they were
// until the next entry reloads them. GUI thread only: no signal is emitted
// while the rows mutex is held, so a view may call back into the model from
// any of its handlers.

#include "controller/ISinusDetectorModelCalls.h"
#include "diagnostics/SinusDetectorAbonentState.h"
#include "models/IBaseItemModel.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QProperty>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <boost/container/stable_vector.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace RestApi
{
class IRestClient;
struct AbonentSinDetectorConfig;
} // namespace RestApi

namespace OrvAdmin
{
class SinusDetectorLogger;
}

namespace OrvAdmin::Ui
{
class AbonentEntry;
class IntercomDataManager;
} // namespace OrvAdmin::Ui

namespace OrvAdmin::Ui::Diagnostic
{
class DeviceDiagnosticManager;
}

namespace OrvAdmin::Ui
{
class SinusDetectorModel final : public QAbstractTableModel, public IBaseItemModel, public ISinusDetectorModelCalls
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    // The view's table proxy takes the model through the interface.
    QML_IMPLEMENTS_INTERFACES(OrvAdmin::Ui::IBaseItemModel)
    // Unsigned on the wire; QML's number is taken whole (an unsigned property
    // would wrap -1 into 4294967295 before any check) and refused when it
    // does not fit.
    Q_PROPERTY(qint64 sinusDetectorGenFreq READ sinusDetectorGenFreq WRITE setSinusDetectorGenFreq NOTIFY
                   sinusDetectorGenFreqChanged)
    Q_PROPERTY(double sinusDetectorThreshold READ sinusDetectorThreshold WRITE setSinusDetectorThreshold NOTIFY
                   sinusDetectorThresholdChanged)
    Q_PROPERTY(float sinusGendBFS READ sinusGendBFS WRITE setSinusGendBFS NOTIFY sinusGendBFSChanged)

public:
    // Milliseconds since 1970-01-01 00:00 of the local calendar date and
    // time (the server stamps detector runs on that scale).
    using LocalClock = std::function<std::int64_t()>;

    static constexpr std::uint32_t kDefaultGenFreq = 1000;
    static constexpr double kDefaultThreshold = 0.999;
    static constexpr float kDefaultGendBFS = -6.0f;
    static constexpr int kHourMs = 3'600'000;

    // All three outlive the model. Sends nothing and starts nothing; follows
    // the manager's diagnostic mode from now on.
    SinusDetectorModel(RestApi::IRestClient& restClient, IntercomDataManager& dataManager,
                       Diagnostic::DeviceDiagnosticManager& diagnosticManager);
    ~SinusDetectorModel() override;

    // The clock the Time cells read (the local wall clock unless replaced).
    void SetLocalClock(LocalClock clock);

    // The rows in row order.
    const boost::container::stable_vector<SinusDetectorAbonentState>& Rows() const { return m_rows; }
    bool InDiagnosticMode() const { return m_inDiagnosticMode.load(); }
    // Whether a run logger exists (diagnostic mode only) and the hourly
    // statistics timer runs.
    bool HasLogger() const { return m_logger != nullptr; }
    bool HourTimerActive() const { return m_hourTimer.isActive(); }

    // ISinusDetectorModelCalls.
    void ApplyCommonConfig(SharedRecord<RestApi::SinusDetectorCommonConfig> config) override;
    void LoadAbonentStates(SharedRecords<RestApi::SinusDetectorAbonentState> states) override;
    void OnAbonentChanged(const RestApi::Abonent& abonent) override;
    void OnAbonentStateCreated(const RestApi::SinusDetectorAbonentState& state) override;
    void OnAbonentStateChanged(const RestApi::SinusDetectorAbonentState& state) override;
    void OnAbonentStateDeleted(const std::wstring& abonentId) override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The display role reads the column's role as text; any other role its
    // plain value in every column.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // IBaseItemModel: the eight fixed columns; no entries of its own.
    const ColumnDescriptors& getColumnDescriptors() const override;
    QBindable<QVariantList> bindableAvailableColumns() override;
    QAbstractItemModel* getItemModel() override;
    QPersistentModelIndex persistentIndexOfEntry(const EntryBase* entry) const override;

    qint64 sinusDetectorGenFreq() const { return m_shownGenFreq; }
    double sinusDetectorThreshold() const { return m_shownThreshold; }
    float sinusGendBFS() const { return m_shownGendBFS; }

Q_SIGNALS:
    void sinusDetectorGenFreqChanged();
    void sinusDetectorThresholdChanged();
    void sinusGendBFSChanged();

public Q_SLOTS:
    // A frequency below 0 or beyond 4294967295 changes nothing and is
    // announced as the bridge's failed request.
    void setSinusDetectorGenFreq(qint64 freq);
    // A NaN on either side counts as a change.
    void setSinusDetectorThreshold(double threshold);
    void setSinusGendBFS(float dBFs);
    void onDiagnosticModeChanged();
    // The statistics line of every row whose abonent keeps a text log.
    void onHourLogFileTimeOut();

public:
    // Sends the shown configuration, in and out of diagnostic mode; the
    // received values stay what the server last said.
    Q_INVOKABLE void applySinusDetectorCommonConfig();
    // The shown configuration back to the received one.
    Q_INVOKABLE void resetSinusDetectorCommonConfig();
    // -1 outside the columns.
    Q_INVOKABLE int getColumnRole(int column) const;
    // The first row of the abonent; -1 when none.
    Q_INVOKABLE int findRowById(const QString& abo_id) const;
    // Only for an abonent without a row.
    Q_INVOKABLE void createDetector(const QString& abo_id);
    // Whether or not a row shows the abonent.
    Q_INVOKABLE void deleteDetector(const QString& abo_id);
    // The On or Log flag of a shown detector; `col_role` is a column number.
    Q_INVOKABLE void activate(const QString& abo_id, int col_role, bool activate);
    // Toggles `mode` in the abonent's generator mode (tone and loop combine).
    Q_INVOKABLE void setAndResolveGeneratorMode(const QString& abo_id, OrvanelCommon::Ui::ETestMode mode);
    // Listens to the abonent, or stops listening when it is the one listened
    // to.
    Q_INVOKABLE void listenAbonent(const QString& abo_id);
    // Refreshes the Time cell of every started run.
    Q_INVOKABLE void updateInWorkTime();

    // The generator mode a toggle of `requested` over `current` asks for.
    static OrvanelCommon::Ui::ETestMode ResolveGeneratorMode(OrvanelCommon::Ui::ETestMode current,
                                                             OrvanelCommon::Ui::ETestMode requested);

private:
    using Role = Diagnostic::SinusDetectorModelRole;

    // -1 when no row has the id.
    int FindRow(const QString& abonentId) const;
    // The cells of `roles` in the abonent's row, one dataChanged each.
    void SignalChangedCells(const QString& abonentId, const QList<Role>& roles);
    int ColumnOfRole(Role role) const;
    QVariant CellValue(const SinusDetectorAbonentState& row, Role role, bool asText) const;
    // Whether the abonent's detector settings are there with the text log on.
    bool TextLogOn(const QString& abonentId) const;
    // Sends an abonent change of the entry's detector settings after `fill`
    // set its one member; nothing for an abonent without an entry.
    void SendDetectorChange(const QString& abonentId,
                            const std::function<void(RestApi::AbonentSinDetectorConfig&)>& fill);
    template <class Value, class Signal> void TakeReceived(Value& shown, const Value& received, Signal signal);

    std::atomic<bool> m_inDiagnosticMode{false};
    RestApi::IRestClient& m_restClient;
    IntercomDataManager& m_dataManager;
    Diagnostic::DeviceDiagnosticManager& m_diagnosticManager;
    std::shared_ptr<SinusDetectorLogger> m_logger;
    QTimer m_hourTimer;
    // Guards changes of the rows; never held while a signal goes out.
    std::mutex m_rowsMutex;
    std::uint32_t m_receivedGenFreq = kDefaultGenFreq;
    double m_receivedThreshold = kDefaultThreshold;
    float m_receivedGendBFS = kDefaultGendBFS;
    std::uint32_t m_shownGenFreq = kDefaultGenFreq;
    double m_shownThreshold = kDefaultThreshold;
    float m_shownGendBFS = kDefaultGendBFS;
    // Row r is element r; elements keep their addresses as others come and
    // go.
    boost::container::stable_vector<SinusDetectorAbonentState> m_rows;
    ColumnDescriptors m_columns;
    QProperty<QVariantList> m_availableColumns;
    LocalClock m_clock;
    std::unique_ptr<ColumnTextsFollower> m_columnTexts;
};
} // namespace OrvAdmin::Ui
