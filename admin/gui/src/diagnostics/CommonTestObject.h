#pragma once
// One diagnostic test of one device as the tests view drives it: its type,
// its state and its description, the start and restart of a run, the
// retry rule, the reaction to another test starting, and the description
// kept in step with the held tests configuration. The manager makes a new
// one for each request of the view, whose engine owns it; the view may thus
// hold two objects of one running test for a while: the one asked for last
// runs the test on, and the set-up goes with it. The test the administrator
// judges by hand (the DECT board) is the base with the end of a run whose
// object goes (DectTestObject); each measured test derives from it and adds
// its own set-up. GUI thread only.

#include "diagnostics/DiagnosticTestsConfigData.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtQml/qqmlregistration.h>

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace OrvAdmin::Ui::Diagnostic
{
class DeviceDiagnosticManager;

// Where a run stands; a test uses the steps its sequence needs.
enum class TestStep : std::int32_t
{
    Idle = 0,
    // No sequence waits here yet; the manager never reports it.
    AwaitingConnectionsRemoval = 1,
    AwaitingConnection = 2,
    HeadsetSwitching = 3,
    HeadsetSwitchingBack = 4,
    PauseBeforeMeters = 5,
    Measuring = 6,
};

class CommonTestObject : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(OrvAdmin::Ui::Diagnostic::ETestType type READ type CONSTANT)
    Q_PROPERTY(OrvAdmin::Ui::Diagnostic::ETestState state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString failureReason READ failureReason NOTIFY failureReasonChanged)

public:
    // `entry` is the test type's entry of the held configuration, copied
    // here and not kept; null (no configuration held) gives an empty
    // description, and resetConfig takes the configured one later. The
    // manager outlives the object (it deletes those it made for the view
    // when it goes first).
    CommonTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type, const TestEntry* entry);
    ~CommonTestObject() override;
    CommonTestObject(const CommonTestObject&) = delete;
    CommonTestObject& operator=(const CommonTestObject&) = delete;

    ETestType type() const { return m_type; }
    ETestState state() const { return m_state; }
    QString description() const { return m_description; }
    // Why the last preparation failed; empty from the start of a run until
    // its preparation fails.
    QString failureReason() const { return m_failureReason; }
    const QString& DeviceId() const { return m_deviceId; }
    TestStep Step() const { return m_step; }
    std::uint32_t RestartCount() const { return m_restartCount; }
    // The manager is going and takes this object along: the destructor
    // sends nothing.
    void OnManagerGoing() { m_managerGoing = true; }
    // The view asked for this object while an earlier one of the same
    // device and test (which its engine has not collected yet) runs the
    // test: this object runs it on from where that one stands, its pending
    // pause included, and the earlier one lets go of it (it no longer runs,
    // and stores and undoes nothing when it goes). Nothing without one.
    void TakeOverRunningTwin();

    // A changed state is signalled and, with `storage_write`, stored.
    Q_INVOKABLE virtual void setTestState(OrvAdmin::Ui::Diagnostic::ETestState state, bool storage_write = true);
    // Puts the device into diagnostics (which stops the tests of other
    // types), enters Preparation and starts the preparation with a fresh
    // restart count.
    Q_INVOKABLE virtual void startTest();
    // The same with the restart count kept.
    Q_INVOKABLE virtual void restartTest();
    // Ends a run: a running test takes its device out of diagnostics; the
    // state is left to the caller here, each measured test ends with it.
    Q_INVOKABLE virtual void stopTest(
        OrvAdmin::Ui::Diagnostic::ETestState test_state = OrvAdmin::Ui::Diagnostic::ETestState::NotStarted);

public Q_SLOTS:
    void setDescription(const QString& description);
    // Takes the description of the held configuration when it differs.
    virtual void resetConfig();
    // Writes the description into the held configuration.
    virtual void applyConfig();
    // A test of another type stops this one, on whatever device.
    void onOtherTestStarting(OrvAdmin::Ui::Diagnostic::ETestType test_type);
    void onAllConnectionsForDeviceDeleted(const QString& device_id);

Q_SIGNALS:
    void descriptionChanged();
    void stateChanged();
    // The common start is done: a measured test begins its set-up.
    void commonPreparationFinished();
    void failureReasonChanged();

protected:
    DeviceDiagnosticManager& Manager() const { return m_manager; }
    void SetStep(TestStep step) { m_step = step; }
    // Between the start of a run and its end: preparing or measuring.
    bool Running() const { return m_state == ETestState::Preparation || m_state == ETestState::InProgress; }
    bool ManagerGoing() const { return m_managerGoing; }
    // Another live object of this device and test type whose test runs:
    // one the view let go of before it asked for this one, which then took
    // the run over (TakeOverRunningTwin). Null when there is none, or while
    // the manager is going.
    CommonTestObject* RunningTwin() const;
    // Whether the destructor of a running test undoes its set-up: not while
    // another object runs the test, nor while the manager takes this object
    // along.
    bool UndoesSetUpOnDestruction() const { return !m_managerGoing && RunningTwin() == nullptr; }
    // The set-up is done and the judgement begins: the stored InProgress
    // state (in the common form, which undoes nothing) and the Measuring
    // step.
    void EnterMeasurement();
    // After a failed measurement: ends with Error once the configured
    // number of restarts is used up, otherwise stops and runs again.
    void RetryOrFail();
    // A set-up request could not be made: the run ends with
    // PreparationError, and the manager's reason for refusing is shown.
    void FailPreparation();
    // A destructor undid the set-up of the run: the stored state no longer
    // says the test runs.
    void StoreAbandonedRun();
    // What a class adds to TakeOverRun: its own progress and pending pause.
    // `from` is of this object's class (one class per test type).
    virtual void TakeOverRunOf(CommonTestObject& from) { (void)from; }
    // Moves a pending single-shot pause from `from` to `to`, which fires
    // after what was left of it.
    static void TakeOverPause(QTimer& to, QTimer& from);
    // Sets the description and signals a change.
    void TakeDescription(const QString& description);
    // Takes a typed setting and signals a change. A NaN or an infinity (what
    // an emptied number field gives) is no level or tolerance: a request or
    // the stored tests carrying one could not be written, so it is ignored.
    template <class Object, class V> static void TakeValue(Object& object, V& held, V value, void (Object::*changed)())
    {
        if constexpr (std::is_floating_point_v<V>)
            if (!std::isfinite(value))
                return;
        if (value == held)
            return;
        held = value;
        Q_EMIT(object.*changed)();
    }

private:
    void BeginRun();
    void TakeOverRun(CommonTestObject& from);

    DeviceDiagnosticManager& m_manager;
    const QString m_deviceId;
    const ETestType m_type;
    QString m_description;
    QString m_failureReason;
    ETestState m_state = ETestState::NotStarted;
    TestStep m_step = TestStep::Idle;
    std::uint32_t m_restartCount = 0;
    bool m_managerGoing = false;
};
} // namespace OrvAdmin::Ui::Diagnostic
