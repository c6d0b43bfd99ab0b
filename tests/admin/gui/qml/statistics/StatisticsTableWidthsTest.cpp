// The log table's columns and rows as they change: manual widths through a
// model reset, reset and fit by double clicks on a border, text cells
// growing a column (never past the table, the title column taking the free
// width); the last row shown after the system log appends; the
// column menu's "Hide column" by the clicked column and the header's right
// clicks beside and on the headings.

#include "StatisticsTableFixture.h"

namespace statisticstabletest
{
// One timestamp column goes through four states in order: manual 60, a model reset, the page's 80,
// then fitted. Each step starts from what the one before left, so the blocks cannot be reordered.
TEST_F(StatisticsTableTest, ManualWidthsSurviveResetsAndBorderDoubleClicksResetOrFit)
{
    // The map is keyed by role. The 40 is small enough for the authors' texts to outgrow, and the
    // 80 is the width the left double click has to bring back.
    const QString settings =
        QStringLiteral("defaultColumnWidths: ({%1: 80, %2: 40})").arg(kCreationTimestampRole).arg(kCreationAuthorRole);
    ASSERT_NO_FATAL_FAILURE(LoadStatistics(settings));
    const int timeColumn = Eval(QStringLiteral("columnOf(%1)").arg(kCreationTimestampRole)).toInt();
    const int authorColumn = Eval(QStringLiteral("columnOf(%1)").arg(kCreationAuthorRole)).toInt();
    // Filled with a role, whereas `cell()`, `Cell()` and the `headerCell` names take the column's
    // index in the proxy.
    const QString width = QStringLiteral("shownWidth(%1)");

    // The authors' texts grow their column past the page's 40, to the
    // widest text a cell was made for (or its heading).
    double widest = 0;
    for (int row = 0; row < kRows; ++row)
    {
        ASSERT_NE(Cell(authorColumn, row), nullptr);
        // Rounded up because the shown width is compared for equality below: a text wanting 93.2
        // pixels counts as 94.
        widest = std::max(widest, std::ceil(Eval(QStringLiteral("cell(%1, %2).getDesiredWidth()")
                                                      .arg(authorColumn)
                                                      .arg(row))
                                                 .toDouble()));
    }
    QQuickItem* heading = HeaderItem(QString::number(authorColumn));
    ASSERT_NE(heading, nullptr);
    widest = std::max(widest, Eval(QStringLiteral("Array.from(table.tableHeader.contentItem.children).find(item => "
                                                  "item.objectName === 'headerCell%1').desiredWidth()")
                                       .arg(authorColumn))
                                  .toDouble());
    // Without this the equality below could hold for a column that never grew.
    EXPECT_GT(widest, 40);
    EXPECT_EQ(Eval(width.arg(kCreationAuthorRole)).toDouble(), widest);

    // A manual width holds however long the texts, through a model reset.
    Run(QStringLiteral("table.headerManualColumnWidths = ({%1: 60})").arg(kCreationTimestampRole));
    EXPECT_EQ(Eval(width.arg(kCreationTimestampRole)).toInt(), 60);
    // The call returns the number of rows now held, so the comparison also shows that the second
    // page was read in full.
    ASSERT_EQ(statistics.setJsonData(QString::fromStdString(testserver::gen::MakeStatisticsPage(11, kRows))), kRows);
    harness->Settle();
    Run("table.table.contentY = 0");
    ASSERT_NE(Cell(timeColumn, 0), nullptr);
    // The text asks for more than 80, so the 60 below is the manual width at work, and the 80
    // expected after the left double click is not a fit to this text.
    ASSERT_GT(Eval(QStringLiteral("cell(%1, 0).getDesiredWidth()").arg(timeColumn)).toDouble(), 80);
    EXPECT_EQ(Eval(width.arg(kCreationTimestampRole)).toInt(), 60);

    // Left double click on its border: back to the page's default.
    Run(QStringLiteral("table.table.positionViewAtCell(Qt.point(%1, 0), TableView.Contain)").arg(timeColumn));
    // The heading may not exist until the header has followed the view to this column, and the
    // handle is looked up inside it.
    ASSERT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return Eval(QStringLiteral("Array.from(table.tableHeader.contentItem.children).some(item => "
                                   "item.objectName === 'headerCell%1')")
                        .arg(timeColumn))
            .toBool();
    }));
    QQuickItem* handle = HeaderPart(timeColumn, "headerHandle");
    ASSERT_NE(handle, nullptr);
    // QTest takes window coordinates, hence the mapping from a point just inside the handle.
    QTest::mouseDClick(&harness->View(), Qt::LeftButton, {}, handle->mapToScene(QPointF(3, 5)).toPoint());
    harness->Settle();
    // The role's entry must be gone altogether, not overwritten with 80, or the column would still
    // count as set by hand.
    EXPECT_FALSE(Eval(QStringLiteral("table.headerManualColumnWidths[%1] !== undefined").arg(kCreationTimestampRole)).toBool());
    EXPECT_EQ(Eval(width.arg(kCreationTimestampRole)).toInt(), 80);

    // Middle double click: the widest of the visible cells, the heading and
    // the table's default.
    Run(QStringLiteral("table.headerManualColumnWidths = ({%1: 60})").arg(kCreationTimestampRole));
    // Looked up anew, since the header may have made its cells again when the width changed.
    handle = HeaderPart(timeColumn, "headerHandle");
    ASSERT_NE(handle, nullptr);
    QTest::mouseDClick(&harness->View(), Qt::MiddleButton, {}, handle->mapToScene(QPointF(3, 5)).toPoint());
    harness->Settle();
    // The expected width is worked out from the same inputs: the larger of default and heading,
    // then each row from `topRow` to `bottomRow` inclusive, rounded up once at the end, so 132.4
    // gives 133. The one `arg` call fills both places of `%1`.
    const double fitted = Eval(QStringLiteral(R"((() => {
        let widest = Math.max(table.defaultColumnWidth, headerPart(%1, "").desiredWidth())
        for (let row = table.table.topRow; row <= table.table.bottomRow; ++row)
            widest = Math.max(widest, cell(%1, row).getDesiredWidth())
        return Math.ceil(widest)
    })())")
                                   .arg(timeColumn))
                              .toDouble();
    EXPECT_FALSE(Eval(QStringLiteral("table.headerManualColumnWidths[%1] !== undefined").arg(kCreationTimestampRole)).toBool());
    // Tells a fit from a plain return to the page's 80, which the left button gives.
    EXPECT_GT(fitted, 80);
    EXPECT_EQ(Eval(width.arg(kCreationTimestampRole)).toDouble(), fitted);
}

