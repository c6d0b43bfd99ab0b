// The System page of the logging area over a system log of 100,000 lines
// of both servers (the test server's seeded page, loaded into the system-log
// model as a request loads it), both panels shown side by side in a
// 1600 x 900 window. Measured, in this order each round:
//   - load: the page's rows replaced by the 100,000 lines (`setJsonData`),
//     both panels' proxies filtered, their tables laid out, scrolled to the
//     end (the panels' auto scroll) and drawn;
//   - append: a pull of the next 1,000 lines appended (`addJsonData`), the
//     tables scrolled to their new last rows and drawn;
//   - typing a text filter: "partner" typed into each panel's filter field,
//     one key event per character, a frame after each;
//   - switching the level filter: both panels' level boxes from
//     "5 Everything" to "2 Connection status", drawn.
// The filters' check boxes are switched on beforehand (which filters
// nothing while the fields are empty and the level is "Everything"); the
// text filter is emptied before the level switch, and the page emptied
// (an empty page loaded, both tables moved to their tops) before the next
// round's load, neither timed.
//
// Reference in the same run, in turn with the page each round: for each
// server a plain TableView of text cells at its panel's table's place and
// column widths, over a QSortFilterProxyModel (text over all columns, case
// blind, and a level bound) over a QStandardItemModel of that server's
// lines: loaded by parsing the same text with QJsonDocument into a fresh
// model per server that the proxy then takes, appended in one insertion
// per server, scrolled to the end whenever its rows change (at once, as
// the page's tables), with a plain
// TextField per server that sets the proxy's fixed filter text as it is
// typed into. The figures that matter are the ratios of each step (target:
// at most 3).
//
// To tell apart where the time goes, the steps without any view: the
// system-log model's load and append alone, with the two panels' sort
// models over it, and the reference's parse and fill alone.
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing):
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 3 admin_gui_bench
//          --benchmark_filter=SystemLogPage

#include "BenchQmlView.h"
#include "LargestDataManager.h"
#include "ManualTime.h"
#include "WarningRecorder.h"

#include "gen_model/LogPages.h"
#include "logs/SystemLogModel.h"
#include "logs/SystemLogSortModel.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QVariant>
#include <QtGui/QStandardItemModel>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace
{
namespace systemlogpagebench
{
using namespace OrvAdmin::Ui;

constexpr std::uint64_t kSystemLogBenchSeed = 84;
constexpr std::size_t kSystemLogBenchRows = 100000;
constexpr std::size_t kSystemLogBenchPullRows = 1000;
constexpr int kSwitchedLevel = 2; // "2 Connection status"
constexpr int kEveryLevel = 5;
const char* const kTypedFilter = "partner";
// The plain model's role of a line's level (on its first column).
constexpr int kPlainLevelRole = Qt::UserRole + 1;

// The steps of a round.
enum SystemLogStep
{
    Load = 0,
    Append = 1,
    Type = 2,
    Level = 3,
    StepCount = 4,
};
const std::array<const char*, StepCount> kStepNames{"load", "append", "type", "level"};

// The page of 100,000 lines and the pull of the 1,000 lines after them
// (the first 100,000 lines of one generated page of 101,000, so the pull's
// lines are newer and new to the model), an empty page, the system-log
// model, the bridge it warns through and the settings folder the page
// keeps its layout in (never the user's), made once.
struct SystemLogBenchTexts
{
    SystemLogBenchTexts()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Velmora-Soft"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvanel Administrator"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, made.folder.path());
        for (QObject* object : std::initializer_list<QObject*>{&systemLog, &made.bridge})
            QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        const QJsonArray all =
            QJsonDocument::fromJson(QByteArray::fromStdString(testserver::gen::MakeSystemLogPage(
                                        kSystemLogBenchSeed, kSystemLogBenchRows + kSystemLogBenchPullRows)))
                .object()
                .value(QStringLiteral("Logs"))
                .toArray();
        QJsonArray first;
        QJsonArray pulled;
        for (qsizetype row = 0; row < all.size(); ++row)
            (static_cast<std::size_t>(row) < kSystemLogBenchRows ? first : pulled).append(all.at(row));
        page = PageText(first);
        pull = PageText(pulled);
        empty = PageText(QJsonArray());
    }
    static QString PageText(const QJsonArray& rows)
    {
        return QString::fromUtf8(
            QJsonDocument(QJsonObject{{QStringLiteral("Logs"), rows}}).toJson(QJsonDocument::Compact));
    }

    benchsupport::Manager made;
    SystemLogModel systemLog{&made.bridge};
    QString page;
    QString pull;
    QString empty;
};

