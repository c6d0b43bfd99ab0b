// "Control on" chosen in the context menu of a device row of the
// Connections tab's device tree, in the real window over the generated
// configuration, whose panels list more abonents than the one row they
// show: the Control page gets live cells, each titled with its abonent and
// with its buttons enabled, never a cell without an abonent.

#include "qml/ControlAreaFixture.h"

#include "datamanager/DataManagerFixture.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"

#include <QtCore/QString>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace controlareatreemenutest
{
using OrvAdmin::Ui::AbonentEntry;
using OrvAdmin::Ui::DeviceEntry;

class ControlAreaTreeMenuTest : public controlareatest::ControlAreaFixture
{
protected:
    void LoadConfiguration(OrvAdmin::Ui::IntercomDataManager& into) override
    {
        into.ClearAllData();
        std::vector<RestApi::Device> devices;
        for (const RestApi::Device* device : datamanagertest::KnownGeneratedDevices())
            devices.push_back(*device);
        into.LoadDevices(datamanagertest::SharedDevices(std::move(devices)));
    }

    // The first device that passes `test` and is no service device (those
    // have no control entries).
    const DeviceEntry* DeviceWhere(const std::function<bool(const DeviceEntry&)>& test)
    {
        for (const DeviceEntry* device : manager->GetDevices())
            if (!device->IsServiceDevice() && test(*device))
                return device;
        ADD_FAILURE() << "no such device in the generated configuration";
        return nullptr;
    }

    // The left side's device tree, on its Abonents page.
    QObject* TreeView()
    {
        QObject* side = Named("connectionsLeftArea");
        if (side == nullptr)
            return nullptr;
        EvalIn(side, QStringLiteral("selectAbonentsTab()"));
        Layout();
        return EvalIn(side, QStringLiteral("abonentsView")).value<QObject*>();
    }
    // The tree's row of the device, shown, and its title cell.
    QQuickItem* DeviceRowCell(QObject* view, const DeviceEntry& device)
    {
        const QString find = QStringLiteral(
                                 "(function() { for (let row = 0; row < treeView.rows; ++row) {"
                                 " const o = _icom_data_manager.getObject(model.data(treeView.modelIndex(0, row),"
                                 " Enums.Role.EntryPtr)); if (o && o.entryPtr === %1) return row } return -1 })()")
                                 .arg(OrvAdmin::Ui::EntryAddress(&device));
        const int row = EvalIn(view, find).toInt();
        EXPECT_GE(row, 0) << device.data.deviceId.toStdString();
        if (row < 0)
            return nullptr;
        EvalIn(view, QStringLiteral("treeView.positionViewAtRow(%1, TableView.Contain); forceLayout()").arg(row));
        Layout();
        return EvalIn(view, QStringLiteral("(function() { for (let c = 0; c < treeView.columns; ++c)"
                                           " if (model.getColumnRole(c) === Enums.Role.TreeTitleOrId)"
                                           " return treeView.itemAtCell(c, %1); return null })()")
                                .arg(row))
            .value<QQuickItem*>();
    }
    // A right click on the row, then a click on the open menu's entry.
    void ChooseInRowMenu(QObject* view, QQuickItem* cell, const QString& text)
    {
        ASSERT_NE(cell, nullptr);
        QTest::mouseClick(window, Qt::RightButton, {},
                          cell->mapToScene(QPointF(cell->width() * 0.7, cell->height() / 2)).toPoint());
        Layout();
        const QString entry = QStringLiteral(
                                  "(function() { const open = contextMenus.menus().filter(m => m.visible);"
                                  " if (open.length !== 1) return null;"
                                  " for (let i = 0; i < open[0].count; ++i) { const item = open[0].itemAt(i);"
                                  " if (item.text === '%1') return item } return null })()")
                                  .arg(text);
        auto* item = EvalIn(view, entry).value<QQuickItem*>();
        ASSERT_NE(item, nullptr) << text.toStdString() << " in the row's menu";
        Click(item);
        Layout();
    }

    // What a live cell of the abonent shows.
    void ExpectLiveCell(int row, const AbonentEntry& abonent)
    {
        SCOPED_TRACE("cell " + std::to_string(row));
        const QString title = abonent.data.title.isEmpty()
                                  ? abonent.data.abonentId
                                  : abonent.data.title + QStringLiteral(" (") + abonent.device->data.title + ')';
        QQuickItem* titleItem = InCell(row, "cellTitle");
        ASSERT_NE(titleItem, nullptr);
        EXPECT_EQ(titleItem->property("text").toString().toStdString(), title.toStdString());
        EXPECT_EQ(EvalIn(InCell(row, "cellFrame"), QStringLiteral("color === palette.base")).toBool(), true)
            << "the frame of an occupied cell";
        // The PFL buttons need only a live abonent (the test-mode buttons
        // also follow the abonent's test mode).
        for (const char* button : {"listenButton", "speakButton", "dialogButton"})
        {
            QQuickItem* item = InCell(row, button);
            ASSERT_NE(item, nullptr) << button;
            EXPECT_TRUE(item->isEnabled()) << button;
        }
    }
};

// The row of a device shown as its one abonent, and of a device of several
// abonents: the first fills one cell with that abonent, the second a cell
// per abonent it can place.
TEST_F(ControlAreaTreeMenuTest, ControlOnFromADeviceRowGivesLiveCellsOfItsAbonents)
{
    struct Case
    {
        const char* name;
        std::function<bool(const DeviceEntry&)> device;
        // The device's abonents that get cells, in order.
        std::function<std::vector<const AbonentEntry*>(const DeviceEntry&)> abonents;
    };
    const auto isRouter = [](const AbonentEntry& abonent) {
        const auto* dect = std::get_if<OrvAdmin::Ui::AbonentDectSpecificData>(&abonent.data.specific);
        return abonent.device->data.deviceType == OrvanelCommon::Ui::DeviceType::DECT && dect != nullptr &&
               dect->dectAbonentType == OrvanelCommon::Ui::DectAbonentType::Router;
    };
    const Case cases[] = {
        {"a device shown as one abonent, listing more",
         [](const DeviceEntry& d) { return d.alwaysOneAbonent && d.abonents.size() > 1; },
         [](const DeviceEntry& d) { return std::vector<const AbonentEntry*>{&d.abonents.front()}; }},
        {"a device of several abonents", [](const DeviceEntry& d) { return !d.alwaysOneAbonent && d.abonents.size() > 1; },
         [&](const DeviceEntry& d) {
             std::vector<const AbonentEntry*> placed;
             for (const AbonentEntry& abonent : d.abonents)
                 if (!isRouter(abonent))
                     placed.push_back(&abonent);
             return placed;
         }},
    };
    Open({});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const DeviceEntry* device = DeviceWhere(c.device);
        if (device == nullptr)
            continue;
        QObject* view = TreeView();
        ASSERT_NE(view, nullptr);
        ChooseInRowMenu(view, DeviceRowCell(view, *device), QStringLiteral("Control on"));
        const std::vector<const AbonentEntry*> abonents = c.abonents(*device);
        std::vector<std::string> expected;
        for (const AbonentEntry* abonent : abonents)
            expected.push_back(abonent->data.abonentId.toStdString());
        EXPECT_EQ(Ids(), expected);
        for (std::size_t row = 0; row < abonents.size() && row < Ids().size(); ++row)
            ExpectLiveCell(static_cast<int>(row), *abonents[row]);
        cells->deleteAllCells(true, true);
        Layout();
    }
}

// Such a device dragged from the tree onto the cell of the abonent it shows
// is refused there, as its abonent would be; onto an empty cell it goes in.
TEST_F(ControlAreaTreeMenuTest, ADeviceShownAsOneAbonentIsRefusedOnThatAbonentsCell)
{
    Open({L"", L""});
    const DeviceEntry* device = DeviceWhere([](const DeviceEntry& d) { return d.alwaysOneAbonent && d.abonents.size() > 1; });
    ASSERT_NE(device, nullptr);
    const std::string shown = device->abonents.front().data.abonentId.toStdString();
    const QString object = QStringLiteral("[_icom_data_manager.getObject(%1)]").arg(OrvAdmin::Ui::EntryAddress(device));
    DropObjects(object, CellPoint(1));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"", shown}));
    DropObjects(object, CellPoint(1));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"", shown}));
    EXPECT_FALSE(Opened("controlReplaceDialog")) << "the cell's own abonent asks nothing";
}
} // namespace controlareatreemenutest
