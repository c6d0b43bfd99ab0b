#pragma once
// The common part of the tests that judge a sine through a channel by the
// server's quality meters: the generator level and the limits the reports
// are held against (THD+N below a tolerance, the level strictly inside a
// window), kept in step with the held configuration, and the one timer of
// their set-up pauses.

#include "diagnostics/CommonTestObject.h"

#include <QtCore/QTimer>

#include <cstdint>
#include <functional>

namespace OrvAdmin::Ui::Diagnostic
{
class TruePeakAndThdNTestHeaderObject : public OrvAdmin::Ui::Diagnostic::CommonTestObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(float sinGendBFS READ sinGendBFS WRITE setSinGendBFS NOTIFY sinGendBFSChanged)
    Q_PROPERTY(float thdNPercentTolerance READ thdNPercentTolerance WRITE setThdNPercentTolerance NOTIFY
                   thdNPercentToleranceChanged)
    Q_PROPERTY(float truePeakUpperTolerance READ truePeakUpperTolerance WRITE setTruePeakUpperTolerance NOTIFY
                   truePeakUpperToleranceChanged)
    Q_PROPERTY(float truePeakLowerTolerance READ truePeakLowerTolerance WRITE setTruePeakLowerTolerance NOTIFY
                   truePeakLowerToleranceChanged)

public:
    // The limits come from `entry` when it is a THD+N entry, else they are 0.
    TruePeakAndThdNTestHeaderObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                                    const TestEntry* entry);

    float sinGendBFS() const { return m_sinGendBFS; }
    float thdNPercentTolerance() const { return m_thdNPercentTolerance; }
    float truePeakUpperTolerance() const { return m_truePeakUpperTolerance; }
    float truePeakLowerTolerance() const { return m_truePeakLowerTolerance; }

public Q_SLOTS:
    // Each stores a different value (a NaN always differs) and signals it.
    void setSinGendBFS(float value);
    void setThdNPercentTolerance(float value);
    void setTruePeakUpperTolerance(float value);
    void setTruePeakLowerTolerance(float value);
    // The description and limits of the held configuration's entry, each
    // signalled when it changes; nothing without an entry.
    void resetConfig() override;
    void applyConfig() override;

Q_SIGNALS:
    void sinGendBFSChanged();
    void thdNPercentToleranceChanged();
    void truePeakUpperToleranceChanged();
    void truePeakLowerToleranceChanged();

protected:
    // A NaN fails both.
    bool ThdNPasses(double thdn) const { return thdn < m_thdNPercentTolerance; }
    bool LevelPasses(double dbfs) const
    {
        return m_truePeakLowerTolerance < dbfs && dbfs < m_truePeakUpperTolerance;
    }
    // A verdict shows only while the test measures.
    ETestState Verdict(bool passes) const;
    // The generator takes whole dBFS: the level truncated toward zero.
    int GeneratorLevel() const;
    // Enters `step` and waits the pause of the local test settings; a new
    // pause replaces a pending one.
    void StartPause(TestStep step, std::uint32_t ms);
    std::uint32_t PauseBeforeMeters() const;
    std::uint32_t PauseAfterHeadsetSwitching() const;
    // The set-up before measuring: the device readied, then with a headset
    // the switch to it and its pause (the HeadsetSwitching step, which goes
    // on with StartSignalAndPause), else the signal at once. A step the
    // server refuses fails the preparation.
    void PrepareMeasurement(bool useHeadset, const std::function<bool()>& startSignal);
    // Starts the measured signal and waits the pause before the meters.
    void StartSignalAndPause(const std::function<bool()>& startSignal);
    // The last step of the set-up: the meters go on (with what else must
    // start at the same moment) and the measurement begins; a step the
    // server refuses fails the preparation.
    void StartMeters(const std::function<bool()>& startMeters);
    void StopPause() { m_setupTimer.stop(); }
    // The pending pause goes along.
    void TakeOverRunOf(CommonTestObject& from) override;
    QTimer& SetupTimer() { return m_setupTimer; }

private:
    float m_sinGendBFS = 0.0f;
    float m_thdNPercentTolerance = 0.0f;
    float m_truePeakUpperTolerance = 0.0f;
    float m_truePeakLowerTolerance = 0.0f;
    QTimer m_setupTimer;
};

// The texts the views show of a measured THD+N (two significant digits)
// and level (six).
QString ThdNText(double thdn);
QString LevelText(double dbfs);
} // namespace OrvAdmin::Ui::Diagnostic