SystemLogBenchTexts& Texts()
{
    static SystemLogBenchTexts* texts = new SystemLogBenchTexts;
    return *texts;
}

// The reference's proxy: Qt's fixed-text filter over every column, case
// blind, and the lines up to a level.
class PlainLogFilter : public QSortFilterProxyModel
{
public:
    PlainLogFilter()
    {
        setFilterKeyColumn(-1);
        setFilterCaseSensitivity(Qt::CaseInsensitive);
    }
    void SetMaxLevel(int level)
    {
        if (level == m_maxLevel)
            return;
        m_maxLevel = level;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override
    {
        if (sourceModel()->index(source_row, 0, source_parent).data(kPlainLevelRole).toInt() > m_maxLevel)
            return false;
        return QSortFilterProxyModel::filterAcceptsRow(source_row, source_parent);
    }

private:
    int m_maxLevel = kEveryLevel;
};

// A page's lines as the reference reads them: per server (0 for A, 1 for
// B), the rows of text items (the time as the service wrote it, the
// message), the level on the first.
using PlainRows = std::array<std::vector<QList<QStandardItem*>>, 2>;
PlainRows ReadPlainRows(const QString& text)
{
    PlainRows rows;
    const QJsonArray lines = QJsonDocument::fromJson(text.toUtf8()).object().value(QStringLiteral("Logs")).toArray();
    for (const QJsonValue& value : lines)
    {
        const QJsonObject line = value.toObject();
        auto* time = new QStandardItem(line.value(QStringLiteral("EventTimestamp")).toString());
        time->setData(line.value(QStringLiteral("Level")).toInt(), kPlainLevelRole);
        auto* message = new QStandardItem(line.value(QStringLiteral("Message")).toString());
        const int server = line.value(QStringLiteral("ServerRole")).toString() == QLatin1String("B") ? 1 : 0;
        rows[static_cast<std::size_t>(server)].push_back({time, message});
    }
    return rows;
}

// The reference's models, one per server.
struct PlainModels
{
    PlainModels()
    {
        for (std::size_t server = 0; server < 2; ++server)
        {
            models[server] = std::make_unique<QStandardItemModel>(0, 2);
            filters[server].setSourceModel(models[server].get());
            QQmlEngine::setObjectOwnership(&filters[server], QQmlEngine::CppOwnership);
        }
    }
    // Fresh models of the page's lines, which the proxies take.
    void Load(const QString& text)
    {
        PlainRows rows = ReadPlainRows(text);
        for (std::size_t server = 0; server < 2; ++server)
        {
            auto model = std::make_unique<QStandardItemModel>(0, 2);
            for (QList<QStandardItem*>& row : rows[server])
                model->appendRow(row);
            filters[server].setSourceModel(model.get());
            models[server] = std::move(model);
        }
    }
    // The page's lines after the held ones: per server one insertion of
    // the rows, then their cells, then one change of them all.
    void Append(const QString& text)
    {
        PlainRows rows = ReadPlainRows(text);
        for (std::size_t server = 0; server < 2; ++server)
        {
            QStandardItemModel& model = *models[server];
            const int count = static_cast<int>(rows[server].size());
            if (count == 0)
                continue;
            const int first = model.rowCount();
            model.insertRows(first, count);
            model.blockSignals(true);
            for (int row = 0; row < count; ++row)
                for (int column = 0; column < 2; ++column)
                    model.setItem(first + row, column, rows[server][static_cast<std::size_t>(row)][column]);
            model.blockSignals(false);
            Q_EMIT model.dataChanged(model.index(first, 0), model.index(first + count - 1, 1));
        }
    }
    void SetMaxLevel(int level)
    {
        for (PlainLogFilter& filter : filters)
            filter.SetMaxLevel(level);
    }

    std::array<std::unique_ptr<QStandardItemModel>, 2> models;
    std::array<PlainLogFilter, 2> filters;
};

// The window's root: the members of the main window the page reads, a
// stand-in for the tab area's service chooser (`url_combobox`, which the
// page finds by name) and the view (`%1`, a component).
const char* const kSystemLogHostQml = R"(
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: window
    width: 1600
    height: 900
    palette: Style.palette
    readonly property Item contentItem: window
    readonly property QtObject generalSettings: QtObject { property bool autoApplyChanges: false }
    property bool shown: true
    readonly property Item view: loader.item
    signal resetSelection()
    ComboBox {
        id: url_combobox
        visible: false
        textRole: "text"
        valueRole: "url"
        model: [{ "text": "http://127.0.0.1:9", "url": "http://127.0.0.1:9" }]
    }
    Loader {
        id: loader
        anchors.fill: parent
        active: window.shown
        sourceComponent: %1
    }
}
)";

