#pragma once
// Ids and display texts of generated records. Texts mix scripts (Latin with
// diacritics, Cyrillic, CJK) so every reader meets multi-byte UTF-8; a few
// ids of every list hold the characters that need care in request paths.

#include "gen_base/SplitMix64.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace testserver::gen
{
// The id of record `index` of a list. Most are prefix-NNNN; indices 1 to 7
// hold a blank, "/", "?", "#", "%", a non-ASCII letter and an id that looks
// percent-encoded ("%2F"), in that order.
std::string MakeId(std::string_view prefix, size_t index);

// The id of record `index` as an installation has it: prefix-NNNN.
std::string MakePlainId(std::string_view prefix, size_t index);

// The place names whose script a desktop's default fonts may not draw
// (CJK), each with its name in Latin letters.
inline constexpr std::pair<std::string_view, std::string_view> kPlacesInLatin[] = {{"東京", "Tokio"},
                                                                                    {"大阪", "Osaka"}};

// A display name such as "Küche 12", "Приёмная 3" or "東京 7".
std::string MakeTitle(SplitMix64& rng, size_t number);

// One of the place names alone.
std::string PlaceName(SplitMix64& rng);

// Two place names joined by `separator`.
std::string TwoPlaces(SplitMix64& rng, std::string_view separator);

// "major.minor" or "major.minor.build" version text.
std::string VersionText(SplitMix64& rng, bool withBuild);

// A text of `digits` hexadecimal digits.
std::string HexText(SplitMix64& rng, size_t digits);

// "YYYY/MM/DD hh:mm:ss.mmm", the server's form of creation times.
std::string DateTimeText(SplitMix64& rng);
} // namespace testserver::gen
