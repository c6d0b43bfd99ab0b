// The properties pane over the largest generated configuration loaded by the
// data manager, in a shown window (500 wide, the pane's widest), hosted as a
// work area hosts it: its object selection written; the panels' boxes whose
// open state the settings keep are open, as a user left them. Each round: the
// connection with the most members selected (one connection: the pane shows
// the connection-with-members panel), until the selection's aggregates have
// followed their objects and the panel is laid out over them; then 1,000
// connections (the several-connections panel), likewise; each from an empty
// selection. Reference in the same run and window, over the same objects:
// the same selections written into a bare object selection, each until its
// aggregates have followed their objects, as the aggregate selection
// benchmark waits for them. The two sides take turns within a round, the
// first alternating from round to round. The figures that matter are the
// ratios of the two (target: at most 2).
//
// The benchmarks part the pane's time:
// - `Steady/0`: the pane's panels made by an untimed round first;
// - `Steady/1` to `/5`: in place of the pane, its pieces alone over a
//   selection of their own, each given its objects as the pane gives them
//   (both connection panels; the connection's editor; its phone book box;
//   the members' editor; the several connections' editor), one frame drawn
//   after the aggregates settled;
// - `FirstShow`: a new pane (and a new bare selection) before every round,
//   so that each round makes both panels (and the aggregates of several
//   connections); counters `cold_*`: the run's first rounds, the bare
//   selection's first (which loads the aggregates' types), then the pane's
//   (which loads the panels' types);
// - `Unshown`: as `Steady/0` with the pane hidden: its panel follows the
//   selection without being laid out or drawn;
// - `FromOther`: as `Steady/0`, each selection from another connection
//   (another 1,000): the pane keeps its panel, only the objects change.
// The connection alone is shown nine times a round (from an empty selection
// each time) and its median counts for the round; a new pane's round shows
// it once. Counters per step (`one`, `many`): the measured side's time, its
// frames until laid out (`*_frame_ms`, within the time), the bare
// selection's time and the ratio, each the median over the rounds.
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing, on one core):
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 3 chrt -f 50 admin_gui_bench
//          --benchmark_filter=PropertiesPane --benchmark_repetitions=3
//
// The latest figures: bench/RESULTS.md.

#include "BenchQmlView.h"
#include "LargestDataManager.h"
#include "ManualTime.h"
#include "WarningRecorder.h"

#include "entries/EntryBase.h"
#include "entries/IcomConnectionEntry.h"
#include "models/MatrixGroupListSortModel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QSize>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;
using benchsupport::Manager;
using benchsupport::SecondsSince;
using benchsupport::WarningRecorder;

// The root stands in for the main window (`appWindow`): what the pane and
// its connection panels read of it. `side` picks the selection the
// functions act on: 0 the measured one (the pane's, or that of the pieces
// `kind` names), 1 the bare one. The functions the bench calls take and give
// untyped values: the calls pass and expect variants.
const char* const kPaneQml = R"(
import QtQuick
import QtQuick.Controls
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

