// The Administration page (the users table with its form, the sessions view
// beside it) over 5,000 users made by the test server's seeded generator
// (the largest configuration has only 100), added one by one to a users
// model as the GUI side adds the client's records, in a shown 1500 x 800
// window whose root offers what the page reads of the main window; the
// logged-in user is the first, the generator's administrator. Measured: opening the page
// (made, its first frame and the layout it puts off to the end of that
// turn drawn) and scrolling its users table from the top to the end, page
// by page (the table's height less 40), each page drawn. Reference in the
// same run: a plain TableView with one Text per cell over the same proxy
// type on the same model, at the users table's place and size with its
// column widths and row height, opened and scrolled the same way. The
// figures that matter are the ratios of the two (target: at most 1.5).
//
// To tell apart where the time goes: the users area alone (no sessions
// view, no row around it), the page whose users table has the plain
// table's cells (scrolled only), the plain table with the page's cells;
// opened only: the users form, the sessions view and the users area's two
// dialogs each alone, and the plain table under the users table's header;
// and a frame of each with nothing changed.
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing):
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 3 admin_gui_bench
//          --benchmark_filter=AdministrationArea --benchmark_repetitions=3
// (AdministrationAreaSideBySide gives both and their ratios from one run).
//
// The latest figures: bench/RESULTS.md.

#include "BenchQmlView.h"
#include "ManualTime.h"
#include "PageRounds.h"
#include "WarningRecorder.h"

#include "ConfigEntries.h"
#include "GeneratedConfig.h"
#include "RecordingRequestClient.h"

#include "brain/AdminBrain.h"
#include "bridge/QmlBridge.h"
#include "gen_model/Generator.h"
#include "json/JsonValue.h"
#include "models/UsersModel.h"
#include "rest_api/User.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointF>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
namespace adminareabench
{
using namespace OrvAdmin;
using namespace OrvAdmin::Ui;

constexpr std::size_t kAdminBenchUsers = 5000;
// Frames drawn with nothing changed, for the still frame's mean.
constexpr int kAdminBenchStillFrames = 20;

// The 5,000 users as the client reads the server's list, made once.
const std::vector<RestApi::User>& GeneratedUsers()
{
    static const std::vector<RestApi::User>* users = [] {
        testserver::gen::GeneratorOptions options;
        options.seed = 31;
        options.users = kAdminBenchUsers;
        JSON::Value value;
        if (!entrytest::ParseConfigText(entrytest::GeneratedConfigJson(options).dump(), value))
            throw std::runtime_error("the generated configuration does not parse");
        return new std::vector<RestApi::User>(entrytest::ReadConfigRecords(value).users);
    }();
    return *users;
}

// The users model and the bridge the page reads, made once: a REST client
// that only records and a bridge on a brain that never starts.
struct AdminBenchModels
{
    static Core::BaseBrainParams Params(const QTemporaryDir& folder)
    {
        Core::BaseBrainParams params;
        params.baseFolder = folder.path().toStdWString();
        return params;
    }

    AdminBenchModels()
    {
        QQmlEngine::setObjectOwnership(&users, QQmlEngine::CppOwnership);
        QQmlEngine::setObjectOwnership(&bridge, QQmlEngine::CppOwnership);
        for (const RestApi::User& user : GeneratedUsers())
            users.AddUser(user);
        // The generator's administrator: its name gets the logged-in mark.
        bridge.setLoginUserName(users.get(0).value(QStringLiteral("usrName")).toString());
    }

