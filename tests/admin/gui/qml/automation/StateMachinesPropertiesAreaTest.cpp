// The properties panel of one automation state machine, shown in a view of
// its own over the objects of the state machine model's entries (the
// machines of a generated configuration), their requests recorded: what a
// machine of each kind shows, the list boxes' current row and Delete, the
// operator menu and the adding functions, the Name field before its text is
// written, apply and reset, the trigger count and the server's errors, an
// object that is gone, the block heights kept in the settings across
// engines, and the texts in Russian.

#include "../../entries/GeneratedConfig.h"
#include "../../entryobjects/EntryObjectTestSupport.h"
#include "../../models/StateMachineWorld.h"
#include "../../objects/EditTestSupport.h"
#include "../common/CommonItemsFixture.h"
#include "support/QmlViewHarness.h"
#include "support/TempAppSettings.h"

#include "entries/AutomationStateMachineEntry.h"
#include "entryobjects/AutomationStateMachineObject.h"
#include "rest_api/AutomationStateMachine.h"

#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;
using OrvanelCommon::Ui::AutomatonType;

const std::string& PanelConfigText()
{
    static const std::string text = [] {
        testserver::gen::GeneratorOptions options;
        options.seed = 11;
        options.devices = 10;
        options.abonents = 30;
        options.slotCount = 40;
        options.connections = 8;
        options.stateMachines = 12;
        return entrytest::GeneratedConfigJson(options).dump();
    }();
    return text;
}

// The panel as the state machines page holds it: its width given, its
// object the host's, which the host keeps alive as the page's selection
// does.
const char kPanelHost[] = R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 1000
    height: 1200
    property var machine: null

    StateMachinesPropertiesArea {
        objectName: "panel"
        width: host.width
        stateMachineObject: host.machine
    }
}
)";

std::vector<std::string> Strings(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& text : list)
        out.push_back(text.toStdString());
    return out;
}

class StateMachinesPropertiesAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        JSON::Value value;
        ASSERT_TRUE(entrytest::ParseConfigText(PanelConfigText(), value));
        entrytest::ConfigRecords records = entrytest::ReadConfigRecords(value);
        ASSERT_FALSE(records.stateMachines.empty());
        world.model.LoadStateMachines(
            std::make_shared<const std::vector<RestApi::AutomationStateMachine>>(std::move(records.stateMachines)));
    }
    // The view goes before the entries its objects stand on.
    void TearDown() override { harness.reset(); }

    // A fresh engine and view with the panel, showing no machine.
    void Open()
    {
        harness.reset();
        harness = std::make_unique<guitest::QmlViewHarness>();
        harness->View().resize(1000, 1200);
        host = harness->Load(QString::fromUtf8(kPanelHost));
        ASSERT_NE(host, nullptr);
        panel = harness->Find(QStringLiteral("panel"));
        ASSERT_NE(panel, nullptr);
    }
    // The first machine of the kind, shown in the panel.
    AutomationStateMachineObject* Show(AutomatonType type)
    {
        for (AutomationStateMachineEntry* entry : world.model.Rows())
            if (entry->data.automatonType == type)
                return Show(*entry);
        ADD_FAILURE() << "the configuration has no machine of kind " << static_cast<int>(type);
        return nullptr;
    }
    AutomationStateMachineObject* Show(AutomationStateMachineEntry& entry)
    {
        AutomationStateMachineObject& object =
            entryobjecttest::Own(harness->Engine(), AutomationStateMachineObject::ObjectOf(editor, entry));
        host->setProperty("machine", QVariant::fromValue(static_cast<QObject*>(&object)));
        harness->Settle();
        return &object;
    }

    QVariant Eval(QObject* scope, const QString& expression) { return harness->Eval(scope, expression); }
    QVariant Eval(QObject* scope, const char* expression) { return Eval(scope, QString::fromUtf8(expression)); }
    QVariant Panel(const char* expression) { return Eval(panel, expression); }
    void Run(QObject* scope, const QString& statement)
    {
        Eval(scope, statement);
        harness->Settle();
    }
    QQuickItem* Named(const char* name) { return harness->Find(QString::fromUtf8(name)); }
    // The first item named `name` below `holder`.
    QQuickItem* Below(QQuickItem* holder, const char* name)
    {
        const std::vector<QQuickItem*> found = guitest::ItemsNamed(holder, QString::fromUtf8(name));
        EXPECT_FALSE(found.empty()) << name;
        return found.empty() ? nullptr : found.front();
    }
    bool Shown(const char* name)
    {
        QQuickItem* item = Named(name);
        return item != nullptr && item->isVisible();
    }
    // The text a condition box's area shows.
    std::string ConditionText(const char* box)
    {
        return Below(Named(box), "objectTextAreaInput")->property("text").toString().toStdString();
    }
    // A list box's rows in order, as they show.
    std::vector<std::string> Rows(const char* list)
    {
        QQuickItem* view = Below(Named(list), "entryList");
        std::vector<std::string> rows;
        const int count = view->property("count").toInt();
        for (int row = 0; row < count; ++row)
            rows.push_back(Eval(view, QStringLiteral("itemAtIndex(%1).modelData").arg(row)).toString().toStdString());
        return rows;
    }
    QQuickItem* Row(const char* list, int row)
    {
        QQuickItem* view = Below(Named(list), "entryList");
        return qobject_cast<QQuickItem*>(Eval(view, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QObject*>());
    }
    int CurrentRow(const char* list) { return Below(Named(list), "entryList")->property("currentIndex").toInt(); }
    QQuickItem* DeleteButton(const char* list) { return Below(Named(list), "deleteEntryButton"); }

    // Picks the item at `position` of the box's "!=" menu.
    void PickOperator(const char* box, int position)
    {
        QQuickItem* button = Below(Named(box), "operatorButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        harness->Click(button);
        QObject* menu = Eval(button, "children[0]").value<QObject*>();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(Eval(menu, "opened").toBool());
        harness->Grab();
        auto* item = qobject_cast<QQuickItem*>(Eval(menu, QStringLiteral("itemAt(%1)").arg(position)).value<QObject*>());
        ASSERT_NE(item, nullptr);
        harness->Click(item);
        harness->Settle();
    }

    std::vector<std::wstring> Sent() const { return editor.Sent(L"ChangeAutomationStateMachine"); }

    guitest::TempAppSettings settings;
    smmodeltest::SmWorld world{PanelConfigText()};
    edittest::TestEditor editor;
    std::unique_ptr<guitest::QmlViewHarness> harness;
    QQuickItem* host = nullptr;
    QQuickItem* panel = nullptr;
};

TEST_F(StateMachinesPropertiesAreaTest, EachKindShowsItsBlocksAndTheMachinesValues)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(panel->isVisible()) << "no machine, no panel";
    EXPECT_EQ(Panel("triggerCounterText").toString(), "");

    struct Case
    {
        AutomatonType type;
        bool full;
        const char* conditionTitle;
    };
    const Case cases[] = {
        {AutomatonType::Full, true, "On condition"},
        {AutomatonType::ConditionOperated, false, "Condition"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.conditionTitle);
        AutomationStateMachineObject* object = Show(c.type);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(Panel("isFullAutomatonType").toBool(), c.full);
        EXPECT_EQ(Shown("eventsBlock"), c.full);
        EXPECT_EQ(Shown("conditionOffBox"), c.full);
        EXPECT_TRUE(Shown("conditionOnBox"));
        EXPECT_EQ(Below(Named("conditionOnBox"), "conditionTitle")->property("text").toString(), c.conditionTitle);
        EXPECT_TRUE(Shown("actionsOnList"));
        EXPECT_TRUE(Shown("actionsOffList"));
        EXPECT_TRUE(Shown("startConditionOnBox"));

        // Every control shows the machine's values.
        EXPECT_EQ(Named("stateMachineName")->property("text").toString(), object->userName());
        EXPECT_EQ(Named("stateMachineComment")->property("text").toString(), object->comment());
        EXPECT_EQ(Named("stateMachineEnabled")->property("checked").toBool(), object->enabled());
        EXPECT_EQ(Named("startActionsEnabled")->property("checked").toBool(), object->startActionsEnabled());
        EXPECT_EQ(Named("stateMachineType")->property("currentValue").toInt(), static_cast<int>(c.type));
        EXPECT_EQ(ConditionText("startConditionOnBox"), object->startConditionOn().toStdString());
        EXPECT_EQ(ConditionText("conditionOnBox"), object->conditionOn().toStdString());
        EXPECT_EQ(Rows("actionsOnList"), Strings(object->actionsOn()));
        EXPECT_EQ(Rows("actionsOffList"), Strings(object->actionsOff()));
        if (c.full)
        {
            EXPECT_EQ(ConditionText("conditionOffBox"), object->conditionOff().toStdString());
            EXPECT_EQ(Rows("eventsOnIdList"), Strings(object->eventsOnId()));
            EXPECT_EQ(Rows("eventsOffIdList"), Strings(object->eventsOffId()));
        }
        EXPECT_EQ(Named("triggerCounter")->property("text").toString(), QString::number(object->triggerCounter()));
        EXPECT_FALSE(Panel("modified").toBool());
    }

    // The kind changed in the object: the events and the off condition
    // come and go with it.
    AutomationStateMachineObject* object = Show(AutomatonType::ConditionOperated);
    ASSERT_NE(object, nullptr);
    object->setAutomatonType(AutomatonType::Full);
    harness->Settle();
    EXPECT_TRUE(Shown("eventsBlock"));
    EXPECT_TRUE(Shown("conditionOffBox"));
    EXPECT_EQ(Below(Named("conditionOnBox"), "conditionTitle")->property("text").toString(), "On condition");
    EXPECT_TRUE(Panel("modified").toBool());
    object->setAutomatonType(AutomatonType::ConditionOperated);
    harness->Settle();
    EXPECT_FALSE(Shown("eventsBlock"));
    EXPECT_FALSE(Panel("modified").toBool());
}
} // namespace
