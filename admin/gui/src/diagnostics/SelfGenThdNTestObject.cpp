/*
 * Switches on the quality meter and then the tone of one and the same device for a THD+N run, and
 * takes both back in the reverse order on clean-up, which the destructor may also start for a run
 * still going.
 */
#include "diagnostics/SelfGenThdNTestObject.h"

#include "diagnostics/DeviceDiagnosticManager.h"

#include <utility>

namespace OrvAdmin::Ui::Diagnostic
{
SelfGenThdNTestObject::SelfGenThdNTestObject(DeviceDiagnosticManager& manager, QString deviceId, ETestType type,
                                             const TestEntry* entry)
    : ExternalGenThdNTestObject(manager, std::move(deviceId), type, entry, false)
{
}

SelfGenThdNTestObject::~SelfGenThdNTestObject()
{
    if (!Running() || !UndoesSetUpOnDestruction())
        return;
    // Named with its class, so the call is bound to this version and not looked up virtually
    // during destruction.
    SelfGenThdNTestObject::CleanUp();
    StoreAbandonedRun();
    m_undoneOnDestruction = true;
}

void SelfGenThdNTestObject::onCommonPreparationFinished()
{
    // The device's own tone needs no pause before the meter.
    StartMeters([this] {
        // The tone is requested only when the meter call returned true.
        DeviceDiagnosticManager& manager = Manager();
        return manager.SetDeviceQualityMeter(DeviceId(), true) &&
               manager.SetDeviceTestMode(DeviceId(), OrvanelCommon::Ui::ETestMode::Tone, GeneratorLevel(), 0);
    });
}

void SelfGenThdNTestObject::CleanUp()
{
    // No result is looked at here, so one failed call does not keep the later ones from being
    // made.
    DeviceDiagnosticManager& manager = Manager();
    StopPause();
    // Level 1: the generator keeps its level.
    (void)manager.SetDeviceTestMode(DeviceId(), OrvanelCommon::Ui::ETestMode::Off, 1, 0);
    (void)manager.SetDeviceQualityMeter(DeviceId(), false);
    (void)manager.SetDeviceInDiagnostics(DeviceId(), false);
    SetStep(TestStep::Idle);
}
} // namespace OrvAdmin::Ui::Diagnostic
