// A remote panel in a window of its own, in the program's own main window
// run by the GUI controller against the loopback test server. The saved
// profile holds one remote panel; after the login the "Manage" page shows
// it, a right click on its bar and the menu's "Open on remote window" move
// it into a window of its own (drawn there, gone from the page), and after
// a logout and a new login the page shows it again, exactly once, and the
// profile still holds it once.

#include "MainWindowRunFixture.h"

#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <string>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class DetachedPanelRunTest : public MainWindowRunFixture
{
protected:
    // Starts the program on a small generated configuration; the profile
    // holds the panel of its first VX-612, whose abonent is titled.
    void StartWithPanel()
    {
        testserver::gen::GeneratorOptions options = guitest::SmallConfigurationOptions();
        options.devices = 11;
        options.abonents = 11;
        ASSERT_TRUE(StartAs(Chief(), kChiefPassword, [&](testserver::gen::Configuration& config) {
            const testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices);
            testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents);
            ASSERT_TRUE(devices && abonents);
            for (const json& device : devices->records)
                if (device.value("Type", "") == "VX612")
                {
                    m_device = device.value("Id", "");
                    break;
                }
            ASSERT_FALSE(m_device.empty()) << "the generated configuration holds no VX-612";
            for (json& abonent : abonents->records)
                if (abonent.value("DeviceId", "") == m_device)
                    abonent["Title"] = "Lantern";
        }, false, options));
    }

    void SetUp() override
    {
        MainWindowRunFixture::SetUp();
        profileEdit = [this](ServerConnection& profile) {
            if (!m_device.empty())
                profile.RemoteVx6xxPanels = {{Utf8ToWide(m_device), false}};
        };
    }

    // The device's panel rows shown by the view below `root`.
    int ShownRows(QObject* root)
    {
        const QString name = QStringLiteral("remotePanel:") + QString::fromStdString(m_device);
        int shown = 0;
        for (QObject* object : MainWindowRunDescendants(root))
            if (auto* item = qobject_cast<QQuickItem*>(object);
                item && item->objectName() == name && item->isVisible() && item->height() > 0)
                ++shown;
        return shown;
    }
    // Opens the Manage page and waits until it shows the device's panel.
    void ShowManagePage(QQuickWindow& window)
    {
        QQuickItem* manage = Named(window, "manageButton");
        ASSERT_NE(manage, nullptr);
        Click(window, manage);
        ASSERT_TRUE(PumpUntil([&] { return ShownRows(Named(window, "remotePanelsView")) == 1; }))
            << "the stored panel is not shown once";
    }
    // Logs out by the tab row's button, answering "No" where the window
    // asks about test modes, and waits for the form.
    void LogOut(QQuickWindow& window)
    {
        WaitForTheProgramsPeer();
        // The detached window took the activation when it opened; the
        // user's click on the main window brings it back there (which the
        // test platform does not do by a click).
        window.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_NO_FATAL_FAILURE(LogOutByTheButton(window));
    }

    std::string m_device;
};

TEST_F(DetachedPanelRunTest, APanelOpensInItsOwnWindowAndAfterALogoutComesBackOnTheManagePageOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel());
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        ASSERT_NO_FATAL_FAILURE(ShowManagePage(window));

        // A right click on the panel's bar, then the menu's entry.
        QQuickItem* title = Named(window, "panelTitle");
        ASSERT_NE(title, nullptr);
        const QString barTitle = title->property("text").toString();
        const QPoint onBar = title->mapToScene(QPointF(title->width() / 2, title->height() / 2)).toPoint();
        QTest::mouseMove(&window, onBar);
        QTest::mouseClick(&window, Qt::RightButton, {}, onBar);
        QQuickItem* entry = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            QObject* menu = NamedObject(window, "remotePanelMenu");
            entry = menu && menu->property("opened").toBool()
                        ? qobject_cast<QQuickItem*>(ItemWithText(menu, QStringLiteral("Open on remote window")))
                        : nullptr;
            return entry && entry->isVisible() && entry->width() > 0;
        })) << "the panel menu does not open";
        (void)window.grabWindow();
        Click(window, entry);

        QQuickWindow* detached = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            detached = qvariant_cast<QQuickWindow*>(Qml(window, &window, QStringLiteral("appWindow.vx6xx_windows[0] ?? null")));
            return detached && detached->isExposed();
        })) << "no detached window is shown";
        // Titled after the abonent and the type, which the page's bar reads
        // the other way round.
        EXPECT_EQ(barTitle, QStringLiteral("VX-612 Lantern"));
        EXPECT_EQ(detached->title(), QStringLiteral("Lantern VX-612"));
        EXPECT_TRUE(PumpUntil([&] { return ShownRows(detached) == 1; })) << "the window shows no panel";
        EXPECT_EQ(ShownRows(Named(window, "remotePanelsView")), 0) << "the page still shows it";
        const QImage shot = detached->grabWindow();
        ASSERT_FALSE(shot.isNull());
        QQuickItem* listen = qobject_cast<QQuickItem*>(MainWindowRunFind(detached->contentItem(), [](QObject* o) {
            return o->objectName() == QLatin1String("listenButton");
        }));
        ASSERT_NE(listen, nullptr);
        EXPECT_GT(ColoursIn(shot, listen->mapRectToScene(QRectF(0, 0, listen->width(), listen->height()))).size(), 1u)
            << "the window draws no panel bar";

        // Logging out closes the window; the next session shows the panel on
        // the page again, once.
        ASSERT_NO_FATAL_FAILURE(LogOut(window));
        EXPECT_TRUE(PumpUntil([&] {
            return Qml(window, &window, QStringLiteral("appWindow.vx6xx_windows.length")).toInt() == 0;
        })) << "the detached window stays";
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        ASSERT_NO_FATAL_FAILURE(ShowManagePage(window));
        EXPECT_EQ(Qml(window, &window, QStringLiteral("appWindow.vx6xx_windows.length")).toInt(), 0);
        const auto stored = StoredConnection(L"LOOPBACK")->Payload().RemoteVx6xxPanels;
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].DeviceId, Utf8ToWide(m_device));
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
