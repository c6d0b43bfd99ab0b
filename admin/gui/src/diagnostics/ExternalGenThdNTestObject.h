#pragma once
// The test of one input of a device fed by an external generator: the
// device is prepared for measuring (switched to its headset first for the
// headset input), its input stream test and then the quality meter of its
// measuring abonent go on, and that abonent's first report decides.

#include "diagnostics/TruePeakAndThdNTestHeaderObject.h"

namespace OrvAdmin::Ui::Diagnostic
{
class ExternalGenThdNTestObject : public OrvAdmin::Ui::Diagnostic::TruePeakAndThdNTestHeaderObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString thdn READ thdn NOTIFY thdnChanged)
    Q_PROPERTY(QString dbfs READ dbfs NOTIFY dbfsChanged)
    Q_PROPERTY(OrvAdmin::Ui::Diagnostic::ETestState thdnPassed READ thdnPassed NOTIFY thdnPassedChanged)
    Q_PROPERTY(OrvAdmin::Ui::Diagnostic::ETestState dbfsPassed READ dbfsPassed NOTIFY dbfsPassedChanged)
    Q_PROPERTY(bool networkError READ networkError NOTIFY networkErrorChanged)

public:
    ExternalGenThdNTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                              const TestEntry* entry, bool useHeadset);
    // A running test undoes its set-up and stores that it no longer runs.
    ~ExternalGenThdNTestObject() override;

    QString thdn() const { return ThdNText(m_thdn); }
    QString dbfs() const { return LevelText(m_dbfs); }
    ETestState thdnPassed() const { return Verdict(ThdNPasses(m_thdn)); }
    ETestState dbfsPassed() const { return Verdict(LevelPasses(m_dbfs)); }
    bool networkError() const { return m_networkError; }

    // A stored verdict also undoes the set-up.
    void setTestState(ETestState state, bool storage_write = true) override;
    // Clears the last measurement first.
    void startTest() override;
    // A running test takes `test_state` and undoes its set-up; stopped
    // (NotStarted) it also forgets its measurement, with the signals.
    void stopTest(ETestState test_state = ETestState::NotStarted) override;

public Q_SLOTS:
    void onQualityMetersReceived(const QString& device_id, const QString& abonent_id, double thdn, float in_dbfs,
                                 float out_dbfs, bool network_error);
    virtual void onCommonPreparationFinished();
    void waitSetupTimeout();

Q_SIGNALS:
    void thdnChanged();
    void dbfsChanged();
    void thdnPassedChanged();
    void dbfsPassedChanged();
    void networkErrorChanged();

protected:
    // Switches off what the preparation switched on, in reverse, and takes
    // the device out of diagnostics.
    virtual void CleanUp();
    // The measurement goes along with the pause.
    void TakeOverRunOf(CommonTestObject& from) override;
    // Set by a derived class that undid its own set-up as it went.
    bool m_undoneOnDestruction = false;

private:
    void ForgetMeasurement();
    void SignalMeasurement();
    // The measured signal: the device's input RTP test stream.
    bool StartSignal();

    const bool m_useHeadset;
    double m_thdn = -1.0;
    double m_dbfs = -100.0;
    bool m_networkError = false;
};
} // namespace OrvAdmin::Ui::Diagnostic
