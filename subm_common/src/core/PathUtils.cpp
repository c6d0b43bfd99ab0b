/*
 * Edits path text and finds the files of loaded modules. The text helpers work on strings alone
 * and never touch the file system, so symbolic links play no part in their results. The module
 * functions ask the dynamic loader: an address is mapped to its module's start, that start to a
 * file name, and GetModulePath then trims the name as requested. The main program takes a
 * different route to its name than shared objects do. Failures come back as null or empty text.
 */
#include "core/PathUtils.h"

#include "core/StringConvert.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace
{
// Removes at most one separator: "a//" becomes "a/", and "/" becomes empty.
template <typename Str>
void RemoveTrailingSeparatorT(Str& path, typename Str::value_type separator)
{
    if (!path.empty() && path.back() == 0)
        path.pop_back();
    if (!path.empty() && path.back() == separator)
        path.pop_back();
}

template <typename Str>
void AddTrailingSeparatorT(Str& path, typename Str::value_type separator)
{
    // The NUL has to go first, or it would hide a separator standing before it and a second one
    // would be added.
    if (!path.empty() && path.back() == 0)
        path.pop_back();
    if (path.empty() || path.back() != separator)
        path.push_back(separator);
}

// Whether `address` lies in a loaded segment of the main program (the first
// object dl_iterate_phdr reports). dladdr names the main program by argv[0],
// which need not be a path, so the executable is read from /proc instead.
struct MainProgramQuery
{
    std::uintptr_t address;
    bool first = true;
    bool inMain = false;
};

// Returning 1 ends the dl_iterate_phdr walk, so the objects after the main program are not
// examined.
int CheckMainProgram(dl_phdr_info* info, size_t, void* data)
{
    auto* query = static_cast<MainProgramQuery*>(data);
    if (!query->first)
        return 1;
    query->first = false;
    for (int i = 0; i < info->dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD)
            continue;
        // Segment addresses in the headers are relative to the load address, which varies between
        // runs for position-independent programs.
        const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        if (query->address >= start && query->address < start + ph.p_memsz)
        {
            query->inMain = true;
            break;
        }
    }
    return 1;
}

std::string ModuleFileName(const void* module)
{
    // The recursion stops here: a null module is replaced by the start of the module holding this
    // code before dladdr is asked.
    if (!module)
        module = GetModuleOfAddress(nullptr);
    Dl_info info{};
    if (!module || dladdr(module, &info) == 0)
        return {};
    MainProgramQuery query{reinterpret_cast<std::uintptr_t>(module)};
    dl_iterate_phdr(&CheckMainProgram, &query);
    if (query.inMain || !info.dli_fname || info.dli_fname[0] == '\0')
    {
        std::vector<char> buffer(PATH_MAX);
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        // readlink neither adds a NUL nor reports truncation, so a result that fills the whole
        // buffer may be cut short and is rejected.
        if (length <= 0 || static_cast<size_t>(length) >= buffer.size())
            return {};
        return std::string(buffer.data(), static_cast<size_t>(length));
    }
    return info.dli_fname;
}
} // namespace

void RemoveTrailingPathSeparator(std::wstring& path)
{
    RemoveTrailingSeparatorT(path, kPathSeparator);
}

void RemoveTrailingPathSeparator(std::string& path)
{
    RemoveTrailingSeparatorT(path, kPathSeparatorA);
}

void AddTrailingPathSeparator(std::wstring& path)
{
    AddTrailingSeparatorT(path, kPathSeparator);
}

std::wstring WithTrailingPathSeparator(std::wstring path)
{
    AddTrailingSeparatorT(path, kPathSeparator);
    return path;
}

std::string WithTrailingPathSeparator(std::string path)
{
    AddTrailingSeparatorT(path, kPathSeparatorA);
    return path;
}

std::wstring GetLastPathComponent(const std::wstring& path)
{
    size_t end = path.size();
    if (end > 0 && path[end - 1] == kPathSeparator)
        --end;
    // Covers both "" and "/", and keeps end - 1 below from wrapping around. For "/a/b/", end is 4,
    // the separator is found at 2 and the result is "b".
    if (end == 0)
        return {};
    const size_t pos = path.rfind(kPathSeparator, end - 1);
    if (pos == std::wstring::npos)
        return {};
    return path.substr(pos + 1, end - pos - 1);
}

