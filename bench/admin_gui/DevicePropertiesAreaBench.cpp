// The device and abonent properties area over the largest generated
// configuration, loaded into a data manager as the program loads it, inside
// the program's own main window: one device of every device type in turn
// (a device that keeps one abonent with that abonent, as the Devices tab
// gives it; any other device alone), all eight groups open, each step
// drawn. Reference in the same run: a plain Column of as many TextFields as
// the area shows editors for that device, each bound to a property of the
// same device or abonent, given the same steps. The figure that matters is
// the ratio of the two (target: at most 3). Variants part the area's time:
// its pieces alone, each over the same steps.
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing, on one core):
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 3 chrt -f 50 admin_gui_bench
//          --benchmark_filter=DevicePropertiesArea --benchmark_repetitions=3
//
// The latest figures: bench/RESULTS.md.

#include "BenchMainWindow.h"
#include "ManualTime.h"
#include "WarningRecorder.h"

#include "entries/DeviceEntry.h"
#include "entries/EntryBase.h"

#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace
{
// The stepped devices (`entries`: their entry handles) and what each step
// shows; `%1`: the measured view.
const char* const kBenchQml = R"(
import QtQuick
import QtQuick.Controls
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

Rectangle {
    id: bench
    z: 1000
    color: "white"
    property var entries: []
    readonly property var devices: entries.map(entry => _icom_data_manager.getObject(entry))
    readonly property var typeNames: devices.map(device => OrvCommonUi.EnumConvert.deviceTypeToStr(device.deviceType))
    property int step: 0
    readonly property var device: devices.length > 0 ? devices[step % devices.length] : null
    // As the Devices tab's selection gives it.
    readonly property var abonent: device && device.alwaysOneAbonent ? device.getAbonentObject() : null
    // The plain column's shown fields per step, and the most of any step.
    property var counts: []
    property int maxCount: 0
    readonly property int count: counts.length > 0 ? counts[step % counts.length] : 0
    readonly property var deviceNames: ["title", "comment", "deviceId", "ipAddr", "macAddr", "buildVersion",
        "signalActivationLevel", "signalDeactivationLevel", "signalDeactivationCount", "recvDelay",
        "recvDelayMax", "rtpAudioDataLength", "enabled", "audioCodecType"]
    readonly property var abonentNames: ["title", "comment", "abonentId", "inGain", "outGain", "enabled",
        "alias", "matrixGroupName", "enableEchoCanceller", "enableNoiseSuppression", "nsLevel",
        "enableGainController", "muteIn", "muteOut"]
    // Field `index` shows a property of the device, or every second one of
    // the abonent where there is one.
    function valueOf(index: int): string {
        const ofAbonent = !!bench.abonent && index % 2 === 1
        const object = ofAbonent ? bench.abonent : bench.device
        const names = ofAbonent ? bench.abonentNames : bench.deviceNames
        const name = names[Math.floor(index / (bench.abonent ? 2 : 1)) % names.length]
        const value = object ? object[name] : undefined
        return value === undefined || value === null ? "" : String(value)
    }
    function show(index) { bench.step = index }
    %1
}
)";

// The measured views.
enum class Kind
{
    Area = 0,
    Plain = 1,
    DeviceCommon = 2,
    Specific = 3,
    Levels = 4,
    Audio = 5,
    AbonentCommon = 6,
};

const char* const kArea = R"(
    readonly property Item measured: area
    DeviceAndAbonentPropertiesArea {
        id: area
        width: 500
        settingsCategory: "DevicePropertiesAreaBench"
        appliesChangesItself: false
        device: bench.device
        abonent: bench.abonent
    }
)";

const char* const kPlain = R"(
    readonly property Item measured: plain
    Column {
        id: plain
        width: 500
        spacing: 6
        Repeater {
            model: bench.maxCount
            TextField {
                required property int index
                width: 500
                visible: index < bench.count
                text: bench.valueOf(index)
            }
        }
    }
)";

const char* const kDeviceCommon = R"(
    readonly property Item measured: common
    DevicePropertiesCommon {
        id: common
        width: 500
        device: bench.device
        additionalExpanded: true
        customExpanded: true
    }
)";

