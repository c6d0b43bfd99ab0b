// The operator's Groups page in the real main window over the real data
// manager holding the groups of a generated configuration, with the
// requests it sends recorded and the server's answers given as the
// notification dispatch gives them: a group created, renamed, recoloured
// through the colour dialog and deleted by clicks and typing; the button
// states of creation mode and of an emptied name; the unsaved-changes
// question when another group is clicked, on Create and on a row clicked
// while composing, Escape on it staying with the edits and their row;
// Cancel of a creation; and a group created here or by another
// administrator becoming current.

#include "qml/MainWindowFixture.h"

#include "datamanager/DataManagerFixture.h"
#include "datamanager/DataManagerQmlFixture.h"

#include "qtsupport/QtText.h"
#include "rest_api/Group.h"

#include <QtGui/QColor>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <memory>
#include <string>
#include <vector>

namespace
{
using datamanagertest::json;

RestApi::Group GroupsPageRecord(const char* id, const char* name, std::int32_t color)
{
    RestApi::Group record;
    record.Id = QtCommon::ToStdWString(QString::fromUtf8(id));
    record.Name = QtCommon::ToStdWString(QString::fromUtf8(name));
    record.Color = color;
    return record;
}

class MatrixGroupsTabAreaTest : public OrvAdmin::testdouble::MainWindowFixture
{
protected:
    void SetUp() override
    {
        WorkOn(*manager);
    }
    // The window goes before the manager whose objects it holds.
    ~MatrixGroupsTabAreaTest() override
    {
        Stop();
        manager.reset();
    }

    // An administrator's session on the Operator tab's Groups page, with
    // the generated groups loaded (or none).
    void Open(bool withGroups = true)
    {
        manager->LoadDevices(datamanagertest::SharedDevices(datamanagertest::GeneratedRecords().devices));
        if (withGroups)
            manager->LoadMatrixGroups(
                std::make_shared<const std::vector<RestApi::Group>>(datamanagertest::GeneratedRecords().groups));
        Store(QStringLiteral("MainArea"), QStringLiteral("currentIndex"), 6);
        ASSERT_NE(Start(), nullptr);
        Eval(QStringLiteral("appWindow.generalSettings.showOperatorTab = true"));
        LogIn(OrvanelCommon::Ui::UserRole::Admin);
        QObject* bar = Named("operatorTabBar");
        ASSERT_NE(bar, nullptr);
        window->grabWindow();
        Click(qobject_cast<QQuickItem*>(EvalIn(bar, QStringLiteral("itemAt(1)")).value<QObject*>()));
        page = Named("operatorGroupsPage")->property("item").value<QObject*>();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(qobject_cast<QQuickItem*>(page)->isVisible());
        rest->Clear();
    }

