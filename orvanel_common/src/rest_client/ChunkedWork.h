#pragma once
// Work that a request body can split into independent ranges, shared with
// one helper thread of the process: a large list answer's records are read
// on the request's own worker and on the helper at once, so that reading a
// configuration does not leave a core idle while one thread reads every
// record after the parse. The helper takes part only when it is free; a
// caller never waits for it to start, only for a range it has begun.

#include <cstddef>
#include <functional>

namespace RestApi::detail
{
// Calls `work(begin, end, onCaller)` for consecutive ranges of [0, count)
// of at most `chunk` indexes each, every index exactly once, and returns
// when every range is done. Ranges may run in any order and two at a time
// (on the calling thread, `onCaller` true, and on the helper): `work` must
// allow that and must not throw. Up to `chunk` indexes run on the calling
// thread alone, as one call.
using ChunkWork = std::function<void(std::size_t begin, std::size_t end, bool onCaller)>;
void ForEachChunk(std::size_t count, std::size_t chunk, const ChunkWork& work);
} // namespace RestApi::detail