const char* const kSpecific = R"(
    readonly property Item measured: specific
    Column {
        id: specific
        width: 500
        DeviceSpecificProperties { width: 500; device: bench.device; abonent: bench.abonent }
        AbonentSpecificProperties { width: 500; abonent: bench.abonent }
    }
)";

const char* const kLevels = R"(
    readonly property Item measured: levels
    VolumeLevelsControlVerticalDefault {
        id: levels
        implicitHeight: 300
        abonent: bench.abonent
    }
)";

const char* const kAudio = R"(
    readonly property Item measured: audio
    DevicePropertiesAudio {
        id: audio
        width: 500
        device: bench.device
        synchroExpanded: true
        encodingOpusExpanded: true
        encodingPcmExpanded: true
    }
)";

const char* const kAbonentCommon = R"(
    readonly property Item measured: abonent_common
    Column {
        id: abonent_common
        width: 500
        AbonentCommonProperties { width: 500; abonent: bench.abonent }
        AbonentSoundProcessing { width: 500; abonent: bench.abonent }
    }
)";

const char* ViewQml(Kind kind)
{
    switch (kind)
    {
    case Kind::Area:
        return kArea;
    case Kind::Plain:
        return kPlain;
    case Kind::DeviceCommon:
        return kDeviceCommon;
    case Kind::Specific:
        return kSpecific;
    case Kind::Levels:
        return kLevels;
    case Kind::Audio:
        return kAudio;
    default:
        return kAbonentCommon;
    }
}

const char* const kGroups[] = {"deviceGroup",          "abonentGroup",  "channelsGroup", "levelsGroup",
                               "soundProcessingGroup", "specificGroup", "audioGroup",    "voxGroup"};

// The editors an item shows: its shown text fields, boxes, spin boxes and
// sliders (an editor's own parts not counted again).
int ShownEditors(const QQuickItem* item)
{
    if (!item->isVisible())
        return 0;
    for (const char* editor : {"QQuickTextField", "QQuickTextArea", "QQuickComboBox", "QQuickAbstractButton",
                               "QQuickSpinBox", "QQuickSlider", "QQuickRangeSlider"})
        if (item->inherits(editor))
        {
            // Of the buttons only those that hold a value.
            if (qstrcmp(editor, "QQuickAbstractButton") == 0 && !item->property("checkable").toBool())
                break;
            return 1;
        }
    int count = 0;
    for (const QQuickItem* child : item->childItems())
        count += ShownEditors(child);
    return count;
}

class AreaBench
{
public:
    explicit AreaBench(Kind kind) : m_kind(kind)
    {
        if (!Error().isEmpty())
            return;
        // The first device of each type.
        QSet<std::int32_t> types;
        for (OrvAdmin::Ui::DeviceEntry* device : m_window.Made().manager.GetDevices())
            if (!types.contains(device->serverType))
            {
                types.insert(device->serverType);
                m_entries.append(
                    QVariant::fromValue(reinterpret_cast<quint64>(static_cast<OrvAdmin::Ui::EntryBase*>(device))));
            }
        if (m_kind != Kind::Plain)
            return;
        // The plain column shows as many fields as the area shows editors.
        Make(Kind::Area);
        int most = 0;
        for (qsizetype step = 0; step < m_entries.size() && Error().isEmpty(); ++step)
        {
            Show(step);
            const int editors = Editors();
            m_counts.append(editors);
            most = std::max(most, editors);
        }
        m_maxCount = most;
        m_window.Drop();
    }

    const QString& Error() const { return m_error.isEmpty() ? m_window.Error() : m_error; }
    qsizetype Steps() const { return m_entries.size(); }

