#include "diagnostics/DectTestObject.h"

#include "diagnostics/DeviceDiagnosticManager.h"

#include <utility>

namespace OrvAdmin::Ui::Diagnostic
{
DectTestObject::~DectTestObject()
{
    if (!Running() || !UndoesSetUpOnDestruction())
        return;
    // Only if this object's start put the device in: a stop may have taken
    // it out already, and a run stored by an earlier object is not this
    // one's to end on the device.
    if (m_holdsDiagnostics)
        (void)Manager().SetDeviceInDiagnostics(DeviceId(), false);
    StoreAbandonedRun();
}

void DectTestObject::startTest()
{
    CommonTestObject::startTest();
    m_holdsDiagnostics = true;
}

void DectTestObject::restartTest()
{
    CommonTestObject::restartTest();
    m_holdsDiagnostics = true;
}

void DectTestObject::stopTest(ETestState test_state)
{
    // The common stop takes a running test's device out of diagnostics;
    // the state it ends in is stored here, as nothing else would say that
    // the test stopped (the view's Stop only stops it).
    if (!Running())
        return;
    m_holdsDiagnostics = false;
    CommonTestObject::stopTest(test_state);
    setTestState(test_state);
}

void DectTestObject::TakeOverRunOf(CommonTestObject& from)
{
    m_holdsDiagnostics = std::exchange(static_cast<DectTestObject&>(from).m_holdsDiagnostics, false);
}
} // namespace OrvAdmin::Ui::Diagnostic
