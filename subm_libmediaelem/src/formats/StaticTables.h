#pragma once
// The media library's process-wide static tables (name tables, the audio
// and video buffer pools, the preloader worker and the colour matrices; the
// file factory will join them). They are built by the first
// reference and cleared by the last. Hold a reference with a
// `media::impl::LibraryInitTerm` (LibraryInitTerm.h) rather than calling
// these directly.
//
// The reference count lives in constant-initialised storage, so a holder in
// any unit may take its reference during static initialisation, before
// main, whatever the order in which units are initialised.

namespace media
{
// Takes one reference; the first builds the tables once while concurrent
// callers wait. Returns `holder` unchanged.
const void* AcquireStaticTables(const void* holder);

// Drops one reference; the last clears the tables. True when it cleared them.
bool ReleaseStaticTables();

// Whether the tables are built now.
bool AreStaticTablesBuilt();
} // namespace media
