/*
 * Turns a device's configuration into monochrome screen bitmaps and those into the bytes a client
 * receives. PanelLayoutOf gives the geometry of a model, PanelKeysOf collects the label and state
 * of each key from the abonents and connections, DrawPanelScreens paints them through ScreenFont,
 * and EncodeScreenRegion packs a finished bitmap. fontconfig picks the font files and FreeType
 * renders them; the faces stay open in ScreenFont::State and are shared by all drawing with that
 * font.
 */
#include "PanelScreens.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>

namespace testserver
{
namespace
{
using nlohmann::json;

// The models' control screens: scaled models show 128 by 32 device pixels
// on a screen twice as wide.
const std::map<std::string, PanelScreenLayout, std::less<>> kLayouts = {
    {"VX608", {5, 128, 64, 2}},  {"VX612", {7, 128, 64, 2}},  {"VX616", {4, 128, 32, 4}},  {"VX620", {5, 128, 32, 4}},
    {"VX624", {14, 128, 64, 2}}, {"VX632", {10, 128, 32, 4}}, {"VX640", {10, 128, 32, 4}}, {"VX640T", {10, 128, 32, 4}},
};

// The system's bold sans-serif face: its strokes stay two pixels wide on
// a screen without grey levels.
constexpr const char* kFontPattern = "sans-serif:bold";

// Code points of UTF-8 text; a broken sequence reads as '?'.
std::vector<char32_t> CodePoints(const std::string& text)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of bytes that follow: 110 one, 1110 two, 11110
        // three. A continuation byte without a lead gets -1.
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 6 ? 1 : (byte >> 4) == 14 ? 2 : (byte >> 3) == 30 ? 3 : -1;
        // Also catches a sequence cut off by the end of the text, so the loop below cannot read
        // past it. One byte is skipped and decoding starts again at the next.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size())
        {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The shift leaves just the payload bits of the lead byte: 0x1F, 0x0F or 0x07. For C3 A9
        // that is 3, and (3 << 6) | 0x29 gives E9.
        char32_t cp = extra == 0 ? byte : byte & (0x3F >> extra);
        bool good = true;
        for (int k = 1; k <= extra; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            good = good && (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(good ? cp : U'?');
        // After a broken sequence only its first byte is consumed, so a valid character right
        // behind it is still read.
        i += good ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

// Decides the colours of the state band in DrawPanelScreens: true fills the box and draws the text
// dark. Other states, "Listen" among them, stay lit text on dark unless the key is pressed.
bool InvertedState(const PanelKey& key)
{
    // A key that speaks shows its state as a lit box, as the panels do.
    return key.pressed || key.state == "Speak" || key.state == "Dialog";
}
} // namespace

std::optional<PanelScreenLayout> PanelLayoutOf(const std::string& deviceType)
{
    const auto found = kLayouts.find(deviceType);
    if (found == kLayouts.end())
        return std::nullopt;
    return found->second;
}

std::string EncodeScreenRegion(const MonoBitmap& bitmap, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return {};
    // Rounds up, so a last page of fewer than eight rows still gets its bytes: 64 rows make 8
    // pages and 1024 bytes at width 128, 12 rows make 2 pages.
    const int pages = (h + 7) / 8;
    std::string out(static_cast<std::size_t>(pages * w), '\0');
    // Pixel (5, 10) of a region 128 wide goes to byte 1 * 128 + 5 = 133, bit 2. Bytes start at
    // zero, so only lit pixels need writing.
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx)
            if (bitmap.Lit(x + dx, y + dy))
                out[static_cast<std::size_t>((dy / 8) * w + dx)] |= static_cast<char>(1 << (dy % 8));
    return out;
}

// The face fontconfig matches for a pattern (and, when given, a character
// it must draw); empty when none.
std::string MatchedFontFile(const char* family, std::optional<char32_t> character)
{
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern)
        return file;
    if (character)
    {
        FcCharSet* set = FcCharSetCreate();
        FcCharSetAddChar(set, static_cast<FcChar32>(*character));
        // The pattern takes its own reference to the set, so the local one is released right
        // after.
        FcPatternAddCharSet(pattern, FC_CHARSET, set);
        FcCharSetDestroy(set);
    }
    // FcFontMatch expects a pattern that has been through both substitutions; they resolve the
    // generic family name and fill in the values left open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The match is the nearest font, which need not hold the requested character; FaceFor checks
    // that itself.
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result))
    {
        FcChar8* path = nullptr;
        // The path belongs to the match, so it is copied before the match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// The FreeType handles behind a ScreenFont, kept out of the header. It may be half built when Load
// fails, which is why the destructor tests each handle.
struct ScreenFont::State
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Faces of other fonts for the characters the first one lacks (names
    // in other scripts), by file, and the face chosen for each character.
    std::map<std::string, FT_Face> fallbacks;
    // Remembers failures too: a character no font draws maps to the first face, so fontconfig is
    // asked once per character and not at each redraw.
    std::map<char32_t, FT_Face> chosen;

    ~State()
    {
        // Faces go before the library, because FT_Done_FreeType frees those still open and their
        // handles would dangle.
        for (auto& [file, fallback] : fallbacks)
            if (fallback)
                FT_Done_Face(fallback);
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }

    // The face that draws `cp`: the first one, else one that fontconfig
    // finds for it, else the first one (which draws its box).
    FT_Face FaceFor(char32_t cp)
    {
        // Index 0 is the missing glyph, so any other value means the first face can draw the
        // character.
        if (FT_Get_Char_Index(face, cp) != 0)
            return face;
        if (const auto known = chosen.find(cp); known != chosen.end())
            return known->second;
        FT_Face found = face;
        const std::string file = MatchedFontFile(kFontPattern, cp);
        if (!file.empty())
        {
            // Keyed by file, so characters served by the same font share one open face. The
            // reference puts the new face straight into the map, where the destructor finds it.
            FT_Face& fallback = fallbacks[file];
            if (!fallback && FT_New_Face(library, file.c_str(), 0, &fallback) != 0)
                fallback = nullptr;
            if (fallback && FT_Get_Char_Index(fallback, cp) != 0)
                found = fallback;
        }
        chosen[cp] = found;
        return found;
    }
};

ScreenFont::ScreenFont(std::unique_ptr<State> state) : m_state(std::move(state)) {}
ScreenFont::~ScreenFont() = default;

std::unique_ptr<ScreenFont> ScreenFont::Load(std::string& error)
{
    const std::string file = FcInit() ? MatchedFontFile(kFontPattern, std::nullopt) : std::string();
    if (file.empty())
    {
        error = "no sans-serif font found by fontconfig";
        return nullptr;
    }
    // From here on each early return destroys the state and with it whatever was opened so far.
    auto state = std::make_unique<State>();
    if (FT_Init_FreeType(&state->library) != 0)
    {
        error = "FreeType cannot start";
        return nullptr;
    }
    if (FT_New_Face(state->library, file.c_str(), 0, &state->face) != 0)
    {
        error = "FreeType cannot load " + file;
        return nullptr;
    }
    return std::unique_ptr<ScreenFont>(new ScreenFont(std::move(state)));
}

// Although const, this changes the faces' pixel size and FaceFor's maps through m_state, so two
// threads must not draw with one font at the same time.
void ScreenFont::Draw(MonoBitmap& bitmap, int left, int top, int maxWidth, int pixelHeight, const std::string& text,
                      bool lit) const
{
    // One baseline for the line, from the first face.
    FT_Set_Pixel_Sizes(m_state->face, 0, static_cast<FT_UInt>(pixelHeight));
    // FreeType metrics are in 1/64 pixel, hence the shift by 6: an ascender of 704 puts the
    // baseline 11 pixels below top.
    const int baseline = top + static_cast<int>(m_state->face->size->metrics.ascender >> 6);
    int pen = left;
    for (char32_t cp : CodePoints(text))
    {
        FT_Face face = m_state->FaceFor(cp);
        // Set for each character, since a fallback face keeps its own size and may not have been
        // used at this height yet.
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight));
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            continue;
        const FT_GlyphSlot glyph = face->glyph;
        const int advance = static_cast<int>(glyph->advance.x >> 6);
        // Text is cut at whole characters: the first one that would cross the right limit ends the
        // line, even if a narrower one follows.
        if (pen + advance > left + maxWidth)
            break;
        const FT_Bitmap& bits = glyph->bitmap;
        for (unsigned row = 0; row < bits.rows; ++row)
            for (unsigned column = 0; column < bits.width; ++column)
            {
                // Monochrome glyph rows are pitch bytes apart, eight pixels to a byte with the
                // leftmost in the highest bit: column 10 is bit 5 of the row's second byte.
                const unsigned char byte = bits.buffer[row * static_cast<unsigned>(bits.pitch) + column / 8];
                if ((byte >> (7 - column % 8)) & 1)
                    bitmap.Set(pen + glyph->bitmap_left + static_cast<int>(column),
                               baseline - glyph->bitmap_top + static_cast<int>(row), lit);
            }
        pen += advance;
    }
}

