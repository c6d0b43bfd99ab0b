// The Automation tab of the program's own main window, run by the GUI
// controller against the loopback test server with a generated
// configuration whose user has no automation device filter, so that every
// device with GPIOs has a row. F4 shows the tab: each GPIO of the
// configuration has its numbered lamp, painted green while the
// configuration has it on and without green while off. "Fixation ON"
// picked in the selector of a GPIO that is off goes to the server as that
// one GPIO's change; nothing shown changes until the server's notification
// brings the fixation into the selector, and later notifications of the
// GPIO on, then released and off, bring lamp and selector along.

#include "MainWindowRunFixture.h"
#include "brain/ControllerId.h"
#include "gen_model/Notifications.h"

#include <QtCore/QByteArray>
#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// The roles of the table's input and output columns.
constexpr int kGpiRole = 260;
constexpr int kGpoRole = 261;

// A lamp of the table: the device, the role of its column and the number
// it reads.
using GpioLampKey = std::tuple<std::string, int, int>;

// A GPIO as the configuration holds it.
struct GeneratedGpio
{
    std::uint64_t index = 0;
    std::string name;
    bool on = false;
    // The selector's entry of its fixation: 0 without, 1 off, 2 on.
    int userValue = 0;
};

int UserValueEntry(const std::string& text)
{
    return text == "False" ? 1 : text == "True" ? 2 : 0;
}

// The check state the selector's check box shows for an entry.
Qt::CheckState CheckStateOfEntry(int entry)
{
    return entry == 0 ? Qt::PartiallyChecked : entry == 1 ? Qt::Unchecked : Qt::Checked;
}

class AutomationTabRunTest : public MainWindowRunFixture
{
protected:
    struct ShownGpio
    {
        QQuickItem* lamp = nullptr;
        QQuickItem* selector = nullptr;
    };

    // Reads the devices' GPIOs from the configuration the server loads and
    // lifts the user's automation device filter.
    void ReadGpios(testserver::gen::Configuration& config)
    {
        if (testserver::gen::Collection* filters = config.Find(testserver::gen::names::kUserFilters))
            filters->records["AutomationDevicesFilter"] = json::array();
        const auto read = [&](const std::string& device, int role, const json& list, bool vx607) {
            if (!list.is_array())
                return;
            for (const json& gpio : list)
            {
                GeneratedGpio item;
                item.index = gpio.value("Index", std::uint64_t{0});
                item.name = gpio.value("Name", "");
                item.on = gpio.value("Value", false);
                item.userValue = UserValueEntry(gpio.value("UserValue", ""));
                // A VX-607's GPIOs 0 to 3 are the panel's own: no lamp.
                if (vx607 && item.index < 4)
                    continue;
                m_generated[{device, role, static_cast<int>(item.index) + 1}] = item;
            }
        };
        std::map<std::string, bool> vx607;
        if (const testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices))
            for (const json& device : devices->records)
            {
                const std::string id = device.value("Id", "");
                vx607[id] = device.value("Type", "") == "VX607";
                read(id, kGpoRole, device.value("GPO", json()), vx607[id]);
            }
        if (const testserver::gen::Collection* states = config.Find(testserver::gen::names::kDeviceStates))
            for (const json& state : states->records)
            {
                const std::string id = state.value("DeviceId", "");
                read(id, kGpiRole, state.value("GPI", json()), vx607[id]);
            }
    }

    // The lamps the table shows with their selectors, by device, column
    // role and number.
    static std::map<GpioLampKey, ShownGpio> ShownGpios(QQuickItem* tab)
    {
        std::map<GpioLampKey, ShownGpio> shown;
        auto* proxy = qvariant_cast<QObject*>(tab->property("gpioModel"));
        if (proxy == nullptr)
            return shown;
        for (QObject* o : MainWindowRunDescendants(tab))
        {
            auto* cell = qobject_cast<QQuickItem*>(o);
            if (!cell || !cell->isVisible() || o->objectName() != QLatin1String("gpioCell"))
                continue;
            int role = -1;
            if (!QMetaObject::invokeMethod(proxy, "getColumnRole", Q_RETURN_ARG(int, role),
                                           Q_ARG(int, cell->property("column").toInt())))
                continue;
            const std::string device = cell->property("devId").toString().toStdString();
            for (QObject* inCell : MainWindowRunDescendants(cell))
            {
                auto* lamp = qobject_cast<QQuickItem*>(inCell);
                if (!lamp || !lamp->isVisible() || inCell->objectName() != QLatin1String("gpioLamp"))
                    continue;
                ShownGpio gpio{lamp, nullptr};
                for (QQuickItem* sibling : lamp->parentItem()->childItems())
                    if (sibling->objectName() == QLatin1String("gpioSelector"))
                        gpio.selector = sibling;
                shown[{device, role, lamp->property("number").toInt()}] = gpio;
            }
        }
        return shown;
    }

    // Whether the lamp's rectangle in `shot` is mostly `green` (lit), or
    // holds no pixel of it (dark).
    static bool LampLit(const QImage& shot, QQuickItem* lamp, const QColor& green)
    {
        return PixelsOf(shot, lamp, green) > static_cast<int>(lamp->width() * lamp->height() / 4);
    }
    static bool LampDark(const QImage& shot, QQuickItem* lamp, const QColor& green)
    {
        return PixelsOf(shot, lamp, green) == 0;
    }

    // Whether the selector shows the entry `entry`, in its index and its
    // check box.
    static bool SelectorShows(QQuickItem* selector, int entry)
    {
        auto* box = qvariant_cast<QQuickItem*>(selector->property("contentItem"));
        return selector->property("currentIndex").toInt() == entry && box &&
               box->property("checkState").toInt() == CheckStateOfEntry(entry);
    }

    // The server's logged requests `method` whose decoded target is
    // `target`, their bodies parsed.
    std::vector<json> RequestsTo(const std::string& method, const QString& target)
    {
        std::vector<json> bodies;
        for (const json& entry : m_server.Control({{"cmd", "log"}}).value("entries", json::array()))
            if (entry.value("source", "") == "rest" && entry.value("method", "") == method &&
                QUrl::fromPercentEncoding(QByteArray::fromStdString(entry.value("target", ""))) == target)
                bodies.push_back(json::parse(entry.value("body", std::string()), nullptr, false));
        return bodies;
    }

    static std::string Describe(const GpioLampKey& key)
    {
        return std::get<0>(key) + (std::get<1>(key) == kGpiRole ? " GPI " : " GPO ") + std::to_string(std::get<2>(key));
    }

    std::map<GpioLampKey, GeneratedGpio> m_generated;
};

