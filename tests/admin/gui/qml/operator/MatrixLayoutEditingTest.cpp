// Editing matrix layouts in the button field of the operator's Layouts
// page, in the real main window over the real data manager of a generated
// configuration, with the requests it sends recorded: a new layout's sizes
// and title, its creation and the fresh layout after it; the button size
// settings, shown as stored and stored at once (alone, while a new layout
// has no title yet); a button's edit menu, adding, removing with
// confirmation, clearing and assigning an abonent through the pick menu;
// the unsaved-changes question on leaving a layout and on locking editing;
// and an operator's work place without any of it.

#include "MatrixLayoutsFixture.h"

#include "models/MatrixButtonsTableModel.h"
#include "qtsupport/QtText.h"

#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using datamanagertest::json;
using ButtonRole = OrvAdmin::Ui::MatrixButtonsTableModel::Role;

// Drives the button field through clicks and typed keys, then reads the result back from the
// page's `buttonsModel`, from the visible controls and from the requests recorded in `rest`.
// OpenOn starts the session, shows a layout and clears the recorder, so what a test finds there
// was caused by its own steps. An existing layout starts locked, and its tests click the edit
// toggle before they change anything; a new one (-1) is open to editing at once. Edits stay in the
// model until Apply sends them. Helpers address buttons by one running position in row order and
// turn it into row and column themselves.
class MatrixLayoutEditingTest : public OrvAdmin::testdouble::MatrixLayoutsFixture
{
protected:
    // An administrator's (or an operator's) session on the Layouts page,
    // the field showing the layout of the list's row (a new layout, made
    // with the page's Create, for -1).
    void OpenOn(int row, bool operatorOnly = false)
    {
        // A fatal assertion only returns from the function it is in. The wrapper makes a failure
        // inside the helper end this one too, before it works on a window that is not there.
        ASSERT_NO_FATAL_FAILURE(Open(true, operatorOnly));
        ASSERT_NO_FATAL_FAILURE(ShowRow(row));
        // Drops what opening the page and choosing the row have sent, so that tests can expect an
        // exact number of requests.
        rest->Clear();
    }
    // Chooses the list's row as a user does (-1: Create), the list shown
    // first.
    void ShowRow(int row)
    {
        auto* toggle = area->findChild<QQuickItem*>(QStringLiteral("matrixLayoutsToggle"));
        ASSERT_NE(toggle, nullptr);
        // Clicked only while unchecked, so a test can call ShowRow repeatedly without flipping the
        // list away again.
        if (!toggle->property("checked").toBool())
            Click(toggle);
        if (row < 0)
        {
            // A disabled Create is passed over without a failure, so -1 alone does not prove that
            // creation mode was reached; the test of the default sizes checks `inLayoutCreateMode`
            // itself.
            if (Item("layoutCreateButton")->isEnabled())
                Click(Item("layoutCreateButton"));
            return;
        }
        QQuickItem* list = Item("layoutsList");
        // A ListView holds items only for rows in or near its visible part, and `itemAtIndex`
        // gives null for the others. Hence the scrolling and the Settle before the lookup.
        EvalIn(list, QStringLiteral("positionViewAtIndex(%1, ListView.Contain)").arg(row));
        Settle();
        auto* delegate =
            qobject_cast<QQuickItem*>(EvalIn(list, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QObject*>());
        ASSERT_NE(delegate, nullptr) << row;
        // The click is not followed by a check of the shown layout, because with unsaved edits it
        // opens the question instead and the old layout stays. Tests that need the change compare
        // ShownId.
        Click(delegate);
    }
    QString LayoutId(int row) const
    {
        // Relies on the list showing the layouts in the order of `layouts`. A row outside it, -1
        // included, makes `at` throw.
        return QtCommon::ToQString(layouts.at(static_cast<std::size_t>(row)).Info.Id);
    }
    // Empty when no layout is shown, as after the server's layouts are gone.
    QString ShownId() { return area->property("currentLayoutId").toString(); }

    // Asked of the page anew at each call, so no helper keeps a pointer to a model across a change
    // of layout.
    QObject* Model() { return InArea(QStringLiteral("buttonsModel")).value<QObject*>(); }
    // A property name that the model does not have gives 0 here, not an error, so a misspelt name
    // shows up as a wrong count.
    int ModelInt(const char* property) { return Model()->property(property).toInt(); }
    std::string Title() { return Model()->property("layoutTitle").toString().toStdString(); }
    // Tells whether the model's content differs from the stored layout: adding a button and
    // removing it again makes it false.
    bool Modified() { return Model()->property("modified").toBool(); }
    // The cell of the button at the position (in row order).
    QVariant CellData(int position, ButtonRole role)
    {
        // Row and column come from dividing the position by the column count, which is read in the
        // same expression. With 17 columns, position 20 is row 1, column 3.
        return InArea(QStringLiteral("(() => { const m = buttonsModel; const c = m.buttonColumnCount; "
                                     "return m.data(m.index(Math.floor(%1 / c), %1 % c), %2) })()")
                          .arg(position)
                          .arg(static_cast<int>(role)));
    }
    // An empty text stands for a button without an abonent; FindButton and the tests depend on
    // that.
    std::string TitleAt(int position) { return CellData(position, ButtonRole::AbonentTitleOrId).toString().toStdString(); }
    // The first button at or after `from` that has an abonent (`withAbonent`)
    // or none; -1 when there is none.
    int FindButton(bool withAbonent, int from = 0)
    {
        // The comparison matches both searches: with `withAbonent` true a title such as "A" gives
        // false != true and is found, while with false an empty title gives true != false. The
        // count is read again on each round from the edited model.
        for (int position = from; position < ModelInt("buttonsCount"); ++position)
            if (TitleAt(position).empty() != withAbonent)
                return position;
        return -1;
    }

    bool Shown(const char* name)
    {
        // `isVisible` is the effective state, so an item within a hidden parent counts as not
        // shown, and so does one that is not found.
        QQuickItem* item = Item(name);
        return item != nullptr && item->isVisible();
    }
    // This is the effective state too: a control inside a disabled parent reads as disabled.
    bool Enabled(const char* name) { return Item(name)->isEnabled(); }
    std::string Text(const char* name) { return Item(name)->property("text").toString().toStdString(); }
    void ClickRight(QQuickItem* item)
    {
        // Cell returns null after a failed lookup; the assertion stops here before the item's size
        // is read.
        ASSERT_NE(item, nullptr);
        (void)window->grabWindow();
        // The test library wants window coordinates, so the item's centre is mapped to the scene
        // first. The frame grabbed before it has the items laid out where the click will land.
        QTest::mouseClick(window, Qt::RightButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        Settle();
    }
    // The table's cell item of the button at the position, scrolled into view.
    QQuickItem* Cell(int position)
    {
        // The column comes first in `Qt.point`, unlike in the model's `index(row, column)`. With
        // 17 columns, position 20 becomes point(3, 1).
        const int columns = ModelInt("buttonColumnCount");
        InArea(QStringLiteral("table.positionViewAtCell(Qt.point(%1, %2), TableView.Contain)")
                   .arg(position % columns)
                   .arg(position / columns));
        // The table creates cell items as they scroll into view, so `itemAtCell` would find
        // nothing for a far cell without this wait.
        Settle();
        (void)window->grabWindow();
        auto* cell = qobject_cast<QQuickItem*>(InArea(QStringLiteral("table.itemAtCell(Qt.point(%1, %2))")
                                                          .arg(position % columns)
                                                          .arg(position / columns))
                                                   .value<QObject*>());
        // Not fatal, since the method has to return a value; callers pass the null on to
        // ClickRight, which stops on it.
        EXPECT_NE(cell, nullptr) << position;
        return cell;
    }
    // Types the (Latin) text key by key into the focused item.
    void TypeText(const QString& text)
    {
        // `toLatin1` turns a character outside Latin-1 into 0, so other scripts cannot be typed
        // this way.
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        Settle();
    }
    // Replaces a field's text by typing, as a user does; Return ends the
    // editing when `finish` is set.
    void TypeInto(QQuickItem* field, const QString& text, bool finish)
    {
        // The click gives the field the focus that the key events need, and selecting all makes
        // the first typed character replace the old text. An empty `text` types nothing, so the
        // old text would stay, merely selected.
        Click(field);
        Key(Qt::Key_A, Qt::ControlModifier);
        TypeText(text);
        // The spin boxes and the size fields take a typed number over when editing ends, so their
        // callers ask for Return. The title reaches the model with each keystroke and needs none.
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
        // A menu that did not open gives an empty list, which then fails the caller's comparison
        // of the entries.
        if (editMenu == nullptr || !editMenu->property("opened").toBool())
            return texts;
        (void)window->grabWindow();
        const int count = EvalIn(editMenu, QStringLiteral("count")).toInt();
        // The texts are read in menu order, so a comparison with a list also checks the order of
        // the entries.
        for (int i = 0; i < count; ++i)
            texts.push_back(EvalIn(editMenu, QStringLiteral("itemAt(%1).text").arg(i)).toString().toStdString());
        return texts;
    }
    // Looked up at each call; the result can be null, which EditMenuOpen counts as closed.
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
            // Compares the whole text, so "Add button" has to be given exactly as shown.
            if (entry != nullptr && entry->property("text").toString().toStdString() == text)
            {
                Click(entry);
                // Leaves at once: the click closes the menu, and a closed menu has no entries left
                // for the loop to visit.
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text;
    }

    // Reads the value from the stored settings, not from the running window. Tests compare it with
    // `appWindow.generalSettings` to see that both have changed.
    QVariant StoredSetting(const char* key) { return Stored(QStringLiteral("General_settings"), QLatin1String(key)); }
};

// One new layout serves the whole table of cases. Each case ends with Reset, and the checks at the
// head of the loop show that 6 rows, 17 columns and 6 x 17 = 102 buttons are back before the next
// one starts.
TEST_F(MatrixLayoutEditingTest, ANewLayoutStartsWithItsDefaultSizesWhichEveryStepChangesAndResetRestores)
{
    struct Case
    {
        const char* name;
        // The object name of the spin box to work on; `property` is the model's count that this
        // box sets.
        const char* box;
        const char* property;
        // The text typed first (and Return), or none; then clicks on the
        // up (positive) or down indicator.
        const char* typed;
        // The sign gives the direction and the size the number of clicks: -2 takes 102 buttons to
        // 100, and 0 leaves only the typed text to judge.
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
    ASSERT_NO_FATAL_FAILURE(OpenOn(-1));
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
            // The keys go to the box's inner text field, its `contentItem`. Return then commits
            // the number, which is brought into range: "5000" buttons become 1000 and "0" rows
            // become 1.
            TypeInto(qobject_cast<QQuickItem*>(EvalIn(box, QStringLiteral("contentItem")).value<QObject*>()),
                     QString::fromLatin1(c.typed), true);
        }
        for (int step = 0; step < std::abs(c.steps); ++step)
        {
            const int before = ModelInt(c.property);
            // Both values are read before the click, since the expectation is built from the state
            // the step starts from. At 99 columns a step up gives clamp(100, 1, 99) = 99.
            const int to = box->property("to").toInt();
            Click(qobject_cast<QQuickItem*>(
                EvalIn(box, c.steps > 0 ? QStringLiteral("up.indicator") : QStringLiteral("down.indicator"))
                    .value<QObject*>()));
            // Each step is in the model at once, within the box's range.
            EXPECT_EQ(ModelInt(c.property), std::clamp(before + (c.steps > 0 ? 1 : -1), 1, to));
        }
        EXPECT_EQ(ModelInt(c.property), c.expected);
        EXPECT_EQ(box->property("value").toInt(), c.expected);
        // A change of size alone does not make the layout ready to create; the title is still
        // empty.
        EXPECT_FALSE(Enabled("matrixLayoutApplyButton"));
        // Puts the defaults back, on which the first checks of the next case rely.
        ClickButton("matrixLayoutResetButton");
    }
    // The buttons that went came back, and the table's rows with them.
    EXPECT_EQ(ModelInt("buttonsCount"), 102);
    // Asks the table model itself for its rows, where the checks above read the `buttonRowCount`
    // property.
    EXPECT_EQ(InArea(QStringLiteral("buttonsModel.rowCount()")).toInt(), 6);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MatrixLayoutEditingTest, ATitledNewLayoutIsSentOnApplyAndTheViewStartsAFreshOne)
{
    ASSERT_NO_FATAL_FAILURE(OpenOn(-1));
    // One button fewer than the default makes this layout differ from a fresh one, so the count
    // tells below which of the two was sent and which is shown.
    Click(qobject_cast<QQuickItem*>(EvalIn(Item("matrixLayoutButtonsBox"), QStringLiteral("down.indicator"))
                                        .value<QObject*>()));
    ASSERT_EQ(ModelInt("buttonsCount"), 101);
    // No Return is pressed, so the title and the enabled Apply that follow come from the
    // keystrokes alone.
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
        // 101 buttons in a field of 17 x 6 = 102 places: the record keeps the chosen count and is
        // not filled up to whole rows.
        EXPECT_EQ(sent[0].args.at(0).at("Buttons").size(), 101u);
    }
    // A fresh new layout: the view stays in creation mode.
    EXPECT_TRUE(area->property("inLayoutCreateMode").toBool());
    EXPECT_EQ(Title(), "");
    EXPECT_EQ(Text("matrixLayoutTitleField"), "");
    // The default count is back, so the 101 of the layout just sent was not carried over.
    EXPECT_EQ(ModelInt("buttonsCount"), 102);
    EXPECT_FALSE(Enabled("matrixLayoutApplyButton"));
    EXPECT_FALSE(Modified());
}

