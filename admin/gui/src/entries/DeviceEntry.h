#pragma once
// A device with its abonents and the flags its type fixes.

#include "entries/AbonentEntry.h"
#include "entries/EntryBase.h"
#include "entries/ObjectEntry.h"
#include "uirecords/DeviceData.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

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

    // Derived values over the abonents and their connections.
    // A value computed on demand and kept until marked dirty again; the
    // const query fills it.
    struct CachedValue
    {
        mutable QVariant value;
        mutable bool dirty = true;
        // The role the value answers: ChannelInGain or ChannelOutGain.
        int role = 0;
    };
    // The largest channel gains.
    CachedValue inGainCache{{}, true, static_cast<int>(Role::ChannelInGain)};
    CachedValue outGainCache{{}, true, static_cast<int>(Role::ChannelOutGain)};
    // Each returns whether the stored value changed.
    bool UpdateVuIcon();
    bool UpdateTestModeAggregated();
    bool UpdatePflTypeAggregated();
    // The channel gain of largest magnitude (sign kept) over the device's
    // connections; invalid when there is none but 0.
    QVariant GetMaxAbsGain(const CachedValue& cache) const;
    // The device, its abonents, slots and nodes: used by a state machine
    // through a member of one of their connections.
    void UpdateUsedInAutomation();
    // A media server offering no service, logging or a generator.
    bool IsServiceDevice() const;
};
} // namespace OrvAdmin::Ui