const char* const kSystemLogPageView = R"(Component {
        SystemLogsArea {}
    })";

// One server's plain table (`%1`: 0 or 1) at its panel's table's place and
// size (`%2` .. `%5`) with the panel's column widths (`%6`), its filter
// field above it.
const char* const kSystemLogPlainPanel = R"(
            TextField {
                objectName: "plainFilter%1"
                x: %2
                y: Math.max(0, %3 - 34)
                width: 175
                onTextChanged: _plain_filter_%1.setFilterFixedString(text)
            }
            TableView {
                id: plain_table_%1
                objectName: "plainTable%1"
                readonly property var widths: %6
                x: %2
                y: %3
                width: %4
                height: %5
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                rowSpacing: 1
                columnSpacing: 1
                // Jumps to the end, as the page's table does.
                animate: false
                columnWidthProvider: column => plain_table_%1.widths[column] ?? 100
                model: _plain_filter_%1
                delegate: Text {
                    required property var display
                    topPadding: 3
                    bottomPadding: 4
                    font.pixelSize: Style.tableTextPixelSize
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: display === undefined ? "" : String(display)
                }
                onRowsChanged: Qt.callLater(plain_table_%1.toEnd)
                function toEnd() {
                    if (plain_table_%1.rows > 0)
                        plain_table_%1.positionViewAtRow(plain_table_%1.rows - 1, TableView.AlignBottom)
                }
            }
)";

// Where a panel's table (its scrolling part) lies and the widths it gave
// its columns.
struct PanelGeometry
{
    benchsupport::ItemPlace place;
    QList<double> columnWidths;
};
using PanelsGeometry = std::array<PanelGeometry, 2>;

class SystemLogBench : public benchsupport::ShownViewBench
{
public:
    // The page when `plain` is null, else the reference over those models.
    explicit SystemLogBench(PlainModels* plain = nullptr, const PanelsGeometry& geometry = {})
        : ShownViewBench(HostQml(plain != nullptr, geometry),
                         plain ? QStringLiteral("SystemLogPlain") : QStringLiteral("SystemLogPage"),
                         {{"_system_log_model", &Texts().systemLog},
                          {"_qml_bridge", &Texts().made.bridge},
                          {"_plain_filter_0", plain ? static_cast<QObject*>(&plain->filters[0]) : nullptr},
                          {"_plain_filter_1", plain ? static_cast<QObject*>(&plain->filters[1]) : nullptr}},
                         QSize(1600, 900)),
          m_plain(plain)
    {
        if (!m_view.Error().isEmpty())
            return;
        Relaid();
        for (int server = 0; server < 2; ++server)
            if (Table(server) == nullptr || Field(server) == nullptr)
                m_error = QStringLiteral("the view has no table or filter field for server %1").arg(server);
        if (m_error.isEmpty() && m_plain == nullptr)
        {
            // The filters on, filtering nothing yet.
            for (const char* check : {"textFilterCheck", "levelFilterCheck"})
                for (int server = 0; server < 2; ++server)
                    if (QQuickItem* box = InPanel(server, check))
                        box->setProperty("checked", true);
            Relaid();
        }
    }

