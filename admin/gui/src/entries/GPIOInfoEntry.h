#pragma once
// The general-purpose inputs and outputs of one device, one row of the GPIO
// view.

#include "entries/EntryBase.h"
#include "uirecords/GpioValueItem.h"

#include <cstdint>
#include <vector>

namespace RestApi
{
struct GPIData;
struct GPOData;
} // namespace RestApi

namespace OrvAdmin::Ui
{
struct DeviceData;

class GPIOInfoEntry : public EntryBase
{
public:
    // Either list may be missing (the device has no inputs or no outputs).
    GPIOInfoEntry(std::uint64_t index, const DeviceData& device, const std::vector<RestApi::GPIData>* gpi,
                  const std::vector<RestApi::GPOData>* gpo);

    GPIOInfoData data;
    // The position in its owner's list, which is its row in the models;
    // the owner renumbers the ones behind an erased element.
    std::uint64_t index;

    // The device's title, or its id while it has none.
    QString GetDeviceTitleOrId() const;
};
} // namespace OrvAdmin::Ui
