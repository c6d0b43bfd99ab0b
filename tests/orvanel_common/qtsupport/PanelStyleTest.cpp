// The panel style `OrvCommonUi.Style`: the theme it selects from the
// application's hint and its own `colorScheme`, its palettes and colour
// groups, the colours derived from them in both themes, its fixed values and
// the panel area sizes; and a shown item bound to it recoloured by a scheme
// switch with no reload.

#include "QmlWarningRecorder.h"
#include "QtTestApp.h"
#include "StyleTables.h"

#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using OrvanelCommon::Ui::ColorSchemeHint;

// The property makes the style reachable from C++: a statement run on the holder can say
// `style.colorScheme = 1`, and C++ fetches the object by the property name "style".
const QString kPanelStyleHolder = QStringLiteral("import QtQuick\nimport orvanel_common.gui as OrvCommonUi\n"
                                                 "QtObject { property QtObject style: OrvCommonUi.Style }\n");

// Each instance builds its own engine and holder, while the hint set through
// `ColorSchemeHint::Application()` belongs to the application and reaches across instances.
class PanelStyleInEngine : public styletest::StyleUnderTest
{
public:
    PanelStyleInEngine() : m_engine(qttest::MakeEngine()), m_holder(qttest::CreateFromQml(*m_engine, kPanelStyleHolder))
    {
    }
    // The pointer is borrowed: it must not be used once this object, and with it the engine, is
    // gone.
    QObject* Style() override { return styletest::ObjectProperty(m_holder.get(), "style"); }
    // Evaluates for the side effect and drops the result; `Evaluate` is the one for reading a
    // value back.
    void Run(const QString& statement) override { qttest::Evaluate(*m_engine, m_holder.get(), statement); }
    QVariant Evaluate(const QString& expression) { return qttest::Evaluate(*m_engine, m_holder.get(), expression); }

private:
    // Must stay declared before `m_holder`: the constructor dereferences the engine to create the
    // holder, and destruction in reverse order removes the holder while its engine still exists.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_holder;
};

class PanelStyleTest : public ::testing::Test
{
protected:
    // Fixture members outlive the locals of a test body, so the recorder is still there while a
    // test's engines and items are torn down.
    qttest::QmlWarningRecorder m_warnings;
    // A test may end with the hint changed, as the fixed values test does with Dark, so the reset
    // belongs to the fixture and not to single tests.
    styletest::HintReset m_reset;
};

TEST_F(PanelStyleTest, OnlyTheLightSchemeSelectsTheLightPaletteAndColourGroup)
{
    // A factory is passed instead of one style, so that the shared cases can start from a new
    // engine and holder whenever they ask for one.
    styletest::ExpectThemeCases([] { return std::make_unique<PanelStyleInEngine>(); });
}

TEST_F(PanelStyleTest, PalettesAndColourGroupsHoldTheTablesColours)
{
    PanelStyleInEngine made;
    styletest::ExpectPalettes(made.Style());
    styletest::ExpectColourGroups(made.Style(), false);
    // The group type's own defaults, on an instance that sets none.
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
    // The group is instantiated with no property set, so what is read back are the type's defaults
    // and not the colours the style gives its own group.
    auto holder = qttest::CreateFromQml(*engine, QStringLiteral("import QtQuick\nimport orvanel_common.gui as OrvCommonUi\n"
                                                               "QtObject {\n"
                                                               "  property QtObject group: OrvCommonUi.Style.OrvanelColorGroup {}\n"
                                                               "}\n"));
    styletest::ExpectColourGroupDefaults(styletest::ObjectProperty(holder.get(), "group"), false);
}

