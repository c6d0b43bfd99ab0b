// The debug-log view (800 x 600, its own close button hidden as its host
// shows it) over the real view model holding 10,000 records fed through
// its sniffer by a synchronous debug log: (a) filtering by a substring (the
// filter field's text set as one typed key sets it, then one frame; the
// filter is cleared between rounds, untimed) and (b) scrolling the record
// list from the top to the end, page by page, each page drawn. Reference in
// the same run, in pairs with the measured view (the first of each pair
// alternating): a plain ListView with a Text of the display role per row
// over a second view model of the same records, at the view's list's size,
// given the same steps (its filter string set on the view model). The
// figures that matter are the ratios of the two (target: at most 1.5). To
// tell apart where the time goes, the same plain list with the view's row
// (a read-only word-wrapping TextArea) or with a word-wrapping Text per row
// is measured against the plain one too.
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing unless the environment names others):
//      taskset -c 6 admin_gui_bench --benchmark_filter=DebugLogArea
//
// The latest figures: bench/RESULTS.md.

#include "BenchQmlView.h"
#include "ManualTime.h"
#include "PageRounds.h"
#include "WarningRecorder.h"

#include "EnvTestDebugLog.h"
#include "SynchronousDebugLog.h"
#include "qtsupport/UiDebugLogSniffer.h"
#include "qtsupport/UiDebugLogger.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

Q_IMPORT_QML_PLUGIN(qt_common_guiPlugin)

namespace
{
using QtCommon::UiDebugLogger;

constexpr int kDebugLogBenchRecords = UiDebugLogger::kMaxRows;
// About one record in nine holds it.
const char kDebugLogBenchFilter[] = "jitter 3";

const char kDebugLogAreaBenchQml[] = R"(
import QtQuick
import qt_common_gui

Item {
    width: 800
    height: 600
    DebugLogArea {
        anchors.fill: parent
        debugLogger: benchLogger
        closeButtonVisible: false
    }
}
)";

// The plain list at the view's list's place and size (%1 .. %4); %5 its row.
const char kDebugLogPlainBenchQml[] = R"(
import QtQuick
import QtQuick.Controls

Item {
    width: 800
    height: 600
    ListView {
        id: list
        objectName: "recordList"
        x: %1
        y: %2
        width: %3
        height: %4
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: benchLogger.debugLogFilterModel
        delegate: %5
    }
}
)";

const char kPlainTextRow[] = R"(Text {
            required property string display
            width: list.width
            text: display
        })";
const char kWrapTextRow[] = R"(Text {
            required property string display
            width: list.width
            wrapMode: Text.Wrap
            text: display
        })";
// As the view's row: inside an item of its own (a TextArea placed right in
// a Flickable's content would take over the Flickable's content size).
const char kTextAreaRow[] = R"(Item {
            id: row
            required property string display
            width: list.width
            height: rowText.implicitHeight
            TextArea {
                id: rowText
                anchors.fill: parent
                readOnly: true
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                background: null
                text: row.display
            }
        })";

enum class LogViewKind
{
    Area = 0,
    TextAreaRows = 1,
    WrapTextRows = 2,
    Plain = 3,
};

// One synchronous debug log whose records reach every view model made
// while it lives, through a sniffer each.
class BenchDebugLog
{
public:
    BenchDebugLog()
    {
        m_log = testsupport::MakeSynchronousDebugLog(m_dir, L"bench");
        m_attached = std::make_unique<envtest::ScopedProcessDebugLog>(m_log);
    }
    ~BenchDebugLog() { m_attached.reset(); }

