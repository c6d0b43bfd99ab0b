#pragma once
// The device list of a whole configuration's entries (ConfigEntries), in
// row order, as the device tree reads it from the data manager; no custom
// attributes. Shared by the device tree's tests and benchmarks over
// generated configurations.

#include "../entries/ConfigEntries.h"

#include "objects/IDeviceDataSource.h"

#include <QtCore/QString>

#include <algorithm>

namespace entrytest
{
class ConfigDevicesSource final : public IDeviceDataSource
{
public:
    explicit ConfigDevicesSource(ConfigEntries& entries) : m_entries(entries)
    {
        for (auto& [id, device] : entries.devices)
            m_devices.push_back(&device);
        std::sort(m_devices.begin(), m_devices.end(),
                  [](const DeviceEntry* a, const DeviceEntry* b) { return a->index < b->index; });
    }
    const Devices& GetDevices() const override { return m_devices; }
    DeviceEntry* FindDevice(const QString& id) const override
    {
        const auto at = m_entries.devices.find(id);
        return at != m_entries.devices.end() ? &at->second : nullptr;
    }
    AbonentEntry* FindAbonent(const QString& id) const override { return m_entries.FindAbonent(id); }
    const CustomAttributes& GetDevAboColumnCustomAttributes() const override { return m_attributes; }
    const CustomAttributes& GetDevAboFilterCustomAttributes() const override { return m_attributes; }
    // No connection rule is asked over a whole configuration.
    bool checkConnect(const QList<quint64>&, quint64, bool, bool, bool) const override { return false; }

private:
    ConfigEntries& m_entries;
    Devices m_devices;
    CustomAttributes m_attributes;
};
} // namespace entrytest
