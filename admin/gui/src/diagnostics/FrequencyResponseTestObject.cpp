#include "diagnostics/FrequencyResponseTestObject.h"

#include "diagnostics/DeviceDiagnosticManager.h"

#include <QtCore/QVariantMap>

#include <utility>
#include <variant>

namespace OrvAdmin::Ui::Diagnostic
{
FrequencyResponseTestObject::FrequencyResponseTestObject(DeviceDiagnosticManager& manager, QString deviceId,
                                                         ETestType type, const TestEntry* entry,
                                                         std::chrono::milliseconds setupPause)
    : CommonTestObject(manager, std::move(deviceId), type, entry), m_setupPause(setupPause)
{
    if (const auto* configured = entry ? std::get_if<FrequencyResponseTestEntry>(entry) : nullptr)
        m_entry = *configured;
    for (const QString& id : manager.GetTestAbonentIds(DeviceId(), type))
        m_results.emplace(id, AbonentChecks());
    for (const auto& [id, checks] : m_results)
        m_abonentIds.push_back(id);
    m_setupTimer.setSingleShot(true);
    using F = FrequencyResponseTestObject;
    connect(this, &CommonTestObject::commonPreparationFinished, this, &F::onCommonPreparationFinished);
    connect(&m_setupTimer, &QTimer::timeout, this, &F::waitSetupTimeout);
}

FrequencyResponseTestObject::~FrequencyResponseTestObject()
{
    if (!Running() || !UndoesSetUpOnDestruction())
        return;
    CleanUp();
    StoreAbandonedRun();
}

void FrequencyResponseTestObject::TakeOverRunOf(CommonTestObject& from)
{
    auto& running = static_cast<FrequencyResponseTestObject&>(from);
    m_results = running.m_results;
    m_useStubs = running.m_useStubs;
    m_checkIndex = running.m_checkIndex;
    TakeOverPause(m_setupTimer, running.m_setupTimer);
}

QVariantList FrequencyResponseTestObject::CheckRows(std::size_t check) const
{
    QVariantList rows;
    for (const auto& [id, checks] : m_results)
        rows.append(QVariantMap{{QStringLiteral("abonentId"), id},
                                {QStringLiteral("dBFS"), QString::number(checks[check].value, 'g', 6)},
                                {QStringLiteral("dBFSPassed"), static_cast<int>(checks[check].state)}});
    return rows;
}

void FrequencyResponseTestObject::SignalCheck(std::size_t check)
{
    switch (check)
    {
    case 0:
        Q_EMIT abonentsCheck1Changed();
        return;
    case 1:
        Q_EMIT abonentsCheck2Changed();
        return;
    default:
        Q_EMIT abonentsCheck3Changed();
        return;
    }
}

void FrequencyResponseTestObject::ForgetReadings()
{
    for (auto& [id, checks] : m_results)
        checks = AbonentChecks();
    for (std::size_t check = 0; check < kChecks; ++check)
        SignalCheck(check);
}

void FrequencyResponseTestObject::setSinGenFreqLow(uint32_t freq)
{
    TakeValue(*this, m_entry.sinGenFreqLow, freq, &FrequencyResponseTestObject::sinGenFreqLowChanged);
}

void FrequencyResponseTestObject::setSinGenFreqHigh(uint32_t freq)
{
    TakeValue(*this, m_entry.sinGenFreqHigh, freq, &FrequencyResponseTestObject::sinGenFreqHighChanged);
}

void FrequencyResponseTestObject::setSinGendBFS(float dbfs)
{
    TakeValue(*this, m_entry.sinGendBFS, dbfs, &FrequencyResponseTestObject::sinGendBFSChanged);
}

void FrequencyResponseTestObject::setFreqUpperTolerance(float tolerance)
{
    TakeValue(*this, m_entry.freqUpperTolerance, tolerance, &FrequencyResponseTestObject::freqUpperToleranceChanged);
}

void FrequencyResponseTestObject::setFreqLowerTolerance(float tolerance)
{
    TakeValue(*this, m_entry.freqLowerTolerance, tolerance, &FrequencyResponseTestObject::freqLowerToleranceChanged);
}

void FrequencyResponseTestObject::setUseStubs(bool use)
{
    TakeValue(*this, m_useStubs, use, &FrequencyResponseTestObject::useStubsChanged);
}

void FrequencyResponseTestObject::resetConfig()
{
    const FrequencyResponseTestEntry* held = Manager().GetFrequencyResponseConfig(type());
    if (held == nullptr)
        return;
    TakeDescription(held->description);
    setSinGenFreqLow(held->sinGenFreqLow);
    setSinGenFreqHigh(held->sinGenFreqHigh);
    setSinGendBFS(held->sinGendBFS);
    setFreqUpperTolerance(held->freqUpperTolerance);
    setFreqLowerTolerance(held->freqLowerTolerance);
}

void FrequencyResponseTestObject::applyConfig()
{
    m_entry.description = description();
    Manager().SetFrequencyResponseConfig(m_entry, type());
}

void FrequencyResponseTestObject::startTest()
{
    ForgetReadings();
    m_checkIndex = 0;
    CommonTestObject::startTest();
}

void FrequencyResponseTestObject::onCommonPreparationFinished()
{
    if (!Manager().SetDeviceSyncEnabled(DeviceId(), false))
        return FailPreparation();
    if (!StartCheck(m_checkIndex))
        return;
    EnterMeasurement();
}

bool FrequencyResponseTestObject::StartCheck(std::size_t check)
{
    const std::uint32_t frequencies[kChecks] = {m_entry.refSinGenFreq, m_entry.sinGenFreqLow, m_entry.sinGenFreqHigh};
    using OrvanelCommon::Ui::ETestMode;
    if (!Manager().SetAbonentsTestMode(DeviceId(), m_abonentIds, m_useStubs ? ETestMode::Tone : ETestMode::LoopAndTone,
                                       m_entry.sinGendBFS, frequencies[check]))
    {
        FailPreparation();
        return false;
    }
    m_setupTimer.start(m_setupPause);
    return true;
}

void FrequencyResponseTestObject::waitSetupTimeout()
{
    MeasureCheck(m_checkIndex);
}

void FrequencyResponseTestObject::MeasureCheck(std::size_t check)
{
    const std::map<QString, std::pair<float, float>> levels = Manager().GetAbonentLevels(m_abonentIds);
    const std::uint32_t restarts = Manager().GetAppliedTestRestartAmount();
    bool allPassed = true;
    for (auto& [id, checks] : m_results)
    {
        CheckResult& result = checks[check];
        ++result.count;
        const auto level = levels.find(id);
        // An abonent the server gave no reading for has not shown that its
        // tone came through: its check fails.
        if (level == levels.end())
        {
            result.value = -100.0;
            result.state = ETestState::Error;
        }
        else if (check == 0)
        {
            result.value = level->second.first;
            result.state = ETestState::Passed;
        }
        else
        {
            result.value = static_cast<double>(level->second.first) - checks[0].value;
            // Both bounds belong to the window; a NaN fails.
            const bool inside =
                m_entry.freqLowerTolerance <= result.value && result.value <= m_entry.freqUpperTolerance;
            result.state = inside ? ETestState::Passed : ETestState::Error;
        }
        if (result.state != ETestState::Error)
            continue;
        if (result.count <= restarts)
        {
            // Read again after the pause; the abonents behind it wait for
            // that reading.
            m_setupTimer.start(m_setupPause);
            SignalCheck(check);
            return;
        }
        allPassed = false;
    }
    SignalCheck(check);
    TonesOff();
    if (!allPassed)
        return stopTest(ETestState::Error);
    if (check + 1 == kChecks)
        return stopTest(ETestState::Passed);
    m_checkIndex = check + 1;
    // A tone that cannot be asked for has ended the test already.
    (void)StartCheck(m_checkIndex);
}

void FrequencyResponseTestObject::TonesOff()
{
    // Level 1.0: the generators keep their level.
    (void)Manager().SetAbonentsTestMode(DeviceId(), m_abonentIds, OrvanelCommon::Ui::ETestMode::Off, 1.0f, 0);
}

void FrequencyResponseTestObject::stopTest(ETestState test_state)
{
    if (!Running())
        return;
    CommonTestObject::setTestState(test_state, true);
    CleanUp();
    if (test_state == ETestState::NotStarted)
        ForgetReadings();
}

void FrequencyResponseTestObject::CleanUp()
{
    DeviceDiagnosticManager& manager = Manager();
    // Each switch goes out whatever the one before answered.
    (void)manager.SetDeviceSyncEnabled(DeviceId(), true);
    m_setupTimer.stop();
    TonesOff();
    (void)manager.SetDeviceInDiagnostics(DeviceId(), false);
    SetStep(TestStep::Idle);
}
} // namespace OrvAdmin::Ui::Diagnostic
