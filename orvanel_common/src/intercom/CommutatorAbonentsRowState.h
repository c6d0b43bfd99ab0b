#pragma once
// The state of one abonent row of a commutator matrix panel (VX-632): the
// side of the row, the page it shows and its pages.

#include <cstdint>
#include <optional>
#include <vector>

#include "intercom/PanelSettingsTypes.h"
#include "intercom/Vx6xxPageInfo.h"
#include "json/JsonValue.h"

namespace RestApi
{
struct RecordFields;
}

namespace OrvanelCommon
{
struct CommutatorAbonentsRowState
{
    SelectorSlotType SlotType = SelectorSlotType::Source;
    std::optional<std::uint32_t> SelectedPageNumber;
    std::optional<std::vector<Vx6xxPageInfo>> Pages;

    // "SlotType" always (the empty text for a value without a row); the
    // others when set.
    void ToJson(JSON::Value& value) const;
    // "SlotType" with the default "Source" (an unknown text gives Source);
    // "SelectedPageNumber" set when it is an unsigned 32-bit integer; "Pages"
    // set when the key is present (then read element by element, stopping at
    // the first element that cannot be read), empty otherwise. Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const CommutatorAbonentsRowState& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
