#pragma once
// Small helpers of the file-system tests: plain file contents through the
// standard library, independent of the code under test.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fstest
{
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace fstest
