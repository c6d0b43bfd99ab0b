#pragma once
// The two steps the small objects over one block of a device object's edit
// buffer share (codec parameters, screensaver). The block is looked up anew
// on every call and may be missing: the device's codec or type may have
// changed under the object, and a missing block reads as absent.

#include "objects/UnsignedValueCheck.h"

namespace OrvAdmin::Ui::detail
{
// A QML write: nothing without the block or for an equal value; otherwise
// store it, signal the property, then ask the owner to check `modified`.
template <class Object, class Block, class T, class V>
void SetBlockMember(Object& object, Block* block, T Block::*member, const V& value, void (Object::*changed)())
{
    if (block == nullptr || block->*member == static_cast<T>(value))
        return;
    block->*member = static_cast<T>(value);
    (object.*changed)();
    Q_EMIT object.shouldCheckModified();
}

// A QML write of a number the block holds unsigned: the owner's check
// (`refused`, UnsignedValueCheck.h) sees it as QML wrote it, and a value it
// refuses changes nothing; without a check no such value is taken.
template <class Object, class Block, class T>
void SetUnsignedBlockMember(Object& object, const UnsignedValuesCheck& refused, Block* block, T Block::*member,
                            const char* name, qint64 value, void (Object::*changed)())
{
    if (block == nullptr || !refused || refused({{name, value}}))
        return;
    SetBlockMember(object, block, member, value, changed);
}

// A refresh from the entry: copy `source` when it differs and signal the
// property; the owner checks `modified` after its refreshes.
template <class Object, class Block, class T>
void RefreshBlockMember(Object& object, Block* block, T Block::*member, const T& source, void (Object::*changed)())
{
    if (block == nullptr || block->*member == source)
        return;
    block->*member = source;
    (object.*changed)();
}
} // namespace OrvAdmin::Ui::detail