    // The filter fields take typed keys only in the active window, and
    // the other side's window takes the activation when it is made.
    bool Activate()
    {
        m_view.Window().requestActivate();
        return QTest::qWaitForWindowActive(&m_view.Window());
    }
    QQuickItem* InPanel(int server, const char* name) const
    {
        QQuickItem* panel = InView(QString::fromLatin1(server == 0 ? "leftPanel" : "rightPanel"));
        return panel ? panel->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
    }
    // The scrolling part of a server's table.
    QQuickItem* Table(int server) const
    {
        return m_plain ? InView(QStringLiteral("plainTable%1").arg(server)) : InPanel(server, "statisticsTableView");
    }
    QQuickItem* Field(int server) const
    {
        return m_plain ? InView(QStringLiteral("plainFilter%1").arg(server)) : InPanel(server, "textFilter");
    }
    int Rows(int server) const
    {
        QQuickItem* table = Table(server);
        return table ? table->property("rows").toInt() : 0;
    }
    int AllRows() const { return Rows(0) + Rows(1); }
    // Whether both tables show their last rows.
    bool AtEnd() const
    {
        for (int server = 0; server < 2; ++server)
        {
            QQuickItem* table = Table(server);
            const int rows = Rows(server);
            if (table == nullptr || (rows > 0 && table->property("bottomRow").toInt() != rows - 1))
                return false;
        }
        return true;
    }
    PanelsGeometry Geometry() const
    {
        PanelsGeometry geometry;
        for (int server = 0; server < 2; ++server)
        {
            QQuickItem* table = Table(server);
            geometry[server].place = benchsupport::PlaceOf(table, m_view.Root());
            const int columns = table ? table->property("columns").toInt() : 0;
            for (int column = 0; column < columns; ++column)
            {
                double width = 0;
                QMetaObject::invokeMethod(table, "columnWidth", Q_RETURN_ARG(qreal, width), Q_ARG(int, column));
                geometry[server].columnWidths.push_back(width);
            }
        }
        return geometry;
    }

    void LoadText(const QString& text)
    {
        if (m_plain)
            m_plain->Load(text);
        else
            (void)Texts().systemLog.setJsonData(text);
        Relaid();
    }
    // No rows, both tables at their tops: a table emptied keeps its place,
    // and a table laid out again far from its rows' place finds its rows
    // row by row.
    void Empty()
    {
        LoadText(Texts().empty);
        for (int server = 0; server < 2; ++server)
            Table(server)->setProperty("contentY", 0);
        Relaid();
    }
    void AppendText(const QString& text)
    {
        if (m_plain)
            m_plain->Append(text);
        else
            (void)Texts().systemLog.addJsonData(text);
        Relaid();
    }
    // Typed into each server's field, a frame after each key.
    void TypeFilter(const QString& text)
    {
        for (int server = 0; server < 2; ++server)
        {
            QQuickItem* field = Field(server);
            field->forceActiveFocus();
            for (const QChar character : text)
            {
                QTest::sendKeyEvent(QTest::Click, &m_view.Window(), Qt::Key_unknown, QString(character),
                                    Qt::NoModifier);
                Frame();
            }
        }
        Frame();
    }
    void ClearFilter()
    {
        for (int server = 0; server < 2; ++server)
            Field(server)->setProperty("text", QString());
        Relaid();
    }
    void SetLevel(int level)
    {
        if (m_plain)
            m_plain->SetMaxLevel(level);
        else
            for (int server = 0; server < 2; ++server)
                InPanel(server, "levelFilter")->setProperty("currentIndex", level);
        Relaid();
    }

private:
    static QString HostQml(bool plain, const PanelsGeometry& geometry)
    {
        QString view = QString::fromUtf8(kSystemLogPageView);
        if (plain)
        {
            QString panels;
            for (int server = 0; server < 2; ++server)
            {
                QJsonArray widths;
                for (const double width : geometry[server].columnWidths)
                    widths.append(width);
                const benchsupport::ItemPlace& place = geometry[server].place;
                panels += QString::fromUtf8(kSystemLogPlainPanel)
                              .arg(server)
                              .arg(place.place.x())
                              .arg(place.place.y())
                              .arg(place.width)
                              .arg(place.height)
                              .arg(QString::fromUtf8(QJsonDocument(widths).toJson(QJsonDocument::Compact)));
            }
            view = QStringLiteral("Component {\n        Item {%1        }\n    }").arg(panels);
        }
        return QString::fromUtf8(kSystemLogHostQml).arg(view);
    }

    PlainModels* m_plain;
};

// The page's panels' geometry with all lines loaded, learnt once from a
// page made for it.
const PanelsGeometry& PageGeometry()
{
    static const PanelsGeometry geometry = []
    {
        SystemLogBench page;
        page.LoadText(Texts().page);
        page.AppendText(Texts().pull);
        const PanelsGeometry learnt = page.Geometry();
        page.Empty();
        return learnt;
    }();
    return geometry;
}

