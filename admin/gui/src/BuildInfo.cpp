/*
 * Joins the build's macros into one text on first use and cuts the version and date back out of
 * it, so both always agree with that text.
 */
#include "BuildInfo.h"

#include "core/StringConvert.h"

#ifndef ORV_BUILD_TAG
#define ORV_BUILD_TAG "Linux-GCC"
#endif
#ifndef ORV_SOURCE_REVISION
#define ORV_SOURCE_REVISION "0000000000000000000000000000000000000000"
#endif

namespace OrvAdmin
{
const std::string& BuildText()
{
    // ORV_VERSION has no fallback here: the build must define it as a string literal, or this
    // concatenation fails to compile.
    static const std::string text = "orvadmin v" ORV_VERSION " " __DATE__ " " __TIME__ " " ORV_BUILD_TAG;
    return text;
}

const BuildInfo& GetBuildInfo()
{
    static const BuildInfo info = []
    {
        BuildInfo result;
        const std::string& text = BuildText();
        const std::size_t versionStart = text.find(' ') + 1;
        // With "orvadmin v0.1.0 Dec  2 2025", versionStart is 9 and versionEnd 15, giving six
        // characters; a blank inside the version would shift the date.
        const std::size_t versionEnd = text.find(' ', versionStart);
        result.version = Utf8ToWide(text.substr(versionStart, versionEnd - versionStart));
        // The compiler's date has a fixed width ("Mmm dd yyyy"); its day may
        // start with a blank.
        result.buildDate = Utf8ToWide(text.substr(versionEnd + 1, 11));
        result.sourceRevision = Utf8ToWide(ORV_SOURCE_REVISION);
        return result;
    }();
    return info;
}
} // namespace OrvAdmin
