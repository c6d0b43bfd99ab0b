#pragma once
// Library-wide objects that live with the media library's static tables.

namespace os
{
class BackgroundWorker;
}

namespace media::impl
{
// The preloaders' worker "PreloadersStaticBackgroundWorker": created (not
// started) when the static tables are built, stopped and destroyed when they
// are cleared. Null while the tables are not built. Nothing posts jobs to it
// yet.
os::BackgroundWorker* GetPreloadersBackgroundWorker();
} // namespace media::impl
