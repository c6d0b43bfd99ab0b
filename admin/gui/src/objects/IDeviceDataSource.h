#pragma once
// What the device tree, its filters and the entry objects read of the loaded
// devices: the data manager's lists, by reference, so a reader always sees
// the current content (and must keep no iterator across a reload), and its
// look-ups by id. GUI thread only.

#include <QtCore/QList>
#include <QtCore/QtGlobal>

#include <vector>

class QString;

namespace OrvAdmin::Ui
{
class AbonentEntry;
class DeviceEntry;
struct CustomAttributeItem;

class IDeviceDataSource
{
public:
    using Devices = std::vector<DeviceEntry*>;
    using CustomAttributes = std::vector<const CustomAttributeItem*>;

    virtual ~IDeviceDataSource() = default;

    // The device entries in row order: device r is row r of the device tree.
    virtual const Devices& GetDevices() const = 0;
    // Exact, case-sensitive ids; null for an id nothing has.
    virtual DeviceEntry* FindDevice(const QString& id) const = 0;
    virtual AbonentEntry* FindAbonent(const QString& id) const = 0;
    // The device/abonent attributes in column order: attribute i is the
    // column of role `Role::FirstCustom` + i.
    virtual const CustomAttributes& GetDevAboColumnCustomAttributes() const = 0;
    // The filterable ones, in filter order.
    virtual const CustomAttributes& GetDevAboFilterCustomAttributes() const = 0;
    // The connection rule: whether the entries at the addresses `sources`
    // may be connected to the entry at `dest`; unless `checkOnly`, the
    // connection or rearrangement is also requested.
    virtual bool checkConnect(const QList<quint64>& sources, quint64 dest, bool rearrangeSameAbonentSlots,
                              bool checkOnly, bool copySlot) const = 0;
};
} // namespace OrvAdmin::Ui
