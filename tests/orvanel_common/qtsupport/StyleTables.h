#pragma once
// What both style singletons hold, as tables the tests of each compare with
// the singleton's own objects: the two palettes, the client's colour groups
// and the cases of the theme rule. The administrator's tests share them.

#include "qtsupport/ColorSchemeHint.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QColor>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace styletest
{
using Scheme = OrvanelCommon::Ui::ColorSchemeHint::Scheme;

// The columns of the palette table.
enum PaletteColumn
{
    kLightActive,
    kLightInactive,
    kLightDisabled,
    kDarkActive,
    kDarkInactive,
    kDarkDisabled,
    kPaletteColumns
};

struct PaletteRole
{
    const char* role;
    const char* colours[kPaletteColumns];
};

// Every role Qt 6.4's palette has (it has no `accent`).
inline constexpr PaletteRole kPaletteRoles[] = {
    {"alternateBase", {"#F7F7F7", "#F0F0F0", "#E7E7E7", "#2A2A2A", "#2A2A2A", "#343434"}},
    {"base", {"#FFFFFF", "#FFFFFF", "#F0F0F0", "#212121", "#212121", "#3C3C3C"}},
    {"brightText", {"#F6F6F6", "#F6F6F6", "#FFFFFF", "#090909", "#090909", "#DFDFDF"}},
    {"button", {"#EEEEEE", "#EEEEEE", "#F0F0F0", "#2D2D2D", "#2D2D2D", "#3C3C3C"}},
    {"buttonText", {"#000000", "#000000", "#787878", "#FFFFFF", "#FFFFFF", "#9D9D9D"}},
    {"dark", {"#8B8B8B", "#A0A0A0", "#BBBBBB", "#838383", "#838383", "#5F5F5F"}},
    {"highlight", {"#0078D7", "#8B8B8B", "#BED2E5", "#51BBEA", "#838383", "#3A748D"}},
    {"highlightedText", {"#FFFFFF", "#FFFFFF", "#FFFFFF", "#000000", "#000000", "#000000"}},
    {"light", {"#FEFEFE", "#FFFFFF", "#F2F2F2", "#303030", "#303030", "#393939"}},
    {"link", {"#37A0FF", "#37A0FF", "#9BC1E3", "#419FEA", "#419FEA", "#5784A8"}},
    {"linkVisited", {"#847DD0", "#847DD0", "#C0BEDA", "#7C48BE", "#7C48BE", "#6E558D"}},
    {"mid", {"#B6B6B6", "#B6B6B6", "#C5C5C5", "#646464", "#646464", "#282828"}},
    {"midlight", {"#CDCDCD", "#CDCDCD", "#DADADA", "#5A5A5A", "#5A5A5A", "#5A5A5A"}},
    {"placeholderText", {"#777777", "#777777", "#BFBFBF", "#777777", "#777777", "#777777"}},
    {"shadow", {"#000000", "#000000", "#9C9C9C", "#C6C6C6", "#C6C6C6", "#ADADAD"}},
    {"text", {"#2A2A2A", "#000000", "#787878", "#FFFFFF", "#FFFFFF", "#9D9D9D"}},
    {"toolTipBase", {"#FFFCDF", "#FFFCDF", "#FBFBE6", "#3C310A", "#3C310A", "#594F2A"}},
    {"toolTipText", {"#414034", "#414034", "#B4B2A1", "#D9C783", "#D9C783", "#A79D79"}},
    {"window", {"#EEEEEE", "#EEEEEE", "#EEEEEE", "#3C3C3C", "#3C3C3C", "#3C3C3C"}},
    {"windowText", {"#2A2A2A", "#2A2A2A", "#ABABAB", "#D5D5D5", "#D5D5D5", "#9D9D9D"}},
};

// The client's state colours: the default of the group type and the two
// instances. `orangeText` is the administrator's alone.
struct ColourGroupValue
{
    const char* name;
    const char* byDefault;
    const char* light;
    const char* dark;
    bool administratorOnly;
};

inline constexpr ColourGroupValue kColourGroupValues[] = {
    {"highlightBaseRed", "#FFDEDC", "#FFDEDC", "#5E2E2E", false},
    {"highlightBaseGreen", "#E4FFD7", "#E4FFD7", "#1B5500", false},
    {"highlightBaseBlue", "#C9E7FF", "#C9E7FF", "#3D464D", false},
    {"greenText", "#108512", "#108512", "#48DF00", false},
    {"redText", "#FB1D32", "#FB1D32", "#FF6948", false},
    {"orangeText", "#E88B00", "#E88B00", "#F5970A", true},
    {"lampRed", "#FB1D32", "#FF5D5D", "#D14747", false},
    {"lampGreen", "#3AB500", "#3AB500", "#60A141", false},
    {"lampYellow", "#F4DC00", "#F4DC00", "#C7B300", false},
    {"lampGrey", "#B6B6B6", "#B6B6B6", "#828282", false},
};

// The application's hint and what the file writes into the style's
// `colorScheme` (kNotWritten: its default stays), and the theme they give.
inline constexpr int kNotWritten = -1;

struct ThemeCase
{
    const char* name;
    int hint;
    int written;
    bool light;
};

inline constexpr ThemeCase kThemeCases[] = {
    {"no hint, default", Scheme::Unknown, kNotWritten, true},
    {"no hint, dark written", Scheme::Unknown, Scheme::Dark, false},
    {"no hint, light written", Scheme::Unknown, Scheme::Light, true},
    {"no hint, Unknown written", Scheme::Unknown, Scheme::Unknown, false},
    {"light hint, dark written", Scheme::Light, Scheme::Dark, true},
    {"dark hint, light written", Scheme::Dark, Scheme::Light, false},
    {"dark hint, default", Scheme::Dark, kNotWritten, false},
    {"light hint, default", Scheme::Light, kNotWritten, true},
};

// The style's `colorScheme` before any write: the hint when it reports one,
// else Light.
inline int DefaultColorScheme(int hint)
{
    return hint == Scheme::Unknown ? Scheme::Light : hint;
}

// Puts the application's hint back to Unknown when the test ends.
struct HintReset
{
    HintReset() = default;
    HintReset(const HintReset&) = delete;
    HintReset& operator=(const HintReset&) = delete;
    ~HintReset() { OrvanelCommon::Ui::ColorSchemeHint::Application()->setColorScheme(Scheme::Unknown); }
};

// A colour as "#aarrggbb", to compare and print.
inline std::string ColourName(const QColor& colour)
{
    return colour.name(QColor::HexArgb).toStdString();
}

inline std::string ColourName(const QVariant& colour)
{
    return ColourName(colour.value<QColor>());
}

inline std::string ColourName(const char* colour)
{
    return ColourName(QColor(QString::fromLatin1(colour)));
}

inline QObject* ObjectProperty(const QObject* object, const char* name)
{
    return object ? object->property(name).value<QObject*>() : nullptr;
}

// Every role of both palettes of `style`, in all three groups.
inline void ExpectPalettes(const QObject* style)
{
    struct Group
    {
        const char* palette;
        const char* group;
        PaletteColumn column;
    };
    for (const Group& g : {Group{"lightPalette", "active", kLightActive}, Group{"lightPalette", "inactive", kLightInactive},
                           Group{"lightPalette", "disabled", kLightDisabled}, Group{"darkPalette", "active", kDarkActive},
                           Group{"darkPalette", "inactive", kDarkInactive}, Group{"darkPalette", "disabled", kDarkDisabled}})
    {
        SCOPED_TRACE(std::string(g.palette) + "." + g.group);
        const QObject* group = ObjectProperty(ObjectProperty(style, g.palette), g.group);
        ASSERT_NE(group, nullptr);
        for (const PaletteRole& role : kPaletteRoles)
            EXPECT_EQ(ColourName(group->property(role.role)), ColourName(role.colours[g.column])) << role.role;
    }
}

// The values of the light and the dark colour group of `style`;
// `administrator` tells whether it is the administrator's style, whose groups
// have `orangeText` too.
inline void ExpectColourGroups(const QObject* style, bool administrator)
{
    const QObject* light = ObjectProperty(style, "lightActiveColorGroup");
    const QObject* dark = ObjectProperty(style, "darkActiveColorGroup");
    ASSERT_NE(light, nullptr);
    ASSERT_NE(dark, nullptr);
    for (const ColourGroupValue& value : kColourGroupValues)
    {
        SCOPED_TRACE(value.name);
        if (value.administratorOnly && !administrator)
        {
            EXPECT_FALSE(light->property(value.name).isValid());
            continue;
        }
        EXPECT_EQ(ColourName(light->property(value.name)), ColourName(value.light));
        EXPECT_EQ(ColourName(dark->property(value.name)), ColourName(value.dark));
    }
}

// The defaults of the colour-group type, read from an instance made with
// none of its colours set.
inline void ExpectColourGroupDefaults(const QObject* group, bool administrator)
{
    ASSERT_NE(group, nullptr);
    for (const ColourGroupValue& value : kColourGroupValues)
    {
        if (value.administratorOnly && !administrator)
            EXPECT_FALSE(group->property(value.name).isValid()) << value.name;
        else
            EXPECT_EQ(ColourName(group->property(value.name)), ColourName(value.byDefault)) << value.name;
    }
}

// `style` selects the light or the dark palette and colour group.
inline void ExpectTheme(const QObject* style, bool light)
{
    const QObject* palette = ObjectProperty(style, "palette");
    const QObject* group = ObjectProperty(style, "colorGroup");
    ASSERT_NE(palette, nullptr);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(palette, ObjectProperty(style, light ? "lightPalette" : "darkPalette"));
    EXPECT_EQ(group, ObjectProperty(style, light ? "lightActiveColorGroup" : "darkActiveColorGroup"));
    // What a view reads through them.
    EXPECT_EQ(ColourName(palette->property("window")), ColourName(light ? "#EEEEEE" : "#3C3C3C"));
    EXPECT_EQ(ColourName(group->property("lampRed")), ColourName(light ? "#FF5D5D" : "#D14747"));
}

// A style singleton made by a fresh engine, held by a QML file of that engine
// as its property `style`.
class StyleUnderTest
{
public:
    virtual ~StyleUnderTest() = default;
    virtual QObject* Style() = 0;
    // Runs a QML statement in the holding file (`style.colorScheme = 2`), as
    // the main window writes the style.
    virtual void Run(const QString& statement) = 0;
};

// The theme rule over every case: the default of `colorScheme`, what a
// written value selects, and that the default follows the hint until a
// value is written, which then stays.
inline void ExpectThemeCases(const std::function<std::unique_ptr<StyleUnderTest>()>& make)
{
    OrvanelCommon::Ui::ColorSchemeHint* hint = OrvanelCommon::Ui::ColorSchemeHint::Application();
    for (const ThemeCase& c : kThemeCases)
    {
        SCOPED_TRACE(c.name);
        HintReset reset;
        hint->setColorScheme(c.hint);
        const std::unique_ptr<StyleUnderTest> made = make();
        QObject* style = made->Style();
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->property("colorScheme").toInt(), DefaultColorScheme(c.hint));
        if (c.written != kNotWritten)
            made->Run(QStringLiteral("style.colorScheme = %1").arg(c.written));
        ExpectTheme(style, c.light);

        const int otherHint = c.hint == Scheme::Dark ? Scheme::Unknown : Scheme::Dark;
        hint->setColorScheme(otherHint);
        EXPECT_EQ(style->property("colorScheme").toInt(),
                  c.written == kNotWritten ? DefaultColorScheme(otherHint) : c.written);
    }
}
} // namespace styletest
