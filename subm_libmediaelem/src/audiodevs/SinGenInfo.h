#pragma once
// The tone that an emulated capture device plays.

#include <cstdint>

namespace media
{
struct SinGenInfo
{
    uint32_t Frequency = 1000; // hertz
    double LevelDb = 0.0;      // decibels relative to full scale
};
} // namespace media