    QQuickItem* Item(const char* name)
    {
        auto* found = page->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QVariant InPage(const QString& expression) { return EvalIn(page, expression); }
    bool Enabled(const char* name) { return Item(name)->isEnabled(); }
    std::string Text(const char* name) { return Item(name)->property("text").toString().toStdString(); }
    std::string CurrentId() { return page->property("currentGroupId").toString().toStdString(); }
    int Rows() { return Item("groupsList")->property("count").toInt(); }
    // The name the sorted list shows in the row.
    std::string RowName(int row)
    {
        return InPage(QStringLiteral("(() => { const m = _matrix_group_sort_model; "
                                     "return m.data(m.index(%1, 0), %2) })()")
                          .arg(row)
                          .arg(static_cast<int>(OrvAdmin::Ui::MatrixGroupListModel::NameRole)))
            .toString()
            .toStdString();
    }
    std::string RowId(int row)
    {
        return InPage(QStringLiteral("(() => { const m = _matrix_group_sort_model; "
                                     "return m.data(m.index(%1, 0), %2) })()")
                          .arg(row)
                          .arg(static_cast<int>(OrvAdmin::Ui::MatrixGroupListModel::IdRole)))
            .toString()
            .toStdString();
    }

    // A click on the list's row, scrolled into view first as a user would.
    void ClickRow(int row)
    {
        QQuickItem* list = Item("groupsList");
        EvalIn(list, QStringLiteral("positionViewAtIndex(%1, ListView.Contain)").arg(row));
        Settle();
        auto* delegate =
            qobject_cast<QQuickItem*>(EvalIn(list, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QObject*>());
        ASSERT_NE(delegate, nullptr) << row;
        Click(delegate);
    }
    void ClickButton(const char* name)
    {
        ASSERT_TRUE(Enabled(name)) << name;
        Click(Item(name));
    }
    // Types the (Latin) text key by key into the focused item.
    void TypeText(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        Settle();
    }
    // Replaces the name field's text by typing, as a user does: click, select
    // all, type (nothing types an empty name: the selection is deleted).
    void TypeName(const QString& text)
    {
        Click(Item("groupNameField"));
        Key(Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            Key(Qt::Key_Delete);
        else
            TypeText(text);
        Settle();
    }
    // Waits until the group of the id is the current row and shown.
    void ExpectCurrent(const std::string& id)
    {
        EXPECT_TRUE(testsupport::WaitFor(
            [&]
            {
                Settle();
                return CurrentId() == id;
            }))
            << CurrentId();
        const int row = page->property("currentGroupIndex").toInt();
        ASSERT_GE(row, 0);
        EXPECT_EQ(RowId(row), id);
        EXPECT_EQ(Text("groupNameField"), RowName(row));
    }

    bool DialogOpen(const char* dialog) { return Named(dialog)->property("opened").toBool(); }
    void Answer(const char* dialog, const char* button)
    {
        window->grabWindow();
        Click(qobject_cast<QQuickItem*>(
            EvalIn(Named(dialog), QStringLiteral("standardButton(%1)").arg(QLatin1String(button))).value<QObject*>()));
    }

    // Chooses the colour in the colour dialog by typing its text into the
    // dialog's hexadecimal field and clicking OK.
    void ChooseColour(const QString& text)
    {
        ClickButton("groupColorEditButton");
        QObject* dialog = Named("groupColorDialog");
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                Settle();
                return dialog->property("visible").toBool();
            }));
        // The dialog's own fields: the first of its parameter pages is the
        // hexadecimal text.
        auto* parameters = window->findChild<QQuickItem*>(QStringLiteral("colorParameters"));
        ASSERT_NE(parameters, nullptr);
        ASSERT_FALSE(parameters->childItems().isEmpty());
        QQuickItem* hex = parameters->childItems().front();
        window->grabWindow();
        Click(hex);
        Key(Qt::Key_A, Qt::ControlModifier);
        TypeText(text);
        Key(Qt::Key_Return);
        ClickDialogOk(parameters);
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                Settle();
                return !dialog->property("visible").toBool();
            }));
    }
    // The OK button of the dialog's button box, found in the dialog's
    // popup item (the parent below the window's overlay).
    void ClickDialogOk(QQuickItem* inside)
    {
        QQuickItem* popup = inside;
        while (popup->parentItem() != nullptr && popup->parentItem()->parentItem() != window->contentItem())
            popup = popup->parentItem();
        QQuickItem* ok = FindButton(popup, QStringLiteral("OK"));
        ASSERT_NE(ok, nullptr) << "no OK button in the colour dialog";
        window->grabWindow();
        Click(ok);
    }
    static QQuickItem* FindButton(QQuickItem* item, const QString& text)
    {
        if (item->inherits("QQuickAbstractButton") && item->property("text").toString() == text)
            return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = FindButton(child, text))
                return found;
        return nullptr;
    }

    std::vector<datamanagertest::QmlSentRequest> Sent()
    {
        std::vector<datamanagertest::QmlSentRequest> sent = datamanagertest::QmlRequests(*rest);
        rest->Clear();
        return sent;
    }

    std::unique_ptr<OrvAdmin::Ui::IntercomDataManager> manager =
        std::make_unique<OrvAdmin::Ui::IntercomDataManager>(*rest, *bridge);
    QObject* page = nullptr;
};

