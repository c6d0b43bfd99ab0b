// The operator's button field of a matrix layout in the real main window
// over the real data manager, loaded with a small configuration of its own
// (four devices, two of them disconnected, a group of three adjacent
// buttons, operator partner and group connections, a blocked conference and
// an intercom connection on buttons' slots): the cells' sizes from the
// table's size and from the user's sizes, with the scroll bars they need;
// the group bars over a run and their title copies; the face of a button by
// state (overlay colour and opacity, flashing, connection picture); the
// search's dimming and count with its options; and the hovered button's
// description in the window's help line.

#include "qml/MainWindowFixture.h"

#include "datamanager/DataManagerConnectionRecords.h"
#include "datamanager/DataManagerFixture.h"

#include "json/JsonText.h"
#include "qtsupport/QtText.h"
#include "rest_api/DeviceState.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"

#include <QtGui/QColor>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Spelled out: the tests are compiled in batches, where a using-declaration
// would reach the next file of the batch.

std::wstring GridOnSlot(const std::wstring& abonent, int slot)
{
    return LR"({"AbonentId":")" + abonent + LR"(","Slot":{"SlotType":"Slot","Slots":[)" + std::to_wstring(slot) +
           L"]}}";
}
std::wstring GridWhole(const std::wstring& abonent)
{
    return LR"({"AbonentId":")" + abonent + LR"(","Slot":{"SlotType":"Permanent","Slots":[]}})";
}

// The layout: 17 columns, 6 rows on one screen, 102 buttons of which the
// first twelve are assigned.
//  0 E1 slot 2   partner connection M1 with B1
//  1 B1          (disconnected) in M1
//  2 A1 slot 2   one group, G1,
//  3 A1 slot 3   side by side
//  4 A1 slot 4
//  5 E1 slot 3   intercom connection N1 (not an operator one)
//  6 B2          (disconnected) free
//  7 B3 "Abc"    (disconnected) free
//  8 E1 slot 4   replication master of group M2
//  9 A1 slot 7   member of M2
// 10 E1 slot 6   blocked conference M3
// 11 B4 "Kebab"  (disconnected) free
// 12 ...         empty buttons
RestApi::Layout GridLayout()
{
    std::vector<std::wstring> buttons = {
        GridOnSlot(L"E1", 2), GridWhole(L"B1"),     GridOnSlot(L"A1", 2), GridOnSlot(L"A1", 3),
        GridOnSlot(L"A1", 4), GridOnSlot(L"E1", 3), GridWhole(L"B2"),     GridWhole(L"B3"),
        GridOnSlot(L"E1", 4), GridOnSlot(L"A1", 7), GridOnSlot(L"E1", 6), GridWhole(L"B4"),
    };
    while (buttons.size() < 102)
        buttons.push_back(GridWhole(L""));
    std::wstring list;
    for (const std::wstring& button : buttons)
        list += (list.empty() ? L"" : L",") + button;
    const std::wstring text =
        LR"({"Info":{"Id":"L1","Title":"Desk"},"Buttons":[)" + list +
        LR"(],"VuAbonentIds":[],"BtnFieldColumns":17,"BtnFieldRows":6,"VuFieldColumns":0,"VuFieldRows":0,)"
        LR"("VuFieldTotal":0,"EnableButtonField":true,"EnableControlField":true,"CanControlEdit":true,)"
        LR"("ControlFieldMode":"Simple","ControlFieldName":""})";
    JSON::Value value;
    RestApi::Layout record;
    EXPECT_TRUE(JSON::ParseString(text, value));
    EXPECT_TRUE(record.FromJson(value));
    return record;
}

RestApi::Group GridGroup(const wchar_t* id, const wchar_t* name, std::int32_t color)
{
    RestApi::Group record;
    record.Id = id;
    record.Name = name;
    record.Color = color;
    return record;
}

datamanagertest::ConnectionRecord GridOperatorConnection(const std::wstring& id,
                                                         OrvanelCommon::IntercomConnectionType type,
                                                         std::vector<datamanagertest::MemberRecord> members)
{
    return datamanagertest::ConnectionOf(id, std::move(members), type, OrvanelCommon::IntercomCommutationType::Admin);
}

