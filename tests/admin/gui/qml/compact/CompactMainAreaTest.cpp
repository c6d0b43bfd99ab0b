// The developers' compact work area in the real main window (a debug build
// with the general setting "compactMode" on) over the real data manager of a
// small configuration, with the requests it would send recorded: the seven
// pages shown one at a time from the drawer, the page, device and abonent
// remembered across sessions (shared by the device pages, and nothing chosen
// for what no longer exists), Apply and Reset acting on the right objects,
// and the logout that asks nothing.

#include "qml/MainWindowFixture.h"

#include "datamanager/DataManagerDeviceJson.h"
#include "datamanager/DataManagerDeviceRecords.h"
#include "datamanager/DataManagerQmlFixture.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QPointer>
#include <QtQuick/QQuickItem>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using datamanagertest::json;

inline RestApi::Device CompactAreaDevice(const char* id, const char* type, std::initializer_list<const char*> abonents)
{
    json list = json::array();
    for (const char* abonent : abonents)
        list.push_back({{"Id", abonent}, {"Title", abonent}});
    return datamanagertest::DeviceRecordFromJson(datamanagertest::JsonMembers(
        datamanagertest::DeviceJson(id, type, std::move(list), {{"Enabled", true}})));
}

// A VX-604 of four channels with its abonents on the first ones, mono in
// and out.
inline RestApi::Device CompactAreaVx604(const char* id, std::initializer_list<const char*> abonents)
{
    json list = json::array();
    int num = 0;
    for (const char* abonent : abonents)
        list.push_back({{"Id", abonent}, {"Title", abonent}, {"AudioIoNum", num++}, {"AudioIoMode", "MonoIo"}});
    return datamanagertest::DeviceRecordFromJson(datamanagertest::JsonMembers(
        datamanagertest::DeviceJson(id, "VX604", std::move(list), {{"Enabled", true}, {"AudioIoCount", 4}})));
}

// The pages in the drawer's order: title and the page's objectName.
struct CompactAreaPage
{
    const char* title;
    const char* page;
};
const CompactAreaPage kCompactAreaPages[] = {
    {"Device", "compactDevicePage"},
    {"Abonent", "compactAbonentPage"},
    {"Settings", "compactSettingsPage"},
    {"Tabs test", "compactStyleSamplePage"},
    {"I/O layout", "compactIoLayoutPage"},
    {"Operator", "compactOperatorPage"},
    {"Custom attributes", "compactCustomAttributesPage"},
};
constexpr int kCompactAreaPageCount = static_cast<int>(std::size(kCompactAreaPages));

class CompactMainAreaTest : public OrvAdmin::testdouble::MainWindowFixture
{
protected:
    void SetUp() override
    {
        manager->DevAboSlotTree().SetColumns(devabotest::DevAboTreeColumns());
        manager->DevAboSlotTree().SetRoleNames(devabotest::DevAboTreeRoleList());
        WorkOn(*manager);
    }
    // The window goes before the manager whose objects it holds.
    ~CompactMainAreaTest() override
    {
        Stop();
        manager.reset();
    }

    // A debug build's session in compact mode over a panel p1 (shown as its
    // one abonent), a DECT base d1 with two handsets, a DECT base d2 without
    // any, and the VX-604 devices io1 (two abonents) and io2 (none).
    void Open()
    {
        // The last session's end cleared the manager.
        manager->LoadDevices(datamanagertest::SharedDevices({CompactAreaDevice("p1", "VX612", {"a1"}),
                                                             CompactAreaDevice("d1", "DECT", {"h1", "h2"}),
                                                             CompactAreaDevice("d2", "DECT", {}),
                                                             CompactAreaVx604("io1", {"a3", "a4"}),
                                                             CompactAreaVx604("io2", {})}));
        ASSERT_NE(Start({true, true, true}), nullptr);
        Eval(QStringLiteral("appWindow.generalSettings.compactMode = true"));
        LogIn(OrvanelCommon::Ui::UserRole::Admin);
        ASSERT_EQ(Eval(QStringLiteral("main_stack.currentItem.objectName")).toString(), "compactAreaPage");
        toolBar = Named("compactToolBar");
        ASSERT_NE(toolBar, nullptr);
        rest->Clear();
        TakeSignals();
    }
    void Close()
    {
        Unload();
        Stop();
        toolBar = nullptr;
    }

