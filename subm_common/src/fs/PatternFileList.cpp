#include "fs/PatternFileList.h"

namespace fs
{

PatternFileList::PatternFileList(const std::wstring& folder, const std::wstring& pattern, uint32_t flags)
    : FileListBase(folder, flags)
    , m_entries(std::make_shared<PathVector>())
    , m_pattern(MakeNamePattern(pattern))
{
    ScanWithPattern(m_pattern,
                    [&](std::wstring&& path, const FileInfo&) { m_entries->push_back(std::move(path)); });
}

} // namespace fs
