// The operator's Layouts page (`MatrixLayoutsTabArea`, current) in the
// program's own main window (1500 x 800, an administrator's session) over
// the largest generated configuration, showing a layout of its own: 1,000
// buttons, one for each of the first 1,000 abonents in the order of the
// device tree, 16 columns and 8 rows to a screen (63 rows in all, the last
// one part empty). Every one of those abonents is in a matrix group: one
// the configuration gives no group joins the group of the abonent to its
// left (the first one the first group), so that runs of one group share a
// bar. The groups are given and the layout created as the server's
// notifications bring them; the layout is the workstation's stored default,
// which the page opens on.
//
// Measured, each round: opening the page (made, its first frame and the
// layout it puts off to the end of that turn drawn; the table checked to
// have the layout's rows and columns), typing a search text into the
// grid's search field (opened by its toggle beforehand), each key drawn
// (the dimmed buttons of one row and the found count checked against the
// titles), and hovering the mouse along one row of buttons and off it,
// each move drawn (the status bar's help text checked to be the last
// button's description, and empty once the pointer is off the grid).
// Reference in the same run, in turn each round (the first of each pair
// alternating), in a main window of its own over the same data: a plain
// TableView of a `Rectangle` with a `Text` per cell over a
// QStandardItemModel of the same cells' titles, at the page's table's place
// with its cell size and spacing, beside a plain text field; its cells'
// opacity follows the window's text match of the field's text, and its
// cells write their title into the status bar's help text while hovered.
// The figures that matter are the ratios of the two (goal: at most 3).
//
// `MatrixLayoutOpen` opens the page or the plain grid alone, for a profile.
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing, on one core at real-time priority):
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 11 chrt -f 50 admin_gui_bench
//          --benchmark_filter=MatrixLayout --benchmark_repetitions=3
//
// The latest figures: bench/RESULTS.md.

#include "BenchMainWindow.h"
#include "ManualTime.h"
#include "PageRounds.h"
#include "WarningRecorder.h"

#include "datamanager/IntercomDataManager.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "models/MatrixButtonsTableModel.h"
#include "rest_api/Abonent.h"
#include "rest_api/Layout.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QSettings>
#include <QtCore/QVariant>
#include <QtGui/QStandardItemModel>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
namespace matrixlayoutbench
{
using namespace OrvAdmin::Ui;
using Clock = std::chrono::steady_clock;

constexpr int kButtons = 1000;
constexpr int kColumns = 16;
constexpr int kScreenRows = 8;
constexpr int kRows = (kButtons + kColumns - 1) / kColumns;
// The row the pointer moves along: one fully in view below the first.
constexpr int kHoverRow = 2;
// Typed key by key; it matches the titles of one of the configuration's
// place names, so most buttons are dimmed.
constexpr const char* kSearchText = "stu";
constexpr const wchar_t* kLayoutId = L"bench-layout-1000";

// The page as the operator tab holds it, laid over the window.
const char* const kPageQml = R"(
import QtQuick
import admin.gui

MatrixLayoutsTabArea {
    z: 1000
    isCurrent: true
}
)";

// The reference: a plain field and a plain grid at the page's table's
// place (`%1` .. `%4`), its cell size (`%5` x `%6`) and spacing.
const char* const kPlainQml = R"(
import QtQuick
import QtQuick.Controls

Item {
    id: plain
    z: 1000
    readonly property string searchText: field.text
    Rectangle {
        anchors.fill: parent
        color: plain.palette.window
    }
    TextField {
        id: field
        objectName: "benchSearchField"
        width: 182
    }
    TableView {
        objectName: "benchTable"
        x: %1
        y: %2
        width: %3
        height: %4
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        columnSpacing: 2
        rowSpacing: 2
        columnWidthProvider: () => %5
        rowHeightProvider: () => %6
        model: _bench_plain_model
        delegate: Rectangle {
            id: cell
            required property var display
            readonly property string title: cell.display === undefined ? "" : String(cell.display)
            visible: cell.display !== undefined
            color: cell.palette.base
            border.color: cell.palette.shadow
            opacity: plain.searchText !== "" && !appWindow.textFound(cell.title, plain.searchText, true, true) ? 0.3 : 1
            Text {
                anchors.fill: parent
                anchors.margins: 4
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: 14
                text: cell.title
            }
            HoverHandler {
                id: hover
                onHoveredChanged: {
                    if (hover.hovered)
                        appWindow.toolBarHelpTextOperator = cell.title
                    else if (appWindow.toolBarHelpTextOperator === cell.title)
                        appWindow.toolBarHelpTextOperator = ""
                }
            }
        }
    }
}
)";

