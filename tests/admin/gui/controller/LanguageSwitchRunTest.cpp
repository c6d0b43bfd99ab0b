// A live change of the interface language in the program's own main window,
// run by the GUI controller against the loopback test server with a
// generated configuration (custom attributes titled in both languages): the
// language goes to Russian and back to English, first with each main tab
// current in turn, then with a device's properties open on the Devices
// tab, then with a group connection's properties open on the Connections
// tab. Each switch retranslates every binding and has the data manager
// rename its custom attribute titles and its trees' columns, and remakes
// the rows of every view built over a translated list; the window
// must come through with no QML warning and show the other language: the
// current tab's title and the open panel's group titles. The object chosen
// in a tree of the Connections tab stays chosen and shown through a switch,
// and through a custom attribute the server adds.
//
// After each switch the deferred deletions run before the next frame, as
// in the program's own event loop: the rows a view dropped are freed
// before its layouts are laid out again.

#include "MainWindowRunFixture.h"
#include "brain/ControllerId.h"
#include "bridge/QmlBridge.h"
#include "qtsupport/UiEnums.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using LanguageSwitchLanguage = OrvanelCommon::Ui::UiLanguage;

// A main tab: its index in the bar and its title in both languages.
struct LanguageSwitchTab
{
    int index;
    const char* english;
    const char* russian;
};
const LanguageSwitchTab kLanguageSwitchTabs[] = {
    {0, "Connections", "Подключения"},
    {1, "Devices", "Устройства"},
    {2, "Trunks", "Транки"},
    {3, "Automation", "Автоматизация"},
    {4, "Logging", "Журналы"},
    {5, "Audio processing", "Обработка звука"},
    {6, "Operator", "Оператор"},
    {7, "Servers", "Серверы"},
    {8, "Settings", "Настройки"},
};

class LanguageSwitchRunTest : public MainWindowRunFixture
{
protected:
    // The language set as the General page's Apply sets it, then the turns
    // that follow.
    static void SwitchTo(QQuickWindow& window, LanguageSwitchLanguage language)
    {
        Ui::QmlBridge* bridge = Bridge(window);
        ASSERT_NE(bridge, nullptr);
        ASSERT_NE(bridge->uiLanguage(), language) << "the language is already the one switched to";
        bridge->setUiLanguage(language);
        Settle(window);
        EXPECT_EQ(bridge->uiLanguage(), language);
    }

    // The main tab bar's button of tab `index`.
    static QQuickItem* TabButton(QQuickWindow& window, int index)
    {
        QQuickItem* bar = Named(window, "mainTabBar");
        return bar ? qvariant_cast<QQuickItem*>(Qml(window, bar, QStringLiteral("itemAt(%1)").arg(index))) : nullptr;
    }

    // Makes tab `index` current as its shortcut does and waits for its page.
    static void ShowTab(QQuickWindow& window, int index)
    {
        QQuickItem* bar = Named(window, "mainTabBar");
        ASSERT_NE(bar, nullptr);
        (void)Qml(window, bar, QStringLiteral("checkSetCurrentIndex(%1)").arg(index));
        ASSERT_TRUE(PumpUntil([&] {
            return Qml(window, bar,
                       QStringLiteral("currentIndex === %1 && itemAt(%1).loader.isCurrent && itemAt(%1).loader.loaded")
                           .arg(index))
                .toBool();
        })) << "tab " << index << " did not become current with its page";
        Settle(window);
    }

    // Every group box below `panel` opened, nested ones too, then laid out.
    static void OpenEveryGroup(QQuickWindow& window, QQuickItem* panel)
    {
        for (QObject* o : MainWindowRunDescendants(panel))
            if (MainWindowRunIsOfType(o, "OrvCommonGroupBox"))
                o->setProperty("expanded", true);
        Settle(window);
    }