    // An expression among the area's own ids (list_model, page_list,
    // page_loader, drawer, area_settings).
    QVariant InArea(const QString& expression) { return EvalIn(toolBar, expression); }
    QVariant InArea(const char* expression) { return InArea(QString::fromUtf8(expression)); }
    // Among the ids of the file of the object named `name`.
    QVariant In(const char* name, const QString& expression) { return EvalIn(Named(name), expression); }

    std::string Title() { return Named("compactTitle")->property("text").toString().toStdString(); }
    QObject* ShownPage() { return InArea("page_loader.item").value<QObject*>(); }
    std::string ShownPageName()
    {
        QObject* page = ShownPage();
        return page ? page->objectName().toStdString() : std::string();
    }

    // Opens the drawer with its button and clicks the page's entry.
    void Choose(int index)
    {
        Click(qobject_cast<QQuickItem*>(Named("compactMenuButton")));
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return InArea("drawer.opened").toBool();
        }));
        auto* entry = InArea(QStringLiteral("page_list.itemAtIndex(%1)").arg(index)).value<QQuickItem*>();
        ASSERT_NE(entry, nullptr) << "entry " << index;
        Click(entry);
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return !InArea("drawer.visible").toBool();
        }));
    }

    // The text a box shows; empty without a selection.
    std::string BoxText(const char* box) { return Named(box)->property("currentText").toString().toStdString(); }
    // Chooses the entry of the box as its list does when the user clicks it.
    void ChooseInBox(const char* box, const char* id)
    {
        QObject* object = Named(box);
        ASSERT_NE(object, nullptr);
        const int index = EvalIn(object, QStringLiteral("find('%1')").arg(QLatin1String(id))).toInt();
        ASSERT_GE(index, 0) << id;
        EvalIn(object, QStringLiteral("currentIndex = %1; activated(%1)").arg(index));
        Settle();
    }
    // The texts a box lists, in its order.
    std::vector<std::string> BoxTexts(const char* box)
    {
        QObject* object = Named(box);
        std::vector<std::string> texts;
        const int count = object ? object->property("count").toInt() : 0;
        for (int i = 0; i < count; ++i)
            texts.push_back(EvalIn(object, QStringLiteral("textAt(%1)").arg(i)).toString().toStdString());
        return texts;
    }
    bool Enabled(const char* name) { return Named(name)->property("enabled").toBool(); }

    std::vector<std::wstring> SentNames()
    {
        std::vector<std::wstring> names;
        for (const auto& request : datamanagertest::QmlRequests(*rest))
            names.push_back(request.name);
        rest->Clear();
        return names;
    }
    static QString ObjectOf(const char* kind, const char* id)
    {
        return QStringLiteral("_icom_data_manager.getObject(_icom_data_manager.get%1EntryPtrById('%2'))")
            .arg(QLatin1String(kind), QLatin1String(id));
    }

    std::unique_ptr<OrvAdmin::Ui::IntercomDataManager> manager =
        std::make_unique<OrvAdmin::Ui::IntercomDataManager>(*rest, *bridge);
    QObject* toolBar = nullptr;
};

TEST_F(CompactMainAreaTest, TheStoredPageOpensNothingStoredOpensTheDevicePageAndAnIndexOutsideTheListNone)
{
    struct Case
    {
        const char* name;
        std::optional<int> stored;
        // -1: no page.
        int shown;
    };
    const Case cases[] = {
        {"first start", std::nullopt, 0}, {"the abonent page", 1, 1}, {"the last page", 6, 6},
        {"below the list", -1, -1},      {"past the list", 7, -1},    {"far past the list", 100, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.stored)
            Store(QStringLiteral("CompactMainArea"), QStringLiteral("currentIndex"), *c.stored);
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(InArea("list_model.count").toInt(), kCompactAreaPageCount);
        EXPECT_EQ(InArea("list_model.currentIndex").toInt(), c.stored.value_or(0));
        // The drawer's list follows the area's index.
        EXPECT_EQ(InArea("page_list.currentIndex").toInt(), c.stored.value_or(0));
        EXPECT_EQ(Title(), c.shown >= 0 ? kCompactAreaPages[c.shown].title : "");
        EXPECT_EQ(ShownPageName(), c.shown >= 0 ? kCompactAreaPages[c.shown].page : "");
        Close();
        // An index nobody changed is stored back as it was.
        EXPECT_EQ(Stored(QStringLiteral("CompactMainArea"), QStringLiteral("currentIndex")).toInt(),
                  c.stored.value_or(0));
    }
}