class MatrixLayoutGridTest : public OrvAdmin::testdouble::MainWindowFixture
{
protected:
    void SetUp() override
    {
        std::vector<RestApi::Device> devices;
        for (const char* members : {
                 R"("Id":"D1","Type":"VX612","Title":"Panel one","Abonents":[)"
                 R"({"Id":"A1","DeviceId":"D1","Title":"Alpha","GroupId":"G1"}])",
                 R"("Id":"D2","Type":"VX604","Title":"Gateway","Abonents":[)"
                 R"({"Id":"B1","DeviceId":"D2","Title":"Beta"},{"Id":"B2","DeviceId":"D2","Title":"Gamma"},)"
                 R"({"Id":"B3","DeviceId":"D2","Title":"Abc"},{"Id":"B4","DeviceId":"D2","Title":"Kebab"}])",
                 R"("Id":"D3","Type":"VX612","Title":"Panel two","Abonents":[)"
                 R"({"Id":"E1","DeviceId":"D3","Title":"Echo"}])",
                 R"("Id":"D4","Type":"VX612","Title":"Panel three","Abonents":[)"
                 R"({"Id":"F1","DeviceId":"D4","Title":"Foxtrot"}])",
             })
            devices.push_back(datamanagertest::DeviceRecordFromJson(members));
        manager->LoadDevices(datamanagertest::SharedDevices(std::move(devices)));
        RestApi::DeviceState connected;
        connected.state = OrvanelCommon::DeviceConnectionState::Connected;
        for (const wchar_t* device : {L"D1", L"D3", L"D4"})
            manager->OnDeviceState(device, connected);
        manager->LoadMatrixGroups(std::make_shared<const std::vector<RestApi::Group>>(
            std::vector<RestApi::Group>{GridGroup(L"G1", L"Red team", 0xff0000)}));

        using datamanagertest::ConnectionMember;
        using OrvanelCommon::IntercomConnectionType;
        datamanagertest::MemberRecord master = ConnectionMember(QStringLiteral("E1"), {4});
        master.role = OrvanelCommon::IntercomRole::ReplicationMaster;
        datamanagertest::ConnectionRecord conference = GridOperatorConnection(
            L"M3", IntercomConnectionType::GroupConnection,
            {ConnectionMember(QStringLiteral("E1"), {6}), ConnectionMember(QStringLiteral("A1"), {8}),
             ConnectionMember(QStringLiteral("F1"), {2})});
        conference.blocked = true;
        manager->LoadConnections(datamanagertest::SharedConnections({
            GridOperatorConnection(L"M1", IntercomConnectionType::PartnerConnection,
                                   {ConnectionMember(QStringLiteral("E1"), {2}), ConnectionMember(QStringLiteral("B1"))}),
            GridOperatorConnection(L"M2", IntercomConnectionType::GroupConnection,
                                   {master, ConnectionMember(QStringLiteral("A1"), {7}),
                                    ConnectionMember(QStringLiteral("F1"), {4})}),
            conference,
            datamanagertest::ConnectionOf(
                L"N1", {ConnectionMember(QStringLiteral("E1"), {3}), ConnectionMember(QStringLiteral("F1"), {3})}),
        }));
        manager->LoadMatrixLayouts(datamanagertest::SharedLayouts({GridLayout()}));
        WorkOn(*manager);
        ASSERT_NE(Start(), nullptr);
    }
    // The window goes before the manager whose objects it holds.
    ~MatrixLayoutGridTest() override
    {
        Stop();
        manager.reset();
    }

    // The view of the layout in the window, its table `width` by `height`
    // pixels (the toolbar above it comes on top of the height).
    void Host(int width, int height)
    {
        // Room for the widest table a test makes, and its toolbar.
        window->resize(1400, 800);
        const QString text = QStringLiteral(R"qml(
            import QtQuick
            import admin.gui
            Item {
                objectName: "gridHost"
                z: 1000
                property alias view: view
                MatrixLayoutButtonsArea {
                    id: view
                    anchors.fill: parent
                    isCurrent: true
                    currentLayoutId: "L1"
                }
            })qml");
        host = qobject_cast<QQuickItem*>(
            Eval(QStringLiteral("Qt.createQmlObject(`%1`, appWindow.contentItem, 'qrc:/admin_gui_tests/GridHost.qml')")
                     .arg(text))
                .value<QObject*>());
        ASSERT_NE(host, nullptr);
        view = host->property("view").value<QObject*>();
        ASSERT_NE(view, nullptr);
        table = qobject_cast<QQuickItem*>(view->property("table").value<QObject*>());
        ASSERT_NE(table, nullptr);
        Resize(width, height);
    }
    void Resize(int width, int height)
    {
        host->setSize(QSizeF(width, height));
        Settle();
        // The toolbar takes what the table does not (more when it needs
        // its scroll bar, which the next layout pass shows).
        for (int round = 0; round < 3 && table->height() != height; ++round)
        {
            host->setHeight(height + host->height() - table->height());
            Settle();
            (void)window->grabWindow();
            Settle();
        }
        ASSERT_EQ(table->width(), width);
        ASSERT_EQ(table->height(), height);
    }

