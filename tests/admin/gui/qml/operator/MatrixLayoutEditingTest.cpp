// Editing matrix layouts in the operator's button field, in the real main
// window over the real data manager of a generated configuration, with the
// requests it sends recorded: a new layout's sizes and title, its creation
// and the fresh layout after it; the button size settings, stored at once
// (alone, when a new layout has no title yet); the edit menu of a button,
// removing with confirmation and assigning an abonent through the pick
// menu; the unsaved-changes question on leaving a layout and on locking
// editing; and an operator's work place without any of it.

#include "qml/MainWindowFixture.h"

#include "datamanager/DataManagerFixture.h"
#include "datamanager/DataManagerQmlFixture.h"

#include "datamanager/IntercomDataManager.h"
#include "models/MatrixButtonsTableModel.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"

#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
using datamanagertest::json;
using ButtonRole = OrvAdmin::Ui::MatrixButtonsTableModel::Role;

class MatrixLayoutEditingTest : public OrvAdmin::testdouble::MainWindowFixture
{
protected:
    void SetUp() override { WorkOn(*manager); }
    // The window goes before the manager whose objects it holds.
    ~MatrixLayoutEditingTest() override
    {
        Stop();
        manager.reset();
    }

    // An administrator's (or an operator's) session with the generated
    // configuration loaded and the view showing the layout of the id (a new
    // layout for an empty one).
    void Open(const QString& layoutId, bool operatorOnly = false)
    {
        manager->LoadDevices(datamanagertest::SharedDevices(datamanagertest::GeneratedRecords().devices));
        manager->LoadMatrixGroups(
            std::make_shared<const std::vector<RestApi::Group>>(datamanagertest::GeneratedRecords().groups));
        manager->LoadMatrixLayouts(datamanagertest::SharedLayouts(datamanagertest::GeneratedRecords().layouts));
        ASSERT_NE(Start(), nullptr);
        LogIn(operatorOnly ? OrvanelCommon::Ui::UserRole::Operator : OrvanelCommon::Ui::UserRole::Admin);
        area = Eval(QStringLiteral("Qt.createQmlObject(`import QtQuick; import admin.gui\n"
                                   "MatrixLayoutButtonsArea { objectName: 'matrixLayoutButtonsArea'; "
                                   "anchors.fill: parent; isCurrent: true; onlyOperatorMode: %1; currentLayoutId: '%2' }`, "
                                   "app_content_item)")
                        .arg(operatorOnly ? QStringLiteral("true") : QStringLiteral("false"), layoutId))
                   .value<QObject*>();
        ASSERT_NE(area, nullptr);
        Settle();
        rest->Clear();
    }
    // What the host does when another layout is chosen in its list.
    void ShowLayout(const QString& id)
    {
        InArea(QStringLiteral("resolveUnsavedChangesAndThen(() => currentLayoutId = '%1')").arg(id));
        Settle();
    }

    // The generated layouts' ids; the tests need two.
    static std::vector<QString> LayoutIds()
    {
        std::vector<QString> ids;
        for (const RestApi::Layout& layout : datamanagertest::GeneratedRecords().layouts)
            ids.push_back(QString::fromStdWString(layout.Info.Id));
        return ids;
    }

    QVariant InArea(const QString& expression) { return EvalIn(area, expression); }
    QObject* Model() { return InArea(QStringLiteral("buttonsModel")).value<QObject*>(); }
    int ModelInt(const char* property) { return Model()->property(property).toInt(); }
    std::string Title() { return Model()->property("layoutTitle").toString().toStdString(); }
    bool Modified() { return Model()->property("modified").toBool(); }
    // The cell of the button at the position (in row order).
    QVariant CellData(int position, ButtonRole role)
    {
        return InArea(QStringLiteral("(() => { const m = buttonsModel; const c = m.buttonColumnCount; "
                                     "return m.data(m.index(Math.floor(%1 / c), %1 % c), %2) })()")
                          .arg(position)
                          .arg(static_cast<int>(role)));
    }
    std::string TitleAt(int position) { return CellData(position, ButtonRole::AbonentTitleOrId).toString().toStdString(); }
    // The first button at or after `from` that has an abonent (`withAbonent`)
    // or none; -1 when there is none.
    int FindButton(bool withAbonent, int from = 0)
    {
        for (int position = from; position < ModelInt("buttonsCount"); ++position)
            if (TitleAt(position).empty() != withAbonent)
                return position;
        return -1;
    }