    QTemporaryDir folder;
    RestApi::testdouble::RecordingRequestClient client;
    AdminBrain brain{Params(folder), [](Sync::IEventSender&) { return nullptr; }};
    QmlBridge bridge{brain};
    UsersModel users{client};
};

AdminBenchModels& Models()
{
    static AdminBenchModels* models = new AdminBenchModels;
    return *models;
}

// The window's root: what the page reads of the main window, and the view
// (`%1`, a component) made while `shown` and dropped when not.
const char* const kAdminHostQml = R"(
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: window
    width: 1500
    height: 800
    palette: Style.palette
    readonly property Item contentItem: window
    readonly property QtObject generalSettings: QtObject {
        property bool autoApplyChanges: false
    }
    property bool passwordPolicyHideLiterals: false
    property bool passwordPolicyShowLastLiteral: false
    property int passwordMaskDelay: 250
    property bool shown: true
    // The page's table's row height, for the page with plain cells (whose
    // own height is the text's).
    property real rowHeight: 25
    readonly property var fixedRowHeight: () => window.rowHeight
    readonly property Item view: loader.item
    // The reference's cell, and the page's, which the variants swap in.
    readonly property Component plainCell: Component {
        Text {
            required property var display
            font.pixelSize: Style.tableTextPixelSize
            text: display === undefined || display === null ? "" : String(display)
        }
    }
    readonly property Component pageCell: Component {
        UsersTableCell {
            loginName: _qml_bridge.loginUserName
        }
    }
    Loader {
        id: loader
        anchors.fill: parent
        active: window.shown
        sourceComponent: %1
    }
}
)";

const char* const kAdminPageView = R"(Component {
        AdministrationArea {
            isCurrent: true
        }
    })";

const char* const kAdminUsersAloneView = R"(Component {
        Item {
            UsersArea {
                x: Style.settingsLeftMargin
            }
        }
    })";

// The users form as the users area holds it, and the sessions view as the
// page holds it, each alone.
const char* const kAdminFormAloneView = R"(Component {
        Item {
            UserForm {
                x: Style.settingsLeftMargin + 10
                width: 580
                model: _users_model
                Component.onCompleted: setUser(_users_model.get(0))
            }
        }
    })";
const char* const kAdminSessionsAloneView = R"(Component {
        Item {
            SessionManagementArea {
                x: Style.settingsLeftMargin + 600
                isCurrent: true
            }
        }
    })";

// The users area's two dialogs (closed, as the area holds them), alone.
const char* const kAdminDialogsAloneView = R"(Component {
        Item {
            CommonApplyUnsavedDialog {}
            CommonConfirmDialog {
                title: "Delete user"
                standardButtons: Dialog.Ok | Dialog.Cancel
            }
        }
    })";

// The plain table at the users table's place and size (`%1` .. `%4`), its
// row height `%5` and column widths `%6`; `%7` its cell, `%8` what more it
// holds (the page's header).
const char* const kAdminPlainView = R"(Component {
        Item {
            BaseSortFilterProxyModel {
                id: proxy
                sourceBaseItemModel: _users_model
            }
            TableView {
                id: plain_table
                objectName: "usersTable"
                x: %1
                y: %2
                width: %3
                height: %4
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: proxy
                rowHeightProvider: () => %5
                columnWidthProvider: column => [%6][column] ?? 100
                delegate: %7
            }
            %8
        }
    })";

// The users table's header with the users area's settings, above the
// plain table.
const char* const kAdminPageHeader = R"(SortTableHorizontalHeaderView {
                x: plain_table.x
                y: plain_table.y - height
                width: plain_table.width
                syncView: plain_table
                textPixelSize: Style.tableTextPixelSize
                sortEnable: false
                moveEnable: false
                columnMinimumWidth: 100
                resizeDisabledRoles: [256, 257, 258, 259, 260, 261, 262, 263]
                sortDisabledRoles: [256]
            })";

// The measured views.
enum class AdminViewKind
{
    Page = 0,
    Plain = 1,
    UsersAlone = 2,
    PagePlainCells = 3,
    PlainPageCells = 4,
    // Only opened: without a users table, and the plain table with the
    // page's header.
    FormAlone = 5,
    SessionsAlone = 6,
    DialogsAlone = 7,
    PlainWithHeader = 8,
};

// Where the page's users table lies and how it is laid out.
struct AdminTableGeometry : benchsupport::ItemPlace
{
    double rowHeight = 0;
    QStringList columnWidths;
};

