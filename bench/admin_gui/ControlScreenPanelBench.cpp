// The screens of an emulated VX-624 front panel (fourteen 128 x 64 screens
// at scale 1, in a 1500 x 400 window): a round updates every screen whole,
// each by one region through the front-panel bridge as the program's bridge
// hands the server's bytes on (the bytes made into the region's list, the
// bridge's signal, the screen's decoding), then draws one frame. The
// reference in the same run and window draws the same contents from
// ready-made images: over each screen lies a plain painted item that is
// given the screen's finished image and draws it. The contents change
// every round (two patterns, each the other's inverse). The figure that
// matters is the ratio of the two (target: at most 4). To tell apart where
// the time goes, the regions are also measured without a frame (making the
// lists, the signal and the decoding), the making of the lists alone, and a
// frame of the panel with nothing changed.
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing unless the environment names others):
//      taskset -c 6 admin_gui_bench --benchmark_filter=ControlScreenPanel
//
// The latest figures: bench/RESULTS.md.

#include "BenchQmlView.h"
#include "ManualTime.h"
#include "PanelScreenPatterns.h"
#include "WarningRecorder.h"

#include "qtsupport/QmlVx6xxBridge.h"

#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(orvanel_common_guiPlugin)

namespace
{
const char kControlScreenPanelBenchQml[] = R"(
import QtQuick
import orvanel_common.gui as OrvCommonUi

Item {
    width: 1500
    height: 400
    // What the panel's screens read of the main window.
    property Item globalDragParentItem: null
    property var globalDraggedObjects: []
    OrvCommonUi.Vx624Area {
        objectName: "panel"
        deviceObj: benchDevice
        bridgeObj: benchBridge
    }
}
)";

constexpr int kPanelBenchScreens = 14;

enum class PanelVariant
{
    // The regions through the bridge, then a frame.
    Regions = 0,
    // The reference: ready-made images, then a frame.
    ReadyImages = 1,
    // The regions through the bridge without a frame.
    RegionsAlone = 2,
    // The regions' lists alone.
    ListsAlone = 3,
    // A frame of the panel with nothing changed.
    FrameAlone = 4,
};

void ControlScreenPanelRound(benchmark::State& state)
{
    const auto variant = static_cast<PanelVariant>(state.range(0));
    benchsupport::WarningRecorder warnings;
    Vx6xx::QmlVx6xxBridge bridge;
    Vx6xx::QmlVx6xxBridge device;
    device.setDeviceId(QStringLiteral("bench-vx624"));
    benchsupport::BenchQmlView view(QString::fromLatin1(kControlScreenPanelBenchQml),
                                    QStringLiteral("ControlScreenPanel%1").arg(state.range(0)),
                                    {{"benchBridge", &bridge}, {"benchDevice", &device}}, QSize(1500, 400));
    if (!benchsupport::ReadyOrSkip(state, view))
        return;
    std::vector<Vx6xx::ScreenPixelBuffer*> screens;
    benchsupport::CollectPanelScreens(view.Root(), screens);
    if (screens.size() != kPanelBenchScreens)
    {
        state.SkipWithError("the panel does not show fourteen screens");
        return;
    }
    const auto bytes = benchsupport::PanelPatternBytes();
    const std::array<QImage, 2> images = {
        benchsupport::PanelPatternImage(bytes[0], screens[0]->drawColor(), screens[0]->eraseColor()),
        benchsupport::PanelPatternImage(bytes[1], screens[0]->drawColor(), screens[0]->eraseColor())};
    // The reference's items over the screens, in the root's coordinates.
    std::vector<std::unique_ptr<benchsupport::ReadyImageItem>> ready;
    if (variant == PanelVariant::ReadyImages)
        for (Vx6xx::ScreenPixelBuffer* screen : screens)
        {
            auto item = std::make_unique<benchsupport::ReadyImageItem>(view.Root());
            const QRectF place = screen->mapRectToItem(view.Root(), screen->boundingRect());
            item->setPosition(place.topLeft());
            item->setSize(place.size());
            ready.push_back(std::move(item));
        }
    view.Frame();
    const QString deviceId = device.deviceId();
    int round = 0;
    for (auto _ : state)
    {
        const std::size_t pattern = static_cast<std::size_t>(++round % 2);
        switch (variant)
        {
        case PanelVariant::Regions:
        case PanelVariant::RegionsAlone:
            for (int screen = 0; screen < kPanelBenchScreens; ++screen)
                Q_EMIT bridge.screenRegionUpdated(deviceId, screen, 0, 0, benchsupport::kPanelScreenWidth,
                                                  benchsupport::kPanelScreenHeight,
                                                  benchsupport::PanelRegionList(bytes[pattern]));
            if (variant == PanelVariant::Regions)
                view.Frame();
            break;
        case PanelVariant::ReadyImages:
            for (const std::unique_ptr<benchsupport::ReadyImageItem>& item : ready)
                item->SetImage(images[pattern]);
            view.Frame();
            break;
        case PanelVariant::ListsAlone:
            for (int screen = 0; screen < kPanelBenchScreens; ++screen)
                benchmark::DoNotOptimize(benchsupport::PanelRegionList(bytes[pattern]));
            break;
        case PanelVariant::FrameAlone:
            view.Frame();
            break;
        }
    }
    // The last round's contents are on the screens.
    if (variant == PanelVariant::Regions)
    {
        if (!benchsupport::PanelScreenShows(view.Window().grabWindow(), *screens[3],
                                            bytes[static_cast<std::size_t>(round % 2)]))
            state.SkipWithError("the regions did not reach the screens");
    }
    state.counters["screens"] = kPanelBenchScreens;
    benchsupport::WarningRecorder::CleanOrFail(state);
}
BENCHMARK(ControlScreenPanelRound)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
} // namespace
