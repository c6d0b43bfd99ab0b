// The level controls in the GUI controller's run against the loopback test
// server: after a login has loaded a generated configuration, a probe view
// shows a Default, an Extended and a Compact control and a horizontal bar
// for one abonent. The server's VU peer sends the abonent's levels; the
// grabbed window has the lamp colour of each lit cell's level and the unlit
// colour above (pixels at cell centres taken from the bars' geometry). A
// slider dragged by the mouse sends one gain change, and the server's
// notification of it brings "Applied".

#include "LevelBarPixels.h"
#include "OperatorRunFixture.h"
#include "ProcessCaTrust.h"

#include "QmlWarningRecorder.h"

#include "../../../orvanel_common/tcp_client/TcpPeers.h"
#include "datamanager/IntercomDataManager.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "support/LoopbackSetup.h"

#include "brain/ControllerId.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;
using levelbarpixels::CheckVerticalBar;
using levelbarpixels::kLampGreen;
using levelbarpixels::kLampRed;
using levelbarpixels::kLampYellow;

// The probe's window: the four level views of the abonent named by
// `abonentId`, and the main window's test-mode rules the Default control
// asks (all buttons free: the probe looks at the bars and the sliders).
const char* const kLevelControlsWindow = R"(
import QtQuick
import admin.gui
import orvanel_common.gui as OrvCommonUi

Window {
    id: appWindow
    objectName: "probeWindow"
    width: 720
    height: 520
    visible: true
    color: "#ffffff"
    property string abonentId: ""
    readonly property var abonent: abonentId === "" ? null
        : _icom_data_manager.getObject(_icom_data_manager.getAbonentEntryPtrById(abonentId))

    function tone1Available(mode) { return true }
    function tone1Enabled(mode) { return false }
    function tone2Available(mode) { return true }
    function tone2Enabled(mode) { return false }
    function loopAvailable(mode) { return true }
    function loopEnabled(mode) { return false }
    function loopBackAvailable(mode) { return true }
    function loopBackEnabled(mode) { return false }

    Row {
        spacing: 10
        VolumeLevelsControlVerticalDefault {
            id: defaultLevels
            objectName: "defaultLevels"
            width: 150
            height: 440
            abonent: appWindow.abonent
        }
        VolumeLevelsControlVerticalExtended {
            objectName: "extendedLevels"
            width: 150
            height: 440
            abonent: appWindow.abonent
        }
        VolumeLevelsControlVerticalCompact {
            objectName: "compactLevels"
            width: 150
            height: 300
            abonent: appWindow.abonent
        }
    }
    OrvCommonUi.CommonVolumeControlHorizontal {
        objectName: "horizontalLevels"
        y: 460
        width: 400
        height: 40
        inLevel: defaultLevels.inLevel
    }
}
)";

class LevelControlsRunTest : public OperatorRunFixture
{
protected:
    void SetUp() override
    {
        // The JSON-over-TCP client (the VU peer's link) trusts the server's
        // CA and reconnects quickly.
        OrvanelCommon::JsonTcpBinaryClientTimings timings;
        timings.RetryMs = 50;
        timings.RetryCapMs = 400;
        jsonTcpTimings = timings;
        ASSERT_NO_FATAL_FAILURE(StartOperatorRun(guitest::SmallConfigurationLoad(), kLevelControlsWindow, [this] { m_caTrust.Trust(m_server); }));
    }
    // The brain ends before the server goes.
    void TearDown() override
    {
        EndBrain();
        m_caTrust.Restore();
    }

    // An abonent with both directions whose gains are the administrator's.
    const Ui::AbonentEntry* TwoWayAbonent()
    {
        using M = OrvanelCommon::Ui::AudioIoMode;
        for (Ui::DeviceEntry* device : controller->DataManager()->GetDevices())
            if (device->data.deviceType != OrvanelCommon::Ui::DeviceType::DECT)
                for (const Ui::AbonentEntry& abonent : device->abonents)
                    if (abonent.data.audioIoMode == M::Default || abonent.data.audioIoMode == M::MonoIo)
                        return &abonent;
        return nullptr;
    }

    ProcessCaTrust m_caTrust;
};

