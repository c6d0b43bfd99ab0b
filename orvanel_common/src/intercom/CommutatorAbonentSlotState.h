#pragma once
// The slot change of one commutator abonent.

#include <cstdint>
#include <optional>
#include <string>

#include "intercom/PanelSettingsTypes.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;
}

namespace OrvanelCommon
{
struct CommutatorAbonentSlotState
{
    SelectorSlotType SlotType = SelectorSlotType::Source;
    std::wstring AbonentId;
    std::optional<std::uint32_t> NewSlot;
    std::optional<std::uint32_t> RemovedSlot;

    // Adds "SlotType" (text) and "AbonentId"; the slots when set.
    void ToJson(JSON::Value& value) const;
    // "SlotType" (Source when missing or unknown), "AbonentId"; each slot set
    // when its member is an unsigned 32-bit integer. Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const CommutatorAbonentSlotState& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
