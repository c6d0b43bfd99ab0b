#pragma once
// The quality meter settings of the tests configuration as the tests view
// edits them. The diagnostic manager makes it from the applied
// configuration, assigns each later one (and a reset of the edits) to it,
// and reads it back when the administrator applies the configuration.

#include "diagnostics/DiagnosticTestsConfigData.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace OrvAdmin::Ui::Diagnostic
{
class QualityMeterConfig : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    // The three counts are unsigned on the wire; QML's number is held whole
    // (an unsigned property would wrap -5 into 4294967291 before any check),
    // and Settings() refuses what does not fit.
    Q_PROPERTY(qint64 steps READ steps WRITE setSteps NOTIFY stepsChanged)
    Q_PROPERTY(qint64 windowSize READ windowSize WRITE setWindowSize NOTIFY windowSizeChanged)
    Q_PROPERTY(qint64 sampleFreqHz READ sampleFreqHz WRITE setSampleFreqHz NOTIFY sampleFreqHzChanged)
    Q_PROPERTY(OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowType windowType READ windowType WRITE setWindowType NOTIFY
                   windowTypeChanged)
    Q_PROPERTY(bool asyncMode READ asyncMode WRITE setAsyncMode NOTIFY asyncModeChanged)
    Q_PROPERTY(bool valid READ valid CONSTANT)

public:
    // No parent: the manager owns it.
    explicit QualityMeterConfig(const QualityMeterSettings& settings);

    qint64 steps() const { return m_steps; }
    qint64 windowSize() const { return m_windowSize; }
    qint64 sampleFreqHz() const { return m_sampleFreqHz; }
    OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowType windowType() const { return m_windowType; }
    bool asyncMode() const { return m_asyncMode; }
    // Every made object is.
    bool valid() const { return true; }

    // Takes the values of a newly received configuration: steps, window
    // size, sample rate, window type and mode in this order, each signalled
    // only when it changes.
    void Assign(const QualityMeterSettings& settings);
    // The values as the configuration holds them; empty when a count does
    // not fit 0 to 4294967295.
    std::optional<QualityMeterSettings> Settings() const;

public Q_SLOTS:
    // Each stores a different value and signals it; an equal value does
    // nothing. No range is checked: a window type the server does not know
    // goes out as NotUsed.
    void setSteps(qint64 steps);
    void setWindowSize(qint64 size);
    void setSampleFreqHz(qint64 sampleFreq);
    void setWindowType(OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowType type);
    void setAsyncMode(bool mode);

Q_SIGNALS:
    void stepsChanged();
    void windowSizeChanged();
    void sampleFreqHzChanged();
    void windowTypeChanged();
    void asyncModeChanged();

private:
    qint64 m_steps = 0;
    qint64 m_windowSize = 0;
    qint64 m_sampleFreqHz = 0;
    OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowType m_windowType =
        OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowType::NotUsed;
    bool m_asyncMode = false;
};
} // namespace OrvAdmin::Ui::Diagnostic
