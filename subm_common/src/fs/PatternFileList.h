#pragma once
// Full paths of the entries of a folder whose names match a regular
// expression as a whole (ECMAScript grammar, without regard to case), in the
// order the system lists them.

#include "fs/FileListBase.h"

namespace fs
{

class PatternFileList : public FileListBase
{
public:
    PatternFileList(const std::wstring& folder, const std::wstring& pattern, uint32_t flags);

    std::shared_ptr<PathVector> GetEntries() const { return m_entries; }

private:
    std::shared_ptr<PathVector> m_entries;
    std::shared_ptr<const NamePattern> m_pattern;
};

} // namespace fs
