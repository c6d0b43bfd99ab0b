// The button screen of an emulated VX-610 front panel (one 128 x 64 screen
// above its two keys, in the panel's 240 x 150 cell): a round gives it
// 1,000 LED updates (the two keys in turn, each through three colours, one
// of them black for an unlit key) and then 100 whole-screen regions, each
// through the front-panel bridge and each drawn before the next. The
// reference in the same run and window recolours two plain rectangles over
// the keys and draws the same regions from ready-made images over the
// screen. The figure that matters is the ratio of the two (target: at most
// 3). The breakdown: the LED updates alone and the regions alone on either
// side, the same number of frames with nothing changed, and the screen's
// LED updates without frames.
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing unless the environment names others):
//      taskset -c 6 admin_gui_bench --benchmark_filter=ButtonScreen
//
// The latest figures: bench/RESULTS.md.

#include "BenchQmlView.h"
#include "ManualTime.h"
#include "PanelScreenPatterns.h"
#include "WarningRecorder.h"

#include "qtsupport/QmlVx6xxBridge.h"

#include <QtGui/QColor>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(orvanel_common_guiPlugin)

namespace
{
const char kButtonScreenBenchQml[] = R"(
import QtQuick
import orvanel_common.gui as OrvCommonUi

Item {
    width: 260
    height: 170
    // What the panel's screen reads of the main window.
    property Item globalDragParentItem: null
    property var globalDraggedObjects: []
    Item {
        x: 10
        y: 10
        width: 240
        height: 150
        OrvCommonUi.ButtonControlScreen {
            objectName: "buttonScreen"
            deviceObj: benchDevice
            bridgeObj: benchBridge
        }
    }
    // The reference's keys: plain rectangles the benchmark lays over the
    // screen's keys.
    Rectangle {
        objectName: "plainKey0"
        visible: false
    }
    Rectangle {
        objectName: "plainKey1"
        visible: false
    }
}
)";

constexpr int kButtonScreenLedUpdates = 1000;
constexpr int kButtonScreenRegions = 100;
constexpr int kButtonScreenKeys = 2;

enum class ButtonScreenVariant
{
    // The LED updates and the regions through the bridge, each drawn.
    Screen = 0,
    // The reference: plain rectangles recoloured and ready-made images, each
    // drawn.
    Reference = 1,
    // The screen's LED updates alone.
    ScreenLeds = 2,
    // The reference's recoloured rectangles alone.
    ReferenceLeds = 3,
    // The screen's regions alone.
    ScreenRegions = 4,
    // The reference's ready-made images alone.
    ReferenceImages = 5,
    // As many frames with nothing changed.
    FramesAlone = 6,
    // The screen's LED updates without a frame: the signal, the keys'
    // handlers and the colour bindings.
    ScreenLedsUndrawn = 7,
};

// The keys of the button screen, left to right: its icon buttons.
void CollectKeys(QQuickItem* root, std::vector<QQuickItem*>& found)
{
    for (QQuickItem* child : root->childItems())
    {
        if (QString::fromLatin1(child->metaObject()->className()).startsWith(QLatin1String("IconButton")))
            found.push_back(child);
        CollectKeys(child, found);
    }
}

// The colour of the n-th LED update: each key in turn, through red, green
// and black (unlit).
QColor LedColour(int update)
{
    static const std::array<QColor, 3> colours = {QColor(Qt::red), QColor(Qt::green), QColor(Qt::black)};
    return colours[static_cast<std::size_t>((update / kButtonScreenKeys) % 3)];
}