TEST_F(LevelControlsRunTest, TheServersLevelsLightTheCellsAndADraggedSliderSendsOneGainThatComesBackApplied)
{
    ASSERT_NO_FATAL_FAILURE(LogInAndLoad());
    const Ui::AbonentEntry* abonent = TwoWayAbonent();
    ASSERT_NE(abonent, nullptr) << "the configuration has no two-way abonent";
    const QString abonentId = abonent->data.abonentId;
    const std::string deviceId = abonent->device->data.deviceId.toStdString();
    const int channel = static_cast<int>(abonent->data.audioIoNum);
    ASSERT_TRUE(PumpUntil([&] { return tcptest::BothPeersOn(m_server, "A"); }, kWait))
        << m_server.Control({{"cmd", "tcp.peers"}}).dump();

    const int result = RunAndInspect([&](QQuickWindow& window) {
        window.setProperty("abonentId", abonentId);
        QQuickItem* content = window.contentItem();
        QQuickItem* defaultLevels = FindNamed(content, QStringLiteral("defaultLevels"));
        QQuickItem* extendedLevels = FindNamed(content, QStringLiteral("extendedLevels"));
        QQuickItem* compactLevels = FindNamed(content, QStringLiteral("compactLevels"));
        QQuickItem* horizontal = FindNamed(content, QStringLiteral("horizontalLevelIndicator"));
        ASSERT_TRUE(defaultLevels && extendedLevels && compactLevels && horizontal);
        ASSERT_TRUE(defaultLevels->property("enableOutput").toBool());

        // The VU peer's levels, in tenths of a dB: +3 dB in, -10 dB out.
        const json levels = {{"cmd", "tcp.send-binary"},
                             {"to", "vu"},
                             {"vu", {{{"name", deviceId}, {"channels", {{{"index", channel}, {"level1", 30}, {"level2", -100}}}}}}}};
        ASSERT_TRUE(PumpUntil(
            [&] {
                m_server.Control(levels);
                return defaultLevels->property("inLevel").toInt() == 3 && defaultLevels->property("outLevel").toInt() == -10;
            },
            kWait))
            << "the levels did not arrive: " << defaultLevels->property("inLevel").toInt();
        ASSERT_TRUE(PumpUntil([&] { return window.isExposed(); }, kWait));
        const int inLevel = defaultLevels->property("inLevel").toInt();
        const int outLevel = defaultLevels->property("outLevel").toInt();
        const QImage image = window.grabWindow();
        ASSERT_FALSE(image.isNull());
        {
            SCOPED_TRACE("Default input");
            EXPECT_GT(CheckVerticalBar(image, FindNamed(defaultLevels, QStringLiteral("inBar")), inLevel), 20);
        }
        {
            SCOPED_TRACE("Extended output");
            EXPECT_GT(CheckVerticalBar(image, FindNamed(extendedLevels, QStringLiteral("outBar")), outLevel), 20);
        }
        {
            SCOPED_TRACE("Compact input");
            EXPECT_GT(CheckVerticalBar(image, FindNamed(compactLevels, QStringLiteral("inBar")), inLevel), 40);
        }
        {
            // The horizontal bar's cells: the lit ones, below the level, in
            // a lamp's colour, the others not.
            SCOPED_TRACE("horizontal");
            int checked = 0;
            for (QQuickItem* cells : levelcellspixels::CellItems(horizontal))
            {
                const int startLevel = cells->parentItem()->property("startLevel").toInt();
                const std::vector<QColor> shown =
                    levelcellspixels::CellColours(image, cells, levelcellspixels::Sample::Inner);
                for (std::size_t k = 0; k < shown.size(); ++k)
                {
                    if (!shown[k].isValid())
                        continue;
                    const QString colour = shown[k].name();
                    const int cellLevel = startLevel + int(k);
                    EXPECT_EQ(cellLevel < inLevel, colour == kLampGreen || colour == kLampYellow || colour == kLampRed)
                        << cellLevel;
                    ++checked;
                }
            }
            EXPECT_GT(checked, 30);
        }

        // A drag of the input slider's handle: one change, then "Applied".
        QQuickItem* inSlider = FindNamed(defaultLevels, QStringLiteral("inSlider"));
        ASSERT_NE(inSlider, nullptr);
        QQuickItem* slider = FindNamed(inSlider, QStringLiteral("gainSlider"));
        ASSERT_NE(slider, nullptr);
        QQuickItem* handle = slider->property("handle").value<QQuickItem*>();
        ASSERT_NE(handle, nullptr);
        const double before = inSlider->property("gain").toDouble();
        m_server.Control({{"cmd", "clear_log"}});
        const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
        QTest::mousePress(&window, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 8; ++step)
        {
            QTest::mouseMove(&window, start - QPoint(0, 5 * step));
            QCoreApplication::processEvents();
        }
        QTest::mouseRelease(&window, Qt::LeftButton, {}, start - QPoint(0, 40));
        const double dragged = inSlider->property("gain").toDouble();
        ASSERT_GT(dragged, before) << "the drag did not move the slider";

        const auto gainChanges = [&] {
            int changes = 0;
            for (const json& entry : m_server.Control({{"cmd", "log"}}).value("entries", json::array()))
                changes += entry.value("source", std::string()) == "rest" && entry.value("method", std::string()) == "PUT" &&
                           entry.value("target", std::string()).find("/api/abonent/operator_data") != std::string::npos;
            return changes;
        };
        ASSERT_TRUE(PumpUntil([&] { return gainChanges() > 0; }, kWait)) << "the server took no gain change";
        QQuickItem* hint = FindNamed(defaultLevels, QStringLiteral("appliedHint"));
        ASSERT_NE(hint, nullptr);
        ASSERT_TRUE(PumpUntil(
            [&] {
                brain->PostEvent(kNotificationsReadyEventId);
                return hint->isVisible();
            },
            kWait))
            << "no \"Applied\" after the server's notification";
        EXPECT_EQ(FindNamed(hint, QStringLiteral("appliedHintText"))->property("text").toString(), QStringLiteral("Applied"));
        EXPECT_NEAR(defaultLevels->property("inGain").toDouble(), dragged, 1e-4);
        // The sliders that followed the confirmed gain send nothing.
        ASSERT_TRUE(PumpUntil(
            [&] {
                for (QObject* timer : window.findChildren<QObject*>(QStringLiteral("gainSendTimer")))
                    if (timer->property("running").toBool())
                        return false;
                return true;
            },
            kWait));
        EXPECT_EQ(window.findChildren<QObject*>(QStringLiteral("gainSendTimer")).size(), 4) << "the Default and Extended sliders";
        EXPECT_EQ(gainChanges(), 1);
    });
    EXPECT_EQ(result, 0);
}
} // namespace
} // namespace OrvAdmin::testdouble