TEST_F(CompactMainAreaTest, TheDrawerShowsOnePageAtATimeDestroyingTheOneBeforeAndTheChoiceIsStored)
{
    // Past the list: no page to start with, until one is chosen.
    Store(QStringLiteral("CompactMainArea"), QStringLiteral("currentIndex"), 9);
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(ShownPage(), nullptr);
    // Each page from the last to the first, then one past another.
    const int order[] = {6, 5, 4, 3, 2, 1, 0, 3, 1};
    QPointer<QObject> before;
    for (int index : order)
    {
        SCOPED_TRACE(kCompactAreaPages[index].title);
        ASSERT_NO_FATAL_FAILURE(Choose(index));
        EXPECT_EQ(InArea("list_model.currentIndex").toInt(), index);
        EXPECT_EQ(InArea("page_list.currentIndex").toInt(), index);
        EXPECT_EQ(Title(), kCompactAreaPages[index].title);
        EXPECT_EQ(ShownPageName(), kCompactAreaPages[index].page);
        // The page before is gone, not hidden.
        EXPECT_TRUE(before.isNull());
        for (const CompactAreaPage& other : kCompactAreaPages)
        {
            if (QLatin1String(other.page) != QLatin1String(kCompactAreaPages[index].page))
            {
                EXPECT_EQ(window->findChild<QObject*>(QLatin1String(other.page)), nullptr) << other.page;
            }
        }
        before = ShownPage();
    }
    // The operator page is the current one for good.
    Choose(5);
    EXPECT_TRUE(ShownPage()->property("isCurrent").toBool());
    Close();
    EXPECT_EQ(Stored(QStringLiteral("CompactMainArea"), QStringLiteral("currentIndex")).toInt(), 5);
}

