#pragma once
// A trunk and the state of its links, as the trunk list keeps it: the trunk
// record, then the link states of side X (this system) and of side Y (the
// partner). Its QML object is made through the factory the caller hands to
// `GetObject` and turns not valid when the entry dies.

#include "entries/EntryBase.h"
#include "entries/ObjectEntry.h"
#include "qtsupport/UiEnums.h"
#include "uirecords/TrunkData.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace RestApi
{
struct TrunkState;
}

namespace OrvAdmin::Ui
{
// The links of one end: the end as a whole, and servers A and B over each
// of their two networks.
struct TrunkLinkStates
{
    using State = OrvanelCommon::Ui::DeviceConnectionState;

    State overall = State::NotConfigured;
    State a1 = State::NotConfigured;
    State a2 = State::NotConfigured;
    State b1 = State::NotConfigured;
    State b2 = State::NotConfigured;

    bool operator==(const TrunkLinkStates& other) const = default;
};

class TrunkStateEntry : public EntryBase, public ObjectEntry
{
public:
    static constexpr std::size_t kSideX = 0;
    static constexpr std::size_t kSideY = 1;

    // The server's link states pass through the interface table: a value
    // it lacks reads NotConfigured.
    explicit TrunkStateEntry(const RestApi::TrunkState& state);
    // The link states of both ends as the entry holds them, side X first.
    static std::array<TrunkLinkStates, 2> LinkStatesOf(const RestApi::TrunkState& state);
    // The object's parts (its data, side and status objects) turn not valid
    // together with the object, before any of this entry is gone.
    ~TrunkStateEntry() override;

    TrunkData data;
    // Side X (kSideX) then side Y (kSideY).
    std::array<TrunkLinkStates, 2> linkStates;
    // Its row in the trunk list, which renumbers the rows behind one it
    // removes; 0 for a trunk in no list.
    std::uint64_t row = 0;
};
} // namespace OrvAdmin::Ui
