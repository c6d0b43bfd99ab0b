// The window geometry in the screens' pixels: the interface scale as the
// toolkit reads it, the conversion of a stored geometry at scale 1 and 2
// around the origin of the screen it lies on, a geometry off every screen
// brought onto the primary one, a size cut to its screen, and nothing
// stored; damaged geometries near the limits of int still give a window on
// the desktop.

#include "WindowGeometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
using OrvAdmin::Ui::FromScreenPixels;
using OrvAdmin::Ui::InterfaceScaleOf;
using OrvAdmin::Ui::PlaceOnOneScreen;
using OrvAdmin::Ui::PlaceWithinDesktop;
using OrvAdmin::Ui::ToScreenPixels;
using OrvAdmin::Ui::WindowScreenArea;

std::string WindowGeometryText(const QRect& r)
{
    return r.isNull() ? std::string("null")
                      : std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                            std::to_string(r.height());
}

TEST(WindowGeometryTest, TheInterfaceScaleIsAPositiveNumberElseOne)
{
    const struct
    {
        const char* value;
        double scale;
    } cases[] = {{"2", 2.0}, {"1.5", 1.5}, {"2.000000", 2.0}, {"", 1.0},   {"abc", 1.0},
                 {"0", 1.0}, {"-2", 1.0},  {"inf", 1.0},      {"nan", 1.0}};
    for (const auto& c : cases)
    {
        EXPECT_DOUBLE_EQ(InterfaceScaleOf(QByteArray(c.value)), c.scale) << c.value;
    }
}