TEST_F(CompactMainAreaTest, TheDeviceBoxesListEveryDeviceWithOrWithoutAbonentsAndTheAbonentBoxTheChosenDevicesOnes)
{
    Store(QStringLiteral("CompactMainArea"), QStringLiteral("currentDeviceId"), QStringLiteral("d1"));
    ASSERT_NO_FATAL_FAILURE(Open());
    std::vector<std::string> devices = BoxTexts("compactDeviceBox");
    std::sort(devices.begin(), devices.end());
    EXPECT_EQ(devices, (std::vector<std::string>{"d1", "d2", "io1", "io2", "p1"}));
    Choose(1);
    devices = BoxTexts("compactAbonentDeviceBox");
    std::sort(devices.begin(), devices.end());
    EXPECT_EQ(devices, (std::vector<std::string>{"d1", "d2", "io1", "io2", "p1"}));
    struct Case
    {
        const char* device;
        std::vector<std::string> abonents;
    };
    // A device shown as its one abonent has no abonent rows of its own.
    const Case cases[] = {{"d1", {"h1", "h2"}}, {"io1", {"a3", "a4"}}, {"p1", {}}, {"d2", {}}, {"io2", {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.device);
        ChooseInBox("compactAbonentDeviceBox", c.device);
        std::vector<std::string> abonents = BoxTexts("compactAbonentBox");
        std::sort(abonents.begin(), abonents.end());
        EXPECT_EQ(abonents, c.abonents);
    }
    Close();
}

TEST_F(CompactMainAreaTest, TheRememberedDeviceAndAbonentAreChosenAndWhatNoLongerExistsLeavesTheBoxEmpty)
{
    struct Case
    {
        const char* name;
        const char* device;
        const char* abonent;
        const char* shownDevice;
        const char* shownAbonent;
    };
    const Case cases[] = {
        {"both exist", "d1", "h2", "d1", "h2"},
        {"a device that is gone", "gone", "h1", "", ""},
        {"an id of another case", "P1", "a1", "", ""},
        {"an abonent that is gone", "d1", "gone", "d1", ""},
        {"an abonent of another device", "p1", "h1", "p1", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Store(QStringLiteral("CompactMainArea"), QStringLiteral("currentIndex"), 1);
        Store(QStringLiteral("CompactMainArea"), QStringLiteral("currentDeviceId"), QString::fromLatin1(c.device));
        Store(QStringLiteral("CompactMainArea"), QStringLiteral("currentAbonentId"), QString::fromLatin1(c.abonent));
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(BoxText("compactAbonentDeviceBox"), c.shownDevice);
        EXPECT_EQ(BoxText("compactAbonentBox"), c.shownAbonent);
        // The panel shows the abonent chosen, or nothing.
        EXPECT_EQ(In("compactAbonentProperties", QStringLiteral("page.abonent ? page.abonent.abonentId : ''"))
                      .toString()
                      .toStdString(),
                  c.shownAbonent);
        // The device page starts on the same device.
        Choose(0);
        EXPECT_EQ(BoxText("compactDeviceBox"), c.shownDevice);
        EXPECT_EQ(In("compactDeviceProperties", QStringLiteral("page.device ? page.device.deviceId : ''"))
                      .toString()
                      .toStdString(),
                  c.shownDevice);
        Close();
        // What was not found is not overwritten.
        EXPECT_EQ(Stored(QStringLiteral("CompactMainArea"), QStringLiteral("currentDeviceId")).toString().toStdString(),
                  c.device);
    }
}

TEST_F(CompactMainAreaTest, ADeviceChosenOnOneDevicePageIsTheOthersChoiceAndIsStoredWithTheAbonent)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ChooseInBox("compactDeviceBox", "io1");
    Choose(1);
    EXPECT_EQ(BoxText("compactAbonentDeviceBox"), "io1");
    ChooseInBox("compactAbonentBox", "a4");
    ChooseInBox("compactAbonentDeviceBox", "d1");
    ChooseInBox("compactAbonentBox", "h2");
    Choose(0);
    EXPECT_EQ(BoxText("compactDeviceBox"), "d1");
    ChooseInBox("compactDeviceBox", "p1");
    Choose(1);
    EXPECT_EQ(BoxText("compactAbonentDeviceBox"), "p1");
    // p1 lists no abonent of its own: the remembered h2 is not among them.
    EXPECT_EQ(BoxText("compactAbonentBox"), "");
    ChooseInBox("compactAbonentDeviceBox", "d1");
    ChooseInBox("compactAbonentBox", "h1");
    Close();
    EXPECT_EQ(Stored(QStringLiteral("CompactMainArea"), QStringLiteral("currentDeviceId")).toString(), "d1");
    EXPECT_EQ(Stored(QStringLiteral("CompactMainArea"), QStringLiteral("currentAbonentId")).toString(), "h1");
    EXPECT_EQ(Stored(QStringLiteral("CompactMainArea"), QStringLiteral("currentIndex")).toInt(), 1);
    // The next session opens where this one ended.
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(ShownPageName(), "compactAbonentPage");
    EXPECT_EQ(BoxText("compactAbonentDeviceBox"), "d1");
    EXPECT_EQ(BoxText("compactAbonentBox"), "h1");
    Close();
}

TEST_F(CompactMainAreaTest, TheDevicePagesApplyAndResetAreEnabledOnlyWithEditsAndApplyTheDeviceWithItsAbonent)
{
    struct Case
    {
        const char* name;
        const char* edit;
    };
    const Case cases[] = {
        {"the device", "page.device.title = 'Panel'"},
        {"its abonent", "page.abonent.title = 'Desk'"},
        {"both", "page.device.comment = 'c'; page.abonent.comment = 'd'"},
    };
    Store(QStringLiteral("CompactMainArea"), QStringLiteral("currentDeviceId"), QStringLiteral("p1"));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(BoxText("compactDeviceBox"), "p1");
    ASSERT_TRUE(In("compactDeviceBox", QStringLiteral("page.abonent !== null")).toBool());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (bool apply : {true, false})
        {
            SCOPED_TRACE(apply ? "apply" : "reset");
            EXPECT_FALSE(Enabled("compactDeviceApplyButton"));
            EXPECT_FALSE(Enabled("compactDeviceResetButton"));
            In("compactDeviceBox", QString::fromLatin1(c.edit));
            Settle();
            EXPECT_TRUE(Enabled("compactDeviceApplyButton"));
            EXPECT_TRUE(Enabled("compactDeviceResetButton"));
            Click(qobject_cast<QQuickItem*>(Named(apply ? "compactDeviceApplyButton" : "compactDeviceResetButton")));
            if (apply)
            {
                // One request for the device and its abonent together.
                EXPECT_EQ(SentNames(), std::vector<std::wstring>{L"ChangeDevice"});
                // The edits stay until the server's notification arrives.
                In("compactDeviceBox", QStringLiteral("page.reset()"));
                Settle();
            }
            else
            {
                EXPECT_TRUE(SentNames().empty());
            }
            EXPECT_FALSE(In("compactDeviceBox", QStringLiteral("page.device.modified || page.abonent.modified")).toBool());
        }
    }
    EXPECT_FALSE(Enabled("compactDeviceApplyButton"));
    Close();
}

