// The Automation tab in the real main window over the real data manager
// holding the devices of a generated configuration, with the requests it
// sends recorded and the server's device filter given as the notification
// dispatch gives it: the filter ticks the server's filter at the start;
// ticks by clicks send the user's filter once, every device and none as an
// empty one, nothing when the devices shown stay the same (the server's
// answer to each filter sent given back as its notification does); a filter
// the server reports re-ticks and re-filters; a change of the device list
// follows the server's filter and sends nothing; the state-machine page (a stand-in with
// unsaved edits) asks before the GPIO page or another main tab shows, and
// the page changes only after the answer; the texts in Russian.

#include "qml/MainWindowFixture.h"

#include "datamanager/DataManagerFixture.h"
#include "datamanager/DataManagerQmlFixture.h"

#include "models/GPIOSortFilterModel.h"
#include "models/ItemModelRoles.h"
#include "qtsupport/QtText.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using datamanagertest::json;
using OrvAdmin::testdouble::MainWindowFixture;

constexpr int kConnectionsTab = 0;
constexpr int kGpioPage = 0;
constexpr int kStateMachinesPage = 1;

// The state-machine page as the tab sees it: the devices it is given, its
// unsaved edits (`modified`, set by the test) and their question, which
// applies (OK) or drops (Cancel) them before the callback runs.
const char kStateMachinesStandIn[] = R"qml(
import QtQuick
import QtQuick.Controls
import admin.gui
QtObject {
    property Component page: Component {
        FocusScope {
            id: page
            property var includedDeviceIds: []
            property bool modified: false
            property list<string> calls: []
            function resolveUnsavedChangesAndThen(then_cb) {
                page.calls.push("resolve")
                if (!page.modified) {
                    then_cb()
                    return
                }
                unsaved.openAndThen(then_cb)
            }
            CommonApplyUnsavedDialog {
                id: unsaved
                objectName: "stateMachinesUnsavedDialog"
                onAccepted: { page.calls.push("apply"); page.modified = false }
                onRejected: { page.calls.push("discard"); page.modified = false }
            }
        }
    }
}
)qml";