    // The titles of the shown group boxes below `panel`.
    static QStringList GroupTitles(QQuickItem* panel)
    {
        QStringList titles;
        for (QObject* o : MainWindowRunDescendants(panel))
            if (auto* item = qobject_cast<QQuickItem*>(o);
                item && item->isVisible() && MainWindowRunIsOfType(o, "OrvCommonGroupBox"))
                titles.append(o->property("title").toString());
        return titles;
    }

    // The labels of the custom attribute grid below `group` (its first
    // column), in order.
    static QStringList AttributeLabels(QQuickItem* group)
    {
        QStringList labels;
        for (QObject* o : MainWindowRunDescendants(group))
            if (auto* item = qobject_cast<QQuickItem*>(o);
                item && MainWindowRunIsOfType(o, "CommonGridLabel") && item->parentItem() &&
                item->parentItem()->parentItem() &&
                MainWindowRunIsOfType(item->parentItem()->parentItem(), "CustomAttributesGrid"))
                labels.append(o->property("text").toString());
        return labels;
    }

    // Starts the server with a plain group "Alder" in its configuration
    // (its id in `groupId`).
    void StartWithAGroup(std::string& groupId)
    {
        ASSERT_TRUE(StartAs(Chief(), kChiefPassword, [&](testserver::gen::Configuration& config) {
            groupId = guitest::MakePlainIntercomGroup(config, "Alder");
        }));
        ASSERT_FALSE(groupId.empty()) << "the generated configuration holds no group";
    }
    // Logs in and shows the Connections tab (`tab`) with its right side's
    // properties.
    void LogInAndShowTheRightProperties(QQuickWindow& window, QObject*& tab)
    {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        QQuickItem* right = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenRightProperties(window, tab, right));
    }

    // A member slot of group `groupId` clicked in the left tree of the
    // Connections tab `tab`: the group's connection and the member's
    // channel on the right, in `panel`.
    static void OpenGroupMember(QQuickWindow& window, QObject* tab, const std::string& groupId, QQuickItem*& panel)
    {
        const QStringList members = MemberSlots(window, tab, QString::fromStdString(groupId));
        ASSERT_FALSE(members.isEmpty()) << "the left tree shows no member slot of the group";
        ASSERT_NO_FATAL_FAILURE(ClickEntry(window, tab, members.front(), {}));
        ASSERT_TRUE(PumpUntil([&] {
            panel = Named(window, "connectionAndAbonentPanel");
            QQuickItem* group = panel ? Inside(panel, QStringLiteral("connectionGroup")) : nullptr;
            return group && panel->isVisible() && group->isVisible() &&
                   Qml(window, panel, QStringLiteral("item && item.icomConnection && item.icomConnection.id === '%1'")
                                          .arg(QString::fromStdString(groupId)))
                       .toBool();
        })) << "the slot showed not its group connection's properties";
    }

    // The texts of the entries of combo box `box` (its "string" entries),
    // and the one it shows.
    static QStringList ComboTexts(QQuickWindow& window, QQuickItem* box)
    {
        return Qml(window, box, QStringLiteral("Array.from(model).map(entry => entry.string).concat([displayText])"))
            .toStringList();
    }

    // The switch there and back with a panel open, which `open` shows
    // (selecting its object as a user does) and hands back opened: after
    // each switch the panel, shown again, has its groups titled in that
    // language (`english` and `russian` among them) and the custom
    // attribute grid in its group `groupName` shows the data manager's
    // titles `titlesProperty`, of that language. The panel is opened again
    // after each switch, as a user would look at it.
    void SwitchBothWaysWithPanel(QQuickWindow& window, const std::function<void(QQuickItem*&)>& open,
                                 const char* groupName, const QString& english, const QString& russian,
                                 const char* titlesProperty)
    {
        QObject* manager =
            qmlEngine(&window)->rootContext()->contextProperty(QStringLiteral("_icom_data_manager")).value<QObject*>();
        ASSERT_NE(manager, nullptr);
        QQuickItem* panel = nullptr;
        ASSERT_NO_FATAL_FAILURE(open(panel));
        ASSERT_NO_FATAL_FAILURE(OpenEveryGroup(window, panel));
        for (const auto& [language, title, attribute] :
             {std::tuple{LanguageSwitchLanguage::ru_RU, russian, QStringLiteral("Атрибут")},
              std::tuple{LanguageSwitchLanguage::en_US, english, QStringLiteral("Attribute")}})
        {
            SCOPED_TRACE(title.toStdString());
            ASSERT_NO_FATAL_FAILURE(SwitchTo(window, language));
            ASSERT_NO_FATAL_FAILURE(open(panel));
            ASSERT_NO_FATAL_FAILURE(OpenEveryGroup(window, panel));
            EXPECT_TRUE(GroupTitles(panel).contains(title))
                << "the panel shows the groups " << GroupTitles(panel).join(", ").toStdString();
            const QStringList titles = manager->property(titlesProperty).toStringList();
            ASSERT_FALSE(titles.isEmpty()) << "the configuration has no custom attributes of the panel's kind";
            for (const QString& name : titles)
                EXPECT_TRUE(name.startsWith(attribute)) << name.toStdString();
            QQuickItem* group =
                Inside(Inside(panel, QString::fromLatin1(groupName)), QStringLiteral("customAttributesGroup"));
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(AttributeLabels(group), titles);
        }
    }
};

