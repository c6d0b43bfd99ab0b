// The tree table over the real device tree proxy of a generated
// configuration: the starting widths by role and what becomes of a width
// when columns are hidden and shown, reset and fitted; the kind of cell each
// column's visual type gets; the row drawing (text colour, bold, italic,
// background) by the device, abonent and drag states, selection and focus;
// the rows' white pictures (the VU picture's too) by the colour scheme; the link-state colours; search highlighting; the current-row frame; an
// empty model; expand and collapse, by the indicator and all at once.

#include "IntercomTreeViewFixture.h"

#include "qtsupport/ColorSchemeHint.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QColor>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "WaitFor.h"

namespace intercomtreeviewtest
{
using IntercomTreeViewTest = IntercomTreeViewFixture;

TEST_F(IntercomTreeViewTest, ColumnsStartAtTheirWidthsByRole)
{
    LoadGenerated();
    Load();
    const double average = Number(QStringLiteral("averageCharacterWidth()"));
    ASSERT_GT(average, 0);
    const std::map<Role, double> expected = {
        {Role::Status, 210},
        {Role::VuIndicator, 40},
        {Role::DeviceConnectionStateA1, 20},
        {Role::RtpState, 45},
        {Role::TreeTitleOrId, 20 * average},
        {Role::TreeId, 14 * average},
        {Role::TreeType, 10 * average},
        {Role::AbonentId, 17 * average},
    };
    EXPECT_EQ(Number(QStringLiteral("view.treeView.columns")), static_cast<double>(expected.size()));
    for (const auto& [role, width] : expected)
    {
        SCOPED_TRACE(R(role));
        EXPECT_DOUBLE_EQ(RoleWidth(role), width);
        // The tree lays the column out at that width (whole pixels).
        EXPECT_NEAR(Number(QStringLiteral("view.treeView.columnWidth(columnOf(%1))").arg(R(role))), width, 1.0);
    }
    EXPECT_EQ(Number(QStringLiteral("view.defaultColumnWidth")), static_cast<int>(10 * average));
    // The lamp and picture columns cannot be resized; three cannot sort.
    EXPECT_EQ(Text(QStringLiteral("view.tableHeader.resizeDisabledRoles.join(',')")),
              QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
                  .arg(R(Role::VuIndicator))
                  .arg(R(Role::Status))
                  .arg(R(Role::DeviceConnectionStateA1))
                  .arg(R(Role::DeviceConnectionStateA2))
                  .arg(R(Role::DeviceConnectionStateB1))
                  .arg(R(Role::DeviceConnectionStateB2))
                  .arg(R(Role::RtpState))
                  .toStdString());
    EXPECT_EQ(Text(QStringLiteral("view.tableHeader.sortDisabledRoles.join(',')")),
              QStringLiteral("%1,%2,%3").arg(R(Role::VuIndicator)).arg(R(Role::Status)).arg(R(Role::RtpState)).toStdString());
}

TEST_F(IntercomTreeViewTest, WidthsFollowManualChangesFilterChangesResetsAndFits)
{
    LoadGenerated();
    Load();
    const double startId = RoleWidth(Role::AbonentId);
    const double startType = RoleWidth(Role::TreeType);

    // The user drags two borders; the type column's width is also in use.
    Run(QStringLiteral("view.tableHeader.manualColumnWidths = ({%1: 333, %2: 77})")
            .arg(R(Role::AbonentId))
            .arg(R(Role::TreeType)));
    EXPECT_EQ(RoleWidth(Role::AbonentId), 333);
    EXPECT_EQ(RoleWidth(Role::TreeType), 77);

    // Hiding the type column forgets its width in use; the manual width of
    // the identifier survives the filter change.
    proxy.setColumnsFilter({R(Role::TreeTitleOrId), R(Role::Status), R(Role::AbonentId)});
    Settle();
    EXPECT_FALSE(RoleHasWidth(Role::TreeType));
    EXPECT_EQ(RoleWidth(Role::AbonentId), 333);

    // Shown again without a manual width, the type column starts afresh.
    Run(QStringLiteral("view.tableHeader.manualColumnWidths = ({%1: 333})").arg(R(Role::AbonentId)));
    proxy.setColumnsFilter({R(Role::TreeTitleOrId), R(Role::Status), R(Role::AbonentId), R(Role::TreeType)});
    Settle();
    EXPECT_DOUBLE_EQ(RoleWidth(Role::TreeType), startType);
    EXPECT_EQ(RoleWidth(Role::AbonentId), 333);

    // A left double-click on the border: the header drops the manual width
    // and asks for the starting one.
    Run(QStringLiteral("view.tableHeader.manualColumnWidths = ({}); view.tableHeader.resetDefaultWidthRequested(%1)")
            .arg(R(Role::AbonentId)));
    EXPECT_DOUBLE_EQ(RoleWidth(Role::AbonentId), startId);

    // A middle double-click fits the column to its widest loaded cell, never
    // below the default width nor the header's own.
    struct FitCase
    {
        Role role;
        int headerWidth;
    };
    for (const FitCase c : {FitCase{Role::TreeTitleOrId, 10}, FitCase{Role::TreeType, 10}, FitCase{Role::TreeType, 500}})
    {
        SCOPED_TRACE(testing::Message() << R(c.role) << " header " << c.headerWidth);
        Run(QStringLiteral("view.tableHeader.fitContentRequested(columnOf(%1), %2, %1)").arg(R(c.role)).arg(c.headerWidth));
        const double fitted = RoleWidth(c.role);
        const double minimum = std::max(Number(QStringLiteral("view.defaultColumnWidth")), double(c.headerWidth));
        EXPECT_GE(fitted, minimum);
        EXPECT_DOUBLE_EQ(fitted, std::max(minimum, WidestLoadedCell(c.role)));
    }
    EXPECT_GT(RoleWidth(Role::TreeTitleOrId), Number(QStringLiteral("view.defaultColumnWidth")))
        << "the generated titles are wider than ten characters";
}

// Auto-grow, which no window turns on: the cells made or reused while it is
// on widen a column without a manual width to the widest of them, in whole
// pixels and never narrowing it; a column with a manual width keeps it.
TEST_F(IntercomTreeViewTest, AutoGrowWidensColumnsWithoutAManualWidthToTheirCells)
{
    LoadGenerated();
    Load();
    // The title column starts narrower than its texts.
    Run(QStringLiteral("view.tableHeader.manualColumnWidths = ({%1: 40});"
                       "view.defaultColumnWidths = Object.assign({}, view.defaultColumnWidths, {%2: 30})")
            .arg(R(Role::TreeType))
            .arg(R(Role::TreeTitleOrId)));
    // The cells made again: the model taken away (which forgets the widths
    // in use) and given back, each laid out before the next.
    const auto remake = [&](bool grow) {
        Run(QStringLiteral("view.autoGrowNonManualColumnWidths = %1").arg(grow));
        Run(QStringLiteral("view.model = null"));
        ASSERT_TRUE(RowsBecome([](double rows) { return rows == 0; }));
        Run(QStringLiteral("view.model = _test_proxy"));
        ASSERT_TRUE(RowsBecome([](double rows) { return rows >= 8; }));
        Settle();
    };
    ASSERT_NO_FATAL_FAILURE(remake(false));
    EXPECT_EQ(RoleWidth(Role::TreeTitleOrId), 30) << "off, the column keeps its starting width";

    ASSERT_NO_FATAL_FAILURE(remake(true));
    const double grown = RoleWidth(Role::TreeTitleOrId);
    EXPECT_EQ(grown, std::ceil(WidestLoadedCell(Role::TreeTitleOrId)));
    EXPECT_GT(grown, 30);
    EXPECT_EQ(RoleWidth(Role::TreeType), 40) << "a manual width is the user's";

    // A cell that asks for less leaves the grown width alone.
    Run(QStringLiteral("view.checkGrowColumnWidth(columnOf(%1), 5)").arg(R(Role::TreeTitleOrId)));
    EXPECT_EQ(RoleWidth(Role::TreeTitleOrId), grown);
}

TEST_F(IntercomTreeViewTest, EachVisualTypeGetsItsKindOfCell)
{
    LoadGenerated();
    Load();
    struct Case
    {
        Role role;
        const char* check; // a QML expression over `c`, the cell
    };
    const Case cases[] = {
        {Role::TreeTitleOrId, "c.contentItem.children[0] instanceof Text && c.contentItem.children[0].text === c.model.display"},
        {Role::TreeType, "c.contentItem.children[0] instanceof Text"},
        {Role::VuIndicator, "c.contentItem.children[0] instanceof CommonVuIndicator"},
        {Role::Status, "c.contentItem instanceof CommonStatusRow"},
        {Role::DeviceConnectionStateA1, "c.contentItem.objectName === 'connectionStateLamp'"},
        {Role::RtpState, "c.contentItem instanceof CommonRtpStateRow"},
    };
    // The first row is a device: every column has a cell there.
    const int row = 0;
    ASSERT_EQ(Number(QStringLiteral("cell(%1, 0).model.type").arg(R(Role::Status))), 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(R(c.role));
        EXPECT_TRUE(Eval(QStringLiteral("(function(c) { return !!c && (%1) })(cell(%2, %3))")
                             .arg(QString::fromUtf8(c.check))
                             .arg(R(c.role))
                             .arg(row))
                        .toBool());
    }
}

TEST_F(IntercomTreeViewTest, AnEmptyModelShowsTheHeaderOnly)
{
    Load();
    EXPECT_EQ(Number(QStringLiteral("view.treeView.rows")), 0);
    QQuickItem* const header = harness->Find(QStringLiteral("treeHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->isVisible());
    EXPECT_GT(header->height(), 0);
    EXPECT_FALSE(harness->Find(QStringLiteral("treeGrid"))->isVisible());
    EXPECT_FALSE(harness->Find(QStringLiteral("currentRowFrame"))->isVisible());

    LoadGenerated();
    Settle();
    ASSERT_GT(proxy.rowCount(), 0);
    EXPECT_TRUE(RowsBecome([](double rows) { return rows > 0; }));

    // An owner may take the model away and give it back.
    Run(QStringLiteral("view.model = null"));
    EXPECT_TRUE(RowsBecome([](double rows) { return rows == 0; }));
    Run(QStringLiteral("view.model = _test_proxy"));
    EXPECT_TRUE(RowsBecome([](double rows) { return rows > 0; }));
    EXPECT_TRUE(harness->Find(QStringLiteral("treeGrid"))->isVisible());
}

TEST_F(IntercomTreeViewTest, SearchHighlightsTheMatchingTextCells)
{
    LoadGenerated();
    Load();
    const int row = 0;
    const std::string title = Text(QStringLiteral("cell(%1, %2).model.display").arg(R(Role::TreeTitleOrId)).arg(row));
    ASSERT_GE(title.size(), 3u);
    const QString upper = QString::fromStdString(title).toUpper();
    const QString part = upper.left(2);
    struct Case
    {
        QString search;
        bool contains;
        bool ignoreCase;
        bool found;
    };
    const Case cases[] = {
        {QString(), true, true, false},
        {part, true, true, true},
        {part, false, true, false},
        {upper, false, true, true},
        {upper + QStringLiteral("X"), true, true, false},
        {part.toLower(), true, false, QString::fromStdString(title).contains(part.toLower())},
    };
    const std::string yellow = QColor(Qt::yellow).name(QColor::HexRgb).toStdString();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.search.toStdString() << " contains " << c.contains << " ignore "
                                        << c.ignoreCase);
        Run(QStringLiteral("view.searchText = '%1'; view.searchContains = %2; view.searchIgnoreCase = %3")
                .arg(c.search)
                .arg(c.contains)
                .arg(c.ignoreCase));
        EXPECT_EQ(Eval(QStringLiteral("cell(%1, %2).textFound").arg(R(Role::TreeTitleOrId)).arg(row)).toBool(), c.found);
        const std::string background = CellColour(Role::TreeTitleOrId, row, "background.color");
        const std::string text = TextColour(row);
        if (c.found)
        {
            EXPECT_EQ(background, yellow);
            EXPECT_EQ(text, Text(QStringLiteral("Style.redText.toString()")));
        }
        else
        {
            EXPECT_NE(background, yellow);
            EXPECT_NE(text, Text(QStringLiteral("Style.redText.toString()")));
        }
        // Cells of other kinds are never highlighted.
        EXPECT_NE(CellColour(Role::Status, row, "background.color"), yellow);
    }
}

// Rows drawn by the device states, the selection and the view's focus, the
// pointer and a drag: the text colour and the background, first rule wins.
TEST_F(IntercomTreeViewTest, RowsAreDrawnByTheirStatesSelectionFocusPointerAndDrag)
{
    // The known devices in turn connected, disconnected and disabled.
    std::vector<RestApi::Device> devices = GeneratedRecords().devices;
    std::map<std::string, int> kindOf;
    using Link = RestApi::DeviceState::LinkState;
    int next = 0;
    for (RestApi::Device& device : devices)
    {
        if (DeviceData(device).deviceType == OrvanelCommon::Ui::DeviceType::None)
            continue;
        const int kind = next++ % 3;
        device.state = kind == 1 ? Link::Disconnected : Link::Connected;
        device.enabled = kind != 2;
        kindOf[QtCommon::ToQString(device.id).toStdString()] = kind;
    }
    manager->LoadDevices(SharedDevices(std::move(devices)));
    Load();
    // The first shown row of each kind.
    int kindRow[3] = {-1, -1, -1};
    const int bottom = static_cast<int>(Number(QStringLiteral("view.treeView.bottomRow")));
    for (int row = 0; row <= bottom; ++row)
    {
        const auto found = kindOf.find(Text(QStringLiteral("cell(%1, %2).model.id").arg(R(Role::TreeTitleOrId)).arg(row)));
        if (found != kindOf.end() && kindRow[found->second] < 0)
            kindRow[found->second] = row;
    }
    ASSERT_TRUE(kindRow[0] >= 0 && kindRow[1] >= 0 && kindRow[2] >= 0);

    struct Case
    {
        const char* name;
        const char* setUp; // statements over the view, after a reset
        int row;
        const char* text;       // palette colour of the title text
        const char* background; // palette colour of the cell
    };
    const Case cases[] = {
        {"connected device", "", kindRow[0], "buttonText", "base"},
        {"disconnected device", "", kindRow[1], "dark", "base"},
        {"disabled device", "", kindRow[2], "dark", "base"},
        {"hovered", "view.treeView.hoveredRow = row", kindRow[1], "dark", "window"},
        {"pressed", "view.treeView.downRow = row", kindRow[0], "text", "disabled.highlight"},
        {"menu open", "view.treeView.contextMenuRow = row", kindRow[0], "text", "disabled.highlight"},
        {"selected in focus", "select(row); view.withinFocus = true", kindRow[0], "brightText", "highlight"},
        {"selected out of focus", "select(row)", kindRow[0], "text", "disabled.highlight"},
        {"selected and hovered", "select(row); view.withinFocus = true; view.treeView.hoveredRow = row",
         kindRow[0], "brightText", "highlight"},
        // Under a drag every row that takes nothing is drawn disabled.
        {"dragging over a connected device", "host.dragged = [view]", kindRow[0], "dark", "base"},
    };
    Run(QStringLiteral("host.select = function(row) { view.treeView.selectionModel.select("
                       "view.treeView.modelIndex(0, row), ItemSelectionModel.Select | ItemSelectionModel.Rows) }"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Run(QStringLiteral("view.treeView.selectionModel.clear(); view.withinFocus = false; host.dragged = []; "
                           "view.treeView.hoveredRow = -1; view.treeView.downRow = -1; "
                           "view.treeView.contextMenuRow = -1"));
        Run(QStringLiteral("(function(select, row) { %1 })(host.select, %2)").arg(QString::fromUtf8(c.setUp)).arg(c.row));
        EXPECT_EQ(TextColour(c.row), Palette(c.text));
        EXPECT_EQ(CellColour(Role::TreeTitleOrId, c.row, "background.color"), Palette(c.background));
        // Every cell of the row shares the background.
        EXPECT_EQ(CellColour(Role::Status, c.row, "background.color"), Palette(c.background));
    }
}

// The pictures of a row (its status images and its expand indicator) take
// their white forms by the style's colour scheme, which Qt 6.4.2 does not
// report itself: on a dark scheme for a plain row, on a light one for a
// row selected within focus, never for a pressed row. The VU picture turns
// white on that selection only: a plain row of a dark scheme keeps its
// coloured dark picture.
TEST_F(IntercomTreeViewTest, RowPicturesTurnWhiteByTheColourSchemeSelectionAndFocus)
{
    using OrvanelCommon::Ui::ColorSchemeHint;
    LoadGenerated();
    Load();
    struct Case
    {
        ColorSchemeHint::Scheme scheme;
        const char* name;
        const char* setUp;
        bool white;
        const char* vuSuffix;
    };
    const Case cases[] = {
        {ColorSchemeHint::Light, "light, plain", "", false, ""},
        {ColorSchemeHint::Light, "light, selected within focus", "select(0); view.withinFocus = true", true, "_white"},
        {ColorSchemeHint::Light, "light, selected out of focus", "select(0)", false, ""},
        {ColorSchemeHint::Light, "light, pressed", "view.treeView.downRow = 0", false, ""},
        {ColorSchemeHint::Dark, "dark, plain", "", true, "_dark"},
        {ColorSchemeHint::Dark, "dark, selected within focus", "select(0); view.withinFocus = true", false, "_dark"},
        {ColorSchemeHint::Dark, "dark, pressed", "view.treeView.downRow = 0", false, "_dark"},
    };
    // The first row is a device with abonents: it has an indicator.
    ASSERT_TRUE(Eval(QStringLiteral("!!cell(%1, 0).indicator.children[0].item").arg(R(Role::TreeTitleOrId))).toBool());
    Run(QStringLiteral("host.select = function(row) { view.treeView.selectionModel.select("
                       "view.treeView.modelIndex(0, row), ItemSelectionModel.Select | ItemSelectionModel.Rows) }"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ColorSchemeHint::Application()->setColorScheme(c.scheme);
        Run(QStringLiteral("view.treeView.selectionModel.clear(); view.withinFocus = false; "
                           "view.treeView.downRow = -1"));
        Run(QStringLiteral("(function(select) { %1 })(host.select)").arg(QString::fromUtf8(c.setUp)));
        EXPECT_EQ(Eval(QStringLiteral("cell(%1, 0).contentItem.isWhite").arg(R(Role::Status))).toBool(), c.white);
        EXPECT_EQ(Eval(QStringLiteral("cell(%1, 0).indicator.children[0].item.isWhite").arg(R(Role::TreeTitleOrId)))
                      .toBool(),
                  c.white);
        // The VU picture's file by its suffix, and found.
        const QString vu = QStringLiteral("cell(%1, 0).contentItem.children[0]").arg(R(Role::VuIndicator));
        const QString source = Eval(vu + QStringLiteral(".source.toString()")).toString();
        ASSERT_FALSE(source.isEmpty());
        const QString suffix = QString::fromLatin1(c.vuSuffix);
        EXPECT_EQ(source.endsWith(QStringLiteral("_white")), suffix == QStringLiteral("_white")) << source.toStdString();
        EXPECT_EQ(source.endsWith(QStringLiteral("_dark")), suffix == QStringLiteral("_dark")) << source.toStdString();
        EXPECT_TRUE(testsupport::WaitFor([&] {
            QCoreApplication::processEvents();
            return Eval(vu + QStringLiteral(".status")).toInt() == 1; // Image.Ready
        })) << source.toStdString();
    }
    ColorSchemeHint::Application()->setColorScheme(ColorSchemeHint::Unknown);
}

// The frame of the current row shows only while the view has the focus of
// its half, and follows the current row.
TEST_F(IntercomTreeViewTest, TheCurrentRowFrameFollowsTheCurrentRowWithinFocus)
{
    LoadGenerated();
    Load();
    QQuickItem* const frame = harness->Find(QStringLiteral("currentRowFrame"));
    ASSERT_NE(frame, nullptr);
    Run(QStringLiteral("view.treeView.selectionModel.setCurrentIndex(view.treeView.modelIndex(0, 2), "
                       "ItemSelectionModel.NoUpdate)"));
    EXPECT_FALSE(frame->isVisible());

    Run(QStringLiteral("view.withinFocus = true"));
    ASSERT_TRUE(frame->isVisible());
    EXPECT_EQ(Number(QStringLiteral("view.treeView.rows > 2")), 1);
    const double rowY = Number(QStringLiteral("cell(%1, 2).mapToItem(view, 0, 0).y").arg(R(Role::TreeTitleOrId)));
    EXPECT_DOUBLE_EQ(frame->y(), rowY - 1);
    EXPECT_DOUBLE_EQ(frame->height(), 22);
    EXPECT_EQ(frame->property("row").toInt(), 2);

    Run(QStringLiteral("view.treeView.selectionModel.setCurrentIndex(view.treeView.modelIndex(0, 4), "
                       "ItemSelectionModel.NoUpdate)"));
    EXPECT_EQ(frame->property("row").toInt(), 4);
    EXPECT_DOUBLE_EQ(frame->y(), Number(QStringLiteral("cell(%1, 4).mapToItem(view, 0, 0).y").arg(R(Role::TreeTitleOrId))) - 1);

    Run(QStringLiteral("view.withinFocus = false"));
    EXPECT_FALSE(frame->isVisible());
}

// The indicator of a row with children expands and collapses it and tells
// the owner; expand-all shows every row.
TEST_F(IntercomTreeViewTest, RowsExpandByTheirIndicatorAndAllAtOnce)
{
    LoadGenerated();
    Load();
    Run(QStringLiteral("host.toggles = []; view.rowExpandedChangedByUser.connect("
                       "function(row, expanded, model) { host.toggles.push(row + ':' + expanded + ':' + model.id) })"));
    const double collapsedRows = Number(QStringLiteral("view.treeView.rows"));
    const std::string firstId = Text(QStringLiteral("cell(%1, 0).model.id").arg(R(Role::TreeTitleOrId)));
    QQuickItem* const indicator =
        qvariant_cast<QQuickItem*>(Eval(QStringLiteral("cell(%1, 0).indicator").arg(R(Role::TreeTitleOrId))));
    ASSERT_NE(indicator, nullptr);
    ASSERT_TRUE(indicator->isVisible()) << "the first device has abonents";

    harness->Click(indicator);
    EXPECT_TRUE(RowsBecome([&](double rows) { return rows > collapsedRows; }));
    // Only the tree column's cells carry an indicator, and only a row with
    // children fills it.
    EXPECT_FALSE(Eval(QStringLiteral("!!cell(%1, 0).indicator").arg(R(Role::TreeId))).toBool());
    EXPECT_EQ(Text(QStringLiteral("(function() { let wrong = []; for (let r = view.treeView.topRow; "
                                  "r <= view.treeView.bottomRow; ++r) if (!!cell(%1, r).indicator.children[0].item "
                                  "!== view.model.hasChildren(view.treeView.modelIndex(0, r))) wrong.push(r); "
                                  "return wrong.join(',') })()")
                       .arg(R(Role::TreeTitleOrId))),
              "")
        << "rows whose indicator is filled other than by their children";
    // A selected child is let go before its row collapses.
    Run(QStringLiteral("view.clearSelectionAndSetCurrentSelectedIndex(view.treeView.modelIndex(0, 1))"));
    ASSERT_EQ(Text(QStringLiteral("selectedRows()")), "1");
    // The rows below moved: the first row's cell may be another item now.
    QQuickItem* const again =
        qvariant_cast<QQuickItem*>(Eval(QStringLiteral("cell(%1, 0).indicator").arg(R(Role::TreeTitleOrId))));
    ASSERT_NE(again, nullptr);
    harness->Click(again);
    EXPECT_TRUE(RowsBecome([&](double rows) { return rows == collapsedRows; }));
    EXPECT_EQ(Text(QStringLiteral("selectedRows()")), "") << "no hidden row stays selected";
    EXPECT_EQ(Text(QStringLiteral("host.toggles.join(',')")), "0:true:" + firstId + ",0:false:" + firstId);

    Run(QStringLiteral("view.expandAll()"));
    EXPECT_TRUE(RowsBecome([&](double rows) { return rows > collapsedRows; }));
    // Every row with children is open: none of them hides a row.
    EXPECT_EQ(Number(QStringLiteral("(function() { let closed = 0; for (let r = 0; r < view.treeView.rows; ++r) "
                                    "if (!view.treeView.isExpanded(r) && view.model.hasChildren("
                                    "view.treeView.modelIndex(0, r))) ++closed; return closed })()")),
              0);
    Run(QStringLiteral("view.collapseAll()"));
    EXPECT_TRUE(RowsBecome([&](double rows) { return rows == collapsedRows; }));
}

// An elided text is shown whole in the view's one tooltip while its cell is
// hovered; a text that fits shows none.
TEST_F(IntercomTreeViewTest, AnElidedTextIsShownWholeInTheTooltipWhileHovered)
{
    LoadGenerated();
    Load();
    Run(QStringLiteral("view.setColumnWidth(%1, 40)").arg(R(Role::TreeTitleOrId)));
    auto* tooltip = root->findChild<QObject*>(QStringLiteral("cellToolTip"));
    ASSERT_NE(tooltip, nullptr);
    const auto hover = [&](Role role, int row) {
        auto* item = qvariant_cast<QQuickItem*>(Eval(QStringLiteral("cell(%1, %2)").arg(R(role)).arg(row)));
        if (item == nullptr)
            return false;
        QTest::mouseMove(&harness->View(), item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return true;
    };
    ASSERT_TRUE(Eval(QStringLiteral("cell(%1, 0).contentItem.children[0].truncated").arg(R(Role::TreeTitleOrId)))
                    .toBool());
    ASSERT_TRUE(hover(Role::TreeTitleOrId, 0));
    QTRY_VERIFY(tooltip->property("visible").toBool());
    EXPECT_EQ(tooltip->property("text").toString().toStdString(),
              Text(QStringLiteral("cell(%1, 0).displayText").arg(R(Role::TreeTitleOrId))));
    EXPECT_EQ(tooltip->property("parent").value<QObject*>(),
              qvariant_cast<QObject*>(Eval(QStringLiteral("cell(%1, 0)").arg(R(Role::TreeTitleOrId)))))
        << "the tooltip stands on the hovered cell";

    ASSERT_FALSE(Eval(QStringLiteral("cell(%1, 0).contentItem.children[0].truncated").arg(R(Role::TreeType))).toBool());
    ASSERT_TRUE(hover(Role::TreeType, 0));
    QTRY_VERIFY(!tooltip->property("visible").toBool());
}

TEST_F(IntercomTreeViewTest, LinkStateColoursFollowTheStateAndTheDeviceEnabledFlag)
{
    Load();
    struct Case
    {
        int state;
        bool enabled;
        const char* colour;
    };
    const Case cases[] = {
        {1, true, "deviceEnabledDisconnectedColor"},  {2, true, "deviceEnabledConnectedColor"},
        {1, false, "deviceDisabledDisconnectedColor"}, {2, false, "deviceDisabledConnectedColor"},
        {0, true, "deviceNotConfiguredColor"},         {0, false, "deviceNotConfiguredColor"},
        {-1, true, "deviceNotConfiguredColor"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.enabled);
        EXPECT_EQ(Text(QStringLiteral("view.resolveConnectionStateColor(%1, %2).toString()").arg(c.state).arg(c.enabled)),
                  Text(QStringLiteral("Style.%1.toString()").arg(QString::fromUtf8(c.colour))));
    }
}
} // namespace intercomtreeviewtest
