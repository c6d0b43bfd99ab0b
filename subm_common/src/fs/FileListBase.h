#pragma once
// Common part of the folder listings: each scans its folder once, in its
// constructor, and keeps the result.

#include "fs/FileTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs
{

// Ordering of paths without regard to case (the C runtime's wcscasecmp).
struct CaseInsensitiveLess
{
    bool operator()(const std::wstring& left, const std::wstring& right) const;
};

using PathVector = std::vector<std::wstring>;
using PathSet = std::set<std::wstring, CaseInsensitiveLess>;
using FileInfoMap = std::map<std::wstring, FileInfo, CaseInsensitiveLess>;

// A name pattern: a regular expression (ECMAScript grammar, without regard to
// case) that must match the whole name. Kept out of line, so that the
// listings' users do not compile the regular-expression library.
class NamePattern;
// Null when the text is no valid regular expression.
std::shared_ptr<const NamePattern> MakeNamePattern(const std::wstring& pattern);
[[nodiscard]] bool MatchesNamePattern(const NamePattern& pattern, const std::wstring& name);

class FileListBase
{
public:
    // The folder, normalised and without a trailing separator.
    const std::wstring& GetFolder() const { return m_folder; }
    uint32_t GetFlags() const { return m_flags; }
    // kLastErrorNotScanned before the scan; then the error that ended it:
    // os::kErrNoMoreFiles after a complete scan, the error of FindFirst (the
    // list is empty), or of the fetch that failed.
    uint32_t GetLastError() const { return m_lastError; }

    static constexpr uint32_t kLastErrorNotScanned = 0x80000000;

protected:
    // Listing flags: kListFiles, kListDirectories, kListDotEntries.
    FileListBase(const std::wstring& folder, uint32_t flags);

    using Take = std::function<void(std::wstring&& fullPath, const FileInfo& info)>;
    using Match = std::function<bool(const std::wstring& name)>;

    // Lists the folder; every entry that the flags admit and `match` accepts
    // goes to `take` with its full path.
    void Scan(const Match& match, const Take& take);
    // The same with a name pattern; a pattern that is no valid regular
    // expression lists nothing and leaves os::kErrInvalidParameter.
    void ScanWithPattern(const std::shared_ptr<const NamePattern>& pattern, const Take& take);

    std::wstring m_separator;
    std::wstring m_folder;
    uint32_t m_flags;
    uint32_t m_lastError = kLastErrorNotScanned;
};

} // namespace fs