// What the layout's cells show, read back through the page's own model
// once the layout is made: each cell's title (empty past the last button).
struct LayoutCells
{
    std::vector<QString> titles;
    QString error;
};

// Where the page's table lies in the window and its cells' size.
struct TableGeometry
{
    benchsupport::ItemPlace table;
    double columnWidth = 0;
    double rowHeight = 0;
};

// Gives every abonent of `ids` a matrix group, as the server's abonent
// notifications would: one without a group of its own takes its left
// neighbour's (the first one the configuration's first group).
void GroupEveryAbonent(IntercomDataManager& manager, const std::vector<std::wstring>& ids)
{
    const benchsupport::LargestLists& lists = benchsupport::Largest();
    std::map<std::wstring, const RestApi::Abonent*> records;
    for (const RestApi::Device& device : *lists.devices)
        for (const RestApi::Abonent& abonent : device.abonents)
            records.emplace(abonent.id, &abonent);
    std::wstring group = lists.groups->empty() ? std::wstring() : lists.groups->front().Id;
    for (const std::wstring& id : ids)
    {
        const auto found = records.find(id);
        if (found == records.end())
            continue;
        const RestApi::Abonent& record = *found->second;
        if (record.groupId && !record.groupId->empty())
        {
            group = *record.groupId;
            continue;
        }
        RestApi::Abonent grouped = record;
        grouped.groupId = group;
        manager.OnAbonentChanged(grouped);
    }
}

RestApi::Layout ThousandButtonLayout(const std::vector<std::wstring>& ids)
{
    RestApi::Layout layout;
    layout.Info.Id = kLayoutId;
    layout.Info.Title = L"Thousand buttons";
    for (const std::wstring& id : ids)
    {
        RestApi::LayoutButton button;
        button.abonentId = id;
        layout.Buttons.push_back(button);
    }
    layout.BtnFieldColumns = kColumns;
    layout.BtnFieldRows = kScreenRows;
    return layout;
}

enum class MatrixSide
{
    Page = 0,
    Plain = 1,
};

class MatrixBench
{
public:
    explicit MatrixBench(MatrixSide side)
        : m_side(side),
          m_window({}, {}, [this](benchsupport::Manager& made) { return Publish(made); })
    {
        if (!m_window.Error().isEmpty())
            return;
        // The page's list of layouts, a name the window itself never reads.
        qmlEngine(m_window.Window())
            ->rootContext()
            ->setContextProperty(QStringLiteral("_matrix_layouts_model"), &m_window.Made().manager.MatrixLayouts());
        // The page opens on the workstation's default layout.
        QSettings settings;
        settings.setValue(QStringLiteral("MatrixLayoutTabArea/defaultLayoutId"), QString::fromWCharArray(kLayoutId));
        settings.sync();
        m_window.Frame();
        m_window.FinishIncubation();
    }
    ~MatrixBench() { m_window.Drop(); }
    MatrixBench(const MatrixBench&) = delete;
    MatrixBench& operator=(const MatrixBench&) = delete;

    const QString& Error() const
    {
        if (!m_error.isEmpty())
            return m_error;
        return m_cells.error.isEmpty() ? m_window.Error() : m_cells.error;
    }
    const LayoutCells& Cells() const { return m_cells; }
    // The reference is made at the page's table's place.
    void SetGeometry(const TableGeometry& geometry) { m_geometry = geometry; }

