#pragma once
// What the GPIO table reads of the loaded configuration, and how it sends a
// changed input or output. The outcome of a send arrives as the server's
// GPI or GPO change notification. GUI thread only.

#include "objects/IUserFiltersDataSource.h"
#include "uirecords/GpioValueItem.h"

#include <vector>

class QString;

namespace OrvAdmin::Ui
{
class GPIOInfoEntry;

class IGPIOInfoSource : public IUserFiltersDataSource
{
public:
    using Entries = std::vector<GPIOInfoEntry*>;

    // One entry per device with inputs or outputs, in row order (an entry's
    // `index` is its position).
    virtual const Entries& GetGPIOInfoEntries() const = 0;
    virtual void SendGpi(const QString& deviceId, const GpioValueItem& item) = 0;
    virtual void SendGpoList(const QString& deviceId, const std::vector<GpioValueItem>& items) = 0;
    virtual void SendGpo(const QString& deviceId, const GpioValueItem& item) = 0;
};
} // namespace OrvAdmin::Ui