TEST_F(MatrixLayoutEditingTest, TheButtonSizeIsStoredAtOnceOnApplyAndAloneWhileTheNewLayoutHasNoTitle)
{
    ASSERT_NO_FATAL_FAILURE(OpenOn(-1));
    // An edit of the new layout, which the size's Apply must keep.
    Click(qobject_cast<QQuickItem*>(EvalIn(Item("matrixLayoutButtonsBox"), QStringLiteral("down.indicator"))
                                        .value<QObject*>()));
    ASSERT_EQ(ModelInt("buttonsCount"), 101);

    // Unchecked, the fields show the table's automatic size and are locked.
    EXPECT_FALSE(Item("matrixLayoutWidthBox")->property("checked").toBool());
    EXPECT_FALSE(Enabled("matrixLayoutWidthField"));
    // Compared with the page's own automatic size and not with a fixed number.
    EXPECT_EQ(Text("matrixLayoutWidthField"), std::to_string(area->property("autoColumnWidth").toInt()));
    EXPECT_EQ(Text("matrixLayoutHeightField"), std::to_string(area->property("autoRowHeight").toInt()));

    // Checking the box differs from the setting: Apply and the stored size.
    Click(Item("matrixLayoutWidthBox"));
    EXPECT_TRUE(Enabled("matrixLayoutWidthField"));
    EXPECT_EQ(Text("matrixLayoutWidthField"), "80");
    // Enabled although the title is still empty: a size setting that differs from the stored one
    // is enough for Apply.
    EXPECT_TRUE(Enabled("matrixLayoutApplyButton"));
    // A width below the range is brought into it as the editing ends.
    TypeInto(Item("matrixLayoutWidthField"), QStringLiteral("50"), true);
    // 76 is the lower limit of the width, so the typed 50 ends there. The next steps show that
    // this corrected number is what gets stored.
    EXPECT_EQ(Text("matrixLayoutWidthField"), "76");
    ClickButton("matrixLayoutApplyButton");
    // In the file at once, with nothing sent and the new layout kept.
    EXPECT_TRUE(StoredSetting("operatorLayoutButtonsUserWidthEnabled").toBool());
    EXPECT_EQ(StoredSetting("operatorLayoutButtonsUserWidth").toInt(), 76);
    EXPECT_FALSE(StoredSetting("operatorLayoutButtonsUserHeightEnabled").toBool());
    // The running settings object must follow as well, not just the stored value.
    EXPECT_TRUE(Eval(QStringLiteral("appWindow.generalSettings.operatorLayoutButtonsUserWidthEnabled")).toBool());
    EXPECT_EQ(Eval(QStringLiteral("appWindow.generalSettings.operatorLayoutButtonsUserWidth")).toInt(), 76);
    EXPECT_TRUE(Sent().empty()) << "an untitled layout is never sent";
    // The size's Apply has left the layout's own edit alone; a fresh layout would show 102.
    EXPECT_EQ(ModelInt("buttonsCount"), 101);
    // The size now equals the stored one, and the untitled layout cannot be created, so nothing is
    // left to apply.
    EXPECT_FALSE(Enabled("matrixLayoutApplyButton"));

    // A typed height that Reset takes back, and the box with it.
    Click(Item("matrixLayoutHeightBox"));
    TypeInto(Item("matrixLayoutHeightField"), QStringLiteral("120"), true);
    EXPECT_TRUE(Enabled("matrixLayoutApplyButton"));
    // Reset acts on the size controls and on the layout together. The height goes back to
    // automatic, while the width stays at 76 because that has been stored by now.
    ClickButton("matrixLayoutResetButton");
    EXPECT_FALSE(Item("matrixLayoutHeightBox")->property("checked").toBool());
    EXPECT_EQ(Text("matrixLayoutHeightField"), std::to_string(area->property("autoRowHeight").toInt()));
    EXPECT_TRUE(Item("matrixLayoutWidthBox")->property("checked").toBool());
    EXPECT_EQ(Text("matrixLayoutWidthField"), "76");
    EXPECT_EQ(ModelInt("buttonsCount"), 102) << "Reset drops the new layout's edits";
    EXPECT_FALSE(StoredSetting("operatorLayoutButtonsUserHeightEnabled").toBool());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MatrixLayoutEditingTest, TheSizeControlsStartAsStoredAndASizeOnlyApplyOfALayoutSendsNothing)
{
    const QString group = QStringLiteral("General_settings");
    // Stored before OpenOn, so that the window finds these values when it starts.
    Store(group, QStringLiteral("initialized"), true);
    Store(group, QStringLiteral("operatorLayoutButtonsUserWidthEnabled"), true);
    Store(group, QStringLiteral("operatorLayoutButtonsUserWidth"), 120);
    ASSERT_NO_FATAL_FAILURE(OpenOn(0));
    // An existing layout opens locked; the toggle brings up the editing controls that are checked
    // next.
    ClickButton("matrixLayoutEditToggle");
    EXPECT_TRUE(Item("matrixLayoutWidthBox")->property("checked").toBool());
    EXPECT_TRUE(Enabled("matrixLayoutWidthField"));
    EXPECT_EQ(Text("matrixLayoutWidthField"), "120");
    EXPECT_FALSE(Item("matrixLayoutHeightBox")->property("checked").toBool());
    EXPECT_EQ(Text("matrixLayoutHeightField"), std::to_string(area->property("autoRowHeight").toInt()));
    // Nothing differs from the stored layout and settings.
    EXPECT_FALSE(Enabled("matrixLayoutApplyButton"));
    EXPECT_FALSE(Enabled("matrixLayoutResetButton"));

    // Unchecking makes the field show the automatic width at once, but the setting changes only
    // with Apply.
    Click(Item("matrixLayoutWidthBox"));
    EXPECT_EQ(Text("matrixLayoutWidthField"), std::to_string(area->property("autoColumnWidth").toInt()));
    EXPECT_TRUE(Enabled("matrixLayoutApplyButton"));
    EXPECT_TRUE(Enabled("matrixLayoutResetButton"));
    ClickButton("matrixLayoutApplyButton");
    // The switch and the number are stored separately: the switch goes off while the 120 stays.
    EXPECT_FALSE(StoredSetting("operatorLayoutButtonsUserWidthEnabled").toBool());
    EXPECT_EQ(StoredSetting("operatorLayoutButtonsUserWidth").toInt(), 120) << "an unchecked field stores no width";
    EXPECT_TRUE(Sent().empty()) << "the layout has no edits";
    EXPECT_FALSE(Enabled("matrixLayoutApplyButton"));
}