TEST_F(AutomationTabRunTest, F4ShowsTheGpiosLampsAndAPickedFixationAndTheServersChangesComeBackIntoLampAndSelector)
{
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword, [&](testserver::gen::Configuration& config) { ReadGpios(config); }));
    std::size_t lit = 0;
    for (const auto& [key, gpio] : m_generated)
        lit += gpio.on;
    ASSERT_GT(lit, 0u) << "the generated configuration has no GPIO on";
    ASSERT_LT(lit, m_generated.size()) << "the generated configuration has no GPIO off";

    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        // Every row of the table in view.
        window.resize(1280, 900);
        QTest::keyClick(&window, Qt::Key_F4);
        QQuickItem* tab = nullptr;
        std::map<GpioLampKey, ShownGpio> shown;
        ASSERT_TRUE(PumpUntil([&] {
            tab = Named(window, "automationTabArea");
            return tab && tab->isVisible() && (shown = ShownGpios(tab)).size() == m_generated.size();
        })) << "F4 did not show a lamp for each of the " << m_generated.size() << " GPIOs; shown " << shown.size();
        for (const auto& [key, gpio] : m_generated)
            EXPECT_EQ(shown.count(key), 1u) << "no lamp of " << Describe(key);

        // Each lamp painted as the configuration has its GPIO, each selector
        // showing its fixation.
        const QColor green = Qml(window, tab, QStringLiteral("Style.lampGreen")).value<QColor>();
        ASSERT_TRUE(green.isValid());
        (void)window.grabWindow();
        const QImage shot = window.grabWindow();
        for (const auto& [key, gpio] : shown)
        {
            SCOPED_TRACE(Describe(key));
            ASSERT_LE(SceneRect(gpio.lamp).bottom(), window.height()) << "the lamp lies below the window";
            const GeneratedGpio& generated = m_generated[key];
            EXPECT_TRUE(generated.on ? LampLit(shot, gpio.lamp, green) : LampDark(shot, gpio.lamp, green))
                << "the lamp is not painted " << (generated.on ? "green" : "without green");
            ASSERT_NE(gpio.selector, nullptr);
            EXPECT_TRUE(SelectorShows(gpio.selector, generated.userValue)) << "the selector does not show its fixation";
        }

        // A GPIO that is off and not fixed on.
        auto picked = m_generated.end();
        for (auto it = m_generated.begin(); it != m_generated.end() && picked == m_generated.end(); ++it)
            if (!it->second.on && it->second.userValue != 2)
                picked = it;
        ASSERT_NE(picked, m_generated.end()) << "every GPIO is on or fixed on";
        const GpioLampKey key = picked->first;
        const GeneratedGpio before = picked->second;
        const QString device = QString::fromStdString(std::get<0>(key));
        const bool inputs = std::get<1>(key) == kGpiRole;
        const QString target = (inputs ? QStringLiteral("/api/gpi/") : QStringLiteral("/api/gpo/")) + device;
        SCOPED_TRACE(Describe(key));
        const auto lamp = [&] { return ShownGpios(tab)[key].lamp; };
        const auto selector = [&] { return ShownGpios(tab)[key].selector; };

        // The server holds back its notifications, so that what the pick
        // alone shows can be seen.
        const json hold = m_server.Control({{"cmd", "set_fault"}, {"kind", "hold"}, {"path", "/api/notify"}, {"method", "GET"}});
        ASSERT_TRUE(hold.value("ok", false)) << hold.dump();
        m_server.Control({{"cmd", "clear_log"}});

        // The selector opened by a click on its check box, "Fixation ON"
        // clicked in its list.
        QQuickItem* box = qvariant_cast<QQuickItem*>(selector()->property("contentItem"));
        auto* popup = qvariant_cast<QObject*>(selector()->property("popup"));
        ASSERT_TRUE(box && popup);
        Click(window, box);
        ASSERT_TRUE(PumpUntil([&] { return popup->property("opened").toBool(); })) << "the selector did not open";
        QQuickItem* entry = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            entry = qobject_cast<QQuickItem*>(
                MainWindowRunFind(qvariant_cast<QObject*>(popup->property("contentItem")), [](QObject* o) {
                    auto* item = qobject_cast<QQuickItem*>(o);
                    return item && item->isVisible() && o->objectName() == QLatin1String("gpioComboEntry") &&
                           o->property("index").toInt() == 2;
                }));
            return entry != nullptr;
        })) << "the open list shows no third entry";
        EXPECT_NE(ItemWithText(entry, QStringLiteral("Fixation ON")), nullptr);
        Click(window, entry);

        // One change of that GPIO alone, fixed on.
        std::vector<json> puts;
        ASSERT_TRUE(PumpUntil([&] { return !(puts = RequestsTo("PUT", target)).empty(); }))
            << "the server took no PUT " << target.toStdString() << ": "
            << m_server.Control({{"cmd", "log"}}).dump().substr(0, 2000);
        ASSERT_EQ(puts.size(), 1u);
        ASSERT_TRUE(puts.front().is_array() && puts.front().size() == 1u) << puts.front().dump();
        EXPECT_EQ(puts.front()[0].value("Index", json()), json(before.index)) << puts.front().dump();
        EXPECT_EQ(puts.front()[0].value("UserValue", ""), "True") << puts.front().dump();
        // Its state as the server last gave it; only the fixation is the pick.
        EXPECT_EQ(puts.front()[0].value("Value", json()), json(before.on)) << puts.front().dump();
        EXPECT_FALSE(popup->property("visible").toBool());
        // The program has asked for the server's answer, which is held:
        // lamp and selector still show the configuration's GPIO.
        ASSERT_TRUE(PumpUntil([&] { return !RequestsTo("GET", QStringLiteral("/api/notify")).empty(); }))
            << "the program never asked for the server's notifications";
        EXPECT_TRUE(SelectorShows(selector(), before.userValue)) << "the pick alone changed the selector";
        EXPECT_TRUE(LampDark(window.grabWindow(), lamp(), green));

        // The server's answer: the GPIO fixed on, still off.
        m_server.Control({{"cmd", "clear_faults"}});
        m_server.Control({{"cmd", "release_held"}});
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return SelectorShows(selector(), 2);
        })) << "the server's notification did not fix the selector on";
        EXPECT_TRUE(LampDark(window.grabWindow(), lamp(), green));

        // The server's later changes: the GPIO on, then released and off.
        const struct
        {
            const char* what;
            bool on;
            const char* userValue;
            int entry;
        } changes[] = {{"on and fixed on", true, "True", 2}, {"off without fixation", false, "Undefined", 0}};
        for (const auto& change : changes)
        {
            SCOPED_TRACE(change.what);
            const json item = {{"Index", before.index}, {"Name", before.name}, {"Value", change.on}, {"UserValue", change.userValue}};
            const json queued = m_server.Control(
                {{"cmd", "queue_notifications"},
                 {"notifications", json::array({testserver::gen::MakeGpioNotification(
                                       inputs, testserver::gen::ChangeKind::Changed, std::get<0>(key), json::array({item}))})},
                 {"announce", true}});
            ASSERT_TRUE(queued.value("ok", false)) << queued.dump();
            EXPECT_TRUE(PumpUntil([&] {
                brain->PostEvent(kNotificationsReadyEventId);
                const QImage now = window.grabWindow();
                return SelectorShows(selector(), change.entry) &&
                       (change.on ? LampLit(now, lamp(), green) : LampDark(now, lamp(), green));
            })) << "lamp and selector did not follow the server's notification";
        }
        // The other GPIOs as they were.
        const QImage after = window.grabWindow();
        for (const auto& [other, gpio] : ShownGpios(tab))
        {
            if (other != key)
            {
                EXPECT_TRUE(m_generated[other].on ? LampLit(after, gpio.lamp, green) : LampDark(after, gpio.lamp, green))
                    << Describe(other);
            }
        }
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
