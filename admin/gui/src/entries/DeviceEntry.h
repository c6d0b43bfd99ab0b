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
#include <string>

namespace OrvAdmin::Ui
{
class DeviceEntry : public IntercomBaseEntry, public ObjectEntry
{
public:
    DeviceEntry(DeviceData data, DeviceStateData networkState, std::uint64_t index);

    std::optional<SignalDirection> GetDirection() const override;

    // Appends the abonent of `record`, an abonent of this device's record
    // whose id is `deviceRecordId` (the device id then shares this entry's
    // text); its index is its place in the list.
    AbonentEntry& AppendAbonent(const RestApi::Abonent& record, const std::wstring& deviceRecordId);

    DeviceData data;
    DeviceStateData networkState;
    boost::container::stable_vector<AbonentEntry> abonents;
    // The position in its owner's list, which is its row in the models;
    // the owner renumbers the ones behind an erased element.
    std::uint64_t index;
    // Fixed by the device type for the entry's life: the server's number for
    // the type (0 for a type the server has no number for) and the kinds,
    // each by the common library's rule for that number (one abonent: the
    // panels and the desktop client).
    const std::int32_t serverType;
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
    // A VX-6xx panel emulated by a desktop program rather than a real panel.
    bool IsVx6xxDeviceEmulator() const;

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
    // Each returns whether the stored value changed; a changed aggregate is
    // announced on the device's object.
    bool UpdateVuIcon();
    bool UpdateTestModeAggregated();
    bool UpdatePflTypeAggregated();
    // The channel gain of largest magnitude (sign kept) over the device's
    // connections; invalid when there is none or every gain is 0.
    QVariant GetMaxAbsGain(const CachedValue& cache) const;
    // The device, its abonents, slots and nodes: used by a state machine
    // through a member of one of their connections.
    void UpdateUsedInAutomation();
    // A media server offering no service, logging or a generator.
    bool IsServiceDevice() const;

    // Work error (EntryState.cpp).
    // The redundancy state of the servers: mode 2 means redundancy is
    // configured; the client is connected to server A (role 0) or B (role 1).
    struct ServerState
    {
        int redundancyMode = 0;
        int connectedRole = -1;
    };
    // Recomputes the device's own lines and the shown text (own lines and
    // the abonents' merged in); true when the shown flag or text changed.
    bool UpdateWorkError(const ServerState& server);
    // Rebuilds the shown text from the device's own lines and its abonents'
    // work errors; any number of merges give the same text. True when the
    // shown flag or text changed.
    bool MergeAbonentWorkErrors();
    // The device's own work error lines, kept apart from the merged text in
    // `data`.
    bool ownWorkError = false;
    QString ownWorkErrorDesc;

    // Item-model data (EntryDataDevice.cpp).
    QVariant GetData(unsigned int role, unsigned int levelsUp, bool asText) const override;
};
} // namespace OrvAdmin::Ui
