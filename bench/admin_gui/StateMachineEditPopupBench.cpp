// The state machine editor popup (`StateMachineEditPopup`) of an on-action
// field over a data manager that loaded the largest generated configuration
// and the generated server's automation capabilities, in a shown 1400 x 900
// window. One round: the popup opened (a new edit object, the capability
// list) and drawn, then "SetAbonentState" chosen (its connection state,
// abonent and automation id lists filled) and drawn. Reference in the same
// run, in turn each round: a plain ListView of one Text per row over the
// same texts (the capabilities' names and descriptions, the abonents and the
// automation ids the popup offers), made and drawn. The figure that matters
// is the ratio of the two (target: at most 3).
//
// To tell apart where the time goes, `StateMachineEditPopupSteps` times the
// opening alone, the choice alone, and the edit object's own answers for the
// choice (the lists read afresh on every call), asked from C++.
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing, on one core):
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 3 admin_gui_bench
//          --benchmark_filter=StateMachineEditPopup --benchmark_repetitions=3
//
// The latest figures: bench/RESULTS.md.

#include "LargestDataManager.h"
#include "TablePageBench.h"

#include "BenchQmlView.h"
#include "GeneratedCapabilities.h"
#include "ManualTime.h"
#include "WarningRecorder.h"

#include "entryobjects/AutomationStateMachineObject.h"
#include "entryobjects/StateMachineEditObject.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/QQmlEngine>

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
namespace smpopupbench
{
using namespace OrvAdmin::Ui;
using OrvanelCommon::Ui::AutomationParameterType;
using OrvanelCommon::Ui::StateMachineField;

const QString kChosen = QStringLiteral("SetAbonentState");

// The data manager with the largest configuration and the capabilities,
// made once. The views' stored settings go to the manager's folder.
struct PopupBenchData
{
    PopupBenchData()
    {
        benchsupport::UseBenchSettings(made.folder.path(), {&made.manager, &made.bridge, &made.stateMachines});

        benchsupport::LoadAll(made, benchsupport::Largest());
        const auto capabilities = entrytest::GeneratedCapabilities(benchsupport::Largest().configuration);
        if (!capabilities)
        {
            error = QStringLiteral("the generated configuration holds no automation capabilities");
            return;
        }
        made.manager.LoadAutomationCapabilities(capabilities);
        QCoreApplication::processEvents();
        machine = qobject_cast<AutomationStateMachineObject*>(made.manager.getEmptyAutomationStateMachineObject());
        if (machine == nullptr)
            error = QStringLiteral("the data manager made no state machine object");
        else
            QQmlEngine::setObjectOwnership(machine, QQmlEngine::CppOwnership);
    }

    // The texts the popup shows after the choice, as the edit object gives
    // them: what the plain list shows.
    QStringList Texts() const
    {
        QStringList texts;
        StateMachineEditObject* edit = machine->createEditObject(static_cast<int>(StateMachineField::ActionTypes),
                                                                 QStringLiteral("actionsOn"), {});
        for (const QVariant& capability : edit->getAllFieldTypes(static_cast<int>(StateMachineField::ActionTypes)))
        {
            const QVariantMap map = capability.toMap();
            texts.append(map.value(QStringLiteral("userName")).toString());
            texts.append(map.value(QStringLiteral("desc")).toString());
        }
        for (AutomationParameterType kind : {AutomationParameterType::IntercomConnectionState,
                                             AutomationParameterType::AbonentId, AutomationParameterType::AutomationId})
            for (const QVariant& value : edit->getAllParameterValues(static_cast<int>(StateMachineField::ActionTypes),
                                                                     static_cast<int>(kind), kChosen))
                texts.append(value.toMap().value(QStringLiteral("data")).toString());
        delete edit;
        return texts;
    }

    benchsupport::Manager made;
    AutomationStateMachineObject* machine = nullptr;
    QString error;
};

PopupBenchData& Data()
{
    static PopupBenchData* data = new PopupBenchData;
    return *data;
}

// The popup of the machine's on actions, with the calls a round makes (of
// plain script types, which the benchmark's calls pass and take):
// `open()`, `choose()` (the capability's row made current as a click makes
// it), `close()`, and `offered()`, the rows of the popup's abonent list.
const char* const kPopupView = R"qml(
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: window
    width: 1400
    height: 900
    property QtObject machine: null

