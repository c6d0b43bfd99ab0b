#pragma once
// The screens of the intercom panels, as a device draws them on its front
// and the server streams them to a client that monitors the device: one
// monochrome bitmap per screen, holding the device's title (on its first
// screen) and, for each key under the screen, the key's label and state.
// The stand-in draws them from the configuration (the device's abonents and
// the connections on their keys) with a font of the system through
// FreeType, and sends each screen whole, as a "screen" message whose
// attachment is the region in pages of eight rows: the byte of region pixel
// (dx, dy) is floor(dy / 8) * width + dx, its bit dy mod 8, 1 lit.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace testserver
{
// The control screens of a panel model: how many, their size in device
// pixels and the keys (joysticks) under each.
struct PanelScreenLayout
{
    int screens = 0;
    int width = 0;
    int height = 0;
    int keys = 0;
};
// Empty for a model without control screens.
std::optional<PanelScreenLayout> PanelLayoutOf(const std::string& deviceType);

// One screen's pixels, row by row, true lit.
struct MonoBitmap
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    MonoBitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 0) {}
    bool Lit(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && pixels[Index(x, y)] != 0; }
    void Set(int x, int y, bool lit)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[Index(x, y)] = lit ? 1 : 0;
    }
    bool operator==(const MonoBitmap&) const = default;

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * width + x); }
};

// The region w by h at (x, y) of `bitmap` in pages of eight rows; pixels
// outside the bitmap are dark.
std::string EncodeScreenRegion(const MonoBitmap& bitmap, int x, int y, int w, int h);

// Text drawn in one pixel size with a system font, without grey levels; a
// character the font lacks is drawn with another font that fontconfig
// finds for it, when one is installed.
class ScreenFont
{
public:
    // Empty when FreeType or the font cannot be loaded, with the reason.
    static std::unique_ptr<ScreenFont> Load(std::string& error);
    ~ScreenFont();
    ScreenFont(const ScreenFont&) = delete;
    ScreenFont& operator=(const ScreenFont&) = delete;

    // Draws `text` (UTF-8) with its top at `top`, from `left`, clipped to
    // `maxWidth` pixels; `lit` false draws dark pixels (on an inverted box).
    void Draw(MonoBitmap& bitmap, int left, int top, int maxWidth, int pixelHeight, const std::string& text,
              bool lit = true) const;

private:
    struct State;
    explicit ScreenFont(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

// What a key under a screen shows.
struct PanelKey
{
    std::string label;
    std::string state; // "Off", "Speak", "Listen", ... of its connection
    bool pressed = false;
};

// A panel's screens drawn from its title and keys (key k under screen
// k / layout.keys).
std::vector<MonoBitmap> DrawPanelScreens(const ScreenFont& font, const PanelScreenLayout& layout,
                                         const std::string& title, const std::vector<PanelKey>& keys);

// The keys of a device from the configuration: each key's label is the name
// of the connection that places one of the device's abonents on it (the
// key's number among the member's slots), its state the member's.
std::vector<PanelKey> PanelKeysOf(const nlohmann::json& abonents, const nlohmann::json& connections,
                                  const std::string& deviceId, int keyCount);
} // namespace testserver
