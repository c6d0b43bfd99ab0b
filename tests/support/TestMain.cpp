// Entry of every test program. Each test process gets a private temporary
// folder as its environment's base folder, as TMPDIR, as XDG_CACHE_HOME (the
// base of the debug log's folder) and as XDG_CONFIG_HOME (where settings go
// that no test placed elsewhere), so the debug log's settings file, segment
// files and settings of parallel test processes never meet, and nothing is
// left behind (programs the tests start inherit it).
//
// The environment's own debug log is then detached: its writer thread formats
// local times, which reads the environment variables, and tests that change
// TZ, TMPDIR or XDG_CACHE_HOME would race with it. Tests that need a log install their own.

#include "core/Environment.h"
#include "env/EnvironmentCommon.h"
#include "os/LsanSuppressions.h"
#include "os/QmlInterpreter.h"
#include "os/TsanSuppressions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);

    std::string pattern = (std::filesystem::temp_directory_path() / "orv-tests-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 2;
    const std::filesystem::path folder = pattern;
    setenv("TMPDIR", folder.c_str(), 1);
    setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    // The views run on the engine as the program runs them.
    os::RunQmlOnItsInterpreter();
    if (!InitEnvironment(folder.wstring().c_str()))
        return 2;
    {
        EnvironmentRef environmentRef;
        if (auto* environment = dynamic_cast<EnvironmentCommon*>(GetEnvironment()))
            environment->SetDebugLog(nullptr);
    }

    const int result = RUN_ALL_TESTS();

    ReleaseEnvironment();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return result;
}
