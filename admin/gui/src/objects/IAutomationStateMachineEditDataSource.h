#pragma once
// What the state machine editor reads of the loaded configuration: the
// devices and abonents (with the connection rule its connect actions ask,
// `checkConnect`), the GPIO entries, the intercom connections with their
// automation ids, and the server's automation catalogues. All of it by
// reference to the manager's current lists, so an open editor follows every
// change. GUI thread only.

#include "objects/IAutomationCapabilitiesDataSource.h"
#include "objects/IDeviceDataSource.h"
#include "objects/IGPIOInfoSource.h"
#include "objects/IIcomConnDataSource.h"

namespace OrvAdmin::Ui
{
class IAutomationStateMachineEditDataSource : public IDeviceDataSource,
                                              public IGPIOInfoSource,
                                              public IIcomConnDataSource,
                                              public IAutomationCapabilitiesDataSource
{
};
} // namespace OrvAdmin::Ui