class AdminAreaBench : public benchsupport::ShownViewBench
{
public:
    // `geometry`: the page's table's, for the plain table.
    AdminAreaBench(AdminViewKind kind, const AdminTableGeometry& geometry = {})
        : ShownViewBench(HostQml(kind, geometry), QStringLiteral("AdministrationArea%1").arg(static_cast<int>(kind)),
                         {{"_users_model", &Models().users}, {"_qml_bridge", &Models().bridge}}, QSize(1500, 800)),
          m_kind(kind), m_rowHeight(geometry.rowHeight)
    {
        if (!m_view.Error().isEmpty())
            return;
        Relaid();
        if (kind == AdminViewKind::FormAlone || kind == AdminViewKind::SessionsAlone ||
            kind == AdminViewKind::DialogsAlone)
            return;
        if (Table() == nullptr)
            m_error = QStringLiteral("the view has no users table");
        else if (Rows() != static_cast<int>(kAdminBenchUsers))
            m_error = QStringLiteral("the users table shows %1 rows").arg(Rows());
    }

    void Make()
    {
        ShownViewBench::Make();
        // Before the table's first layout, which comes with the frame.
        if (m_kind == AdminViewKind::PagePlainCells)
            if (QQuickItem* table = Table())
            {
                m_view.Root()->setProperty("rowHeight", m_rowHeight);
                table->setProperty("rowHeightProvider", m_view.Root()->property("fixedRowHeight"));
                table->setProperty("delegate", m_view.Root()->property("plainCell"));
            }
    }

    QQuickItem* Table() const { return InView(QStringLiteral("usersTable")); }
    int Rows() const
    {
        QQuickItem* table = Table();
        return table ? table->property("rows").toInt() : 0;
    }
    // The cells the table holds now (in view and kept for reuse).
    double Cells() const { return benchsupport::ItemsMadeIn(Table()); }

    AdminTableGeometry Geometry() const
    {
        AdminTableGeometry geometry;
        QQuickItem* table = Table();
        if (table == nullptr)
            return geometry;
        static_cast<benchsupport::ItemPlace&>(geometry) = benchsupport::PlaceOf(table, m_view.Root());
        qreal rowHeight = 0;
        (void)QMetaObject::invokeMethod(table, "rowHeight", Q_RETURN_ARG(qreal, rowHeight), Q_ARG(int, 0));
        geometry.rowHeight = rowHeight;
        const int columns = table->property("columns").toInt();
        for (int column = 0; column < columns; ++column)
        {
            qreal width = 0;
            (void)QMetaObject::invokeMethod(table, "columnWidth", Q_RETURN_ARG(qreal, width), Q_ARG(int, column));
            geometry.columnWidths.append(QString::number(width));
        }
        return geometry;
    }

private:
    static QString HostQml(AdminViewKind kind, const AdminTableGeometry& geometry)
    {
        QString view;
        switch (kind)
        {
        case AdminViewKind::Page:
        case AdminViewKind::PagePlainCells:
            view = QString::fromUtf8(kAdminPageView);
            break;
        case AdminViewKind::UsersAlone:
            view = QString::fromUtf8(kAdminUsersAloneView);
            break;
        case AdminViewKind::FormAlone:
            view = QString::fromUtf8(kAdminFormAloneView);
            break;
        case AdminViewKind::SessionsAlone:
            view = QString::fromUtf8(kAdminSessionsAloneView);
            break;
        case AdminViewKind::DialogsAlone:
            view = QString::fromUtf8(kAdminDialogsAloneView);
            break;
        case AdminViewKind::Plain:
        case AdminViewKind::PlainPageCells:
        case AdminViewKind::PlainWithHeader:
            view = QString::fromUtf8(kAdminPlainView)
                       .arg(geometry.place.x())
                       .arg(geometry.place.y())
                       .arg(geometry.width)
                       .arg(geometry.height)
                       .arg(geometry.rowHeight)
                       .arg(geometry.columnWidths.join(QStringLiteral(", ")))
                       .arg(kind == AdminViewKind::PlainPageCells ? QStringLiteral("window.pageCell")
                                                                   : QStringLiteral("window.plainCell"))
                       .arg(kind == AdminViewKind::PlainWithHeader ? QString::fromUtf8(kAdminPageHeader)
                                                                    : QString());
            break;
        }
        return QString::fromUtf8(kAdminHostQml).arg(view);
    }

    AdminViewKind m_kind;
    double m_rowHeight;
};

// The page's users table's geometry, learnt once from a page made for it.
const AdminTableGeometry& PageGeometry()
{
    static const AdminTableGeometry geometry = [] {
        AdminAreaBench page(AdminViewKind::Page);
        return page.Geometry();
    }();
    return geometry;
}

