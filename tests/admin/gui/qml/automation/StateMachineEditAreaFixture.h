#pragma once
// The state machine field editor shown alone, as its popup holds it, over a
// real edit object of a state machine of a generated configuration: the
// data manager loaded with the generated devices, connections and the
// generator's automation capabilities (and the client's mail action the
// manager adds), and the machine list over it. The tests' own
// capabilities join the catalogue where the generated one lacks a kind: the
// modal window's message, a capability without parameters and one with a
// parameter the client does not know come as the server would send them;
// two device lists in one capability and a kind past the enumeration, which
// no server record can express, are added beside the manager's lists.
// Driven with clicks and keys; the helpers find the rows, cells and
// controls by name.

#include "../../datamanager/DataManagerFixture.h"
#include "../../entries/GeneratedCapabilities.h"
#include "../../entryobjects/EntryObjectTestSupport.h"
#include "../../objects/EditTestSupport.h"
#include "support/QmlViewHarness.h"

#include "datamanager/IntercomDataManager.h"
#include "entries/AutomationStateMachineEntry.h"
#include "entryobjects/AutomationStateMachineObject.h"
#include "gen_records/AutomationRecords.h"
#include "models/AutomationStateMachineModel.h"
#include "objects/IAutomationStateMachineEditDataSource.h"
#include "rest_api/AutomationCapabilities.h"
#include "rest_api/AutomationStateMachine.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQml/QJSEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace smeditareatest
{
using namespace OrvAdmin::Ui;
namespace UiEnums = OrvanelCommon::Ui;
using P = UiEnums::AutomationParameterType;
using Field = UiEnums::StateMachineField;

// The generated configuration: devices with abonents, GPIO devices, SIP
// proxies, connections of which every third has an automation id, and a few
// machines.
inline const entrytest::ConfigRecords& EditAreaRecords()
{
    static const entrytest::ConfigRecords records = []
    {
        testserver::gen::GeneratorOptions options;
        options.stateMachines = 4;
        const std::string text = entrytest::GeneratedConfigJson(options).dump();
        JSON::Value value;
        EXPECT_TRUE(entrytest::ParseConfigText(text, value));
        return entrytest::ReadConfigRecords(value);
    }();
    return records;
}

// The generator's capabilities with the tests' own, in the server's form:
// the modal window (its message), a capability without parameters, and
// one with a parameter text the client has no kind for.
inline std::shared_ptr<const OrvanelCommon::Automation::AutomationCapabilities> EditAreaCapabilities()
{
    nlohmann::json document = testserver::gen::MakeAutomationCapabilities();
    const auto own = [](const char* id, std::vector<const char*> parameters)
    {
        return nlohmann::json{{"Id", id},
                              {"UserName", std::string("User ") + id},
                              {"Description", std::string("About ") + id},
                              {"Parameters", parameters}};
    };
    document["Actions"].push_back(own("modalWindow", {"Message"}));
    document["Events"].push_back(own("Heartbeat", {}));
    document["Events"].push_back(own("Painted", {"OnOff", "Colour"}));
    auto capabilities = entrytest::CapabilitiesFromJson(document);
    EXPECT_NE(capabilities, nullptr);
    return capabilities;
}

// The manager's lists as the edit object reads them, its catalogues with
// the two capabilities no server record can express after its own.
class EditAreaSource final : public IAutomationStateMachineEditDataSource
{
public:
    explicit EditAreaSource(IntercomDataManager& manager) : m_manager(manager) {}

    // The catalogues as the manager holds them now, with the additions.
    void TakeCatalogues()
    {
        m_events = m_manager.GetAutomationEvents();
        m_events.emplace_back(QStringLiteral("TwoDevices"), QStringLiteral("User TwoDevices"),
                              QStringLiteral("About TwoDevices"), std::vector<P>{P::DeviceId, P::UiDeviceId});
        m_events.emplace_back(QStringLiteral("Beyond"), QStringLiteral("User Beyond"), QStringLiteral("About Beyond"),
                              std::vector<P>{static_cast<P>(42), P::ServerRole});
        m_actions = m_manager.GetAutomationActions();
        m_variables = m_manager.GetAutomationVariables();
    }

    const Devices& GetDevices() const override { return m_manager.GetDevices(); }
    DeviceEntry* FindDevice(const QString& id) const override { return m_manager.FindDevice(id); }
    AbonentEntry* FindAbonent(const QString& id) const override { return m_manager.FindAbonent(id); }
    const IDeviceDataSource::CustomAttributes& GetDevAboColumnCustomAttributes() const override
    {
        return m_manager.GetDevAboColumnCustomAttributes();
    }
    const IDeviceDataSource::CustomAttributes& GetDevAboFilterCustomAttributes() const override
    {
        return m_manager.GetDevAboFilterCustomAttributes();
    }
    bool checkConnect(const QList<quint64>& sources, quint64 dest, bool rearrange, bool checkOnly,
                      bool copySlot) const override
    {
        return m_manager.checkConnect(sources, dest, rearrange, checkOnly, copySlot);
    }
    int ChangeUserFilters(const QSet<QString>& filters) override { return m_manager.ChangeUserFilters(filters); }
    const Entries& GetGPIOInfoEntries() const override { return m_manager.GetGPIOInfoEntries(); }
    void SendGpi(const QString& id, const GpioValueItem& item) override { m_manager.SendGpi(id, item); }
    void SendGpoList(const QString& id, const std::vector<GpioValueItem>& items) override
    {
        m_manager.SendGpoList(id, items);
    }
    void SendGpo(const QString& id, const GpioValueItem& item) override { m_manager.SendGpo(id, item); }
    const Connections& GetIcomConnectionsList() const override { return m_manager.GetIcomConnectionsList(); }
    const IIcomConnDataSource::CustomAttributes& GetGroupColumnCustomAttributes() const override
    {
        return m_manager.GetGroupColumnCustomAttributes();
    }
    const IIcomConnDataSource::CustomAttributes& GetGroupFilterCustomAttributes() const override
    {
        return m_manager.GetGroupFilterCustomAttributes();
    }
    const Capabilities& GetAutomationEvents() const override { return m_events; }
    const Capabilities& GetAutomationActions() const override { return m_actions; }
    const Capabilities& GetAutomationVariables() const override { return m_variables; }

private:
    IntercomDataManager& m_manager;
    Capabilities m_events;
    Capabilities m_actions;
    Capabilities m_variables;
};

// The editor as its popup holds it: the field kind bound, a new edit
// object per opening and clearAll() once open.
inline constexpr char kEditAreaHost[] = R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 1000
    height: 560
    property var machine: null
    property int field: 0
    // Objects a test keeps to compare with later ones.
    property var kept: null

    function open(field, property_name) {
        host.field = field
        area.stateMachineEditObject = host.machine.createEditObject(field, property_name, [])
        area.clearAll()
    }

    StateMachineEditArea {
        id: area
        objectName: "area"
        anchors.fill: parent
        stateMachineFieldType: host.field
    }
}
)";

