// The bottom stack's work areas of the program's own main window, run by
// the GUI controller against the loopback test server. The saved profile
// holds three control cells (the second empty) and one remote panel; after
// the login the "Control" page shows the stored cells and the "Manage" page
// the stored panel. An abonent assigned as a tree menu does it goes to the
// free cell and is stored with the profile. The server's VU peer sends the
// first cell's abonent's levels: in each control mode the grabbed window
// has the lamp colours in the lit part of that cell's input bar. The
// panel's Listen button sends the client's PFL to the server, and once the
// server's notification is back the button shows the lit icon.

#include "LevelBarPixels.h"
#include "MainWindowRunFixture.h"
#include "brain/ControllerId.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <set>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// The titles of the cells' abonents.
const char* const kBottomStackRunTitles[] = {"Walnut", "Pepper", "Marble"};

// An abonent of a one-abonent panel of the generated configuration.
struct BottomStackRunAbonent
{
    std::string id;
    std::string title;
    std::string deviceId;
    int channel = 0;
};

class BottomStackRunTest : public MainWindowRunFixture
{
protected:
    // Starts the program on a generated configuration of one abonent per
    // device; the abonents of the first VX-612 and of two other panels are
    // made two-way. The profile holds the VX-612's abonent in cell 1 and
    // the second panel's in cell 3, cell 2 empty, and the VX-612's panel.
    void StartWithCellsAndPanel()
    {
        testserver::gen::GeneratorOptions options = guitest::SmallConfigurationOptions();
        options.devices = 11;
        options.abonents = 11;
        ASSERT_TRUE(StartAs(
            Chief(), kChiefPassword,
            [&](testserver::gen::Configuration& config) {
                const testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices);
                testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents);
                ASSERT_TRUE(devices && abonents);
                std::string vx612;
                std::vector<std::string> others;
                for (const json& device : devices->records)
                {
                    const std::string type = device.value("Type", "");
                    if (type == "VX612" && vx612.empty())
                        vx612 = device.value("Id", "");
                    else if (type.rfind("VX6", 0) == 0 && others.size() < 2)
                        others.push_back(device.value("Id", ""));
                }
                ASSERT_FALSE(vx612.empty()) << "the generated configuration holds no VX-612";
                others.insert(others.begin(), vx612);
                for (const std::string& deviceId : others)
                    for (json& abonent : abonents->records)
                        if (abonent.value("DeviceId", "") == deviceId)
                        {
                            // Both directions, so that the cell shows both bars.
                            abonent["AudioIoMode"] = "Default";
                            abonent["Title"] = kBottomStackRunTitles[m_abonents.size()];
                            m_abonents.push_back({abonents->IdOf(abonent), abonent.value("Title", ""), deviceId,
                                                  abonent.value("AudioIoNum", 0)});
                            break;
                        }
            },
            false, options));
        ASSERT_EQ(m_abonents.size(), 3u) << "the generated configuration holds fewer than three panels";
    }

    void SetUp() override
    {
        MainWindowRunFixture::SetUp();
        profileEdit = [this](ServerConnection& profile) {
            if (m_abonents.size() < 3)
                return;
            profile.ControlAreaCells = {Utf8ToWide(m_abonents[0].id), L"", Utf8ToWide(m_abonents[2].id)};
            profile.RemoteVx6xxPanels = {{Utf8ToWide(m_abonents[0].deviceId), false}};
        };
    }

    std::vector<std::wstring> StoredCells() { return StoredConnection(L"LOOPBACK")->Payload().ControlAreaCells; }

    static QQuickItem* FirstOfType(QObject* root, const char* type)
    {
        return qobject_cast<QQuickItem*>(MainWindowRunFind(root, [type](QObject* o) {
            auto* item = qobject_cast<QQuickItem*>(o);
            return item && item->isVisible() && MainWindowRunIsOfType(o, type);
        }));
    }
    // The shown cell delegates of the control grid, by their row.
    static std::vector<QQuickItem*> Cells(QQuickWindow& window)
    {
        std::vector<QQuickItem*> cells;
        for (QObject* object : MainWindowRunDescendants(Named(window, "controlGrid")))
            if (auto* item = qobject_cast<QQuickItem*>(object);
                item && item->isVisible() && MainWindowRunIsOfType(item, "ControlBaseDelegate"))
            {
                const int row = item->property("index").toInt();
                if (row >= static_cast<int>(cells.size()))
                    cells.resize(row + 1, nullptr);
                cells[row] = item;
            }
        return cells;
    }
    static QString CellTitle(QQuickItem* cell)
    {
        QObject* title = cell ? MainWindowRunFind(cell, [](QObject* o) { return MainWindowRunIsOfType(o, "ControlCellTitle"); })
                              : nullptr;
        return title ? title->property("text").toString() : QString();
    }

    std::vector<BottomStackRunAbonent> m_abonents;
};

