#pragma once
// The one object through which the administrator runs diagnostic tests on
// the intercom devices ("_device_diagnostic_manager"). It follows the
// server's devices diagnostic mode, holds the tests configuration the server
// keeps (and the administrator's edits of its counters and quality meter
// settings), turns the server's quality meter reports into signals for the
// test objects, and keeps the state of every test of every device, per
// server connection, in the settings storage, together with this
// workstation's test points. GUI thread only; the storage is read on the
// brain thread and what was read is taken over on the GUI thread.

#include "controller/IDiagnosticManagerCalls.h"
#include "diagnostics/CommonTestObject.h"
#include "diagnostics/DiagnosticResults.h"
#include "diagnostics/DiagnosticTestsConfigData.h"
#include "diagnostics/LocalTestSettings.h"
#include "diagnostics/QualityMeterConfig.h"
#include "qtsupport/UiEnums.h"
#include "uirecords/GpioValueItem.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Core
{
class BaseBrain;
}

namespace RestApi
{
class IRestClient;
struct Abonent;
} // namespace RestApi

namespace OrvAdmin::Ui
{
class AbonentEntry;
class DeviceEntry;
class IntercomDataManager;
class UiPoster;
class QmlBridge;
} // namespace OrvAdmin::Ui

namespace OrvAdmin::Ui::Diagnostic
{
class DeviceDiagnosticManager final : public QObject, public IDiagnosticManagerCalls
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool inDiagnosticMode READ inDiagnosticMode NOTIFY inDiagnosticModeChanged)
    Q_PROPERTY(QStringList openedWaveFiles READ openedWaveFiles CONSTANT)
    Q_PROPERTY(OrvAdmin::Ui::Diagnostic::QualityMeterConfig* qualityMeterConfig READ qualityMeterConfig NOTIFY
                   qualityMeterConfigChanged)
    Q_PROPERTY(uint parallelQualityMetersAmount READ parallelQualityMetersAmount WRITE setParallelQualityMetersAmount
                   NOTIFY parallelQualityMetersAmountChanged)
    Q_PROPERTY(uint checkNetErrorsAmount READ checkNetErrorsAmount WRITE setCheckNetErrorsAmount NOTIFY
                   checkNetErrorsAmountChanged)
    Q_PROPERTY(uint sinusGeneratorFreq READ sinusGeneratorFreq WRITE setSinusGeneratorFreq NOTIFY
                   sinusGeneratorFreqChanged)
    Q_PROPERTY(uint testRestartAmount READ testRestartAmount WRITE setTestRestartAmount NOTIFY testRestartAmountChanged)

