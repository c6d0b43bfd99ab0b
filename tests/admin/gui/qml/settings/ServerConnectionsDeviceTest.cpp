// The controller-mode row of the connection profiles page over the device
// tree of a generated configuration, published as the program publishes the
// data manager's tree, with the login scripted: the row only while the data
// is loaded, the controlled-device list holding exactly the VX604 devices by
// their tree titles, a chosen device stored with the profile and carried by
// Copy, and a stored device the tree does not hold shown as none.

#include "ServerConnectionsFixture.h"

#include "../../entries/GeneratedConfig.h"
#include "../../models/ConfigDevicesSource.h"

#include <algorithm>

namespace OrvAdmin::testdouble
{
namespace
{
using DeviceTitles = std::vector<std::string>;

testserver::gen::GeneratorOptions ControlledDeviceOptions()
{
    testserver::gen::GeneratorOptions options;
    options.seed = 11;
    options.devices = 40;
    options.abonents = 80;
    options.slotCount = 16;
    options.connections = 4;
    return options;
}

class ServerConnectionsDeviceTest : public ServerConnectionsFixture
{
protected:
    ServerConnectionsDeviceTest()
        : entries(entrytest::LoadConfigEntries(entrytest::GeneratedConfigJson(ControlledDeviceOptions()).dump())),
          source(*entries), tree(source)
    {
        tree.SetColumns(devabotest::DevAboTreeColumns());
        tree.SetRoleNames(devabotest::DevAboTreeRoleList());
        for (int row = 0; row < tree.rowCount(); ++row)
        {
            const Ui::DeviceEntry* device = source.GetDevices()[static_cast<std::size_t>(row)];
            if (device->data.deviceType != OrvanelCommon::Ui::DeviceType::VX604)
                continue;
            vx604Ids.push_back(device->data.deviceId);
            vx604Titles.push_back(
                tree.data(tree.index(row, 0), static_cast<int>(Ui::Role::TreeTitleOrId)).toString().toStdString());
        }
        std::sort(vx604Titles.begin(), vx604Titles.end());
    }

    // The view goes before the tree it shows.
    ~ServerConnectionsDeviceTest() override { harness.reset(); }

    void LoadWithTree() { LoadPageWith({{QStringLiteral("_dev_abo_slot_tree_model"), &tree}}); }

    QQuickItem* Box() { return Item("deviceBox"); }
    std::string Chosen() { return Box()->property("currentValue").toString().toStdString(); }

    // The texts the device list offers, sorted.
    DeviceTitles Offered()
    {
        DeviceTitles titles;
        const int count = Box()->property("count").toInt();
        for (int i = 0; i < count; ++i)
            titles.push_back(harness->Eval(Box(), QStringLiteral("textAt(%1)").arg(i)).toString().toStdString());
        std::sort(titles.begin(), titles.end());
        return titles;
    }

    // The profile `id` with controller mode and the device `device`.
    static std::shared_ptr<ServerConnectionValue> Controlled(const std::wstring& id, const QString& device)
    {
        auto value = Profile(id, L"Controlled " + id);
        value->Payload().ControllerModeEnabled = true;
        value->Payload().ControllerModeDeviceId = device.toStdWString();
        return value;
    }