Item {
    id: stand_in

    palette: Style.palette

    signal collapseExpandAllPropertiesAreasShortcut()
    signal expandDevicePropertiesAreaShortcut()
    signal expandLevelsAreaShortcut()
    signal expandVx6xxSpecificPropertiesAreaShortcut()
    readonly property QtObject generalSettings: QtObject {
        property bool autoApplyChanges: false
    }
    readonly property int outGainDbMinDef: -40
    readonly property int outGainDbMaxDef: 12
    readonly property int inGainDbMinDef: -12
    readonly property int inGainDbMaxDef: 12
    function isMultiAboOrRefSubtype(subtype: int): bool {
        return [OrvCommonUi.Enums.IntercomConnectionSubtype.Multiabonent,
                OrvCommonUi.Enums.IntercomConnectionSubtype.MultiabonentReferenced].includes(subtype)
    }
    function canDisconnectObject(object: var): bool { return false }

    // The selections (Step in the bench): nothing, the connection alone,
    // the 1,000 connections, and another connection and another 1,000 to
    // come from.
    property var one: []
    property var many: []
    property var otherOne: []
    property var otherMany: []
    // Every member of those connections, held here so that the same member
    // objects serve every round: given back by an aggregate, they would
    // otherwise be collected between rounds and made again.
    property var members: []
    property int side: 0
    // The measured view (Kind in the bench).
    property int kind: 0
    property alias measuredShown: measured.visible
    readonly property Item measuredItem: measured.item

    function holdMembers() {
        const held = []
        for (const object of one.concat(many, otherOne, otherMany)) {
            const list = object.getAllIcomAbonentObjects()
            for (let i = 0; i < list.length; ++i)
                held.push(list[i])
        }
        members = held
        return held.length
    }
    function selection(): var {
        return side === 0 ? (measured.item ? measured.item.objectSelection : null) : bare.item
    }
    function select(step) {
        selection().selectedObjects = [[], one, many, otherOne, otherMany][step]
    }
    // The selection holds `count` objects and the aggregates over them and
    // over their members have followed them all.
    function settledOver(count) {
        const chosen = selection()
        if (!chosen || chosen.selectedObjects.length !== count)
            return false
        if (count === 0)
            return true
        const members = chosen.multiIntercomAbonentObject
        if (!members || !members.valid || members.followedObjects.length !== members.objects.length)
            return false
        if (count === 1)
            return true
        const main = chosen.multiIntercomConnectionObject
        return !!main && main.followedObjects.length === count
    }
    // A new measured view and a new bare selection, neither of which has
    // made a panel or an aggregate of several objects yet.
    function remake() {
        measured.active = false
        bare.active = false
        measured.active = true
        bare.active = true
    }

    Loader {
        id: measured
        width: 500
        height: stand_in.height
        sourceComponent: [pane_view, panels_view, connection_view, phone_book_view, members_view,
                          connections_view][stand_in.kind]
    }
    Loader {
        id: bare
        sourceComponent: ObjectSelection {}
    }

    Component {
        id: pane_view
        PropertiesArea {}
    }
    // The pieces alone over a selection of their own, each given its
    // objects as the pane gives them: only while its panel is the one shown.
    component Pieces: Column {
        id: pieces
        readonly property alias objectSelection: pieces_selection
        readonly property int state: pieces_selection.selectionState
        readonly property bool oneShown: state === ObjectSelection.State.SingleObject
        readonly property bool manyShown: state === ObjectSelection.State.MultipleIntercomConnections
                                          || state === ObjectSelection.State.MultipleGroups
        width: 500
        ObjectSelection { id: pieces_selection }
    }
    Component {
        id: panels_view
        Pieces {
            id: panels
            IcomConnectionAndMultiIcomAbonentPropertiesArea {
                width: 500
                visible: panels.oneShown
                icomConnection: panels.oneShown ? panels.objectSelection.icomConnection : null
                icomAbonentAggrObject: panels.oneShown ? panels.objectSelection.multiIntercomAbonentObject : null
            }
            MultiIcomConnectionAndMultiIcomAbonentPropertiesArea {
                width: 500
                visible: panels.manyShown
                borderType: 1
                layoutSpacing: 6
                onlyGroups: panels.state === ObjectSelection.State.MultipleGroups
                icomConnectionAggrObject: panels.manyShown ? panels.objectSelection.multiIntercomConnectionObject
                                                           : null
                icomAbonentAggrObject: panels.manyShown ? panels.objectSelection.multiIntercomAbonentObject : null
            }
        }
    }
    Component {
        id: connection_view
        Pieces {
            id: connection
            IntercomConnectionPropertiesArea {
                width: 480
                visible: connection.oneShown
                icomConnection: connection.oneShown ? connection.objectSelection.icomConnection : null
            }
        }
    }
    Component {
        id: phone_book_view
        Pieces {
            id: phone_book
            ConnectionPhoneBookBox {
                width: 500
                title: "Phone book"
                itemTitle: "Number"
                expanded: true
                icomConnection: phone_book.oneShown ? phone_book.objectSelection.icomConnection : null
            }
        }
    }
    Component {
        id: members_view
        Pieces {
            id: members
            MultiIntercomAbonentPropertiesArea {
                width: 470
                visible: members.oneShown || members.manyShown
                aggrObject: members.oneShown || members.manyShown
                            ? members.objectSelection.multiIntercomAbonentObject : null
            }
        }
    }
    Component {
        id: connections_view
        Pieces {
            id: connections
            MultiIntercomConnectionPropertiesArea {
                width: 500
                visible: connections.manyShown
                onlyGroups: connections.state === ObjectSelection.State.MultipleGroups
                aggrObject: connections.manyShown ? connections.objectSelection.multiIntercomConnectionObject
                                                  : null
            }
        }
    }
}
)";