// Unlike GetLastPathComponent, a trailing separator counts here: "a/b/" gives "a/b", not "a".
std::wstring GetParentPath(const std::wstring& path)
{
    const size_t pos = path.rfind(kPathSeparator);
    if (pos == std::wstring::npos)
        return {};
    return path.substr(0, pos);
}

std::string GetParentPath(const std::string& pathUtf8)
{
    return WideToUtf8(GetParentPath(Utf8ToWide(pathUtf8)));
}

// Splits the text into components, using the kept list as a stack, and joins what remains.
// "/a/./b/../c" keeps a, then b, drops b at the "..", keeps c and ends as "/a/c".
void NormalizePath(std::wstring& path)
{
    const bool rooted = !path.empty() && path[0] == kPathSeparator;
    const size_t rootLength = rooted ? 1 : 0;

    // Components after the root; an empty rest has no components at all, so
    // "/" stays "/" while "a/" keeps its empty last component.
    std::vector<std::wstring> kept;
    if (path.size() > rootLength)
    {
        size_t start = rootLength;
        while (true)
        {
            const size_t next = path.find(kPathSeparator, start);
            const size_t end = next == std::wstring::npos ? path.size() : next;
            std::wstring component = path.substr(start, end - start);
            if (component == L".")
            {
                // dropped together with its separator
            }
            else if (component == L"..")
            {
                // A ".." kept because nothing was left to remove must not be
                // cancelled by the next "..": "../../a" names a different
                // folder than "a".
                if (!kept.empty() && kept.back() != L"..")
                    kept.pop_back();
                else
                    kept.push_back(std::move(component));
            }
            else
            {
                // Empty components are pushed too, so a later ".." removes one like a name:
                // "a//.." becomes "a".
                kept.push_back(std::move(component));
            }
            if (next == std::wstring::npos)
                break;
            // After a final separator, start equals the size. The next pass then finds no
            // separator, adds an empty component and ends the loop.
            start = next + 1;
        }
    }

    std::wstring result = rooted ? std::wstring(1, kPathSeparator) : std::wstring();
    for (size_t i = 0; i < kept.size(); ++i)
    {
        // Separators go between components only, as the root is already in the result. "//a" keeps
        // "" and "a" and so comes out unchanged.
        if (i > 0)
            result.push_back(kPathSeparator);
        result += kept[i];
    }
    path = std::move(result);
}

// An empty name still contributes a separator: "a" and "" build "a//", which is trimmed to "a/".
// No "." or ".." is resolved here.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name)
{
    std::wstring result = WithTrailingPathSeparator(folder);
    result += WithTrailingPathSeparator(name);
    RemoveTrailingPathSeparator(result);
    return result;
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& part1, const std::wstring& part2)
{
    std::wstring result = WithTrailingPathSeparator(folder);
    result += WithTrailingPathSeparator(part1);
    result += WithTrailingPathSeparator(part2);
    RemoveTrailingPathSeparator(result);
    return result;
}

void* GetModuleOfAddress(const void* address)
{
    // This function's own address serves as a point known to lie in the module that holds this
    // code.
    if (!address)
        address = reinterpret_cast<const void*>(&GetModuleOfAddress);
    Dl_info info{};
    if (dladdr(address, &info) == 0)
        return nullptr;
    return info.dli_fbase;
}

std::wstring GetModulePath(bool withFolder, bool withExtension, const void* module)
{
    std::wstring path = Utf8ToWide(ModuleFileName(module));
    if (path.empty())
        return path;
    // Cutting the folder first leaves no separator for the extension step to find.
    if (!withFolder)
    {
        const size_t slash = path.rfind(kPathSeparator);
        if (slash != std::wstring::npos)
            path.erase(0, slash + 1);
    }
    if (!withExtension)
    {
        const size_t dot = path.rfind(L'.');
        const size_t slash = path.rfind(kPathSeparator);
        // A dot inside a folder name must not count: "/opt/v1.2/tool" stays whole. Only the last
        // extension goes, so "libx.so.1" becomes "libx.so", and a bare ".name" becomes empty.
        if (dot != std::wstring::npos && (slash == std::wstring::npos || slash < dot))
            path.erase(dot);
    }
    if (withFolder)
        NormalizePath(path);
    return path;
}

std::string GetModulePathUtf8(bool withFolder, bool withExtension, const void* module)
{
    return WideToUtf8(GetModulePath(withFolder, withExtension, module));
}
