#pragma once
// fs::IFileFinder on a POSIX directory stream.

#include "fs/IFileFinder.h"
#include "fs/OsFileHandle.h"

#include <dirent.h>
#include <string>

namespace fs
{

class implFileFinder final : public OsFileHandle, public IFileFinder
{
public:
    // Takes over the open directory stream `dir` of `folder`.
    implFileFinder(implFS& owner, DIR* dir, std::string folder);
    ~implFileFinder() override;

    uint32_t GetLastError() const override { return m_lastError; }
    void Close() override;
    [[nodiscard]] bool FindNext(FindDataUtf8& data) override;
    [[nodiscard]] bool FindNext(FindData& data) override;

    // The next entry's name and information: 0, os::kErrNoMoreFiles at the
    // end, or the errno of the failing call.
    [[nodiscard]] int NextEntry(std::string& name, FileInfo& info);

    const std::string& GetFolder() const { return m_folder; }

private:
    DIR* m_dir;
    std::string m_folder;
};

// Fill a record from an entry. The wide variant returns false when the name
// is not valid UTF-8 (the record then holds the byte-wise conversion).
void FillFindData(FindDataUtf8& data, const std::string& name, const FileInfo& info);
[[nodiscard]] bool FillFindData(FindData& data, const std::string& name, const FileInfo& info);

} // namespace fs
