#include "fs/FileListBase.h"

#include "core/PathUtils.h"
#include "fs/FileSystem.h"
#include "fs/IFileFinder.h"
#include "os/OsErrors.h"

#include <cwchar>
#include <regex>

namespace fs
{

class NamePattern
{
public:
    explicit NamePattern(const std::wstring& text)
        : m_regex(text, std::regex_constants::ECMAScript | std::regex_constants::icase)
    {
    }
    const std::wregex& Regex() const { return m_regex; }

private:
    std::wregex m_regex;
};

std::shared_ptr<const NamePattern> MakeNamePattern(const std::wstring& pattern)
{
    try
    {
        return std::make_shared<const NamePattern>(pattern);
    }
    catch (const std::regex_error&)
    {
        return nullptr;
    }
}

bool MatchesNamePattern(const NamePattern& pattern, const std::wstring& name)
{
    try
    {
        return std::regex_match(name, pattern.Regex());
    }
    catch (const std::regex_error&)
    {
        // Too complex to decide: not a match.
        return false;
    }
}

bool CaseInsensitiveLess::operator()(const std::wstring& left, const std::wstring& right) const
{
    return ::wcscasecmp(left.c_str(), right.c_str()) < 0;
}

FileListBase::FileListBase(const std::wstring& folder, uint32_t flags)
    : m_separator(1, kPathSeparator)
    , m_folder(folder)
    , m_flags(flags)
{
}

void FileListBase::Scan(const Match& match, const Take& take)
{
    const FileSystemRef reference;
    NormalizePath(m_folder);
    // The root keeps its separator for the search; names are joined to the
    // empty folder text then.
    const std::wstring searchFolder = m_folder == m_separator ? m_folder : std::wstring();
    RemoveTrailingPathSeparator(m_folder);

    IFS* fileSystem = GetFileSystem();
    FindData data;
    const std::unique_ptr<IFileFinder> finder(
        fileSystem->FindFirst(searchFolder.empty() ? m_folder : searchFolder, data));
    m_lastError = 0;
    if (!finder)
    {
        m_lastError = fileSystem->GetLastError();
        return;
    }
    bool haveEntry = true;
    for (;;)
    {
        if (haveEntry)
        {
            const std::wstring name(data.name);
            const bool isDot = name == L"." || name == L"..";
            const bool isDirectory = (data.attributes & kAttrDirectory) != 0;
            const bool admitted = isDot           ? (m_flags & kListDotEntries) != 0
                                  : isDirectory   ? (m_flags & kListDirectories) != 0
                                                  : (m_flags & kListFiles) != 0;
            if (admitted && match(name))
                take(m_folder + m_separator + name, data);
        }
        if (finder->FindNext(data))
        {
            haveEntry = true;
            continue;
        }
        m_lastError = finder->GetLastError();
        // A name without a wide form is left out; the scan goes on.
        if (m_lastError != static_cast<uint32_t>(os::kErrNoUnicodeTranslation))
            break;
        haveEntry = false;
    }
    finder->Close();
}

void FileListBase::ScanWithPattern(const std::shared_ptr<const NamePattern>& pattern, const Take& take)
{
    if (!pattern)
    {
        m_lastError = static_cast<uint32_t>(os::kErrInvalidParameter);
        return;
    }
    Scan([&](const std::wstring& name) { return MatchesNamePattern(*pattern, name); }, take);
}

} // namespace fs
