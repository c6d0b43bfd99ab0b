#include "diagnostics/GPIOTestObject.h"

#include "diagnostics/DeviceDiagnosticManager.h"

#include <QtCore/QVariantMap>

#include <utility>

namespace OrvAdmin::Ui::Diagnostic
{
GPIOTestObject::GPIOTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                               const TestEntry* entry, std::chrono::milliseconds checkPause)
    : CommonTestObject(manager, std::move(deviceId), type, entry), m_checkPause(checkPause)
{
    m_gpioCheck.fill(ETestState::NotStarted);
    m_checkTimer.setSingleShot(true);
    connect(&m_checkTimer, &QTimer::timeout, this, &GPIOTestObject::waitCheckGPOTimeout);
}

GPIOTestObject::~GPIOTestObject()
{
    if (!Running() || !UndoesSetUpOnDestruction())
        return;
    m_expectedLevel = false;
    (void)Manager().SetAllGpos(DeviceId(), false, kOutputs); // nothing is left to follow it
    // The test has ended: the device leaves diagnostics as at every end.
    (void)Manager().SetDeviceInDiagnostics(DeviceId(), false);
    StoreAbandonedRun();
}

void GPIOTestObject::TakeOverRunOf(CommonTestObject& from)
{
    auto& running = static_cast<GPIOTestObject&>(from);
    m_gpioCheck = running.m_gpioCheck;
    m_gpiValue = running.m_gpiValue;
    m_currentOutput = running.m_currentOutput;
    m_expectedLevel = running.m_expectedLevel;
    TakeOverPause(m_checkTimer, running.m_checkTimer);
}

QVariantList GPIOTestObject::gpioCheck() const
{
    QVariantList rows;
    for (const ETestState check : m_gpioCheck)
        rows.append(QVariantMap{{QStringLiteral("gpioCheck"), static_cast<int>(check)}});
    return rows;
}

QVariantList GPIOTestObject::gpiValue() const
{
    QVariantList rows;
    for (const bool value : m_gpiValue)
        rows.append(QVariantMap{{QStringLiteral("gpiValue"), value}});
    return rows;
}

void GPIOTestObject::BeginRun()
{
    Manager().startNewTest(DeviceId(), type());
    // The common form: a start undoes nothing.
    CommonTestObject::setTestState(ETestState::Preparation, true);
    m_currentOutput = 0;
    m_gpioCheck.fill(ETestState::NotStarted);
    Q_EMIT gpioCheckChanged();
    m_expectedLevel = true;
    (void)Manager().SetAllGpos(DeviceId(), true, kOutputs); // the inputs tell whether it worked
    m_checkTimer.start(m_checkPause);
}

void GPIOTestObject::startTest()
{
    BeginRun();
}

void GPIOTestObject::restartTest()
{
    BeginRun();
}

void GPIOTestObject::ReadInputs()
{
    m_gpiValue.clear();
    for (const GpioValueItem& item : Manager().GetGpioValues(DeviceId()))
        m_gpiValue.push_back(item.value);
    Q_EMIT gpiValueChanged();
}

bool GPIOTestObject::AllInputsRead(bool level) const
{
    // A device that reports fewer inputs than it has outputs has not shown
    // that its loop follows them.
    if (m_gpiValue.size() < kOutputs)
        return false;
    for (const bool value : m_gpiValue)
        if (value != level)
            return false;
    return true;
}

bool GPIOTestObject::OnlyInputOn(std::uint32_t output) const
{
    if (m_gpiValue.size() < kOutputs)
        return false;
    for (std::size_t input = 0; input < m_gpiValue.size(); ++input)
        if (m_gpiValue[input] != (input == output))
            return false;
    return true;
}

void GPIOTestObject::DriveCurrentOutput()
{
    // Each switch goes out whatever the one before answered; the inputs
    // tell.
    if (m_currentOutput != 0)
        (void)Manager().SetGpo(DeviceId(), m_currentOutput - 1, false);
    (void)Manager().SetGpo(DeviceId(), m_currentOutput, true);
    m_checkTimer.start(m_checkPause);
}

void GPIOTestObject::waitCheckGPOTimeout()
{
    ReadInputs();
    switch (state())
    {
    case ETestState::Preparation:
        if (!AllInputsRead(m_expectedLevel))
            return RetryOrFail();
        if (m_expectedLevel)
        {
            m_expectedLevel = false;
            (void)Manager().SetAllGpos(DeviceId(), false, kOutputs);
            m_checkTimer.start(m_checkPause);
            return;
        }
        CommonTestObject::setTestState(ETestState::InProgress, true);
        DriveCurrentOutput();
        return;
    case ETestState::InProgress:
    {
        const bool passed = OnlyInputOn(m_currentOutput);
        m_gpioCheck[m_currentOutput] = passed ? ETestState::Passed : ETestState::Error;
        Q_EMIT gpioCheckChanged();
        if (!passed)
            return RetryOrFail();
        if (++m_currentOutput == kOutputs)
            return stopTest(ETestState::Passed);
        DriveCurrentOutput();
        return;
    }
    default:
        return;
    }
}

void GPIOTestObject::stopTest(ETestState test_state)
{
    m_checkTimer.stop();
    if (!Running())
        return;
    CommonTestObject::setTestState(test_state, true);
    m_expectedLevel = false;
    (void)Manager().SetAllGpos(DeviceId(), false, kOutputs);
    // One more reading shows the inputs following the outputs off.
    m_checkTimer.start(m_checkPause);
    if (test_state == ETestState::NotStarted)
    {
        m_gpioCheck.fill(ETestState::NotStarted);
        Q_EMIT gpioCheckChanged();
        m_gpiValue.assign(kOutputs, false);
        Q_EMIT gpiValueChanged();
    }
    (void)Manager().SetDeviceInDiagnostics(DeviceId(), false);
}
} // namespace OrvAdmin::Ui::Diagnostic