constexpr int kManyConnections = 1000;
// The showings of the connection alone in a round.
constexpr int kShowings = 9;

enum Side
{
    MeasuredSide = 0,
    BareSide = 1,
};

// The selections, as the QML's `select` numbers them.
enum Step
{
    Nothing = 0,
    OneConnection = 1,
    ManyConnections = 2,
    OtherConnection = 3,
    OtherConnections = 4,
};

// The measured views.
enum class Kind
{
    Pane = 0,
    // Both connection panels bound to a selection as the pane binds them.
    Panels = 1,
    ConnectionEditor = 2,
    PhoneBook = 3,
    MembersEditor = 4,
    ConnectionsEditor = 5,
};

// How a round goes.
enum class Mode
{
    // The view's panels made by an untimed round first; each selection
    // from an empty one.
    Steady,
    // A new view and bare selection before every round.
    FirstShow,
    // As Steady with the view hidden: nothing of it is laid out or drawn.
    Unshown,
    // As Steady, each selection from another of the same kind: the pane
    // keeps its panel and only its objects change.
    FromOther,
};

// A measured step of a side: until the aggregates settled, and then the
// frames until the pane's panel was laid out (none for the bare selection
// and a hidden view; one for the pieces).
struct StepTimes
{
    double settle = 0;
    double frames = 0;
    int frameCount = 0;
    double Total() const { return settle + frames; }
};

struct RoundTimes
{
    StepTimes one;
    StepTimes many;
};