TEST_F(LanguageSwitchRunTest, EveryMainTabCurrentInTurnComesThroughTheSwitchToRussianAndBack)
{
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword));
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        // Every tab offered, the Operator tab too.
        Qml(window, &window, QStringLiteral("appWindow.generalSettings.showOperatorTab = true"));
        for (const LanguageSwitchTab& tab : kLanguageSwitchTabs)
        {
            SCOPED_TRACE(tab.english);
            ASSERT_NO_FATAL_FAILURE(ShowTab(window, tab.index));
            QQuickItem* button = TabButton(window, tab.index);
            ASSERT_NE(button, nullptr);
            ASSERT_NO_FATAL_FAILURE(SwitchTo(window, LanguageSwitchLanguage::ru_RU));
            EXPECT_EQ(button->property("text").toString(), QString::fromUtf8(tab.russian));
            ASSERT_NO_FATAL_FAILURE(SwitchTo(window, LanguageSwitchLanguage::en_US));
            EXPECT_EQ(button->property("text").toString(), QString::fromUtf8(tab.english));
            EXPECT_TRUE(button->property("checked").toBool()) << "the tab is no longer current";
        }
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}

TEST_F(LanguageSwitchRunTest, ADevicesOpenPropertiesComeThroughTheSwitchToRussianAndBack)
{
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword));
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        QTest::keyClick(&window, Qt::Key_F2);
        QObject* tab = nullptr;
        const QString rows = QStringLiteral("ctx.devicesPane ? ctx.devicesPane.deviceTable.tableView.rows : 0");
        ASSERT_TRUE(PumpUntil([&] {
            tab = Named(window, "devicesSplitView");
            return tab && qobject_cast<QQuickItem*>(tab)->isVisible() && Qml(window, tab, rows).toInt() > 0;
        })) << "F2 did not show the Devices tab with rows";

        // The first row's text cell clicked: its device's properties.
        const auto open = [&](QQuickItem*& panel) {
            QQuickItem* cell = nullptr;
            ASSERT_TRUE(PumpUntil([&] {
                cell = qvariant_cast<QQuickItem*>(Qml(
                    window, tab,
                    QStringLiteral("(function() { const pane = ctx.devicesPane; const view = pane.deviceTable.tableView;"
                                   " const model = pane.deviceModel; view.positionViewAtRow(0, TableView.Contain);"
                                   " view.forceLayout();"
                                   " for (let c = 0; c < view.columns; ++c)"
                                   " if (model.data(model.index(0, c), Enums.Role.VisualType) === Enums.VisualType.Text)"
                                   " return view.itemAtCell(c, 0);"
                                   " return null })()")));
                return cell != nullptr && cell->isVisible();
            })) << "the table shows no text cell of its first row";
            const QString id = Qml(window, tab,
                                   QStringLiteral("_icom_data_manager.getObject(ctx.devicesPane.deviceModel.data("
                                                  "ctx.devicesPane.deviceModel.index(0, 0), Enums.Role.EntryPtr)).deviceId"))
                                   .toString();
            Click(window, cell);
            ASSERT_TRUE(PumpUntil([&] {
                panel = Named(window, "devicesDeviceAndAbonentArea");
                return panel && panel->isVisible() &&
                       Qml(window, panel, QStringLiteral("!!device && device.valid && device.deviceId === '%1'").arg(id))
                           .toBool();
            })) << "the click showed not the properties of " << id.toStdString();
        };
        ASSERT_NO_FATAL_FAILURE(SwitchBothWaysWithPanel(window, open, "deviceGroup", QStringLiteral("Device properties"),
                                                        QString::fromUtf8("Свойства устройства"),
                                                        "deviceCustomAttributesTitles"));
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}

