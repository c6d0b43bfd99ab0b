#pragma once
// What the state machine editor reads of the loaded configuration: the
// devices and abonents, and the connection rule its connect actions ask
// (`checkConnect` of the device data source). GUI thread only.

#include "objects/IDeviceDataSource.h"

namespace OrvAdmin::Ui
{
class IAutomationStateMachineEditDataSource : public IDeviceDataSource
{
};
} // namespace OrvAdmin::Ui