public:
    // Sends nothing; follows the bridge's log-out. `brain` runs the storage
    // work (null: nothing is read or stored).
    DeviceDiagnosticManager(Core::BaseBrain* brain, RestApi::IRestClient& restClient, IntercomDataManager& dataManager,
                            QmlBridge& bridge);
    ~DeviceDiagnosticManager() override;
    DeviceDiagnosticManager(const DeviceDiagnosticManager&) = delete;
    DeviceDiagnosticManager& operator=(const DeviceDiagnosticManager&) = delete;

    bool inDiagnosticMode() const { return m_inDiagnosticMode; }
    QStringList openedWaveFiles() const { return m_openedWaveFiles; }
    QualityMeterConfig* qualityMeterConfig() const { return m_qualityMeterConfig.get(); }
    uint parallelQualityMetersAmount() const { return m_parallelQualityMetersAmount; }
    uint checkNetErrorsAmount() const { return m_checkNetErrorsAmount; }
    uint sinusGeneratorFreq() const { return m_sinusGeneratorFreq; }
    uint testRestartAmount() const { return m_testRestartAmount; }

    // What the GUI controller hands over. Entering the diagnostic mode
    // always starts afresh: the held configuration is dropped, the stored
    // results are read again and the configuration and the tests' state are
    // asked for once each. Leaving it drops the configuration.
    void ApplyServerConfig(SharedRecord<RestApi::ServerConfig> config) override;
    // Held also outside the diagnostic mode; only inside it does it reach the
    // counters, the quality meter settings and the test objects.
    void ApplyTestsConfig(SharedRecord<RestApi::DeviceDiagnosticTestsConfig> config) override;
    // The files the server opened for playing, when it names them.
    void ApplyTestsState(SharedRecord<RestApi::DeviceDiagnosticTestsState> state) override;
    // A partner connection of the pending test pair announces itself to the
    // test that asked for it.
    void OnConnectionCreated(const RestApi::OrvIntercomConnection& connection) override;
    // No test follows a deleted connection.
    void OnConnectionDeleted(const std::wstring& connectionId) override;
    // Each quality meter result of a report, as one signal.
    void OnTestsStateChanged(const RestApi::DeviceDiagnosticTestsState& state) override;

    // The tests view's questions.
    Q_INVOKABLE QVariantList getTestTypesForDevice(const QString& device_id) const;
    // Made anew on every call with the stored state and owned by the QML
    // engine (or by the manager, should it go first); null for None and any
    // value beyond the enumeration.
    Q_INVOKABLE OrvAdmin::Ui::Diagnostic::CommonTestObject* getTestObject(
        const QString& device_id, OrvAdmin::Ui::Diagnostic::ETestType test_type);
    // Sends the edited configuration; refused outside the diagnostic mode,
    // without a configuration, or while a quality meter value does not fit
    // its field (reported in the error list).
    Q_INVOKABLE void applyTestsConfig();
    // Discards the edits: the counters and quality meter settings take the
    // held configuration again. Nothing outside the diagnostic mode or
    // without a configuration.
    Q_INVOKABLE void resetTestsConfig();
    Q_INVOKABLE int getAbonentsAmountForTest(const QString& device_id,
                                             OrvAdmin::Ui::Diagnostic::ETestType test_type) const;
    Q_INVOKABLE OrvAdmin::Ui::Diagnostic::ETestState getTestStateForDevice(
        const QString& device_id, OrvAdmin::Ui::Diagnostic::ETestType test_type) const;
    // Takes the device out of the diagnostics another administrator runs.
    Q_INVOKABLE void forceStopTestOnAnotherAdmin(const QString& device_id);

    // Services for the test objects (DeviceDiagnosticManagerServices.cpp). Each
    // builds one request and hands it over without waiting for the server;
    // a bool answer says only whether it was built and handed over (false
    // for a device or abonent the data manager does not know, a missing
    // reference abonent or configuration, a refused request), and the
    // reason of a false answer is kept for TakeRefusal. List operations
    // send nothing when any element fails.
    // Device switches: the device change {Id, InDiagnostics}.
    bool SetDeviceInDiagnostics(const QString& deviceId, bool on);
    // Outside the panel family: sync off and the float codec while
    // measuring (back on and PCM16Fixed after). When switching on, every
    // abonent's gains go to 0. Nothing to change: nothing sent, true.
    bool PrepareDeviceForMeasurement(const QString& deviceId, bool on);
    // Sent without looking the device up.
    bool SetDeviceSyncEnabled(const QString& deviceId, bool on);
    // Panels built like the VX-612 only: their settings with UseHeadset.
    bool SetDeviceUseHeadset(const QString& deviceId, bool on);
    // Abonent switches; the reference abonents are those of the catalogue.
    bool SetInputRtpStreamTest(const QString& deviceId, bool on);
    // Needs a held configuration, whose quality meter settings go along
    // when switching on.
    bool SetAbonentQualityMeter(const QString& abonentId, bool on);
    bool SetDeviceQualityMeter(const QString& deviceId, bool on);
    // The abonent whose meter SetDeviceQualityMeter switches; empty when the
    // device has none.
    QString GetMeasuringAbonentId(const QString& deviceId) const;
    bool SetAbonentsQualityMeters(const QString& deviceId, const std::vector<QString>& abonentIds, bool on);
    // `dbfs` 1 means no level given; `freq` 0 the edited generator
    // frequency; a mode beyond the enumeration is sent as Off.
    bool SetAbonentTestMode(const QString& abonentId, OrvanelCommon::Ui::ETestMode mode, int dbfs,
                            std::uint32_t freq);
    bool SetDeviceTestMode(const QString& deviceId, OrvanelCommon::Ui::ETestMode mode, int dbfs, std::uint32_t freq);
    bool SetAbonentsTestMode(const QString& deviceId, const std::vector<QString>& abonentIds,
                             OrvanelCommon::Ui::ETestMode mode, float dbfs, std::uint32_t freq);
    // The playing abonent plays `fileName`, or stops for an empty name.
    void PlayFileOnDevice(const QString& deviceId, const QString& fileName);
    // General-purpose outputs (state code 2 on, 1 off) and inputs.
    bool SetGpo(const QString& deviceId, std::uint32_t index, bool on);
    bool SetAllGpos(const QString& deviceId, bool on, std::uint32_t count);
    std::vector<GpioValueItem> GetGpioValues(const QString& deviceId) const;
    // Input and output levels below full scale of the abonents the data
    // manager knows, by id.
    std::map<QString, std::pair<float, float>> GetAbonentLevels(const std::vector<QString>& abonentIds) const;
    // The abonents a per-board test of the device checks.
    std::vector<QString> GetTestAbonentIds(const QString& deviceId, ETestType testType) const;
    // A partner connection from the device's first abonent to `abonentId`;
    // its creation is announced by connectionCreated.
    bool CreateTestConnection(const QString& deviceId, const QString& abonentId);
    // The removal request's id; none (-1) for an empty id.
    int RemoveConnection(const QString& connectionId);
    // The held configuration's count; 0 without one.
    std::uint32_t GetAppliedTestRestartAmount() const;
    // The held configuration, when there is one.
    const std::optional<DiagnosticTestsConfigData>& AppliedConfig() const { return m_appliedConfig; }
    // The test's entry in the held configuration; null (and nothing done)
    // without one or for a test of another kind.
    const QString* GetConfigDescription(ETestType testType) const;
    void SetConfigDescription(const QString& description, ETestType testType);
    const ThdNTestEntry* GetThdNConfig(ETestType testType) const;
    void SetThdNConfig(const ThdNTestEntry& entry, ETestType testType);
    const FrequencyResponseTestEntry* GetFrequencyResponseConfig(ETestType testType) const;
    void SetFrequencyResponseConfig(const FrequencyResponseTestEntry& entry, ETestType testType);

    // Why the last service that answered false refused (in the user's
    // language), and forgets it; empty when none refused since.
    QString TakeRefusal() { return std::exchange(m_refusal, QString()); }

    // The live test objects, each adding itself as it is made and removing
    // itself as it goes, so that one running test's objects can tell of one
    // another (CommonTestObject::RunningTwin).
    void AddTestObject(CommonTestObject& object);
    void RemoveTestObject(CommonTestObject& object);
    const std::vector<CommonTestObject*>& LiveTestObjects() const { return m_testObjects; }

    // Stored results and local test settings.
    // Records a test's state in memory, on the device and in the storage of
    // the current server connection, then signals testStateChanged. Nothing
    // outside the diagnostic mode or while no administrator settings are
    // stored.
    void StoreTestState(const QString& deviceId, ETestType testType, ETestState state);
    // NotStarted when the device or the test has no result.
    ETestState GetTestState(const QString& deviceId, ETestType testType) const;
    const LocalTestSettings& GetLocalTestSettings() const { return m_localTestSettings; }
    // The test point under one of the seven keys; empty for any other key.
    QString GetLocalAbonentId(const QString& key) const;
    // Sets a test point and stores the settings (a key that names none
    // changes nothing but the settings are still written). Also outside the
    // diagnostic mode.
    void StoreLocalAbonentId(const QString& key, const QString& abonentId);
    // Shows every device's overall test state in the device lists. Nothing
    // outside the diagnostic mode.
    void UpdateDevicesDiagnosticState();

