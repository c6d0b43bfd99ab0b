#pragma once
// The JSON form of a ratio: [numerator, denominator].

#include "core/Fraction.h"

namespace JSON
{
class Value;

// Writes [numerator, denominator].
void WriteJson(const Fraction& value, JSON::Value& json);

// Reads [numerator, denominator]: accepted only for an array of exactly two
// integers in the unsigned 32-bit range; otherwise false and `value` stays.
[[nodiscard]] bool ReadJson(const JSON::Value& json, Fraction& value);
} // namespace JSON