std::vector<std::string> Sorted(std::vector<std::string> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<std::string> Strings(const QVariant& list)
{
    std::vector<std::string> out;
    for (const QString& text : list.toStringList())
        out.push_back(text.toStdString());
    return Sorted(std::move(out));
}

class AutomationTabAreaTest : public MainWindowFixture
{
protected:
    void SetUp() override { WorkOn(*manager); }
    // The window goes before the manager whose objects it holds.
    ~AutomationTabAreaTest() override
    {
        Stop();
        manager.reset();
    }

    // An administrator's session on the Automation tab, chosen by F4, over
    // the generated devices; `serversFilter` is the user's filter the
    // server reported before the tab was made.
    void Open(const std::optional<std::vector<std::wstring>>& serversFilter = std::nullopt)
    {
        manager->LoadDevices(datamanagertest::SharedDevices(datamanagertest::GeneratedRecords().devices));
        for (const QVariant& device : manager->Gpio().allDevices())
            devices.push_back(device.toMap().value(QStringLiteral("id")).toString().toStdString());
        ASSERT_GE(devices.size(), 3u) << "the configuration needs devices with inputs or outputs";
        if (serversFilter)
            manager->Gpio().ApplyAutomationDevicesFilter(*serversFilter);
        Store(QStringLiteral("MainArea"), QStringLiteral("currentIndex"), kConnectionsTab);
        ASSERT_NE(Start(), nullptr);
        LogIn(OrvanelCommon::Ui::UserRole::Admin);
        Key(Qt::Key_F4);
        ASSERT_EQ(MainTabShown(), "automationTabArea");
        area = Named("automationTabArea");
        ASSERT_NE(area, nullptr);
        proxy = qobject_cast<OrvAdmin::Ui::GPIOSortFilterModel*>(area->property("gpioModel").value<QObject*>());
        ASSERT_NE(proxy, nullptr);
        filter = qobject_cast<QQuickItem*>(Named("automationDeviceFilter"));
        ASSERT_NE(filter, nullptr);
    }

    // The objectName of the main area's page on show.
    std::string MainTabShown()
    {
        return EvalIn(Named("mainPageStack"), QStringLiteral("currentItem.item ? currentItem.item.objectName : ''"))
            .toString()
            .toStdString();
    }

    // The devices ticked, as the filter holds them.
    std::vector<std::string> Ticked() { return Strings(EvalIn(filter, QStringLiteral("Array.from(selectedValues)"))); }
    // The devices whose rows the GPIO table shows.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> ids;
        for (int row = 0; row < proxy->rowCount(); ++row)
            ids.push_back(
                proxy->index(row, 0).data(static_cast<int>(OrvAdmin::Ui::GpioRole::Id)).toString().toStdString());
        return Sorted(std::move(ids));
    }
    // The text of the device's row of the filter.
    std::string Title(const std::string& id)
    {
        const QVariantList items = filter->property("allItems").toList();
        for (const QVariant& item : items)
            if (item.toMap().value(QStringLiteral("id")).toString().toStdString() == id)
                return item.toMap().value(QStringLiteral("title")).toString().toStdString();
        ADD_FAILURE() << "no row of " << id;
        return {};
    }
    std::vector<std::string> Included()
    {
        std::vector<std::string> ids;
        for (const QString& id : proxy->includedDeviceIds())
            ids.push_back(id.toStdString());
        return Sorted(std::move(ids));
    }

    // The device filters sent since the last look, each as its device ids.
    std::vector<std::vector<std::string>> SentFilters()
    {
        std::vector<std::vector<std::string>> filters;
        for (const datamanagertest::QmlSentRequest& request : datamanagertest::QmlRequests(*rest))
        {
            EXPECT_EQ(request.name, L"SetUserFilters");
            if (request.args.size() != 1 || !request.args[0].contains("AutomationDevicesFilter"))
            {
                ADD_FAILURE() << "not a device filter";
                continue;
            }
            filters.push_back(Sorted(request.args[0]["AutomationDevicesFilter"].get<std::vector<std::string>>()));
        }
        rest->Clear();
        return filters;
    }
    // The filters sent since the last look, each then reported back by the
    // server as the user's new filter, as the server's notification does.
    std::vector<std::vector<std::string>> SentAndAnswered()
    {
        const std::vector<std::vector<std::string>> filters = SentFilters();
        for (const std::vector<std::string>& ids : filters)
        {
            std::vector<std::wstring> reported;
            for (const std::string& id : ids)
                reported.push_back(QtCommon::ToStdWString(QString::fromStdString(id)));
            manager->Gpio().ApplyAutomationDevicesFilter(reported);
        }
        Settle();
        return filters;
    }

    // The filter's list, opened by a click on the filter.
    QQuickItem* List()
    {
        if (!EvalIn(filter, QStringLiteral("popup.opened")).toBool())
            Click(filter);
        EXPECT_TRUE(EvalIn(filter, QStringLiteral("popup.opened")).toBool());
        QObject* popup = EvalIn(filter, QStringLiteral("popup")).value<QObject*>();
        auto* list = popup ? popup->findChild<QQuickItem*>(QStringLiteral("itemSelectList")) : nullptr;
        EXPECT_NE(list, nullptr);
        return list;
    }
    // A click on the device's row of the list, scrolled into view first.
    void ClickDevice(const std::string& id)
    {
        QQuickItem* list = List();
        ASSERT_NE(list, nullptr);
        const auto at = std::find(devices.begin(), devices.end(), id);
        ASSERT_NE(at, devices.end()) << id;
        const auto row = static_cast<int>(at - devices.begin());
        EvalIn(list, QStringLiteral("positionViewAtIndex(%1, ListView.Contain)").arg(row));
        Settle();
        auto* delegate =
            qobject_cast<QQuickItem*>(EvalIn(list, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QObject*>());
        ASSERT_NE(delegate, nullptr) << id;
        ASSERT_EQ(delegate->property("value").toString().toStdString(), id);
        Click(delegate);
    }
    // The item of that objectName among the item's visual children.
    static QQuickItem* Inside(QQuickItem* item, const QString& name)
    {
        if (item->objectName() == name)
            return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = Inside(child, name))
                return found;
        return nullptr;
    }
    // "Select All" or "Clear All" of the list.
    void ClickMode(const char* name)
    {
        QQuickItem* list = List();
        ASSERT_NE(list, nullptr);
        EvalIn(list, QStringLiteral("positionViewAtBeginning()"));
        Settle();
        QQuickItem* button = Inside(list, QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        Click(button);
    }
    // The rows of the open list that show a tick.
    std::vector<std::string> TickedRows()
    {
        QQuickItem* list = List();
        std::vector<std::string> ticked;
        for (int row = 0; list != nullptr && row < static_cast<int>(devices.size()); ++row)
        {
            EvalIn(list, QStringLiteral("positionViewAtIndex(%1, ListView.Contain)").arg(row));
            auto* delegate =
                qobject_cast<QQuickItem*>(EvalIn(list, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QObject*>());
            if (delegate == nullptr)
            {
                ADD_FAILURE() << "no row " << row;
                continue;
            }
            if (delegate->property("checked").toBool())
                ticked.push_back(delegate->property("value").toString().toStdString());
        }
        return Sorted(std::move(ticked));
    }

    // The stand-in state-machine page, given to the tab.
    QObject* GiveStateMachinesPage()
    {
        auto* component = Eval(QStringLiteral("Qt.createQmlObject(`%1`, appWindow).page")
                                   .arg(QString::fromLatin1(kStateMachinesStandIn)))
                              .value<QObject*>();
        EXPECT_NE(component, nullptr);
        area->setProperty("stateMachinesPage", QVariant::fromValue(component));
        Settle();
        QObject* page = Named("automationStateMachinesPage")->property("item").value<QObject*>();
        EXPECT_NE(page, nullptr);
        return page;
    }
    QStringList PageCalls(QObject* page)
    {
        const QStringList calls = page->property("calls").toStringList();
        page->setProperty("calls", QStringList());
        return calls;
    }
    void ClickPageTab(int index)
    {
        window->grabWindow();
        Click(qobject_cast<QQuickItem*>(
            EvalIn(Named("automationTabBar"), QStringLiteral("itemAt(%1)").arg(index)).value<QObject*>()));
    }
    int PageTab() { return Named("automationTabBar")->property("currentIndex").toInt(); }
    int PageShown() { return Named("automationPageStack")->property("currentIndex").toInt(); }

    bool DialogOpen() { return Named("stateMachinesUnsavedDialog")->property("opened").toBool(); }
    void Answer(const char* button)
    {
        window->grabWindow();
        Click(qobject_cast<QQuickItem*>(EvalIn(Named("stateMachinesUnsavedDialog"),
                                               QStringLiteral("standardButton(%1)").arg(QLatin1String(button)))
                                            .value<QObject*>()));
    }

    std::unique_ptr<OrvAdmin::Ui::IntercomDataManager> manager =
        std::make_unique<OrvAdmin::Ui::IntercomDataManager>(*rest, *bridge);
    // The GPIO devices in the order of the filter's list.
    std::vector<std::string> devices;
    QObject* area = nullptr;
    OrvAdmin::Ui::GPIOSortFilterModel* proxy = nullptr;
    QQuickItem* filter = nullptr;
};

TEST_F(AutomationTabAreaTest, AtTheStartTheFilterTicksTheServersFilter)
{
    struct Case
    {
        const char* name;
        // Positions in the device list; -1 names a device the client does
        // not know.
        std::vector<int> serversFilter;
        std::vector<int> ticked; // empty: every row shown
    };
    const Case cases[] = {
        {"no filter", {}, {}},
        {"two devices", {0, 2}, {0, 2}},
        {"an unknown device left out", {1, -1}, {1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        devices.clear();
        const auto& records = datamanagertest::GeneratedRecords().devices;
        // The device list's ids are known before the window starts only
        // through the model: loaded first, read, then the filter given.
        manager->LoadDevices(datamanagertest::SharedDevices(records));
        std::vector<std::wstring> reported;
        for (const int at : c.serversFilter)
        {
            const QVariantList list = manager->Gpio().allDevices();
            ASSERT_LT(at, list.size());
            reported.push_back(at < 0 ? L"no-such-device"
                                      : QtCommon::ToStdWString(
                                            list[at].toMap().value(QStringLiteral("id")).toString()));
        }
        ASSERT_NO_FATAL_FAILURE(Open(reported));
        std::vector<std::string> ticked;
        for (const int at : c.ticked)
            ticked.push_back(devices[static_cast<std::size_t>(at)]);
        ticked = Sorted(ticked);
        EXPECT_EQ(PageShown(), kGpioPage);
        EXPECT_TRUE(Named("automationGpioPage")->property("visible").toBool());
        EXPECT_EQ(Ticked(), ticked);
        EXPECT_EQ(TickedRows(), ticked);
        EXPECT_EQ(Shown(), ticked.empty() ? Sorted(devices) : ticked);
        EXPECT_EQ(filter->property("foundSome").toBool(), true);
        EXPECT_TRUE(SentFilters().empty()) << "the start sends nothing";
        Unload();
        Stop();
        TakeSignals();
    }
}

TEST_F(AutomationTabAreaTest, TicksSendTheUsersFilterOnceEveryDeviceOrNoneAsAnEmptyOne)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::string a = devices[0];
    const std::string b = devices[2];
    const std::vector<std::string> every = Sorted(devices);
    struct Step
    {
        const char* name;
        // A device's row clicked, or "selectAll" / "clearAll".
        std::string device;
        const char* mode;
        // The filter sent, if any.
        std::optional<std::vector<std::string>> sent;
        std::vector<std::string> ticked;
        std::vector<std::string> shown;
    };
    const Step steps[] = {
        {"every device ticked shows what was shown", "", "selectAll", std::nullopt, every, every},
        {"none ticked again", "", "clearAll", std::nullopt, {}, every},
        {"one device", a, nullptr, std::vector<std::string>{a}, {a}, {a}},
        {"a second device", b, nullptr, Sorted({a, b}), Sorted({a, b}), Sorted({a, b})},
        {"the second untick", b, nullptr, std::vector<std::string>{a}, {a}, {a}},
        // The server's empty filter comes back as no tick.
        {"every device", "", "selectAll", std::vector<std::string>{}, {}, every},
        {"one device again", a, nullptr, std::vector<std::string>{a}, {a}, {a}},
        {"none after one", "", "clearAll", std::vector<std::string>{}, {}, every},
        {"every device while the server holds none", "", "selectAll", std::nullopt, every, every},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        if (step.mode)
            ClickMode(step.mode);
        else
            ClickDevice(step.device);
        const auto sent = SentAndAnswered();
        if (step.sent)
            EXPECT_EQ(sent, std::vector<std::vector<std::string>>{*step.sent});
        else
            EXPECT_TRUE(sent.empty()) << sent.size();
        EXPECT_EQ(Ticked(), step.ticked);
        EXPECT_EQ(TickedRows(), step.ticked);
        EXPECT_EQ(Shown(), step.shown);
    }
}

TEST_F(AutomationTabAreaTest, AFilterTheServerReportsReticksAndRefiltersWithoutSendingIt)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    QObject* page = GiveStateMachinesPage();
    ASSERT_NE(page, nullptr);
    const std::string a = devices[0];
    const std::string b = devices[1];
    const std::string c3 = devices[2];
    struct Case
    {
        const char* name;
        std::vector<std::wstring> reported;
        std::vector<std::string> ticked; // empty: every row shown
    };
    const auto wide = [](const std::string& id) { return QtCommon::ToStdWString(QString::fromStdString(id)); };
    const Case cases[] = {
        {"two devices", {wide(a), wide(b)}, Sorted({a, b})},
        {"another device", {wide(c3)}, {c3}},
        {"the same again", {wide(c3)}, {c3}},
        {"an unknown device left out", {wide(b), L"no-such-device"}, {b}},
        {"no filter", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        manager->Gpio().ApplyAutomationDevicesFilter(c.reported);
        Settle();
        EXPECT_EQ(Ticked(), c.ticked);
        EXPECT_EQ(TickedRows(), c.ticked);
        EXPECT_EQ(Shown(), c.ticked.empty() ? Sorted(devices) : c.ticked);
        EXPECT_EQ(Included(), c.ticked);
        // The state-machine page offers the same devices.
        EXPECT_EQ(Strings(EvalIn(page, QStringLiteral("Array.from(includedDeviceIds)"))), c.ticked);
        EXPECT_TRUE(SentFilters().empty()) << "the server's own filter goes back";
    }
}

// The filter the server holds follows the device list: a ticked device
// gone from the list leaves the ticks and the table, the last one gone
// shows every device, and the filter's devices loaded again are ticked
// again; a change of the list never writes the server's filter, which still
// names them.
TEST_F(AutomationTabAreaTest, AChangeOfTheDeviceListFollowsTheServersFilterAndSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::string gone = devices[1];
    const std::string kept = devices[2];
    ClickDevice(gone);
    ClickDevice(kept);
    ASSERT_EQ(SentAndAnswered(), (std::vector<std::vector<std::string>>{{gone}, Sorted({gone, kept})}));

    // A retitled device keeps the choice and sends nothing.
    const RestApi::Device* record = nullptr;
    for (const RestApi::Device& device : datamanagertest::GeneratedRecords().devices)
        if (QtCommon::ToQString(device.id).toStdString() == kept)
            record = &device;
    ASSERT_NE(record, nullptr);
    RestApi::Device retitled = *record;
    retitled.title = L"Retitled device";
    manager->OnDeviceChanged(retitled);
    Settle();
    EXPECT_TRUE(SentFilters().empty());
    EXPECT_EQ(Shown(), Sorted({gone, kept}));
    EXPECT_EQ(Title(kept), "Retitled device");

    // A ticked device deleted together with another change of the list in
    // the same event.
    manager->OnDeviceChanged(*record);
    manager->OnDeviceDeleted(QtCommon::ToStdWString(QString::fromStdString(gone)));
    EXPECT_TRUE(datamanagertest::QmlRequests(*rest).empty()) << "nothing within the change";
    Settle();
    EXPECT_TRUE(SentFilters().empty());
    EXPECT_EQ(Included(), std::vector<std::string>{kept});
    EXPECT_EQ(Shown(), std::vector<std::string>{kept});
    EXPECT_EQ(Ticked(), std::vector<std::string>{kept});

    // The last ticked device deleted: every device.
    manager->OnDeviceDeleted(QtCommon::ToStdWString(QString::fromStdString(kept)));
    Settle();
    EXPECT_TRUE(SentFilters().empty());
    EXPECT_TRUE(Ticked().empty());
    EXPECT_EQ(Shown().size(), devices.size() - 2);

    // The whole list loaded again.
    manager->LoadDevices(datamanagertest::SharedDevices(datamanagertest::GeneratedRecords().devices));
    Settle();
    EXPECT_TRUE(SentFilters().empty());
    EXPECT_EQ(Ticked(), Sorted({gone, kept}));
    EXPECT_EQ(TickedRows(), Sorted({gone, kept}));
    EXPECT_EQ(Shown(), Sorted({gone, kept}));
}

TEST_F(AutomationTabAreaTest, LeavingTheStateMachinePageWithUnsavedEditsAsksFirst)
{
    struct Case
    {
        const char* name;
        bool modified;
        const char* button; // nullptr: no question
        QStringList calls;
    };
    const Case cases[] = {
        {"no unsaved edits", false, nullptr, {"resolve"}},
        {"OK applies them", true, "Dialog.Ok", {"resolve", "apply"}},
        {"Cancel drops them", true, "Dialog.Cancel", {"resolve", "discard"}},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    QObject* page = GiveStateMachinesPage();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Going to the state machines never asks, unsaved edits or not.
        page->setProperty("modified", c.modified);
        ClickPageTab(kStateMachinesPage);
        EXPECT_EQ(PageShown(), kStateMachinesPage);
        EXPECT_TRUE(PageCalls(page).isEmpty());
        EXPECT_TRUE(qobject_cast<QQuickItem*>(page)->hasActiveFocus());

        ClickPageTab(kGpioPage);
        EXPECT_EQ(PageTab(), kGpioPage);
        if (c.button)
        {
            ASSERT_TRUE(DialogOpen());
            EXPECT_EQ(PageShown(), kStateMachinesPage) << "the stack waits for the answer";
            Answer(c.button);
            EXPECT_FALSE(DialogOpen());
        }
        EXPECT_EQ(PageShown(), kGpioPage);
        EXPECT_EQ(PageCalls(page), c.calls);
        EXPECT_FALSE(page->property("modified").toBool());
        EXPECT_TRUE(qobject_cast<QQuickItem*>(Named("automationGpioPage"))->isVisible());
    }
}

TEST_F(AutomationTabAreaTest, LeavingTheTabWithUnsavedStateMachineEditsAsksFirst)
{
    struct Case
    {
        const char* name;
        bool modified;
        const char* button; // nullptr: no question
        QStringList calls;
    };
    const Case cases[] = {
        {"no unsaved edits", false, nullptr, {}},
        {"OK applies them", true, "Dialog.Ok", {"resolve", "apply"}},
        {"Cancel drops them", true, "Dialog.Cancel", {"resolve", "discard"}},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    QObject* page = GiveStateMachinesPage();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Key(Qt::Key_F4);
        ASSERT_EQ(MainTabShown(), "automationTabArea");
        ClickPageTab(kStateMachinesPage);
        ASSERT_EQ(PageShown(), kStateMachinesPage);
        page->setProperty("modified", c.modified);
        PageCalls(page);

        Key(Qt::Key_F1);
        EXPECT_EQ(Named("mainTabBar")->property("currentIndex").toInt(), kConnectionsTab);
        if (c.button)
        {
            ASSERT_TRUE(DialogOpen());
            EXPECT_EQ(MainTabShown(), "automationTabArea") << "the main area waits for the answer";
            Answer(c.button);
            EXPECT_FALSE(DialogOpen());
        }
        EXPECT_EQ(MainTabShown(), "connectionsTabArea");
        EXPECT_EQ(PageCalls(page), c.calls);
        // The tab keeps its page for the next visit.
        EXPECT_EQ(PageShown(), kStateMachinesPage);
    }
}

TEST_F(AutomationTabAreaTest, WithRussianChosenTheTabsTextsChangeAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    QObject::connect(bridge.get(), &OrvAdmin::Ui::QmlBridge::uiLanguageChanged, qmlEngine(window),
                     &QQmlEngine::retranslate);
    QObject* bar = Named("automationTabBar");
    auto texts = [&]
    {
        return EvalIn(bar, QStringLiteral("itemAt(0).text + '|' + itemAt(1).text")).toString() + '|' +
               filter->property("displayText").toString();
    };
    EXPECT_EQ(texts(), QStringLiteral("GPIO|State machines|Device"));
    bridge->setUiLanguage(OrvanelCommon::Ui::UiLanguage::ru_RU);
    Settle();
    EXPECT_EQ(texts(), QStringLiteral("GPIO|Настройки автоматов|Устройство"));
    bridge->setUiLanguage(OrvanelCommon::Ui::UiLanguage::en_US);
    Settle();
    EXPECT_EQ(texts(), QStringLiteral("GPIO|State machines|Device"));
}
} // namespace
