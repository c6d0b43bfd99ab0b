/*
 * Builds the ids, names, versions, hex strings and times that fill generated records. Ids depend
 * on prefix and index alone, while the other texts take their content from the caller's SplitMix64
 * and advance it. The number and order of draws are therefore part of the result: one draw more or
 * less changes what the same generator yields afterwards.
 */
#include "gen_base/Texts.h"

#include <array>
#include <cstdio>

namespace testserver::gen
{
namespace
{
// Names are picked by position, so adding, removing or reordering entries changes the texts a seed
// gives.
constexpr std::array<std::string_view, 16> kPlaces = {
    "Küche",   "Приёмная", "東京",     "Studio",  "Regie",   "Café Nord", "Säule",  "Ñandú",
    "Aula",    "Γραφείο",  "Студия",   "大阪",     "Foyer",   "Überwachung", "Pförtner", "Zürich"};

std::string Digits(size_t index)
{
    // Four digits are a minimum: 7 gives "0007", 12345 stays "12345". The buffer holds the 20
    // digits of the largest 64-bit value.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%04zu", index);
    return buffer;
}
} // namespace

std::string MakeId(std::string_view prefix, size_t index)
{
    // With prefix "dev", index 2 gives "dev/0002", index 7 "dev%2F0007" and index 8 "dev-0008".
    std::string id(prefix);
    switch (index)
    {
    case 1: id += ' '; break;
    case 2: id += '/'; break;
    case 3: id += '?'; break;
    case 4: id += '#'; break;
    case 5: id += '%'; break;
    case 6: id += "-ü-"; break;
    case 7: id += "%2F"; break;
    default: id += '-'; break;
    }
    id += Digits(index);
    return id;
}

std::string MakePlainId(std::string_view prefix, size_t index)
{
    return std::string(prefix) + '-' + Digits(index);
}

std::string PlaceName(SplitMix64& rng)
{
    return std::string(kPlaces[rng.Below(kPlaces.size())]);
}

std::string TwoPlaces(SplitMix64& rng, std::string_view separator)
{
    // Each draw is a statement of its own: the operands of one expression are
    // unsequenced, and another compiler could draw them in another order.
    std::string text = PlaceName(rng);
    text += separator;
    text += PlaceName(rng);
    return text;
}

std::string VersionText(SplitMix64& rng, bool withBuild)
{
    std::string text = std::to_string(rng.Between(1, 5));
    text += '.';
    text += std::to_string(rng.Between(0, 30));
    // The build number costs a third draw, so the flag also shifts whatever the caller draws next.
    if (withBuild)
    {
        text += '.';
        text += std::to_string(rng.Between(0, 999));
    }
    return text;
}

std::string MakeTitle(SplitMix64& rng, size_t number)
{
    // One draw only, so operand order cannot matter here.
    return PlaceName(rng) + ' ' + std::to_string(number);
}

std::string HexText(SplitMix64& rng, size_t digits)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(digits);
    for (size_t i = 0; i < digits; ++i)
        text += kHex[rng.Below(16)];
    return text;
}

std::string DateTimeText(SplitMix64& rng)
{
    // Drawn one by one: function arguments are evaluated in no fixed order.
    const auto year = static_cast<int>(rng.Between(2019, 2026));
    const auto month = static_cast<int>(rng.Between(1, 12));
    // Stopping at 28 keeps the date valid in each month, February included.
    const auto day = static_cast<int>(rng.Between(1, 28));
    const auto hour = static_cast<int>(rng.Between(0, 23));
    const auto minute = static_cast<int>(rng.Between(0, 59));
    const auto second = static_cast<int>(rng.Between(0, 59));
    const auto milli = static_cast<int>(rng.Between(0, 999));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d %02d:%02d:%02d.%03d", year, month, day, hour, minute, second,
                  milli);
    return buffer;
}
} // namespace testserver::gen
