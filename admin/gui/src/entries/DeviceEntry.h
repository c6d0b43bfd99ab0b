#pragma once
// A device with its abonents and the flags its type fixes.

#include "entries/AbonentEntry.h"
#include "entries/EntryBase.h"
#include "entries/ObjectEntry.h"
#include "uirecords/DeviceData.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <boost/container/stable_vector.hpp>

#include <cstdint>
#include <optional>

namespace OrvAdmin::Ui
{
class DeviceEntry : public IntercomBaseEntry, public ObjectEntry
{
public:
    DeviceEntry(DeviceData data, DeviceStateData networkState, std::uint64_t index);

    std::optional<SignalDirection> GetDirection() const override;

    DeviceData data;
    DeviceStateData networkState;
    boost::container::stable_vector<AbonentEntry> abonents;
    const std::uint64_t index;
    // Fixed by the device type for the entry's life.
    const bool isVx6xx;
    const bool isVx612Like;
    const bool isGatewayDevice;
    const bool alwaysOneAbonent;
    const bool headsetCapable;
    const bool isVx616S;
    QList<QString> customAttributeValues;
    std::optional<int> diagTestState;
    bool usedInAutomation = false;

    // Titles and the device kinds they depend on.
    QString GetTitleOrId() const;
    // A trunk that is master of a proxy operation: its abonents speak for
    // the parties behind the proxy.
    bool IsMasterProxyTrunk() const;
};
} // namespace OrvAdmin::Ui