    void Make() { Make(m_kind); }
    void Drop() { m_window.Drop(); }
    void Show(qsizetype step)
    {
        m_window.Call("show", static_cast<int>(step));
        m_window.Frame();
    }
    int Editors()
    {
        QQuickItem* measured = Measured();
        return measured ? ShownEditors(measured) : 0;
    }
    std::string TypeName(qsizetype step)
    {
        const QVariantList names = m_window.Item()->property("typeNames").toList();
        return step < names.size() ? names[step].toString().toStdString() : std::string();
    }

private:
    QQuickItem* Measured()
    {
        QQuickItem* item = m_window.Item() ? m_window.Item()->property("measured").value<QQuickItem*>() : nullptr;
        if (item == nullptr && m_error.isEmpty())
            m_error = QStringLiteral("the view has no measured item");
        return item;
    }
    void Make(Kind kind)
    {
        m_window.Make(QString::fromUtf8(kBenchQml).arg(QString::fromUtf8(ViewQml(kind))).toUtf8(),
                      QStringLiteral("DevicePropertiesArea%1").arg(static_cast<int>(kind)),
                      {{QStringLiteral("entries"), m_entries},
                       {QStringLiteral("counts"), m_counts},
                       {QStringLiteral("maxCount"), m_maxCount}});
        if (kind == Kind::Area && Error().isEmpty())
            OpenAllGroups();
    }
    // Every group open: the area keeps the open states, so only the first
    // area made needs its collapse-or-expand-all.
    void OpenAllGroups()
    {
        QQuickItem* area = Measured();
        if (area == nullptr)
            return;
        if (!AllOpen(area))
            benchsupport::CallQml(area, "collapseExpandAll");
        if (!AllOpen(area))
            m_error = QStringLiteral("the area's groups do not all open");
    }
    static bool AllOpen(QQuickItem* area)
    {
        for (const char* name : kGroups)
        {
            QObject* group = area->findChild<QObject*>(QLatin1String(name));
            if (group == nullptr || !group->property("expanded").toBool())
                return false;
        }
        return true;
    }

    Kind m_kind;
    benchsupport::BenchMainWindow m_window;
    QVariantList m_entries;
    QVariantList m_counts;
    int m_maxCount = 0;
    QString m_error;
};

using benchsupport::ReadyOrSkip;
using benchsupport::SecondsSince;
using benchsupport::WarningRecorder;

// One round: every device type's device in turn, each step drawn. The arg:
// the Kind (0 the area, 1 the plain column as the reference, 2 to 6 the
// area's pieces alone). Counters: the steps, the shown editors of the last
// round, and each type's step in ms (mean over the rounds).
void DevicePropertiesAreaSteps(benchmark::State& state)
{
    WarningRecorder warnings;
    {
        AreaBench bench(static_cast<Kind>(state.range(0)));
        if (!ReadyOrSkip(state, bench))
            return;
        bench.Make();
        bench.Show(0);
        if (!ReadyOrSkip(state, bench))
            return;
        const qsizetype steps = bench.Steps();
        std::vector<double> perStep(static_cast<std::size_t>(steps), 0.0);
        double editors = 0;
        for (auto _ : state)
        {
            editors = 0;
            double round = 0;
            // From the second device on, back to the first last: each step
            // changes the device.
            for (qsizetype step = 1; step <= steps; ++step)
            {
                const auto start = std::chrono::steady_clock::now();
                bench.Show(step % steps);
                const double seconds = SecondsSince(start);
                round += seconds;
                perStep[static_cast<std::size_t>(step % steps)] += seconds;
                editors += bench.Editors();
            }
            state.SetIterationTime(round);
        }
        state.counters["steps"] = static_cast<double>(steps);
        state.counters["editors"] = editors;
        for (qsizetype step = 0; step < steps; ++step)
            state.counters["ms_" + bench.TypeName(step)] =
                1000 * perStep[static_cast<std::size_t>(step)] / static_cast<double>(state.iterations());
        bench.Drop();
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(DevicePropertiesAreaSteps)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->UseManualTime();

// Made with the first device and drawn (the groups' creation). The arg:
// the Kind.
void DevicePropertiesAreaOpen(benchmark::State& state)
{
    WarningRecorder warnings;
    {
        AreaBench bench(static_cast<Kind>(state.range(0)));
        if (!ReadyOrSkip(state, bench))
            return;
        // The first area made opens all its groups; those after it find
        // them open in the settings.
        bench.Make();
        bench.Drop();
        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            bench.Make();
            bench.Show(0);
            state.SetIterationTime(SecondsSince(start));
            if (!ReadyOrSkip(state, bench))
                return;
            bench.Drop();
        }
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(DevicePropertiesAreaOpen)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseManualTime();
} // namespace