public Q_SLOTS:
    void setParallelQualityMetersAmount(uint amount);
    void setCheckNetErrorsAmount(uint amount);
    void setSinusGeneratorFreq(uint freq);
    void setTestRestartAmount(uint amount);
    // Puts the device into diagnostics and tells every other test object to
    // stop.
    void startNewTest(const QString& device_id, OrvAdmin::Ui::Diagnostic::ETestType test_type);

Q_SIGNALS:
    void inDiagnosticModeChanged();
    void qualityMeterConfigChanged();
    void parallelQualityMetersAmountChanged();
    void checkNetErrorsAmountChanged();
    void sinusGeneratorFreqChanged();
    void testRestartAmountChanged();
    void connectionCreated(QString connection_id);
    void qualityMetersReceived(QString device_id, QString abonent_id, double thdn, float in_dbfs, float out_dbfs,
                               bool network_error);
    // For the test objects; no server report tells it yet.
    void allConnectionsForDeviceDeleted(QString device_id);
    void resetTestConfigsInObjects();
    void applyTestConfigsInObjects();
    void testStarting(OrvAdmin::Ui::Diagnostic::ETestType test_type);
    void testStateChanged();

private Q_SLOTS:
    void OnLoggedOut();

private:
    // What the brain thread read of the storage at the entry into the mode.
    struct StoredValues
    {
        // "AdminConfig" is stored: without it nothing else is read.
        bool configured = false;
        std::wstring resultsKey;
        std::optional<DiagnosticResults> results;
        std::optional<LocalTestSettings> settings;
    };
    // Lets work on the brain thread hand its result back while the manager
    // lives.
    class Handback;

    // Reads the stored values on the brain thread and takes them over here.
    void ReadStorage();
    // Drops what names devices and abonents the data manager does not know
    // (from the storage too), then fills the memory and shows the devices'
    // states.
    void TakeStoredValues(StoredValues stored);
    // The key of the current server connection's results; empty when no
    // administrator settings are stored. Waits for the brain thread.
    std::optional<std::wstring> CurrentResultsKey() const;
    // The counters and quality meter settings from the held configuration,
    // then the six signals of a new configuration.
    void ShowHeldConfig();
    void SetOverallState(DeviceEntry& device, ETestState state);
    // The entry of the held configuration for a test of kind E; null
    // without one.
    template <class E> E* MutableEntry(ETestType testType);
    // Whether every id names an abonent of the device; false (refused) for
    // none.
    bool AllOfDevice(const QString& deviceId, const std::vector<QString>& abonentIds);
    bool SendAbonentChange(const AbonentEntry& abonent, const std::function<void(RestApi::Abonent&)>& fill);
    // Keeps `why` for TakeRefusal; false.
    bool Refuse(QString why);
    // A service's answer from the REST client's: a request it did not
    // start is refused.
    bool Sent(bool started);
    // Why a device's test abonent is missing: the device is unknown, or it
    // has no abonent the test uses.
    bool RefuseTestAbonent(const QString& deviceId);
    bool RefuseAbonent(const QString& abonentId);
    static QString NoConfigurationText();

    Core::BaseBrain* m_brain;
    RestApi::IRestClient& m_restClient;
    IntercomDataManager& m_dataManager;
    QmlBridge& m_bridge;
    bool m_inDiagnosticMode = false;
    std::optional<DiagnosticTestsConfigData> m_appliedConfig;
    // The abonents of the test connection asked for and not yet announced.
    std::optional<std::pair<QString, QString>> m_pendingTestConnection;
    std::unique_ptr<QualityMeterConfig> m_qualityMeterConfig;
    QStringList m_openedWaveFiles;
    uint m_parallelQualityMetersAmount = 1;
    uint m_checkNetErrorsAmount = 1;
    uint m_sinusGeneratorFreq = 0;
    uint m_testRestartAmount = 0;
    DiagnosticResults m_results;
    LocalTestSettings m_localTestSettings;
    // Every live test object, and those of them getTestObject made.
    std::vector<CommonTestObject*> m_testObjects;
    std::vector<CommonTestObject*> m_madeTestObjects;
    // The reason of the last refusal of a service, until taken.
    QString m_refusal;
    // Hands the brain thread's results to this thread.
    std::unique_ptr<UiPoster> m_poster;
    std::shared_ptr<Handback> m_handback;
};
} // namespace OrvAdmin::Ui::Diagnostic