    // The popup's editor, found once by its name.
    property var editArea: null
    function find(item: var, name: string): var {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = window.find(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    function area(): var {
        if (!window.editArea)
            window.editArea = window.find(popup.contentItem, "stateMachineEditArea")
        return window.editArea
    }
    function open() { popup.initOpen("") }
    function opened() { return popup.opened }
    function choose(id) {
        const list = window.area().stateMachineEditObject.getAllFieldTypes(popup.stateMachineFieldType)
        for (let row = 0; row < list.length; ++row)
            if (list[row].id === id) {
                window.area().changeIndex(row)
                return window.area().currentId === id
            }
        return false
    }
    function close() { popup.close() }
    // The choice's three lists asked from QML, as its cells ask: the edit
    // object's answers and their conversion to script values.
    function askLists() {
        const edit = window.area().stateMachineEditObject
        let rows = 0
        for (const kind of [5, 3, 4])
            rows += edit.getAllParameterValues(1, kind, "SetAbonentState").length
        return rows
    }

    StateMachineEditPopup {
        id: popup
        stateMachineFieldType: 1
        propertyName: "actionsOn"
        headerText: "on action"
        stateMachineObject: window.machine
    }
}
)qml";

// The plain list of the same texts, made by `open()` and dropped by
// `close()`.
const char* const kPlainView = R"qml(
import QtQuick

Item {
    id: window
    width: 1400
    height: 900
    property var texts: []
    property bool shown: false

    function open() { window.shown = true }
    function opened() { return list.item !== null }
    function choose(id) { return true }
    function close() { window.shown = false }

    Loader {
        id: list
        anchors.centerIn: parent
        width: 950
        height: 600
        active: window.shown
        sourceComponent: ListView {
            clip: true
            model: window.texts
            delegate: Text {
                required property string modelData
                width: ListView.view.width
                height: 20
                text: modelData
                elide: Text.ElideRight
            }
        }
    }
}
)qml";

class PopupBenchView : public benchsupport::BenchQmlView
{
public:
    explicit PopupBenchView(bool plain)
        : BenchQmlView(QString::fromUtf8(plain ? kPlainView : kPopupView),
                       plain ? QStringLiteral("SmEditPlainBenchView") : QStringLiteral("SmEditPopupBenchView"),
                       {{"_icom_data_manager", &Data().made.manager}, {"_qml_bridge", &Data().made.bridge}},
                       QSize(1400, 900))
    {
        if (!Error().isEmpty() || !Data().error.isEmpty())
            return;
        if (plain)
            Root()->setProperty("texts", Data().Texts());
        else
            Root()->setProperty("machine", QVariant::fromValue(static_cast<QObject*>(Data().machine)));
    }
    QString Failure() const { return Data().error.isEmpty() ? Error() : Data().error; }

    bool Open()
    {
        Call(Root(), "open");
        Frame();
        return Call(Root(), "opened").toBool();
    }
    bool Choose()
    {
        const bool chosen = Call(Root(), "choose", kChosen).toBool();
        Frame();
        return chosen;
    }
    void Close()
    {
        Call(Root(), "close");
        Frame();
    }
};

struct Ready
{
    QString error;
    const QString& Error() const { return error; }
};

