// The custom attributes of one device: titles paired with the rows of the
// device's own model, the fields following the rows, typed text written into
// the row (per keystroke, or when editing finishes while automatic
// application is on) and applied with the device, and a grid without a
// model or without titles.

#include "../aggregate/AggregateRig.h"

#include <QtCore/QStringListModel>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using aggregatetest::AggregateRig;
using DeviceType = OrvanelCommon::Ui::DeviceType;

const QString kCustomAttributesPage = QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    width: 400
    height: 300
    property var device: null
    property alias grid: attributes
    CustomAttributesProperties {
        id: attributes
        width: 380
        attributesTitles: _icom_data_manager.deviceCustomAttributesTitles
        attributesModel: device ? device.customAttributesModel : null
    }
}
)");

class CustomAttributesPropertiesTest : public ::testing::Test
{
protected:
    // A device with the attributes "Room" and "Floor" holding `values`,
    // shown in the grid.
    void ShowDevice(const QStringList& values)
    {
        room.id = QStringLiteral("room");
        floor.id = QStringLiteral("floor");
        rig.editor.deviceCustomAttributes = {&room, &floor};
        rig.titles.insert(QStringLiteral("deviceCustomAttributesTitles"),
                          QStringList{QStringLiteral("Room"), QStringLiteral("Floor")});
        DeviceObject& device = rig.AddDevice(DeviceType::VX604);
        rig.devices.back()->customAttributeValues = values;
        device.refreshCustomAttributes();
        rig.Show(kCustomAttributesPage);
        rig.Do(QStringLiteral("device = d0"));
        rig.harness.Settle();
    }
    QQuickItem* Field(int row) { return rig.FindShown(QStringLiteral("customAttributeField%1").arg(row)); }
    std::string TextOf(QQuickItem* item) { return item ? item->property("text").toString().toStdString() : "<none>"; }
    // The titles the grid shows, in their order.
    std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        // The attributes' item holds the grid of cells.
        for (QQuickItem* cells : rig.root->findChild<QQuickItem*>()->childItems())
            for (QQuickItem* child : cells->childItems())
                if (child->inherits("QQuickLabel"))
                    titles.push_back(child->property("text").toString().toStdString());
        return titles;
    }

    using DeviceObject = OrvAdmin::Ui::DeviceObject;
    OrvAdmin::Ui::CustomAttributeData room;
    OrvAdmin::Ui::CustomAttributeData floor;
    AggregateRig rig;
};

TEST_F(CustomAttributesPropertiesTest, TitlesPairWithTheRowsAndTheFieldsFollowTheModel)
{
    ShowDevice({QStringLiteral("Hall"), QStringLiteral("2")});
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Room", "Floor"}));
    ASSERT_NE(Field(0), nullptr);
    ASSERT_NE(Field(1), nullptr);
    EXPECT_EQ(TextOf(Field(0)), "Hall");
    EXPECT_EQ(TextOf(Field(1)), "2");
    // Title and value of a row share a line: the first column's labels
    // beside the second column's fields (a grab lays the grid out).
    (void)rig.harness.Grab();
    QQuickItem* grid = Field(0)->parentItem();
    const std::vector<QQuickItem*> labels = [&] {
        std::vector<QQuickItem*> found;
        for (QQuickItem* child : grid->childItems())
            if (child->inherits("QQuickLabel"))
                found.push_back(child);
        return found;
    }();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_LT(labels[0]->x() + labels[0]->width(), Field(0)->x() + 1);
    EXPECT_NEAR(labels[1]->y() + labels[1]->height() / 2, Field(1)->y() + Field(1)->height() / 2, Field(1)->height() / 2);
    EXPECT_NEAR(Field(0)->width(), grid->width() / 2, grid->width() / 10) << "the columns are not of equal width";

    // A row changed in the model (the server's values refreshed) shows.
    rig.devices.back()->customAttributeValues = {QStringLiteral("Lobby"), QStringLiteral("2")};
    rig.Device(0).refreshCustomAttributes();
    rig.harness.Settle();
    EXPECT_EQ(TextOf(Field(0)), "Lobby");
    EXPECT_EQ(rig.Text(QStringLiteral("d0.modified")), "false");
}

TEST_F(CustomAttributesPropertiesTest, TypedTextGoesIntoTheRowAndIsAppliedWithTheDevice)
{
    ShowDevice({QStringLiteral("Hall"), QStringLiteral("2")});
    // Per keystroke while automatic application is off.
    rig.harness.Eval(Field(1), QStringLiteral("forceActiveFocus()"));
    rig.harness.Key(Qt::Key_End);
    rig.harness.Type(QStringLiteral("7"));
    EXPECT_EQ(rig.Text(QStringLiteral("d0.customAttributesModel.data(d0.customAttributesModel.index(1, 0))")), "27");
    EXPECT_EQ(rig.Text(QStringLiteral("d0.modified")), "true");
    rig.Do(QStringLiteral("d0.applyDeviceAndAbonentsChanges()"));
    std::vector<std::string> sent = rig.SentDeviceChanges();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("\"floor\":\"27\""), std::string::npos) << sent[0];
    EXPECT_EQ(sent[0].find("\"room\""), std::string::npos) << sent[0] << ": the untouched row was sent";
    rig.Do(QStringLiteral("d0.resetDeviceAndAbonentsChanges()"));

    // Only when editing finishes while it is on.
    rig.Eval(QStringLiteral("appWindow.generalSettings.autoApplyChanges = true"));
    rig.harness.Eval(Field(0), QStringLiteral("forceActiveFocus()"));
    rig.harness.Key(Qt::Key_End);
    rig.harness.Type(QStringLiteral("s"));
    EXPECT_EQ(rig.Text(QStringLiteral("d0.customAttributesModel.data(d0.customAttributesModel.index(0, 0))")), "Hall");
    EXPECT_EQ(rig.Text(QStringLiteral("d0.modified")), "false");
    rig.harness.Key(Qt::Key_Return);
    EXPECT_EQ(rig.Text(QStringLiteral("d0.customAttributesModel.data(d0.customAttributesModel.index(0, 0))")), "Halls");
    EXPECT_EQ(rig.Text(QStringLiteral("d0.modified")), "true");
}

TEST_F(CustomAttributesPropertiesTest, WithoutAModelOnlyTheTitlesShowAndWithoutTitlesNothing)
{
    ShowDevice({QStringLiteral("Hall"), QStringLiteral("2")});
    rig.Do(QStringLiteral("device = null"));
    rig.harness.Settle();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Room", "Floor"}));
    EXPECT_EQ(Field(0), nullptr);

    rig.titles.insert(QStringLiteral("deviceCustomAttributesTitles"), QStringList());
    rig.harness.Settle();
    EXPECT_TRUE(Titles().empty());
    EXPECT_EQ(rig.Text(QStringLiteral("grid.rows")), "0");
}
} // namespace