TEST_F(MatrixGroupsTabAreaTest, AGroupIsCreatedRenamedAndDeletedByClicksAndTyping)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_GE(Rows(), 2) << "the configuration needs groups";
    ClickRow(0);
    ExpectCurrent(RowId(0));
    const std::string before = CurrentId();

    // Creation mode: no row, an empty panel whose Create waits for a name.
    ClickButton("groupCreateButton");
    EXPECT_FALSE(Enabled("groupCreateButton"));
    EXPECT_FALSE(Enabled("groupDeleteButton"));
    EXPECT_EQ(page->property("currentGroupIndex").toInt(), -1);
    EXPECT_EQ(CurrentId(), "");
    EXPECT_EQ(Text("groupApplyButton"), "Create");
    EXPECT_EQ(Text("groupResetButton"), "Cancel");
    EXPECT_FALSE(Enabled("groupApplyButton"));
    EXPECT_TRUE(Enabled("groupResetButton"));
    EXPECT_EQ(Text("groupNameField"), "");
    TypeName(QStringLiteral("Zulu team"));
    EXPECT_TRUE(Enabled("groupApplyButton"));
    TypeName(QString());
    EXPECT_FALSE(Enabled("groupApplyButton")) << "no group without a name";
    TypeName(QStringLiteral("Zulu team"));
    ClickButton("groupApplyButton");
    {
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, L"CreateMatrixGroup");
        std::string where;
        EXPECT_TRUE(datamanagertest::QmlJsonMatches(sent[0].args.at(0), {{"Name", "Zulu team"}, {"Color", 0}}, where))
            << where;
    }
    // Until the server reports it, nothing is current and the panel is empty.
    EXPECT_EQ(Text("groupApplyButton"), "Apply");
    EXPECT_FALSE(Enabled("groupApplyButton"));
    EXPECT_FALSE(Enabled("groupResetButton"));
    EXPECT_FALSE(Enabled("groupNameField"));
    EXPECT_EQ(CurrentId(), "");
    EXPECT_TRUE(Enabled("groupCreateButton"));

    manager->OnGroupCreated(GroupsPageRecord("zulu", "Zulu team", 0), true);
    ExpectCurrent("zulu");
    EXPECT_NE(before, "zulu");

    // Rename: an emptied name disables Apply, not Reset.
    TypeName(QString());
    EXPECT_TRUE(page->property("modified").toBool());
    EXPECT_FALSE(Enabled("groupApplyButton"));
    EXPECT_TRUE(Enabled("groupResetButton"));
    TypeName(QStringLiteral("Yankee team"));
    ClickButton("groupApplyButton");
    datamanagertest::ExpectQmlRequests(
        *rest, {{L"ChangeMatrixGroup", {json{{"Id", "zulu"}, {"Name", "Yankee team"}, {"Color", 0}}}}});
    rest->Clear();
    manager->OnGroupChanged(GroupsPageRecord("zulu", "Yankee team", 0));
    Settle();
    EXPECT_FALSE(page->property("modified").toBool());
    EXPECT_EQ(Text("groupNameField"), "Yankee team");

    // Delete asks with the name; Cancel sends nothing, OK the deletion.
    ClickButton("groupDeleteButton");
    ASSERT_TRUE(DialogOpen("groupDeleteDialog"));
    EXPECT_EQ(Named("groupDeleteDialog")->property("message").toString().toStdString(),
              "Please confirm deleting group Yankee team");
    EXPECT_EQ(Named("groupDeleteDialog")->property("title").toString().toStdString(), "Delete group");
    Answer("groupDeleteDialog", "Dialog.Cancel");
    EXPECT_FALSE(DialogOpen("groupDeleteDialog"));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Named("groupDeleteDialog")->property("groupId").toString().toStdString(), "");
    ClickButton("groupDeleteButton");
    Answer("groupDeleteDialog", "Dialog.Ok");
    datamanagertest::ExpectQmlRequests(*rest, {{L"DeleteMatrixGroup", {json("zulu")}}});
    rest->Clear();
    const int rows = Rows();
    manager->OnGroupDeleted(L"zulu");
    Settle();
    EXPECT_EQ(Rows(), rows - 1);
    // The row that takes the deleted one's place becomes current.
    window->grabWindow();
    Settle();
    EXPECT_NE(CurrentId(), "zulu") << page->property("currentGroupIndex").toInt();
    EXPECT_FALSE(Enabled("groupResetButton"));
}

