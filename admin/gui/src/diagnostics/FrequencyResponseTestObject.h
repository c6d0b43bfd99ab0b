#pragma once
// The frequency response of the line boards of a VX-604: every line abonent
// plays a tone at the reference frequency, then at the low and at the high
// one, and the levels the server reads at the low and high frequencies must
// lie within the tolerances of the level at the reference. An abonent out of
// tolerance (or without a reading) is read again until its restarts are
// used up.

#include "diagnostics/CommonTestObject.h"

#include <QtCore/QTimer>
#include <QtCore/QVariantList>

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

namespace OrvAdmin::Ui::Diagnostic
{
class FrequencyResponseTestObject : public OrvAdmin::Ui::Diagnostic::CommonTestObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(uint refSinGenFreq READ refSinGenFreq CONSTANT)
    Q_PROPERTY(uint sinGenFreqLow READ sinGenFreqLow WRITE setSinGenFreqLow NOTIFY sinGenFreqLowChanged)
    Q_PROPERTY(uint sinGenFreqHigh READ sinGenFreqHigh WRITE setSinGenFreqHigh NOTIFY sinGenFreqHighChanged)
    Q_PROPERTY(float sinGendBFS READ sinGendBFS WRITE setSinGendBFS NOTIFY sinGendBFSChanged)
    Q_PROPERTY(float freqUpperTolerance READ freqUpperTolerance WRITE setFreqUpperTolerance NOTIFY
                   freqUpperToleranceChanged)
    Q_PROPERTY(float freqLowerTolerance READ freqLowerTolerance WRITE setFreqLowerTolerance NOTIFY
                   freqLowerToleranceChanged)
    Q_PROPERTY(QVariantList abonentsCheck1 READ abonentsCheck1 NOTIFY abonentsCheck1Changed)
    Q_PROPERTY(QVariantList abonentsCheck2 READ abonentsCheck2 NOTIFY abonentsCheck2Changed)
    Q_PROPERTY(QVariantList abonentsCheck3 READ abonentsCheck3 NOTIFY abonentsCheck3Changed)
    Q_PROPERTY(bool useStubs READ useStubs WRITE setUseStubs NOTIFY useStubsChanged)

public:
    // How long a tone plays before its level is read.
    static constexpr std::chrono::milliseconds kSetupPause{2000};

    // The tolerances and frequencies come from `entry` when it is a
    // frequency response entry (else they are 0, the reference 1000 Hz);
    // the abonents are those the catalogue names for the device now.
    FrequencyResponseTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                                const TestEntry* entry, std::chrono::milliseconds setupPause = kSetupPause);
    // A running test undoes its set-up and stores that it no longer runs.
    ~FrequencyResponseTestObject() override;

    uint refSinGenFreq() const { return m_entry.refSinGenFreq; }
    uint sinGenFreqLow() const { return m_entry.sinGenFreqLow; }
    uint sinGenFreqHigh() const { return m_entry.sinGenFreqHigh; }
    float sinGendBFS() const { return m_entry.sinGendBFS; }
    float freqUpperTolerance() const { return m_entry.freqUpperTolerance; }
    float freqLowerTolerance() const { return m_entry.freqLowerTolerance; }
    // One map an abonent, by id: "abonentId", "dBFS", "dBFSPassed".
    QVariantList abonentsCheck1() const { return CheckRows(0); }
    QVariantList abonentsCheck2() const { return CheckRows(1); }
    QVariantList abonentsCheck3() const { return CheckRows(2); }
    bool useStubs() const { return m_useStubs; }

    // Clears every reading first.
    void startTest() override;
    // A running test takes `test_state` and undoes its set-up; a stop
    // without a verdict also forgets the readings.
    void stopTest(ETestState test_state = ETestState::NotStarted) override;

public Q_SLOTS:
    void setSinGenFreqLow(uint32_t freq);
    void setSinGenFreqHigh(uint32_t freq);
    // Each stores a different value (a NaN always differs) and signals it.
    void setSinGendBFS(float dbfs);
    void setFreqUpperTolerance(float tolerance);
    void setFreqLowerTolerance(float tolerance);
    void setUseStubs(bool use);
    // The description, frequencies, level and tolerances of the held
    // configuration's entry, each signalled when it changes; the reference
    // frequency stays. Nothing without an entry.
    void resetConfig() override;
    void applyConfig() override;
    void onCommonPreparationFinished();
    void waitSetupTimeout();

Q_SIGNALS:
    void sinGenFreqLowChanged();
    void sinGenFreqHighChanged();
    void sinGendBFSChanged();
    void freqUpperToleranceChanged();
    void freqLowerToleranceChanged();
    void abonentsCheck1Changed();
    void abonentsCheck2Changed();
    void abonentsCheck3Changed();
    void useStubsChanged();

protected:
    // The checks made so far, the check under way and its pause go along.
    void TakeOverRunOf(CommonTestObject& from) override;

private:
    static constexpr std::size_t kChecks = 3;

    struct CheckResult
    {
        double value = -100.0;
        ETestState state = ETestState::NotStarted;
        unsigned int count = 0;
    };
    using AbonentChecks = std::array<CheckResult, kChecks>;

    QVariantList CheckRows(std::size_t check) const;
    void SignalCheck(std::size_t check);
    void ForgetReadings();
    // Plays the tone of `check`; false (and the test ended) when it could
    // not be asked for.
    bool StartCheck(std::size_t check);
    void MeasureCheck(std::size_t check);
    void TonesOff();
    void CleanUp();

    FrequencyResponseTestEntry m_entry;
    const std::chrono::milliseconds m_setupPause;
    // Ordered by id, as the view lists them.
    std::map<QString, AbonentChecks> m_results;
    std::vector<QString> m_abonentIds;
    bool m_useStubs = true;
    std::size_t m_checkIndex = 0;
    QTimer m_setupTimer;
};
} // namespace OrvAdmin::Ui::Diagnostic
