#pragma once
// The channel grid of a desktop client: its columns times its rows are the
// channel slots of its abonent.

#include <cstdint>
#include <optional>

namespace OrvAdmin::Ui
{
// The most columns and rows a desktop client's grid may have: beyond any
// screen of keys, and small enough that a grid from a record never makes
// the GUI thread build a huge slot list (as the page limit of the panels).
inline constexpr std::uint32_t kMaxDesktopGridColumns = 64;
inline constexpr std::uint32_t kMaxDesktopGridRows = 64;

// The channel slots of a grid of `columns` by `rows` (none when either is
// 0); empty when the grid is past either limit, and so refused.
inline std::optional<std::uint64_t> DesktopGridSlots(std::uint32_t columns, std::uint32_t rows)
{
    if (columns > kMaxDesktopGridColumns || rows > kMaxDesktopGridRows)
        return std::nullopt;
    return std::uint64_t(columns) * rows;
}
} // namespace OrvAdmin::Ui