// Side by side: a round of the popup, then one of the plain list.
void StateMachineEditPopupSideBySide(benchmark::State& state)
{
    benchsupport::WarningRecorder warnings;
    PopupBenchView popup(false);
    PopupBenchView plain(true);
    if (!benchsupport::ReadyOrSkip(state, Ready{popup.Failure().isEmpty() ? plain.Failure() : popup.Failure()}))
        return;
    double popupSeconds = 0;
    double plainSeconds = 0;
    int rounds = 0;
    const char* failed = nullptr;
    const auto check = [&failed](bool done, const char* what) {
        if (!done && failed == nullptr)
            failed = what;
    };
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        check(popup.Open(), "the popup did not open");
        check(popup.Choose(), "the popup's capability was not chosen");
        const double popupRound = benchsupport::SecondsSince(start);
        popup.Close();
        const auto plainStart = std::chrono::steady_clock::now();
        check(plain.Open(), "the plain list was not made");
        check(plain.Choose(), "the plain list took no choice");
        const double plainRound = benchsupport::SecondsSince(plainStart);
        plain.Close();
        popupSeconds += popupRound;
        plainSeconds += plainRound;
        ++rounds;
        state.SetIterationTime(popupRound + plainRound);
    }
    if (failed != nullptr)
        state.SkipWithError(failed);
    else if (!benchsupport::WarningRecorder::CleanOrFail(state))
        return;
    if (rounds == 0)
        return;
    state.counters["popup_ms"] = 1000 * popupSeconds / rounds;
    state.counters["plain_ms"] = 1000 * plainSeconds / rounds;
    state.counters["ratio"] = plainSeconds > 0 ? popupSeconds / plainSeconds : 0;
    state.counters["plain_rows"] = static_cast<double>(Data().Texts().size());
}
BENCHMARK(StateMachineEditPopupSideBySide)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// Where the popup's round goes. Arg 0: the opening alone; 1: the choice
// alone; 2: the edit object's answers for the choice asked from C++ (the
// three parameter lists, the composition); 3: the three lists asked from
// QML (the answers and their conversion to script values).
void StateMachineEditPopupSteps(benchmark::State& state)
{
    benchsupport::WarningRecorder warnings;
    PopupBenchView popup(false);
    if (!benchsupport::ReadyOrSkip(state, Ready{popup.Failure()}))
        return;
    StateMachineEditObject* edit = Data().machine->createEditObject(static_cast<int>(StateMachineField::ActionTypes),
                                                                    QStringLiteral("actionsOn"), {});
    const int field = static_cast<int>(StateMachineField::ActionTypes);
    // The editor's automation object as it starts.
    const QVariantMap choices = {{QStringLiteral("DeviceId"), QString()},          {QStringLiteral("GpioPinNum"), QStringLiteral("1")},
                                 {QStringLiteral("AbonentId"), QString()},         {QStringLiteral("AutomationId"), QString()},
                                 {QStringLiteral("IntercomConnectionState"), QString()}, {QStringLiteral("ServerRole"), QStringLiteral("A")},
                                 {QStringLiteral("OnOff"), QStringLiteral("Off")}, {QStringLiteral("SwitchOperation"), QStringLiteral("Off")},
                                 {QStringLiteral("Direction"), QStringLiteral("In")}};
    double rows = 0;
    for (auto _ : state)
    {
        switch (state.range(0))
        {
        case 0:
            benchsupport::TimeStepAndFrame(state, [&] { popup.Open(); }, [] {});
            popup.Close();
            break;
        case 1:
            popup.Open();
            benchsupport::TimeStepAndFrame(state, [&] { popup.Choose(); }, [] {});
            popup.Close();
            break;
        case 3:
            popup.Open();
            benchsupport::TimeStepAndFrame(
                state, [&] { rows = benchsupport::BenchQmlView::Call(popup.Root(), "askLists").toDouble(); }, [] {});
            popup.Close();
            break;
        default:
            benchsupport::TimeStepAndFrame(
                state,
                [&] {
                    rows = 0;
                    for (AutomationParameterType kind :
                         {AutomationParameterType::IntercomConnectionState, AutomationParameterType::AbonentId,
                          AutomationParameterType::AutomationId})
                        rows += static_cast<double>(edit->getAllParameterValues(field, static_cast<int>(kind), kChosen).size());
                    benchmark::DoNotOptimize(edit->createStateMachineId(kChosen, StateMachineField::ActionTypes, choices));
                },
                [] {});
            break;
        }
    }
    delete edit;
    if (state.range(0) >= 2)
        state.counters["rows"] = rows;
    (void)benchsupport::WarningRecorder::CleanOrFail(state);
}
BENCHMARK(StateMachineEditPopupSteps)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
} // namespace smpopupbench
} // namespace
