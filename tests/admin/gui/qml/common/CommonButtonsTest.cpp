// The buttons of `Common` as a user sees and clicks them: the tool bar
// button shows its picture in its own colours only while enabled, the
// checkable button's fill follows its state, the fit-content button's width,
// and the expand item toggles on each click and turns its arrow.

#include "CommonItemsFixture.h"

#include <string>
#include <string_view>

namespace commonbuttonstest
{
class CommonButtonsTest : public commontest::CommonItemsFixture
{
protected:
    // Loads `items` into a host whose palette gives the roles the buttons
    // inherit distinct colours, in a column.
    void Load(const QString& items)
    {
        LoadItems(QStringLiteral("Column {\n%1\n}").arg(items), QStringLiteral(R"(
    palette.button: "#102030"
    palette.mid: "#405060"
    palette.dark: "#708090"
    palette.windowText: "#a0b0c0")"));
    }
};

TEST_F(CommonButtonsTest, TheToolBarButtonTintsItsPictureOnlyWhileDisabled)
{
    Load(QStringLiteral(R"(
        Common.ToolBarButton {
            id: button
            objectName: "button"
            icon.source: "qrc:/qt/qml/admin/gui/qml/resources/images/dialogs/Info.svg"
        }
    )"));
    const struct
    {
        const char* enabled;
        const char* colour;
    } cases[] = {
        {"true", "transparent"},
        {"false", "#708090"},
        {"true", "transparent"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.enabled);
        Run(QStringLiteral("button.enabled = ") + QString::fromUtf8(c.enabled));
        EXPECT_EQ(Text(QStringLiteral("Qt.colorEqual(button.icon.color, '%1')").arg(QString::fromUtf8(c.colour))),
                  "true");
    }
    EXPECT_EQ(Text("button.implicitWidth + 'x' + button.implicitHeight"), "40x40");
    EXPECT_EQ(Text("button.icon.width + 'x' + button.icon.height"), "42x42");
}

TEST_F(CommonButtonsTest, TheCheckableButtonTogglesOnClicksAndIsFilledByItsState)
{
    Load(QStringLiteral(R"(
        Common.CheckableButton {
            id: button
            objectName: "button"
            text: "Filter"
        }
    )"));
    QQuickItem* button = Item("button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Text("button.checked"), "false");
    EXPECT_EQ(Text("Qt.colorEqual(button.palette.button, '#102030')"), "true") << "inherited";
    harness.Click(button);
    EXPECT_EQ(Text("button.checked"), "true");
    EXPECT_EQ(Text("Qt.colorEqual(button.palette.button, Style.buttonCheckedColor)"), "true");
    harness.Click(button);
    EXPECT_EQ(Text("button.checked"), "false");
    EXPECT_EQ(Text("Qt.colorEqual(button.palette.button, '#102030')"), "true");
    Run("button.enabled = false");
    EXPECT_EQ(Text("Qt.colorEqual(button.palette.button, '#405060')"), "true") << "the mid colour";
    // The host's palette changes (a theme switch): the fill follows.
    Run("button.enabled = true");
    Run("host.palette.button = '#112233'");
    EXPECT_EQ(Text("Qt.colorEqual(button.palette.button, '#112233')"), "true");
}

TEST_F(CommonButtonsTest, TheFitContentButtonIsAsWideAsItsTextOrTheDefaultWidth)
{
    Load(QStringLiteral(R"(
        Common.FitContentButton { id: fit; text: "A rather long caption of a button" }
        Common.FitContentButton { id: fixed; text: "A rather long caption of a button"; defaultWidth: true }
    )"));
    EXPECT_EQ(Text("fit.background.implicitWidth === fit.contentItem.implicitWidth"), "true");
    EXPECT_EQ(Text("fit.background.implicitWidth > 80"), "true");
    EXPECT_EQ(Text("fixed.background.implicitWidth"), "80");
}

// The expander's arrow turns as a tree row's does, in every pane alike:
// pointing right while collapsed, down while expanded.
TEST_F(CommonButtonsTest, TheExpandItemTogglesOnEachClickAndItsArrowPointsAsATreeRowsDoes)
{
    Load(QStringLiteral(R"(
        Common.ExpandItem {
            id: expand
            objectName: "expand"
            text: "Details"
        }
    )"));
    QQuickItem* expand = Item("expand");
    ASSERT_NE(expand, nullptr);
    ASSERT_FALSE(expand->childItems().isEmpty());
    QQuickItem* button = expand->childItems().front();
    EXPECT_EQ(Text("expand.children[0].text"), "Details");
    const std::string right = Text("Icons.expandRightIcon");
    const std::string down = Text("Icons.expandMoreIcon");
    EXPECT_NE(right, down);
    EXPECT_EQ(Text("expand.children[0].icon.source.toString()"), right) << "collapsed at first";
    for (const char* expanded : {"true", "false", "true"})
    {
        SCOPED_TRACE(expanded);
        harness.Click(button);
        EXPECT_EQ(Text("expand.expanded"), expanded);
        EXPECT_EQ(Text("expand.children[0].icon.source.toString()"), std::string_view(expanded) == "true" ? down : right);
    }
    // The user closes it: the arrow follows.
    Run("expand.expanded = false");
    EXPECT_EQ(Text("expand.children[0].icon.source.toString()"), right);
}
} // namespace commonbuttonstest