// One round's steps on one side; their seconds, or an error in `error`.
std::array<double, StepCount> RunRound(SystemLogBench& bench, std::array<int, 2>& filteredRows, QString& error)
{
    std::array<double, StepCount> seconds{};
    const QString filter = QString::fromLatin1(kTypedFilter);
    bench.Empty();
    if (!bench.Activate())
        error = QStringLiteral("the window never becomes active");

    auto start = std::chrono::steady_clock::now();
    bench.LoadText(Texts().page);
    seconds[Load] = benchsupport::SecondsSince(start);
    if (bench.AllRows() != static_cast<int>(kSystemLogBenchRows) || !bench.AtEnd())
        error = QStringLiteral("%1 rows after the load, at the end: %2").arg(bench.AllRows()).arg(bench.AtEnd());

    start = std::chrono::steady_clock::now();
    bench.AppendText(Texts().pull);
    seconds[Append] = benchsupport::SecondsSince(start);
    if (bench.AllRows() != static_cast<int>(kSystemLogBenchRows + kSystemLogBenchPullRows) || !bench.AtEnd())
        error = QStringLiteral("%1 rows after the pull, at the end: %2").arg(bench.AllRows()).arg(bench.AtEnd());

    start = std::chrono::steady_clock::now();
    bench.TypeFilter(filter);
    seconds[Type] = benchsupport::SecondsSince(start);
    filteredRows[0] = bench.AllRows();
    if (bench.Field(0)->property("text").toString() != filter)
        error = QStringLiteral("the typed filter reads \"%1\"").arg(bench.Field(0)->property("text").toString());
    bench.ClearFilter();

    start = std::chrono::steady_clock::now();
    bench.SetLevel(kSwitchedLevel);
    seconds[Level] = benchsupport::SecondsSince(start);
    filteredRows[1] = bench.AllRows();
    bench.SetLevel(kEveryLevel);
    return seconds;
}

using benchsupport::ReadyOrSkip;
using benchsupport::WarningRecorder;

