/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it
 * recursively on destruction.
 */
#include "TestTempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace testsupport
{
TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "orv-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    // mkdtemp wrote the real name over the X characters.
    m_path = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}
} // namespace testsupport
