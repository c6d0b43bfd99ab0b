#pragma once
// How the device-specific abonent objects reach their block of the abonent's
// settings. The block is looked up anew on every access, in the edit buffer
// and in the entry, never kept as a pointer: a notification may replace the
// entry's record under the object. A block that is missing (the record holds
// another alternative) reads as an empty block, and writes into a missing
// edit block are dropped.

#include "objects/PropertySetter.h"
#include "uirecords/AbonentData.h"

#include <cstddef>
#include <variant>

namespace OrvAdmin::Ui::detail
{
template <std::size_t Index> using AbonentBlock = std::variant_alternative_t<Index, AbonentSpecificData>;

// Null when the record holds another alternative.
template <std::size_t Index> AbonentBlock<Index>* FindAbonentBlock(AbonentSettingsData& data)
{
    return std::get_if<Index>(&data.specific);
}

// The record's block, or an empty one when it holds another alternative or
// there is no record (`data` null: the entry is gone).
template <std::size_t Index> const AbonentBlock<Index>& AbonentBlockOrEmpty(const AbonentSettingsData* data)
{
    static const AbonentBlock<Index> kAbsent{};
    const AbonentBlock<Index>* block = data != nullptr ? std::get_if<Index>(&data->specific) : nullptr;
    return block != nullptr ? *block : kAbsent;
}

// A QML write into a block member: nothing without the block or for an equal
// value; otherwise store, signal, and let the object compare with its entry.
template <class Object, class Block, class T>
void SetAbonentBlockMember(Object& object, Block* block, T Block::*member, const T& value, void (Object::*changed)())
{
    if (block != nullptr && SetAndNotify(object, block->*member, value, changed))
        object.checkModified();
}

// A refresh (or reset) of a block member from the entry's block: nothing
// without the edit block; a different value is stored and signalled.
template <class Object, class Block, class T>
void RestoreAbonentBlockMember(Object& object, Block* block, T Block::*member, const Block& stored,
                               void (Object::*changed)())
{
    if (block != nullptr)
        SetAndNotify(object, block->*member, stored.*member, changed);
}
} // namespace OrvAdmin::Ui::detail