TEST_F(MatrixGroupsTabAreaTest, TheColourDialogWritesTheChosenColourAsLowerCaseText)
{
    struct Case
    {
        const char* name;
        QString typed;
        // The object's colour text afterwards, and whether it is an edit.
        std::string shown;
        bool modified;
        // The colour the change request carries (the server keeps RGB).
        std::int32_t sent;
    };
    const Case cases[] = {
        {"opaque, typed in upper case", QStringLiteral("#3366CC"), "#3366cc", true, 0x3366cc},
        {"not opaque", QStringLiteral("#803366cc"), "#803366cc", true, 0x3366cc},
        {"the colour shown already", QString(), "", false, 0},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    ClickRow(0);
    const std::string id = RowId(0);
    ExpectCurrent(id);
    const std::string initial =
        page->property("currentGroupObject").value<QObject*>()->property("color").toString().toStdString();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString typed = c.typed.isEmpty() ? QString::fromStdString(initial) : c.typed;
        ChooseColour(typed);
        QObject* object = page->property("currentGroupObject").value<QObject*>();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->property("color").toString().toStdString(), c.modified ? c.shown : initial);
        EXPECT_EQ(page->property("modified").toBool(), c.modified);
        EXPECT_EQ(Enabled("groupApplyButton"), c.modified);
        EXPECT_EQ(Item("groupColorSquare")->property("color").value<QColor>(),
                  QColor(QString::fromStdString(c.modified ? c.shown : initial)));
        if (!c.modified)
            continue;
        ClickButton("groupApplyButton");
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, L"ChangeMatrixGroup");
        std::string where;
        EXPECT_TRUE(datamanagertest::QmlJsonMatches(sent[0].args.at(0), {{"Id", id}, {"Color", c.sent}}, where))
            << where;
        // The edit is dropped again, so that the next case starts from the
        // stored colour.
        ClickButton("groupResetButton");
        EXPECT_EQ(object->property("color").toString().toStdString(), initial);
    }
}

TEST_F(MatrixGroupsTabAreaTest, AnotherGroupWithUnsavedEditsAsksFirst)
{
    struct Case
    {
        const char* name;
        const char* button;
        bool sent;
    };
    const Case cases[] = {{"Cancel drops the new name", "Dialog.Cancel", false}, {"OK sends it", "Dialog.Ok", true}};
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_GE(Rows(), 2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClickRow(0);
        const std::string first = RowId(0);
        const std::string firstName = RowName(0);
        ExpectCurrent(first);
        TypeName(QStringLiteral("Edited"));
        ClickRow(1);
        ASSERT_TRUE(DialogOpen("groupsApplyUnsavedDialog"));
        EXPECT_EQ(CurrentId(), first) << "the properties wait for the answer";
        Answer("groupsApplyUnsavedDialog", c.button);
        ExpectCurrent(RowId(1));
        QObject* firstObject =
            InPage(QStringLiteral("_icom_data_manager.getObject(_matrix_group_model.getEntryPtrById('%1'))")
                       .arg(QString::fromStdString(first)))
                .value<QObject*>();
        ASSERT_NE(firstObject, nullptr);
        if (c.sent)
        {
            datamanagertest::ExpectQmlRequests(*rest,
                                               {{L"ChangeMatrixGroup", {json{{"Id", first}, {"Name", "Edited"}}}}});
            // The server takes it: the rename comes back.
            manager->OnGroupChanged(GroupsPageRecord(
                first.c_str(), "Edited",
                static_cast<std::int32_t>(QColor(firstObject->property("color").toString()).rgb() & 0xffffffu)));
        }
        else
        {
            EXPECT_TRUE(Sent().empty());
            EXPECT_EQ(firstObject->property("name").toString().toStdString(), firstName);
            EXPECT_FALSE(firstObject->property("modified").toBool());
        }
        rest->Clear();
        Settle();
    }
}