    void Make()
    {
        if (m_side == MatrixSide::Page)
        {
            m_window.Make(kPageQml, QStringLiteral("MatrixLayoutPage"));
            return;
        }
        const QString qml = QString::fromLatin1(kPlainQml)
                                .arg(m_geometry.table.place.x())
                                .arg(m_geometry.table.place.y())
                                .arg(m_geometry.table.width)
                                .arg(m_geometry.table.height)
                                .arg(m_geometry.columnWidth)
                                .arg(m_geometry.rowHeight);
        m_window.Make(qml.toUtf8(), QStringLiteral("MatrixLayoutPlain"));
    }
    void Drop() { m_window.Drop(); }
    void Frame() { m_window.Frame(); }
    void Relaid()
    {
        Frame();
        Frame();
    }

    QQuickWindow* Window() const { return m_window.Window(); }
    QQuickItem* Table() const
    {
        if (m_side == MatrixSide::Plain)
            return qobject_cast<QQuickItem*>(m_window.Named("benchTable"));
        QObject* area = Area();
        return area ? qvariant_cast<QQuickItem*>(area->property("table")) : nullptr;
    }
    QObject* Area() const { return m_window.Named("matrixLayoutButtonsArea"); }
    TableGeometry Geometry() const
    {
        TableGeometry geometry;
        QQuickItem* table = Table();
        if (table == nullptr)
            return geometry;
        geometry.table = benchsupport::PlaceOf(table, m_window.Window()->contentItem());
        QMetaObject::invokeMethod(table, "columnWidth", Q_RETURN_ARG(qreal, geometry.columnWidth), Q_ARG(int, 0));
        QMetaObject::invokeMethod(table, "rowHeight", Q_RETURN_ARG(qreal, geometry.rowHeight), Q_ARG(int, 0));
        return geometry;
    }
    QQuickItem* CellAt(int row, int column) const
    {
        QQuickItem* table = Table();
        QQuickItem* cell = nullptr;
        if (table != nullptr)
            QMetaObject::invokeMethod(table, "itemAtCell", Q_RETURN_ARG(QQuickItem*, cell),
                                      Q_ARG(QPoint, QPoint(column, row)));
        return cell;
    }
    // The window's point over the middle of a cell's face (below the
    // page's group bar), and one off the grid: above the table's right end,
    // on the page's toolbar between the search and the properties toggle.
    QPoint CellPoint(int row, int column) const
    {
        QQuickItem* table = Table();
        const double x = column * (m_geometry.columnWidth + 2) + m_geometry.columnWidth / 2;
        const double y = row * (m_geometry.rowHeight + 2) + 22 + (m_geometry.rowHeight - 22) / 2;
        return table ? table->mapToScene(QPointF(x, y)).toPoint() : QPoint();
    }
    QPoint OffGrid() const
    {
        QQuickItem* table = Table();
        return table ? table->mapToScene(QPointF(m_geometry.table.width - 75, -27)).toPoint() : QPoint(1, 1);
    }
    QString HelpText() const
    {
        QObject* label = Window()->findChild<QObject*>(QStringLiteral("toolBarHelpText"));
        return label ? label->property("text").toString() : QStringLiteral("<no help line>");
    }
    // The search field, its focus given as the user gives it: the page's
    // search toggle clicked, the plain field focused.
    QQuickItem* OpenSearch()
    {
        if (m_side == MatrixSide::Plain)
        {
            auto* field = qobject_cast<QQuickItem*>(m_window.Named("benchSearchField"));
            if (field != nullptr)
                field->forceActiveFocus();
            return field;
        }
        auto* toggle = qobject_cast<QQuickItem*>(m_window.Named("matrixLayoutSearchToggle"));
        if (toggle == nullptr)
            return nullptr;
        QTest::mouseClick(Window(), Qt::LeftButton, {},
                          toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2)).toPoint());
        Frame();
        return qobject_cast<QQuickItem*>(m_window.Named("matrixSearchField"));
    }
    // Whether the cell shows itself dimmed by the search.
    bool Dimmed(QQuickItem* cell) const
    {
        if (m_side == MatrixSide::Plain)
            return cell->opacity() < 1;
        auto* veil = cell->findChild<QQuickItem*>(QStringLiteral("fieldButtonSearchVeil"));
        return veil != nullptr && veil->isVisible();
    }
    QString FoundText() const
    {
        QObject* label = m_window.Named("matrixSearchCount");
        return label ? label->property("text").toString() : QString();
    }
    // The page's description of the button in a cell.
    QString Description(QQuickItem* cell) const
    {
        QObject* area = Area();
        QObject* model = area ? qvariant_cast<QObject*>(area->property("buttonsModel")) : nullptr;
        QString text;
        if (model != nullptr)
            QMetaObject::invokeMethod(model, "getButtonDescription", Q_RETURN_ARG(QString, text),
                                      Q_ARG(qulonglong, cell->property("entryPtr").toULongLong()));
        return text;
    }
    MatrixSide Side() const { return m_side; }

    // The items below the table's cells, all levels down.
    double Items() const
    {
        QQuickItem* table = Table();
        auto* content = table ? table->property("contentItem").value<QQuickItem*>() : nullptr;
        return content ? static_cast<double>(CountBelow(*content)) : 0;
    }

