#include "fs/PatternFileInfoList.h"

namespace fs
{

PatternFileInfoList::PatternFileInfoList(const std::wstring& folder, const std::wstring& pattern, uint32_t flags)
    : FileListBase(folder, flags)
    , m_entries(std::make_shared<FileInfoMap>())
    , m_pattern(MakeNamePattern(pattern))
{
    ScanWithPattern(m_pattern,
                    [&](std::wstring&& path, const FileInfo& info) { m_entries->emplace(std::move(path), info); });
}

} // namespace fs
