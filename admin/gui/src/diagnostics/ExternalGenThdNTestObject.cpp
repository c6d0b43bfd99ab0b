/*
 * Runs a measurement of one device input as a chain of signals and timer steps. Once the common
 * preparation has finished, the input stream is started, after the headset switch where one is
 * needed; a pause follows, and then the quality meter goes on. The meter's report either passes
 * the test or goes to RetryOrFail. A stored verdict, a stop and the destruction of a running test
 * all lead to CleanUp, which returns the device to its normal state.
 */
#include "diagnostics/ExternalGenThdNTestObject.h"

#include "diagnostics/DeviceDiagnosticManager.h"

#include <utility>

namespace OrvAdmin::Ui::Diagnostic
{
// Connects the three events that drive a run: preparation finished, setup timer and meter report.
// Slots connected by member pointer are called virtually, so an override of
// onCommonPreparationFinished in a derived class is the one that runs.
ExternalGenThdNTestObject::ExternalGenThdNTestObject(DeviceDiagnosticManager& manager, QString deviceId,
                                                     ETestType type, const TestEntry* entry, bool useHeadset)
    : TruePeakAndThdNTestHeaderObject(manager, std::move(deviceId), type, entry), m_useHeadset(useHeadset)
{
    connect(this, &CommonTestObject::commonPreparationFinished, this,
            &ExternalGenThdNTestObject::onCommonPreparationFinished);
    connect(&manager, &DeviceDiagnosticManager::qualityMetersReceived, this,
            &ExternalGenThdNTestObject::onQualityMetersReceived);
    connect(&SetupTimer(), &QTimer::timeout, this, &ExternalGenThdNTestObject::waitSetupTimeout);
    // The verdicts read NotStarted outside a measurement.
    connect(this, &CommonTestObject::stateChanged, this, &ExternalGenThdNTestObject::thdnPassedChanged);
    connect(this, &CommonTestObject::stateChanged, this, &ExternalGenThdNTestObject::dbfsPassedChanged);
}

ExternalGenThdNTestObject::~ExternalGenThdNTestObject()
{
    // m_undoneOnDestruction keeps the switches from going out twice when a derived destructor has
    // already undone the set-up.
    if (!Running() || m_undoneOnDestruction || !UndoesSetUpOnDestruction())
        return;
    // Named with its class because an override in a derived class can no longer be reached from
    // this destructor.
    ExternalGenThdNTestObject::CleanUp();
    StoreAbandonedRun();
}

void ExternalGenThdNTestObject::TakeOverRunOf(CommonTestObject& from)
{
    TruePeakAndThdNTestHeaderObject::TakeOverRunOf(from);
    // The cast is unchecked: `from` must be an ExternalGenThdNTestObject.
    const auto& running = static_cast<const ExternalGenThdNTestObject&>(from);
    m_thdn = running.m_thdn;
    m_dbfs = running.m_dbfs;
    m_networkError = running.m_networkError;
}

// Back to the values a new object starts with; keep them equal to the initialisers in the class.
void ExternalGenThdNTestObject::ForgetMeasurement()
{
    m_networkError = false;
    m_thdn = -1.0;
    m_dbfs = -100.0;
}

void ExternalGenThdNTestObject::SignalMeasurement()
{
    Q_EMIT thdnChanged();
    Q_EMIT dbfsChanged();
    Q_EMIT thdnPassedChanged();
    Q_EMIT dbfsPassedChanged();
}

void ExternalGenThdNTestObject::startTest()
{
    // Cleared before the base class starts the run, so the last run's values are not shown during
    // the new one.
    ForgetMeasurement();
    SignalMeasurement();
    CommonTestObject::startTest();
}

void ExternalGenThdNTestObject::onCommonPreparationFinished()
{
    PrepareMeasurement(m_useHeadset, [this] { return StartSignal(); });
}

bool ExternalGenThdNTestObject::StartSignal()
{
    return Manager().SetInputRtpStreamTest(DeviceId(), true);
}

// The timer is shared by the waits of a run, and Step tells which one has ended: after the headset
// switch the signal starts, after the pause the meter. A timeout in any other step is ignored.
void ExternalGenThdNTestObject::waitSetupTimeout()
{
    switch (Step())
    {
    case TestStep::HeadsetSwitching:
        return StartSignalAndPause([this] { return StartSignal(); });
    case TestStep::PauseBeforeMeters:
        return StartMeters([this] { return Manager().SetDeviceQualityMeter(DeviceId(), true); });
    default:
        return;
    }
}

void ExternalGenThdNTestObject::onQualityMetersReceived(const QString& device_id, const QString& abonent_id,
                                                        double thdn, float in_dbfs, float, bool network_error)
{
    // Other abonents of the device report as well while their meters are on
    // (an installation that keeps meters running): only the abonent whose
    // meter this test switched on measures its signal.
    if (state() != ETestState::InProgress || device_id != DeviceId() ||
        abonent_id != Manager().GetMeasuringAbonentId(DeviceId()))
        return;
    m_networkError = network_error;
    m_thdn = thdn;
    m_dbfs = in_dbfs;
    Q_EMIT networkErrorChanged();
    SignalMeasurement();
    if (state() == ETestState::InProgress && ThdNPasses(m_thdn) && LevelPasses(m_dbfs) && !m_networkError)
        setTestState(ETestState::Passed, true);
    else
        RetryOrFail();
}

// With storage_write false only the state changes and the device is left as it is.
void ExternalGenThdNTestObject::setTestState(ETestState state, bool storage_write)
{
    CommonTestObject::setTestState(state, storage_write);
    if (storage_write)
        CleanUp();
}

void ExternalGenThdNTestObject::stopTest(ETestState test_state)
{
    if (!Running())
        return;
    // Calls the base version, because this class's own setTestState would already run CleanUp and
    // the switches would go out twice.
    CommonTestObject::setTestState(test_state, true);
    CleanUp();
    // A run that ends with a verdict keeps the measurement that led to it;
    // a stopped one clears it, and the panel shows it cleared.
    if (test_state != ETestState::NotStarted)
        return;
    ForgetMeasurement();
    Q_EMIT networkErrorChanged();
    SignalMeasurement();
}

// Undoes the set-up from the meter back to the diagnostics mode. The pause is stopped first so
// that its timeout cannot start the next step while the device is being switched back.
void ExternalGenThdNTestObject::CleanUp()
{
    DeviceDiagnosticManager& manager = Manager();
    StopPause();
    // Each switch goes out whatever the one before answered: the device
    // must not stay half set up.
    (void)manager.SetDeviceQualityMeter(DeviceId(), false);
    (void)manager.SetInputRtpStreamTest(DeviceId(), false);
    // The headset is switched off only by a test that uses it; otherwise its setting is not
    // touched.
    if (m_useHeadset)
        (void)manager.SetDeviceUseHeadset(DeviceId(), false);
    (void)manager.PrepareDeviceForMeasurement(DeviceId(), false);
    (void)manager.SetDeviceInDiagnostics(DeviceId(), false);
    // Idle matches no case in waitSetupTimeout, so a late timeout does nothing.
    SetStep(TestStep::Idle);
}
} // namespace OrvAdmin::Ui::Diagnostic