private:
    static int CountBelow(const QQuickItem& item)
    {
        int count = 0;
        for (const QQuickItem* child : item.childItems())
            count += 1 + CountBelow(*child);
        return count;
    }

    // After the configuration is loaded: the groups, the layout, the
    // titles its cells show, and the reference's model of them.
    benchsupport::BenchMainWindow::Published Publish(benchsupport::Manager& made)
    {
        std::vector<std::wstring> ids;
        for (DeviceEntry* device : made.manager.GetDevices())
            for (const AbonentEntry& abonent : device->abonents)
                if (ids.size() < kButtons)
                    ids.push_back(abonent.data.abonentId.toStdWString());
        GroupEveryAbonent(made.manager, ids);
        made.manager.OnLayoutCreated(ThousandButtonLayout(ids), true);

        MatrixButtonsTableModel buttons;
        buttons.setIntercomDataManager(&made.manager);
        buttons.setLayoutId(QString::fromWCharArray(kLayoutId));
        if (buttons.rowCount() != kRows || buttons.columnCount() != kColumns)
            m_cells.error = QStringLiteral("the layout's table has %1 x %2 cells")
                                .arg(buttons.rowCount())
                                .arg(buttons.columnCount());
        auto plain = std::make_unique<QStandardItemModel>(kRows, kColumns);
        int grouped = 0;
        for (int row = 0; row < buttons.rowCount(); ++row)
            for (int column = 0; column < buttons.columnCount(); ++column)
            {
                const QModelIndex cell = buttons.index(row, column);
                const QVariant title =
                    buttons.data(cell, static_cast<int>(MatrixButtonsTableModel::Role::AbonentTitleOrId));
                m_cells.titles.push_back(title.toString());
                if (title.isValid())
                    plain->setItem(row, column, new QStandardItem(title.toString()));
                if (!buttons.data(cell, static_cast<int>(MatrixButtonsTableModel::Role::MatrixGroupTitle))
                         .toString()
                         .isEmpty())
                    ++grouped;
            }
        if (m_cells.error.isEmpty() && grouped != kButtons)
            m_cells.error = QStringLiteral("%1 of the %2 buttons are in a group").arg(grouped).arg(kButtons);
        benchsupport::BenchMainWindow::Published published;
        published.emplace_back(QStringLiteral("_bench_plain_model"), std::move(plain));
        return published;
    }

    MatrixSide m_side;
    LayoutCells m_cells;
    TableGeometry m_geometry;
    benchsupport::BenchMainWindow m_window;
    QString m_error;
};

// The search's match as the window's `textFound` makes it (contained,
// case ignored); an empty title never matches.
bool TitleFound(const QString& title)
{
    return !title.isEmpty() && title.toLower().contains(QString::fromLatin1(kSearchText).toLower());
}

using benchsupport::ReadyOrSkip;
using benchsupport::SecondsSince;
using benchsupport::WarningRecorder;

enum Measure
{
    Open = 0,
    Search = 1,
    Hover = 2,
    MeasureCount = 3,
};
const std::array<const char*, MeasureCount> kMeasureNames{"open", "search", "hover"};

struct RoundResult
{
    std::array<double, MeasureCount> seconds{};
    QString error;
};

// Checks of a round, first failure kept.
void Expect(QString& error, bool condition, const QString& what)
{
    if (!condition && error.isEmpty())
        error = what;
}