// The view of `kind`; a plain table takes the page's table's geometry.
std::unique_ptr<AdminAreaBench> MakeAdminBench(AdminViewKind kind)
{
    const bool page = kind == AdminViewKind::Page || kind == AdminViewKind::UsersAlone;
    auto bench = std::make_unique<AdminAreaBench>(kind, page ? AdminTableGeometry{} : PageGeometry());
    // The page with swapped cells has them from its first layout on.
    if (kind == AdminViewKind::PagePlainCells)
    {
        bench->Drop();
        bench->Make();
        bench->Relaid();
    }
    return bench;
}

int AdminScrollToEnd(AdminAreaBench& bench)
{
    QQuickItem* table = bench.Table();
    return table == nullptr ? 0 : benchsupport::ContentScrollToEnd(*table, [&] { bench.Frame(); });
}

double StillFrameMs(AdminAreaBench& bench) { return benchsupport::StillFrameMs(bench, kAdminBenchStillFrames); }

using benchsupport::ReadyOrSkip;
using benchsupport::SecondsSince;
using benchsupport::WarningRecorder;

// Made until its first frame and the layout it put off to the end of that
// turn are drawn. The arg: the AdminViewKind.
void AdministrationAreaOpen(benchmark::State& state)
{
    (void)Models(); // the generator and the model's fill are nobody's measure
    WarningRecorder warnings;
    {
        const std::unique_ptr<AdminAreaBench> bench = MakeAdminBench(static_cast<AdminViewKind>(state.range(0)));
        if (!benchsupport::TimeOpenings(state, *bench))
            return;
        if (bench->Table() != nullptr)
        {
            state.counters["rows"] = bench->Rows();
            state.counters["cells"] = bench->Cells();
        }
        state.counters["still_frame_ms"] = StillFrameMs(*bench);
    }
    WarningRecorder::CleanOrFail(state);
}
// The page with swapped cells is left out: its swap lays its table out anew.
BENCHMARK(AdministrationAreaOpen)
    ->Arg(static_cast<int>(AdminViewKind::Page))
    ->Arg(static_cast<int>(AdminViewKind::Plain))
    ->Arg(static_cast<int>(AdminViewKind::UsersAlone))
    ->Arg(static_cast<int>(AdminViewKind::PlainPageCells))
    ->Arg(static_cast<int>(AdminViewKind::FormAlone))
    ->Arg(static_cast<int>(AdminViewKind::SessionsAlone))
    ->Arg(static_cast<int>(AdminViewKind::DialogsAlone))
    ->Arg(static_cast<int>(AdminViewKind::PlainWithHeader))->Unit(benchmark::kMillisecond)->UseManualTime();

// Page after page from the top to the end of the users table. The arg: the
// AdminViewKind.
void AdministrationAreaScroll(benchmark::State& state)
{
    (void)Models();
    WarningRecorder warnings;
    {
        const std::unique_ptr<AdminAreaBench> bench = MakeAdminBench(static_cast<AdminViewKind>(state.range(0)));
        if (!ReadyOrSkip(state, *bench))
            return;
        benchsupport::TimeContentScrollToEnd(state, *bench->Table(), [&] { bench->Frame(); });
        state.counters["rows"] = bench->Rows();
        state.counters["cells"] = bench->Cells();
        state.counters["still_frame_ms"] = StillFrameMs(*bench);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(AdministrationAreaScroll)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// The page and the plain table in turn each round, the first of each pair
// alternating: each opened, then scrolled to the end, then dropped. The time
// is the page's opening and scrolling; the counters give both sides'
// means and the medians of the rounds' ratios.
void AdministrationAreaSideBySide(benchmark::State& state)
{
    (void)Models();
    WarningRecorder warnings;
    {
        const std::unique_ptr<AdminAreaBench> page = MakeAdminBench(AdminViewKind::Page);
        const std::unique_ptr<AdminAreaBench> plain = MakeAdminBench(AdminViewKind::Plain);
        benchsupport::TimeOpenAndScrollPairs(state, *page, *plain, AdminScrollToEnd);
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(AdministrationAreaSideBySide)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
} // namespace adminareabench
} // namespace