    QQuickItem* Item(const char* name)
    {
        auto* found = area->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    bool Shown(const char* name)
    {
        QQuickItem* item = Item(name);
        return item != nullptr && item->isVisible();
    }
    bool Enabled(const char* name) { return Item(name)->isEnabled(); }
    std::string Text(const char* name) { return Item(name)->property("text").toString().toStdString(); }
    void ClickButton(const char* name)
    {
        ASSERT_TRUE(Enabled(name)) << name;
        Click(Item(name));
    }
    void ClickRight(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        (void)window->grabWindow();
        QTest::mouseClick(window, Qt::RightButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        Settle();
    }
    // The table's cell item of the button at the position, scrolled into view.
    QQuickItem* Cell(int position)
    {
        const int columns = ModelInt("buttonColumnCount");
        InArea(QStringLiteral("table.positionViewAtCell(Qt.point(%1, %2), TableView.Contain)")
                   .arg(position % columns)
                   .arg(position / columns));
        Settle();
        (void)window->grabWindow();
        auto* cell = qobject_cast<QQuickItem*>(InArea(QStringLiteral("table.itemAtCell(Qt.point(%1, %2))")
                                                          .arg(position % columns)
                                                          .arg(position / columns))
                                                   .value<QObject*>());
        EXPECT_NE(cell, nullptr) << position;
        return cell;
    }
    // Types the (Latin) text key by key into the focused item.
    void TypeText(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        Settle();
    }
    // Replaces a field's text by typing, as a user does; Return ends the
    // editing when `finish` is set.
    void TypeInto(QQuickItem* field, const QString& text, bool finish)
    {
        Click(field);
        Key(Qt::Key_A, Qt::ControlModifier);
        TypeText(text);
        if (finish)
            Key(Qt::Key_Return);
    }

    // The edit menu opened on the button at the position; its entries' texts.
    std::vector<std::string> OpenEditMenu(int position)
    {
        ClickRight(Cell(position));
        std::vector<std::string> texts;
        QObject* editMenu = EditMenu();
        EXPECT_NE(editMenu, nullptr);
        if (editMenu == nullptr || !editMenu->property("opened").toBool())
            return texts;
        (void)window->grabWindow();
        const int count = EvalIn(editMenu, QStringLiteral("count")).toInt();
        for (int i = 0; i < count; ++i)
            texts.push_back(EvalIn(editMenu, QStringLiteral("itemAt(%1).text").arg(i)).toString().toStdString());
        return texts;
    }
    QObject* EditMenu() { return area->findChild<QObject*>(QStringLiteral("matrixLayoutEditMenu")); }
    bool EditMenuOpen()
    {
        QObject* menu = EditMenu();
        return menu != nullptr && menu->property("opened").toBool();
    }
    // Chooses the entry of the open edit menu with the text.
    void ChooseEntry(const std::string& text)
    {
        QObject* menu = EditMenu();
        ASSERT_NE(menu, nullptr);
        (void)window->grabWindow();
        const int count = EvalIn(menu, QStringLiteral("count")).toInt();
        for (int i = 0; i < count; ++i)
        {
            auto* entry =
                qobject_cast<QQuickItem*>(EvalIn(menu, QStringLiteral("itemAt(%1)").arg(i)).value<QObject*>());
            if (entry != nullptr && entry->property("text").toString().toStdString() == text)
            {
                Click(entry);
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text;
    }

    bool DialogOpen(const char* dialog)
    {
        QObject* found = Named(dialog);
        return found != nullptr && found->property("opened").toBool();
    }
    void Answer(const char* dialog, const char* button)
    {
        window->grabWindow();
        Click(qobject_cast<QQuickItem*>(
            EvalIn(Named(dialog), QStringLiteral("standardButton(%1)").arg(QLatin1String(button))).value<QObject*>()));
        Settle();
    }

    std::vector<datamanagertest::QmlSentRequest> Sent()
    {
        std::vector<datamanagertest::QmlSentRequest> sent = datamanagertest::QmlRequests(*rest);
        rest->Clear();
        return sent;
    }
    QVariant StoredSetting(const char* key) { return Stored(QStringLiteral("General_settings"), QLatin1String(key)); }

    std::unique_ptr<OrvAdmin::Ui::IntercomDataManager> manager =
        std::make_unique<OrvAdmin::Ui::IntercomDataManager>(*rest, *bridge);
    QObject* area = nullptr;
};

TEST_F(MatrixLayoutEditingTest, ANewLayoutStartsWithItsDefaultSizesWhichEveryStepChangesAndResetRestores)
{
    struct Case
    {
        const char* name;
        const char* box;
        const char* property;
        // The text typed first (and Return), or none; then clicks on the
        // up (positive) or down indicator.
        const char* typed;
        int steps;
        int expected;
    };
    const Case cases[] = {
        {"two buttons less", "matrixLayoutButtonsBox", "buttonsCount", nullptr, -2, 100},
        {"a row more", "matrixLayoutRowsBox", "buttonRowCount", nullptr, 1, 7},
        {"a column less", "matrixLayoutColumnsBox", "buttonColumnCount", nullptr, -1, 16},
        {"no row less than one", "matrixLayoutRowsBox", "buttonRowCount", "1", -1, 1},
        {"a typed 0 rows is one", "matrixLayoutRowsBox", "buttonRowCount", "0", 0, 1},
        {"no column more than 99", "matrixLayoutColumnsBox", "buttonColumnCount", "99", 1, 99},
        {"no button more than 1000", "matrixLayoutButtonsBox", "buttonsCount", "1000", 1, 1000},
        {"typed buttons above 1000 are 1000", "matrixLayoutButtonsBox", "buttonsCount", "5000", 0, 1000},
    };
    ASSERT_NO_FATAL_FAILURE(Open(QString()));
    EXPECT_TRUE(area->property("inLayoutCreateMode").toBool());
    EXPECT_TRUE(area->property("isEditingLayout").toBool());
    EXPECT_TRUE(Shown("matrixLayoutTitleField"));
    EXPECT_FALSE(Shown("matrixLayoutEditToggle")) << "a new layout has nothing to unlock";
    EXPECT_EQ(Title(), "");
    EXPECT_FALSE(Enabled("matrixLayoutApplyButton")) << "no layout without a title";
    EXPECT_TRUE(Enabled("matrixLayoutResetButton"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModelInt("buttonRowCount"), 6);
        EXPECT_EQ(ModelInt("buttonColumnCount"), 17);
        EXPECT_EQ(ModelInt("buttonsCount"), 102);
        EXPECT_EQ(Item("matrixLayoutRowsBox")->property("value").toInt(), 6);
        EXPECT_EQ(Item("matrixLayoutColumnsBox")->property("value").toInt(), 17);
        EXPECT_EQ(Item("matrixLayoutButtonsBox")->property("value").toInt(), 102);
        QQuickItem* box = Item(c.box);
        ASSERT_NE(box, nullptr);
        if (c.typed != nullptr)
        {
            TypeInto(qobject_cast<QQuickItem*>(EvalIn(box, QStringLiteral("contentItem")).value<QObject*>()),
                     QString::fromLatin1(c.typed), true);
        }
        for (int step = 0; step < std::abs(c.steps); ++step)
        {
            const int before = ModelInt(c.property);
            const int to = box->property("to").toInt();
            Click(qobject_cast<QQuickItem*>(
                EvalIn(box, c.steps > 0 ? QStringLiteral("up.indicator") : QStringLiteral("down.indicator"))
                    .value<QObject*>()));
            // Each step is in the model at once, within the box's range.
            EXPECT_EQ(ModelInt(c.property), std::clamp(before + (c.steps > 0 ? 1 : -1), 1, to));
        }
        EXPECT_EQ(ModelInt(c.property), c.expected);
        EXPECT_EQ(box->property("value").toInt(), c.expected);
        EXPECT_FALSE(Enabled("matrixLayoutApplyButton"));
        ClickButton("matrixLayoutResetButton");
    }
    // The last two buttons went with "two buttons less" and came back.
    EXPECT_EQ(InArea(QStringLiteral("table.rows")).toInt(), 6);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MatrixLayoutEditingTest, ATitledNewLayoutIsSentOnApplyAndTheViewStartsAFreshOne)
{
    ASSERT_NO_FATAL_FAILURE(Open(QString()));
    Click(qobject_cast<QQuickItem*>(EvalIn(Item("matrixLayoutButtonsBox"), QStringLiteral("down.indicator"))
                                        .value<QObject*>()));
    ASSERT_EQ(ModelInt("buttonsCount"), 101);
    TypeInto(Item("matrixLayoutTitleField"), QStringLiteral("Night shift"), false);
    EXPECT_EQ(Title(), "Night shift") << "every keystroke is in the model";
    EXPECT_TRUE(area->property("canCreateLayout").toBool());
    ClickButton("matrixLayoutApplyButton");
    {
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, L"CreateMatrixLayout");
        std::string where;
        EXPECT_TRUE(datamanagertest::QmlJsonMatches(
            sent[0].args.at(0), {{"Info", {{"Title", "Night shift"}}}, {"BtnFieldColumns", 17}, {"BtnFieldRows", 6}},
            where))
            << where;
        EXPECT_EQ(sent[0].args.at(0).at("Buttons").size(), 101u);
    }
    // A fresh new layout: the view stays in creation mode.
    EXPECT_TRUE(area->property("inLayoutCreateMode").toBool());
    EXPECT_EQ(Title(), "");
    EXPECT_EQ(Text("matrixLayoutTitleField"), "");
    EXPECT_EQ(ModelInt("buttonsCount"), 102);
    EXPECT_FALSE(Enabled("matrixLayoutApplyButton"));
    EXPECT_FALSE(Modified());
}

TEST_F(MatrixLayoutEditingTest, TheButtonSizeIsStoredAtOnceOnApplyAndAloneWhileTheNewLayoutHasNoTitle)
{
    ASSERT_NO_FATAL_FAILURE(Open(QString()));
    // An edit of the new layout, which the size's Apply must keep.
    Click(qobject_cast<QQuickItem*>(EvalIn(Item("matrixLayoutButtonsBox"), QStringLiteral("down.indicator"))
                                        .value<QObject*>()));
    ASSERT_EQ(ModelInt("buttonsCount"), 101);

    // Unchecked, the fields show the table's automatic size and are locked.
    EXPECT_FALSE(Item("matrixLayoutWidthBox")->property("checked").toBool());
    EXPECT_FALSE(Enabled("matrixLayoutWidthField"));
    EXPECT_EQ(Text("matrixLayoutWidthField"), std::to_string(area->property("autoColumnWidth").toInt()));
    EXPECT_EQ(Text("matrixLayoutHeightField"), std::to_string(area->property("autoRowHeight").toInt()));

    // Checking the box differs from the setting: Apply and the stored size.
    Click(Item("matrixLayoutWidthBox"));
    EXPECT_TRUE(Enabled("matrixLayoutWidthField"));
    EXPECT_EQ(Text("matrixLayoutWidthField"), "80");
    EXPECT_TRUE(Enabled("matrixLayoutApplyButton"));
    // A width below the range is brought into it as the editing ends.
    TypeInto(Item("matrixLayoutWidthField"), QStringLiteral("50"), true);
    EXPECT_EQ(Text("matrixLayoutWidthField"), "76");
    ClickButton("matrixLayoutApplyButton");
    // In the file at once, with nothing sent and the new layout kept.
    EXPECT_TRUE(StoredSetting("operatorLayoutButtonsUserWidthEnabled").toBool());
    EXPECT_EQ(StoredSetting("operatorLayoutButtonsUserWidth").toInt(), 76);
    EXPECT_FALSE(StoredSetting("operatorLayoutButtonsUserHeightEnabled").toBool());
    EXPECT_TRUE(Eval(QStringLiteral("appWindow.generalSettings.operatorLayoutButtonsUserWidthEnabled")).toBool());
    EXPECT_EQ(Eval(QStringLiteral("appWindow.generalSettings.operatorLayoutButtonsUserWidth")).toInt(), 76);
    EXPECT_TRUE(Sent().empty()) << "an untitled layout is never sent";
    EXPECT_EQ(ModelInt("buttonsCount"), 101);
    EXPECT_FALSE(Enabled("matrixLayoutApplyButton"));

    // A typed height that Reset takes back, and the box with it.
    Click(Item("matrixLayoutHeightBox"));
    TypeInto(Item("matrixLayoutHeightField"), QStringLiteral("120"), true);
    EXPECT_TRUE(Enabled("matrixLayoutApplyButton"));
    ClickButton("matrixLayoutResetButton");
    EXPECT_FALSE(Item("matrixLayoutHeightBox")->property("checked").toBool());
    EXPECT_EQ(Text("matrixLayoutHeightField"), std::to_string(area->property("autoRowHeight").toInt()));
    EXPECT_TRUE(Item("matrixLayoutWidthBox")->property("checked").toBool());
    EXPECT_EQ(Text("matrixLayoutWidthField"), "76");
    EXPECT_EQ(ModelInt("buttonsCount"), 102) << "Reset drops the new layout's edits";
    EXPECT_FALSE(StoredSetting("operatorLayoutButtonsUserHeightEnabled").toBool());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MatrixLayoutEditingTest, TheEditMenuOffersClearForAnAbonentAndAssignForAnEmptyButton)
{
    const std::vector<QString> ids = LayoutIds();
    ASSERT_FALSE(ids.empty());
    ASSERT_NO_FATAL_FAILURE(Open(ids[0]));
    // Locked: no edit menu; the toggle unlocks and is drawn pushed.
    EXPECT_FALSE(area->property("isEditingLayout").toBool());
    EXPECT_FALSE(Shown("matrixLayoutTitleField"));
    const int withAbonent = FindButton(true);
    ASSERT_GE(withAbonent, 0);
    ClickRight(Cell(withAbonent));
    EXPECT_FALSE(EditMenuOpen());
    ClickButton("matrixLayoutEditToggle");
    EXPECT_FALSE(area->property("editLocked").toBool());
    EXPECT_TRUE(Item("matrixLayoutEditToggle")->property("checked").toBool());
    EXPECT_TRUE(Shown("matrixLayoutTitleField"));

    struct Case
    {
        const char* name;
        bool hasAbonent;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"a button with an abonent", true, {"Add button", "Remove", "Clear"}},
        {"an empty button", false, {"Add button", "Remove", "Assign..."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int position = FindButton(c.hasAbonent);
        if (position < 0)
        {
            // A layout without an empty button gets one after its first.
            ASSERT_EQ(OpenEditMenu(0).size(), 3u);
            ChooseEntry("Add button");
            position = 1;
        }
        ASSERT_EQ(TitleAt(position).empty(), !c.hasAbonent);
        EXPECT_EQ(OpenEditMenu(position), c.entries);
        Key(Qt::Key_Escape);
        EXPECT_FALSE(EditMenuOpen());
        EXPECT_EQ(EvalIn(EditMenu(), QStringLiteral("count")).toInt(), 0) << "closed, it forgets the button";
    }
}

TEST_F(MatrixLayoutEditingTest, AddRemoveAndClearChangeTheEditedCopyOnly)
{
    const std::vector<QString> ids = LayoutIds();
    ASSERT_NO_FATAL_FAILURE(Open(ids[0]));
    ClickButton("matrixLayoutEditToggle");
    const int position = FindButton(true);
    ASSERT_GE(position, 0);
    const int count = ModelInt("buttonsCount");
    const std::string title = TitleAt(position);
    const std::string next = TitleAt(position + 1);

    // "Add button": an empty one after it, the later ones one place on.
    OpenEditMenu(position);
    ChooseEntry("Add button");
    EXPECT_EQ(ModelInt("buttonsCount"), count + 1);
    EXPECT_EQ(TitleAt(position), title);
    EXPECT_EQ(TitleAt(position + 1), "");
    EXPECT_EQ(TitleAt(position + 2), next);
    EXPECT_TRUE(Modified());

    struct Case
    {
        const char* name;
        const char* answer;
        int countAfter;
    };
    const Case cases[] = {
        {"Cancel removes nothing", "Dialog.Cancel", count + 1},
        {"OK removes the button", "Dialog.Ok", count},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OpenEditMenu(position + 1);
        ChooseEntry("Remove");
        ASSERT_TRUE(DialogOpen("matrixLayoutRemoveButtonDialog"));
        EXPECT_EQ(Named("matrixLayoutRemoveButtonDialog")->property("title").toString().toStdString(), "Remove button");
        EXPECT_EQ(Named("matrixLayoutRemoveButtonDialog")->property("message").toString().toStdString(),
                  "Please confirm removing the selected button");
        Answer("matrixLayoutRemoveButtonDialog", c.answer);
        EXPECT_FALSE(DialogOpen("matrixLayoutRemoveButtonDialog"));
        EXPECT_EQ(ModelInt("buttonsCount"), c.countAfter);
    }
    EXPECT_EQ(TitleAt(position + 1), next) << "the added button went";
    EXPECT_FALSE(Modified());

    OpenEditMenu(position);
    ChooseEntry("Clear");
    EXPECT_EQ(TitleAt(position), "");
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(Sent().empty()) << "edits reach the server only through Apply";
}

TEST_F(MatrixLayoutEditingTest, AssignOpensThePickMenuAndThePickedAbonentIsOnTheButton)
{
    const std::vector<QString> ids = LayoutIds();
    ASSERT_NO_FATAL_FAILURE(Open(ids[0]));
    ClickButton("matrixLayoutEditToggle");
    // An empty button: the first one cleared.
    const int position = FindButton(true);
    ASSERT_GE(position, 0);
    OpenEditMenu(position);
    ChooseEntry("Clear");
    ASSERT_EQ(TitleAt(position), "");
    ASSERT_EQ(OpenEditMenu(position).back(), "Assign...");
    ChooseEntry("Assign...");

    QObject* pick = Named("matrixLayoutPickMenu");
    ASSERT_NE(pick, nullptr);
    ASSERT_TRUE(testsupport::WaitFor(
        [&]
        {
            Settle();
            return pick->property("opened").toBool();
        }));
    EXPECT_TRUE(EvalIn(pick, QStringLiteral("parent === appWindow.globalDragParentItem")).toBool());
    EXPECT_TRUE(EvalIn(pick, QStringLiteral("useSlots")).toBool());
    EXPECT_EQ(EvalIn(pick, QStringLiteral("layoutIdForCheckAlreadyAssignedToButton")).toString(), ids[0]);
    EXPECT_FALSE(EditMenuOpen());
    (void)window->grabWindow();

    // The first offered device whose second list has a row; its first row
    // is picked by keys.
    const int devices = EvalIn(pick, QStringLiteral("deviceList.count")).toInt();
    ASSERT_GT(devices, 0);
    bool found = false;
    for (int row = 0; row < devices && !found; ++row)
    {
        Key(Qt::Key_Down);
        found = EvalIn(pick, QStringLiteral("subRowCount() > 0")).toBool();
    }
    ASSERT_TRUE(found);
    Key(Qt::Key_Right);
    const QVariant picked = EvalIn(pick, QStringLiteral("subList.currentItem.entryPtr"));
    const QString abonentId = EvalIn(pick, QStringLiteral("subShowsSlots ? '' : subList.currentItem.abonentId")).toString();
    ASSERT_TRUE(picked.isValid());
    Key(Qt::Key_Return);
    EXPECT_FALSE(pick->property("opened").toBool());
    EXPECT_NE(TitleAt(position), "");
    EXPECT_NE(CellData(position, ButtonRole::AbonentEntryPtr).toULongLong(), 0u);
    if (!abonentId.isEmpty())
    {
        EXPECT_EQ(CellData(position, ButtonRole::AbonentId).toString(), abonentId);
    }
    EXPECT_EQ(OpenEditMenu(position).back(), "Clear");
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MatrixLayoutEditingTest, LeavingALayoutWithEditsAsksAndCancelDiscardsThemBeforeTheOtherIsShown)
{
    struct Case
    {
        const char* name;
        const char* answer;
        bool sent;
    };
    const Case cases[] = {{"Cancel discards", "Dialog.Cancel", false}, {"OK applies", "Dialog.Ok", true}};
    const std::vector<QString> ids = LayoutIds();
    ASSERT_GE(ids.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(Open(ids[0]));
    ClickButton("matrixLayoutEditToggle");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShowLayout(ids[0]);
        const std::string before = Title();
        TypeInto(Item("matrixLayoutTitleField"), QStringLiteral("Renamed"), false);
        ASSERT_TRUE(Modified());
        ShowLayout(ids[1]);
        ASSERT_TRUE(DialogOpen("matrixLayoutApplyUnsavedDialog"));
        EXPECT_EQ(Named("matrixLayoutApplyUnsavedDialog")->property("title").toString().toStdString(),
                  "Unsaved changes");
        EXPECT_EQ(area->property("currentLayoutId").toString(), ids[0]) << "the layout waits for the answer";
        Answer("matrixLayoutApplyUnsavedDialog", c.answer);
        EXPECT_EQ(area->property("currentLayoutId").toString(), ids[1]);
        EXPECT_FALSE(Modified());
        EXPECT_FALSE(area->property("editLocked").toBool()) << "editing stays unlocked for the next layout";
        const auto sent = Sent();
        if (c.sent)
        {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].name, L"ChangeMatrixLayout");
            std::string where;
            EXPECT_TRUE(datamanagertest::QmlJsonMatches(
                sent[0].args.at(0), {{"Info", {{"Id", ids[0].toStdString()}, {"Title", "Renamed"}}}}, where))
                << where;
        }
        else
        {
            EXPECT_TRUE(sent.empty());
            ShowLayout(ids[0]);
            EXPECT_EQ(Title(), before);
        }
    }
    // Without edits the next layout is shown at once.
    ShowLayout(ids[1]);
    EXPECT_FALSE(DialogOpen("matrixLayoutApplyUnsavedDialog"));
    EXPECT_EQ(area->property("currentLayoutId").toString(), ids[1]);
}

TEST_F(MatrixLayoutEditingTest, LockingWithEditsAsksAndTheToggleClearsOnlyTheSelectionModel)
{
    struct Case
    {
        const char* name;
        const char* answer;
        bool sent;
    };
    const Case cases[] = {{"Cancel discards", "Dialog.Cancel", false}, {"OK applies", "Dialog.Ok", true}};
    const std::vector<QString> ids = LayoutIds();
    ASSERT_NO_FATAL_FAILURE(Open(ids[0]));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClickButton("matrixLayoutEditToggle");
        ASSERT_FALSE(area->property("editLocked").toBool());
        const std::string before = Title();
        TypeInto(Item("matrixLayoutTitleField"), QStringLiteral("Locked"), false);
        EXPECT_TRUE(Enabled("matrixLayoutApplyButton"));
        // A selection and a current connection: only the first goes.
        InArea(QStringLiteral("selectionModel.select(buttonsModel.index(0, 0), ItemSelectionModel.Select)"));
        InArea(QStringLiteral("currentConnectionId = 'kept'"));
        ASSERT_TRUE(InArea(QStringLiteral("selectionModel.hasSelection")).toBool());
        ClickButton("matrixLayoutEditToggle");
        EXPECT_TRUE(area->property("editLocked").toBool());
        EXPECT_FALSE(InArea(QStringLiteral("selectionModel.hasSelection")).toBool());
        EXPECT_EQ(area->property("currentConnectionId").toString().toStdString(), "kept");
        ASSERT_TRUE(DialogOpen("matrixLayoutApplyUnsavedDialog"));
        Answer("matrixLayoutApplyUnsavedDialog", c.answer);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent)
        {
            EXPECT_EQ(sent[0].name, L"ChangeMatrixLayout");
        }
        else
        {
            EXPECT_EQ(Title(), before);
        }
        InArea(QStringLiteral("currentConnectionId = ''"));
        // Applied edits stay in the copy until the server reports the layout.
        InArea(QStringLiteral("buttonsModel.resetChanges()"));
        Settle();
    }
    // Without edits locking asks nothing.
    ClickButton("matrixLayoutEditToggle");
    ClickButton("matrixLayoutEditToggle");
    EXPECT_FALSE(DialogOpen("matrixLayoutApplyUnsavedDialog"));
}

TEST_F(MatrixLayoutEditingTest, AnOperatorsWorkPlaceShowsNoEditingControlAndNoEditMenu)
{
    const std::vector<QString> ids = LayoutIds();
    struct Case
    {
        const char* name;
        QString layoutId;
    };
    const Case cases[] = {{"a layout", ids[0]}, {"no layout", QString()}};
    ASSERT_NO_FATAL_FAILURE(Open(ids[0], true));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShowLayout(c.layoutId);
        EXPECT_FALSE(area->property("isEditingLayout").toBool());
        EXPECT_FALSE(Shown("matrixLayoutEditToggle"));
        EXPECT_FALSE(Shown("matrixLayoutTitleField"));
        EXPECT_FALSE(Shown("matrixLayoutApplyButton"));
        EXPECT_FALSE(Shown("matrixLayoutWidthBox"));
        if (c.layoutId.isEmpty())
            continue;
        const int position = FindButton(true);
        ASSERT_GE(position, 0);
        ClickRight(Cell(position));
        EXPECT_FALSE(EditMenuOpen());
        const int empty = FindButton(false);
        if (empty >= 0)
        {
            ClickRight(Cell(empty));
            EXPECT_FALSE(EditMenuOpen());
        }
    }
}
} // namespace
