// The device replacement form in a host dialog that asks for the
// replacement as the devices tab does: the substitutes are the other devices
// of the replaced one's type, for whichever device the form is opened; with
// no substitute, Replace and Enter send nothing (never an empty id); the
// request names both ids.

#include "../FormHostFixture.h"

#include "uirecords/DeviceData.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
using OrvanelCommon::Ui::DeviceType;

// The host: the form in a dialog, asking for the replacement on Replace.
const char* const kDeviceReplaceDialog = R"(
        title: "Replace device"
        width: 300
        height: 220
        DeviceReplaceArea {
            id: area
            anchors.fill: parent
            onReplacePressed: {
                _icom_data_manager.replaceDevice(area.replaceeDeviceId, area.substituteDeviceId)
                dialog.close()
            }
            onCancelPressed: dialog.close()
        }
)";

class DeviceReplaceAreaTest : public formhosttest::FormHostFixture
{
protected:
    DeviceReplaceAreaTest() { InstallTreeColumns(); }

    void Load(std::vector<RestApi::Device> devices = {})
    {
        harness->SetContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &manager->DevAboSlotTree());
        LoadHost(formhosttest::DialogHost("", kDeviceReplaceDialog), std::move(devices));
    }
    // The form opened for the device `id`.
    void OpenFor(const std::wstring& id)
    {
        Eval(QStringLiteral("area.deviceObj = deviceById(\"%1\")").arg(QtCommon::ToQString(id)));
        ASSERT_TRUE(Flag(QStringLiteral("area.deviceObj !== null")));
        Eval(QStringLiteral("dialog.open()"));
        ASSERT_TRUE(DialogOpened());
    }
    // The ids the substitute list offers, in order.
    std::set<std::string> Offered()
    {
        const QString combo = Part("substituteCombo");
        std::set<std::string> ids;
        const int count = Eval(combo + QStringLiteral(".count")).toInt();
        for (int i = 0; i < count; ++i)
            ids.insert(Text(combo + QStringLiteral(".valueAt(%1)").arg(i)));
        return ids;
    }
    // The known generated devices of `type` but `except`.
    static std::set<std::string> OthersOfType(DeviceType type, const std::wstring& except)
    {
        std::set<std::string> ids;
        for (const RestApi::Device* device : datamanagertest::KnownGeneratedDevices())
            if (OrvAdmin::Ui::DeviceData(*device).deviceType == type && device->id != except)
                ids.insert(QtCommon::ToQString(device->id).toStdString());
        return ids;
    }
    bool ReplaceEnabled() { return Flag(Part("replaceButton") + QStringLiteral(".enabled")); }
};

TEST_F(DeviceReplaceAreaTest, TheSubstitutesAreTheOtherDevicesOfTheSameTypeForEachDeviceOpened)
{
    Load();
    // The first device of each type that has another of its type, opened in
    // turn on the one form.
    std::vector<const RestApi::Device*> devices;
    std::set<DeviceType> seen;
    for (const RestApi::Device* device : datamanagertest::KnownGeneratedDevices())
    {
        const DeviceType type = OrvAdmin::Ui::DeviceData(*device).deviceType;
        if (seen.insert(type).second && !OthersOfType(type, device->id).empty())
            devices.push_back(device);
    }
    ASSERT_GE(devices.size(), 2u);
    for (const RestApi::Device* device : devices)
    {
        const std::string id = QtCommon::ToQString(device->id).toStdString();
        SCOPED_TRACE(id);
        const DeviceType type = OrvAdmin::Ui::DeviceData(*device).deviceType;
        OpenFor(device->id);
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness->Settle();
            return Offered() == OthersOfType(type, device->id);
        })) << Offered().size();
        EXPECT_EQ(Text(QStringLiteral("area.replaceeDeviceId")), id);
        EXPECT_EQ(Text(Part("deviceField") + QStringLiteral(".text")),
                  QtCommon::ToQString(device->title.value_or(L"")).toStdString());
        EXPECT_EQ(Text(Part("typeLabel") + QStringLiteral(".text")),
                  Text(QStringLiteral("OrvCommonUi.EnumConvert.deviceTypeToStr(%1)").arg(static_cast<int>(type))));
        const std::string substitute = Text(QStringLiteral("area.substituteDeviceId"));
        EXPECT_EQ(OthersOfType(type, device->id).count(substitute), 1u) << substitute;
        EXPECT_TRUE(ReplaceEnabled());
        Eval(QStringLiteral("dialog.close()"));
        ASSERT_TRUE(DialogClosed());
    }
}

