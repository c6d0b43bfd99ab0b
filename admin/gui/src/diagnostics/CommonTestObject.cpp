/*
 * Carries the run of one diagnostic test from start to end, with the state, step and restart count
 * that derived tests share. A start goes through BeginRun, where the manager signals the tests of
 * other types to stop, and finishes with commonPreparationFinished, to which a derived test
 * connects its set-up. From there a run goes on to EnterMeasurement, RetryOrFail or
 * FailPreparation. A newer object of the same device and type can take a run over from an older
 * one.
 */
#include "diagnostics/CommonTestObject.h"

#include "diagnostics/DeviceDiagnosticManager.h"

#include <utility>
#include <variant>

namespace OrvAdmin::Ui::Diagnostic
{
CommonTestObject::CommonTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                                   const TestEntry* entry)
    : m_manager(manager), m_deviceId(std::move(deviceId)), m_type(type)
{
    if (entry != nullptr)
        m_description = std::visit([](const auto& held) { return held.description; }, *entry);
    using M = DeviceDiagnosticManager;
    // Connected through pointers to virtual members, so an override of resetConfig or applyConfig
    // in a derived test is what runs.
    connect(&manager, &M::resetTestConfigsInObjects, this, &CommonTestObject::resetConfig);
    connect(&manager, &M::applyTestConfigsInObjects, this, &CommonTestObject::applyConfig);
    connect(&manager, &M::testStarting, this, &CommonTestObject::onOtherTestStarting);
    connect(&manager, &M::allConnectionsForDeviceDeleted, this, &CommonTestObject::onAllConnectionsForDeviceDeleted);
    manager.AddTestObject(*this);
}

CommonTestObject::~CommonTestObject()
{
    m_manager.RemoveTestObject(*this);
}

CommonTestObject* CommonTestObject::RunningTwin() const
{
    if (m_managerGoing)
        return nullptr;
    for (CommonTestObject* other : m_manager.LiveTestObjects())
        if (other != this && other->m_type == m_type && other->m_deviceId == m_deviceId && other->Running())
            return other;
    return nullptr;
}

void CommonTestObject::setDescription(const QString& description)
{
    TakeDescription(description);
}

void CommonTestObject::TakeDescription(const QString& description)
{
    if (description == m_description)
        return;
    m_description = description;
    Q_EMIT descriptionChanged();
}

void CommonTestObject::setTestState(ETestState state, bool storage_write)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
    if (storage_write)
        m_manager.StoreTestState(m_deviceId, m_type, state);
}

void CommonTestObject::BeginRun()
{
    if (!m_failureReason.isEmpty())
    {
        m_failureReason.clear();
        Q_EMIT failureReasonChanged();
    }
    m_manager.startNewTest(m_deviceId, m_type);
    // Called directly: an override of a measured test adds its own undo to
    // a changed state, which a start must not run.
    CommonTestObject::setTestState(ETestState::Preparation, true);
}

void CommonTestObject::startTest()
{
    BeginRun();
    m_restartCount = 0;
    Q_EMIT commonPreparationFinished();
}

void CommonTestObject::restartTest()
{
    BeginRun();
    Q_EMIT commonPreparationFinished();
}

void CommonTestObject::EnterMeasurement()
{
    CommonTestObject::setTestState(ETestState::InProgress, true);
    SetStep(TestStep::Measuring);
}

void CommonTestObject::stopTest(ETestState)
{
    // The parameter is unused and m_state stays as it is. An override that records the end state
    // must do so after calling this, or Running() is already false and the device stays in
    // diagnostics.
    if (Running())
        (void)m_manager.SetDeviceInDiagnostics(m_deviceId, false); // the device's row shows the outcome
}

void CommonTestObject::onOtherTestStarting(ETestType test_type)
{
    // The object that starts has this type itself and must not stop its own run; the same test on
    // other devices goes on as well.
    if (test_type != m_type)
        stopTest(ETestState::NotStarted);
}

void CommonTestObject::onAllConnectionsForDeviceDeleted(const QString& device_id)
{
    if (m_step == TestStep::AwaitingConnectionsRemoval && device_id == m_deviceId)
        Q_EMIT commonPreparationFinished();
}

void CommonTestObject::resetConfig()
{
    if (const QString* held = m_manager.GetConfigDescription(m_type))
        TakeDescription(*held);
}

void CommonTestObject::applyConfig()
{
    m_manager.SetConfigDescription(m_description, m_type);
}

void CommonTestObject::RetryOrFail()
{
    // With 2 restarts allowed, the first failure finds a count of 0 and the second 1, so both run
    // again; the third finds 2 and ends with Error, after three runs in all.
    if (m_restartCount >= m_manager.GetAppliedTestRestartAmount())
    {
        stopTest(ETestState::Error);
        return;
    }
    // The virtual stop comes first, so that a derived test undoes the failed run's set-up before
    // the next run begins.
    stopTest(ETestState::NotStarted);
    ++m_restartCount;
    restartTest();
}

void CommonTestObject::FailPreparation()
{
    QString reason = m_manager.TakeRefusal();
    if (reason.isEmpty())
        reason = tr("The device could not be prepared for the test");
    // Known before the state changes: the view shows both at once.
    if (reason != m_failureReason)
    {
        m_failureReason = reason;
        Q_EMIT failureReasonChanged();
    }
    m_step = TestStep::Idle;
    stopTest(ETestState::PreparationError);
}

void CommonTestObject::StoreAbandonedRun()
{
    // Nothing runs any more; another object asked for later starts from it.
    if (m_state != ETestState::NotStarted && !m_managerGoing)
        m_manager.StoreTestState(m_deviceId, m_type, ETestState::NotStarted);
}

void CommonTestObject::TakeOverRunningTwin()
{
    if (CommonTestObject* twin = RunningTwin())
        TakeOverRun(*twin);
}

void CommonTestObject::TakeOverRun(CommonTestObject& from)
{
    m_step = from.m_step;
    m_restartCount = from.m_restartCount;
    m_failureReason = from.m_failureReason;
    // The base form is named on both objects, since an override may undo the set-up that is being
    // handed over here.
    CommonTestObject::setTestState(from.m_state, false);
    TakeOverRunOf(from);
    // Let go of last, once TakeOverRunOf has moved the rest. In NotStarted the older object no
    // longer counts as running when it is destroyed.
    from.m_step = TestStep::Idle;
    from.CommonTestObject::setTestState(ETestState::NotStarted, false);
}

void CommonTestObject::TakeOverPause(QTimer& to, QTimer& from)
{
    if (!from.isActive())
        return;
    // Read before stop(), after which a QTimer reports -1. A 500 ms pause with 180 ms left fires
    // from the new timer after 180 ms.
    const int left = from.remainingTime();
    from.stop();
    to.start(left < 0 ? 0 : left);
}
} // namespace OrvAdmin::Ui::Diagnostic