TEST_F(BottomStackRunTest, StoredCellsAndPanelShowAnAssignedAbonentIsStoredLevelsLightTheCellAndListenReachesTheServer)
{
    ASSERT_NO_FATAL_FAILURE(StartWithCellsAndPanel());
    const BottomStackRunAbonent& first = m_abonents[0];
    const BottomStackRunAbonent& assigned = m_abonents[1];
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        const auto deviceTitle = [&](const std::string& abonentId) {
            return Qml(window, &window,
                       QStringLiteral("_icom_data_manager.getObject(_icom_data_manager.getAbonentEntryPtrById('%1')).deviceTitle")
                           .arg(QString::fromStdString(abonentId)))
                .toString();
        };
        const auto cellText = [&](const BottomStackRunAbonent& abonent) {
            return QString::fromStdString(abonent.title) + QStringLiteral(" (") + deviceTitle(abonent.id) + ')';
        };

        // "Control": the stored cells, the second empty.
        // Room for one row of tall cells below the work page: the level
        // bars of every mode show enough of their cells to be read.
        window.resize(1500, 1100);
        ASSERT_TRUE(PumpUntil([&] { return window.height() == 1100; })) << "the window keeps its height";
        Qml(window, &window,
            QStringLiteral("main_stack.ratio = 0.35;"
                           " for (const mode of ['Default', 'Extended', 'Simplified'])"
                           " appWindow.generalSettings['control' + mode + 'ModeCellHeight'] = 520"));
        QQuickItem* control = Named(window, "controlButton");
        ASSERT_NE(control, nullptr);
        Click(window, control);
        ASSERT_TRUE(PumpUntil([&] {
            const std::vector<QQuickItem*> cells = Cells(window);
            return cells.size() == 3 && CellTitle(cells[0]) == cellText(first) && CellTitle(cells[1]).isEmpty() &&
                   CellTitle(cells[2]) == cellText(m_abonents[2]);
        })) << "the stored cells are not shown";

        // Assigned as the tree's menu does, with no cell selected: the free
        // cell takes it, and the profile keeps it.
        Qml(window, &window,
            QStringLiteral("appWindow.assignToControl(_icom_data_manager.getObject("
                           "_icom_data_manager.getAbonentEntryPtrById('%1')))")
                .arg(QString::fromStdString(assigned.id)));
        const std::vector<std::wstring> expected{Utf8ToWide(first.id), Utf8ToWide(assigned.id),
                                                 Utf8ToWide(m_abonents[2].id)};
        EXPECT_TRUE(PumpUntil([&] { return StoredCells() == expected; })) << "the assignment is not stored";
        EXPECT_TRUE(PumpUntil([&] {
            const std::vector<QQuickItem*> cells = Cells(window);
            return cells.size() == 3 && CellTitle(cells[1]) == cellText(assigned);
        })) << "the free cell does not show the assigned abonent";

        // The server's levels for the first cell's abonent: +3 dB in.
        ASSERT_TRUE(PumpUntil([&] { return tcptest::BothPeersOn(m_server, "A"); }))
            << m_server.Control({{"cmd", "tcp.peers"}}).dump();
        const json levels = {{"cmd", "tcp.send-binary"},
                             {"to", "vu"},
                             {"vu", {{{"name", first.deviceId},
                                      {"channels", {{{"index", first.channel}, {"level1", 30}, {"level2", -100}}}}}}}};
        struct Mode
        {
            const char* name;
            const char* control;
        };
        for (const Mode mode : {Mode{"Default", "VolumeLevelsControlVerticalDefault"},
                                Mode{"Extended", "VolumeLevelsControlVerticalExtended"},
                                Mode{"Simplified", "VolumeLevelsControlVerticalCompact"}})
        {
            SCOPED_TRACE(mode.name);
            Qml(window, &window, QStringLiteral("appWindow.controlMode = Main.ControlMode.%1").arg(QLatin1String(mode.name)));
            QQuickItem* levelsControl = nullptr;
            QQuickItem* inBar = nullptr;
            ASSERT_TRUE(PumpUntil([&] {
                m_server.Control(levels);
                const std::vector<QQuickItem*> cells = Cells(window);
                levelsControl = cells.empty() ? nullptr : FirstOfType(cells[0], mode.control);
                inBar = levelsControl ? qobject_cast<QQuickItem*>(MainWindowRunFind(levelsControl, [](QObject* o) {
                            return o->objectName() == QStringLiteral("inBar");
                        }))
                                      : nullptr;
                return inBar && inBar->isVisible() && inBar->height() > 20 &&
                       levelsControl->property("inLevel").toInt() == 3;
            })) << "the first cell shows no lit input bar";
            // The bar where it stays (the cells of the new mode laid out) and
            // uncovered: an "Applied" hint of a gain the server confirmed
            // lies over the top of the bars for a while.
            QRectF placed;
            ASSERT_TRUE(PumpUntil([&] {
                const QRectF now = inBar->mapRectToScene(QRectF(0, 0, inBar->width(), inBar->height()));
                const bool settled = now == placed;
                placed = now;
                QObject* hint = MainWindowRunFind(levelsControl, [](QObject* o) {
                    return o->objectName() == QStringLiteral("appliedHint");
                });
                return settled && !(hint && hint->property("visible").toBool());
            })) << "the bar does not settle uncovered";
            const QImage image = window.grabWindow();
            ASSERT_FALSE(image.isNull());
            EXPECT_GT(levelbarpixels::CheckVerticalBar(image, inBar, levelsControl->property("inLevel").toInt()), 10);
        }

        // "Manage": the stored panel; its Listen button asks the server to
        // listen to the panel's abonent.
        QQuickItem* manage = Named(window, "manageButton");
        ASSERT_NE(manage, nullptr);
        Click(window, manage);
        QQuickItem* listen = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            listen = Named(window, "listenButton");
            return listen && listen->isVisible() && listen->width() > 0;
        })) << "the stored panel is not shown";
        const QString offIcon = Qml(window, &window, QStringLiteral("Icons.managedPanelListeningOff")).toString();
        const QString onIcon = Qml(window, &window, QStringLiteral("Icons.managedPanelListeningOn")).toString();
        const auto listenIcon = [&] { return Qml(window, listen, QStringLiteral("icon.source.toString()")).toString(); };
        EXPECT_EQ(listenIcon(), offIcon) << "the button is lit before any PFL";
        (void)m_server.TakeRequests();
        // As a person's pointer comes over the button before it presses.
        {
            const QPoint centre = listen->mapToScene(QPointF(listen->width() / 2, listen->height() / 2)).toPoint();
            QTest::mouseMove(&window, centre);
            QCoreApplication::processEvents();
            QTest::mouseClick(&window, Qt::LeftButton, {}, centre);
        }
        std::vector<json> sent;
        std::string seen;
        ASSERT_TRUE(PumpUntil([&] {
            const std::vector<json> requests = m_server.TakeRequests();
            for (const json& request : requests)
                if (request.value("target", "") != "/api/server/redundancy/state")
                    seen += " " + request.value("method", "") + " " + request.value("target", "");
            for (const json& body : Bodies(requests, "PUT", "/api/pfl"))
                sent.push_back(body);
            return !sent.empty();
        })) << "the server took no PFL; it took:" << seen;
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].value("AbonentId", ""), first.id);
        EXPECT_EQ(sent[0].value("PflType", ""), "ServerListen");
        EXPECT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return listenIcon() == onIcon;
        })) << "the Listen button is not lit after the server's notification";
        EXPECT_TRUE(PumpUntil([&] { return PixelsOf(window.grabWindow(), listen, QColor(QStringLiteral("#0078d7"))) > 10; }))
            << "the lit icon is not drawn";
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
