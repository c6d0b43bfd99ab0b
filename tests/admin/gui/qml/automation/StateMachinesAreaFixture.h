#pragma once
// The Automation tab's state machines page in the real main window, over
// the real state machine list wired to the real data manager as the GUI
// controller wires it, holding generated machines (and the generated
// server's automation capabilities), with the requests it sends recorded
// and the server's notifications given to the list: the page opened, its
// rows clicked, its dialogs answered, its requests read.

#include "qml/MainWindowFixture.h"

#include "../../entries/GeneratedCapabilities.h"

#include "datamanager/DataManagerFixture.h"
#include "datamanager/DataManagerQmlFixture.h"

#include "core/StringConvert.h"
#include "models/AutomationStateMachineModel.h"
#include "qtsupport/QtText.h"
#include "rest_api/AutomationStateMachine.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace smareatest
{
using datamanagertest::json;
using OrvAdmin::Ui::AutomationStateMachineRole;
using OrvAdmin::testdouble::MainWindowFixture;

constexpr int kGpioPage = 0;
constexpr int kStateMachinesPage = 1;
constexpr int kConnectionsTab = 0;

constexpr int SmRole(AutomationStateMachineRole role) { return static_cast<int>(role); }

// A generated configuration with enough machines that some report a
// runtime error (every fourth one does).
inline const entrytest::ConfigRecords& SmAreaRecords()
{
    static const entrytest::ConfigRecords records = [] {
        testserver::gen::GeneratorOptions options;
        options.stateMachines = 8;
        const std::string text = entrytest::GeneratedConfigJson(options).dump();
        JSON::Value value;
        EXPECT_TRUE(entrytest::ParseConfigText(text, value));
        return entrytest::ReadConfigRecords(value);
    }();
    return records;
}

// What the generated server offers its machines' editors.
inline const std::shared_ptr<const OrvanelCommon::Automation::AutomationCapabilities>& SmAreaCapabilities()
{
    static const auto capabilities = entrytest::GeneratedCapabilities(testserver::gen::GeneratorOptions{});
    return capabilities;
}

// A machine the server reports as new: a generated one under another id.
inline RestApi::AutomationStateMachine SmNotified(const std::wstring& id, const std::wstring& name)
{
    RestApi::AutomationStateMachine machine = SmAreaRecords().stateMachines.front();
    machine.id = id;
    machine.userName = name;
    return machine;
}

class StateMachinesAreaFixture : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        WorkOn(*manager);
        contextObjects.emplace_back(QStringLiteral("_automation_state_machine_model"), machines.get());
    }
    // The window goes before the list and the manager whose objects it
    // holds.
    ~StateMachinesAreaFixture() override
    {
        Stop();
        machines.reset();
        manager.reset();
    }

    // An administrator's session on the state machines page, over the
    // generated machines.
    void Open(bool loadMachines = true)
    {
        if (loadMachines)
        {
            manager->LoadDevices(datamanagertest::SharedDevices(SmAreaRecords().devices));
            manager->LoadAutomationCapabilities(SmAreaCapabilities());
            machines->LoadStateMachines(std::make_shared<const std::vector<RestApi::AutomationStateMachine>>(
                SmAreaRecords().stateMachines));
            ASSERT_GE(machines->rowCount(), 8);
        }
        Store(QStringLiteral("MainArea"), QStringLiteral("currentIndex"), kConnectionsTab);
        ASSERT_NE(Start(), nullptr);
        window->resize(1600, 900);
        LogIn(OrvanelCommon::Ui::UserRole::Admin);
        Key(Qt::Key_F4);
        ASSERT_EQ(MainTabShown(), "automationTabArea");
        ClickPageTab(kStateMachinesPage);
        ASSERT_EQ(PageShown(), kStateMachinesPage);
        split = Named("stateMachinesSplitView");
        ASSERT_NE(split, nullptr);
        table = Named("stateMachinesTable");
        ASSERT_NE(table, nullptr);
        Frame();
        rest->Clear();
    }
    // The session ends and the window goes, so that it writes its settings.
    void Restart()
    {
        Unload();
        Stop();
        TakeSignals();
    }
    void Frame()
    {
        Settle();
        (void)window->grabWindow();
        Settle();
    }

    std::string MainTabShown()
    {
        return EvalIn(Named("mainPageStack"), QStringLiteral("currentItem.item ? currentItem.item.objectName : ''"))
            .toString()
            .toStdString();
    }
    void ClickPageTab(int index)
    {
        (void)window->grabWindow();
        Click(qobject_cast<QQuickItem*>(
            EvalIn(Named("automationTabBar"), QStringLiteral("itemAt(%1)").arg(index)).value<QObject*>()));
    }
    int PageShown() { return Named("automationPageStack")->property("currentIndex").toInt(); }

    // An expression among the page's own ids (root, sm_table, ctx,
    // remove_dialog, unsaved_dialog, properties_panel, ...).
    QVariant InPage(const QString& expression) { return EvalIn(split, expression); }
    QVariant InTable(const QString& expression) { return EvalIn(table, expression); }

    QQuickItem* Item(const char* name) { return qobject_cast<QQuickItem*>(Named(name)); }
    bool Enabled(const char* name) { return Item(name)->isEnabled(); }
    QString Text(const char* name) { return Named(name)->property("text").toString(); }
    bool PanelShown() { return Item("stateMachinesPropertiesArea")->isVisible(); }
    bool Creating() { return InPage(QStringLiteral("root.inSMCreationMode")).toBool(); }

    int Rows() { return InTable(QStringLiteral("model.rowCount()")).toInt(); }
    QString IdAt(int row)
    {
        return InTable(QStringLiteral("model.data(model.index(%1, 0), %2)").arg(row).arg(SmRole(AutomationStateMachineRole::Id)))
            .toString();
    }
    int RowOf(const QString& id)
    {
        for (int row = 0; row < Rows(); ++row)
            if (IdAt(row) == id)
                return row;
        return -1;
    }
    int ColumnOf(AutomationStateMachineRole role)
    {
        const int columns = InTable(QStringLiteral("model.columnCount()")).toInt();
        for (int column = 0; column < columns; ++column)
            if (InTable(QStringLiteral("model.getColumnRole(%1)").arg(column)).toInt() == SmRole(role))
                return column;
        return -1;
    }
    QList<int> Order()
    {
        QList<int> order;
        for (const QVariant& role : InTable(QStringLiteral("Array.from(model.columnsOrder)")).toList())
            order.append(role.toInt());
        return order;
    }
    int ColumnWidth(int column) { return InTable(QStringLiteral("tableView.columnWidth(%1)").arg(column)).toInt(); }
    QQuickItem* Cell(int row, int column)
    {
        return qobject_cast<QQuickItem*>(
            InTable(QStringLiteral("tableView.itemAtCell(Qt.point(%1, %2))").arg(column).arg(row)).value<QObject*>());
    }
    void ClickRow(int row, Qt::KeyboardModifiers mods = {})
    {
        QQuickItem* cell = Cell(row, ColumnOf(AutomationStateMachineRole::Name));
        ASSERT_NE(cell, nullptr) << "row " << row;
        (void)window->grabWindow();
        QTest::mouseClick(window, Qt::LeftButton, mods,
                          cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint());
        // The selected objects follow a turn later.
        Frame();
    }
    void ClickButton(const char* name)
    {
        ASSERT_TRUE(Enabled(name)) << name;
        Click(Item(name));
        Frame();
    }

    // The current object's id; "<none>" without one, "" for a new machine.
    QString CurrentId()
    {
        return InPage(QStringLiteral("root.currentStateMachineObject ? root.currentStateMachineObject.id : '<none>'"))
            .toString();
    }
    int CurrentRow()
    {
        return InPage(QStringLiteral("sm_table.currentStateMachineIndex.valid ? sm_table.currentStateMachineIndex.row : -1"))
            .toInt();
    }
    // The ids of the selected rows, in row order.
    QStringList SelectedIds()
    {
        QStringList ids;
        for (int row = 0; row < Rows(); ++row)
            if (InTable(QStringLiteral("tableView.selectionModel.isSelected(model.index(%1, 0))").arg(row)).toBool())
                ids.append(IdAt(row));
        return ids;
    }
    // The Name or Comment field of the panel given a new text, typed.
    void Edit(const char* property, const QString& value)
    {
        const std::string name = property;
        QQuickItem* field = Item(name == "userName" ? "stateMachineName" : "stateMachineComment");
        ASSERT_NE(field, nullptr);
        Click(field);
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        if (value.isEmpty())
            QTest::keyClick(window, Qt::Key_Backspace);
        else
            for (const QChar letter : value)
                QTest::keyClick(window, letter.toLatin1());
        Frame();
        ASSERT_EQ(field->property("text").toString(), value);
        ASSERT_EQ(InPage(QStringLiteral("root.currentStateMachineObject.%1").arg(QLatin1String(property))).toString(), value);
    }

    bool Opened(const char* dialog) { return Named(dialog)->property("opened").toBool(); }
    void Answer(const char* dialog, const char* button)
    {
        ASSERT_TRUE(Opened(dialog)) << dialog;
        (void)window->grabWindow();
        Click(qobject_cast<QQuickItem*>(
            EvalIn(Named(dialog), QStringLiteral("standardButton(%1)").arg(QLatin1String(button))).value<QObject*>()));
        Frame();
    }

    // The requests sent since the last look: the operation of each.
    std::vector<std::wstring> SentNames()
    {
        std::vector<std::wstring> names;
        for (const datamanagertest::QmlSentRequest& request : datamanagertest::QmlRequests(*rest))
            names.push_back(request.name);
        return names;
    }
    // The one request sent since the last look, of that operation; its
    // argument.
    json OneSent(const wchar_t* operation)
    {
        const std::vector<datamanagertest::QmlSentRequest> sent = datamanagertest::QmlRequests(*rest);
        rest->Clear();
        EXPECT_EQ(sent.size(), 1u);
        if (sent.size() != 1u || sent[0].args.size() != 1u)
            return json();
        EXPECT_EQ(sent[0].name, operation);
        return sent[0].args[0];
    }
    void Notify(const RestApi::AutomationStateMachine& machine)
    {
        machines->OnStateMachineCreated(machine, true);
        Frame();
    }

    std::unique_ptr<OrvAdmin::Ui::IntercomDataManager> manager =
        std::make_unique<OrvAdmin::Ui::IntercomDataManager>(*rest, *bridge);
    // The list as the GUI controller makes it over the manager.
    std::unique_ptr<OrvAdmin::Ui::AutomationStateMachineModel> machines =
        std::make_unique<OrvAdmin::Ui::AutomationStateMachineModel>(OrvAdmin::Ui::AutomationStateMachineModel::Links{
            *rest, *bridge, *manager, *manager, manager->DevAboSlotTree(), manager->IcomConnectionsTree(),
            [this](const OrvAdmin::Ui::DeviceEntry& device, const QList<int>& roles) {
                manager->NotifyDeviceChanged(device, roles, true);
            }});
    QObject* split = nullptr;
    QObject* table = nullptr;
};
} // namespace smareatest