    // Records of the mix a running client writes: stream statistics,
    // connection states and longer request lines.
    void Feed(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            std::wstring text;
            switch (i % 3)
            {
            case 0:
                text = L"Rtp stream " + std::to_wstring(i % 97) + L" to 10.0.0." + std::to_wstring(i % 250) +
                       L":5004: jitter " + std::to_wstring(i % 9) + L" ms, lost " + std::to_wstring(i % 7) +
                       L" of 1200 packets";
                break;
            case 1:
                text = L"Connection " + std::to_wstring(i) + L" state changed to Connected";
                break;
            default:
                text = L"REST request GET /api/v1/devices/" + std::to_wstring(i % 2000) +
                       L"/abonents answered 200 in " + std::to_wstring(i % 40) +
                       L" ms with a body of 18342 bytes, the next poll of notifications follows";
                break;
            }
            m_log->Log(std::wstring_view(text), 0);
        }
    }

private:
    testsupport::TempDir m_dir;
    std::shared_ptr<CDebugLog> m_log;
    std::unique_ptr<envtest::ScopedProcessDebugLog> m_attached;
};

// A view model with the bench's records.
std::unique_ptr<UiDebugLogger> FilledLogger(BenchDebugLog& log)
{
    auto logger = std::make_unique<UiDebugLogger>();
    logger->init(std::make_unique<QtCommon::UiDebugLogSniffer>());
    QQmlEngine::setObjectOwnership(logger.get(), QQmlEngine::CppOwnership);
    log.Feed(kDebugLogBenchRecords);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (logger->debugLogFilterModel()->rowCount() < kDebugLogBenchRecords &&
           std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents();
    return logger;
}

QString PlainQml(LogViewKind kind, const QRectF& place)
{
    const char* row = kind == LogViewKind::TextAreaRows   ? kTextAreaRow
                      : kind == LogViewKind::WrapTextRows ? kWrapTextRow
                                                          : kPlainTextRow;
    return QString::fromLatin1(kDebugLogPlainBenchQml)
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height())
        .arg(QString::fromLatin1(row));
}

// One view over a view model of its own; `place` is where a plain list goes.
class LogViewBench
{
public:
    LogViewBench(LogViewKind kind, BenchDebugLog& log, const QRectF& place = {})
        : m_logger(FilledLogger(log)),
          m_view(kind == LogViewKind::Area ? QString::fromLatin1(kDebugLogAreaBenchQml) : PlainQml(kind, place),
                 QStringLiteral("DebugLogArea%1").arg(static_cast<int>(kind)), {{"benchLogger", m_logger.get()}},
                 QSize(800, 600))
    {
        if (m_logger->debugLogFilterModel()->rowCount() < kDebugLogBenchRecords)
            m_error = QStringLiteral("the records never arrived");
        if (!m_error.isEmpty() || !m_view.Error().isEmpty())
            return;
        m_list = m_view.Root()->findChild<QQuickItem*>(QStringLiteral("recordList"));
        if (kind == LogViewKind::Area)
            m_field = m_view.Root()->findChild<QQuickItem*>(QStringLiteral("filterField"));
        if (!m_list || (kind == LogViewKind::Area && !m_field))
            m_error = QStringLiteral("the view has no record list or filter field");
        m_view.Frame();
    }

    const QString& Error() const { return m_error.isEmpty() ? m_view.Error() : m_error; }
    QQuickItem& List() { return *m_list; }
    QRectF ListPlace() const
    {
        return QRectF(m_list->mapToScene(QPointF(0, 0)), QSizeF(m_list->width(), m_list->height()));
    }
    // The view's field takes the text as a typed key leaves it; the plain
    // list's view model takes the same string.
    void SetFilter(const QString& text)
    {
        if (m_field)
            m_field->setProperty("text", text);
        else
            m_logger->setDebugLogFilterString(text);
    }
    void Frame() { m_view.Frame(); }
    // Back to the state a round starts from: the filter cleared, or the
    // list at its top.
    void Drop()
    {
        if (m_scrolling)
            m_list->setProperty("contentY", 0.0);
        else
            SetFilter(QString());
        Frame();
    }
    void SetScrolling(bool scrolling) { m_scrolling = scrolling; }

private:
    std::unique_ptr<UiDebugLogger> m_logger;
    benchsupport::BenchQmlView m_view;
    QQuickItem* m_list = nullptr;
    QQuickItem* m_field = nullptr;
    bool m_scrolling = false;
    QString m_error;
};

