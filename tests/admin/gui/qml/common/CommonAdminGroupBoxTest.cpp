// The group box of the property pages: the common collapsible group box with
// the administrator's default margin below its shown content, toggled by a
// tap on its title.

#include "CommonItemsFixture.h"

namespace commonadmingroupboxtest
{
// Loads a group box into the fixture's QML host for each check and reads it back as QML
// expressions, so sizes are compared with the live style and label and not with fixed pixels. The
// class adds nothing to the fixture and only gives the tests a suite of their own.
class CommonAdminGroupBoxTest : public commontest::CommonItemsFixture
{
};

TEST_F(CommonAdminGroupBoxTest, ShownContentGetsTheDefaultMarginBelowIt)
{
    struct Case
    {
        const char* name;
        const char* settings;
        bool shown;
        // The host sets bottomPadding itself, which wins over the margin, while bottomPaddingSize
        // still reports the margin.
        bool hostPadsNothing;
    };
    const Case cases[] = {
        {"collapsed", "", false, false},
        {"expanded", "expanded: true", true, false},
        {"always expanded", "alwaysExpanded: true", true, false},
        {"expanded, host pads nothing", "expanded: true; bottomPadding: 0", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadItems(QStringLiteral("Common.AdminGroupBox {\n"
                                 "    id: box\n"
                                 "    objectName: \"box\"\n"
                                 "    width: 300\n"
                                 "    title: \"Device properties\"\n"
                                 "    %1\n"
                                 "    Rectangle { width: 300; implicitHeight: 30 }\n"
                                 "}\n")
                      .arg(QString::fromUtf8(c.settings)));
        const double margin = Number(QStringLiteral("Style.defaultMargin"));
        // With a margin of 0 the padded and unpadded rows would expect the same height and prove
        // nothing.
        EXPECT_GT(margin, 0);
        EXPECT_EQ(Number(QStringLiteral("box.bottomPaddingSize")), margin);
        const double padding = c.shown && !c.hostPadsNothing ? margin : 0;
        EXPECT_EQ(Number(QStringLiteral("box.bottomPadding")), padding);
        // With a margin of 8, say, the box is as high as its label when collapsed, 38 more when
        // expanded, and 30 more when the host pads nothing.
        EXPECT_EQ(Number(QStringLiteral("box.height")),
                  Number(QStringLiteral("box.label.implicitHeight")) + (c.shown ? 30 + padding : 0));
    }
}

TEST_F(CommonAdminGroupBoxTest, TapOnTheTitleToggles)
{
    LoadItems(QStringLiteral("Common.AdminGroupBox { id: box; objectName: \"box\"; width: 300; title: \"Matrices\"\n"
                             "    Rectangle { width: 300; implicitHeight: 30 } }\n"));
    // The box starts collapsed, so the first tap must expand it. The second reuses this pointer,
    // so the row has to outlive the toggle.
    QQuickItem* const title = Item("groupBoxTitleRow");
    ASSERT_NE(title, nullptr);
    harness.Click(title);
    EXPECT_EQ(Text("box.expanded"), "true");
    harness.Click(title);
    EXPECT_EQ(Text("box.expanded"), "false");
}
} // namespace commonadmingroupboxtest