    std::unique_ptr<entrytest::ConfigEntries> entries;
    entrytest::ConfigDevicesSource source;
    Ui::DevAboSlotTreeModel tree;
    std::vector<QString> vx604Ids;
    DeviceTitles vx604Titles;
};

TEST_F(ServerConnectionsDeviceTest, TheListHoldsExactlyTheVx604DevicesAndAChosenOneIsStored)
{
    ASSERT_GE(vx604Ids.size(), 2u) << "the configuration needs devices of the type";
    ASSERT_GT(static_cast<std::size_t>(tree.rowCount()), vx604Ids.size()) << "and devices of other types";
    StartWith({Profile(L"A", L"Alpha")}, L"A");
    LoggedIn(true);
    LoadWithTree();
    ASSERT_TRUE(Visible("controllerModeBox"));
    EXPECT_FALSE(Box()->isVisible()) << "the list shows while controller mode is checked";
    ClickButton("controllerModeBox");
    EXPECT_TRUE(Box()->isVisible());
    EXPECT_TRUE(Visible("controllerModeWarning"));
    EXPECT_EQ(Offered(), vx604Titles);
    EXPECT_EQ(Chosen(), "");

    // Controller mode is a change; so is a chosen device.
    EXPECT_TRUE(Modified());
    Box()->forceActiveFocus();
    harness->Key(Qt::Key_Down);
    harness->Settle();
    const std::string chosen = Chosen();
    ASSERT_NE(chosen, "");
    EXPECT_NE(std::find(vx604Ids.begin(), vx604Ids.end(), QString::fromStdString(chosen)), vx604Ids.end());
    ClickButton("applyButton");
    EXPECT_TRUE(Stored().at(L"A").ControllerModeEnabled);
    EXPECT_EQ(Stored().at(L"A").ControllerModeDeviceId, QString::fromStdString(chosen).toStdWString());
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Chosen(), chosen) << "the stored device is shown again";

    // Another device alone makes the form modified.
    Box()->forceActiveFocus();
    harness->Key(Qt::Key_Down);
    harness->Settle();
    EXPECT_NE(Chosen(), chosen);
    EXPECT_TRUE(Modified());
}

TEST_F(ServerConnectionsDeviceTest, CopyCarriesTheDeviceAndAStoredDeviceTheTreeLacksIsNone)
{
    ASSERT_GE(vx604Ids.size(), 2u);
    const QString device = vx604Ids[1];
    const struct
    {
        QString stored;
        std::string shown;
    } cases[] = {
        {device, device.toStdString()},
        {QStringLiteral("no-such-device"), ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored.toStdString());
        // An administrator logged in over the profile may edit and copy it.
        StartWith({Controlled(L"C", c.stored)}, L"C");
        LoggedIn(true, 3);
        LoadWithTree();
        ASSERT_TRUE(Visible("formPane"));
        EXPECT_EQ(Chosen(), c.shown);
        EXPECT_FALSE(Modified()) << "a device that cannot be shown is no change";

        ClickButton("copyButton");
        EXPECT_EQ(EditTitle(), "Create connection");
        EXPECT_TRUE(Item("controllerModeBox")->property("checked").toBool());
        EXPECT_EQ(Chosen(), c.shown);
        ClickButton("applyButton");
        ASSERT_EQ(sorted->rowCount(), 2);
        const QString copyId = form->property("storedConnection").toMap().value(QStringLiteral("id")).toString();
        ASSERT_NE(copyId, "C");
        EXPECT_EQ(Stored().at(copyId.toStdWString()).ControllerModeDeviceId,
                  QString::fromStdString(c.shown).toStdWString());
        EXPECT_EQ(Stored().at(L"C").ControllerModeDeviceId, c.stored.toStdWString());
    }
}

TEST_F(ServerConnectionsDeviceTest, BeforeLoginTheRowIsAbsentAndTheTreeIsNotRead)
{
    // No tree published: reading the name would warn and fail the test.
    auto plain = Profile(L"A", L"Alpha");
    plain->Payload().ControllerModeDeviceId = vx604Ids.at(0).toStdWString();
    StartWith({plain}, L"A");
    LoadPageWith({});
    EXPECT_FALSE(Visible("controllerModeBox"));
    EXPECT_EQ(harness->View().rootObject()->findChild<QQuickItem*>(QStringLiteral("deviceBox")), nullptr);
    EXPECT_FALSE(Modified());

    // The login publishes the tree and loads the data: the row comes, with
    // the stored device shown.
    harness->SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &tree);
    LoggedIn(true);
    ASSERT_TRUE(Visible("controllerModeBox"));
    EXPECT_EQ(Chosen(), vx604Ids.at(0).toStdString());
    EXPECT_FALSE(Modified());

    // A logout takes the row away again.
    LoggedIn(false);
    EXPECT_FALSE(Visible("controllerModeBox"));
    EXPECT_EQ(harness->View().rootObject()->findChild<QQuickItem*>(QStringLiteral("deviceBox")), nullptr);
}
} // namespace
} // namespace OrvAdmin::testdouble
