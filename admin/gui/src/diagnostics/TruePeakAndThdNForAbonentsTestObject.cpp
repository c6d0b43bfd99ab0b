#include "diagnostics/TruePeakAndThdNForAbonentsTestObject.h"

#include "diagnostics/DeviceDiagnosticManager.h"

#include <QtCore/QVariantMap>

#include <algorithm>
#include <utility>

namespace OrvAdmin::Ui::Diagnostic
{
TruePeakAndThdNForAbonentsTestObject::TruePeakAndThdNForAbonentsTestObject(DeviceDiagnosticManager& manager,
                                                                           QString deviceId, ETestType type,
                                                                           const TestEntry* entry, StubMode stubMode)
    : TruePeakAndThdNTestHeaderObject(manager, std::move(deviceId), type, entry), m_stubMode(stubMode),
      m_useStubs(stubMode != StubMode::Relay)
{
    for (const QString& id : manager.GetTestAbonentIds(DeviceId(), type))
        m_results.emplace(id, AbonentResult());
    for (const auto& [id, result] : m_results)
        m_abonentIds.push_back(id);
    using T = TruePeakAndThdNForAbonentsTestObject;
    connect(this, &CommonTestObject::commonPreparationFinished, this, &T::onCommonPreparationFinished);
    connect(&manager, &DeviceDiagnosticManager::qualityMetersReceived, this, &T::onQualityMetersReceived);
    connect(&SetupTimer(), &QTimer::timeout, this, &T::waitSetupTimeout);
}

TruePeakAndThdNForAbonentsTestObject::~TruePeakAndThdNForAbonentsTestObject()
{
    if (!Running() || !UndoesSetUpOnDestruction())
        return;
    CleanUp();
    StoreAbandonedRun();
}

void TruePeakAndThdNForAbonentsTestObject::TakeOverRunOf(CommonTestObject& from)
{
    TruePeakAndThdNTestHeaderObject::TakeOverRunOf(from);
    const auto& running = static_cast<const TruePeakAndThdNForAbonentsTestObject&>(from);
    m_results = running.m_results;
    m_useStubs = running.m_useStubs;
}

QVariantList TruePeakAndThdNForAbonentsTestObject::abonentsCheck() const
{
    QVariantList rows;
    for (const auto& [id, result] : m_results)
        rows.append(QVariantMap{{QStringLiteral("abonentId"), id},
                                {QStringLiteral("thdn"), ThdNText(result.thdn)},
                                {QStringLiteral("dBFS"), LevelText(result.dbfs)},
                                {QStringLiteral("thdnPassed"), static_cast<int>(result.thdnPassed)},
                                {QStringLiteral("dBFSPassed"), static_cast<int>(result.dBFSPassed)},
                                {QStringLiteral("networkError"), result.networkError},
                                {QStringLiteral("startCount"), result.startCount}});
    return rows;
}

void TruePeakAndThdNForAbonentsTestObject::setUseStubs(bool use)
{
    if (m_stubMode != StubMode::Switchable || use == m_useStubs)
        return;
    m_useStubs = use;
    Q_EMIT useStubsChanged();
}

void TruePeakAndThdNForAbonentsTestObject::ForgetMeasurements()
{
    for (auto& [id, result] : m_results)
        result = AbonentResult();
}

void TruePeakAndThdNForAbonentsTestObject::startTest()
{
    ForgetMeasurements();
    Q_EMIT abonentsCheckChanged();
    CommonTestObject::startTest();
}

void TruePeakAndThdNForAbonentsTestObject::onCommonPreparationFinished()
{
    DeviceDiagnosticManager& manager = Manager();
    using OrvanelCommon::Ui::ETestMode;
    if (!manager.PrepareDeviceForMeasurement(DeviceId(), true) ||
        !manager.SetAbonentsTestMode(DeviceId(), m_abonentIds, m_useStubs ? ETestMode::Tone : ETestMode::LoopAndTone,
                                     sinGendBFS(), 0))
        return FailPreparation();
    StartPause(TestStep::PauseBeforeMeters, PauseBeforeMeters());
}

void TruePeakAndThdNForAbonentsTestObject::waitSetupTimeout()
{
    if (Step() != TestStep::PauseBeforeMeters)
        return;
    StartMeters([this] { return Manager().SetAbonentsQualityMeters(DeviceId(), m_abonentIds, true); });
}

void TruePeakAndThdNForAbonentsTestObject::onQualityMetersReceived(const QString&, const QString& abonent_id,
                                                                   double thdn, float in_dbfs, float,
                                                                   bool network_error)
{
    if (state() != ETestState::InProgress)
        return;
    const auto found = m_results.find(abonent_id);
    if (found == m_results.end())
        return;
    AbonentResult& result = found->second;
    // An abonent that passed keeps the values it passed with.
    if (!result.Passed())
    {
        result.thdn = thdn;
        result.dbfs = in_dbfs;
        // No distortion at all means no signal came through.
        result.thdnPassed = 0.0 < thdn && ThdNPasses(thdn) ? ETestState::Passed : ETestState::Error;
        result.dBFSPassed = LevelPasses(in_dbfs) ? ETestState::Passed : ETestState::Error;
        ++result.startCount;
        result.networkError = network_error;
    }
    if (result.thdnPassed == ETestState::Error || result.dBFSPassed == ETestState::Error || result.networkError)
    {
        if (result.startCount > Manager().GetAppliedTestRestartAmount())
            stopTest(ETestState::Error);
        else
        {
            // Measured again: the meter starts over.
            (void)Manager().SetAbonentQualityMeter(abonent_id, false); // the next report tells
            (void)Manager().SetAbonentQualityMeter(abonent_id, true);
        }
    }
    else if (std::all_of(m_results.begin(), m_results.end(), [](const auto& entry) { return entry.second.Passed(); }))
        stopTest(ETestState::Passed);
    Q_EMIT abonentsCheckChanged();
}

void TruePeakAndThdNForAbonentsTestObject::stopTest(ETestState test_state)
{
    if (!Running())
        return;
    CommonTestObject::setTestState(test_state, true);
    CleanUp();
    if (test_state == ETestState::NotStarted)
    {
        ForgetMeasurements();
        Q_EMIT abonentsCheckChanged();
    }
}

void TruePeakAndThdNForAbonentsTestObject::CleanUp()
{
    DeviceDiagnosticManager& manager = Manager();
    StopPause();
    // Each switch goes out whatever the one before answered.
    (void)manager.SetAbonentsQualityMeters(DeviceId(), m_abonentIds, false);
    // Level 1: the generators keep their level.
    (void)manager.SetAbonentsTestMode(DeviceId(), m_abonentIds, OrvanelCommon::Ui::ETestMode::Off, 1.0f, 0);
    (void)manager.PrepareDeviceForMeasurement(DeviceId(), false);
    (void)manager.SetDeviceInDiagnostics(DeviceId(), false);
    SetStep(TestStep::Idle);
}
} // namespace OrvAdmin::Ui::Diagnostic
