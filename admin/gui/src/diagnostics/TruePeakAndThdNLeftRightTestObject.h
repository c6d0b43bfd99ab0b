#pragma once
// The test of a stereo output: the device's measuring abonent plays a tone
// (through the headset for the panels' headset and line outputs) and the
// two test-point abonents the administrator chose measure the left and
// right channel; the first report of each side decides. The test points
// are kept in this workstation's local test settings.

#include "diagnostics/TruePeakAndThdNTestHeaderObject.h"

namespace OrvAdmin::Ui::Diagnostic
{
class TruePeakAndThdNLeftRightTestObject : public OrvAdmin::Ui::Diagnostic::TruePeakAndThdNTestHeaderObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString leftAbonentId READ leftAbonentId WRITE setLeftAbonentId NOTIFY leftAbonentIdChanged)
    Q_PROPERTY(QString rightAbonentId READ rightAbonentId WRITE setRightAbonentId NOTIFY rightAbonentIdChanged)
    Q_PROPERTY(QString thdnLeft READ thdnLeft NOTIFY thdnLeftChanged)
    Q_PROPERTY(QString thdnRight READ thdnRight NOTIFY thdnRightChanged)
    Q_PROPERTY(QString dbfsLeft READ dbfsLeft NOTIFY dbfsLeftChanged)
    Q_PROPERTY(QString dbfsRight READ dbfsRight NOTIFY dbfsRightChanged)
    Q_PROPERTY(OrvAdmin::Ui::Diagnostic::ETestState thdnPassedLeft READ thdnPassedLeft NOTIFY thdnPassedLeftChanged)
    Q_PROPERTY(OrvAdmin::Ui::Diagnostic::ETestState thdnPassedRight READ thdnPassedRight NOTIFY thdnPassedRightChanged)
    Q_PROPERTY(OrvAdmin::Ui::Diagnostic::ETestState dbfsPassedLeft READ dbfsPassedLeft NOTIFY dbfsPassedLeftChanged)
    Q_PROPERTY(OrvAdmin::Ui::Diagnostic::ETestState dbfsPassedRight READ dbfsPassedRight NOTIFY dbfsPassedRightChanged)
    Q_PROPERTY(bool networkErrorLeft READ networkErrorLeft NOTIFY networkErrorLeftChanged)
    Q_PROPERTY(bool networkErrorRight READ networkErrorRight NOTIFY networkErrorRightChanged)

public:
    // The test points are read from the local test settings under the two
    // keys.
    TruePeakAndThdNLeftRightTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                                       const TestEntry* entry, QString leftAbonentKey, QString rightAbonentKey,
                                       bool useHeadset);
    // A running test undoes its set-up at once, without the pause before
    // the headset goes off, and stores that it no longer runs.
    ~TruePeakAndThdNLeftRightTestObject() override;

    QString leftAbonentId() const { return m_left.abonentId; }
    QString rightAbonentId() const { return m_right.abonentId; }
    QString thdnLeft() const { return ThdNText(m_left.thdn); }
    QString thdnRight() const { return ThdNText(m_right.thdn); }
    QString dbfsLeft() const { return LevelText(m_left.dbfs); }
    QString dbfsRight() const { return LevelText(m_right.dbfs); }
    ETestState thdnPassedLeft() const { return Verdict(ThdNPasses(m_left.thdn)); }
    ETestState thdnPassedRight() const { return Verdict(ThdNPasses(m_right.thdn)); }
    ETestState dbfsPassedLeft() const { return Verdict(LevelPasses(m_left.dbfs)); }
    ETestState dbfsPassedRight() const { return Verdict(LevelPasses(m_right.dbfs)); }
    bool networkErrorLeft() const { return m_left.networkError; }
    bool networkErrorRight() const { return m_right.networkError; }

    // A stored state ends the run: the set-up is undone first (with the
    // headset pause) and the state taken at its end; an unstored one is
    // only set.
    void setTestState(ETestState state, bool storage_write = true) override;
    void startTest() override;
    // Each side takes its first report of the new run.
    void restartTest() override;
    // Ends a running test as a stored state does; stopped (NotStarted) it
    // also forgets both sides' measurements, with the signals.
    void stopTest(ETestState test_state = ETestState::NotStarted) override;

public Q_SLOTS:
    void setLeftAbonentId(const QString& abonent_id, bool storage_write = true);
    void setRightAbonentId(const QString& abonent_id, bool storage_write = true);
    void onQualityMetersReceived(const QString& device_id, const QString& abonent_id, double thdn, float in_dbfs,
                                 float out_dbfs, bool network_error);
    void onCommonPreparationFinished();
    void waitSetupTimeout();

Q_SIGNALS:
    void leftAbonentIdChanged();
    void rightAbonentIdChanged();
    void thdnLeftChanged();
    void thdnRightChanged();
    void dbfsLeftChanged();
    void dbfsRightChanged();
    void thdnPassedLeftChanged();
    void thdnPassedRightChanged();
    void dbfsPassedLeftChanged();
    void dbfsPassedRightChanged();
    void networkErrorLeftChanged();
    void networkErrorRightChanged();

protected:
    // The sides' measurements and a requested end go along with the pause.
    void TakeOverRunOf(CommonTestObject& from) override;

private:
    // The measured signal: the device's tone at the generator level.
    bool StartSignal();

    struct Side
    {
        QString abonentId;
        double thdn = -1.0;
        double dbfs = -100.0;
        bool networkError = false;
        bool received = false;
    };

    void ForgetMeasurements();
    void SignalLeft();
    void SignalRight();
    bool Passes(const Side& side) const;
    void RequestFinish(ETestState state);
    void CleanUp(bool switchBack);
    void FinishTest();

    const QString m_leftAbonentKey;
    const QString m_rightAbonentKey;
    const bool m_useHeadset;
    ETestState m_requestedState = ETestState::NotStarted;
    bool m_finishRequested = false;
    Side m_left;
    Side m_right;
};
} // namespace OrvAdmin::Ui::Diagnostic
