#include "WindowGeometry.h"

#include <algorithm>
#include <cmath>

#include <QtCore/QByteArray>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

namespace OrvAdmin::Ui
{
namespace
{
// Window coordinates and sizes are held within this many pixels of 0: far
// beyond any desktop, and small enough that the sums and differences of a
// few of them never leave an int. A stored geometry comes from a settings
// file, which anything may have damaged.
constexpr double kGeometryLimit = 1 << 24;

// `value` rounded to a whole pixel within the limit; 0 for no number.
int SaneCoordinate(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::lround(std::clamp(value, -kGeometryLimit, kGeometryLimit)));
}

// A rectangle's position and size, each within the limit.
QRect SaneGeometry(const QRectF& rect)
{
    return {SaneCoordinate(rect.x()), SaneCoordinate(rect.y()), SaneCoordinate(rect.width()),
            SaneCoordinate(rect.height())};
}

// The screens in the units of `scale` = 1 (screen pixels): their origins
// stay, their sizes grow by the scale.
std::vector<WindowScreenArea> InScreenPixels(const std::vector<WindowScreenArea>& screens, double scale)
{
    std::vector<WindowScreenArea> scaled;
    scaled.reserve(screens.size());
    for (const WindowScreenArea& screen : screens)
    {
        const QPoint origin = screen.geometry.topLeft();
        scaled.push_back(
            {ToScreenPixels(screen.geometry, scale, origin), ToScreenPixels(screen.available, scale, origin)});
    }
    return scaled;
}

long long OverlapArea(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

// The screen `rect` overlaps most by `area` (its geometry or its available
// part); none: `npos`.
std::size_t MostOverlapped(const QRect& rect, const std::vector<WindowScreenArea>& screens, bool available)
{
    std::size_t best = static_cast<std::size_t>(-1);
    long long bestArea = 0;
    for (std::size_t i = 0; i < screens.size(); ++i)
    {
        const long long area = OverlapArea(rect, available ? screens[i].available : screens[i].geometry);
        if (area > bestArea)
        {
            bestArea = area;
            best = i;
        }
    }
    return best;
}

// Centred on the span [from, from + length) when `start`..`start + size`
// does not meet it; otherwise `start`.
int OntoSpan(int start, int size, int from, int length)
{
    if (start < from + length && start + size > from)
        return start;
    return from + length / 2 - size / 2;
}

std::vector<WindowScreenArea> RunningScreens(std::size_t& primary)
{
    std::vector<WindowScreenArea> areas;
    primary = 0;
    const QScreen* primaryScreen = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens())
    {
        if (screen == primaryScreen)
            primary = areas.size();
        areas.push_back({screen->geometry(), screen->availableGeometry()});
    }
    return areas;
}
} // namespace

double InterfaceScaleOf(const QByteArray& value)
{
    bool ok = false;
    const double scale = value.toDouble(&ok);
    return ok && scale > 0 && std::isfinite(scale) ? scale : 1.0;
}

QRect ToScreenPixels(const QRect& window, double scale, const QPoint& origin)
{
    const auto scaled = [scale](double value) { return SaneCoordinate(value * scale); };
    const QPoint at(SaneCoordinate(origin.x()), SaneCoordinate(origin.y()));
    return {at.x() + scaled(double(window.x()) - origin.x()), at.y() + scaled(double(window.y()) - origin.y()),
            scaled(window.width()), scaled(window.height())};
}

QRect PlaceWithinDesktop(const QRectF& window, const std::vector<WindowScreenArea>& screens, std::size_t primary)
{
    QRect placed = SaneGeometry(window);
    if (screens.empty())
        return placed;
    // A window has a size: one without is as small as a window gets.
    placed.setSize({std::max(1, placed.width()), std::max(1, placed.height())});
    std::size_t on = MostOverlapped(placed, screens, true);
    if (on >= screens.size())
        on = std::min(primary, screens.size() - 1);
    const QRect area = screens[on].available;
    placed.setSize({std::min(placed.width(), area.width()), std::min(placed.height(), area.height())});
    placed.moveTo(OntoSpan(placed.x(), placed.width(), area.x(), area.width()),
                  OntoSpan(placed.y(), placed.height(), area.y(), area.height()));
    return placed;
}

QRect PlaceOnOneScreen(const QRectF& window, const std::vector<WindowScreenArea>& screens, std::size_t primary)
{
    QRect placed = PlaceWithinDesktop(window, screens, primary);
    if (screens.empty())
        return placed;
    std::size_t on = MostOverlapped(placed, screens, true);
    if (on >= screens.size())
        on = std::min(primary, screens.size() - 1);
    const QRect area = screens[on].available;
    placed.setSize({std::min(placed.width(), area.width()), std::min(placed.height(), area.height())});
    placed.moveTo(std::clamp(placed.x(), area.x(), area.x() + area.width() - placed.width()),
                  std::clamp(placed.y(), area.y(), area.y() + area.height() - placed.height()));
    return placed;
}

QRect FromScreenPixels(const QRectF& stored, double scale, const std::vector<WindowScreenArea>& screens,
                       std::size_t primary)
{
    const QRect sane = SaneGeometry(stored);
    if (sane.width() <= 0 || sane.height() <= 0)
        return {};
    QPoint origin;
    if (!screens.empty())
    {
        std::size_t on = MostOverlapped(sane, InScreenPixels(screens, scale), false);
        if (on >= screens.size())
            on = std::min(primary, screens.size() - 1);
        origin = screens[on].geometry.topLeft();
    }
    const auto unscaled = [scale](double value) { return SaneCoordinate(value / scale); };
    const QRectF window(origin.x() + unscaled(double(sane.x()) - origin.x()),
                        origin.y() + unscaled(double(sane.y()) - origin.y()), std::max(1, unscaled(sane.width())),
                        std::max(1, unscaled(sane.height())));
    return PlaceWithinDesktop(window, screens, primary);
}

WindowGeometry::WindowGeometry(QObject* parent) : QObject(parent), m_scale(InterfaceScaleOf(qgetenv("QT_SCALE_FACTOR")))
{
}

QRect WindowGeometry::toScreenPixels(QWindow* window) const
{
    if (window == nullptr)
        return {};
    const QScreen* screen = window->screen();
    return ToScreenPixels(window->geometry(), m_scale, screen ? screen->geometry().topLeft() : QPoint());
}

QRect WindowGeometry::fromScreenPixels(const QRectF& stored) const
{
    std::size_t primary = 0;
    const std::vector<WindowScreenArea> screens = RunningScreens(primary);
    return FromScreenPixels(stored, m_scale, screens, primary);
}

QRect WindowGeometry::withinDesktop(const QRectF& window) const
{
    std::size_t primary = 0;
    const std::vector<WindowScreenArea> screens = RunningScreens(primary);
    return PlaceWithinDesktop(window, screens, primary);
}

QRect WindowGeometry::onOneScreen(const QRectF& window) const
{
    std::size_t primary = 0;
    const std::vector<WindowScreenArea> screens = RunningScreens(primary);
    return PlaceOnOneScreen(window, screens, primary);
}
} // namespace OrvAdmin::Ui