// Two screens side by side (the primary on the left, a second one right of
// it, at the interface scale's window coordinates); each case stores a
// geometry in screen pixels and opens it at a scale.
TEST(WindowGeometryTest, AStoredGeometryOpensAtItsPlaceOnTheScreenAtEveryScale)
{
    const struct
    {
        const char* name;
        double scale;
        QRect stored;
        QRect window; // null: nothing to restore
    } cases[] = {
        {"scale 1", 1.0, {200, 100, 1000, 600}, {200, 100, 1000, 600}},
        {"scale 2", 2.0, {200, 100, 1000, 600}, {100, 50, 500, 300}},
        {"scale 2, on the second screen", 2.0, {2000, 200, 800, 400}, {1800, 100, 400, 200}},
        {"scale 1.5, on the second screen", 1.5, {1900, 300, 600, 300}, {1800, 200, 400, 200}},
        {"scale 2, larger than the screen", 2.0, {0, 0, 4000, 3000}, {0, 0, 800, 560}},
        {"scale 2, off every screen to the right", 2.0, {9000, 100, 600, 400}, {250, 50, 300, 200}},
        {"scale 1, off every screen below", 1.0, {300, 5000, 600, 400}, {300, 360, 600, 400}},
        {"scale 1, off every screen above and left", 1.0, {-3000, -3000, 600, 400}, {500, 360, 600, 400}},
        {"partly on a screen: kept", 1.0, {-100, -50, 600, 400}, {-100, -50, 600, 400}},
        {"no width stored", 2.0, {200, 100, 0, 600}, {}},
        {"no height stored", 2.0, {200, 100, 1000, 0}, {}},
        {"nothing stored", 1.0, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The screens as the window sees them at the scale: the primary
        // 1600 x 1200 screen pixels at 0,0 (a 40-pixel panel at its foot),
        // the second 1200 x 800 at 1600,0.
        const auto at = [&c](int x, int y, int w, int h)
        { return QRect(x, y, static_cast<int>(w / c.scale), static_cast<int>(h / c.scale)); };
        const std::vector<WindowScreenArea> screens = {
            {at(0, 0, 1600, 1200), at(0, 0, 1600, 1120)},
            {at(1600, 0, 1200, 800), at(1600, 0, 1200, 800)},
        };
        const QRect window = FromScreenPixels(c.stored, c.scale, screens, 0);
        EXPECT_EQ(WindowGeometryText(window), WindowGeometryText(c.window));
    }
    // And back: what the window stores at scale 2, on the primary screen and
    // around the second one's origin.
    EXPECT_EQ(WindowGeometryText(ToScreenPixels({100, 50, 500, 300}, 2.0, {0, 0})),
              WindowGeometryText({200, 100, 1000, 600}));
    EXPECT_EQ(WindowGeometryText(ToScreenPixels({1800, 100, 400, 200}, 2.0, {1600, 0})),
              WindowGeometryText({2000, 200, 800, 400}));
}

// A settings file damaged by hand or by a broken write holds any int; the
// window comes up on the desktop all the same (with a size of at least one
// pixel, as wide and high as its screen at most), or, stored without a size,
// from nothing. The geometries come as QML hands them over: a rect of the
// four settings.
TEST(WindowGeometryTest, DamagedGeometriesGiveAWindowOnTheDesktop)
{
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    const struct
    {
        const char* name;
        QRectF geometry;
    } cases[] = {
        {"all at the largest int", {kMax, kMax, kMax, kMax}},
        {"at the smallest int, the largest size", {kMin, kMin, kMax, kMax}},
        {"a huge size at the origin", {0, 0, kMax, kMax}},
        {"the largest position", {kMax, kMax, 800, 600}},
        {"the smallest position", {kMin, kMin, 800, 600}},
        {"just below the largest position", {kMax - 10, kMax - 10, 100, 100}},
        {"a negative size", {100, 100, -800, -600}},
        {"the smallest size", {100, 100, kMin, kMin}},
        {"a negative size at the largest position", {kMax, kMax, -1, -1}},
        {"a huge width, a negative height", {kMin, 0, kMax, -600}},
    };
    // The primary 1600 x 1200 screen at 0,0 with a 40-pixel panel at its
    // foot, a second one 1200 x 800 right of it.
    const std::vector<WindowScreenArea> screens = {
        {{0, 0, 1600, 1200}, {0, 0, 1600, 1160}},
        {{1600, 0, 1200, 800}, {1600, 0, 1200, 800}},
    };
    const auto onTheDesktop = [&screens](const QRect& window)
    {
        if (window.width() < 1 || window.height() < 1)
            return false;
        for (const WindowScreenArea& screen : screens)
            if (window.intersects(screen.available) && window.width() <= screen.available.width() &&
                window.height() <= screen.available.height())
                return true;
        return false;
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QRect placed = PlaceWithinDesktop(c.geometry, screens, 0);
        EXPECT_TRUE(onTheDesktop(placed)) << WindowGeometryText(placed);
        for (const double scale : {1.0, 2.0, 0.5})
        {
            SCOPED_TRACE(scale);
            const QRect restored = FromScreenPixels(c.geometry, scale, screens, 0);
            const bool sized = c.geometry.width() > 0 && c.geometry.height() > 0;
            EXPECT_TRUE(sized ? onTheDesktop(restored) : restored.isNull()) << WindowGeometryText(restored);
        }
    }
}

// A window that must be reached whole (a panel's own window) lies on one
// screen's available area: cut to its size and moved in from any edge it
// passes, else left where it is.
TEST(WindowGeometryTest, AWindowPlacedOnOneScreenLiesWhollyOnItsAvailableArea)
{
    // The primary 1920 x 1080 screen with a 40-pixel panel at its foot, a
    // second one 1280 x 1024 right of it.
    const std::vector<WindowScreenArea> screens = {
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
        {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}},
    };
    const struct
    {
        const char* name;
        QRectF window;
        QRect placed;
    } cases[] = {
        {"fits where it is", {100, 100, 800, 300}, {100, 100, 800, 300}},
        {"wider than the screen", {100, 100, 1936, 325}, {0, 100, 1920, 325}},
        {"past the right edge", {1500, 100, 800, 300}, {1120, 100, 800, 300}},
        {"past the panel at the foot", {100, 900, 800, 300}, {100, 740, 800, 300}},
        {"higher than the screen", {100, 100, 800, 1200}, {100, 0, 800, 1040}},
        {"mostly on the second screen, past its edge", {2800, 100, 600, 300}, {2600, 100, 600, 300}},
        {"off every screen", {5000, 5000, 400, 300}, {760, 370, 400, 300}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QRect placed = PlaceOnOneScreen(c.window, screens, 0);
        EXPECT_EQ(WindowGeometryText(placed), WindowGeometryText(c.placed));
    }
}
} // namespace
