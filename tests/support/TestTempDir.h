#pragma once
// A fresh temporary folder per test, removed with its contents afterwards.

#include <filesystem>
#include <string>

namespace testsupport
{
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string Utf8() const { return m_path.string(); }
    std::wstring Wide() const { return m_path.wstring(); }
    // Path of an entry inside the folder.
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};
} // namespace testsupport
