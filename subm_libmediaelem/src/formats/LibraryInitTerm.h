#pragma once
// One reference on the media library's static tables for the lifetime of the
// object. Every media format derives from it, so the tables outlive every
// format; units that use the library also hold one static instance.

#include "formats/StaticTables.h"

namespace media::impl
{
class LibraryInitTerm
{
public:
    LibraryInitTerm() { AcquireStaticTables(this); }
    // A copy is one more holder.
    LibraryInitTerm(const LibraryInitTerm&) { AcquireStaticTables(this); }
    // Both sides already hold their reference.
    LibraryInitTerm& operator=(const LibraryInitTerm&) noexcept { return *this; }
    ~LibraryInitTerm() { ReleaseStaticTables(); }
};
} // namespace media::impl
