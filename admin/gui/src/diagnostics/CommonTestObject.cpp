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
    if (Running())
        (void)m_manager.SetDeviceInDiagnostics(m_deviceId, false); // the device's row shows the outcome
}

void CommonTestObject::onOtherTestStarting(ETestType test_type)
{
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
    if (m_restartCount >= m_manager.GetAppliedTestRestartAmount())
    {
        stopTest(ETestState::Error);
        return;
    }
    stopTest(ETestState::NotStarted);
    ++m_restartCount;
    restartTest();
}

void CommonTestObject::FailPreparation()
{
    m_step = TestStep::Idle;
    stopTest(ETestState::PreparationError);
}
} // namespace OrvAdmin::Ui::Diagnostic
