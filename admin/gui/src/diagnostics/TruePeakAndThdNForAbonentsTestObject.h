#pragma once
// The test of the line, AES or Dante boards of a VX-604: every abonent of
// the boards plays a tone (through a stub, or looped back over the relay)
// and measures it; an abonent that fails is measured again until its
// restarts are used up, and the test passes once every abonent has passed.

#include "diagnostics/TruePeakAndThdNTestHeaderObject.h"

#include <QtCore/QVariantList>

#include <map>
#include <vector>

namespace OrvAdmin::Ui::Diagnostic
{
class TruePeakAndThdNForAbonentsTestObject : public OrvAdmin::Ui::Diagnostic::TruePeakAndThdNTestHeaderObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QVariantList abonentsCheck READ abonentsCheck NOTIFY abonentsCheckChanged)
    Q_PROPERTY(bool useStubs READ useStubs WRITE setUseStubs NOTIFY useStubsChanged)
    Q_PROPERTY(bool visibleStubsRelaySwitch READ visibleStubsRelaySwitch CONSTANT)

public:
    // How the tone gets back to the abonent.
    enum class StubMode
    {
        Switchable = 0, // stubs or relay, as the administrator chooses
        Stubs = 1,
        Relay = 2,
    };

    // The abonents are those the catalogue names for the device and test
    // now; they stay the same for the object's life.
    TruePeakAndThdNForAbonentsTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                                         const TestEntry* entry, StubMode stubMode);
    // A running test undoes its set-up and stores that it no longer runs.
    ~TruePeakAndThdNForAbonentsTestObject() override;

    // One map an abonent, by id: "abonentId", "thdn", "dBFS", "thdnPassed",
    // "dBFSPassed", "networkError", "startCount".
    QVariantList abonentsCheck() const;
    bool useStubs() const { return m_useStubs; }
    bool visibleStubsRelaySwitch() const { return m_stubMode == StubMode::Switchable; }

    // Clears every abonent's measurement first.
    void startTest() override;
    // A running test takes `test_state` and undoes its set-up; a stop
    // without a verdict also forgets the measurements.
    void stopTest(ETestState test_state = ETestState::NotStarted) override;

public Q_SLOTS:
    // Only where the administrator may choose.
    void setUseStubs(bool use);
    void onQualityMetersReceived(const QString& device_id, const QString& abonent_id, double thdn, float in_dbfs,
                                 float out_dbfs, bool network_error);
    void onCommonPreparationFinished();
    void waitSetupTimeout();

Q_SIGNALS:
    void abonentsCheckChanged();
    void useStubsChanged();

protected:
    // The abonents' results and the stub choice go along with the pause.
    void TakeOverRunOf(CommonTestObject& from) override;

private:
    struct AbonentResult
    {
        double thdn = -1.0;
        double dbfs = -100.0;
        bool networkError = false;
        unsigned int startCount = 0;
        ETestState thdnPassed = ETestState::NotStarted;
        ETestState dBFSPassed = ETestState::NotStarted;

        bool Passed() const
        {
            return thdnPassed == ETestState::Passed && dBFSPassed == ETestState::Passed && !networkError;
        }
    };

    void ForgetMeasurements();
    void CleanUp();

    const StubMode m_stubMode;
    bool m_useStubs;
    // Ordered by id, as the view lists them.
    std::map<QString, AbonentResult> m_results;
    std::vector<QString> m_abonentIds;
};
} // namespace OrvAdmin::Ui::Diagnostic
