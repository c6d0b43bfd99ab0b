// The operator's Layouts page in the real main window over the real data
// manager of a generated configuration: the list opening on the stored
// default layout (or on its first row), the default set and unset at once,
// the deletion asked for and sent or not, rows with unsaved edits settled
// before another row or a new layout becomes current, and the left panel
// following the field's layouts toggle, never shown at an operator's work
// place.

#include "qml/operator/MatrixLayoutsFixture.h"

#include "qtsupport/QtText.h"

#include <QtCore/QSettings>

#include <string>

namespace
{
using OrvAdmin::testdouble::MatrixLayoutsFixture;

class MatrixLayoutsTabAreaTest : public MatrixLayoutsFixture
{
protected:
    std::string LayoutId(int row)
    {
        return QtCommon::ToQString(layouts.at(static_cast<std::size_t>(row)).Info.Id).toStdString();
    }
    std::string LayoutName(int row)
    {
        return QtCommon::ToQString(layouts.at(static_cast<std::size_t>(row)).Info.Title).toStdString();
    }
    int CurrentRow() { return Item("layoutsList")->property("currentIndex").toInt(); }
    int Rows() { return Item("layoutsList")->property("count").toInt(); }
    // The text the list's row shows, scrolled into view first.
    std::string RowText(int row)
    {
        QQuickItem* delegate = RowItem(row);
        return delegate ? delegate->property("text").toString().toStdString() : std::string();
    }
    QQuickItem* RowItem(int row)
    {
        QQuickItem* list = Item("layoutsList");
        EvalIn(list, QStringLiteral("positionViewAtIndex(%1, ListView.Contain)").arg(row));
        Settle();
        auto* delegate =
            qobject_cast<QQuickItem*>(EvalIn(list, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QObject*>());
        EXPECT_NE(delegate, nullptr) << row;
        return delegate;
    }
    void ClickRow(int row)
    {
        QQuickItem* delegate = RowItem(row);
        ASSERT_NE(delegate, nullptr);
        Click(delegate);
    }
    // Shows the left panel as a user does, with the field's layouts toggle.
    void ShowList()
    {
        auto* toggle = area->findChild<QQuickItem*>(QStringLiteral("matrixLayoutsToggle"));
        ASSERT_NE(toggle, nullptr);
        if (!toggle->property("checked").toBool())
            Click(toggle);
        ASSERT_TRUE(Item("layoutsLeftPanel")->isVisible());
    }
    // An unsaved edit of the shown layout: its title changed in the
    // field's buttons model.
    void EditShownLayout()
    {
        InArea(QStringLiteral("buttonsModel.layoutTitle = 'Edited title'"));
        ASSERT_TRUE(InArea(QStringLiteral("buttonsModel.modified")).toBool());
    }
    QString StoredDefault()
    {
        QSettings settings;
        return settings.value(QStringLiteral("MatrixLayoutTabArea/defaultLayoutId")).toString();
    }
};

struct DefaultCase
{
    const char* what;
    bool known;
    bool loadedLater;
    int expectedRow;
};

class MatrixLayoutsDefaultTest : public MatrixLayoutsTabAreaTest, public ::testing::WithParamInterface<DefaultCase>
{
};

TEST_P(MatrixLayoutsDefaultTest, TheListOpensOnTheStoredDefaultLayoutMarkedOrOnItsFirstRowUnmarked)
{
    const DefaultCase& c = GetParam();
    ASSERT_GE(layouts.size(), 4u);
    StoreDefault(c.known ? QString::fromStdString(LayoutId(3)) : QStringLiteral("no-such-layout"));
    Open(!c.loadedLater);
    if (c.loadedLater)
    {
        EXPECT_EQ(Rows(), 0);
        EXPECT_EQ(CurrentLayoutId(), "");
        LoadLayouts();
        Settle();
    }
    EXPECT_EQ(CurrentRow(), c.expectedRow);
    EXPECT_EQ(CurrentLayoutId(), LayoutId(c.expectedRow));
    EXPECT_EQ(area->property("currentLayoutId").toString().toStdString(), LayoutId(c.expectedRow));
    ASSERT_EQ(Rows(), static_cast<int>(layouts.size()));
    for (int row = 0; row < Rows(); ++row)
        EXPECT_EQ(RowText(row), LayoutName(row) + (c.known && row == 3 ? " *" : "")) << row;
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, MatrixLayoutsDefaultTest,
    ::testing::Values(DefaultCase{"a default naming the fourth row", true, false, 3},
                      DefaultCase{"a default naming no row", false, false, 0},
                      // The layouts reach the manager after the window is
                      // up: the list still opens on the default once its
                      // rows arrive.
                      DefaultCase{"a default loaded after the list", true, true, 3},
                      DefaultCase{"no default, loaded after the list", false, true, 0}),
    [](const ::testing::TestParamInfo<DefaultCase>& info) {
        return std::string(info.param.known ? "Known" : "Unknown") + (info.param.loadedLater ? "LoadedLater" : "");
    });

TEST_F(MatrixLayoutsTabAreaTest, SetAndUnsetDefaultAreStoredAtOnceAndADeletedDefaultKeepsItsId)
{
    Open();
    ShowList();
    ClickRow(2);
    ASSERT_EQ(CurrentLayoutId(), LayoutId(2));
    QQuickItem* toggle = Item("layoutDefaultButton");
    EXPECT_EQ(toggle->property("text").toString(), QStringLiteral("Set default"));

    ClickButton("layoutDefaultButton");
    EXPECT_EQ(StoredDefault().toStdString(), LayoutId(2));
    EXPECT_EQ(toggle->property("text").toString(), QStringLiteral("Unset default"));
    EXPECT_EQ(RowText(2), LayoutName(2) + " *");

    ClickButton("layoutDefaultButton");
    EXPECT_EQ(StoredDefault(), QString());
    EXPECT_EQ(toggle->property("text").toString(), QStringLiteral("Set default"));
    EXPECT_EQ(RowText(2), LayoutName(2));

    // Deleting the default layout sends the deletion and leaves the stored
    // id as it was.
    ClickButton("layoutDefaultButton");
    ClickButton("layoutDeleteButton");
    ASSERT_TRUE(DialogOpen("layoutDeleteDialog"));
    Answer("layoutDeleteDialog", "Dialog.Ok");
    datamanagertest::ExpectQmlRequests(*rest, {{L"DeleteMatrixLayout", {datamanagertest::json(LayoutId(2))}}});
    EXPECT_EQ(StoredDefault().toStdString(), LayoutId(2));
}

TEST_F(MatrixLayoutsTabAreaTest, DeleteNamesTheLayoutAndOnlyOkSendsItsDeletion)
{
    Open();
    ShowList();
    ClickRow(1);
    ClickButton("layoutDeleteButton");
    QObject* dialog = Named("layoutDeleteDialog");
    ASSERT_TRUE(DialogOpen("layoutDeleteDialog"));
    EXPECT_EQ(dialog->property("message").toString().toStdString(),
              "Please confirm deleting layout " + LayoutName(1));
    Answer("layoutDeleteDialog", "Dialog.Cancel");
    EXPECT_FALSE(DialogOpen("layoutDeleteDialog"));
    EXPECT_TRUE(Sent().empty());
    // The dialog forgets the layout once closed.
    EXPECT_EQ(dialog->property("layoutId").toString(), QString());
    EXPECT_EQ(dialog->property("layoutTitle").toString(), QString());
    EXPECT_EQ(CurrentLayoutId(), LayoutId(1));
}

TEST_F(MatrixLayoutsTabAreaTest, AnotherRowOrCreateWithUnsavedEditsAsksFirstAndCreateLeavesNoRowCurrent)
{
    Open();
    ShowList();
    // The current row itself asks nothing.
    ClickRow(0);
    EXPECT_FALSE(DialogOpen("matrixLayoutUnsavedDialog"));

    struct Case
    {
        const char* what;
        const char* button;
        const char* answer;
        int targetRow;
        std::size_t requests;
    };
    const Case cases[] = {
        {"another row, the edits discarded", nullptr, "Dialog.Cancel", 2, 0},
        {"another row, the edits applied", nullptr, "Dialog.Ok", 1, 1},
        {"Create, the edits discarded", "layoutCreateButton", "Dialog.Cancel", -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string before = CurrentLayoutId();
        ASSERT_FALSE(before.empty());
        EditShownLayout();
        if (c.button)
            ClickButton(c.button);
        else
            ClickRow(c.targetRow);
        // Nothing moves before the answer.
        ASSERT_TRUE(DialogOpen("matrixLayoutUnsavedDialog"));
        EXPECT_EQ(CurrentLayoutId(), before);
        Answer("matrixLayoutUnsavedDialog", c.answer);
        EXPECT_EQ(CurrentRow(), c.targetRow);
        EXPECT_EQ(CurrentLayoutId(), c.targetRow < 0 ? "" : LayoutId(c.targetRow));
        EXPECT_EQ(Sent().size(), c.requests);
        EXPECT_FALSE(InArea(QStringLiteral("buttonsModel.modified")).toBool());
    }
    // No row current: the field makes a new layout; Create and Delete are
    // off and the default toggle is hidden.
    EXPECT_TRUE(area->property("inLayoutCreateMode").toBool());
    EXPECT_FALSE(Item("layoutCreateButton")->isEnabled());
    EXPECT_FALSE(Item("layoutDeleteButton")->isEnabled());
    EXPECT_FALSE(Item("layoutDefaultButton")->isVisible());
}

TEST_F(MatrixLayoutsTabAreaTest, TheLeftPanelFollowsTheFieldsLayoutsToggle)
{
    Open();
    EXPECT_FALSE(Item("layoutsLeftPanel")->isVisible());
    ShowList();
    Click(area->findChild<QQuickItem*>(QStringLiteral("matrixLayoutsToggle")));
    EXPECT_FALSE(Item("layoutsLeftPanel")->isVisible());
}

TEST_F(MatrixLayoutsTabAreaTest, AtTheOperatorsWorkPlaceTheLeftPanelAndItsToggleAreNeverShown)
{
    Open(true, true);
    EXPECT_TRUE(page->property("onlyOperatorMode").toBool());
    EXPECT_FALSE(area->findChild<QQuickItem*>(QStringLiteral("matrixLayoutsToggle"))->isVisible());
    InArea(QStringLiteral("table.forceLayout()"));
    EXPECT_FALSE(Item("layoutsLeftPanel")->isVisible());
}
} // namespace