class PaneRig
{
public:
    PaneRig()
    {
        // Panels keep their boxes' open states in the application's
        // settings: in the manager's own folder, never the user's.
        QCoreApplication::setOrganizationName(QStringLiteral("Velmora-Soft"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvanel Administrator"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_made.folder.path());
        OpenBoxesInSettings();
        benchsupport::LoadAll(m_made, benchsupport::Largest());
        m_view = std::make_unique<benchsupport::BenchQmlView>(
            QString::fromUtf8(kPaneQml), QStringLiteral("PropertiesPane"),
            std::initializer_list<std::pair<const char*, QObject*>>{{"_qml_bridge", &m_made.bridge},
                                                                    {"_icom_data_manager", &m_made.manager},
                                                                    {"_matrix_group_sort_model", &m_matrixGroups}},
            QSize(500, 800));
        if (!Error().isEmpty())
            return;
        // The connection with the most members, another with as many as any
        // other has, the first 1,000 and the next 1,000.
        const auto& connections = m_made.manager.GetIcomConnectionsList();
        if (connections.size() < 2 * kManyConnections)
        {
            m_error = QStringLiteral("the configuration holds fewer than %1 connections").arg(2 * kManyConnections);
            return;
        }
        std::vector<const IcomConnectionEntry*> byMembers(connections.begin(), connections.end());
        std::stable_sort(byMembers.begin(), byMembers.end(),
                         [](const auto* a, const auto* b) { return a->members.size() > b->members.size(); });
        QVariantList many;
        QVariantList otherMany;
        for (std::size_t index = 0; index < 2 * kManyConnections; ++index)
            (index < kManyConnections ? many : otherMany).push_back(ObjectOf(*connections[index]));
        QQuickItem* root = m_view->Root();
        root->setProperty("one", QVariantList{ObjectOf(*byMembers[0])});
        root->setProperty("otherOne", QVariantList{ObjectOf(*byMembers[1])});
        root->setProperty("many", many);
        root->setProperty("otherMany", otherMany);
        const auto isGroup = [](const IcomConnectionEntry& connection)
        { return connection.data.connectionType == OrvanelCommon::Ui::IntercomConnectionType::GroupConnection; };
        m_oneIsGroup = isGroup(*byMembers[0]);
        m_manyGroups =
            std::count_if(connections.begin(), connections.begin() + kManyConnections,
                          [&isGroup](const IcomConnectionEntry* connection) { return isGroup(*connection); });
        m_oneMembers = static_cast<qsizetype>(byMembers[0]->members.size());
        m_otherMembers = static_cast<qsizetype>(byMembers[1]->members.size());
        m_heldMembers = Call("holdMembers").toLongLong();
        // The run's first rounds: the bare selection's loads the aggregates'
        // types, the pane's then the panels' types, and makes the panels.
        m_coldBare = Round(BareSide, Mode::Steady, 1);
        m_cold = Round(MeasuredSide, Mode::Steady, 1);
    }
    ~PaneRig() { m_view.reset(); }
    PaneRig(const PaneRig&) = delete;
    PaneRig& operator=(const PaneRig&) = delete;

    const QString& Error() const { return m_error.isEmpty() && m_view ? m_view->Error() : m_error; }
    const RoundTimes& Cold() const { return m_cold; }
    const RoundTimes& ColdBare() const { return m_coldBare; }
    // The editors the pane's panel showed for the connection alone and for
    // the 1,000.
    int ShownEditorsOne() const { return m_shownEditors[0]; }
    int ShownEditorsMany() const { return m_shownEditors[1]; }
    qsizetype OneMembers() const { return m_oneMembers; }
    bool OneIsGroup() const { return m_oneIsGroup; }
    qsizetype ManyGroups() const { return m_manyGroups; }
    qsizetype OtherMembers() const { return m_otherMembers; }
    qsizetype HeldMembers() const { return m_heldMembers; }

    // The measured view of `kind`, shown or not, its panels made by an
    // untimed round.
    void Prepare(Kind kind, bool shown)
    {
        QQuickItem* root = m_view->Root();
        root->setProperty("measuredShown", shown);
        if (root->property("kind").toInt() != static_cast<int>(kind))
        {
            m_kind = kind;
            root->setProperty("kind", static_cast<int>(kind));
            m_view->Frame();
            (void)Round(MeasuredSide, Mode::Steady);
        }
        m_view->Frame();
    }
    void Remake()
    {
        Call("remake");
        m_view->Frame();
    }

    // One round of a side: the connection alone, then the 1,000
    // connections, each from an empty selection (from another connection,
    // or another 1,000, in the mode FromOther); the selection left empty.
    // The connection alone takes a few milliseconds, which the machine's
    // swings would drown: it is shown `showings` times in a row, and the
    // median of those counts.
    RoundTimes Round(Side side, Mode mode, int showings = kShowings)
    {
        m_view->Root()->setProperty("side", static_cast<int>(side));
        const bool fromOther = mode == Mode::FromOther;
        RoundTimes times;
        std::vector<StepTimes> ones;
        for (int showing = 0; showing < showings; ++showing)
        {
            (void)Select(side, fromOther ? OtherConnection : Nothing);
            ones.push_back(Select(side, OneConnection));
        }
        std::sort(ones.begin(), ones.end(),
                  [](const StepTimes& a, const StepTimes& b) { return a.Total() < b.Total(); });
        times.one = ones[ones.size() / 2];
        (void)Select(side, fromOther ? OtherConnections : Nothing);
        times.many = Select(side, ManyConnections);
        (void)Select(side, Nothing);
        return times;
    }

private:
    // The panels' boxes open, as a user left them in an earlier session:
    // the boxes of the connection and of its members, of the connections
    // and of their members, and the phone book. Every key of the panels'
    // settings is written: a key missing at a panel's first load makes the
    // settings take all their values as they stand before the stored ones
    // are read, and write those back.
    static void OpenBoxesInSettings()
    {
        QSettings settings;
        for (const char* key :
             {"Intercom_Connection_And_Multi_Intercom_Abonent_Properties/allExpanded",
              "Intercom_Connection_And_Multi_Intercom_Abonent_Properties/connectionExpanded",
              "Intercom_Connection_And_Multi_Intercom_Abonent_Properties/expandedSip",
              "Intercom_Connection_And_Multi_Intercom_Abonent_Properties/icomAbonentExpanded",
              "Multi_Intercom_Connection_And_Multi_Intercom_Abonent_Properties/allExpanded",
              "Multi_Intercom_Connection_And_Multi_Intercom_Abonent_Properties/icomConnectionExpanded",
              "Multi_Intercom_Connection_And_Multi_Intercom_Abonent_Properties/icomAbonentExpanded"})
            settings.setValue(QLatin1String(key), true);
        settings.sync();
    }
    QVariant ObjectOf(const IcomConnectionEntry& connection)
    {
        return QVariant::fromValue(
            m_made.manager.getObject(reinterpret_cast<quintptr>(static_cast<const EntryBase*>(&connection))));
    }
    QVariant Call(const char* function, const QVariant& argument = {})
    {
        return benchsupport::CallQml(m_view->Root(), function, argument);
    }
    static int CountOf(Step step)
    {
        return step == Nothing ? 0 : step == OneConnection || step == OtherConnection ? 1 : kManyConnections;
    }

    // Writes the step's selection and runs the deferred steps until the
    // aggregates hold it, as the aggregate selection benchmark does; for a
    // shown view, then draws until the pane's panel that fits is laid out
    // over it (the pieces: one frame).
    StepTimes Select(Side side, Step step)
    {
        StepTimes times;
        if (!m_error.isEmpty())
            return times;
        const int count = CountOf(step);
        const auto start = std::chrono::steady_clock::now();
        Call("select", static_cast<int>(step));
        bool settled = Call("settledOver", count).toBool();
        for (int turn = 0; turn < 100 && !settled; ++turn)
        {
            QCoreApplication::processEvents();
            settled = Call("settledOver", count).toBool();
        }
        QCoreApplication::processEvents();
        times.settle = SecondsSince(start);
        if (!settled)
        {
            m_error = QStringLiteral("the aggregates did not settle over %1 objects").arg(count);
            return times;
        }
        if (side == BareSide || !m_view->Root()->property("measuredShown").toBool())
            return times;
        const auto drawn = std::chrono::steady_clock::now();
        bool laidOut = false;
        while (times.frameCount < 20 && !laidOut)
        {
            m_view->Frame();
            ++times.frameCount;
            laidOut = m_kind != Kind::Pane || PanelLaidOut(step);
        }
        times.frames = SecondsSince(drawn);
        if (laidOut && m_kind == Kind::Pane && step != Nothing)
            m_shownEditors[CountOf(step) == 1 ? 0 : 1] = ShownEditors(ShownPanel(step));
        if (!laidOut)
            m_error = QStringLiteral("the pane's panel is not laid out over %1 objects").arg(count);
        return times;
    }

    // The pane's panel that fits `step` (one connection or several) while
    // it is made and shown, else null.
    QQuickItem* ShownPanel(Step step) const
    {
        QQuickItem* pane = qvariant_cast<QQuickItem*>(m_view->Root()->property("measuredItem"));
        auto* loader = pane ? pane->findChild<QQuickItem*>(QLatin1String(
                                  CountOf(step) == 1 ? "connectionAndMembersPanel" : "multiConnectionPanel"))
                            : nullptr;
        auto* panel = loader ? qvariant_cast<QQuickItem*>(loader->property("item")) : nullptr;
        return panel != nullptr && loader->isVisible() ? panel : nullptr;
    }
    // The editors an item shows: its shown text fields, boxes, spin boxes
    // and sliders, and the buttons that hold a value (an editor's own parts
    // not counted again).
    static int ShownEditors(const QQuickItem* item)
    {
        if (item == nullptr || !item->isVisible())
            return 0;
        for (const char* editor : {"QQuickTextField", "QQuickTextArea", "QQuickComboBox", "QQuickSpinBox",
                                   "QQuickSlider", "QQuickRangeSlider"})
            if (item->inherits(editor))
                return 1;
        if (item->inherits("QQuickAbstractButton") && item->property("checkable").toBool())
            return 1;
        int count = 0;
        for (const QQuickItem* child : item->childItems())
            count += ShownEditors(child);
        return count;
    }

    // The pane shows the panel that fits `step` over its selection's
    // objects, its boxes shown and open, and its stack as high as the panel.
    bool PanelLaidOut(Step step)
    {
        QQuickItem* pane = qvariant_cast<QQuickItem*>(m_view->Root()->property("measuredItem"));
        auto* stack = pane ? pane->findChild<QQuickItem*>(QStringLiteral("propertiesStack")) : nullptr;
        if (stack == nullptr)
            return false;
        if (step == Nothing)
            return pane->property("panel").toInt() == 0;
        const bool single = CountOf(step) == 1;
        auto* selection = qvariant_cast<QObject*>(pane->property("objectSelection"));
        QQuickItem* panel = ShownPanel(step);
        if (selection == nullptr || panel == nullptr)
            return false;
        const auto same = [&](const char* panelName, const char* selectionName)
        {
            QObject* given = qvariant_cast<QObject*>(panel->property(panelName));
            return given != nullptr && given == qvariant_cast<QObject*>(selection->property(selectionName));
        };
        const bool fed = same("icomAbonentAggrObject", "multiIntercomAbonentObject") &&
                         (single ? same("icomConnection", "icomConnection")
                                 : same("icomConnectionAggrObject", "multiIntercomConnectionObject"));
        if (!fed)
            return false;
        for (const char* group : {single ? "connectionGroup" : "connectionsGroup", "membersGroup"})
        {
            auto* box = panel->findChild<QQuickItem*>(QLatin1String(group));
            if (box == nullptr || !box->isVisible() || !box->property("expanded").toBool())
                return false;
        }
        return panel->implicitHeight() > 0 && stack->height() == panel->implicitHeight();
    }

    Manager m_made;
    // The operator matrix groups sorted for display, as the program gives them.
    MatrixGroupListSortModel m_matrixGroups{m_made.manager.MatrixGroups()};
    std::unique_ptr<benchsupport::BenchQmlView> m_view;
    Kind m_kind = Kind::Pane;
    RoundTimes m_cold;
    RoundTimes m_coldBare;
    int m_shownEditors[2] = {0, 0};
    qsizetype m_oneMembers = 0;
    bool m_oneIsGroup = false;
    qsizetype m_manyGroups = 0;
    qsizetype m_otherMembers = 0;
    qsizetype m_heldMembers = 0;
    QString m_error;
};

PaneRig& Rig()
{
    static PaneRig* rig = new PaneRig;
    return *rig;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Rounds of both sides in turn, the first alternating from round to round;
// each round's time is the measured side's. Counters: the medians over the
// rounds of each side's steps and of their ratios, and the most frames a
// step drew.
void PaneRounds(benchmark::State& state, Kind kind, Mode mode)
{
    WarningRecorder warnings;
    {
        PaneRig& rig = Rig();
        if (!benchsupport::ReadyOrSkip(state, rig))
            return;
        rig.Prepare(kind, mode != Mode::Unshown);
        std::map<std::string, std::vector<double>> series;
        int mostFrames = 0;
        bool measuredFirst = true;
        for (auto _ : state)
        {
            if (mode == Mode::FirstShow)
                rig.Remake();
            RoundTimes measured;
            RoundTimes bare;
            for (int turn = 0; turn < 2; ++turn)
            {
                const bool isMeasured = (turn == 0) == measuredFirst;
                // A new view makes its panel at its first showing only.
                (isMeasured ? measured : bare) =
                    rig.Round(isMeasured ? MeasuredSide : BareSide, mode, mode == Mode::FirstShow ? 1 : kShowings);
            }
            measuredFirst = !measuredFirst;
            if (!benchsupport::ReadyOrSkip(state, rig))
                return;
            state.SetIterationTime(measured.one.Total() + measured.many.Total());
            const auto add = [&series](const std::string& name, const StepTimes& view, const StepTimes& reference)
            {
                series[name + "_ms"].push_back(1000 * view.Total());
                series[name + "_frame_ms"].push_back(1000 * view.frames);
                series[name + "_bare_ms"].push_back(1000 * reference.Total());
                series[name + "_ratio"].push_back(view.Total() / reference.Total());
            };
            add("one", measured.one, bare.one);
            add("many", measured.many, bare.many);
            mostFrames = std::max({mostFrames, measured.one.frameCount, measured.many.frameCount});
        }
        for (const auto& [name, values] : series)
            state.counters[name] = Median(values);
        state.counters["frames"] = mostFrames;
        if (kind == Kind::Pane && mode != Mode::Unshown)
        {
            state.counters["one_editors"] = rig.ShownEditorsOne();
            state.counters["many_editors"] = rig.ShownEditorsMany();
        }
        if (mode == Mode::FirstShow)
        {
            state.counters["cold_one_ms"] = 1000 * rig.Cold().one.Total();
            state.counters["cold_many_ms"] = 1000 * rig.Cold().many.Total();
            state.counters["cold_one_bare_ms"] = 1000 * rig.ColdBare().one.Total();
            state.counters["cold_many_bare_ms"] = 1000 * rig.ColdBare().many.Total();
        }
        state.counters["one_members"] = static_cast<double>(rig.OneMembers());
        state.counters["one_group"] = rig.OneIsGroup() ? 1 : 0;
        state.counters["many_groups"] = static_cast<double>(rig.ManyGroups());
        if (mode == Mode::FromOther)
            state.counters["other_members"] = static_cast<double>(rig.OtherMembers());
        state.counters["held_members"] = static_cast<double>(rig.HeldMembers());
        rig.Prepare(Kind::Pane, true);
    }
    WarningRecorder::CleanOrFail(state);
}

// The arg: the Kind (0 the pane; 1 to 5 its pieces alone: both connection
// panels, the connection's editor, its phone book box, the members' editor,
// the several connections' editor).
void PropertiesPaneSteady(benchmark::State& state)
{
    PaneRounds(state, static_cast<Kind>(state.range(0)), Mode::Steady);
}
void PropertiesPaneFirstShow(benchmark::State& state)
{
    PaneRounds(state, Kind::Pane, Mode::FirstShow);
}
void PropertiesPaneUnshown(benchmark::State& state)
{
    PaneRounds(state, Kind::Pane, Mode::Unshown);
}
void PropertiesPaneFromOther(benchmark::State& state)
{
    PaneRounds(state, Kind::Pane, Mode::FromOther);
}
BENCHMARK(PropertiesPaneSteady)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(PropertiesPaneFirstShow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(PropertiesPaneUnshown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(PropertiesPaneFromOther)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
} // namespace
