#include "fs/PatternFileSet.h"

namespace fs
{

PatternFileSet::PatternFileSet(const std::wstring& folder, const std::wstring& pattern, uint32_t flags)
    : FileListBase(folder, flags)
    , m_entries(std::make_shared<PathSet>())
    , m_pattern(MakeNamePattern(pattern))
{
    ScanWithPattern(m_pattern, [&](std::wstring&& path, const FileInfo&) { m_entries->insert(std::move(path)); });
}

} // namespace fs
