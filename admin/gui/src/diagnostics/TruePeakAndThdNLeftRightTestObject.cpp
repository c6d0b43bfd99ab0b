/*
 * Plays the device's tone and holds one meter report for each of two sides against the limits; the
 * test passes only when both sides do. A run moves from one timer pause to the next: each timeout
 * reads the current step and goes on with the tone, the meters or the end. A state set with
 * storage passes through RequestFinish, CleanUp and FinishTest, so the switches are undone before
 * it is taken. The requested state is kept in members because the closing headset pause ends in a
 * later timer event.
 */
#include "diagnostics/TruePeakAndThdNLeftRightTestObject.h"

#include "diagnostics/DeviceDiagnosticManager.h"

#include <utility>

namespace OrvAdmin::Ui::Diagnostic
{
TruePeakAndThdNLeftRightTestObject::TruePeakAndThdNLeftRightTestObject(DeviceDiagnosticManager& manager,
                                                                       QString deviceId, ETestType type,
                                                                       const TestEntry* entry, QString leftAbonentKey,
                                                                       QString rightAbonentKey, bool useHeadset)
    : TruePeakAndThdNTestHeaderObject(manager, std::move(deviceId), type, entry),
      m_leftAbonentKey(std::move(leftAbonentKey)), m_rightAbonentKey(std::move(rightAbonentKey)),
      m_useHeadset(useHeadset)
{
    // Assigned directly, since the setters would by default write the ids just read back to the
    // settings.
    m_left.abonentId = manager.GetLocalAbonentId(m_leftAbonentKey);
    m_right.abonentId = manager.GetLocalAbonentId(m_rightAbonentKey);
    using T = TruePeakAndThdNLeftRightTestObject;
    connect(this, &CommonTestObject::commonPreparationFinished, this, &T::onCommonPreparationFinished);
    connect(&manager, &DeviceDiagnosticManager::qualityMetersReceived, this, &T::onQualityMetersReceived);
    connect(&SetupTimer(), &QTimer::timeout, this, &T::waitSetupTimeout);
    // The verdicts read NotStarted outside a measurement.
    for (void (T::*verdict)() :
         {&T::thdnPassedLeftChanged, &T::thdnPassedRightChanged, &T::dbfsPassedLeftChanged, &T::dbfsPassedRightChanged})
        connect(this, &CommonTestObject::stateChanged, this, verdict);
}

TruePeakAndThdNLeftRightTestObject::~TruePeakAndThdNLeftRightTestObject()
{
    // The pause timer cannot outlive the object, so the clean-up runs without a pause. An end
    // requested earlier and still pending keeps its state; otherwise NotStarted is stored.
    if (Running() && UndoesSetUpOnDestruction())
        CleanUp(false);
}

void TruePeakAndThdNLeftRightTestObject::TakeOverRunOf(CommonTestObject& from)
{
    TruePeakAndThdNTestHeaderObject::TakeOverRunOf(from);
    const auto& running = static_cast<const TruePeakAndThdNLeftRightTestObject&>(from);
    // The pause taken over may be the closing headset one: without these two, a run that had
    // requested Passed would finish here as NotStarted.
    m_requestedState = running.m_requestedState;
    m_finishRequested = running.m_finishRequested;
    // The test points stay this object's own (the stored ones): the meters
    // that go off at the end are those switched on.
    m_left = running.m_left;
    m_right = running.m_right;
}

void TruePeakAndThdNLeftRightTestObject::setLeftAbonentId(const QString& abonent_id, bool storage_write)
{
    // An unchanged id neither signals nor writes, which also ends the loop when a view bound both
    // ways sets the value it was just told.
    if (abonent_id == m_left.abonentId)
        return;
    m_left.abonentId = abonent_id;
    Q_EMIT leftAbonentIdChanged();
    if (storage_write)
        Manager().StoreLocalAbonentId(m_leftAbonentKey, abonent_id);
}

void TruePeakAndThdNLeftRightTestObject::setRightAbonentId(const QString& abonent_id, bool storage_write)
{
    if (abonent_id == m_right.abonentId)
        return;
    m_right.abonentId = abonent_id;
    Q_EMIT rightAbonentIdChanged();
    if (storage_write)
        Manager().StoreLocalAbonentId(m_rightAbonentKey, abonent_id);
}

void TruePeakAndThdNLeftRightTestObject::ForgetMeasurements()
{
    for (Side* side : {&m_left, &m_right})
    {
        side->networkError = false;
        side->received = false;
        side->thdn = -1.0;
        side->dbfs = -100.0;
    }
}

void TruePeakAndThdNLeftRightTestObject::SignalLeft()
{
    Q_EMIT networkErrorLeftChanged();
    Q_EMIT thdnLeftChanged();
    Q_EMIT dbfsLeftChanged();
    Q_EMIT thdnPassedLeftChanged();
    Q_EMIT dbfsPassedLeftChanged();
}

void TruePeakAndThdNLeftRightTestObject::SignalRight()
{
    Q_EMIT networkErrorRightChanged();
    Q_EMIT thdnRightChanged();
    Q_EMIT dbfsRightChanged();
    Q_EMIT thdnPassedRightChanged();
    Q_EMIT dbfsPassedRightChanged();
}

void TruePeakAndThdNLeftRightTestObject::startTest()
{
    ForgetMeasurements();
    // Signalled before the run starts, so that the views drop the last run's figures even if the
    // preparation then fails.
    SignalLeft();
    SignalRight();
    CommonTestObject::startTest();
}

void TruePeakAndThdNLeftRightTestObject::restartTest()
{
    // Only the flags go back: the last attempt's figures stay on view until each side's new report
    // overwrites them. With the flags left set, those reports would be ignored.
    m_left.received = false;
    m_right.received = false;
    CommonTestObject::restartTest();
}

void TruePeakAndThdNLeftRightTestObject::onCommonPreparationFinished()
{
    // With a headset the signal passed here is not used: PrepareMeasurement returns at its pause,
    // and waitSetupTimeout starts the tone once that has run out.
    PrepareMeasurement(m_useHeadset, [this] { return StartSignal(); });
}

bool TruePeakAndThdNLeftRightTestObject::StartSignal()
{
    return Manager().SetDeviceTestMode(DeviceId(), OrvanelCommon::Ui::ETestMode::Tone, GeneratorLevel(), 0);
}

void TruePeakAndThdNLeftRightTestObject::waitSetupTimeout()
{
    DeviceDiagnosticManager& manager = Manager();
    switch (Step())
    {
    case TestStep::HeadsetSwitching:
        return StartSignalAndPause([this] { return StartSignal(); });
    case TestStep::PauseBeforeMeters:
        // If the left meter is refused, the right one is not asked for; either refusal fails the
        // preparation.
        return StartMeters([this, &manager] {
            return manager.SetAbonentQualityMeter(m_left.abonentId, true) &&
                   manager.SetAbonentQualityMeter(m_right.abonentId, true);
        });
    case TestStep::HeadsetSwitchingBack:
        (void)manager.SetDeviceUseHeadset(DeviceId(), false); // the end goes on regardless
        FinishTest();
        return;
    default:
        return;
    }
}

bool TruePeakAndThdNLeftRightTestObject::Passes(const Side& side) const
{
    // With a tolerance of 0.5 and a window from -20 to -16, a THD+N of 0.3 at -18 passes, while a
    // level of exactly -16 fails.
    return ThdNPasses(side.thdn) && LevelPasses(side.dbfs) && !side.networkError;
}

void TruePeakAndThdNLeftRightTestObject::onQualityMetersReceived(const QString&, const QString& abonent_id,
                                                                 double thdn, float in_dbfs, float,
                                                                 bool network_error)
{
    if (state() != ETestState::InProgress)
        return;
    // With one abonent on both sides the first report is the left's.
    Side* side = nullptr;
    if (abonent_id == m_left.abonentId && !m_left.received)
        side = &m_left;
    else if (abonent_id == m_right.abonentId && !m_right.received)
        side = &m_right;
    if (side == nullptr)
        return;
    side->networkError = network_error;
    side->thdn = thdn;
    side->dbfs = in_dbfs;
    // Further reports for this side are dropped until a start or restart clears the flag, also
    // during the closing headset pause, when the final state is not yet taken.
    side->received = true;
    if (side == &m_left)
        SignalLeft();
    else
        SignalRight();
    // The verdict waits for both sides: a left report that already fails does not end the attempt
    // before the right one has come.
    if (!m_left.received || !m_right.received)
        return;
    if (state() == ETestState::InProgress && Passes(m_left) && Passes(m_right))
        setTestState(ETestState::Passed, true);
    else
        RetryOrFail();
}

void TruePeakAndThdNLeftRightTestObject::setTestState(ETestState state, bool storage_write)
{
    if (!storage_write)
    {
        CommonTestObject::setTestState(state, false);
        return;
    }
    // With a headset the new state is taken only after the closing pause, so a caller must not
    // expect state() to give it right after this call.
    RequestFinish(state);
}

void TruePeakAndThdNLeftRightTestObject::stopTest(ETestState test_state)
{
    if (!Running())
        return;
    RequestFinish(test_state);
    // As for the single input: a verdict keeps the measurements that led to
    // it, a stop clears them where the panel shows them.
    if (test_state != ETestState::NotStarted)
        return;
    // The received flag is left alone, so a side that has already reported takes no late report
    // that would refill its cleared figures during the headset pause.
    for (Side* side : {&m_left, &m_right})
    {
        side->networkError = false;
        side->thdn = -1.0;
        side->dbfs = -100.0;
    }
    SignalLeft();
    SignalRight();
}

void TruePeakAndThdNLeftRightTestObject::RequestFinish(ETestState state)
{
    // Noted before CleanUp, which without a headset reaches FinishTest within the same call.
    // Another request during the closing pause replaces the state and starts that pause again.
    m_requestedState = state;
    m_finishRequested = true;
    CleanUp(true);
}

void TruePeakAndThdNLeftRightTestObject::CleanUp(bool switchBack)
{
    DeviceDiagnosticManager& manager = Manager();
    // A set-up pause still running must not time out and start the tone or the meters after the
    // switches below.
    StopPause();
    // Level 1: the generator keeps its level. Each switch goes out
    // whatever the one before answered.
    (void)manager.SetDeviceTestMode(DeviceId(), OrvanelCommon::Ui::ETestMode::Off, 1, 0);
    (void)manager.SetAbonentQualityMeter(m_left.abonentId, false);
    (void)manager.SetAbonentQualityMeter(m_right.abonentId, false);
    (void)manager.PrepareDeviceForMeasurement(DeviceId(), false);
    if (m_useHeadset && switchBack)
    {
        // The headset goes off after the panel has let go of the tone.
        StartPause(TestStep::HeadsetSwitchingBack, PauseAfterHeadsetSwitching());
        return;
    }
    if (m_useHeadset)
        (void)manager.SetDeviceUseHeadset(DeviceId(), false);
    FinishTest();
}

void TruePeakAndThdNLeftRightTestObject::FinishTest()
{
    (void)Manager().SetDeviceInDiagnostics(DeviceId(), false);
    SetStep(TestStep::Idle);
    // An end that was not requested, as on destruction in mid-run, counts as NotStarted.
    const ETestState next = m_finishRequested ? m_requestedState : ETestState::NotStarted;
    m_finishRequested = false;
    // The base method is named explicitly: the override would send a stored state back to
    // RequestFinish and CleanUp, and it would never be taken.
    CommonTestObject::setTestState(next, true);
}
} // namespace OrvAdmin::Ui::Diagnostic
