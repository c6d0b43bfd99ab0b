#pragma once
// What the benchmarks of a page with one large table share: the window's
// root standing in for the main window, the page and its plain reference
// made and dropped by that root, where the page's table lies (for the plain
// table made at its place), a round's opening and scroll, and the page and
// the plain table in turn each round with their counters.

#include "BenchQmlView.h"
#include "ManualTime.h"
#include "PageRounds.h"
#include "WarningRecorder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace benchsupport
{
// The program's names, with its stored settings (the pages' layouts) in
// `folder`, never the user's; and `objects` owned by the benchmark, not by
// the QML engines that read them.
inline void UseBenchSettings(const QString& folder, std::initializer_list<QObject*> objects)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora-Soft"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvanel Administrator"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    for (QObject* object : objects)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
}

// The main window's members a table page and its table's settings read.
constexpr const char* kTablePageMembers = R"(    readonly property var defaultTableTextWidths: ({})
    signal resetSelection()
    function columnRolesListToStringList(roles: var): var { return Array.from(roles ?? []).map(role => String(role)) }
    function stringListToColumnRolesList(names: var): var { return Array.from(names ?? []).map(name => Number(name)) }
)";

// The window's root, `width` pixels wide: the main window's members every
// page reads and `members` (whole lines) the page adds, below `imports`
// (whole lines); the view (`view`, a component) made while `shown`; and the
// plain cell (`plainCell`, the component's one item), which the page with
// plain cells swaps in.
inline QString TablePageHostQml(int width, const QString& imports, const QString& members, const QString& plainCell,
                                const QString& view)
{
    return QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import admin.gui
%1
Item {
    id: window
    width: %2
    height: 900
    palette: Style.palette
    readonly property Item contentItem: window
    readonly property QtObject generalSettings: QtObject { property bool autoApplyChanges: false }
    property bool shown: true
    readonly property Item view: loader.item
%3    readonly property Component plainCell: Component {
%4    }
    Loader {
        id: loader
        anchors.fill: parent
        active: window.shown
        sourceComponent: %5
    }
}
)")
        .arg(imports, QString::number(width), members, plainCell, view);
}

// A view's QML with its place (`%1` .. `%4`: x, y, width, height) filled in;
// the caller fills in what follows.
inline QString PlacedQml(const char* qml, const ItemPlace& place)
{
    return QString::fromUtf8(qml).arg(place.place.x()).arg(place.place.y()).arg(place.width).arg(place.height);
}