TEST_F(DeviceReplaceAreaTest, ReplaceSendsBothIdsAndNothingWithoutASubstitute)
{
    // A device made the only one of its type, and one of another type with
    // two more of it.
    std::vector<RestApi::Device> devices = datamanagertest::GeneratedRecords().devices;
    const RestApi::Device* lone = nullptr;
    for (const RestApi::Device* device : datamanagertest::KnownGeneratedDevices())
        if (OthersOfType(OrvAdmin::Ui::DeviceData(*device).deviceType, device->id).size() >= 1)
        {
            lone = device;
            break;
        }
    ASSERT_NE(lone, nullptr);
    const DeviceType loneType = OrvAdmin::Ui::DeviceData(*lone).deviceType;
    devices.erase(std::remove_if(devices.begin(), devices.end(),
                                 [&](const RestApi::Device& d) {
                                     return d.id != lone->id && OrvAdmin::Ui::DeviceData(d).deviceType == loneType;
                                 }),
                  devices.end());
    Load(devices);

    OpenFor(lone->id);
    harness->Settle();
    EXPECT_EQ(Eval(Part("substituteCombo") + QStringLiteral(".count")).toInt(), 0);
    EXPECT_EQ(Text(QStringLiteral("area.substituteDeviceId")), "");
    EXPECT_FALSE(ReplaceEnabled());
    Item(Part("substituteCombo"))->forceActiveFocus();
    harness->Key(Qt::Key_Return);
    Eval(QStringLiteral("area.apply()"));
    harness->Settle();
    EXPECT_TRUE(client.Requests(L"ReplaceDevice").empty());
    Eval(QStringLiteral("dialog.close()"));
    ASSERT_TRUE(DialogClosed());

    // Without a device there is nothing to replace either.
    Eval(QStringLiteral("area.deviceObj = null"));
    harness->Settle();
    EXPECT_EQ(Text(QStringLiteral("area.replaceeDeviceId")), "");
    EXPECT_FALSE(ReplaceEnabled());
    Eval(QStringLiteral("area.apply()"));
    EXPECT_TRUE(client.Requests(L"ReplaceDevice").empty());

    // A device with others of its type: the second one chosen, Replace
    // clicked, then Enter.
    const RestApi::Device* replaced = nullptr;
    for (const RestApi::Device* device : datamanagertest::KnownGeneratedDevices())
        if (OrvAdmin::Ui::DeviceData(*device).deviceType != loneType &&
            OthersOfType(OrvAdmin::Ui::DeviceData(*device).deviceType, device->id).size() >= 2)
        {
            replaced = device;
            break;
        }
    ASSERT_NE(replaced, nullptr);
    OpenFor(replaced->id);
    const QString combo = Part("substituteCombo");
    ASSERT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return Eval(combo + QStringLiteral(".count")).toInt() >= 2;
    }));
    Item(combo)->forceActiveFocus();
    harness->Key(Qt::Key_Down);
    harness->Settle();
    const std::string substitute = Text(combo + QStringLiteral(".valueAt(1)"));
    EXPECT_EQ(Text(QStringLiteral("area.substituteDeviceId")), substitute);
    harness->Click(Item(Part("replaceButton")));
    ASSERT_TRUE(DialogClosed());
    Eval(QStringLiteral("dialog.open()"));
    ASSERT_TRUE(DialogOpened());
    Item(combo)->forceActiveFocus();
    harness->Key(Qt::Key_Enter);
    ASSERT_TRUE(DialogClosed());
    const auto sent = client.Requests(L"ReplaceDevice");
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& request : sent)
    {
        ASSERT_EQ(request.args.size(), 2u);
        EXPECT_EQ(request.args[0], replaced->id);
        EXPECT_EQ(QtCommon::ToQString(request.args[1]).toStdString(), substitute);
    }
}

TEST_F(DeviceReplaceAreaTest, TheTextsReadRussianWithTheAdministratorsCatalogue)
{
    Load();
    OpenFor(datamanagertest::KnownGeneratedDevices().front()->id);
    const QString texts = QStringLiteral(
        "[area.children[0].children[0].children[0].text, area.children[0].children[0].children[2].text,"
        " area.children[0].children[0].children[4].text, part(\"replaceButton\").text,"
        " part(\"cancelButton\").text].join(\"|\")");
    ExpectTranslated(texts, "Device|Device type|Substitute|Replace|Cancel",
                     "Устройство|Тип устройства|Замена|Заменить|Отмена");
}
} // namespace