void ButtonScreenRound(benchmark::State& state)
{
    const auto variant = static_cast<ButtonScreenVariant>(state.range(0));
    const bool reference = variant == ButtonScreenVariant::Reference || variant == ButtonScreenVariant::ReferenceLeds ||
                           variant == ButtonScreenVariant::ReferenceImages;
    const bool leds = variant == ButtonScreenVariant::Screen || variant == ButtonScreenVariant::Reference ||
                      variant == ButtonScreenVariant::ScreenLeds || variant == ButtonScreenVariant::ReferenceLeds ||
                      variant == ButtonScreenVariant::ScreenLedsUndrawn;
    const bool drawn = variant != ButtonScreenVariant::ScreenLedsUndrawn;
    const bool regions = variant == ButtonScreenVariant::Screen || variant == ButtonScreenVariant::Reference ||
                         variant == ButtonScreenVariant::ScreenRegions ||
                         variant == ButtonScreenVariant::ReferenceImages;
    benchsupport::WarningRecorder warnings;
    Vx6xx::QmlVx6xxBridge bridge;
    Vx6xx::QmlVx6xxBridge device;
    device.setDeviceId(QStringLiteral("bench-vx610"));
    benchsupport::BenchQmlView view(QString::fromLatin1(kButtonScreenBenchQml),
                                    QStringLiteral("ButtonScreen%1").arg(state.range(0)),
                                    {{"benchBridge", &bridge}, {"benchDevice", &device}}, QSize(260, 170));
    if (!benchsupport::ReadyOrSkip(state, view))
        return;
    std::vector<Vx6xx::ScreenPixelBuffer*> screens;
    benchsupport::CollectPanelScreens(view.Root(), screens);
    std::vector<QQuickItem*> keys;
    CollectKeys(view.Root(), keys);
    if (screens.size() != 1 || keys.size() != kButtonScreenKeys)
    {
        state.SkipWithError("the button screen does not show one screen and two keys");
        return;
    }
    Vx6xx::ScreenPixelBuffer& screen = *screens.front();
    const auto bytes = benchsupport::PanelPatternBytes();
    const std::array<QImage, 2> images = {
        benchsupport::PanelPatternImage(bytes[0], screen.drawColor(), screen.eraseColor()),
        benchsupport::PanelPatternImage(bytes[1], screen.drawColor(), screen.eraseColor())};
    // The reference's items over the screen and the keys.
    std::unique_ptr<benchsupport::ReadyImageItem> ready;
    std::vector<QQuickItem*> plainKeys;
    if (reference)
    {
        ready = std::make_unique<benchsupport::ReadyImageItem>(view.Root());
        const QRectF place = screen.mapRectToItem(view.Root(), screen.boundingRect());
        ready->setPosition(place.topLeft());
        ready->setSize(place.size());
        for (int i = 0; i < kButtonScreenKeys; ++i)
        {
            auto* plain = view.Root()->findChild<QQuickItem*>(QStringLiteral("plainKey%1").arg(i));
            const QRectF keyPlace = keys[static_cast<std::size_t>(i)]->mapRectToItem(
                view.Root(), keys[static_cast<std::size_t>(i)]->boundingRect());
            plain->setPosition(keyPlace.topLeft());
            plain->setSize(keyPlace.size());
            plain->setVisible(true);
            plainKeys.push_back(plain);
        }
    }
    view.Frame();
    const QString deviceId = device.deviceId();
    int round = 0;
    for (auto _ : state)
    {
        ++round;
        if (variant == ButtonScreenVariant::FramesAlone)
            for (int i = 0; i < kButtonScreenLedUpdates + kButtonScreenRegions; ++i)
                view.Frame();
        if (leds)
            for (int update = 0; update < kButtonScreenLedUpdates; ++update)
            {
                const int key = update % kButtonScreenKeys;
                if (reference)
                    plainKeys[static_cast<std::size_t>(key)]->setProperty("color", LedColour(update));
                else
                    Q_EMIT bridge.buttonLedUpdated(key, LedColour(update));
                if (drawn)
                    view.Frame();
            }
        if (regions)
            for (int region = 0; region < kButtonScreenRegions; ++region)
            {
                const std::size_t pattern = static_cast<std::size_t>(region % 2);
                if (reference)
                    ready->SetImage(images[pattern]);
                else
                    Q_EMIT bridge.screenRegionUpdated(deviceId, 0, 0, 0, benchsupport::kPanelScreenWidth,
                                                      benchsupport::kPanelScreenHeight,
                                                      benchsupport::PanelRegionList(bytes[pattern]));
                view.Frame();
            }
    }
    // The last updates are on the keys and the screen.
    if (variant == ButtonScreenVariant::Screen)
    {
        const QColor last = LedColour(kButtonScreenLedUpdates - 1);
        if (keys.back()->property("color").value<QColor>() != last)
            state.SkipWithError("the LED updates did not reach the keys");
        if (!benchsupport::PanelScreenShows(view.Window().grabWindow(), screen,
                                            bytes[static_cast<std::size_t>((kButtonScreenRegions - 1) % 2)]))
            state.SkipWithError("the regions did not reach the screen");
    }
    state.counters["frames"] = benchmark::Counter(
        (leds && drawn ? kButtonScreenLedUpdates : 0) + (regions ? kButtonScreenRegions : 0) +
            (variant == ButtonScreenVariant::FramesAlone ? kButtonScreenLedUpdates + kButtonScreenRegions : 0),
        benchmark::Counter::kDefaults);
    benchsupport::WarningRecorder::CleanOrFail(state);
}
BENCHMARK(ButtonScreenRound)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
} // namespace