// The page and the reference in turn each round, the first of each pair
// alternating; each side runs a whole round of steps. The time is the
// page's round; the counters give both sides' means of each step and the
// medians of the rounds' ratios, and the rows each side showed after the
// text and the level filter (which must agree).
void SystemLogPageSideBySide(benchmark::State& state)
{
    (void)Texts();
    WarningRecorder warnings;
    {
        const PanelsGeometry& geometry = PageGeometry();
        PlainModels plainModels;
        SystemLogBench page;
        SystemLogBench plain(&plainModels, geometry);
        if (!ReadyOrSkip(state, page) || !ReadyOrSkip(state, plain))
            return;
        std::array<std::array<double, StepCount>, 2> sums{};
        std::array<std::vector<double>, StepCount> ratios;
        std::array<std::array<int, 2>, 2> filtered{};
        bool pageFirst = true;
        for (auto _ : state)
        {
            std::array<std::array<double, StepCount>, 2> seconds{};
            for (int turn = 0; turn < 2; ++turn)
            {
                const int side = (turn == 0) == pageFirst ? 0 : 1;
                QString error;
                seconds[side] = RunRound(side == 0 ? page : plain, filtered[side], error);
                if (!error.isEmpty())
                {
                    state.SkipWithError(((side == 0 ? "page: " : "plain: ") + error).toStdString().c_str());
                    return;
                }
            }
            pageFirst = !pageFirst;
            double round = 0;
            for (int step = 0; step < StepCount; ++step)
            {
                round += seconds[0][step];
                for (int side = 0; side < 2; ++side)
                    sums[side][step] += seconds[side][step];
                ratios[step].push_back(seconds[0][step] / seconds[1][step]);
            }
            state.SetIterationTime(round);
        }
        if (filtered[0] != filtered[1])
        {
            state.SkipWithError(QStringLiteral("filtered rows differ: page %1 and %2, plain %3 and %4")
                                    .arg(filtered[0][0])
                                    .arg(filtered[0][1])
                                    .arg(filtered[1][0])
                                    .arg(filtered[1][1])
                                    .toStdString()
                                    .c_str());
            return;
        }
        const double rounds = static_cast<double>(state.iterations());
        for (int step = 0; step < StepCount; ++step)
        {
            std::vector<double>& values = ratios[step];
            std::sort(values.begin(), values.end());
            const std::string name = kStepNames[step];
            state.counters["page_" + name + "_ms"] = 1000 * sums[0][step] / rounds;
            state.counters["plain_" + name + "_ms"] = 1000 * sums[1][step] / rounds;
            state.counters[name + "_ratio"] = values.empty() ? 0.0 : values[values.size() / 2];
        }
        state.counters["text_filtered_rows"] = filtered[0][0];
        state.counters["level_filtered_rows"] = filtered[0][1];
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(SystemLogPageSideBySide)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The steps without a view, each load ending with the proxies' row
// counts (which make them filter, as a view's first look does). The arg:
// 0 the system-log model alone, 1 the model with the two panels' sort
// models over it (one per server, the page's columns, level filter and
// text as the panels set them), 2 the reference's models (emptied before
// each load, as in the side-by-side rounds).
void SystemLogPageModelsOnly(benchmark::State& state)
{
    (void)Texts();
    SystemLogModel model(&Texts().made.bridge);
    std::array<std::unique_ptr<SystemLogSortModel>, 2> proxies;
    PlainModels plain;
    const int kind = static_cast<int>(state.range(0));
    if (kind == 1)
        for (int server = 0; server < 2; ++server)
        {
            proxies[server] = std::make_unique<SystemLogSortModel>();
            proxies[server]->setSourceSystemLogModel(&model);
            proxies[server]->setServerRoleFilter(server == 0 ? OrvanelCommon::Ui::ServerRedundancyRole::A
                                                             : OrvanelCommon::Ui::ServerRedundancyRole::B);
            proxies[server]->setColumnsFilter(QSet<int>{static_cast<int>(SystemLogModelRole::EventTimestamp),
                                                        static_cast<int>(SystemLogModelRole::Message)});
        }
    const QString filter = QString::fromLatin1(kTypedFilter);
    std::array<double, StepCount> sums{};
    for (auto _ : state)
    {
        std::array<double, StepCount> seconds{};
        if (kind == 2)
        {
            plain.Load(Texts().empty);
            auto start = std::chrono::steady_clock::now();
            plain.Load(Texts().page);
            for (PlainLogFilter& proxy : plain.filters)
                benchmark::DoNotOptimize(proxy.rowCount());
            seconds[Load] = benchsupport::SecondsSince(start);
            start = std::chrono::steady_clock::now();
            plain.Append(Texts().pull);
            seconds[Append] = benchsupport::SecondsSince(start);
            start = std::chrono::steady_clock::now();
            for (PlainLogFilter& proxy : plain.filters)
                for (qsizetype length = 1; length <= filter.size(); ++length)
                    proxy.setFilterFixedString(filter.left(length));
            seconds[Type] = benchsupport::SecondsSince(start);
            for (PlainLogFilter& proxy : plain.filters)
                proxy.setFilterFixedString(QString());
            start = std::chrono::steady_clock::now();
            plain.SetMaxLevel(kSwitchedLevel);
            seconds[Level] = benchsupport::SecondsSince(start);
            plain.SetMaxLevel(kEveryLevel);
        }
        else
        {
            (void)model.setJsonData(Texts().empty);
            auto start = std::chrono::steady_clock::now();
            (void)model.setJsonData(Texts().page);
            for (const auto& proxy : proxies)
                if (proxy)
                    benchmark::DoNotOptimize(proxy->rowCount());
            seconds[Load] = benchsupport::SecondsSince(start);
            start = std::chrono::steady_clock::now();
            (void)model.addJsonData(Texts().pull);
            seconds[Append] = benchsupport::SecondsSince(start);
            if (kind == 1)
            {
                start = std::chrono::steady_clock::now();
                for (const auto& proxy : proxies)
                    for (qsizetype length = 1; length <= filter.size(); ++length)
                        proxy->setFilterText(filter.left(length));
                seconds[Type] = benchsupport::SecondsSince(start);
                for (const auto& proxy : proxies)
                    proxy->setFilterText(QString());
                start = std::chrono::steady_clock::now();
                for (const auto& proxy : proxies)
                    proxy->setLogLevelFilter(static_cast<OrvanelCommon::Ui::DbgLevel>(kSwitchedLevel));
                seconds[Level] = benchsupport::SecondsSince(start);
                for (const auto& proxy : proxies)
                    proxy->setLogLevelFilter(OrvanelCommon::Ui::DbgLevel::Everything);
            }
        }
        double round = 0;
        for (int step = 0; step < StepCount; ++step)
        {
            round += seconds[step];
            sums[step] += seconds[step];
        }
        state.SetIterationTime(round);
    }
    const double rounds = static_cast<double>(state.iterations());
    for (int step = 0; step < StepCount; ++step)
        state.counters[std::string(kStepNames[step]) + "_ms"] = 1000 * sums[step] / rounds;
}
BENCHMARK(SystemLogPageModelsOnly)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
} // namespace systemlogpagebench
} // namespace
