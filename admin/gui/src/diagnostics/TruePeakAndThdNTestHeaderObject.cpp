/*
 * Holds a test's tone level and limits and runs the shared steps of its set-up, each of which
 * either goes on or fails the preparation. PrepareMeasurement leads to StartSignalAndPause, at
 * once or, with a headset, after a pause; StartMeters then ends the set-up. The pauses share one
 * timer, whose timeout the derived class must connect and answer according to the current step.
 */
#include "diagnostics/TruePeakAndThdNTestHeaderObject.h"

#include "diagnostics/DeviceDiagnosticManager.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

namespace OrvAdmin::Ui::Diagnostic
{
TruePeakAndThdNTestHeaderObject::TruePeakAndThdNTestHeaderObject(DeviceDiagnosticManager& manager, QString deviceId,
                                                                 ETestType type, const TestEntry* entry)
    : CommonTestObject(manager, std::move(deviceId), type, entry)
{
    // Without a THD+N entry the level window stays 0 to 0, which no level lies strictly inside, so
    // LevelPasses is false until limits are set.
    if (const auto* limits = entry ? std::get_if<ThdNTestEntry>(entry) : nullptr)
    {
        m_sinGendBFS = limits->sinGendBFS;
        m_thdNPercentTolerance = limits->thdNPercentTolerance;
        m_truePeakUpperTolerance = limits->truePeakUpperTolerance;
        m_truePeakLowerTolerance = limits->truePeakLowerTolerance;
    }
    // One timeout for each pause; a repeating timer would carry the set-up on again without a new
    // StartPause.
    m_setupTimer.setSingleShot(true);
}

void TruePeakAndThdNTestHeaderObject::setSinGendBFS(float value)
{
    TakeValue(*this, m_sinGendBFS, value, &TruePeakAndThdNTestHeaderObject::sinGendBFSChanged);
}

void TruePeakAndThdNTestHeaderObject::setThdNPercentTolerance(float value)
{
    TakeValue(*this, m_thdNPercentTolerance, value, &TruePeakAndThdNTestHeaderObject::thdNPercentToleranceChanged);
}

void TruePeakAndThdNTestHeaderObject::setTruePeakUpperTolerance(float value)
{
    TakeValue(*this, m_truePeakUpperTolerance, value, &TruePeakAndThdNTestHeaderObject::truePeakUpperToleranceChanged);
}

void TruePeakAndThdNTestHeaderObject::setTruePeakLowerTolerance(float value)
{
    TakeValue(*this, m_truePeakLowerTolerance, value, &TruePeakAndThdNTestHeaderObject::truePeakLowerToleranceChanged);
}

void TruePeakAndThdNTestHeaderObject::resetConfig()
{
    const ThdNTestEntry* held = Manager().GetThdNConfig(type());
    if (held == nullptr)
        return;
    TakeDescription(held->description);
    setSinGendBFS(held->sinGendBFS);
    setThdNPercentTolerance(held->thdNPercentTolerance);
    setTruePeakUpperTolerance(held->truePeakUpperTolerance);
    setTruePeakLowerTolerance(held->truePeakLowerTolerance);
}

void TruePeakAndThdNTestHeaderObject::applyConfig()
{
    ThdNTestEntry entry;
    entry.description = description();
    entry.sinGendBFS = m_sinGendBFS;
    entry.thdNPercentTolerance = m_thdNPercentTolerance;
    entry.truePeakUpperTolerance = m_truePeakUpperTolerance;
    entry.truePeakLowerTolerance = m_truePeakLowerTolerance;
    // The entry goes out whole: changing one limit also writes the description and the other
    // limits as this object holds them.
    Manager().SetThdNConfig(entry, type());
}

void TruePeakAndThdNTestHeaderObject::TakeOverRunOf(CommonTestObject& from)
{
    TakeOverPause(m_setupTimer, static_cast<TruePeakAndThdNTestHeaderObject&>(from).m_setupTimer);
}

ETestState TruePeakAndThdNTestHeaderObject::Verdict(bool passes) const
{
    if (state() != ETestState::InProgress)
        return ETestState::NotStarted;
    return passes ? ETestState::Passed : ETestState::Error;
}

int TruePeakAndThdNTestHeaderObject::GeneratorLevel() const
{
    // A set level of -18.7 gives -18, so a negative level with a fraction plays slightly louder
    // than set.
    return static_cast<int>(std::trunc(m_sinGendBFS));
}

void TruePeakAndThdNTestHeaderObject::StartPause(TestStep step, std::uint32_t ms)
{
    // The step tells the timeout handler which pause has ended, so it has to match the timer
    // started next.
    SetStep(step);
    // The limit of one day, 86400000 ms, keeps the cast in range: a setting above 2147483647 would
    // not fit the timer's int.
    m_setupTimer.start(static_cast<int>(std::min<std::uint32_t>(ms, 24u * 3600u * 1000u)));
}

std::uint32_t TruePeakAndThdNTestHeaderObject::PauseBeforeMeters() const
{
    return Manager().GetLocalTestSettings().pauseBeforeStartingQualityMetersMs;
}

std::uint32_t TruePeakAndThdNTestHeaderObject::PauseAfterHeadsetSwitching() const
{
    return Manager().GetLocalTestSettings().pauseAfterHeadsetSwitchingMs;
}

void TruePeakAndThdNTestHeaderObject::PrepareMeasurement(bool useHeadset, const std::function<bool()>& startSignal)
{
    DeviceDiagnosticManager& manager = Manager();
    if (!manager.PrepareDeviceForMeasurement(DeviceId(), true))
        return FailPreparation();
    if (!useHeadset)
        return StartSignalAndPause(startSignal);
    if (!manager.SetDeviceUseHeadset(DeviceId(), true))
        return FailPreparation();
    // The signal is not started here; the derived class must call StartSignalAndPause when this
    // step times out.
    StartPause(TestStep::HeadsetSwitching, PauseAfterHeadsetSwitching());
}

void TruePeakAndThdNTestHeaderObject::StartSignalAndPause(const std::function<bool()>& startSignal)
{
    if (!startSignal())
        return FailPreparation();
    StartPause(TestStep::PauseBeforeMeters, PauseBeforeMeters());
}

void TruePeakAndThdNTestHeaderObject::StartMeters(const std::function<bool()>& startMeters)
{
    if (!startMeters())
        return FailPreparation();
    // Reached only once the meters were accepted, so a refused meter never leads to a measurement
    // waiting for its reports.
    EnterMeasurement();
}

QString ThdNText(double thdn)
{
    // 0.01234 reads 0.012, while 123 switches to the exponent form 1.2e+02.
    return QString::number(thdn, 'g', 2);
}

QString LevelText(double dbfs)
{
    // -18.123456 reads -18.1235; trailing zeros are left out, so -100 stays -100.
    return QString::number(dbfs, 'g', 6);
}
} // namespace OrvAdmin::Ui::Diagnostic
