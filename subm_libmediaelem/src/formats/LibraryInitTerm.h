#pragma once
// One reference on the media library's static tables for the lifetime of the
// object. Every media format derives from it, so the tables outlive every
// format; units that use the library also hold one static instance.

#include <cstddef>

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

// The same for a holder that may also be made without a reference, because
// the object it lives in holds the tables through another member (the video
// handle of a media buffer). Copies always take their own.
class OptionalLibraryInitTerm
{
public:
    OptionalLibraryInitTerm() { AcquireStaticTables(this); }
    // No reference.
    explicit constexpr OptionalLibraryInitTerm(std::nullptr_t) noexcept : m_holds(false) {}
    OptionalLibraryInitTerm(const OptionalLibraryInitTerm&) { AcquireStaticTables(this); }
    // Each side keeps what it was made with.
    OptionalLibraryInitTerm& operator=(const OptionalLibraryInitTerm&) noexcept { return *this; }
    ~OptionalLibraryInitTerm()
    {
        if (m_holds)
            ReleaseStaticTables();
    }

private:
    bool m_holds = true;
};
} // namespace media::impl
