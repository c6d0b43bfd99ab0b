// The Audio processing tab over the GUI controller's echo canceller model,
// data manager and device tree, against the loopback test server, logged in
// as an administrator: the whole list each change sends (as the server took
// it), the row the server's new list selects, the Create and Apply buttons
// while an id is empty, the abonent choice of the id fields, and a confirmed
// removal that follows the item asked about through a new list from the
// server.

#include "../../controller/LoopbackAdminFixture.h"
#include "support/QmlViewHarness.h"

#include "datamanager/IntercomDataManager.h"
#include "entries/DeviceEntry.h"
#include "models/DevAboSlotTreeModel.h"
#include "models/InterchannelEchoCancellerConfigModel.h"
#include "uirecords/EchoCancellerItemData.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QSet>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

constexpr char kAudioProcessingHostQml[] = R"(
import QtQuick
import admin.gui

Item {
    width: 1300
    height: 800
    AudioProcessingTabArea {
        objectName: "area"
        anchors.fill: parent
    }
}
)";

constexpr char kEchoConfigPath[] = "/api/echo_canceller_config";

json EchoItemJson(const Ui::EchoCancellerItemData& item)
{
    return {{"Enabled", item.enabled},
            {"AbonentId", item.abonentId.toStdString()},
            {"AbonentIn", item.abonentIn},
            {"RefAbonentId", item.refAbonentId.toStdString()},
            {"RefAbonentIn", item.refAbonentIn},
            {"EchoDelayMs", item.echoDelayMs}};
}

json EchoConfigJson(const std::vector<Ui::EchoCancellerItemData>& items)
{
    json list = json::array();
    for (const Ui::EchoCancellerItemData& item : items)
        list.push_back(EchoItemJson(item));
    return {{"EchoCancellerItems", std::move(list)}};
}

// A list as JSON text: what failures print.
std::string EchoListText(const std::vector<Ui::EchoCancellerItemData>& items)
{
    return EchoConfigJson(items).dump();
}

class AudioProcessingTabAreaTest : public LoopbackAdminFixture
{
protected:
    AudioProcessingTabAreaTest() : LoopbackAdminFixture("echo-admin", "echo-pw") {}