class StateMachineEditAreaFixture : public ::testing::Test
{
protected:
    StateMachineEditAreaFixture()
    {
        manager->LoadDevices(datamanagertest::SharedDevices(EditAreaRecords().devices));
        manager->LoadConnections(
            std::make_shared<const std::vector<RestApi::OrvIntercomConnection>>(EditAreaRecords().connections));
        manager->LoadAutomationCapabilities(EditAreaCapabilities());
        source.TakeCatalogues();
        editor.automationEditSource = &source;
        machines->LoadStateMachines(
            std::make_shared<const std::vector<RestApi::AutomationStateMachine>>(EditAreaRecords().stateMachines));
    }
    // The view and the objects it holds go before the lists they read.
    ~StateMachineEditAreaFixture() override
    {
        harness.reset();
        machines.reset();
        manager.reset();
    }

    // The editor shown, its field's edit object of the first machine given,
    // as the popup opens it.
    void Open(Field field, const char* propertyName)
    {
        // One harness at a time: the old one goes first.
        harness.reset();
        harness = std::make_unique<guitest::QmlViewHarness>();
        harness->View().resize(1000, 560);
        host = harness->Load(QString::fromLatin1(kEditAreaHost));
        ASSERT_NE(host, nullptr);
        area = harness->Find(QStringLiteral("area"));
        ASSERT_NE(area, nullptr);
        ASSERT_FALSE(machines->Rows().empty());
        AutomationStateMachineObject& machine = entryobjecttest::Own(
            harness->Engine(), AutomationStateMachineObject::ObjectOf(editor, *machines->Rows().front()));
        host->setProperty("machine", QVariant::fromValue<QObject*>(&machine));
        Reopen(field, propertyName);
    }
    // Another opening of the shown editor.
    void Reopen(Field field, const char* propertyName)
    {
        Run(host, QStringLiteral("open(%1, \"%2\")").arg(static_cast<int>(field)).arg(QLatin1String(propertyName)));
        LayOut();
        edit = Eval(area, "stateMachineEditObject").value<QObject*>();
        ASSERT_NE(edit, nullptr);
        composed = std::make_unique<QSignalSpy>(area, SIGNAL(composed(QString)));
    }

