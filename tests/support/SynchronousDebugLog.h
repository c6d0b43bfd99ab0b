#pragma once
// A real debug log for tests of what reads it: each record reaches the
// sniffers on the thread that writes it, nothing goes to disk and nothing is
// rate-limited; its settings file is "<folder>/<name>.log_settings.json".

#include "TestTempDir.h"
#include "debuglog/DebugLogFactory.h"

#include <memory>

namespace testsupport
{
inline std::shared_ptr<CDebugLog> MakeSynchronousDebugLog(const TempDir& dir, const wchar_t* name)
{
    DebugLogParams params;
    params.logFolder = dir.Wide();
    params.debugLogName = name;
    params.synchronousMode = true;
    params.writeToDisk = false;
    params.entriesPerMinute = 0;
    return CreateDebugLog(params, dir.Wide().c_str());
}
} // namespace testsupport
