#include "entries/TrunkStateEntry.h"

#include "objects/OrvBaseObject.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/TrunkState.h"

namespace OrvAdmin::Ui
{
namespace
{
TrunkLinkStates LinkStatesFromRest(const RestApi::TrunkStatus& status)
{
    const auto& table = OrvanelCommon::Ui::DeviceConnectionStateTable();
    TrunkLinkStates states;
    states.overall = table.Convert(status.overallLinkState);
    states.a1 = table.Convert(status.linkStateA1);
    states.a2 = table.Convert(status.linkStateA2);
    states.b1 = table.Convert(status.linkStateB1);
    states.b2 = table.Convert(status.linkStateB2);
    return states;
}
} // namespace

TrunkStateEntry::TrunkStateEntry(const RestApi::TrunkState& state)
    : EntryBase(EntryType::TrunkState),
      data(state.config),
      linkStates(LinkStatesOf(state))
{
}

std::array<TrunkLinkStates, 2> TrunkStateEntry::LinkStatesOf(const RestApi::TrunkState& state)
{
    return {LinkStatesFromRest(state.status.x), LinkStatesFromRest(state.status.y)};
}

TrunkStateEntry::~TrunkStateEntry()
{
    // The object's parts read this entry as the object does; the object
    // itself is invalidated by the object link right after this body.
    if (object != nullptr)
        for (OrvBaseObject* part : object->findChildren<OrvBaseObject*>())
            part->Invalidate();
}
} // namespace OrvAdmin::Ui
