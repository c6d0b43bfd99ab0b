// The table header cell of Common: the spacers, caption and arrow it sizes
// by hand for each cell width, the width it asks for, and the arrow picture
// by the column's sort state and the colour scheme, which it takes from the
// application's hint through the style's rule and follows with no reload.

#include "CommonItemsFixture.h"

#include "qtsupport/ColorSchemeHint.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace commonheaderdelegatetest
{
using OrvanelCommon::Ui::ColorSchemeHint;

// Gives the JavaScript literal, to be put into the text of an expression.
QString HeaderBool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

class CommonHeaderDelegateTest : public commontest::CommonItemsFixture
{
protected:
    void SetUp() override
    {
        // The parts are reached by their position in the cell's row: leading spacer, caption,
        // arrow, trailing spacer. An item added to or moved within the row shifts these indices.
        LoadItems(QStringLiteral(R"(
    Common.HeaderDelegate {
        id: cell
        height: 30
        text: "A caption of a column"
    }
    property Item caption: cell.children[0].children[1]
    property Item leading: cell.children[0].children[0]
    property Item arrow: cell.children[0].children[2]
    property Item trailing: cell.children[0].children[3]
)"));
    }
};

TEST_F(CommonHeaderDelegateTest, TheRowIsLaidOutByHandForEachCellWidth)
{
    // Proves the indices of the setup before anything is measured; with the wrong items every size
    // below would be meaningless, hence the ASSERT.
    ASSERT_EQ(Text(QStringLiteral("caption.objectName + ' ' + leading.objectName + ' ' + arrow.objectName + ' ' + "
                                  "trailing.objectName")),
              "headerCaption headerLeadingSpacer headerSortArrow headerTrailingSpacer");
    const double captionWidth = Number(QStringLiteral("caption.implicitWidth"));
    const double spacing = Number(QStringLiteral("Style.defaultLayoutSpacing"));
    const double pixelSize = Number(QStringLiteral("cell.textPixelSize"));
    // The caption must be wide enough for half of it to be a real cell width, and the spacing
    // above zero, or the cases with and without spacers would look alike.
    ASSERT_GT(captionWidth, 40);
    ASSERT_GT(spacing, 0);
    // The implicit width is the caption alone, with no room for arrow or spacers;
    // `getDesiredWidth()` adds both. With a caption of 130, a pixel size of 12 and a spacing of 5
    // they would be 130 and 152.
    EXPECT_EQ(Number(QStringLiteral("cell.implicitWidth")), captionWidth);
    EXPECT_EQ(Number(QStringLiteral("cell.implicitHeight")),
              std::ceil(Number(QStringLiteral("caption.implicitHeight")) * 1.5));
    EXPECT_EQ(Number(QStringLiteral("cell.getDesiredWidth()")), captionWidth + pixelSize + 2 * spacing);

    const struct
    {
        const char* what;
        const char* width; // of the cell, from the caption's implicit width
        bool arrow;
        // The width of each of the two spacers. A cell with no room beyond the caption gets 0, one
        // 4 wider splits the rest into 2 and 2, and one 11 wider gets the full spacing. That last
        // case expects no elision, so two spacings must fit into 11.
        double spacer;
        bool elided;
    } cases[] = {
        {"narrower than the caption", "caption.implicitWidth / 2", false, 0, true},
        {"narrower than the caption, with the arrow", "caption.implicitWidth / 2", true, 0, true},
        {"as wide as the caption", "caption.implicitWidth", false, 0, false},
        {"as wide as the caption, with the arrow", "caption.implicitWidth", true, 0, true},
        {"a little wider", "caption.implicitWidth + 4", false, 2, false},
        {"wider than the caption and 10", "caption.implicitWidth + 11", false, spacing, false},
        {"much wider, with the arrow", "caption.implicitWidth + 200", true, spacing, false},
        {"as wide as it asks, with the arrow", "cell.getDesiredWidth()", true, spacing, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both properties are written for each case, so no case inherits the arrow or the width of
        // the one before. The width is assigned once as a number, not bound to the expression.
        Run(QStringLiteral("cell.width = %1; cell.showSortIndicator = %2")
                .arg(QString::fromUtf8(c.width), HeaderBool(c.arrow)));
        // The row places its items when the window is drawn.
        (void)harness.Grab();
        const double width = Number(QStringLiteral("cell.width"));
        const double arrowWidth = c.arrow ? pixelSize : 0;
        EXPECT_EQ(Text(QStringLiteral("arrow.visible")), c.arrow ? "true" : "false");
        EXPECT_EQ(Number(QStringLiteral("arrow.width")), arrowWidth) << "a hidden arrow takes no width";
        EXPECT_EQ(Number(QStringLiteral("arrow.height")), pixelSize);
        EXPECT_EQ(Number(QStringLiteral("leading.width")), c.spacer);
        EXPECT_EQ(Number(QStringLiteral("trailing.width")), c.spacer);
        EXPECT_EQ(Number(QStringLiteral("leading.height")), pixelSize);
        // The caption takes what arrow and spacers leave, never less than 0. A cell of 152 with an
        // arrow of 12 and spacers of 5 leaves 152 - 12 - 10 = 130, just the caption's own width in
        // that example, so nothing is elided.
        EXPECT_EQ(Number(QStringLiteral("caption.width")), std::max(0.0, width - arrowWidth - 2 * c.spacer));
        EXPECT_EQ(Text(QStringLiteral("caption.truncated")), c.elided ? "true" : "false");
        EXPECT_EQ(Number(QStringLiteral("leading.x")), 0);
        EXPECT_EQ(Number(QStringLiteral("caption.x")), c.spacer);
        // A row leaves an item of no width where it is.
        if (c.spacer > 0)
        {
            // The arrow stands between caption and trailing spacer, so its width counts here: 5 +
            // 130 + 12 = 147 in the same example.
            EXPECT_EQ(Number(QStringLiteral("trailing.x")),
                      c.spacer + Number(QStringLiteral("caption.width")) + arrowWidth);
        }
    }
    // The arrow grows with the caption's pixel size.
    Run(QStringLiteral("cell.textPixelSize = 20; cell.showSortIndicator = true"));
    EXPECT_EQ(Number(QStringLiteral("arrow.width")), 20);
    EXPECT_EQ(Number(QStringLiteral("caption.font.pixelSize")), 20);
    // The caption's implicit width is read again because the larger font changes it;
    // `captionWidth` was measured at the old size.
    EXPECT_EQ(Number(QStringLiteral("cell.getDesiredWidth()")),
              Number(QStringLiteral("caption.implicitWidth")) + 20 + 2 * spacing);
}

TEST_F(CommonHeaderDelegateTest, TheArrowShowsTheSortStateInTheSchemeOfTheHintAndTheStyle)
{
    const struct
    {
        const char* what;
        int hint;
        int written; // Style.colorScheme, which counts only without a hint
        bool sorted;
        bool ascending;
        // The direction picks "less" for ascending and "more" for descending, the scheme picks
        // black or white. An unsorted column shows the gray "less" whatever the direction and the
        // scheme.
        const char* picture;
    } cases[] = {
        {"light: ascending", ColorSchemeHint::Unknown, ColorSchemeHint::Light, true, true, "less_black_36dp"},
        {"light: descending", ColorSchemeHint::Unknown, ColorSchemeHint::Light, true, false, "more_black_36dp"},
        {"light: not sorted", ColorSchemeHint::Unknown, ColorSchemeHint::Light, false, true, "less_gray_36dp"},
        {"light: not sorted, descending", ColorSchemeHint::Unknown, ColorSchemeHint::Light, false, false,
         "less_gray_36dp"},
        {"dark hint: ascending", ColorSchemeHint::Dark, ColorSchemeHint::Light, true, true, "less_white_36dp"},
        {"dark hint: descending", ColorSchemeHint::Dark, ColorSchemeHint::Light, true, false, "more_white_36dp"},
        {"dark hint: not sorted", ColorSchemeHint::Dark, ColorSchemeHint::Light, false, true, "less_gray_36dp"},
        {"dark hint: not sorted, descending", ColorSchemeHint::Dark, ColorSchemeHint::Light, false, false,
         "less_gray_36dp"},
        {"no hint, dark written: descending", ColorSchemeHint::Unknown, ColorSchemeHint::Dark, true, false,
         "more_white_36dp"},
        {"light hint over dark written: descending", ColorSchemeHint::Light, ColorSchemeHint::Dark, true, false,
         "more_black_36dp"},
        {"no hint, light written again: ascending", ColorSchemeHint::Unknown, ColorSchemeHint::Light, true, true,
         "less_black_36dp"},
    };
    // Set once for all rows: the arrow has to be shown and have room for its painted size to be
    // compared.
    Run(QStringLiteral("cell.width = 300; cell.showSortIndicator = true"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The hint belongs to the application and not to the cell, so it outlasts the loaded
        // items; the last row leaves it at Unknown. The same cell goes through all rows, so each
        // change of scheme must reach a picture already shown.
        ColorSchemeHint::Application()->setColorScheme(c.hint);
        // Written in every row, also where a hint overrides it, so the expected picture depends on
        // the row alone and not on the order of rows.
        Run(QStringLiteral("Style.colorScheme = %1; cell.sorted = %2; cell.ascending = %3")
                .arg(QString::number(c.written), HeaderBool(c.sorted), HeaderBool(c.ascending)));
        harness.Settle();
        EXPECT_EQ(Text(QStringLiteral("arrow.source.toString()")),
                  "qrc:/qt/qml/admin/gui/qml/resources/images/baseline_expand_" + std::string(c.picture) + ".svg");
        EXPECT_EQ(Text(QStringLiteral("arrow.status === Image.Ready")), "true") << "the picture is in the module";
        // The painted width is that of the drawn picture and not of the item, so this shows the
        // picture scaled to the caption's pixel size.
        EXPECT_EQ(Number(QStringLiteral("arrow.paintedWidth")), Number(QStringLiteral("cell.textPixelSize")));
    }
}
} // namespace commonheaderdelegatetest