TEST_F(MatrixGroupsTabAreaTest, EveryWayOfLeavingEditsAsksAndEscapeStaysWithThemAndTheirRow)
{
    struct Case
    {
        const char* name;
        bool composing; // the edits are a new group's, else the first row's
        bool create;    // left by Create, else by a click on the second row
    };
    const Case cases[] = {
        {"another row", false, false},
        {"Create", false, true},
        {"a row while composing", true, false},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_GE(Rows(), 2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClickRow(0);
        const std::string first = RowId(0);
        ExpectCurrent(first);
        if (c.composing)
            ClickButton("groupCreateButton");
        TypeName(QStringLiteral("Edited"));
        ASSERT_TRUE(page->property("modified").toBool());
        const int row = page->property("currentGroupIndex").toInt();
        const std::string shown = CurrentId();

        const auto leave = [&] {
            if (c.create)
                ClickButton("groupCreateButton");
            else
                ClickRow(1);
        };
        leave();
        ASSERT_TRUE(DialogOpen("groupsApplyUnsavedDialog"));
        Key(Qt::Key_Escape);
        EXPECT_FALSE(DialogOpen("groupsApplyUnsavedDialog"));
        // Nothing left: the list's row and the panel agree on the edits.
        EXPECT_EQ(page->property("inGroupCreationMode").toBool(), c.composing);
        EXPECT_EQ(page->property("currentGroupIndex").toInt(), row);
        EXPECT_EQ(CurrentId(), shown);
        EXPECT_EQ(Text("groupNameField"), "Edited");
        EXPECT_TRUE(page->property("modified").toBool());
        EXPECT_TRUE(Sent().empty());

        // Asked again, Ok sends the edits and leaves.
        leave();
        ASSERT_TRUE(DialogOpen("groupsApplyUnsavedDialog"));
        Answer("groupsApplyUnsavedDialog", "Dialog.Ok");
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, c.composing ? L"CreateMatrixGroup" : L"ChangeMatrixGroup");
        std::string where;
        EXPECT_TRUE(datamanagertest::QmlJsonMatches(sent[0].args.at(0), {{"Name", "Edited"}}, where)) << where;
        if (c.create)
        {
            EXPECT_TRUE(page->property("inGroupCreationMode").toBool());
            ClickButton("groupResetButton");
        }
        else
        {
            EXPECT_FALSE(page->property("inGroupCreationMode").toBool());
            ExpectCurrent(RowId(1));
        }
        // The first group's edits go back, as the server has not taken them.
        if (!c.composing)
            InPage(QStringLiteral("_icom_data_manager.getObject(_matrix_group_model.getEntryPtrById('%1')).resetChanges()")
                       .arg(QString::fromStdString(first)));
        Settle();
        rest->Clear();
    }
}

TEST_F(MatrixGroupsTabAreaTest, CancelReturnsToTheRowBeforeAndACreatedGroupOfAnotherAdministratorBecomesCurrent)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_GE(Rows(), 3);
    // Cancel of a creation: back to the row current before.
    ClickRow(2);
    const std::string before = RowId(2);
    ExpectCurrent(before);
    ClickButton("groupCreateButton");
    EXPECT_EQ(CurrentId(), "");
    TypeName(QStringLiteral("Dropped"));
    ClickButton("groupResetButton");
    EXPECT_FALSE(page->property("inGroupCreationMode").toBool());
    EXPECT_EQ(page->property("currentGroupIndex").toInt(), 2);
    ExpectCurrent(before);
    EXPECT_TRUE(Sent().empty());

    // A group that another administrator created arrives by notification
    // and becomes current; its name sorts it first.
    ClickRow(1);
    ExpectCurrent(RowId(1));
    manager->OnGroupCreated(GroupsPageRecord("elsewhere", "  first of all", 0xff8000), true);
    ExpectCurrent("elsewhere");
    EXPECT_EQ(page->property("currentGroupIndex").toInt(), 0);
    EXPECT_EQ(page->property("currentGroupObject").value<QObject*>()->property("color").toString().toStdString(),
              "#ff8000");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MatrixGroupsTabAreaTest, WithoutGroupsNothingCanBeDeletedAndACancelledCreationLeavesNoRow)
{
    ASSERT_NO_FATAL_FAILURE(Open(false));
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(Enabled("groupCreateButton"));
    EXPECT_FALSE(Enabled("groupDeleteButton"));
    EXPECT_FALSE(Enabled("groupApplyButton"));
    EXPECT_FALSE(Enabled("groupResetButton"));
    EXPECT_FALSE(Enabled("groupNameField"));
    EXPECT_FALSE(Enabled("groupColorEditButton"));
    EXPECT_EQ(CurrentId(), "");

    // Cancel of a creation begun without a current row returns to none.
    ClickButton("groupCreateButton");
    EXPECT_TRUE(Enabled("groupNameField"));
    EXPECT_TRUE(Enabled("groupColorEditButton"));
    TypeName(QStringLiteral("Dropped"));
    EXPECT_TRUE(Enabled("groupApplyButton"));
    ClickButton("groupResetButton");
    EXPECT_FALSE(page->property("inGroupCreationMode").toBool());
    EXPECT_EQ(page->property("currentGroupIndex").toInt(), -1);
    EXPECT_EQ(CurrentId(), "");
    EXPECT_FALSE(Enabled("groupApplyButton"));
    EXPECT_FALSE(Enabled("groupResetButton"));
    EXPECT_FALSE(Enabled("groupNameField"));
    EXPECT_TRUE(Sent().empty());
}
} // namespace