TEST_F(MatrixLayoutEditingTest, TheEditMenuOffersClearForAnAbonentAndAssignForAnEmptyButton)
{
    ASSERT_NO_FATAL_FAILURE(OpenOn(0));
    // Locked: no edit menu; the toggle unlocks and is drawn pushed.
    EXPECT_FALSE(area->property("isEditingLayout").toBool());
    EXPECT_FALSE(Shown("matrixLayoutTitleField"));
    const int withAbonent = FindButton(true);
    ASSERT_GE(withAbonent, 0);
    // The click lands on a button that does have an abonent, so it is the lock alone that keeps
    // the menu away.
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
    // The first two entries are common to both; the last one depends on whether the button has an
    // abonent.
    const Case cases[] = {
        {"a button with an abonent", true, {"Add button", "Remove", "Clear"}},
        {"an empty button", false, {"Add button", "Remove", "Assign..."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int position = FindButton(c.hasAbonent);
        // The generated layout need not have an empty button, so one is made here if the search
        // gives -1.
        if (position < 0)
        {
            // A layout without an empty button gets one after its first.
            ASSERT_EQ(OpenEditMenu(0).size(), 3u);
            ChooseEntry("Add button");
            // "Add button" puts the new button right after the one clicked, so after position 0 it
            // is at 1.
            position = 1;
        }
        ASSERT_EQ(TitleAt(position).empty(), !c.hasAbonent);
        EXPECT_EQ(OpenEditMenu(position), c.entries);
        // Closed without choosing, so the layout stays unchanged for the next case.
        Key(Qt::Key_Escape);
        EXPECT_FALSE(EditMenuOpen());
        EXPECT_EQ(EvalIn(EditMenu(), QStringLiteral("count")).toInt(), 0) << "closed, it forgets the button";
    }
}

TEST_F(MatrixLayoutEditingTest, AddRemoveAndClearChangeTheEditedCopyOnly)
{
    ASSERT_NO_FATAL_FAILURE(OpenOn(0));
    ClickButton("matrixLayoutEditToggle");
    const int position = FindButton(true);
    ASSERT_GE(position, 0);
    const int count = ModelInt("buttonsCount");
    const std::string title = TitleAt(position);
    // Remembered to show the shift: this title moves from `position + 1` to `position + 2` with
    // the insertion and comes back with the removal.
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
    // The order matters. Cancel runs first and must leave the added button in place (`count + 1`),
    // so that OK still has it to remove and ends at `count`.
    const Case cases[] = {
        {"Cancel removes nothing", "Dialog.Cancel", count + 1},
        {"OK removes the button", "Dialog.Ok", count},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Opened anew for each case, since choosing an entry closes the menu.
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
    // Adding and then removing the same button leaves the content as stored, so it no longer
    // counts as an edit.
    EXPECT_FALSE(Modified());

    OpenEditMenu(position);
    // Clear takes the abonent off but keeps the button in its place, which is why the request
    // below still carries `count` buttons, with an empty `AbonentId` at this position.
    ChooseEntry("Clear");
    EXPECT_EQ(TitleAt(position), "");
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(Sent().empty()) << "edits reach the server only through Apply";
    // One Apply sends the whole layout as a single record, not one request per edit.
    ClickButton("matrixLayoutApplyButton");
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, L"ChangeMatrixLayout");
    const json& record = sent[0].args.at(0);
    EXPECT_EQ(record.at("Info").at("Id"), LayoutId(0).toStdString());
    ASSERT_EQ(record.at("Buttons").size(), static_cast<std::size_t>(count));
    EXPECT_EQ(record.at("Buttons").at(static_cast<std::size_t>(position)).at("AbonentId"), "");
}

TEST_F(MatrixLayoutEditingTest, AssignOpensThePickMenuAndThePickedAbonentIsOnTheButton)
{
    ASSERT_NO_FATAL_FAILURE(OpenOn(0));
    ClickButton("matrixLayoutEditToggle");
    // An empty button: the first one cleared.
    const int position = FindButton(true);
    // Starting from a button with an abonent and clearing it works whether or not the generated
    // layout has an empty one.
    ASSERT_GE(position, 0);
    OpenEditMenu(position);
    ChooseEntry("Clear");
    ASSERT_EQ(TitleAt(position), "");
    ASSERT_EQ(OpenEditMenu(position).back(), "Assign...");
    // The pick menu opens with its corner at the entry's.
    const QPointF entryCorner = EvalIn(EditMenu(), QStringLiteral("(() => { const e = itemAt(count - 1); "
                                                                  "return e.mapToItem(appWindow.globalDragParentItem, "
                                                                  "0, 0) })()"))
                                    .toPointF();
    // The entry's corner had to be taken before this click, since the closed menu has no entries
    // to measure. It was mapped to `globalDragParentItem`, the parent of the pick menu, so it can
    // be compared directly with that menu's x and y.
    ChooseEntry("Assign...");

    QObject* pick = Named("matrixLayoutPickMenu");
    ASSERT_NE(pick, nullptr);
    // A popup reports `opened` only once its opening has finished, hence the wait.
    ASSERT_TRUE(testsupport::WaitFor(
        [&]
        {
            Settle();
            return pick->property("opened").toBool();
        }));
    EXPECT_TRUE(EvalIn(pick, QStringLiteral("parent === appWindow.globalDragParentItem")).toBool());
    EXPECT_TRUE(EvalIn(pick, QStringLiteral("useSlots")).toBool());
    // The pick menu is told which layout is being edited, so it can check for abonents already on
    // a button there.
    EXPECT_EQ(EvalIn(pick, QStringLiteral("layoutIdForCheckAlreadyAssignedToButton")).toString(), LayoutId(0));
    EXPECT_EQ(pick->property("x").toReal(), entryCorner.x());
    // Moved up only as far as its rows need to stay in the window.
    EXPECT_LE(pick->property("y").toReal(), entryCorner.y());
    EXPECT_FALSE(EditMenuOpen());
    (void)window->grabWindow();

    // The first offered device whose second list has a row; its first row
    // is picked by keys.
    const int devices = EvalIn(pick, QStringLiteral("deviceList.count")).toInt();
    ASSERT_GT(devices, 0);
    bool found = false;
    for (int row = 0; row < devices && !found; ++row)
    {
        // Each Down moves on to another device, and the loop stops at the first that offers
        // something in the second list. If none does, the assertion after it fails.
        Key(Qt::Key_Down);
        found = EvalIn(pick, QStringLiteral("subRowCount() > 0")).toBool();
    }
    ASSERT_TRUE(found);
    // Moves from the device list into the second list, whose current item is then the one to pick.
    Key(Qt::Key_Right);
    // Read before Return, because picking closes the menu.
    const QVariant picked = EvalIn(pick, QStringLiteral("subList.currentItem.entryPtr"));
    // A slot row has no abonent id to compare; the empty text then skips the comparison further
    // down.
    const QString abonentId = EvalIn(pick, QStringLiteral("subShowsSlots ? '' : subList.currentItem.abonentId")).toString();
    ASSERT_TRUE(picked.isValid());
    Key(Qt::Key_Return);
    EXPECT_FALSE(pick->property("opened").toBool());
    EXPECT_NE(TitleAt(position), "");
    // The button refers to a real entry of the data manager, not just to a text.
    EXPECT_NE(CellData(position, ButtonRole::AbonentEntryPtr).toULongLong(), 0u);
    if (!abonentId.isEmpty())
    {
        EXPECT_EQ(CellData(position, ButtonRole::AbonentId).toString(), abonentId);
    }
    EXPECT_EQ(OpenEditMenu(position).back(), "Clear");
    Key(Qt::Key_Escape);
    // Picking changes the edited copy only; without Apply nothing is sent.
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
    // The test moves between rows 0 and 1, so the configuration must hold two layouts.
    ASSERT_GE(layouts.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(OpenOn(0));
    // Unlocked once, before the loop: the lock does not return with a change of layout, which is
    // checked after each answer.
    ClickButton("matrixLayoutEditToggle");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both cases start from the first layout; the first case has already returned to it in
        // order to check its title.
        ShowRow(0);
        const std::string before = Title();
        TypeInto(Item("matrixLayoutTitleField"), QStringLiteral("Renamed"), false);
        ASSERT_TRUE(Modified());
        ShowRow(1);
        ASSERT_TRUE(DialogOpen("matrixLayoutUnsavedDialog"));
        EXPECT_EQ(Named("matrixLayoutUnsavedDialog")->property("title").toString().toStdString(),
                  "Unsaved changes");
        EXPECT_EQ(ShownId(), LayoutId(0)) << "the layout waits for the answer";
        Answer("matrixLayoutUnsavedDialog", c.answer);
        // Either answer lets the change go on; they differ only in whether the edits are sent
        // first.
        EXPECT_EQ(ShownId(), LayoutId(1));
        EXPECT_FALSE(Modified());
        EXPECT_FALSE(area->property("editLocked").toBool()) << "editing stays unlocked for the next layout";
        const auto sent = Sent();
        if (c.sent)
        {
            ASSERT_EQ(sent.size(), 1u);
            // The request must name the layout that was left, although the other one is shown by
            // now.
            EXPECT_EQ(sent[0].name, L"ChangeMatrixLayout");
            std::string where;
            EXPECT_TRUE(datamanagertest::QmlJsonMatches(
                sent[0].args.at(0), {{"Info", {{"Id", LayoutId(0).toStdString()}, {"Title", "Renamed"}}}}, where))
                << where;
        }
        else
        {
            EXPECT_TRUE(sent.empty());
            // Only by showing the first layout again can its title be seen to be the old one.
            ShowRow(0);
            EXPECT_EQ(Title(), before);
        }
    }
    // Without edits the next layout is shown at once.
    ShowRow(1);
    EXPECT_FALSE(DialogOpen("matrixLayoutUnsavedDialog"));
    EXPECT_EQ(ShownId(), LayoutId(1));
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
    ASSERT_NO_FATAL_FAILURE(OpenOn(0));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each round starts locked: this click unlocks and the later one locks again.
        ClickButton("matrixLayoutEditToggle");
        ASSERT_FALSE(area->property("editLocked").toBool());
        const std::string before = Title();
        TypeInto(Item("matrixLayoutTitleField"), QStringLiteral("Locked"), false);
        EXPECT_TRUE(Enabled("matrixLayoutApplyButton"));
        // A selection and a current connection: only the first goes.
        InArea(QStringLiteral("selectionModel.select(buttonsModel.index(0, 0), ItemSelectionModel.Select)"));
        // A marker value of the test's own, set directly on the page, to show that locking leaves
        // this property alone.
        InArea(QStringLiteral("currentConnectionId = 'kept'"));
        ASSERT_TRUE(InArea(QStringLiteral("selectionModel.hasSelection")).toBool());
        ClickButton("matrixLayoutEditToggle");
        // The lock is in force before the question is answered; the dialog decides only what
        // happens to the edits.
        EXPECT_TRUE(area->property("editLocked").toBool());
        EXPECT_FALSE(InArea(QStringLiteral("selectionModel.hasSelection")).toBool());
        EXPECT_EQ(area->property("currentConnectionId").toString().toStdString(), "kept");
        ASSERT_TRUE(DialogOpen("matrixLayoutUnsavedDialog"));
        Answer("matrixLayoutUnsavedDialog", c.answer);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent)
        {
            EXPECT_EQ(sent[0].name, L"ChangeMatrixLayout");
        }
        else
        {
            // Cancel puts the title back without a separate Reset.
            EXPECT_EQ(Title(), before);
        }
        // Takes the marker away, so that the next case starts without a connection.
        InArea(QStringLiteral("currentConnectionId = ''"));
        // Applied edits stay in the copy until the server reports the layout.
        InArea(QStringLiteral("buttonsModel.resetChanges()"));
        Settle();
    }
    // Without edits locking asks nothing.
    ClickButton("matrixLayoutEditToggle");
    // The first click unlocks and this one locks; with nothing edited in between, no dialog may
    // open.
    ClickButton("matrixLayoutEditToggle");
    EXPECT_FALSE(DialogOpen("matrixLayoutUnsavedDialog"));
}

