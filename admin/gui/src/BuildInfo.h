#pragma once
// The program's build identification: one text, "orvadmin <version> <build
// date> <build time> <platform tag>", and the parts cut from it.

#include <string>

namespace OrvAdmin
{
struct BuildInfo
{
    // "v" and the project version, e.g. "v0.1.0".
    std::wstring version;
    // The compiler's date form, e.g. "Dec  2 2025".
    std::wstring buildDate;
    // 40 lower-case hexadecimal digits of the sources' revision (zeros
    // when the build did not know it).
    std::wstring sourceRevision;
};

// "orvadmin v0.1.0 Dec  2 2025 04:39:29 Linux-GCC".
const std::string& BuildText();
// Cut from BuildText: the word after the first blank, then the date that
// follows it.
const BuildInfo& GetBuildInfo();
} // namespace OrvAdmin
