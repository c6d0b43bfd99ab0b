#pragma once
// The general-purpose inputs and outputs of a device whose four outputs are
// looped back to its inputs: first every input must follow all outputs on
// and then off, then each output in turn must drive its own input and no
// other. A wrong input starts the test again until the restarts are used
// up; the restart count is kept over the object's runs.

#include "diagnostics/CommonTestObject.h"

#include <QtCore/QTimer>
#include <QtCore/QVariantList>

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

namespace OrvAdmin::Ui::Diagnostic
{
class GPIOTestObject : public OrvAdmin::Ui::Diagnostic::CommonTestObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QVariantList gpioCheck READ gpioCheck NOTIFY gpioCheckChanged)
    Q_PROPERTY(QVariantList gpiValue READ gpiValue NOTIFY gpiValueChanged)

public:
    static constexpr std::uint32_t kOutputs = 4;
    // How long the loop is given to follow a switched output.
    static constexpr std::chrono::milliseconds kCheckPause{1000};

    GPIOTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type, const TestEntry* entry,
                   std::chrono::milliseconds checkPause = kCheckPause);
    // A running test switches its outputs off, takes the device out of
    // diagnostics and stores that it no longer runs.
    ~GPIOTestObject() override;

    // One map an output: "gpioCheck" (the output's verdict).
    QVariantList gpioCheck() const;
    // One map an input as last read: "gpiValue".
    QVariantList gpiValue() const;

    // Enters Preparation and switches every output on; the restart count
    // is left as it is.
    void startTest() override;
    void restartTest() override;
    // A running test takes `test_state`, switches its outputs off and reads
    // the inputs once more; a stop without a verdict forgets the verdicts
    // and the inputs.
    void stopTest(ETestState test_state = ETestState::NotStarted) override;

public Q_SLOTS:
    void waitCheckGPOTimeout();

Q_SIGNALS:
    void gpioCheckChanged();
    void gpiValueChanged();

protected:
    // The checks and inputs read so far, the output under check and the
    // pending reading go along.
    void TakeOverRunOf(CommonTestObject& from) override;

private:
    void BeginRun();
    void ReadInputs();
    // Whether there is an input for every output and each reads `level`
    // (every one there is, beyond the outputs too).
    bool AllInputsRead(bool level) const;
    // Whether input `output` alone is on.
    bool OnlyInputOn(std::uint32_t output) const;
    // Switches the previous output off and `m_currentOutput` on.
    void DriveCurrentOutput();

    const std::chrono::milliseconds m_checkPause;
    std::array<ETestState, kOutputs> m_gpioCheck{};
    std::vector<bool> m_gpiValue = std::vector<bool>(kOutputs, false);
    std::uint32_t m_currentOutput = 0;
    bool m_expectedLevel = false;
    QTimer m_checkTimer;
};
} // namespace OrvAdmin::Ui::Diagnostic
