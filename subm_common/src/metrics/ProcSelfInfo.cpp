/*
 * Gathers the process's own figures from the system: memory pages from a statm text, CPU times
 * from getrusage, open descriptors from a directory listing, and the process id. Parsing is
 * separate from file reading, so ParseStatm works on whatever text it is given. The functions
 * share no state, and those that can fail report it through an empty optional or false.
 */
#include "metrics/ProcSelfInfo.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace procself
{
namespace
{
// One unsigned decimal field at `pos`; advances `pos` past it.
bool ReadField(std::string_view text, std::size_t& pos, std::uint64_t& value)
{
    const char* first = text.data() + pos;
    const char* last = text.data() + text.size();
    // Requiring a digit here makes an empty field, as left by a double or trailing space, end the
    // parse; the end test comes first so that nothing past the text is read.
    if (first == last || *first < '0' || *first > '9')
        return false;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc())
        return false;
    pos = static_cast<std::size_t>(end - text.data());
    return true;
}

std::uint64_t TimevalTo100ns(const timeval& tv)
{
    // One second is 10,000,000 units and one microsecond is 10, so 2 s and 500 us give 20,005,000.
    return static_cast<std::uint64_t>(tv.tv_sec) * 10'000'000ULL + static_cast<std::uint64_t>(tv.tv_usec) * 10ULL;
}
} // namespace

std::optional<StatmPages> ParseStatm(std::string_view text)
{
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    std::uint64_t fields[3] = {};
    std::size_t count = 0;
    std::size_t pos = 0;
    for (;;)
    {
        std::uint64_t value = 0;
        if (!ReadField(text, pos, value))
            return std::nullopt;
        // Fields after the third are parsed but not kept, so a malformed one still rejects the
        // whole text. "4000 900 600 50 0" yields 4000, 900 and 600.
        if (count < 3)
            fields[count] = value;
        ++count;
        if (pos == text.size())
            break;
        if (text[pos] != ' ')
            return std::nullopt;
        ++pos;
    }
    // Refusing a third field larger than the second lets a caller subtract them without unsigned
    // wrap-around; "100 20 30" is rejected.
    if (count < 3 || fields[2] > fields[1])
        return std::nullopt;
    return StatmPages{fields[0], fields[1], fields[2]};
}

std::optional<std::string> ReadSmallFile(const char* path, std::size_t maxBytes)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text(maxBytes, '\0');
    std::size_t used = 0;
    bool ok = true;
    // One read may deliver less than asked, so reading goes on until end of file or a full buffer;
    // a longer file yields its first maxBytes bytes.
    while (used < maxBytes)
    {
        const ssize_t n = ::read(fd, text.data() + used, maxBytes - used);
        if (n < 0)
        {
            // A signal interrupted the call before any data arrived, so it is simply repeated.
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    text.resize(used);
    return text;
}

bool ReadCpuTimes(std::uint64_t& kernel100ns, std::uint64_t& user100ns)
{
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return false;
    kernel100ns = TimevalTo100ns(usage.ru_stime);
    user100ns = TimevalTo100ns(usage.ru_utime);
    return true;
}

std::optional<std::uint32_t> CountOpenDescriptors(const char* directory)
{
    DIR* dir = ::opendir(directory);
    if (dir == nullptr)
        return std::nullopt;
    const int own = ::dirfd(dir);
    std::uint32_t count = 0;
    while (const dirent* entry = ::readdir(dir))
    {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        int fd = -1;
        const char* end = entry->d_name + std::strlen(entry->d_name);
        const auto [ptr, ec] = std::from_chars(entry->d_name, end, fd);
        // When the listing shows this process's descriptors, the one opened for the listing
        // appears too and must not count: entries 0, 1, 2 and 5 with own 5 give 3. The name has to
        // be a number to its last character to match.
        if (ec == std::errc() && ptr == end && fd == own)
            continue;
        ++count;
    }
    ::closedir(dir);
    return count;
}

std::string ProcessIdText()
{
    return std::to_string(static_cast<long long>(::getpid()));
}
} // namespace procself
