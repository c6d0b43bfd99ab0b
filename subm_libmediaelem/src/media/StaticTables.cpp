#include "media/StaticTables.h"

#include "RefCountedInit.h"

namespace media
{
namespace
{
constinit RefCountedInit s_tables;

// The library's tables are added here as the media formats, codecs and pools
// join the library; until then there is nothing to build.
void InitTables() {}
void TearDownTables() {}
} // namespace

const void* AcquireStaticTables(const void* holder)
{
    s_tables.Acquire(&InitTables);
    return holder;
}

bool ReleaseStaticTables()
{
    return s_tables.Release(&TearDownTables);
}
} // namespace media