TEST_F(CompactMainAreaTest, TheAbonentPagesApplyAndResetActOnTheChosenAbonentAlone)
{
    Store(QStringLiteral("CompactMainArea"), QStringLiteral("currentIndex"), 1);
    Store(QStringLiteral("CompactMainArea"), QStringLiteral("currentDeviceId"), QStringLiteral("d1"));
    Store(QStringLiteral("CompactMainArea"), QStringLiteral("currentAbonentId"), QStringLiteral("h1"));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(BoxText("compactAbonentBox"), "h1");
    const QString h1 = ObjectOf("Abonent", "h1");
    const QString h2 = ObjectOf("Abonent", "h2");
    const QString d1 = ObjectOf("Device", "d1");
    EXPECT_FALSE(Enabled("compactAbonentApplyButton"));
    EXPECT_FALSE(Enabled("compactAbonentResetButton"));
    // Edits of the device and of the other handset do not count here.
    Eval(QStringLiteral("%1.title = 'Base'; %2.title = 'Other'").arg(d1, h2));
    Settle();
    EXPECT_FALSE(Enabled("compactAbonentApplyButton"));
    Eval(QStringLiteral("%1.title = 'Mine'").arg(h1));
    Settle();
    EXPECT_TRUE(Enabled("compactAbonentApplyButton"));
    EXPECT_TRUE(Enabled("compactAbonentResetButton"));
    Click(qobject_cast<QQuickItem*>(Named("compactAbonentApplyButton")));
    const std::vector<datamanagertest::QmlSentRequest> sent = datamanagertest::QmlRequests(*rest);
    rest->Clear();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, L"ChangeAbonent");
    const std::string text = sent[0].args.empty() ? std::string() : sent[0].args[0].dump();
    EXPECT_NE(text.find("Mine"), std::string::npos) << text;
    EXPECT_EQ(text.find("Other"), std::string::npos) << text;
    // Reset drops the chosen abonent's edit only.
    Click(qobject_cast<QQuickItem*>(Named("compactAbonentResetButton")));
    EXPECT_TRUE(SentNames().empty());
    EXPECT_FALSE(Eval(QStringLiteral("%1.modified").arg(h1)).toBool());
    EXPECT_TRUE(Eval(QStringLiteral("%1.modified").arg(h2)).toBool());
    EXPECT_TRUE(Eval(QStringLiteral("%1.modified").arg(d1)).toBool());
    EXPECT_FALSE(Enabled("compactAbonentApplyButton"));
    Eval(QStringLiteral("%1.resetChanges(); %2.resetChanges()").arg(h2, d1));
    Close();
}

