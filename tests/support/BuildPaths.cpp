#include "BuildPaths.h"

#include <filesystem>
#include <system_error>

namespace testsupport
{
std::string BesideThisProgram(const char* relative)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return relative;
    return (program.parent_path() / relative).lexically_normal().string();
}
} // namespace testsupport