    void SetUp() override
    {
        // The controller makes the manager, its tree and the echo canceller
        // model.
        recording.receivers.dataManager = nullptr;
        recording.receivers.echoCanceller = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartOnServer());
        // Fewer abonents than the small configuration's, so that devices
        // of the one-abonent kinds have exactly one, as real ones do.
        json load = guitest::SmallConfigurationLoad();
        load["cmd"] = "load";
        load["abonents"] = 8;
        ASSERT_TRUE(m_server.Control(load).value("ok", false));
        m_server.Control({{"cmd", "set_accounts"},
                          {"accounts", json::array({{{"Login", m_login}, {"Password", m_password}}})}});
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(L"ws-echo"));
        echo = controller->EchoCanceller();
        manager = controller->DataManager();
        ASSERT_NE(echo, nullptr);
        ASSERT_NE(manager, nullptr);
        ASSERT_GE(echo->rowCount(), 3) << "the generated configuration has echo canceller items";
    }
    void TearDown() override
    {
        harness.reset();
        EndBrain();
    }

    void LoadPage()
    {
        harness = std::make_unique<guitest::QmlViewHarness>();
        harness->View().resize(1300, 800);
        harness->SetContextProperty(QStringLiteral("_interchannel_echo_canceller_config_model"), echo);
        harness->SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &manager->DevAboSlotTree());
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), manager);
        ASSERT_NE(harness->Load(QString::fromUtf8(kAudioProcessingHostQml)), nullptr);
        area = harness->Find(QStringLiteral("area"));
        page = harness->Find(QStringLiteral("echoCancellerPage"));
        harness->Grab();
        harness->Settle();
    }

    // An item by its objectName among the visual children (cells and the
    // rows of lists have no object parent to search).
    static QQuickItem* FindVisual(QQuickItem* in, const QString& name)
    {
        if (in->objectName() == name)
            return in;
        for (QQuickItem* child : in->childItems())
            if (QQuickItem* found = FindVisual(child, name))
                return found;
        return nullptr;
    }
    QQuickItem* Item(const std::string& name)
    {
        QQuickItem* found = FindVisual(area, QString::fromStdString(name));
        if (found == nullptr)
            ADD_FAILURE() << "no item named " << name;
        static QQuickItem placeholder;
        return found ? found : &placeholder;
    }
    std::string Text(const char* name) { return Item(name)->property("text").toString().toStdString(); }
    bool Enabled(const char* name) { return Item(name)->isEnabled(); }
    QQuickItem* TableView() { return Item("echoCancellerTableView"); }
    int SelectedRow() { return TableView()->property("currentTableRow").toInt(); }
    QVariantMap ShownItem() { return TableView()->property("echoCancellerItem").toMap(); }
    bool PaneShown() { return Item("propertiesScroll")->isVisible(); }

    void Press(const char* name)
    {
        harness->Grab();
        ASSERT_TRUE(Enabled(name)) << name;
        harness->Click(Item(name));
        harness->Settle();
    }
    // The cell of table row `row` in column `column`, brought into view.
    QQuickItem* Cell(int row, int column = 1)
    {
        QQuickItem* table = Item("echoCancellerTable");
        (void)harness->Eval(table, QStringLiteral("positionViewAtCell(Qt.point(%1, %2), TableView.Contain)")
                                       .arg(column)
                                       .arg(row));
        harness->Grab();
        harness->Settle();
        return qobject_cast<QQuickItem*>(
            harness->Eval(table, QStringLiteral("itemAtCell(Qt.point(%1, %2))").arg(column).arg(row))
                .value<QObject*>());
    }
    void ClickRow(int row)
    {
        QQuickItem* cell = Cell(row);
        ASSERT_NE(cell, nullptr) << "no row " << row;
        harness->Click(cell);
        harness->Settle();
        ASSERT_EQ(SelectedRow(), row);
    }
    void TypeInto(const char* name, const QString& text) { harness->ReplaceText(Item(name), text); }
    void DoubleClick(const char* name)
    {
        QQuickItem* item = Item(name);
        harness->Grab();
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseDClick(&harness->View(), Qt::LeftButton, {}, centre.toPoint());
        harness->Settle();
        harness->Grab();
    }
    QObject* Dialog() { return page->findChild<QObject*>(QStringLiteral("removeEchoCancellerDialog")); }

    // The bodies of the PUTs of the echo canceller list the server took
    // since its log was cleared, as JSON text.
    std::vector<std::string> SentLists()
    {
        std::vector<std::string> bodies;
        for (const json& entry : m_server.Control({{"cmd", "log"}}).value("entries", json::array()))
            if (entry.value("source", std::string()) == "rest" && entry.value("method", std::string()) == "PUT" &&
                entry.value("target", std::string()) == kEchoConfigPath)
                bodies.push_back(json::parse(entry.value("body", std::string()), nullptr, false).dump());
        return bodies;
    }
    void ClearServerLog() { (void)m_server.Control({{"cmd", "log"}, {"clear", true}}); }

    // Once the server has taken the list sent since `completed` requests
    // had completed, follows it until the model has selected the row its
    // new list names.
    void FollowList(std::size_t completed, QSignalSpy& selected, const char* what)
    {
        ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return !selected.isEmpty(); }, what));
        harness->Settle();
        harness->Grab();
    }

    // A list from the server that this client did not send: as another
    // session's change announces it.
    void ServerAnnounces(const std::vector<Ui::EchoCancellerItemData>& items)
    {
        m_server.Control({{"cmd", "queue_notifications"},
                          {"notifications", json::array({{{"Type", "InterchannelEchoCancellerConfigChangeNotify"},
                                                          {"Info", EchoConfigJson(items)}}})}});
        brain->PostEvent(kNotificationsReadyEventId);
        ASSERT_TRUE(PumpUntil([&] { return echo->Items() == items; }, kServerWait)) << "the new list never came";
        harness->Settle();
    }

    Ui::InterchannelEchoCancellerConfigModel* echo = nullptr;
    Ui::IntercomDataManager* manager = nullptr;
    std::unique_ptr<guitest::QmlViewHarness> harness;
    QQuickItem* area = nullptr;
    QQuickItem* page = nullptr;
};

