#pragma once
// Full paths of the entries of a folder whose names match a regular
// expression as a whole (ECMAScript grammar, without regard to case), ordered
// and unique without regard to case.

#include "fs/FileListBase.h"

namespace fs
{

class PatternFileSet : public FileListBase
{
public:
    PatternFileSet(const std::wstring& folder, const std::wstring& pattern, uint32_t flags);

    std::shared_ptr<PathSet> GetEntries() const { return m_entries; }

private:
    std::shared_ptr<PathSet> m_entries;
    std::shared_ptr<const NamePattern> m_pattern;
};

} // namespace fs