    // Views place their items at the next paint.
    void LayOut()
    {
        harness->Settle();
        (void)harness->Grab();
        harness->Settle();
    }
    QVariant Eval(QObject* scope, const QString& expression) { return harness->Eval(scope, expression); }
    QVariant Eval(QObject* scope, const char* expression) { return Eval(scope, QString::fromUtf8(expression)); }
    void Run(QObject* scope, const QString& statement)
    {
        Eval(scope, statement);
        LayOut();
    }
    QString Text(QObject* item) { return item ? item->property("text").toString() : QString(); }
    QString Result() { return Text(Named(area, "resultField")); }
    bool CanCreate() { return area->property("canCreateId").toBool(); }
    // A member of the automation (or mail, message) object, as JSON text.
    std::string Member(const char* object, const char* member)
    {
        return Eval(area,
                    QStringLiteral("JSON.stringify(%1[\"%2\"])").arg(QLatin1String(object), QLatin1String(member)))
            .toString()
            .toStdString();
    }
    // The compositions since the last look.
    int Compositions()
    {
        const int count = static_cast<int>(composed->count());
        composed->clear();
        return count;
    }

    // The visible items named `name` below `holder`, in the order of `key`.
    template <class Key> std::vector<QQuickItem*> Sorted(QQuickItem* holder, const char* name, Key key)
    {
        std::vector<QQuickItem*> items;
        for (QQuickItem* item : guitest::ItemsNamed(holder, QString::fromUtf8(name)))
            if (item->isVisible())
                items.push_back(item);
        std::sort(items.begin(), items.end(), [&key](QQuickItem* a, QQuickItem* b) { return key(a) < key(b); });
        return items;
    }
    std::vector<QQuickItem*> ByIndex(QQuickItem* holder, const char* name)
    {
        return Sorted(holder, name, [](QQuickItem* item) { return item->property("index").toInt(); });
    }
    QQuickItem* Named(QQuickItem* holder, const char* name)
    {
        const std::vector<QQuickItem*> found = guitest::ItemsNamed(holder, QString::fromUtf8(name));
        EXPECT_FALSE(found.empty()) << name;
        return found.empty() ? nullptr : found.front();
    }