// One side's round: opened, the search typed, the pointer along a row and
// off it; dropped.
RoundResult Round(MatrixBench& bench)
{
    RoundResult result;
    QString& error = result.error;
    // Keys go to the active window: the two sides' windows take turns.
    bench.Window()->requestActivate();
    Expect(error, QTest::qWaitForWindowActive(bench.Window()), QStringLiteral("the window is never active"));
    auto start = Clock::now();
    bench.Make();
    bench.Relaid();
    result.seconds[Open] = SecondsSince(start);
    QQuickItem* table = bench.Table();
    Expect(error, table != nullptr, QStringLiteral("no table"));
    if (!error.isEmpty())
    {
        bench.Drop();
        return result;
    }
    Expect(error, table->property("rows").toInt() == kRows && table->property("columns").toInt() == kColumns,
           QStringLiteral("the table shows %1 x %2 cells")
               .arg(table->property("rows").toInt())
               .arg(table->property("columns").toInt()));

    QQuickItem* field = bench.OpenSearch();
    Expect(error, field != nullptr && field->hasActiveFocus(), QStringLiteral("the search field has no focus"));
    start = Clock::now();
    for (const char* key = kSearchText; *key != '\0' && error.isEmpty(); ++key)
    {
        QTest::keyClick(bench.Window(), *key);
        bench.Frame();
    }
    result.seconds[Search] = SecondsSince(start);
    const std::vector<QString>& titles = bench.Cells().titles;
    if (error.isEmpty())
    {
        Expect(error, field->property("text").toString() == QLatin1String(kSearchText),
               QStringLiteral("the field holds \"%1\"").arg(field->property("text").toString()));
        for (int column = 0; column < kColumns && error.isEmpty(); ++column)
        {
            QQuickItem* cell = bench.CellAt(kHoverRow, column);
            const QString& title = titles[static_cast<std::size_t>(kHoverRow * kColumns + column)];
            Expect(error, cell != nullptr && bench.Dimmed(cell) != TitleFound(title),
                   QStringLiteral("the cell of \"%1\" is dimmed wrongly").arg(title));
        }
        if (bench.Side() == MatrixSide::Page)
        {
            const auto found = std::count_if(titles.begin(), titles.end(), TitleFound);
            Expect(error, bench.FoundText().endsWith(QStringLiteral(": %1").arg(found)),
                   QStringLiteral("the count reads \"%1\" for %2 found").arg(bench.FoundText()).arg(found));
        }
    }

    // The pointer into this window, off the grid.
    QTest::mouseMove(bench.Window(), bench.OffGrid());
    bench.Frame();
    QString lastHelp;
    start = Clock::now();
    for (int column = 0; column < kColumns && error.isEmpty(); ++column)
    {
        QTest::mouseMove(bench.Window(), bench.CellPoint(kHoverRow, column));
        bench.Frame();
    }
    lastHelp = bench.HelpText();
    QTest::mouseMove(bench.Window(), bench.OffGrid());
    bench.Frame();
    result.seconds[Hover] = SecondsSince(start);
    if (error.isEmpty())
    {
        QQuickItem* last = bench.CellAt(kHoverRow, kColumns - 1);
        const QString expected =
            bench.Side() == MatrixSide::Page
                ? (last ? bench.Description(last) : QString())
                : titles[static_cast<std::size_t>(kHoverRow * kColumns + kColumns - 1)];
        Expect(error, !expected.isEmpty() && lastHelp == expected,
               QStringLiteral("the help line reads \"%1\", not \"%2\"").arg(lastHelp, expected));
        Expect(error, bench.HelpText().isEmpty(),
               QStringLiteral("off the grid the help line still reads \"%1\"").arg(bench.HelpText()));
    }
    if (error.isEmpty())
        error = bench.Error();
    bench.Drop();
    return result;
}

