#pragma once
// The DECT board's test, judged by the administrator: the common start puts
// the device into diagnostics and enters Preparation, the view sets the
// verdict. What it adds to the common object is the end of a run: a stop
// stores the state it ends in (Not started for the view's Stop, or another
// test starting), and an object that goes while the test is still prepared
// or in progress (another device shown, the panel closed) takes the device
// out of diagnostics and says that the test no longer runs, which nobody
// else would.
// It adds no member QML sees, so it has no meta-object of its own: the view
// sees the common test object.

#include "diagnostics/CommonTestObject.h"

namespace OrvAdmin::Ui::Diagnostic
{
class DectTestObject : public OrvAdmin::Ui::Diagnostic::CommonTestObject
{
public:
    using CommonTestObject::CommonTestObject;
    // A running test takes the device out of diagnostics if its start put
    // it in and nothing has taken it out since, and stores that it no
    // longer runs.
    ~DectTestObject() override;
    DectTestObject(const DectTestObject&) = delete;
    DectTestObject& operator=(const DectTestObject&) = delete;

    void startTest() override;
    void restartTest() override;
    void stopTest(ETestState test_state = ETestState::NotStarted) override;

protected:
    void TakeOverRunOf(CommonTestObject& from) override;

private:
    // This object's start has put the device into diagnostics and no stop
    // has taken it out yet (a verdict leaves it in).
    bool m_holdsDiagnostics = false;
};
} // namespace OrvAdmin::Ui::Diagnostic
