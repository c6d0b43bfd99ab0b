#pragma once
// As FileInfoList, only the names that match a regular expression as a whole
// (ECMAScript grammar, without regard to case).

#include "fs/FileListBase.h"

namespace fs
{

class PatternFileInfoList : public FileListBase
{
public:
    PatternFileInfoList(const std::wstring& folder, const std::wstring& pattern, uint32_t flags);

    std::shared_ptr<FileInfoMap> GetEntries() const { return m_entries; }

private:
    std::shared_ptr<FileInfoMap> m_entries;
    std::shared_ptr<const NamePattern> m_pattern;
};

} // namespace fs