// Numbers as a JSON list, as a QML array's text.
inline QString JsonNumbers(const QList<double>& numbers)
{
    QJsonArray list;
    for (const double number : numbers)
        list.append(number);
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// Where the page's table (its scrolling part) lies, its spacings and the
// widths it gave its columns: what a plain table at its place takes over.
struct TableGeometry
{
    ItemPlace table;
    double rowSpacing = 0;
    double columnSpacing = 0;
    QList<double> columnWidths;
};

// A page or its plain reference over one table, made and dropped by the
// root's `shown` flag. A benchmark derives from it and says where its view's
// table is.
class TablePageBench : public ShownViewBench
{
public:
    // `plainCells`: the page's table gets the root's plain cell whenever the
    // page is made.
    TablePageBench(const QString& qml, const QString& name,
                   std::initializer_list<std::pair<const char*, QObject*>> contextNames, QSize size, bool plainCells)
        : ShownViewBench(qml, name, contextNames, size), m_plainCells(plainCells)
    {
    }
    virtual ~TablePageBench() = default;
    TablePageBench(const TablePageBench&) = delete;
    TablePageBench& operator=(const TablePageBench&) = delete;

    // The scrolling part of the view's table, or null.
    virtual QQuickItem* Table() const = 0;

    bool PlainCells() const { return m_plainCells; }
    void Make()
    {
        ShownViewBench::Make();
        if (m_plainCells)
            if (QQuickItem* table = Table())
                table->setProperty("delegate", m_view.Root()->property("plainCell"));
    }
    int Rows() const
    {
        QQuickItem* table = Table();
        return table ? table->property("rows").toInt() : 0;
    }
    int BottomRow() const
    {
        QQuickItem* table = Table();
        return table ? table->property("bottomRow").toInt() : -1;
    }
    double CellsMade() const { return ItemsMadeIn(Table()); }
    TableGeometry Geometry() const
    {
        TableGeometry geometry;
        QQuickItem* table = Table();
        geometry.table = PlaceOf(table, m_view.Root());
        if (table == nullptr)
            return geometry;
        geometry.rowSpacing = table->property("rowSpacing").toDouble();
        geometry.columnSpacing = table->property("columnSpacing").toDouble();
        const int columns = table->property("columns").toInt();
        for (int column = 0; column < columns; ++column)
        {
            double width = 0;
            QMetaObject::invokeMethod(table, "columnWidth", Q_RETURN_ARG(qreal, width), Q_ARG(int, column));
            geometry.columnWidths.push_back(width);
        }
        return geometry;
    }

protected:
    // The first checks of a made view: false, with the error, when the data
    // (`dataError`) or the window could not be made or the view has no
    // table; otherwise the view is drawn and relaid.
    bool Opened(const QString& dataError)
    {
        if (!dataError.isEmpty())
        {
            m_error = dataError;
            return false;
        }
        if (!m_view.Error().isEmpty())
            return false;
        Relaid();
        if (Table() != nullptr)
            return true;
        m_error = QStringLiteral("the view has no table");
        return false;
    }

private:
    bool m_plainCells;
};

// `bench` as a round finds it: the page with plain cells made again, so that
// it has them from its first layout on.
template <class Bench> std::unique_ptr<Bench> PlainCellsFromTheStart(std::unique_ptr<Bench> bench)
{
    if (bench->PlainCells() && bench->Error().isEmpty())
    {
        bench->Drop();
        bench->Make();
        bench->Relaid();
    }
    return bench;
}

// A round's opening: made and relaid; its seconds. `error` is set when the
// table does not show `rows`.
template <class Bench> double TimeOpening(Bench& bench, int rows, QString& error)
{
    const auto start = std::chrono::steady_clock::now();
    bench.Make();
    bench.Relaid();
    const double seconds = SecondsSince(start);
    if (bench.Rows() != rows)
        error = QStringLiteral("the opened table shows %1 rows").arg(bench.Rows());
    return seconds;
}

// A round's scroll from the top to the end page by page, each page drawn by
// `frame`, unless the round already failed; its seconds, the pages in
// `pages`. `error` is set when it did not end at the last of `rows`.
template <class Bench, class Frame>
double TimeScrollToEnd(Bench& bench, int rows, int& pages, QString& error, Frame&& frame)
{
    QQuickItem* table = bench.Table();
    const auto start = std::chrono::steady_clock::now();
    if (table != nullptr && error.isEmpty())
        pages = ContentScrollToEnd(*table, frame);
    const double seconds = SecondsSince(start);
    if (error.isEmpty() && bench.BottomRow() != rows - 1)
        error = QStringLiteral("the scroll to the end stopped at row %1").arg(bench.BottomRow());
    return seconds;
}

// The end of a round: the view's own error, unless the round failed first,
// and the view dropped.
template <class Bench> void EndRound(Bench& bench, QString& error)
{
    if (error.isEmpty())
        error = bench.Error();
    bench.Drop();
}

// One side's round of `Measures` steps: the seconds of each and the pages of
// its scroll; an error of the side when a step failed.
template <std::size_t Measures> struct PageRound
{
    std::array<double, Measures> seconds{};
    int pages = 0;
    QString error;
};

inline double MedianOf(std::vector<double>& values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The measured view and the plain table in turn each round, the first of
// each pair alternating (the machine's speed drifts, so a pair compares one
// moment): `round(bench)` runs one side's round and returns its PageRound
// (or a record derived from it), and `rounds(results)` is given both sides'
// records of each round (the measured view's first). The time is the
// measured view's round; the counters give both sides' means of each step
// (`names`), the medians of the rounds' ratios and the pages. False, the
// benchmark skipped, when a side could not be measured.
template <class Bench, std::size_t Measures, class Round, class Rounds>
bool TimePageRounds(benchmark::State& state, Bench& measured, Bench& plain,
                    const std::array<const char*, Measures>& names, Round&& round, Rounds&& rounds)
{
    if (!ReadyOrSkip(state, measured) || !ReadyOrSkip(state, plain))
        return false;
    measured.Drop();
    plain.Drop();
    std::array<std::array<double, Measures>, 2> sums{};
    std::array<std::vector<double>, Measures> ratios;
    std::array<int, 2> pages{};
    bool measuredFirst = true;
    for (auto _ : state)
    {
        std::array<decltype(round(measured)), 2> results{};
        for (int turn = 0; turn < 2; ++turn)
        {
            const int side = (turn == 0) == measuredFirst ? 0 : 1;
            results[side] = round(side == 0 ? measured : plain);
            if (!results[side].error.isEmpty())
            {
                state.SkipWithError(((side == 0 ? "view: " : "plain: ") + results[side].error).toStdString().c_str());
                return false;
            }
            pages[side] = results[side].pages;
        }
        measuredFirst = !measuredFirst;
        rounds(results);
        double time = 0;
        for (std::size_t measure = 0; measure < Measures; ++measure)
        {
            time += results[0].seconds[measure];
            for (int side = 0; side < 2; ++side)
                sums[side][measure] += results[side].seconds[measure];
            ratios[measure].push_back(results[0].seconds[measure] / results[1].seconds[measure]);
        }
        state.SetIterationTime(time);
    }
    const double count = static_cast<double>(state.iterations());
    for (std::size_t measure = 0; measure < Measures; ++measure)
    {
        const std::string name = names[measure];
        state.counters["view_" + name + "_ms"] = 1000 * sums[0][measure] / count;
        state.counters["plain_" + name + "_ms"] = 1000 * sums[1][measure] / count;
        state.counters[name + "_ratio"] = MedianOf(ratios[measure]);
    }
    state.counters["pages"] = pages[0];
    state.counters["plain_pages"] = pages[1];
    return true;
}

// The cells `bench` holds once made and relaid, and its frame with nothing
// changed (the mean of `frames`), as counters named after `prefix`; dropped
// again.
template <class Bench> void CountMadeView(benchmark::State& state, Bench& bench, const std::string& prefix, int frames)
{
    bench.Make();
    bench.Relaid();
    state.counters[prefix + "cells_made"] = bench.CellsMade();
    state.counters[prefix + "still_frame_ms"] = StillFrameMs(bench, frames);
    bench.Drop();
}

// The openings of the view `make()` returns (a unique_ptr) by TimeOpenings,
// with the rows its table shows and the cells it made as counters; then
// `opened(bench)` is given the view, made and relaid, for what it adds. Any
// warning printed meanwhile fails the benchmark.
template <class Make, class Opened> void TimeTableOpenings(benchmark::State& state, Make&& make, Opened&& opened)
{
    WarningRecorder warnings;
    {
        const auto bench = make();
        if (!TimeOpenings(state, *bench))
            return;
        state.counters["rows"] = bench->Rows();
        state.counters["cells_made"] = bench->CellsMade();
        opened(*bench);
    }
    WarningRecorder::CleanOrFail(state);
}
} // namespace benchsupport