TEST_F(StatisticsTableTest, TheTitleColumnTakesTheFreeWidthAndNoColumnGrowsPastTheTable)
{
    // 44 characters twelve times over, 528 in all, with no quote or backslash that would break the
    // JSON it is put into.
    const QString longMessage = QStringLiteral("a message far longer than the table is wide ").repeated(12);
    const struct
    {
        const char* name;
        QString message;
        bool titled;    // the Message column takes the free width
    } cases[] = {
        {"short messages fill the table", QStringLiteral("m"), true},
        {"a long message stays in the table", longMessage, true},
        {"without a title column a long message grows to the table's width", longMessage, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The old view goes before the new one is built; assigning alone would construct the
        // second while the first still lives. A fresh view also keeps one case's widths out of the
        // next.
        harness.reset();
        harness = std::make_unique<guitest::QmlViewHarness>();
        ASSERT_EQ(systemLog.setJsonData(QStringLiteral(R"({"Logs": [{"Message": "%1", "Level": 1}, {"Message": "b", "Level": 2}]})")
                                            .arg(c.message)),
                  2);
        ASSERT_NO_FATAL_FAILURE(
            Load(kSystemLogProxy, c.titled ? QStringLiteral("titleRole: Enums.SystemLogModelRole.Message") : QString()));
        // The widths plus the gaps between columns, one fewer than the columns: three of 100 with
        // a spacing of 2 make 304.
        const QString span = QStringLiteral(
            "Array.from({length: proxy.columnCount()}, (_, c) => table.table.columnWidthProvider(c))"
            ".reduce((a, b) => a + b, 0) + (proxy.columnCount() - 1) * table.table.columnSpacing");
        const QString room = QStringLiteral("table.table.width - table.table.rightMargin");
        const QString message = QStringLiteral("shownWidth(Enums.SystemLogModelRole.Message)");
        if (c.titled)
        {
            // The columns span the table: no strip left empty, none beyond.
            EXPECT_TRUE(testsupport::WaitFor([&] {
                harness->Settle();
                // `room` is itself a subtraction and needs its brackets: 590 - (600 - 10) is 0,
                // while without them it would be -20. One pixel is allowed for rounding.
                return Eval(QStringLiteral("Math.abs(%1 - (%2)) <= 1").arg(span, room)).toBool();
            })) << Eval(span).toDouble() << " for " << Eval(room).toDouble();
        }
        else
        {
            EXPECT_TRUE(testsupport::WaitFor([&] {
                harness->Settle();
                // Here the width is exact: a room of 600.5 gives a column of 600.
                return Eval(QStringLiteral("%1 === Math.floor(%2)").arg(message, room)).toBool();
            })) << Eval(message).toDouble() << " for " << Eval(room).toDouble();
        }
        EXPECT_LE(Eval(message).toDouble(), Eval(room).toDouble());
    }
}

TEST_F(StatisticsTableTest, AutoScrollShowsTheLastRowAfterAnAppend)
{
    ASSERT_EQ(systemLog.setJsonData(QStringLiteral(R"({"Logs": [{"Message": "first", "Level": 1}]})")), 1);
    ASSERT_NO_FATAL_FAILURE(Load(kSystemLogProxy, QStringLiteral("autoScroll: true")));
    QString page = QStringLiteral(R"({"Logs": [)");
    // A comma goes before every entry but the first, as JSON allows none after the last.
    for (int i = 0; i < 40; ++i)
        page += QStringLiteral(R"(%1{"Message": "appended %2", "Level": 2})").arg(i == 0 ? "" : ",").arg(i);
    page += QStringLiteral("]}");
    // The return value counts all rows, the one loaded first and the 40 added, so the last row has
    // index 40.
    ASSERT_EQ(systemLog.addJsonData(page), 41);
    EXPECT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return Eval("rowShown(40)").toBool();
    }));
    // Rules out a view tall enough to show row 40 without scrolling.
    EXPECT_GT(ContentY(), 0);
    // Without getCell and getRecords nothing is copied.
    ClickAndWait(Cell(0, 40), {}, {40});
    // Row 40 is selected by now, so an unchanged clipboard cannot be put down to an empty
    // selection.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    harness->Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QStringLiteral("kept"));
}

