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
#include "WarningRecorder.h"

#include "qtsupport/QmlVx6xxBridge.h"
#include "qtsupport/ScreenPixelBuffer.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickPaintedItem>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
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
constexpr int kScreenWidth = 128;
constexpr int kScreenHeight = 64;
// One region of a whole screen: eight pages of eight rows.
constexpr int kRegionBytes = kScreenWidth * kScreenHeight / 8;

// A painted item that draws the image it is given, scaled to its size: what
// a screen would cost if its contents came ready-made.
class ReadyImageItem : public QQuickPaintedItem
{
public:
    explicit ReadyImageItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}
    void SetImage(const QImage& image)
    {
        m_image = image;
        update();
    }
    void paint(QPainter* painter) override { painter->drawImage(boundingRect(), m_image); }

private:
    QImage m_image;
};

// Every ScreenPixelBuffer below `root`, in tree order.
void CollectScreens(QQuickItem* root, std::vector<Vx6xx::ScreenPixelBuffer*>& found)
{
    for (QQuickItem* child : root->childItems())
    {
        if (auto* screen = qobject_cast<Vx6xx::ScreenPixelBuffer*>(child))
            found.push_back(screen);
        CollectScreens(child, found);
    }
}

// The two patterns' bytes: diagonal stripes, and their inverse.
std::array<std::vector<std::uint8_t>, 2> PatternBytes()
{
    std::array<std::vector<std::uint8_t>, 2> bytes;
    for (int i = 0; i < kRegionBytes; ++i)
    {
        const auto value = static_cast<std::uint8_t>((0x0F << (i % 8)) | (0x0F >> (8 - i % 8)));
        bytes[0].push_back(value);
        bytes[1].push_back(static_cast<std::uint8_t>(~value));
    }
    return bytes;
}

// The finished image of a pattern, in the screen's colours.
QImage PatternImage(const std::vector<std::uint8_t>& bytes, const QColor& draw, const QColor& erase)
{
    QImage image(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
        {
            const bool lit = (bytes[static_cast<std::size_t>((y / 8) * kScreenWidth + x)] >> (y % 8)) & 1;
            image.setPixel(x, y, (lit ? draw : erase).rgb());
        }
    return image;
}

// The region's list as the program's bridge makes it from the server's
// bytes: each byte a signed number.
QVariantList RegionList(const std::vector<std::uint8_t>& bytes)
{
    QVariantList list;
    list.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::uint8_t byte : bytes)
        list.append(static_cast<int>(static_cast<std::int8_t>(byte)));
    return list;
}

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
    CollectScreens(view.Root(), screens);
    if (screens.size() != kPanelBenchScreens)
    {
        state.SkipWithError("the panel does not show fourteen screens");
        return;
    }
    const auto bytes = PatternBytes();
    const std::array<QImage, 2> images = {PatternImage(bytes[0], screens[0]->drawColor(), screens[0]->eraseColor()),
                                          PatternImage(bytes[1], screens[0]->drawColor(), screens[0]->eraseColor())};
    // The reference's items over the screens, in the root's coordinates.
    std::vector<std::unique_ptr<ReadyImageItem>> ready;
    if (variant == PanelVariant::ReadyImages)
        for (Vx6xx::ScreenPixelBuffer* screen : screens)
        {
            auto item = std::make_unique<ReadyImageItem>(view.Root());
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
                Q_EMIT bridge.screenRegionUpdated(deviceId, screen, 0, 0, kScreenWidth, kScreenHeight,
                                                  RegionList(bytes[pattern]));
            if (variant == PanelVariant::Regions)
                view.Frame();
            break;
        case PanelVariant::ReadyImages:
            for (const std::unique_ptr<ReadyImageItem>& item : ready)
                item->SetImage(images[pattern]);
            view.Frame();
            break;
        case PanelVariant::ListsAlone:
            for (int screen = 0; screen < kPanelBenchScreens; ++screen)
                benchmark::DoNotOptimize(RegionList(bytes[pattern]));
            break;
        case PanelVariant::FrameAlone:
            view.Frame();
            break;
        }
    }
    // The last round's contents are on the screens.
    if (variant == PanelVariant::Regions)
    {
        const QImage shot = view.Window().grabWindow();
        const QPointF corner = screens[3]->mapToScene(QPointF(0, 0));
        const bool lit = (bytes[static_cast<std::size_t>(round % 2)][0] & 1) != 0;
        if (QColor(shot.pixel(corner.toPoint())) != (lit ? screens[3]->drawColor() : screens[3]->eraseColor()))
            state.SkipWithError("the regions did not reach the screens");
    }
    state.counters["screens"] = kPanelBenchScreens;
    benchsupport::WarningRecorder::CleanOrFail(state);
}
BENCHMARK(ControlScreenPanelRound)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
} // namespace
