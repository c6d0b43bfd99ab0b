#pragma once
// The media library's shared static tables (name maps, buffer pools). Every
// unit that uses the media library holds a reference through a static
// holder, and media objects take one for their lifetime, so the tables exist
// before the first use and are torn down after the last.

namespace media
{
// Takes one reference; the first runs the tables' initialisation once, and
// concurrent callers wait until it completed. Returns `holder` unchanged.
const void* AcquireStaticTables(const void* holder);

// Drops one reference; the last runs the tear-down. True when it ran.
bool ReleaseStaticTables();

// Holder object for a unit or an object: one reference for its lifetime.
class StaticTablesRef
{
public:
    StaticTablesRef() { AcquireStaticTables(this); }
    ~StaticTablesRef() { ReleaseStaticTables(); }
    StaticTablesRef(const StaticTablesRef&) = delete;
    StaticTablesRef& operator=(const StaticTablesRef&) = delete;
};
} // namespace media
