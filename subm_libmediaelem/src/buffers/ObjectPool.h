#pragma once
// The creator of the media library's buffers. A pool keeps and reuses
// nothing: every Allocate constructs a new buffer, and the last handle of a
// buffer destroys it. One pool per buffer class lives with the library's
// static tables.

#include <cstdint>

namespace media
{
template <typename Buffer> class ObjectPool
{
public:
    ObjectPool() = default;
    virtual ~ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // A new buffer, owned by the caller. The hint (bytes the caller means to
    // use) is not consulted: there is nothing to pick from.
    Buffer* Allocate(uint64_t /*sizeHint*/) { return new Buffer(); }
};
} // namespace media
