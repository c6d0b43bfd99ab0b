/*
 * Holds the five quality meter settings as editable values with change signals and turns them back
 * into a configuration record on request. The counts stay 64 bits wide while they are edited and
 * their range is tested only in Settings(), so a setter may store a number the record cannot hold.
 * Assign goes through the same setters as single edits, whereas the constructor fills the fields
 * directly and signals nothing.
 */
#include "diagnostics/QualityMeterConfig.h"

#include "objects/PropertySetter.h"

#include <cstdint>
#include <limits>

namespace OrvAdmin::Ui::Diagnostic
{
namespace
{
bool FitsUnsigned32(qint64 value)
{
    return value >= 0 && value <= static_cast<qint64>(std::numeric_limits<std::uint32_t>::max());
}
} // namespace

QualityMeterConfig::QualityMeterConfig(const QualityMeterSettings& settings)
    : m_steps(settings.steps),
      m_windowSize(settings.windowSize),
      m_sampleFreqHz(settings.sampleFreqHz),
      m_windowType(settings.windowType),
      m_asyncMode(settings.asyncMode)
{
}

void QualityMeterConfig::Assign(const QualityMeterSettings& settings)
{
    // The signals go out between these calls: a slot run directly by stepsChanged still reads the
    // previous window size, sample rate, type and mode.
    setSteps(settings.steps);
    setWindowSize(settings.windowSize);
    setSampleFreqHz(settings.sampleFreqHz);
    setWindowType(settings.windowType);
    setAsyncMode(settings.asyncMode);
}

std::optional<QualityMeterSettings> QualityMeterConfig::Settings() const
{
    // One count out of range empties the whole result: steps of -5 or 4294967296 give nothing,
    // while 4294967295 still passes. The casts below lose no digits because of this test.
    if (!FitsUnsigned32(m_steps) || !FitsUnsigned32(m_windowSize) || !FitsUnsigned32(m_sampleFreqHz))
        return std::nullopt;
    QualityMeterSettings settings;
    settings.steps = static_cast<std::uint32_t>(m_steps);
    settings.windowSize = static_cast<std::uint32_t>(m_windowSize);
    settings.sampleFreqHz = static_cast<std::uint32_t>(m_sampleFreqHz);
    settings.windowType = m_windowType;
    settings.asyncMode = m_asyncMode;
    return settings;
}

void QualityMeterConfig::setSteps(qint64 steps)
{
    detail::SetAndNotify(*this, m_steps, steps, &QualityMeterConfig::stepsChanged);
}

void QualityMeterConfig::setWindowSize(qint64 size)
{
    detail::SetAndNotify(*this, m_windowSize, size, &QualityMeterConfig::windowSizeChanged);
}

void QualityMeterConfig::setSampleFreqHz(qint64 sampleFreq)
{
    detail::SetAndNotify(*this, m_sampleFreqHz, sampleFreq, &QualityMeterConfig::sampleFreqHzChanged);
}

void QualityMeterConfig::setWindowType(OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowType type)
{
    detail::SetAndNotify(*this, m_windowType, type, &QualityMeterConfig::windowTypeChanged);
}

void QualityMeterConfig::setAsyncMode(bool mode)
{
    detail::SetAndNotify(*this, m_asyncMode, mode, &QualityMeterConfig::asyncModeChanged);
}
} // namespace OrvAdmin::Ui::Diagnostic
