/*
 * Builds one GPIO row from the device's id, type and title and hands both list pointers on to
 * `data` as they are, null included.
 */
#include "entries/GPIOInfoEntry.h"

#include "rest_api/GpioData.h"
#include "uirecords/DeviceData.h"

namespace OrvAdmin::Ui
{
GPIOInfoEntry::GPIOInfoEntry(std::uint64_t position, const DeviceData& device,
                             const std::vector<RestApi::GPIData>* gpi, const std::vector<RestApi::GPOData>* gpo)
    : EntryBase(EntryType::GPIOInfo), data(device.deviceId, device.deviceType, device.title, gpi, gpo),
      index(position)
{
}
} // namespace OrvAdmin::Ui