TEST_F(PanelStyleTest, DerivedColoursFollowTheTheme)
{
    struct Derived
    {
        const char* name;
        const char* light;
        const char* dark;
    };
    // Some names differ in one theme only: `backgroundColor` and `commonButtonColor` are both
    // #EEEEEE in light but #3C3C3C and #2D2D2D in dark. Both columns are needed to tell such names
    // apart.
    const Derived derived[] = {
        {"backgroundColor", "#EEEEEE", "#3C3C3C"},
        {"separatorLineColor", "#B6B6B6", "#646464"},
        {"commonRectColor", "#EEEEEE", "#3C3C3C"},
        {"commonButtonColor", "#EEEEEE", "#2D2D2D"},
        {"commonButtonReleaseColor", "#B6B6B6", "#646464"},
        {"commonButtonHoverColor", "#0078D7", "#51BBEA"},
        {"commonButtonPressColor", "#CDCDCD", "#5A5A5A"},
        {"commonButtonFontColor", "#000000", "#FFFFFF"},
        {"commonButtonFontPressColor", "#FFFFFF", "#000000"},
        {"commonLabelColor", "#2A2A2A", "#FFFFFF"},
        {"commonDisabledLabelColor", "#787878", "#9D9D9D"},
        {"commonCheckboxColor", "#CDCDCD", "#5A5A5A"},
        {"commonCheckboxBackgroundColor", "#B6B6B6", "#646464"},
        {"commonCheckboxFontColor", "#2A2A2A", "#D5D5D5"},
        {"gainColor", "#B6B6B6", "#646464"},
        {"commonCheckboxClickColor", "#FF5D5D", "#D14747"},
        {"okStatusColor", "#3AB500", "#60A141"},
        {"warningStatusColor", "#F4DC00", "#C7B300"},
        {"errorStatusColor", "#FF5D5D", "#D14747"},
        {"commonButtonHeldColor", "#E4FFD7", "#1B5500"},
        {"joystickMenuColor", "#FFDEDC", "#5E2E2E"},
        {"joystickControlColor", "#C9E7FF", "#3D464D"},
        {"joystickFreeChannelColor", "#FFFFFF", "#212121"},
        {"commonButtonHeldBorderColor", "#3AB500", "#60A141"},
        {"joystickMenuBorderColor", "#FF5D5D", "#D14747"},
        {"joystickControlBorderColor", "#0078D7", "#51BBEA"},
        {"joystickFreeChannelBorderColor", "#B6B6B6", "#646464"},
        {"settingTextColor", "#2A2A2A", "#FFFFFF"},
        {"settingTextBorderColor", "#CDCDCD", "#5A5A5A"},
        {"settingDisabledTextColor", "#787878", "#9D9D9D"},
        {"settingDisabledTextBorderColor", "#DADADA", "#5A5A5A"},
        {"pageBackgroundColor", "#EEEEEE", "#3C3C3C"},
        {"pageBorderColor", "#B6B6B6", "#646464"},
    };
    PanelStyleInEngine made;
    QObject* style = made.Style();
    ASSERT_NE(style, nullptr);
    // The same style object switched by the hint, then back by its own scheme.
    struct Switch
    {
        const char* name;
        int hint;
        // The value assigned to `colorScheme`, or `kNotWritten` to leave the scheme as the earlier
        // rows left it.
        int written;
        bool light;
    };
    // The rows build on each other and must keep their order. The first two write no scheme, so
    // the hint alone moves the style from light to dark; the last two clear the hint, so the
    // written scheme decides. The theme flips at each row, so a colour that failed to update would
    // show up.
    for (const Switch& s : {Switch{"light", ColorSchemeHint::Unknown, styletest::kNotWritten, true},
                            Switch{"dark hint", ColorSchemeHint::Dark, styletest::kNotWritten, false},
                            Switch{"no hint, light written", ColorSchemeHint::Unknown, ColorSchemeHint::Light, true},
                            Switch{"no hint, dark written", ColorSchemeHint::Unknown, ColorSchemeHint::Dark, false}})
    {
        SCOPED_TRACE(s.name);
        ColorSchemeHint::Application()->setColorScheme(s.hint);
        // `kNotWritten` is only a marker and must not reach the style as a scheme.
        if (s.written != styletest::kNotWritten)
            made.Run(QStringLiteral("style.colorScheme = %1").arg(s.written));
        // Expected and actual colours both pass through `ColourName`, so a colour value and a
        // "#RRGGBB" text are compared in the same form.
        for (const Derived& d : derived)
            EXPECT_EQ(styletest::ColourName(style->property(d.name)), styletest::ColourName(s.light ? d.light : d.dark))
                << d.name;
        // The state colours do not follow the lamps.
        EXPECT_EQ(styletest::ColourName(styletest::ObjectProperty(style, "colorGroup")->property("redText")),
                  styletest::ColourName(s.light ? "#FB1D32" : "#FF6948"));
    }
}

