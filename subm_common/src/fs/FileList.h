#pragma once
// Full paths of the entries of a folder whose names match a wildcard pattern,
// in the order the system lists them.

#include "fs/FileListBase.h"

#include <string_view>

namespace fs
{

// '*' stands for any run of characters (also an empty one), every other
// character for itself without regard to case; "*.*" matches every name,
// also one without a point.
[[nodiscard]] bool MatchesWildcard(std::wstring_view name, std::wstring_view pattern);

class FileList : public FileListBase
{
public:
    FileList(const std::wstring& folder, const std::wstring& wildcard, uint32_t flags);

    std::shared_ptr<PathVector> GetEntries() const { return m_entries; }

private:
    std::shared_ptr<PathVector> m_entries;
};

} // namespace fs
