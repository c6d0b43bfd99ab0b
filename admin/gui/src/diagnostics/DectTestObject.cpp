#include "diagnostics/DectTestObject.h"

#include "diagnostics/DeviceDiagnosticManager.h"

#include <utility>

namespace OrvAdmin::Ui::Diagnostic
{
DectTestObject::~DectTestObject()
{
    if (!Running() || !UndoesSetUpOnDestruction())
        return;
    // A stop has already sent this, or the run was stored by an object
    // before this one: the flag is not this object's to switch.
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
    // The common stop takes a running test's device out of diagnostics.
    if (Running())
        m_holdsDiagnostics = false;
    CommonTestObject::stopTest(test_state);
}

void DectTestObject::TakeOverRunOf(CommonTestObject& from)
{
    m_holdsDiagnostics = std::exchange(static_cast<DectTestObject&>(from).m_holdsDiagnostics, false);
}
} // namespace OrvAdmin::Ui::Diagnostic
