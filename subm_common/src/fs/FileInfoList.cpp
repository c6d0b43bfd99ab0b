#include "fs/FileInfoList.h"

namespace fs
{

FileInfoList::FileInfoList(const std::wstring& folder, uint32_t flags)
    : FileListBase(folder, flags)
    , m_entries(std::make_shared<FileInfoMap>())
{
    Scan([](const std::wstring&) { return true; },
         [&](std::wstring&& path, const FileInfo& info) { m_entries->emplace(std::move(path), info); });
}

} // namespace fs