// The pages from the top to the end, each drawn (a page: the list's height
// less 40); the list's items are laid out as each page is drawn.
int ScrollToEnd(LogViewBench& bench)
{
    return benchsupport::ContentScrollToEnd(bench.List(), [&] { bench.Frame(); });
}

// The measured view (the benchmark's arg: a LogViewKind) and the plain
// list, each over its own view model of the same records.
class PairedLogViews
{
public:
    explicit PairedLogViews(benchmark::State& state)
        : m_area(LogViewKind::Area, m_log), m_kind(static_cast<LogViewKind>(state.range(0)))
    {
        if (!benchsupport::ReadyOrSkip(state, m_area))
            return;
        const QRectF place = m_area.ListPlace();
        if (m_kind != LogViewKind::Area)
            m_other = std::make_unique<LogViewBench>(m_kind, m_log, place);
        m_plain = std::make_unique<LogViewBench>(LogViewKind::Plain, m_log, place);
        m_ready = benchsupport::ReadyOrSkip(state, Measured()) && benchsupport::ReadyOrSkip(state, *m_plain);
    }
    bool Ready() const { return m_ready; }
    LogViewBench& Measured() { return m_other ? *m_other : m_area; }
    LogViewBench& Plain() { return *m_plain; }

private:
    BenchDebugLog m_log;
    LogViewBench m_area;
    LogViewKind m_kind;
    std::unique_ptr<LogViewBench> m_other;
    std::unique_ptr<LogViewBench> m_plain;
    bool m_ready = false;
};

// The measured view and the plain list in pairs; the time is the measured
// view's, "ratio" the median of the pairs' ratios.
void DebugLogAreaFilterPaired(benchmark::State& state)
{
    benchsupport::WarningRecorder warnings;
    {
        PairedLogViews views(state);
        if (!views.Ready())
            return;
        const auto filter = [](LogViewBench& bench) {
            bench.SetFilter(QString::fromLatin1(kDebugLogBenchFilter));
            bench.Frame();
        };
        benchsupport::TimeOpeningPairs(state, views.Measured(), views.Plain(), filter);
        filter(views.Measured());
        state.counters["rows"] = views.Measured().List().property("count").toInt();
    }
    benchsupport::WarningRecorder::CleanOrFail(state);
}
BENCHMARK(DebugLogAreaFilterPaired)
    ->Arg(static_cast<int>(LogViewKind::Area))
    ->Arg(static_cast<int>(LogViewKind::TextAreaRows))
    ->Arg(static_cast<int>(LogViewKind::WrapTextRows))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

void DebugLogAreaScrollPaired(benchmark::State& state)
{
    benchsupport::WarningRecorder warnings;
    {
        PairedLogViews views(state);
        if (!views.Ready())
            return;
        LogViewBench& measured = views.Measured();
        for (LogViewBench* bench : {&measured, &views.Plain()})
        {
            bench->SetScrolling(true);
            bench->Drop();
        }
        int pages = 0;
        benchsupport::TimeOpeningPairs(state, measured, views.Plain(), [&](LogViewBench& bench) {
            const int scrolled = ScrollToEnd(bench);
            if (&bench == &measured)
                pages = scrolled;
        });
        state.counters["pages"] = pages;
    }
    benchsupport::WarningRecorder::CleanOrFail(state);
}
BENCHMARK(DebugLogAreaScrollPaired)
    ->Arg(static_cast<int>(LogViewKind::Area))
    ->Arg(static_cast<int>(LogViewKind::TextAreaRows))
    ->Arg(static_cast<int>(LogViewKind::WrapTextRows))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
} // namespace
