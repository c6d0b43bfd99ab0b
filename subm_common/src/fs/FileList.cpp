#include "fs/FileList.h"

#include <cwctype>

namespace fs
{

namespace
{
bool SameChar(wchar_t a, wchar_t b)
{
    return a == b || std::towlower(static_cast<wint_t>(a)) == std::towlower(static_cast<wint_t>(b));
}
} // namespace

bool MatchesWildcard(std::wstring_view name, std::wstring_view pattern)
{
    if (pattern == L"*.*")
        return true;
    // Greedy matching with one backtracking point: the latest '*' absorbs
    // one more character whenever the rest fails to match.
    size_t n = 0, p = 0;
    size_t starPattern = std::wstring_view::npos, starName = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && pattern[p] == L'*')
        {
            starPattern = p++;
            starName = n;
        }
        else if (p < pattern.size() && SameChar(pattern[p], name[n]))
        {
            ++p;
            ++n;
        }
        else if (starPattern != std::wstring_view::npos)
        {
            p = starPattern + 1;
            n = ++starName;
        }
        else
        {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

FileList::FileList(const std::wstring& folder, const std::wstring& wildcard, uint32_t flags)
    : FileListBase(folder, flags)
    , m_entries(std::make_shared<PathVector>())
{
    Scan([&](const std::wstring& name) { return MatchesWildcard(name, wildcard); },
         [&](std::wstring&& path, const FileInfo&) { m_entries->push_back(std::move(path)); });
}

} // namespace fs
