// The administrator's `Style`: the theme it selects from the application's
// hint and its own `colorScheme`, its palettes and colour groups, the colours
// named by their use in both themes (the darkened and lightened ones computed
// here from their source colour), its sizes; and bound colours of a shown
// view recoloured by a scheme switch with no reload.

#include "support/QmlViewHarness.h"
#include "StyleTables.h"

#include <QtCore/QMetaProperty>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace
{
using OrvanelCommon::Ui::ColorSchemeHint;

// Style can only be named from QML that imports admin.gui, so this document stores it in a
// property where C++ can pick it up. Expressions evaluated in the item may use either Style,
// through the import, or style, through the property.
const QString kAdminStyleHolder =
    QStringLiteral("import QtQuick\nimport admin.gui\nItem { property QtObject style: Style }\n");

// Gives the shared style checks access to the administrator's Style through a loaded holder item.
// Run and Eval both evaluate in the context of that item, so the import resolves for them; Run
// drops the result, Eval returns it.
class AdminStyleInView : public styletest::StyleUnderTest
{
public:
    AdminStyleInView() : m_holder(m_harness.Load(kAdminStyleHolder)) {}
    QObject* Style() override { return styletest::ObjectProperty(m_holder, "style"); }
    void Run(const QString& statement) override { m_harness.Eval(m_holder, statement); }
    // In the holding file, which imports the module.
    QVariant Eval(const QString& expression) { return m_harness.Eval(m_holder, expression); }

private:
    // Must stay declared before m_holder, because the constructor's initializer for m_holder
    // already calls Load on the harness, and members are initialized in order of declaration.
    guitest::QmlViewHarness m_harness;
    QQuickItem* m_holder;
};

TEST(StyleTest, OnlyTheLightSchemeSelectsTheLightPaletteAndColourGroup)
{
    // Passes a factory rather than a ready view, so that the shared cases decide when a view is
    // made and each call gives a newly loaded one.
    styletest::ExpectThemeCases([] { return std::make_unique<AdminStyleInView>(); });
}

TEST(StyleTest, PalettesAndColourGroupsHoldTheTablesColours)
{
    AdminStyleInView made;
    styletest::ExpectPalettes(made.Style());
    styletest::ExpectColourGroups(made.Style(), true);
    // The group type's own defaults, on an instance that sets none.
    const QVariant group =
        made.Eval(QStringLiteral("Qt.createQmlObject('import admin.gui\\nStyle.OrvanelColorGroup {}', style)"));
    // The group is created with the holder's style as parent and is a separate instance, so the
    // groups checked above are not touched. The doubled backslash in the expression reaches the
    // script as \n, which ends the import line before the object starts.
    styletest::ExpectColourGroupDefaults(group.value<QObject*>(), true);
}

// How a named colour comes from its source.
enum class StyleDerivation
{
    Same,
    Darker,  // Qt.darker by 1.4 / 1.08
    Lighter  // Qt.lighter by 1.03
};

// One row of the expectations: a property of Style and the table colour it must follow. The source
// must be a role in kPaletteRoles when fromPalette is true, and otherwise a name in
// kColourGroupValues, because StyleExpectedColour dereferences the row it finds directly.
struct StyleNamedColour
{
    const char* name;
    bool fromPalette;  // else from the colour group
    const char* source;
    StyleDerivation derivation;
};

// Several names may share one source: activeBkgColor, filterFoundColor and highlightBaseGreen all
// follow highlightBaseGreen. A row added here is checked in both themes by the test that loops
// over the table. The rows for warningButtonBkgColor and pageHeaderColor are also looked up by
// name in the scheme switch test.
const StyleNamedColour kStyleNamedColours[] = {
    {"activeBkgColor", false, "highlightBaseGreen", StyleDerivation::Same},
    {"inactiveBkgColor", false, "highlightBaseRed", StyleDerivation::Same},
    {"filterFoundColor", false, "highlightBaseGreen", StyleDerivation::Same},
    {"filterNotFoundColor", false, "highlightBaseRed", StyleDerivation::Same},
    {"errorTextBkgColor", false, "highlightBaseRed", StyleDerivation::Same},
    {"deviceEnabledDisconnectedColor", false, "redText", StyleDerivation::Same},
    {"deviceEnabledConnectedColor", false, "greenText", StyleDerivation::Same},
    {"deviceDisabledDisconnectedColor", false, "lampRed", StyleDerivation::Same},
    {"deviceDisabledConnectedColor", false, "lampGreen", StyleDerivation::Same},
    {"deviceNotConfiguredColor", false, "lampGrey", StyleDerivation::Same},
    {"notConfiguredColor", false, "lampGrey", StyleDerivation::Same},
    {"disconnectedColor", false, "redText", StyleDerivation::Same},
    {"connectedColor", false, "greenText", StyleDerivation::Same},
    {"buttonCheckedColor", true, "alternateBase", StyleDerivation::Same},
    {"errorButtonBkgColor", false, "highlightBaseRed", StyleDerivation::Same},
    {"errorButtonTxtColor", false, "redText", StyleDerivation::Same},
    {"warningButtonBkgColor", false, "highlightBaseRed", StyleDerivation::Darker},
    {"warningButtonTxtColor", false, "redText", StyleDerivation::Darker},
    {"redText", false, "redText", StyleDerivation::Same},
    {"greenText", false, "greenText", StyleDerivation::Same},
    {"highlightBaseGreen", false, "highlightBaseGreen", StyleDerivation::Same},
    {"highlightBaseRed", false, "highlightBaseRed", StyleDerivation::Same},
    {"highlightBaseBlue", false, "highlightBaseBlue", StyleDerivation::Same},
    {"lampGreen", false, "lampGreen", StyleDerivation::Same},
    {"lampRed", false, "lampRed", StyleDerivation::Same},
    {"lampYellow", false, "lampYellow", StyleDerivation::Same},
    {"lampGrey", false, "lampGrey", StyleDerivation::Same},
    {"managerMatrixButtonsIconColor", true, "dark", StyleDerivation::Same},
    {"pageHeaderColor", true, "window", StyleDerivation::Lighter},
    {"pageBackgroundColor", true, "window", StyleDerivation::Same},
    {"pageBorderColor", true, "mid", StyleDerivation::Same},
};

// The name must be in the table, since the search result is dereferenced directly. Taking a
// string_view makes the comparison one of characters, not of pointers.
const StyleNamedColour& StyleNamed(std::string_view name)
{
    return *std::find_if(std::begin(kStyleNamedColours), std::end(kStyleNamedColours),
                         [&](const StyleNamedColour& named) { return named.name == name; });
}

// The colour a named colour must have in a theme, from the tables.
std::string StyleExpectedColour(const StyleNamedColour& named, bool light)
{
    QColor source;
    if (named.fromPalette)
    {
        // The role is wrapped in a string_view because comparing two const char pointers with ==
        // would compare addresses and could miss equal text.
        const auto role = std::find_if(std::begin(styletest::kPaletteRoles), std::end(styletest::kPaletteRoles),
                                       [&](const styletest::PaletteRole& r) { return std::string_view(r.role) == named.source; });
        // Only the active columns are consulted, so the expectation is for a palette in its active
        // state. For pageHeaderColor in the light theme this picks the kLightActive colour of the
        // role window.
        source = QColor(QString::fromLatin1(role->colours[light ? styletest::kLightActive : styletest::kDarkActive]));
    }
    else
    {
        const auto value = std::find_if(std::begin(styletest::kColourGroupValues), std::end(styletest::kColourGroupValues),
                                        [&](const styletest::ColourGroupValue& v) { return std::string_view(v.name) == named.source; });
        source = QColor(QString::fromLatin1(light ? value->light : value->dark));
    }
    // Qt.darker and Qt.lighter take the factor in hundredths.
    switch (named.derivation)
    {
    case StyleDerivation::Darker:
        // 1.4 / 1.08 is about 1.2963, so the factor rounds to 130 where truncation would give 129.
        // QColor then divides the brightness by 1.3, so a value of 130 becomes 100.
        source = source.darker(qRound(100 * 1.4 / 1.08));
        break;
    case StyleDerivation::Lighter:
        // The factor is 103, a rise of three percent in brightness: a grey of value 40 becomes
        // about 41. A grey of 250 would pass the maximum of 255 and ends as white, so on very
        // light sources the step may be smaller than the factor suggests.
        source = source.lighter(qRound(100 * 1.03));
        break;
    case StyleDerivation::Same:
        break;
    }
    // Both sides of a comparison go through ColourName, so that colours are compared in the same
    // text form and a failure prints readable values.
    return styletest::ColourName(source);
}

TEST(StyleTest, NamedColoursFollowTheirSourceInBothThemes)
{
    // The hint is set on an application-wide object and so outlasts this test's view. Being
    // declared first, the reset is destroyed last, after the view has gone.
    styletest::HintReset reset;
    AdminStyleInView made;
    QObject* style = made.Style();
    ASSERT_NE(style, nullptr);
    // The second light pass checks the way back from dark, which a single light and dark pair
    // would leave out. The same Style object serves all three passes, so its properties have to
    // change in place.
    for (const bool light : {true, false, true})
    {
        SCOPED_TRACE(light ? "light" : "dark");
        ColorSchemeHint::Application()->setColorScheme(light ? ColorSchemeHint::Light : ColorSchemeHint::Dark);
        for (const StyleNamedColour& named : kStyleNamedColours)
            EXPECT_EQ(styletest::ColourName(style->property(named.name)), StyleExpectedColour(named, light)) << named.name;
        // Read through the group, as views do.
        EXPECT_EQ(styletest::ColourName(made.Eval(QStringLiteral("Style.colorGroup.orangeText"))),
                  styletest::ColourName(light ? "#E88B00" : "#F5970A"));
    }
}

TEST(StyleTest, SizesAreFixed)
{
    struct Size
    {
        const char* name;
        double value;
        // True when the property is declared as a real, false for an int. The value alone can't
        // tell them apart: 31 reads the same as a double from either.
        bool real;
    };
    const Size sizes[] = {
        {"lampWidth", 16, false},
        {"tableTextPixelSize", 14, false},
        {"defaultControlHeight", 24, false},
        {"defaultTableTextWidth", 10, false},
        {"pageLabelPixelSize", 12, false},
        {"pageTitlePixelSize", 14, false},
        {"settingPageTitlePixelSize", 14, false},
        {"defaultLayoutSpacing", 5, false},
        {"defaultMargin", 8, false},
        {"itemsMargin", 3, false},
        {"settingsLeftMargin", 31, true},
        {"settingsLeftSecondMargin", 26, true},
        {"settingPaneMinimumWidth", 450, false},
        {"managerMatrixButtonsHeight", 54, false},
    };
    AdminStyleInView made;
    const QObject* style = made.Style();
    ASSERT_NE(style, nullptr);
    const QMetaObject* meta = style->metaObject();
    for (const Size& s : sizes)
    {
        SCOPED_TRACE(s.name);
        // For an unknown name indexOfProperty returns -1, and the property obtained for it is
        // invalid. The assertion below therefore stops at a removed or renamed size before its
        // type and value are read.
        const QMetaProperty property = meta->property(meta->indexOfProperty(s.name));
        ASSERT_TRUE(property.isValid());
        EXPECT_EQ(property.metaType(), s.real ? QMetaType::fromType<double>() : QMetaType::fromType<int>());
        EXPECT_EQ(property.read(style).toDouble(), s.value);
        EXPECT_FALSE(property.isWritable());
    }
}

TEST(StyleTest, AFileImportingBothModulesTellsTheTwoStylesApart)
{
    const QString adminImport = QStringLiteral("import admin.gui\n");
    const QString commonImport = QStringLiteral("import orvanel_common.gui as OrvCommonUi\n");
    // Both orders are loaded because an unqualified Style that depended on the order of imports
    // could pass in one and fail in the other.
    for (const bool adminFirst : {true, false})
    {
        SCOPED_TRACE(adminFirst ? "administrator's module first" : "common module first");
        guitest::QmlViewHarness harness;
        // The common module is imported under an alias, so plain Style must mean the
        // administrator's. The two int properties are bindings inside the document, which checks
        // name lookup in QML as well as the objects handed to C++.
        QQuickItem* item = harness.Load(QStringLiteral("import QtQuick\n") +
                                        (adminFirst ? adminImport + commonImport : commonImport + adminImport) +
                                        QStringLiteral("Item {\n"
                                                       "  property QtObject client: Style\n"
                                                       "  property QtObject panels: OrvCommonUi.Style\n"
                                                       "  property int lampWidth: Style.lampWidth\n"
                                                       "  property int panelWidth: OrvCommonUi.Style.AreaWidth.VX604\n"
                                                       "}\n"));
        ASSERT_NE(item, nullptr);
        const QObject* client = styletest::ObjectProperty(item, "client");
        const QObject* panels = styletest::ObjectProperty(item, "panels");
        ASSERT_NE(client, nullptr);
        ASSERT_NE(panels, nullptr);
        EXPECT_NE(client, panels);
        EXPECT_EQ(item->property("lampWidth").toInt(), 16);
        EXPECT_EQ(item->property("panelWidth").toInt(), 1600);
        // Each has members the other lacks.
        EXPECT_TRUE(client->property("pageHeaderColor").isValid());
        // QObject::property gives an invalid QVariant for a name the object lacks. Checking one
        // distinctive member in each direction shows which style is which, beyond the two pointers
        // being different.
        EXPECT_FALSE(panels->property("pageHeaderColor").isValid());
        EXPECT_TRUE(panels->property("commonButtonColor").isValid());
        EXPECT_FALSE(client->property("commonButtonColor").isValid());
    }
}

TEST(StyleTest, ASchemeSwitchRecoloursABoundViewWithoutReloadingIt)
{
    styletest::HintReset reset;
    guitest::QmlViewHarness harness;
    // Each objectName is also the name of the Style property bound to the rectangle, so one string
    // finds both the item and its expected colour. The column stacks them without spacing: their
    // middles lie at (50, 20) and (50, 60) within it.
    QQuickItem* view = harness.Load(QStringLiteral("import QtQuick\nimport admin.gui\n"
                                                   "Column {\n"
                                                   "  Rectangle { objectName: \"warningButtonBkgColor\"; width: 100; height: 40;"
                                                   " color: Style.warningButtonBkgColor }\n"
                                                   "  Rectangle { objectName: \"pageHeaderColor\"; width: 100; height: 40;"
                                                   " color: Style.pageHeaderColor }\n"
                                                   "}\n"));
    ASSERT_NE(view, nullptr);
    struct Step
    {
        const char* name;
        int hint;
        const char* statement;  // run in the view, or null
        bool light;
    };
    // The steps build on each other, so their order matters. The scheme written in the fourth step
    // is still in place in the fifth, where the light hint must win over it. In the fourth the
    // hint is Unknown, which lets the written scheme decide.
    for (const Step& s : {Step{"light", ColorSchemeHint::Unknown, nullptr, true},
                          Step{"dark hint", ColorSchemeHint::Dark, nullptr, false},
                          Step{"no hint again", ColorSchemeHint::Unknown, nullptr, true},
                          Step{"dark written", ColorSchemeHint::Unknown, "Style.colorScheme = 2", false},
                          Step{"light hint over dark written", ColorSchemeHint::Light, nullptr, true}})
    {
        SCOPED_TRACE(s.name);
        ColorSchemeHint::Application()->setColorScheme(s.hint);
        if (s.statement)
            harness.Eval(view, QString::fromLatin1(s.statement));
        // The grab has to follow both the hint and the statement, since the pixels read below come
        // from this image and not from the live view.
        const QImage image = harness.Grab();
        for (const char* name : {"warningButtonBkgColor", "pageHeaderColor"})
        {
            QQuickItem* item = harness.Find(QString::fromLatin1(name));
            ASSERT_NE(item, nullptr);
            const std::string expected = StyleExpectedColour(StyleNamed(name), s.light);
            // This checks that the binding was evaluated again; the pixel check below shows that
            // the new colour was also painted. The view is loaded once before the loop, so a new
            // colour can't come from a reload.
            EXPECT_EQ(styletest::ColourName(item->property("color")), expected) << name;
            // The middle keeps the sample clear of the rectangle's edges. Scene coordinates index
            // the image directly, which relies on one logical pixel being one image pixel.
            const QPointF middle = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            EXPECT_EQ(styletest::ColourName(image.pixelColor(middle.toPoint())), expected) << name;
        }
    }
}
} // namespace