TEST_F(CompactMainAreaTest, TheLogoutButtonEndsTheSessionAtOnceAlsoWhileTestModesAreOn)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    auto* button = qobject_cast<QQuickItem*>(Named("compactLogoutButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(EvalIn(button, QStringLiteral("ToolTip.text")).toString().toStdString(), "Logout");
    manager->SetAbonentTestMode(QStringLiteral("a1"), 1);
    Settle();
    ASSERT_TRUE(manager->enabledTestTones());
    // The window's own logout asks first.
    Eval(QStringLiteral("appWindow.logOut()"));
    EXPECT_EQ(TakeLogouts(), 0);
    EXPECT_TRUE(Named("logoutDialog")->property("visible").toBool());
    EvalIn(Named("logoutDialog"), QStringLiteral("close()"));
    Settle();
    Click(button);
    EXPECT_EQ(TakeLogouts(), 1);
    EXPECT_FALSE(Named("logoutDialog")->property("visible").toBool());
    manager->SetAbonentTestMode(QStringLiteral("a1"), 0);
    Close();
}
TEST_F(CompactMainAreaTest, TheIoLayoutPageListsTheVx604DevicesAloneAndEditsTheChosenOnesLayout)
{
    struct Case
    {
        const char* remembered;
        const char* shown;
        int rows;
    };
    // A remembered device of another type is not offered here.
    const Case cases[] = {{"io1", "io1", 2}, {"io2", "io2", 0}, {"d1", "", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.remembered);
        Store(QStringLiteral("CompactMainArea"), QStringLiteral("currentIndex"), 4);
        Store(QStringLiteral("CompactMainArea"), QStringLiteral("currentDeviceId"), QString::fromLatin1(c.remembered));
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_EQ(ShownPageName(), "compactIoLayoutPage");
        std::vector<std::string> devices = BoxTexts("compactIoLayoutDeviceBox");
        std::sort(devices.begin(), devices.end());
        EXPECT_EQ(devices, (std::vector<std::string>{"io1", "io2"}));
        EXPECT_EQ(BoxText("compactIoLayoutDeviceBox"), c.shown);
        EXPECT_EQ(In("compactIoLayoutArea", QStringLiteral("layout_area.device ? layout_area.device.deviceId : ''"))
                      .toString()
                      .toStdString(),
                  c.shown);
        EXPECT_EQ(In("compactIoLayoutArea", QStringLiteral("layout_area.storedAudioIoLayout.length")).toInt(), c.rows);
        Close();
    }

    Store(QStringLiteral("CompactMainArea"), QStringLiteral("currentDeviceId"), QStringLiteral("io1"));
    ASSERT_NO_FATAL_FAILURE(Open());
    const auto area = [this](const char* expression) {
        return In("compactIoLayoutArea", QString::fromLatin1(expression));
    };
    // Edits are kept when the device's connections change.
    area("layout_area.clearLayout()");
    ASSERT_TRUE(area("layout_area.modified").toBool());
    area("page.device.connectionsChanged()");
    Settle();
    EXPECT_TRUE(area("layout_area.modified").toBool());
    // Apply sends the edited layout: no row left.
    area("layout_area.applyPressed()");
    Settle();
    const std::vector<datamanagertest::QmlSentRequest> sent = datamanagertest::QmlRequests(*rest);
    rest->Clear();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, L"ChangeDeviceAudioIoLayout");
    ASSERT_EQ(sent[0].args.size(), 2u);
    EXPECT_EQ(sent[0].args[0], json("io1"));
    EXPECT_TRUE(sent[0].args[1].value("AudioIoLayout", json::array({0})).empty()) << sent[0].args[1].dump();
    // Without edits a change of the connections loads the layout again.
    area("layout_area.resetModel()");
    ASSERT_FALSE(area("layout_area.modified").toBool());
    area("layout_area.changeAudioIoLayoutRequestId = 7");
    area("page.device.connectionsChanged()");
    Settle();
    EXPECT_EQ(area("layout_area.changeAudioIoLayoutRequestId").toInt(), -1);
    EXPECT_EQ(area("layout_area.storedAudioIoLayout.length").toInt(), 2);
    // The device chosen here is the device page's too.
    ChooseInBox("compactIoLayoutDeviceBox", "io2");
    Choose(0);
    EXPECT_EQ(BoxText("compactDeviceBox"), "io2");
    Close();
    EXPECT_EQ(Stored(QStringLiteral("CompactMainArea"), QStringLiteral("currentDeviceId")).toString(), "io2");
}
} // namespace