TEST_F(MatrixLayoutEditingTest, AnOperatorsWorkPlaceShowsNoEditingControlAndNoEditMenu)
{
    // Open is called directly and no row is chosen: an operator's page shows the first layout by
    // itself, as the next check confirms.
    ASSERT_NO_FATAL_FAILURE(Open(true, true));
    ASSERT_EQ(ShownId(), LayoutId(0));
    for (const bool withAbonent : {true, false})
    {
        const int position = FindButton(withAbonent);
        // A layout may have no empty button, or none with an abonent; that half is then skipped.
        if (position < 0)
            continue;
        ClickRight(Cell(position));
        EXPECT_FALSE(EditMenuOpen()) << position;
    }
    // A layout shown, then none once the server's layouts are gone: the
    // field edits in neither case.
    for (const bool shown : {true, false})
    {
        SCOPED_TRACE(shown ? "a layout" : "no layout");
        if (!shown)
        {
            // An empty list stands for the server having no layouts left, so the page loses the
            // one it shows.
            manager->LoadMatrixLayouts(datamanagertest::SharedLayouts({}));
            Settle();
            ASSERT_EQ(ShownId(), QString());
        }
        // Without a layout the page counts as being in creation mode even for an operator. That
        // mode alone must therefore not open editing, which the next check makes sure of.
        EXPECT_EQ(area->property("inLayoutCreateMode").toBool(), !shown);
        EXPECT_FALSE(area->property("isEditingLayout").toBool());
        for (const char* control : {"matrixLayoutEditToggle", "matrixLayoutTitleField", "matrixLayoutRowsBox",
                                    "matrixLayoutWidthBox", "matrixLayoutApplyButton", "matrixLayoutResetButton"})
            EXPECT_FALSE(Shown(control)) << control;
    }
}
} // namespace