    QVariant InView(const QString& expression) { return EvalIn(view, expression); }
    void SetInView(const QString& assignment)
    {
        InView(assignment);
        Settle();
    }
    // A general setting of the window.
    void Setting(const QString& assignment)
    {
        Eval(QStringLiteral("appWindow.generalSettings.") + assignment);
        Settle();
    }
    QQuickItem* ViewItem(const char* name)
    {
        auto* found = view->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The cell of the button at `position` (row-major over 17 columns),
    // scrolled into view when it is not.
    QQuickItem* Cell(int position)
    {
        const QString at = QStringLiteral("Qt.point(%1, %2)").arg(position % 17).arg(position / 17);
        if (!InView(QStringLiteral("table.isColumnLoaded(%1) && table.isRowLoaded(%2)")
                        .arg(position % 17)
                        .arg(position / 17))
                 .toBool())
        {
            SetInView(QStringLiteral("table.positionViewAtCell(%1, TableView.Contain)").arg(at));
            (void)window->grabWindow();
        }
        auto* cell = qobject_cast<QQuickItem*>(InView(QStringLiteral("table.itemAtCell(%1)").arg(at)).value<QObject*>());
        EXPECT_NE(cell, nullptr) << position;
        return cell;
    }
    static QQuickItem* In(QQuickItem* item, const char* name)
    {
        if (item == nullptr)
            return nullptr;
        auto* found = item->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The visible copies of the group title in the bar of the cell.
    static int TitleCopies(QQuickItem* item, QString& text)
    {
        int copies = 0;
        for (QQuickItem* child : item->childItems())
        {
            if (child->objectName() == QLatin1String("fieldButtonGroupTitle") && child->isVisible())
            {
                ++copies;
                text = child->property("text").toString();
            }
            copies += TitleCopies(child, text);
        }
        return copies;
    }
    // The colour of the first group title copy in the bar of the cell.
    static QColor TitleColour(QQuickItem* item)
    {
        for (QQuickItem* child : item->childItems())
        {
            if (child->objectName() == QLatin1String("fieldButtonGroupTitle"))
                return child->property("color").value<QColor>();
            if (const QColor found = TitleColour(child); found.isValid())
                return found;
        }
        return {};
    }
    qulonglong EntryPtr(int position)
    {
        return InView(QStringLiteral("buttonsModel.data(buttonsModel.index(%1, %2), MatrixButtonsTableModel.Role.EntryPtr)")
                          .arg(position / 17)
                          .arg(position % 17))
            .toULongLong();
    }
    QColor ViewColor(const QString& expression) { return InView(expression).value<QColor>(); }

    void Hover(QQuickItem* item)
    {
        QTest::mouseMove(window, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        Settle();
    }
    void TypeText(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        Settle();
    }

    std::unique_ptr<OrvAdmin::Ui::IntercomDataManager> manager =
        std::make_unique<OrvAdmin::Ui::IntercomDataManager>(*rest, *bridge);
    QQuickItem* host = nullptr;
    QObject* view = nullptr;
    QQuickItem* table = nullptr;
};

TEST_F(MatrixLayoutGridTest, CellsShareTheTableOrTakeTheUsersSizesWithTheScrollBarsTheyNeed)
{
    ASSERT_NO_FATAL_FAILURE(Host(1000, 600));
    QQuickItem* vertical = ViewItem("matrixLayoutVerticalBar");
    QQuickItem* horizontal = ViewItem("matrixLayoutHorizontalBar");
    ASSERT_EQ(vertical->width(), 10) << "the style's scroll bars are 10 pixels thick";
    ASSERT_EQ(horizontal->height(), 10);
    constexpr int kAsNeeded = 0;
    constexpr int kAlwaysOn = 2;
    struct Case
    {
        const char* what;
        bool userWidth;
        int width;
        bool userHeight;
        int height;
        int columnWidth;
        int rowHeight;
        bool horizontalBar;
        bool verticalBar;
    };
    const Case cases[] = {
        // max(990 / 17, 80) - 2: 17 columns of 78 are wider than the table;
        // 590 / 6 - 2 (96.3) truncated: the rows fit. The bars' thickness
        // is taken off whether they are shown or not.
        {"automatic sizes", false, 80, false, 80, 78, 96, true, false},
        {"the user's width", true, 120, false, 80, 120, 96, true, false},
        // 17 columns of 50 fit; 6 rows of 200 do not.
        {"the user's width and height", true, 50, true, 200, 50, 200, false, true},
        {"the user's height", false, 80, true, 90, 78, 90, true, false},
        {"back to automatic sizes", false, 120, false, 200, 78, 96, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Setting(QStringLiteral("operatorLayoutButtonsUserWidth = %1").arg(c.width));
        Setting(QStringLiteral("operatorLayoutButtonsUserHeight = %1").arg(c.height));
        Setting(QStringLiteral("operatorLayoutButtonsUserWidthEnabled = %1").arg(c.userWidth));
        Setting(QStringLiteral("operatorLayoutButtonsUserHeightEnabled = %1").arg(c.userHeight));
        (void)window->grabWindow();
        EXPECT_EQ(view->property("autoColumnWidth").toInt(), 78);
        EXPECT_EQ(view->property("autoRowHeight").toInt(), 96);
        for (int column : {0, 5})
            EXPECT_EQ(InView(QStringLiteral("table.columnWidth(%1)").arg(column)).toInt(), c.columnWidth) << column;
        for (int row : {0, 1})
            EXPECT_EQ(InView(QStringLiteral("table.rowHeight(%1)").arg(row)).toInt(), c.rowHeight) << row;
        EXPECT_EQ(Cell(18)->width(), c.columnWidth);
        EXPECT_EQ(Cell(18)->height(), c.rowHeight);
        EXPECT_EQ(horizontal->property("policy").toInt(), c.horizontalBar ? kAlwaysOn : kAsNeeded);
        EXPECT_EQ(vertical->property("policy").toInt(), c.verticalBar ? kAlwaysOn : kAsNeeded);
        EXPECT_EQ(table->property("bottomMargin").toInt(), c.horizontalBar ? 10 : 0);
        EXPECT_EQ(table->property("rightMargin").toInt(), c.verticalBar ? 10 : 0);
    }
}

TEST_F(MatrixLayoutGridTest, AGroupBarSpansTheRunOfItsGroupCutAtTheRightmostColumnInView)
{
    ASSERT_NO_FATAL_FAILURE(Host(1000, 600));
    const QColor base = ViewColor(QStringLiteral("palette.base"));
    // A cell draws over its right neighbours, which its bar covers.
    EXPECT_GT(Cell(2)->z(), Cell(3)->z());
    EXPECT_GT(Cell(3)->z(), Cell(4)->z());
    struct Case
    {
        const char* what;
        int tableWidth;
        int userWidth; // 0: the automatic width
        int position;
        int span;
        int titleCopies;
        bool inGroup;
    };
    const Case cases[] = {
        // The run of columns 2 to 4 (2, 1 and 0 buttons of the group to the
        // right): one bar from column 2 over all three, drawn by that cell.
        {"the run's first button", 1000, 0, 2, 3, 1, true},
        {"the run's middle button", 1000, 0, 3, 2, 1, true},
        {"the run's last button", 1000, 0, 4, 1, 1, true},
        {"a button of no group", 1000, 0, 1, 1, 1, false},
        // Columns 0 to 3 in view: the bar of column 2 ends at column 3;
        // the rightmost column in view keeps its whole span.
        {"the run's first button, columns 0 to 3 in view", 318, 0, 2, 2, 1, true},
        {"the rightmost button in view", 318, 0, 3, 2, 1, true},
        // Bars 3 x 332 + 4 = 1000, 3 x 131 + 4 = 397 and 3 x 400 + 4 = 1204
        // pixels wide: the title once per whole 400 pixels, at least once.
        {"a bar 1000 pixels wide", 1000, 332, 2, 3, 2, true},
        {"a bar 397 pixels wide", 1000, 131, 2, 3, 1, true},
        {"a bar 1204 pixels wide", 1000, 400, 2, 3, 3, true},
        {"a bar of one cell 399 pixels wide", 1000, 399, 4, 1, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Setting(QStringLiteral("operatorLayoutButtonsUserWidth = %1").arg(c.userWidth > 0 ? c.userWidth : 80));
        Setting(QStringLiteral("operatorLayoutButtonsUserWidthEnabled = %1").arg(c.userWidth > 0));
        ASSERT_NO_FATAL_FAILURE(Resize(c.tableWidth, 600));
        QQuickItem* cell = Cell(c.position);
        ASSERT_NE(cell, nullptr);
        QQuickItem* bar = In(cell, "fieldButtonGroupBar");
        ASSERT_NE(bar, nullptr);
        const int width = InView(QStringLiteral("table.columnWidth(%1)").arg(c.position)).toInt();
        EXPECT_EQ(bar->x(), 0);
        EXPECT_EQ(bar->height(), 20);
        EXPECT_EQ(bar->width(), width * c.span + 2 * (c.span - 1));
        EXPECT_EQ(bar->property("color").value<QColor>(), c.inGroup ? QColor(0xff, 0, 0) : base);
        QString title;
        EXPECT_EQ(TitleCopies(cell, title), c.titleCopies);
        EXPECT_EQ(title, c.inGroup ? QStringLiteral("Red team") : QString());
        // Light on the dark red, the text colour on the plain base.
        EXPECT_EQ(TitleColour(cell), c.inGroup ? QColor(Qt::white) : ViewColor(QStringLiteral("palette.text")));
    }
}

TEST_F(MatrixLayoutGridTest, AButtonsFaceShowsItsStateAndItsConnection)
{
    ASSERT_NO_FATAL_FAILURE(Host(1000, 600));
    enum Effect
    {
        None,
        Static,
        Flashing
    };
    struct Case
    {
        const char* what;
        int position;
        // Evaluated in the view before the look.
        const char* setUp;
        Effect effect;
        const char* colour; // in the view
        double opacity;     // of a static overlay
        const char* picture;
    };
    const char* const masterChosen =
        "groupCreateMode = MatrixLayoutButtonsArea.GroupCreateMode.WithReplicationMaster; "
        "groupReplicationMasterButtonPersistentIndex = buttonsModel.getPersistentModelIndex(ptr(2))";
    const Case cases[] = {
        {"a partner on a connected device", 0, "", None, "", 0, "Icons.matrixDialogue"},
        {"a partner on a disconnected device", 1, "", Static, "Style.lampRed", 0.2, "Icons.matrixDialogue"},
        {"a disconnected device's button selected", 1, "select(1)", Static, "palette.highlight", 0.4,
         "Icons.matrixDialogue"},
        {"selected while a connection can be made", 1, "select(1); canConnect = true", Flashing,
         "palette.highlight", 0, "Icons.matrixDialogue"},
        {"selected while a group can be begun", 6, "select(6); canBeginCreateGroup = true", Flashing,
         "palette.highlight", 0, ""},
        {"not selected while a group can be begun", 7, "canBeginCreateGroup = true", Static, "Style.lampRed", 0.2,
         ""},
        {"a slot in an intercom connection", 5, "", Static, "palette.dark", 0.4, ""},
        {"a slot in an intercom connection selected", 5, "select(5)", Static, "palette.highlight", 0.4, ""},
        {"a free slot on a connected device", 2, "", None, "", 0, ""},
        {"the chosen master of a group being composed", 2, masterChosen, None, "", 0, "Icons.matrixMasterConference"},
        {"another button while a master is chosen", 3, masterChosen, None, "", 0, ""},
        {"the replication master of a group", 8, "", None, "", 0, "Icons.matrixMasterConference"},
        {"a member of a group with a master", 9, "", None, "", 0, "Icons.matrixMasterDialogue"},
        {"a member of a blocked conference", 10, "", None, "", 0, "Icons.matrixBlockedConference"},
        {"an empty button", 12, "", None, "", 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetInView(QStringLiteral("selectionModel.clear(); canConnect = false; canBeginCreateGroup = false; "
                                 "groupCreateMode = MatrixLayoutButtonsArea.GroupCreateMode.None; "
                                 "groupReplicationMasterButtonPersistentIndex = null"));
        SetInView(QStringLiteral("(() => { const ptr = p => buttonsModel.data(buttonsModel.index(0, p), "
                                 "MatrixButtonsTableModel.Role.EntryPtr); "
                                 "const select = p => selectionModel.select(buttonsModel.index(0, p), "
                                 "ItemSelectionModel.Select); %1 })()")
                      .arg(QString::fromLatin1(c.setUp)));
        QQuickItem* face = In(Cell(c.position), "fieldButtonFace");
        ASSERT_NE(face, nullptr);
        QQuickItem* overlay = In(face, "fieldButtonEffect");
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(face->property("effectState").toInt(), c.effect);
        EXPECT_EQ(overlay->isVisible(), c.effect != None);
        if (c.effect != None)
        {
            EXPECT_EQ(overlay->property("color").value<QColor>().rgb(), ViewColor(QString::fromLatin1(c.colour)).rgb());
        }
        if (c.effect == Static)
        {
            EXPECT_DOUBLE_EQ(overlay->opacity(), c.opacity);
        }
        QQuickItem* picture = In(face, "fieldButtonConnection");
        ASSERT_NE(picture, nullptr);
        const QString expected = *c.picture ? InView(QString::fromLatin1(c.picture)).toString() : QString();
        EXPECT_EQ(picture->property("source").toUrl().toString(), expected);
        if (!expected.isEmpty())
        {
            EXPECT_EQ(picture->property("status").toInt(), 1) << "the picture loads";
        }
        // The face's own picture, at rest.
        QQuickItem* image = In(face, "fieldButtonImage");
        EXPECT_EQ(image->property("source").toUrl().toString(), InView(QStringLiteral("Icons.fieldButtonRest")).toString());
        EXPECT_EQ(image->property("status").toInt(), 1);
    }
    // A flashing overlay runs between 0 and 0.4 while the state lasts.
    SetInView(QStringLiteral("selectionModel.select(buttonsModel.index(0, 1), ItemSelectionModel.Select); "
                             "canConnect = true"));
    QQuickItem* overlay = In(In(Cell(1), "fieldButtonFace"), "fieldButtonEffect");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(testsupport::WaitFor(
        [&]
        {
            QTest::qWait(20);
            return overlay->opacity() > 0.05 && overlay->opacity() <= 0.4;
        }))
        << overlay->opacity();
}

TEST_F(MatrixLayoutGridTest, TheSearchDimsTheButtonsItDoesNotFindAndCountsTheAbonentsItFinds)
{
    // Wide enough for the toolbar with the search shown.
    ASSERT_NO_FATAL_FAILURE(Host(1300, 600));
    QQuickItem* toggle = ViewItem("matrixLayoutSearchToggle");
    QQuickItem* field = ViewItem("matrixSearchField");
    QQuickItem* caseSensitive = ViewItem("matrixSearchCaseSensitive");
    QQuickItem* wholeWord = ViewItem("matrixSearchWholeWord");
    QQuickItem* count = ViewItem("matrixSearchCount");
    ASSERT_FALSE(field->isVisible());
    EXPECT_EQ(field->property("placeholderText").toString(), "Search");
    Click(toggle);
    ASSERT_TRUE(field->isVisible());
    Click(field);
    TypeText(QStringLiteral("ab"));
    // The dimmed buttons among the first thirteen.
    const auto dimmed = [&]
    {
        std::vector<int> positions;
        for (int position = 0; position <= 12; ++position)
            if (In(In(Cell(position), "fieldButtonFace"), "fieldButtonSearchVeil")->isVisible())
                positions.push_back(position);
        return positions;
    };
    struct Case
    {
        const char* what;
        QQuickItem* click;
        std::vector<int> dimmed;
        const char* count;
    };
    const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // "ab" in either case: all but "Abc" (7) and "Kebab" (11); the empty
    // button (12) among them.
    const std::vector<int> butAbcAndKebab = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 12};
    const Case cases[] = {
        {"\"ab\" in either case", nullptr, butAbcAndKebab, "Abonents found: 2"},
        {"case sensitive", caseSensitive, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}, "Abonents found: 1"},
        {"case sensitive, whole word", wholeWord, all, "Abonents found: 0"},
        {"whole word", caseSensitive, all, "Abonents found: 0"},
        {"hidden controls", toggle, {}, ""},
        {"shown again, the text kept", toggle, all, "Abonents found: 0"},
        {"either case again", wholeWord, butAbcAndKebab, "Abonents found: 2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.click != nullptr)
            Click(c.click);
        EXPECT_EQ(dimmed(), c.dimmed);
        EXPECT_EQ(count->property("text").toString().toStdString(), c.count);
    }
    EXPECT_EQ(field->property("text").toString(), "ab");
    // A whole title matches as a whole word, in either case; every button
    // of an abonent counts (Echo has four).
    Click(wholeWord);
    const struct
    {
        const char* text;
        const char* count;
    } words[] = {{"abc", "Abonents found: 1"}, {"ECHO", "Abonents found: 4"}, {"ech", "Abonents found: 0"}};
    for (const auto& word : words)
    {
        SCOPED_TRACE(word.text);
        Click(field);
        Key(Qt::Key_A, Qt::ControlModifier);
        TypeText(QString::fromLatin1(word.text));
        EXPECT_EQ(count->property("text").toString().toStdString(), word.count);
    }
}

TEST_F(MatrixLayoutGridTest, TheHelpLineShowsTheHoveredButtonsDescription)
{
    ASSERT_NO_FATAL_FAILURE(Host(1000, 600));
    const QString first = InView(QStringLiteral("buttonsModel.getButtonDescription(%1)").arg(EntryPtr(0))).toString();
    const QString second = InView(QStringLiteral("buttonsModel.getButtonDescription(%1)").arg(EntryPtr(2))).toString();
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    ASSERT_NE(first, second);
    const auto helpLine = [&] { return Eval(QStringLiteral("appWindow.toolBarHelpTextOperator")).toString(); };
    struct Case
    {
        const char* what;
        std::function<void()> step;
        int hovered;
        QString text;
    };
    const Case cases[] = {
        {"onto the first button", [&] { Hover(Cell(0)); }, 0, first},
        {"straight onto another", [&] { Hover(Cell(2)); }, 2, second},
        // The first button's leave reported after the other's enter.
        {"the first button's late leave",
         [&] { SetInView(QStringLiteral("buttonHoverChanged(0, %1, false)").arg(EntryPtr(0))); }, 2, second},
        {"off the buttons", [&] { Hover(ViewItem("matrixLayoutsToggle")); }, -1, QString()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.step();
        EXPECT_EQ(view->property("currentHoveredButtonIndexNumber").toInt(), c.hovered);
        EXPECT_EQ(view->property("currentHoveredButtonDescription").toString(), c.text);
        EXPECT_EQ(helpLine(), c.text);
    }
    // The window's line follows the view only while the view exists.
    Hover(Cell(0));
    EXPECT_EQ(helpLine(), first);
    delete host;
    host = nullptr;
    Settle();
    EXPECT_EQ(helpLine(), QString());
}
TEST_F(MatrixLayoutGridTest, TheFacesLinesToolTipAndPictureFollowTheButton)
{
    ASSERT_NO_FATAL_FAILURE(Host(1000, 600));
    // The button whose properties are shown: the first of A1's three.
    SetInView(QStringLiteral("(() => { const cell = buttonsModel.index(0, 2); "
                             "buttonPersistentIndexForProperties = buttonsModel.getPersistentModelIndex("
                             "buttonsModel.data(cell, MatrixButtonsTableModel.Role.EntryPtr)); "
                             "abonentObjectForProperties = _icom_data_manager.getObject("
                             "buttonsModel.data(cell, MatrixButtonsTableModel.Role.AbonentEntryPtr)) })()"));
    const QColor shadow = ViewColor(QStringLiteral("palette.shadow"));
    const QColor red = ViewColor(QStringLiteral("Style.redText"));
    struct Case
    {
        const char* what;
        bool propertiesShown;
        int position;
        QString toolTip;
        QString title;
        bool prefix; // the slot's prefix as a second line
        bool redTitle;
    };
    const Case cases[] = {
        {"a slot of an abonent of a group", false, 2, "Red team: Alpha", "Alpha", true, false},
        {"the properties shown for it", true, 2, "Red team: Alpha", "Alpha", true, true},
        {"another button of the same abonent", true, 3, "Red team: Alpha", "Alpha", true, false},
        {"an abonent of no group as a whole", true, 1, "Beta", "Beta", false, false},
        {"an empty button", true, 12, "", "", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QQuickItem* toggle = ViewItem("matrixLayoutPropertiesToggle");
        if (toggle->property("checked").toBool() != c.propertiesShown)
            Click(toggle);
        QQuickItem* face = In(Cell(c.position), "fieldButtonFace");
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(EvalIn(face, QStringLiteral("ToolTip.text")).toString(), c.toolTip);
        QQuickItem* title = In(face, "fieldButtonTitle");
        QQuickItem* prefix = In(face, "fieldButtonPrefix");
        EXPECT_EQ(title->property("text").toString(), c.title);
        EXPECT_EQ(title->property("color").value<QColor>(), c.redTitle ? red : shadow);
        EXPECT_EQ(title->width(), face->width() - 8);
        EXPECT_EQ(prefix->isVisible(), c.prefix);
        if (c.prefix)
        {
            const QString expected = InView(QStringLiteral("buttonsModel.data(buttonsModel.index(0, %1), "
                                                           "MatrixButtonsTableModel.Role.ChannelSlotPrefix)")
                                                .arg(c.position))
                                         .toString();
            EXPECT_FALSE(expected.isEmpty());
            EXPECT_EQ(prefix->property("text").toString(), expected);
        }
    }
    // The pushed picture while either mouse button holds the face down (an
    // empty button's, clear of the scroll bar).
    QQuickItem* face = In(Cell(17), "fieldButtonFace");
    QQuickItem* image = In(face, "fieldButtonImage");
    const QPoint at = face->mapToScene(QPointF(face->width() / 2, face->height() / 2)).toPoint();
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
    {
        SCOPED_TRACE(button);
        QTest::mousePress(window, button, {}, at);
        Settle();
        EXPECT_EQ(image->property("source").toUrl().toString(), InView(QStringLiteral("Icons.fieldButtonPush")).toString());
        EXPECT_EQ(image->property("status").toInt(), 1);
        QTest::mouseRelease(window, button, {}, at);
        Settle();
        EXPECT_EQ(image->property("source").toUrl().toString(), InView(QStringLiteral("Icons.fieldButtonRest")).toString());
    }
}

TEST_F(MatrixLayoutGridTest, TheToolbarShowsItsControlsByModeInOrderAndSwitchesFullScreen)
{
    // Wide enough for the whole toolbar.
    ASSERT_NO_FATAL_FAILURE(Host(1300, 500));
    const char* const names[] = {"matrixLayoutsToggle",          "matrixLayoutEditToggle",
                                 "matrixLayoutSearchToggle",     "matrixLayoutPropertiesToggle",
                                 "matrixLayoutFullscreenButton", "matrixLayoutLogoutButton"};
    struct Case
    {
        const char* what;
        bool onlyOperator;
        bool forcedFullScreen;
        bool shown[6];
    };
    const Case cases[] = {
        {"an administrator", false, false, {true, true, true, true, false, false}},
        {"an administrator in forced full screen", false, true, {true, true, true, true, true, true}},
        {"an operator's work place", true, false, {false, false, true, false, false, false}},
        {"an operator's work place in forced full screen", true, true, {false, false, true, false, false, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetInView(QStringLiteral("onlyOperatorMode = %1; forcedOperatorFullscreen = %2")
                      .arg(c.onlyOperator)
                      .arg(c.forcedFullScreen));
        (void)window->grabWindow();
        qreal right = -1;
        for (std::size_t i = 0; i < std::size(names); ++i)
        {
            QQuickItem* control = ViewItem(names[i]);
            EXPECT_EQ(control->isVisible(), c.shown[i]) << names[i];
            // The shown ones side by side from left to right, each 54
            // pixels high, the controls shown later too.
            if (!control->isVisible())
                continue;
            EXPECT_GT(control->x(), right) << names[i];
            EXPECT_EQ(control->height(), 54) << names[i];
            right = control->x() + control->width() - 1;
        }
    }
    SetInView(QStringLiteral("onlyOperatorMode = false; forcedOperatorFullscreen = true"));
    QQuickItem* fullScreen = ViewItem("matrixLayoutFullscreenButton");
    const auto fullScreenNow = [&] { return Eval(QStringLiteral("appWindow.visibility === Window.FullScreen")).toBool(); };
    ASSERT_FALSE(fullScreenNow());
    for (bool toFullScreen : {true, false})
    {
        SCOPED_TRACE(toFullScreen);
        EXPECT_EQ(EvalIn(fullScreen, QStringLiteral("ToolTip.text")).toString(),
                  toFullScreen ? "Fullscreen" : "Fullscreen exit");
        EXPECT_EQ(EvalIn(fullScreen, QStringLiteral("icon.source")).toString(),
                  InView(toFullScreen ? QStringLiteral("Icons.matrixFullscreenIcon")
                                      : QStringLiteral("Icons.matrixFullscreenExitIcon"))
                      .toString());
        // The full-screen window of the test's small screen has the button
        // out of reach: there the button reports a click by itself.
        if (toFullScreen)
            Click(fullScreen);
        else
            EvalIn(fullScreen, QStringLiteral("clicked()"));
        EXPECT_TRUE(testsupport::WaitFor(
            [&]
            {
                Settle();
                return fullScreenNow() == toFullScreen;
            }));
    }
}
} // namespace

namespace
{
TEST_F(MatrixLayoutGridTest, AViewNarrowerThanItsToolbarScrollsTheToolbarSidewaysToItsLastButton)
{
    ASSERT_NO_FATAL_FAILURE(Host(1300, 500));
    auto* scroll = qobject_cast<QQuickItem*>(ViewItem("matrixLayoutToolbarScroll"));
    ASSERT_NE(scroll, nullptr);
    QQuickItem* last = ViewItem("matrixLayoutPropertiesToggle");
    ASSERT_NE(last, nullptr);
    const qreal toolbarHeight = ViewItem("matrixLayoutToolbar")->height();
    // Wide enough: nothing to scroll, and no room taken for a bar.
    EXPECT_FALSE(scroll->property("overflows").toBool());
    EXPECT_EQ(scroll->height(), toolbarHeight);
    EXPECT_FALSE(scroll->property("interactive").toBool());

    ASSERT_NO_FATAL_FAILURE(Resize(500, 500));
    ASSERT_TRUE(scroll->property("overflows").toBool());
    EXPECT_TRUE(scroll->property("interactive").toBool());
    EXPECT_GT(scroll->height(), toolbarHeight) << "room for the scroll bar";
    const auto inView = [&] {
        const QRectF shown = scroll->mapRectFromItem(last, QRectF(0, 0, last->width(), last->height()));
        return shown.left() >= 0 && shown.right() <= scroll->width();
    };
    EXPECT_FALSE(inView());
    // Scrolled to its end, the last button is in reach and takes a click.
    scroll->setProperty("contentX", scroll->property("contentWidth").toReal() - scroll->width());
    Settle();
    (void)window->grabWindow();
    ASSERT_TRUE(inView());
    const bool before = last->property("checked").toBool();
    Click(last);
    EXPECT_NE(last->property("checked").toBool(), before);
}
} // namespace
