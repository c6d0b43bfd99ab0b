/*
 * Checks metric and label names and reduces a label set to one hash, using FNV-1a for each text
 * and a seed-mixing step to join them.
 */
#include "metrics/Labels.h"

namespace metrics
{
namespace
{
bool IsAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::uint64_t Fnv1a(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes)
    {
        // The cast keeps bytes above 0x7F from being sign-extended where char is signed, which
        // would change the upper hash bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

void Combine(std::uint64_t& seed, std::uint64_t value)
{
    seed ^= value + 0x9e3779b9ULL + (seed << 6) + (seed >> 2);
}
} // namespace

bool CheckNameStart(std::string_view name)
{
    if (name.empty())
        return false;
    if (name[0] >= '0' && name[0] <= '9')
        return false;
    // The size test keeps name[1] in range and lets a lone "_" pass.
    return !(name.size() >= 2 && name[0] == '_' && name[1] == '_');
}

bool CheckMetricName(std::string_view name)
{
    if (!CheckNameStart(name))
        return false;
    for (const char c : name)
    {
        if (!IsAsciiLetterOrDigit(c) && c != '_' && c != ':')
            return false;
    }
    return true;
}

bool CheckLabelName(std::string_view name)
{
    if (!CheckNameStart(name))
        return false;
    for (const char c : name)
    {
        if (!IsAsciiLetterOrDigit(c) && c != '_')
            return false;
    }
    return true;
}

std::uint64_t HashLabels(const Labels& labels)
{
    // The map iterates in name order, so insertion order cannot change the result.
    std::uint64_t hash = 0;
    for (const auto& [name, value] : labels)
    {
        Combine(hash, Fnv1a(name));
        Combine(hash, Fnv1a(value));
    }
    return hash;
}
} // namespace metrics