    // The catalogue of the field kind as the edit object offers it.
    QVariantList Catalogue(Field field)
    {
        return Eval(area, QStringLiteral("stateMachineEditObject.getAllFieldTypes(%1)").arg(static_cast<int>(field)))
            .toList();
    }
    // Row `row` of a list view below `holder`, scrolled into view.
    QQuickItem* RowOf(QQuickItem* list, int row)
    {
        Run(list, QStringLiteral("positionViewAtIndex(%1, ListView.Contain)").arg(row));
        return qobject_cast<QQuickItem*>(Eval(list, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QObject*>());
    }
    QQuickItem* CapabilityList() { return Named(area, "capabilityList"); }
    // A click on the capability's row.
    void Choose(const QString& id)
    {
        QQuickItem* list = CapabilityList();
        int row = -1;
        const QVariantList catalogue = Eval(list, "model").toList();
        for (int i = 0; i < catalogue.size(); ++i)
            if (catalogue[i].toMap().value(QStringLiteral("id")).toString() == id)
                row = i;
        ASSERT_GE(row, 0) << id.toStdString();
        harness->Click(RowOf(list, row));
        LayOut();
    }
    void Choose(const char* id) { Choose(QString::fromUtf8(id)); }

    // The parameter cells of the page, left to right and then down.
    std::vector<QQuickItem*> Cells()
    {
        return Sorted(area, "parameterCell",
                      [](QQuickItem* cell)
                      {
                          const QPointF at = cell->mapToScene(QPointF(0, 0));
                          return std::make_pair(at.y(), at.x());
                      });
    }
    QQuickItem* Cell(std::size_t at)
    {
        const std::vector<QQuickItem*> cells = Cells();
        EXPECT_LT(at, cells.size());
        return at < cells.size() ? cells[at] : nullptr;
    }
    // The cell's control (its loader's item) and its parts.
    QQuickItem* Control(std::size_t at)
    {
        QQuickItem* cell = Cell(at);
        return cell ? qobject_cast<QQuickItem*>(cell->property("item").value<QObject*>()) : nullptr;
    }
    QString Title(std::size_t at) { return Text(Named(Control(at), "parameterTitle")); }
    QQuickItem* ListView(std::size_t at) { return Named(Control(at), "parameterListView"); }
    // The texts a list cell shows, in row order.
    QStringList ListTexts(std::size_t at)
    {
        QStringList texts;
        for (const QVariant& entry : Eval(ListView(at), "model").toList())
            texts.push_back(entry.toMap().value(QStringLiteral("data")).toString());
        return texts;
    }
    int ListCurrent(std::size_t at) { return ListView(at)->property("currentIndex").toInt(); }
    // A tap on row `row` of the list cell.
    void Tap(std::size_t at, int row, Qt::KeyboardModifiers mods = {})
    {
        QQuickItem* item = RowOf(ListView(at), row);
        ASSERT_NE(item, nullptr) << "row " << row;
        harness->Click(item, Qt::LeftButton, mods);
        LayOut();
    }
    // A pick of entry `entry` in the combo box cell.
    void Pick(std::size_t at, int entry)
    {
        QQuickItem* combo = Named(Control(at), "parameterComboBox");
        ASSERT_NE(combo, nullptr);
        harness->Click(combo);
        LayOut();
        ASSERT_TRUE(Eval(combo, "popup.opened").toBool());
        auto* item = qobject_cast<QQuickItem*>(
            Eval(combo, QStringLiteral("popup.contentItem.itemAtIndex(%1)").arg(entry)).value<QObject*>());
        ASSERT_NE(item, nullptr);
        harness->Click(item);
        LayOut();
    }
    // Types into a text field after a click on it.
    void TypeInto(QQuickItem* field, const QString& text)
    {
        ASSERT_NE(field, nullptr);
        harness->Click(field);
        harness->Key(Qt::Key_End);
        harness->Type(text);
        LayOut();
    }

    edittest::TestEditor editor;
    std::unique_ptr<IntercomDataManager> manager = std::make_unique<IntercomDataManager>(editor.client, editor.bridge);
    EditAreaSource source{*manager};
    std::unique_ptr<AutomationStateMachineModel> machines =
        std::make_unique<AutomationStateMachineModel>(AutomationStateMachineModel::Links{
            editor.client, editor.bridge, *manager, *manager, manager->DevAboSlotTree(), manager->IcomConnectionsTree(),
            [this](const DeviceEntry& device, const QList<int>& roles)
            { manager->NotifyDeviceChanged(device, roles, true); }});
    std::unique_ptr<guitest::QmlViewHarness> harness;
    QQuickItem* host = nullptr;
    QQuickItem* area = nullptr;
    QObject* edit = nullptr;
    std::unique_ptr<QSignalSpy> composed;
};
} // namespace smeditareatest
