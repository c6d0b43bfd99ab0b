#pragma once
// The entries of a folder with their information, ordered and unique without
// regard to case (of two names equal that way the first listed is kept).

#include "fs/FileListBase.h"

namespace fs
{

class FileInfoList : public FileListBase
{
public:
    FileInfoList(const std::wstring& folder, uint32_t flags);

    std::shared_ptr<FileInfoMap> GetEntries() const { return m_entries; }

private:
    std::shared_ptr<FileInfoMap> m_entries;
};

} // namespace fs