TEST_F(LanguageSwitchRunTest, AGroupConnectionsOpenPropertiesComeThroughTheSwitchToRussianAndBack)
{
    std::string groupId;
    ASSERT_NO_FATAL_FAILURE(StartWithAGroup(groupId));
    const int result = RunScenario([&](QQuickWindow& window) {
        QObject* tab = nullptr;
        ASSERT_NO_FATAL_FAILURE(LogInAndShowTheRightProperties(window, tab));

        const auto open = [&](QQuickItem*& panel) { OpenGroupMember(window, tab, groupId, panel); };
        ASSERT_NO_FATAL_FAILURE(SwitchBothWaysWithPanel(window, open, "connectionGroup",
                                                        QStringLiteral("Connection properties"),
                                                        QString::fromUtf8("Свойства соединения"),
                                                        "groupCustomAttributesTitles"));
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
// The window title follows a live switch, with the product name as it
// stands. The Settings tab is visited first, as its connection page sets the
// title.
TEST_F(LanguageSwitchRunTest, TheWindowTitleFollowsTheSwitchToRussian)
{
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword));
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        ASSERT_NO_FATAL_FAILURE(ShowTab(window, 8));
        ASSERT_NO_FATAL_FAILURE(ShowTab(window, 0));
        const QString release = Bridge(window)->buildRelease();
        EXPECT_EQ(window.title(), QStringLiteral("Orvanel Administrator ") + release);

        ASSERT_NO_FATAL_FAILURE(SwitchTo(window, LanguageSwitchLanguage::ru_RU));
        EXPECT_EQ(window.title(), QString::fromUtf8("Orvanel Администратор ") + release);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
// Texts made in C++ (the converters' lists and texts) follow a live switch
// as the catalogue's texts do: after the switch to Russian the member's tap
// source box offers and shows the Russian texts.
TEST_F(LanguageSwitchRunTest, AComboBoxsTextsFollowTheSwitchToRussian)
{
    std::string groupId;
    ASSERT_NO_FATAL_FAILURE(StartWithAGroup(groupId));
    const int result = RunScenario([&](QQuickWindow& window) {
        QObject* tab = nullptr;
        ASSERT_NO_FATAL_FAILURE(LogInAndShowTheRightProperties(window, tab));
        QQuickItem* panel = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenGroupMember(window, tab, groupId, panel));
        QQuickItem* box = Inside(panel, QStringLiteral("tapMode"));
        ASSERT_NE(box, nullptr);
        const QStringList english = ComboTexts(window, box);
        ASSERT_TRUE(english.contains(QStringLiteral("Microphone"))) << english.join(", ").toStdString();

        ASSERT_NO_FATAL_FAILURE(SwitchTo(window, LanguageSwitchLanguage::ru_RU));
        // The member chosen again, as a user would look at it.
        ASSERT_NO_FATAL_FAILURE(OpenGroupMember(window, tab, groupId, panel));
        box = Inside(panel, QStringLiteral("tapMode"));
        ASSERT_NE(box, nullptr);
        const QStringList russian = ComboTexts(window, box);
        ASSERT_EQ(russian.size(), english.size()) << russian.join(", ").toStdString();
        for (qsizetype i = 0; i < english.size(); ++i)
            EXPECT_EQ(russian[i].toStdString(),
                      QCoreApplication::translate("OrvanelCommon::Ui::EnumConvert", english[i].toUtf8()).toStdString())
                << english[i].toStdString() << " among " << russian.join(", ").toStdString();
        EXPECT_TRUE(russian.contains(QString::fromUtf8("Микрофон"))) << russian.join(", ").toStdString();
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}

// A tree of the Connections tab on the left, the object its user chose in
// it and the right Properties page's panel that shows that object.
struct LanguageSwitchChosenRow
{
    const char* name;
    // The left side's call that shows the tree, and the tree.
    const char* showTab;
    const char* view;
    // The kind of top-level row chosen.
    const char* entryType;
    // The panel of the right Properties page and its property that holds
    // the object shown.
    const char* panel;
    const char* panelObject;
    // A text property of that object the user can edit.
    const char* editedText;
};
const LanguageSwitchChosenRow kLanguageSwitchChosenRows[] = {
    {"a device of the abonents tree", "selectAbonentsTab()", "left_area.abonentsView", "Device",
     "deviceAndAbonentPanel", "device", "title"},
    {"a connection of the groups tree", "selectGroupsTab()", "left_area.groupsView", "IcomConnection",
     "connectionAndMembersPanel", "icomConnection", "description"},
};

// What the user chose in a tree of the Connections tab while the trees'
// columns change: the program with two groups (the groups tree has a row
// past its first), logged in, the right side on its Properties page.
class LanguageSwitchChosenRowTest : public LanguageSwitchRunTest
{
protected:
    void StartWithTwoGroups()
    {
        ASSERT_TRUE(StartAs(Chief(), kChiefPassword, [&](testserver::gen::Configuration& config) {
            std::size_t which = 0;
            for (const char* title : {"Alder", "Birch"})
                ASSERT_FALSE(guitest::MakePlainIntercomGroup(config, title, which++).empty())
                    << "the generated configuration holds no group " << which;
            if (const testserver::gen::Collection* attributes =
                    config.Find(testserver::gen::names::kCustomAttributes))
                m_attributes = attributes->records;
        }));
    }

    // For each tree: the last top-level row of its kind chosen by a click
    // (the first row is where a tree that lost its choice lands), then
    // `change` made, after which the object is still the tree's one
    // selected object, its row current and in view, and the properties
    // page still shows it; `after` checks the tree (`inTree`) further.
    void ChooseAndChange(QQuickWindow& window, const std::function<void(int)>& change,
                         const std::function<void(const std::function<QVariant(const QString&)>&)>& after = {})
    {
        QObject* tab = nullptr;
        QQuickItem* right = nullptr;
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        ASSERT_NO_FATAL_FAILURE(OpenRightProperties(window, tab, right));
        for (std::size_t i = 0; i < std::size(kLanguageSwitchChosenRows); ++i)
        {
            const LanguageSwitchChosenRow& c = kLanguageSwitchChosenRows[i];
            SCOPED_TRACE(c.name);
            const QString view = QString::fromLatin1(c.view);
            // `body` run with `view` the tree (MainWindowRunFixture::InTree).
            const auto inTree = [&](const QString& body) { return InTree(window, tab, view, body); };
            (void)Qml(window, tab, QStringLiteral("left_area.%1").arg(QLatin1String(c.showTab)));
            QString entry;
            ASSERT_TRUE(PumpUntil([&] {
                entry = inTree(QStringLiteral("if (!tree.visible || tree.rows < 2) return '';"
                                              " let found = ''; for (let r = 1; r < tree.rows; ++r) {"
                                              " const o = objAt(r); if (tree.depth(r) === 0 && o && o.valid"
                                              " && o.type === Enums.EntryType.%1) found = String(o.entryPtr) }"
                                              " return found")
                                   .arg(QLatin1String(c.entryType)))
                            .toString();
                return !entry.isEmpty();
            })) << "the tree shows no top-level row of its kind past its first";
            // The row's title cell, scrolled to the middle of the tree, once
            // two looks agree on its place.
            QRectF cell;
            ASSERT_TRUE(PumpUntil([&] {
                const QRectF before = cell;
                cell = TitleCell(window, tab, entry, view);
                return cell.isValid() && cell == before;
            })) << "the chosen row shows no title cell";
            QTest::mouseClick(&window, Qt::LeftButton, {}, cell.center().toPoint());

            // What the tree and the page hold of the chosen object: "selected"
            // when it is the tree's one selected object, "current" when its
            // row is the current one, "shown" while the row is in view, and
            // the object of the panel.
            const QString chosenState = QStringLiteral(
                "const single = view.objectSelection.singleObject;"
                " const current = tree.selectionModel.currentIndex;"
                " const row = current.valid ? tree.cellAtIndex(current).y : -1;"
                " const states = [];"
                " if (single && String(single.entryPtr) === '%1') states.push('selected');"
                " if (row >= 0 && String(objAt(row)?.entryPtr) === '%1') states.push('current');"
                " if (row >= tree.topRow && row <= tree.bottomRow) states.push('shown');"
                " return states.join(' ')")
                                            .arg(entry);
            const std::string expected = "selected current shown";
            const auto panelObject = [&] {
                QQuickItem* panel = Inside(right, QString::fromLatin1(c.panel));
                return panel && panel->isVisible()
                           ? Qml(window, panel,
                                 QStringLiteral("item && item.%1 ? String(item.%1.entryPtr) : ''")
                                     .arg(QLatin1String(c.panelObject)))
                                 .toString()
                                 .toStdString()
                           : std::string();
            };
            ASSERT_TRUE(PumpUntil([&] {
                return inTree(chosenState).toString().toStdString() == expected && panelObject() == entry.toStdString();
            })) << "the click did not choose the row: " << inTree(chosenState).toString().toStdString()
                << ", the panel shows " << panelObject();

            ASSERT_NO_FATAL_FAILURE(change(static_cast<int>(i)));
            EXPECT_EQ(inTree(chosenState).toString().toStdString(), expected);
            EXPECT_EQ(panelObject(), entry.toStdString()) << "the properties page shows another object";
            if (after)
                after(inTree);
        }
    }

    // The server announces its custom attributes with one more for devices,
    // abonents and groups, "Added <round>", and the data manager has it.
    void AddAttribute(QQuickWindow& window, int round)
    {
        QObject* manager =
            qmlEngine(&window)->rootContext()->contextProperty(QStringLiteral("_icom_data_manager")).value<QObject*>();
        ASSERT_NE(manager, nullptr);
        const std::string title = "Added " + std::to_string(round);
        m_attributes.push_back({{"Id", "attr-added-" + std::to_string(round)},
                                {"EnableFilter", false},
                                {"EnableForDevices", true},
                                {"EnableForAbonents", true},
                                {"EnableForGroups", true},
                                {"Titles", {{"en", title}, {"ru", title}}}});
        m_server.Control({{"cmd", "queue_notifications"},
                          {"notifications", nlohmann::json::array({{{"Type", "CustomAttributesConfigChangeNotify"},
                                                                    {"Attributes", m_attributes}}})}});
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return manager->property("groupCustomAttributesTitles").toStringList().contains(QString::fromStdString(title));
        })) << "the announced attribute never reached the data manager";
        Settle(window);
    }

    // The custom attribute records the server was loaded with.
    nlohmann::json m_attributes = nlohmann::json::array();
};

