#pragma once
// How the device objects outside the panel family reach a member of their
// alternative of the device's model-specific block. The blocks are looked up
// anew on every access and may be missing: a missing block reads as absent
// (the default given) and takes no writes.

#include "objects/BlockMember.h"
#include "objects/PropertySetter.h"

namespace OrvAdmin::Ui::detail
{
// The plain buffered setter on a member of the object's block: nothing
// without the block or for an equal value; otherwise store, signal, then
// check `modified`.
template <class Object, class Block, class T, class V>
void SetBlockValue(Object& object, Block* block, T Block::*member, const V& value, void (Object::*changed)())
{
    if (block != nullptr && detail::SetAndNotify(object, block->*member, static_cast<T>(value), changed))
        object.checkModified();
}

// A refresh: the entry's value where it differs, with its signal.
template <class Object, class Block, class T>
void RefreshBlockValue(Object& object, Block* edit, const Block* stored, T Block::*member, void (Object::*changed)())
{
    if (stored != nullptr)
        RefreshBlockMember(object, edit, member, stored->*member, changed);
}

// A read: the member while the object is valid and has the block, else
// `absent`.
template <class Block, class T> T ReadBlock(bool valid, const Block* block, T Block::*member, const T& absent)
{
    return valid && block != nullptr ? block->*member : absent;
}
} // namespace OrvAdmin::Ui::detail
