#include "rest_client/SessionTag.h"

#include "core/StringConvert.h"

#include <cstdint>
#include <cstdio>

namespace RestApi
{
std::wstring SessionTag(std::wstring_view sessionId)
{
    if (sessionId.empty())
        return L"#-";
    std::uint32_t hash = 2166136261u;
    for (const char c : WideToUtf8(sessionId))
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    wchar_t text[16];
    std::swprintf(text, sizeof text / sizeof text[0], L"#%08x", static_cast<unsigned>(hash));
    return text;
}
} // namespace RestApi