// A live switch renames the trees' columns and nothing else: the object the
// user chose stays chosen and shown, so that the next edit goes to it; the
// header reads the new language all the same.
TEST_F(LanguageSwitchChosenRowTest, TheObjectChosenInATreeStaysChosenAndShownThroughTheSwitch)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTwoGroups());
    const int result = RunScenario([&](QQuickWindow& window) {
        auto language = LanguageSwitchLanguage::en_US;
        const auto change = [&](int) {
            language = language == LanguageSwitchLanguage::en_US ? LanguageSwitchLanguage::ru_RU
                                                                 : LanguageSwitchLanguage::en_US;
            SwitchTo(window, language);
        };
        const auto header = [&](const std::function<QVariant(const QString&)>& inTree) {
            const QString title = QCoreApplication::translate("OrvAdmin::Ui::IntercomDataManager", "Title");
            EXPECT_EQ(title == QStringLiteral("Title"), language == LanguageSwitchLanguage::en_US);
            EXPECT_EQ(inTree(QStringLiteral("for (let c = 0; c < tree.columns; ++c)"
                                            " if (model.getColumnRole(c) === %1) return view.tableHeader.itemAtCell(c, 0)?.text;"
                                            " return null")
                                 .arg(static_cast<int>(Ui::Role::TreeTitleOrId)))
                          .toString()
                          .toStdString(),
                      title.toStdString());
        };
        ChooseAndChange(window, change, header);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}

// The server announces its custom attributes with one more for devices,
// abonents and groups: every tree gains a column, and the object the user
// chose stays chosen and shown.
TEST_F(LanguageSwitchChosenRowTest, TheObjectChosenInATreeStaysChosenAndShownWhenACustomAttributeIsAdded)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTwoGroups());
    const int result = RunScenario([&](QQuickWindow& window) {
        ChooseAndChange(window, [&](int round) { AddAttribute(window, round); });
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}

// The same with an edit of the chosen object not yet applied: the page is
// handed the object it edits again, so no question about leaving the edit
// is asked, and the edit stays.
TEST_F(LanguageSwitchChosenRowTest, AnUnappliedEditStaysUnaskedWhenACustomAttributeIsAdded)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTwoGroups());
    const int result = RunScenario([&](QQuickWindow& window) {
        // The Connections tab, there once logged in.
        const auto tab = [&] { return ConnectionsTab(window); };
        const auto unsaved = [&] { return Qml(window, tab(), QStringLiteral("right_area.hasUnsavedChanges")).toBool(); };
        // The question about unsaved edits, open (made when first asked).
        const auto asked = [&] {
            return MainWindowRunFind(&window, [](QObject* o) {
                       return o->objectName() == QStringLiteral("connSideUnsavedDialog") && o->property("visible").toBool();
                   }) != nullptr;
        };
        const auto change = [&](int round) {
            const LanguageSwitchChosenRow& c = kLanguageSwitchChosenRows[round];
            QQuickItem* panel = Inside(qvariant_cast<QQuickItem*>(Qml(window, tab(), QStringLiteral("right_area"))),
                                       QString::fromLatin1(c.panel));
            ASSERT_NE(panel, nullptr);
            (void)Qml(window, panel, QStringLiteral("item.%1.%2 += ' edited'")
                                         .arg(QLatin1String(c.panelObject), QLatin1String(c.editedText)));
            ASSERT_TRUE(PumpUntil(unsaved)) << "the edit left the page unmodified";
            ASSERT_NO_FATAL_FAILURE(AddAttribute(window, round));
        };
        const auto after = [&](const std::function<QVariant(const QString&)>&) {
            EXPECT_FALSE(asked()) << "the page asked about an edit that was not left";
            EXPECT_TRUE(unsaved()) << "the edit was dropped";
            (void)Qml(window, tab(), QStringLiteral("right_area.resetChanges()"));
            Settle(window);
        };
        ChooseAndChange(window, change, after);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
