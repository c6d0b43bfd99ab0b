#pragma once
// Reading the process's own resource figures on Linux: CPU times from
// getrusage, resident and shared pages from /proc/self/statm, and the open
// file descriptors from /proc/self/fd. The text parsing is separate from the
// reading, so that malformed content can be tested.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace procself
{
// The first three fields of /proc/<pid>/statm, in pages.
struct StatmPages
{
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    std::uint64_t shared = 0;
};

// Parses statm text ("size resident shared text lib data dt\n"): at least
// three unsigned decimal fields separated by single blanks, nothing but
// further such fields and an optional final newline after them. Empty for
// anything else, for a field that does not fit 64 bits and for more shared
// than resident pages.
std::optional<StatmPages> ParseStatm(std::string_view text);

// Up to `maxBytes` of a small file (the /proc files report no size); empty
// when it cannot be opened or read.
std::optional<std::string> ReadSmallFile(const char* path, std::size_t maxBytes = 4096);

// Kernel and user CPU time of the process, in 100-nanosecond units; false
// when they cannot be read.
[[nodiscard]] bool ReadCpuTimes(std::uint64_t& kernel100ns, std::uint64_t& user100ns);

// The number of entries of a descriptor directory such as /proc/self/fd,
// without "." and ".." and without the descriptor used for the listing
// itself; empty when it cannot be listed.
std::optional<std::uint32_t> CountOpenDescriptors(const char* directory = "/proc/self/fd");

// The process id as decimal text.
std::string ProcessIdText();
} // namespace procself