// The lines drawn between the cells end with the last column and the last
// row: nothing is painted right of the table's columns.
TEST_F(AudioProcessingTabAreaTest, TheLinesBetweenTheCellsReachNoFurtherThanTheCells)
{
    LoadPage();
    QQuickItem* table = Item("echoCancellerTable");
    QQuickItem* lines = Item("echoCancellerCellLines");
    const int columns = table->property("columns").toInt();
    const int rows = table->property("rows").toInt();
    ASSERT_GT(columns, 0);
    ASSERT_GT(rows, 0);
    // The far edge of the last cell of each axis, as the table lays them out.
    QQuickItem* last = Cell(rows - 1, columns - 1);
    ASSERT_NE(last, nullptr);
    QQuickItem* content = table->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(content, nullptr);
    const QRectF cell = content->mapRectFromItem(last, QRectF(0, 0, last->width(), last->height()));
    const QRectF drawn = content->mapRectFromItem(lines, QRectF(0, 0, lines->width(), lines->height()));
    EXPECT_LE(drawn.right(), cell.right()) << "the lines reach " << drawn.right() - cell.right()
                                           << " px right of the last column";
    EXPECT_LE(drawn.bottom(), cell.bottom());
}

// The pane's title and its Apply and Reset buttons stay at the pane's top
// while no row is selected, where the editor is hidden, as with a row
// selected.
TEST_F(AudioProcessingTabAreaTest, ThePanesTitleRowStaysAtItsTopWithOrWithoutASelection)
{
    LoadPage();
    QQuickItem* title = Item("echoCancellerPaneTitle");
    QQuickItem* pane = title->parentItem() ? title->parentItem()->parentItem() : nullptr;
    ASSERT_NE(pane, nullptr);
    const auto top = [&] { return title->mapToItem(pane, QPointF(0, 0)).y(); };
    ASSERT_FALSE(PaneShown());
    const qreal unselected = top();
    EXPECT_LE(unselected, title->height()) << "the row floats " << unselected << " px down the pane";
    ClickRow(0);
    ASSERT_TRUE(PaneShown());
    EXPECT_EQ(top(), unselected);
}