std::vector<MonoBitmap> DrawPanelScreens(const ScreenFont& font, const PanelScreenLayout& layout,
                                         const std::string& title, const std::vector<PanelKey>& keys)
{
    // Three bands: the title line (the first screen only), the keys' labels
    // and their states, each key in its column above its joystick.
    const int band = layout.height / 3;
    // With 64 rows band is 21 and the text 12 high; with 32 rows band is 10 and the text 9, which
    // leaves the last row of the title band to the rule.
    const int textHeight = std::min(band - 1, 12);
    std::vector<MonoBitmap> screens;
    for (int s = 0; s < layout.screens; ++s)
    {
        MonoBitmap screen(layout.width, layout.height);
        // The title line keeps clear of the screen's edge and of the rule
        // below it.
        const int titleTop = std::max(0, (band - 1 - textHeight) / 2);
        // Later screens show their own number instead of the title, counted from 1.
        font.Draw(screen, 4, titleTop, layout.width - 8, textHeight, s == 0 ? title : std::to_string(s + 1));
        for (int x = 0; x < layout.width; ++x)
            screen.Set(x, band - 1, true);
        // Two keys on 128 pixels get 64 each, four keys get 32.
        const int column = layout.width / layout.keys;
        for (int k = 0; k < layout.keys; ++k)
        {
            const std::size_t index = static_cast<std::size_t>(s * layout.keys + k);
            // A key list shorter than the layout is no error: the missing keys are drawn as
            // unconnected.
            const PanelKey key = index < keys.size() ? keys[index] : PanelKey{};
            const int left = k * column;
            // A key without a connection shows its number, as the panel
            // counts its joysticks (from 1).
            const std::string label = key.label.empty() ? std::to_string(index + 1) : key.label;
            font.Draw(screen, left + 1, band, column - 2, textHeight, label);
            const bool inverted = InvertedState(key);
            // The box is filled before the text, which then clears its pixels; the other order
            // would paint over the text.
            if (inverted)
                for (int y = 2 * band; y < layout.height; ++y)
                    for (int x = left + 1; x < left + column - 1; ++x)
                        screen.Set(x, y, true);
            font.Draw(screen, left + 2, 2 * band, column - 3, textHeight,
                      key.pressed         ? std::string("Speak")
                      : key.state.empty() ? std::string("-")
                                          : key.state,
                      !inverted);
        }
        screens.push_back(std::move(screen));
    }
    return screens;
}

