// Fuzzes a remote panel's screen regions on their way from the server's
// message to the panel's screen surface: the bytes the views get of the
// message (ScreenRegionByteCount over its size, byte count and carried
// bytes), their signed values as the bridge lists them, or elements of
// another kind as a view may hand in, decoded into a screen of a panel's
// size (ScreenRegionDecoder) and the item rectangle the region marks dirty.
//
// Input: a mode byte (bit 0: position and size as full 32-bit numbers,
// else as signed and unsigned bytes; bit 1: the elements as doubles of 8
// bytes each, else the bytes themselves; bits 2-3: the screen's size;
// bits 4-5: the scale), the position and size, the message's byte count
// (32 bits), then the region's bytes. Anything but a drawing within the
// region and the screen is a fault: a crash, a sanitizer report, a pixel
// outside the region or the screen changed, one inside both left undrawn,
// or a dirty rectangle outside the item.

#include "controller/ScreenRegionBytes.h"
#include "qtsupport/ScreenRegionDecoder.h"

#include <QtCore/QRect>
#include <QtCore/QVariantList>
#include <QtGui/QImage>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr QRgb kUntouched = 0xFF123456;
constexpr QRgb kLit = 0xFFD3D3D3;
constexpr QRgb kDark = 0xFF000000;

struct Reader
{
    const std::uint8_t* data;
    std::size_t size;

    template <class T> T Take()
    {
        T value{};
        const std::size_t n = size < sizeof(T) ? size : sizeof(T);
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }
};

// The screens of the panels, kept across inputs as a surface keeps its
// buffer.
QImage& Screen(unsigned choice)
{
    static std::array<QImage, 4> screens{QImage(128, 64, QImage::Format_RGB32), QImage(240, 128, QImage::Format_RGB32),
                                         QImage(1, 1, QImage::Format_RGB32), QImage(13, 9, QImage::Format_RGB32)};
    return screens[choice % screens.size()];
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reader in{data, size};
    const auto mode = in.Take<std::uint8_t>();
    std::int32_t x = 0, y = 0, w = 0, h = 0;
    if (mode & 1)
    {
        x = in.Take<std::int32_t>();
        y = in.Take<std::int32_t>();
        w = in.Take<std::int32_t>();
        h = in.Take<std::int32_t>();
    }
    else
    {
        x = in.Take<std::int8_t>();
        y = in.Take<std::int8_t>();
        w = in.Take<std::uint8_t>();
        h = in.Take<std::uint8_t>();
    }
    const auto byteCount = in.Take<std::int32_t>();
    const std::size_t count = OrvAdmin::Ui::ScreenRegionByteCount(w, h, byteCount, in.size);
    if (count > in.size)
        std::abort();

    QVariantList elements;
    if (mode & 2)
    {
        for (std::size_t i = 0; i + sizeof(double) <= count; i += sizeof(double))
        {
            double value = 0;
            std::memcpy(&value, in.data + i, sizeof value);
            elements.append(value);
        }
    }
    else
    {
        elements.reserve(static_cast<qsizetype>(count));
        for (std::size_t i = 0; i < count; ++i)
            elements.append(static_cast<int>(static_cast<std::int8_t>(in.data[i])));
    }

    QImage& screen = Screen(mode >> 2);
    screen.fill(kUntouched);
    Vx6xx::DrawScreenRegion(screen, x, y, w, h, elements, kLit, kDark);
    const bool sized = w > 0 && h > 0;
    for (int row = 0; row < screen.height(); ++row)
    {
        const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(row));
        for (int column = 0; column < screen.width(); ++column)
        {
            const bool inside = sized && std::int64_t(column) >= x && std::int64_t(column) < std::int64_t(x) + w &&
                                std::int64_t(row) >= y && std::int64_t(row) < std::int64_t(y) + h;
            const QRgb pixel = line[column];
            if (inside ? (pixel != kLit && pixel != kDark) : pixel != kUntouched)
                std::abort();
        }
    }

    static constexpr std::array<double, 4> kScales{1.0, 2.0, 2.5, 0.75};
    const double scale = kScales[(mode >> 4) % kScales.size()];
    const double width = screen.width() * scale;
    const double height = screen.height() * scale;
    const QRect dirty = Vx6xx::ScreenRegionDirtyRect(x, y, w, h, scale, width, height);
    if (!dirty.isEmpty() &&
        !QRect(0, 0, static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))).contains(dirty))
        std::abort();
    return 0;
}