// The page and the plain grid in turn each round, the first of each pair
// alternating. The time is the page's round; the counters give both sides'
// means of each step and the medians of the rounds' ratios.
void MatrixLayoutSideBySide(benchmark::State& state)
{
    WarningRecorder warnings;
    {
        MatrixBench page(MatrixSide::Page);
        MatrixBench plain(MatrixSide::Plain);
        if (!ReadyOrSkip(state, page) || !ReadyOrSkip(state, plain))
            return;
        page.Make();
        page.Relaid();
        const TableGeometry geometry = page.Geometry();
        page.SetGeometry(geometry);
        plain.SetGeometry(geometry);
        page.Drop();
        if (geometry.columnWidth <= 0 || geometry.rowHeight <= 0)
        {
            state.SkipWithError("the page's table has no cell size");
            return;
        }
        std::array<std::array<double, MeasureCount>, 2> sums{};
        std::array<std::vector<double>, MeasureCount> ratios;
        bool pageFirst = true;
        for (auto _ : state)
        {
            std::array<std::array<double, MeasureCount>, 2> seconds{};
            for (int turn = 0; turn < 2; ++turn)
            {
                const int side = (turn == 0) == pageFirst ? 0 : 1;
                const RoundResult result = Round(side == 0 ? page : plain);
                if (!result.error.isEmpty())
                {
                    state.SkipWithError(((side == 0 ? "page: " : "plain: ") + result.error).toStdString().c_str());
                    return;
                }
                seconds[side] = result.seconds;
            }
            pageFirst = !pageFirst;
            double round = 0;
            for (int measure = 0; measure < MeasureCount; ++measure)
            {
                round += seconds[0][measure];
                for (int side = 0; side < 2; ++side)
                    sums[side][measure] += seconds[side][measure];
                ratios[measure].push_back(seconds[0][measure] / seconds[1][measure]);
            }
            state.SetIterationTime(round);
        }
        const double rounds = static_cast<double>(state.iterations());
        for (int measure = 0; measure < MeasureCount; ++measure)
        {
            const std::string name = kMeasureNames[measure];
            state.counters["page_" + name + "_ms"] = 1000 * sums[0][measure] / rounds;
            state.counters["plain_" + name + "_ms"] = 1000 * sums[1][measure] / rounds;
            std::vector<double>& values = ratios[measure];
            std::sort(values.begin(), values.end());
            state.counters[name + "_ratio"] = values.empty() ? 0.0 : values[values.size() / 2];
        }
        const std::vector<QString>& titles = page.Cells().titles;
        state.counters["found"] = static_cast<double>(std::count_if(titles.begin(), titles.end(), TitleFound));
        state.counters["column_width"] = geometry.columnWidth;
        state.counters["row_height"] = geometry.rowHeight;
        for (int side = 0; side < 2; ++side)
        {
            MatrixBench& bench = side == 0 ? page : plain;
            const std::string name = side == 0 ? "page_" : "plain_";
            bench.Make();
            bench.Relaid();
            state.counters[name + "cells_made"] = benchsupport::ItemsMadeIn(bench.Table());
            state.counters[name + "items"] = bench.Items();
            state.counters[name + "still_frame_ms"] = benchsupport::StillFrameMs(bench, 20);
            bench.Drop();
        }
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(MatrixLayoutSideBySide)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// Made until its first frame and the layout it put off to the end of that
// turn are drawn, alone (for a profile). The arg: 0 the page, 1 the plain
// grid.
void MatrixLayoutOpen(benchmark::State& state)
{
    WarningRecorder warnings;
    {
        const auto side = static_cast<MatrixSide>(state.range(0));
        std::unique_ptr<MatrixBench> page = std::make_unique<MatrixBench>(MatrixSide::Page);
        if (!ReadyOrSkip(state, *page))
            return;
        page->Make();
        page->Relaid();
        const TableGeometry geometry = page->Geometry();
        page->Drop();
        if (side == MatrixSide::Plain)
        {
            page.reset();
            page = std::make_unique<MatrixBench>(MatrixSide::Plain);
        }
        page->SetGeometry(geometry);
        if (!benchsupport::TimeOpenings(state, *page))
            return;
        state.counters["cells_made"] = benchsupport::ItemsMadeIn(page->Table());
        state.counters["items"] = page->Items();
        page->Drop();
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(MatrixLayoutOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
} // namespace matrixlayoutbench
} // namespace