TEST_F(PanelStyleTest, FixedValuesStayInBothThemes)
{
    struct Fixed
    {
        const char* name;
        // A QVariant lets colours, numbers, texts and a boolean share one table and be compared
        // directly with what `property()` returns.
        QVariant value;
    };
    // The names are looked up as strings at run time, so each must match the QML property letter
    // for letter.
    const Fixed fixed[] = {
        {"screenEraseColor", QColor(Qt::black)},
        {"screenDrawColor", QColor(QStringLiteral("lightgray"))},
        {"commonLabelPixelSize", 14},
        {"pageLabelPixelSize", 12},
        {"indicatorPixelSize", 10},
        {"settingTextPixelSize", 20},
        {"pageTitleFontFamaly", QStringLiteral("Segoe UI")},
        {"pageTitlePixelSize", 14},
        {"tableTextPixelSize", 12},
        {"settingPageTitlePixelSize", 16},
        {"abonentCellWidth", 350},
        {"itemMinHeight", 150},
        {"itemMaxHeight", 150},
        {"showSlotBorder", true},
    };
    PanelStyleInEngine made;
    QObject* style = made.Style();
    ASSERT_NE(style, nullptr);
    // With no scheme written, Unknown gives the light theme and Dark the dark one, so these two
    // hints cover both themes.
    for (const int hint : {ColorSchemeHint::Unknown, ColorSchemeHint::Dark})
    {
        ColorSchemeHint::Application()->setColorScheme(hint);
        for (const Fixed& f : fixed)
            EXPECT_EQ(style->property(f.name), f.value) << f.name << " with the hint " << hint;
    }
    // Fixed means read-only, but for the slot border switch.
    const QMetaObject* meta = style->metaObject();
    // The expected value is itself a comparison: true for `showSlotBorder`, false for the other
    // names. One check thus covers both the switch that must stay writable and the values that
    // must not. QByteArray compares the text, where two `const char*` would compare addresses.
    for (const Fixed& f : fixed)
        EXPECT_EQ(meta->property(meta->indexOfProperty(f.name)).isWritable(), QByteArray(f.name) == "showSlotBorder")
            << f.name;
}

TEST_F(PanelStyleTest, EachPanelModelHasItsAreaSize)
{
    struct Area
    {
        const char* model;
        int height;
        int width;
    };
    const Area areas[] = {
        {"VX604", 379, 1600}, {"VX607", 379, 1152}, {"VX601", 179, 852},  {"VX602", 179, 568},
        {"VX603", 179, 870},  {"VX603BP", 179, 908}, {"VX605", 179, 852}, {"VX608", 334, 540},
        {"VX610", 179, 792},  {"VX612", 179, 1408}, {"VX616", 334, 810},  {"VX616S", 334, 810},
        {"VX620", 179, 1592}, {"VX624", 334, 1416}, {"VX632", 319, 1560}, {"VX640", 319, 1560},
        {"VX640T", 319, 1582},
    };
    PanelStyleInEngine made;
    // The model name completes a QML expression: "VX604" gives
    // `OrvCommonUi.Style.AreaHeight.VX604`, expected to be 379. A model the style does not know
    // cannot pass, since an undefined result converts to 0 and no row expects 0.
    for (const Area& a : areas)
    {
        SCOPED_TRACE(a.model);
        const QString model = QString::fromLatin1(a.model);
        EXPECT_EQ(made.Evaluate(QStringLiteral("OrvCommonUi.Style.AreaHeight.") + model).toInt(), a.height);
        EXPECT_EQ(made.Evaluate(QStringLiteral("OrvCommonUi.Style.AreaWidth.") + model).toInt(), a.width);
    }
}

