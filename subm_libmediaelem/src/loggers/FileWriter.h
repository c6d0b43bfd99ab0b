#pragma once
// A plain file as the byte sink of a recording (raw and MP3 log files).

#include "files/IFileDestination.h"

#include <cstddef>
#include <memory>
#include <string>

namespace fs
{
class IFile;
}

namespace media
{

class FileWriter final : public cmn::IFileDestination
{
public:
    // Creates the file, or empties it when it exists; other openers may read
    // it meanwhile. When that fails the writer holds no file and answers every
    // Write and Flush with false (the file system keeps the system error).
    explicit FileWriter(const std::wstring& path);
    // Closes the file.
    ~FileWriter() override;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // True only when all `size` bytes were written; after a failure the bytes
    // that did get written stay in the file.
    bool Write(const void* data, size_t size) override;
    bool Flush() override;

private:
    std::unique_ptr<fs::IFile> m_file;
};

namespace impl
{
// Writes all `size` bytes through the file's 32-bit writes: blocks larger than
// a single write takes are split, and a short write is followed by another
// for the rest. False when a write fails or makes no progress.
bool WriteAllToFile(fs::IFile& file, const void* data, size_t size);
} // namespace impl

} // namespace media