TEST_F(AudioProcessingTabAreaTest, EachChangeSendsTheWholeListAndTheServersListSelectsTheRowItConcerns)
{
    LoadPage();
    EXPECT_EQ(Text("echoCancellerTabButton"), "Removal of extraneous signal");
    EXPECT_FALSE(PaneShown()) << "no row is selected at first";
    const QString abonent = echo->get(0).value("abonentId").toString();
    const QString reference = echo->get(1).value("refAbonentId").toString();

    // Each case acts on the page and says the list it must have sent and
    // the row the server's list then selects (-1: none).
    struct Outcome
    {
        std::vector<Ui::EchoCancellerItemData> sent;
        int selected = -1;
    };
    const struct
    {
        const char* what;
        std::function<Outcome()> act;
        std::function<void(const Outcome&)> check;
    } cases[] = {
        {"Create",
         [&]
         {
             Outcome outcome{echo->Items(), echo->rowCount()};
             ClickRow(1);
             Press("addButton");
             EXPECT_EQ(SelectedRow(), -1);
             EXPECT_TRUE(PaneShown());
             EXPECT_EQ(Text("createApplyButton"), "Create");
             TypeInto("abonentIdField", abonent);
             TypeInto("refAbonentIdField", reference);
             TypeInto("delayField", QStringLiteral("137"));
             Press("refAbonentInButton");
             Press("abonentOutButton");
             Press("enabledBox");
             Press("createApplyButton");
             EXPECT_FALSE(PaneShown()) << "hidden until the server's list comes";
             outcome.sent.emplace_back(true, abonent, false, reference, true, 137);
             return outcome;
         },
         [&](const Outcome&)
         {
             EXPECT_TRUE(PaneShown());
             EXPECT_EQ(Text("createApplyButton"), "Apply");
             EXPECT_EQ(Text("delayField"), "137");
             EXPECT_FALSE(Enabled("createApplyButton")) << "the pane shows the stored item";
         }},
        {"Apply",
         [&]
         {
             const int row = 2;
             Outcome outcome{echo->Items(), row};
             ClickRow(row);
             EXPECT_FALSE(Enabled("createApplyButton")) << "no change yet";
             const int delay = outcome.sent[row].echoDelayMs == 321 ? 322 : 321;
             TypeInto("delayField", QString::number(delay));
             Press(outcome.sent[row].refAbonentIn ? "refAbonentOutButton" : "refAbonentInButton");
             Press("createApplyButton");
             outcome.sent[row].echoDelayMs = delay;
             outcome.sent[row].refAbonentIn = !outcome.sent[row].refAbonentIn;
             return outcome;
         },
         [&](const Outcome& outcome)
         {
             EXPECT_EQ(Text("delayField"), std::to_string(outcome.sent[2].echoDelayMs));
             EXPECT_FALSE(Enabled("createApplyButton"));
         }},
        {"Activate",
         [&]
         {
             const int row = 0;
             Outcome outcome{echo->Items(), row};
             ClickRow(row);
             const bool enabled = outcome.sent[row].enabled;
             EXPECT_EQ(Text("activateButton"), enabled ? "Deactivate" : "Activate");
             Press("activateButton");
             outcome.sent[row].enabled = !enabled;
             return outcome;
         },
         [&](const Outcome& outcome)
         {
             const bool enabled = outcome.sent[0].enabled;
             EXPECT_EQ(Text("activateButton"), enabled ? "Deactivate" : "Activate");
             EXPECT_EQ(ShownItem().value("enabled").toBool(), enabled);
             QQuickItem* cell = Cell(0, 7);
             ASSERT_NE(cell, nullptr);
             EXPECT_EQ(cell->property("display").toString().toStdString(), enabled ? "true" : "false");
         }},
        {"Remove",
         [&]
         {
             const int row = 1;
             Outcome outcome{echo->Items(), -1};
             ClickRow(row);
             Press("removeButton");
             QObject* dialog = Dialog();
             EXPECT_NE(dialog, nullptr);
             if (dialog == nullptr)
                 return outcome;
             EXPECT_TRUE(dialog->property("opened").toBool());
             (void)harness->Eval(dialog, QStringLiteral("accept()"));
             harness->Settle();
             outcome.sent.erase(outcome.sent.begin() + row);
             return outcome;
         },
         [&](const Outcome&)
         {
             EXPECT_FALSE(PaneShown());
             EXPECT_FALSE(Enabled("removeButton"));
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearServerLog();
        QSignalSpy selected(echo, &Ui::InterchannelEchoCancellerConfigModel::selectChangedRow);
        const std::size_t completed = CompletedRequests();
        const Outcome outcome = c.act();
        ASSERT_NO_FATAL_FAILURE(FollowList(completed, selected, c.what));
        EXPECT_EQ(SentLists(), std::vector<std::string>{EchoListText(outcome.sent)});
        EXPECT_EQ(EchoListText(echo->Items()), EchoListText(outcome.sent)) << "the server's list";
        EXPECT_EQ(SelectedRow(), outcome.selected);
        if (outcome.selected >= 0)
        {
            EXPECT_EQ(ShownItem(), echo->get(outcome.selected)) << "the selected row's item, taken afresh";
        }
        c.check(outcome);
    }
}

TEST_F(AudioProcessingTabAreaTest, AClickSelectsAnotherRowLeavesCreateModeKeepsTheSelectedRowsEditsAndBesideTheCellsSelectsNone)
{
    LoadPage();
    // A row clicked while a new item is entered: create mode ends and the
    // pane shows that row.
    Press("addButton");
    EXPECT_FALSE(Enabled("addButton"));
    ClickRow(2);
    EXPECT_TRUE(Enabled("addButton"));
    EXPECT_EQ(Text("createApplyButton"), "Apply");
    EXPECT_EQ(Text("abonentIdField"), echo->get(2).value("abonentId").toString().toStdString());

    // The selected row clicked again keeps the edits in the pane.
    const QString edited = QString::number(echo->get(2).value("echoDelayMs").toInt() + 5);
    TypeInto("delayField", edited);
    QQuickItem* cell = Cell(2, 4);
    ASSERT_NE(cell, nullptr);
    harness->Click(cell);
    harness->Settle();
    EXPECT_EQ(SelectedRow(), 2);
    EXPECT_EQ(Text("delayField"), edited.toStdString());
    EXPECT_TRUE(Enabled("createApplyButton"));

    // Another row drops them; a click below the rows selects none.
    ClickRow(0);
    EXPECT_EQ(Text("delayField"), std::to_string(echo->get(0).value("echoDelayMs").toInt()));
    QQuickItem* table = Item("echoCancellerTable");
    ASSERT_LT(table->property("contentHeight").toDouble(), table->height() - 40) << "room below the rows";
    harness->ClickAt(table, QPointF(40, table->height() - 20));
    harness->Settle();
    EXPECT_EQ(SelectedRow(), -1);
    EXPECT_FALSE(PaneShown());
    EXPECT_FALSE(Enabled("activateButton"));
    EXPECT_FALSE(Enabled("removeButton"));
}

// A row the model remembers as changed (its activation answered by the
// server), then another session's list: the selection stays on the item
// the user chose, wherever the new list puts it, and on none once it has
// gone; never on whatever item now has the remembered row's number.
// The Enabled column reads as a yes or no, never as "true" or "false".
TEST_F(AudioProcessingTabAreaTest, TheEnabledColumnReadsAsYesOrNo)
{
    LoadPage();
    int column = -1;
    for (int c = 0; c < echo->columnCount(); ++c)
        if (echo->getColumnRole(c) == static_cast<int>(Ui::InterchannelEchoCancellerConfigRole::Enabled))
            column = c;
    ASSERT_GE(column, 0) << "the table has no Enabled column";
    QSet<QString> shown;
    for (int row = 0; row < echo->rowCount(); ++row)
    {
        QQuickItem* cell = Cell(row, column);
        ASSERT_NE(cell, nullptr) << "no cell in row " << row;
        ASSERT_FALSE(cell->childItems().isEmpty());
        const QString text = cell->childItems().front()->property("text").toString();
        EXPECT_EQ(text, echo->get(row).value("enabled").toBool() ? QStringLiteral("Yes") : QStringLiteral("No"))
            << "row " << row;
        shown.insert(text);
    }
    EXPECT_FALSE(shown.isEmpty());
}

TEST_F(AudioProcessingTabAreaTest, AnotherSessionsListKeepsTheSelectionOnTheUsersItem)
{
    LoadPage();
    using Items = std::vector<Ui::EchoCancellerItemData>;
    const int changed = 1;
    const struct
    {
        const char* what;
        // The row the user chooses after his change, -1 to stay on it.
        int chosenAfter;
        // Another session's list from the present one.
        std::function<Items(Items)> announce;
        // The row the user's item has in that list, -1 for none.
        int expected;
        // The user's item as that list holds it.
        std::function<Ui::EchoCancellerItemData(const Items&)> itemAfter;
    } cases[] = {
        {"a new first item", -1,
         [](Items items) {
             Ui::EchoCancellerItemData first = items[0];
             first.echoDelayMs += 1000;
             items.insert(items.begin(), first);
             return items;
         },
         changed + 1, [](const Items& items) { return items[changed + 1]; }},
        {"the first item removed", -1,
         [](Items items) {
             items.erase(items.begin());
             return items;
         },
         changed - 1, [](const Items& items) { return items[changed - 1]; }},
        {"another item changed after the user chose a third", changed + 1,
         [](Items items) {
             items[0].echoDelayMs += 7;
             return items;
         },
         changed + 1, [](const Items& items) { return items[changed + 1]; }},
        {"a new first item after the user chose a third", changed + 1,
         [](Items items) {
             Ui::EchoCancellerItemData first = items[2];
             first.enabled = !first.enabled;
             items.insert(items.begin(), first);
             return items;
         },
         changed + 2, [](const Items& items) { return items[changed + 2]; }},
        {"the user's item changed by the other session", -1,
         [](Items items) {
             items[changed].echoDelayMs += 11;
             return items;
         },
         changed, [](const Items& items) { return items[changed]; }},
        {"the user's item removed", -1,
         [](Items items) {
             items.erase(items.begin() + changed);
             return items;
         },
         -1, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClickRow(changed);
        QSignalSpy selected(echo, &Ui::InterchannelEchoCancellerConfigModel::selectChangedRow);
        const std::size_t completed = CompletedRequests();
        Press("activateButton");
        ASSERT_NO_FATAL_FAILURE(FollowList(completed, selected, "the activation"));
        ASSERT_EQ(SelectedRow(), changed) << "the server's answer selects the changed row";
        if (c.chosenAfter >= 0)
            ClickRow(c.chosenAfter);

        const Items announced = c.announce(echo->Items());
        ASSERT_NO_FATAL_FAILURE(ServerAnnounces(announced));
        EXPECT_EQ(SelectedRow(), c.expected) << EchoListText(announced);
        if (c.expected < 0)
        {
            EXPECT_FALSE(PaneShown());
            EXPECT_FALSE(Enabled("activateButton"));
            continue;
        }
        const Ui::EchoCancellerItemData item = c.itemAfter(announced);
        EXPECT_EQ(EchoListText({Ui::EchoCancellerItemData(
                      ShownItem().value("enabled").toBool(), ShownItem().value("abonentId").toString(),
                      ShownItem().value("abonentIn").toBool(), ShownItem().value("refAbonentId").toString(),
                      ShownItem().value("refAbonentIn").toBool(), ShownItem().value("echoDelayMs").toInt())}),
                  EchoListText({item}))
            << "the pane shows the user's item as the new list holds it";
        EXPECT_EQ(Text("delayField"), std::to_string(item.echoDelayMs));
    }
}

TEST_F(AudioProcessingTabAreaTest, CreateAndApplyStayOffWhileAnIdIsEmpty)
{
    LoadPage();
    const QString id = echo->get(0).value("abonentId").toString();
    const struct
    {
        const char* what;
        bool create;
        const char* emptied;
    } cases[] = {
        {"a new item without its abonent", true, "abonentIdField"},
        {"a new item without its reference", true, "refAbonentIdField"},
        {"a stored item without its abonent", false, "abonentIdField"},
        {"a stored item without its reference", false, "refAbonentIdField"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClickRow(0);
        if (c.create)
        {
            Press("addButton");
            TypeInto("abonentIdField", id);
            TypeInto("refAbonentIdField", id);
            EXPECT_TRUE(Enabled("createApplyButton")) << "both ids";
        }
        else
        {
            TypeInto("delayField", QString::number(echo->get(0).value("echoDelayMs").toInt() + 1));
            EXPECT_TRUE(Enabled("createApplyButton")) << "a change with both ids";
        }
        TypeInto(c.emptied, QString());
        EXPECT_FALSE(Enabled("createApplyButton"));
        EXPECT_EQ(Text("createApplyButton"), c.create ? "Create" : "Apply");
        EXPECT_TRUE(Enabled("cancelResetButton")) << "the edits can still be dropped";
        Press("cancelResetButton");
        if (c.create)
        {
            EXPECT_EQ(SelectedRow(), 0) << "Cancel selects the row selected before Add";
        }
        EXPECT_FALSE(Enabled("cancelResetButton"));
        EXPECT_EQ(Text("abonentIdField"), echo->get(0).value("abonentId").toString().toStdString());
    }
}

TEST_F(AudioProcessingTabAreaTest, TheAbonentChoiceLeavesOutTheOtherFieldsAbonentAndAOneAbonentDeviceGivesItsAbonent)
{
    // A device that always has one abonent, of a kind the choice offers,
    // and an abonent of another device.
    const Ui::DeviceEntry* single = nullptr;
    const Ui::DeviceEntry* other = nullptr;
    for (const Ui::DeviceEntry* device : manager->GetDevices())
    {
        const auto type = device->data.deviceType;
        if (type == OrvanelCommon::Ui::DeviceType::None || type == OrvanelCommon::Ui::DeviceType::VX632 ||
            type == OrvanelCommon::Ui::DeviceType::Merivo || device->abonents.empty())
            continue;
        if (single == nullptr && device->alwaysOneAbonent && device->abonents.size() == 1)
            single = device;
        else if (other == nullptr && !device->alwaysOneAbonent)
            other = device;
    }
    ASSERT_NE(single, nullptr) << "the generated configuration has a one-abonent device";
    ASSERT_NE(other, nullptr);
    const QString excluded = other->abonents.front().data.abonentId;
    const QString offeredOne = single->abonents.front().data.abonentId;

    LoadPage();
    Press("addButton");
    TypeInto("abonentIdField", excluded);
    DoubleClick("refAbonentIdField");
    QObject* menu = Item("echoCancellerProperties")->property("abonentMenu").value<QObject*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->property("opened").toBool()) << "a double click opens the choice";
    auto* offered = qvariant_cast<QAbstractItemModel*>(menu->property("model"));
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->property("excludedAbonentIds").value<QSet<QString>>(), QSet<QString>{excluded});

    // The abonent ids the choice offers: a one-abonent device's own row, or
    // the abonent rows below a device.
    const int idRole = offered->roleNames().key("id", -1);
    ASSERT_NE(idRole, -1);
    const int abonentIdRole = offered->roleNames().key("abonentId", -1);
    QSet<QString> ids;
    for (int row = 0; row < offered->rowCount(); ++row)
    {
        const QModelIndex device = offered->index(row, 0);
        if (abonentIdRole != -1)
            ids.insert(device.data(abonentIdRole).toString());
        for (int child = 0; child < offered->rowCount(device); ++child)
            ids.insert(offered->index(child, 0, device).data(idRole).toString());
    }
    EXPECT_FALSE(ids.contains(excluded));
    EXPECT_TRUE(ids.contains(offeredOne));

    // The one-abonent device's row, as a user clicks it.
    auto* list = qvariant_cast<QQuickItem*>(menu->property("deviceList"));
    ASSERT_NE(list, nullptr);
    const int count = list->property("count").toInt();
    QQuickItem* row = nullptr;
    for (int index = 0; index < count && row == nullptr; ++index)
    {
        (void)harness->Eval(list, QStringLiteral("positionViewAtIndex(%1, ListView.Contain)").arg(index));
        harness->Grab();
        auto* candidate = qobject_cast<QQuickItem*>(
            harness->Eval(list, QStringLiteral("itemAtIndex(%1)").arg(index)).value<QObject*>());
        if (candidate != nullptr && candidate->property("deviceId").toString() == single->data.deviceId)
            row = candidate;
    }
    ASSERT_NE(row, nullptr) << "the one-abonent device is offered";
    harness->Click(row);
    harness->Settle();
    EXPECT_FALSE(menu->property("opened").toBool());
    EXPECT_EQ(Text("refAbonentIdField"), offeredOne.toStdString()) << "the device's one abonent";
    EXPECT_TRUE(offered->property("excludedAbonentIds").value<QSet<QString>>().isEmpty()) << "given back on close";

    // The same the other way round: the reference's abonent is left out of
    // the useful signal's choice; a close without a choice changes nothing.
    DoubleClick("abonentIdField");
    ASSERT_TRUE(menu->property("opened").toBool());
    EXPECT_EQ(offered->property("excludedAbonentIds").value<QSet<QString>>(), QSet<QString>{offeredOne});
    harness->Key(Qt::Key_Escape);
    harness->Settle();
    EXPECT_FALSE(menu->property("opened").toBool());
    EXPECT_EQ(Text("abonentIdField"), excluded.toStdString());
}

// The confirmation keeps the item it asks about: when the server's new list
// has moved it, the removal takes it from its new row; when the list no
// longer holds it, nothing is removed.
TEST_F(AudioProcessingTabAreaTest, AConfirmedRemovalTakesTheItemAskedAboutWhereverTheServersNewListPutIt)
{
    LoadPage();
    const int asked = 1;
    const struct
    {
        const char* what;
        bool kept;
    } cases[] = {{"moved down by a new first item", true}, {"gone from the new list", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearServerLog();
        ClickRow(asked);
        const std::vector<Ui::EchoCancellerItemData> before = echo->Items();
        const Ui::EchoCancellerItemData item = before[asked];
        Press("removeButton");
        QObject* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->property("opened").toBool());

        std::vector<Ui::EchoCancellerItemData> announced = before;
        if (c.kept)
        {
            Ui::EchoCancellerItemData first = before[0];
            first.echoDelayMs += 1000;
            announced.insert(announced.begin(), first);
        }
        else
        {
            announced.erase(announced.begin() + asked);
        }
        ASSERT_NO_FATAL_FAILURE(ServerAnnounces(announced));
        ASSERT_TRUE(dialog->property("opened").toBool()) << "the question stays";

        QSignalSpy selected(echo, &Ui::InterchannelEchoCancellerConfigModel::selectChangedRow);
        const std::size_t completed = CompletedRequests();
        (void)harness->Eval(dialog, QStringLiteral("accept()"));
        harness->Settle();
        if (!c.kept)
        {
            // A removal changes the rows at once, before it is sent.
            EXPECT_EQ(EchoListText(echo->Items()), EchoListText(announced)) << "nothing removed";
            continue;
        }
        std::vector<Ui::EchoCancellerItemData> expected = announced;
        ASSERT_TRUE(expected[asked + 1] == item);
        expected.erase(expected.begin() + asked + 1);
        ASSERT_NO_FATAL_FAILURE(FollowList(completed, selected, "the removal"));
        EXPECT_EQ(SentLists(), std::vector<std::string>{EchoListText(expected)});
        EXPECT_EQ(EchoListText(echo->Items()), EchoListText(expected));
        EXPECT_EQ(SelectedRow(), -1);
    }
    EXPECT_TRUE(SentLists().empty()) << "the gone item's removal sent nothing";
}
} // namespace
} // namespace OrvAdmin::testdouble