std::vector<PanelKey> PanelKeysOf(const json& abonents, const json& connections, const std::string& deviceId,
                                  int keyCount)
{
    // A connection's members name abonents, not devices, so the device's own abonent ids are
    // gathered first.
    std::set<std::string> own;
    for (const json& abonent : abonents)
        if (abonent.value("DeviceId", json()) == json(deviceId) && abonent.value("Id", json()).is_string())
            own.insert(abonent["Id"].get<std::string>());
    std::vector<PanelKey> keys(static_cast<std::size_t>(std::max(keyCount, 0)));
    for (const json& connection : connections)
    {
        const json members = connection.value("Abonents", json::array());
        if (!members.is_array())
            continue;
        for (const json& member : members)
        {
            if (!member.is_object() || !member.value("AbonentId", json()).is_string() ||
                !own.contains(member["AbonentId"].get<std::string>()))
                continue;
            const json slots = member.value("Slot", json::object()).value("Slots", json::array());
            if (!slots.is_array())
                continue;
            for (const json& slot : slots)
            {
                // Slots count from 0 across all screens: slot 7 of a device with 2 keys per screen
                // is the right key of the fourth screen. Negative numbers and slots beyond the
                // last key are skipped.
                if (!slot.is_number_unsigned() || slot.get<std::size_t>() >= keys.size())
                    continue;
                // When two connections claim the same slot, the later one in the list wins.
                PanelKey& key = keys[slot.get<std::size_t>()];
                key.label = connection.value("Name", json()).is_string() ? connection["Name"].get<std::string>() : "";
                key.state = member.value("ConnectionState", json()).is_string()
                                ? member["ConnectionState"].get<std::string>()
                                : "Off";
            }
        }
    }
    return keys;
}
} // namespace testserver