TEST_F(StatisticsTableTest, ColumnMenuOffersHideColumnOnlyForAHideableClickedColumn)
{
    ASSERT_EQ(systemLog.setJsonData(QStringLiteral(R"({"Logs": [{"Message": "m", "Level": 1}]})")), 1);
    // Narrow columns leave a strip beside the headings.
    ASSERT_NO_FATAL_FAILURE(Load(kSystemLogProxy, QStringLiteral("defaultColumnWidths: ({257: 100, 258: 100, 260: 100, 261: 100})")));
    // A width above 0 means the columns are laid out; below 600 it leaves the strip that the first
    // right click needs.
    ASSERT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return Eval("table.table.contentWidth > 0 && table.table.contentWidth < 600").toBool();
    }));
    QQuickItem* header = harness->Find(QStringLiteral("statisticsTableHeader"));
    ASSERT_NE(header, nullptr);
    harness->ClickAt(header, QPointF(header->width() - 30, header->height() / 2), Qt::RightButton);
    QQuickItem* heading = HeaderItem(QStringLiteral("0"));
    ASSERT_NE(heading, nullptr);
    harness->Click(heading, Qt::RightButton);
    // In click order: -1 for the strip, then the role, not the index, of the first column.
    EXPECT_EQ(Eval("host.rightClicks").toList(),
              (QVariantList{-1, Eval("proxy.getColumnRole(0)").toInt()}));

    const struct
    {
        const char* name;
        int column;
        bool hideShown;
    } cases[] = {
        {"from the settings button", -1, false},
        {"a fixed role", 257, false},
        {"a hideable role", 260, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The column is set before the menu opens, as a right click on a heading would leave it;
        // -1 stands for no column.
        Run(QStringLiteral("menu.hideColumnMenuItem.column = %1; menu.popup(20, 20)").arg(c.column));
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness->Settle();
            (void)harness->Grab();
            // `opened` turns true only once the opening transition has ended, so the clicks below
            // do not meet a moving menu.
            return Eval("menu.opened").toBool();
        }));
        EXPECT_TRUE(Eval("menu.itemAt(0).visible").toBool());
        EXPECT_EQ(Eval("menu.itemAt(0).text").toString(), QStringLiteral("Change columns..."));
        EXPECT_EQ(Eval("menu.hideColumnMenuItem.visible").toBool(), c.hideShown);
        if (c.hideShown)
        {
            // Choosing the entry also closes the menu; the other cases have to close it themselves
            // before the shared wait below.
            harness->Click(qobject_cast<QQuickItem*>(Eval("menu.hideColumnMenuItem").value<QObject*>()));

            EXPECT_EQ(Eval("host.hidden.join(',')").toString(), QString::number(c.column));
        }
        else
        {
            Run("menu.close()");
        }
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness->Settle();
            return !Eval("menu.visible").toBool();
        }));
        // Closing forgets the column, so a later opening from the settings button does not offer
        // to hide the one clicked before.
        EXPECT_EQ(Eval("menu.hideColumnMenuItem.column").toInt(), -1);
    }
    // "Change columns..." opens the chooser at the entry.
    Run("menu.popup(40, 50)");
    ASSERT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return Eval("menu.opened").toBool();
    }));
    harness->Click(qobject_cast<QQuickItem*>(Eval("menu.itemAt(0)").value<QObject*>()));
    EXPECT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return Eval("columnsPopup.visible").toBool();
    }));
}
} // namespace statisticstabletest