// The colour at the middle of a shown item.
QColor PanelStyleShownColour(QQuickView& view, QQuickItem* item)
{
    // Grabbing renders the scene as it is now, so a colour changed just before is in the image
    // without waiting for another frame.
    const QImage image = view.grabWindow();
    // The middle keeps clear of the item's edges; for an item of 200 x 100 at the origin it is
    // (100, 50).
    const QPointF middle = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    return image.pixelColor(middle.toPoint());
}

TEST_F(PanelStyleTest, ASchemeSwitchRecoloursAShownItem)
{
    QQuickView view;
    // This engine belongs to the view and does not come from `MakeEngine`, so the import path has
    // to be added here before any QML that imports the module is created.
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.resize(200, 100);
    auto holder = qttest::CreateFromQml(*view.engine(),
                                        QStringLiteral("import QtQuick\nimport orvanel_common.gui as OrvCommonUi\n"
                                                       "Rectangle { color: OrvCommonUi.Style.commonButtonColor }\n"));
    auto* item = qobject_cast<QQuickItem*>(holder.get());
    ASSERT_NE(item, nullptr);
    // This sets only the visual parent, which puts the item in the window's scene. `holder` still
    // owns it and, being declared after the view, deletes it first.
    item->setParentItem(view.contentItem());
    // The QML gives the rectangle no size; without this one nothing would be painted to sample.
    item->setSize(QSizeF(200, 100));
    view.show();
    // The image checks need a window that is really on screen, so the test stops here if it never
    // gets there.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    struct Step
    {
        const char* name;
        int hint;
        const char* statement;  // run in the item, or null
        const char* colour;
    };
    // The steps build on each other. The dark scheme written in the fourth is still set in the
    // fifth, where the Light hint overrides it and gives #EEEEEE. The last clears the hint and
    // writes 0, which gives the dark #2D2D2D: a written Unknown is not the same as a scheme never
    // written, which gives light in the first step.
    for (const Step& s : {Step{"light", ColorSchemeHint::Unknown, nullptr, "#EEEEEE"},
                          Step{"dark hint", ColorSchemeHint::Dark, nullptr, "#2D2D2D"},
                          Step{"no hint again", ColorSchemeHint::Unknown, nullptr, "#EEEEEE"},
                          Step{"dark written", ColorSchemeHint::Unknown, "OrvCommonUi.Style.colorScheme = 2", "#2D2D2D"},
                          Step{"light hint over dark written", ColorSchemeHint::Light, nullptr, "#EEEEEE"},
                          Step{"Unknown written", ColorSchemeHint::Unknown, "OrvCommonUi.Style.colorScheme = 0", "#2D2D2D"}})
    {
        SCOPED_TRACE(s.name);
        ColorSchemeHint::Application()->setColorScheme(s.hint);
        if (s.statement)
            qttest::Evaluate(*view.engine(), item, QString::fromLatin1(s.statement));
        // The property shows that the binding was evaluated again; the grabbed pixel after it
        // shows that the change reached the screen. Both look at the item created at the start.
        EXPECT_EQ(styletest::ColourName(item->property("color")), styletest::ColourName(s.colour));
        EXPECT_EQ(styletest::ColourName(PanelStyleShownColour(view, item)), styletest::ColourName(s.colour));
    }
}
} // namespace
