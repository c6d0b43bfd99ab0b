// The device dialogs and the enable button of `Common` over real device
// objects whose requests go to the recording REST client: a dialog closes by
// itself once its question is moot (the device removed, or disabled by
// someone else), and a later Return sends nothing; the several-devices
// dialog names and disables them in list order; the button enables at once
// and asks before disabling.

#include "../../objects/EditTestSupport.h"
#include "CommonDialogTestSupport.h"

#include "entries/DeviceEntry.h"
#include "entryobjects/DeviceObjects.h"

#include <QtCore/QCoreApplication>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace commondevicedialogstest
{
using namespace edittest;
using commondialogtest::Answer;

// A host with the devices it is handed in `devices` and a log of what its
// dialogs run in `log`.
QString DeviceHost(const QString& items)
{
    return QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: host
    width: 800
    height: 600
    property var devices: []
    property var log: []
    %1
}
)")
        .arg(items);
}

class CommonDeviceDialogsTest : public ::testing::Test
{
protected:
    // A device entry, enabled on the server or not, and its object.
    DeviceObject* AddDevice(const QString& id, bool enabled = true)
    {
        DeviceData data = entrytest::MakeDevice(id, UiEnums::DeviceType::Virtual);
        data.enabled = enabled;
        entries.push_back(std::make_unique<DeviceEntry>(std::move(data), DeviceStateData{}, 0));
        DeviceEntry& entry = *entries.back();
        return static_cast<DeviceObject*>(entry.GetObject([&] { return MakeDeviceObject(editor, entry); }));
    }
    // Loads `items` into a host and hands it the objects as `devices`, in
    // order (the host keeps them alive).
    void Load(const QString& items, const std::vector<DeviceObject*>& objects)
    {
        root = harness.Load(DeviceHost(items));
        ASSERT_NE(root, nullptr);
        QVariantList devices;
        for (DeviceObject* object : objects)
            devices.push_back(QVariant::fromValue(static_cast<QObject*>(object)));
        root->setProperty("devices", devices);
    }
    QVariant Run(const char* expression) { return harness.Eval(root, QString::fromUtf8(expression)); }
    std::string Text(const char* expression) { return Run(expression).toString().toStdString(); }

    // The device changes sent, in order, as "<id>:<enabled>" joined by ",".
    std::string SentChanges() const
    {
        std::string changes;
        for (const std::wstring& text : editor.Sent(L"ChangeDevice"))
        {
            if (!changes.empty())
                changes += ',';
            JSON::Value value;
            const JSON::Value* id = nullptr;
            const JSON::Value* enabled = nullptr;
            if (JSON::ParseString(text, value) && (id = value.FindItem(L"Id")) && (enabled = value.FindItem(L"Enabled")))
                changes += QString::fromStdWString(id->GetString()).toStdString() + (enabled->GetBool() ? ":true" : ":false");
            else
                changes += "unreadable " + QString::fromStdWString(text).toStdString();
        }
        return changes;
    }

    // The editor outlives the entries, the entries the view's engine.
    TestEditor editor;
    std::vector<std::unique_ptr<DeviceEntry>> entries;
    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
};

// What happens while a dialog is open.
enum class Meanwhile
{
    Nothing,
    Removed,              // the entry goes away: the object turns not valid
    DisabledElsewhere,    // a notification says the server has it disabled
    DisabledEnabledAgain, // ... and then enabled again
    Cleared,              // the host sets the dialog's device to null
};

TEST_F(CommonDeviceDialogsTest, ADeviceDialogClosesWhenItsQuestionIsMootAndALaterReturnRunsNothing)
{
    const struct
    {
        const char* dialog;
        Meanwhile meanwhile;
        bool stillOpen;
        const char* log;  // what the confirmation's action logged
        const char* sent; // the device changes sent
    } cases[] = {
        {"confirm", Meanwhile::Nothing, true, "action d1", ""},
        {"confirm", Meanwhile::Removed, false, "", ""},
        {"confirm", Meanwhile::DisabledElsewhere, true, "action d1", ""},
        {"confirm", Meanwhile::Cleared, false, "", ""},
        {"disable", Meanwhile::Nothing, true, "", "d1:false"},
        {"disable", Meanwhile::Removed, false, "", ""},
        {"disable", Meanwhile::DisabledElsewhere, false, "", ""},
        {"disable", Meanwhile::DisabledEnabledAgain, false, "", ""},
        {"disable", Meanwhile::Cleared, false, "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.dialog << " meanwhile " << static_cast<int>(c.meanwhile));
        editor.client.Clear();
        entries.clear();
        DeviceObject* device = AddDevice("d1");
        Load(QStringLiteral(R"(
            Common.DeviceConfirmationDialog {
                id: confirm
                action: function () { host.log.push("action " + confirm.device.id) }
            }
            Common.ConfirmDeviceDisableDialog { id: disable }
            property var dialog: %1
        )")
                 .arg(QString::fromUtf8(c.dialog)),
             {device});
        Run("dialog.device = host.devices[0]");
        Run("dialog.open()");
        ASSERT_EQ(Text("dialog.visible"), "true");

        switch (c.meanwhile)
        {
        case Meanwhile::Nothing:
            break;
        case Meanwhile::Removed:
            entries.front().reset();
            break;
        case Meanwhile::DisabledElsewhere:
            entries.front()->data.enabled = false;
            device->refreshEnabled();
            break;
        case Meanwhile::DisabledEnabledAgain:
            entries.front()->data.enabled = false;
            device->refreshEnabled();
            entries.front()->data.enabled = true;
            device->refreshEnabled();
            break;
        case Meanwhile::Cleared:
            Run("dialog.device = null");
            break;
        }
        // A removed entry's object announces it from the event loop.
        QCoreApplication::processEvents();
        EXPECT_EQ(Run("dialog.visible").toBool(), c.stillOpen);
        if (!c.stillOpen)
        {
            EXPECT_EQ(Text("dialog.device === null"), "true") << "every close clears the device";
        }

        harness.Key(Qt::Key_Return);
        EXPECT_EQ(Text("host.log.join(',')"), c.log);
        EXPECT_EQ(SentChanges(), c.sent);
        EXPECT_EQ(Text("dialog.visible"), "false");
        EXPECT_EQ(Text("dialog.device === null"), "true");
    }
}

TEST_F(CommonDeviceDialogsTest, TheDisableDialogNamesTheDeviceAndCancelOrEscapeSendsNothing)
{
    Load(QStringLiteral("Common.ConfirmDeviceDisableDialog { id: dialog }"), {AddDevice(QStringLiteral("d7"))});
    EXPECT_EQ(Text("dialog.title"), "Disable device");
    EXPECT_EQ(Text("dialog.message"), "Please confirm disabling device ID: ");
    EXPECT_EQ(Text("dialog.standardButtons === (Dialog.Ok | Dialog.Cancel)"), "true");
    Run("dialog.device = host.devices[0]");
    EXPECT_EQ(Text("dialog.message"), "Please confirm disabling device ID: d7");

    for (const Answer answer : {Answer::CancelButton, Answer::EscapeKey})
    {
        SCOPED_TRACE(static_cast<int>(answer));
        Run("dialog.device = host.devices[0]");
        Run("dialog.open()");
        commondialogtest::AnswerDialog(harness, root, answer);
        EXPECT_EQ(Text("dialog.visible"), "false");
        EXPECT_EQ(SentChanges(), "");
    }

    // Opened without a device: no id, and Ok runs nothing.
    Run("dialog.open()");
    EXPECT_EQ(Text("dialog.message"), "Please confirm disabling device ID: ");
    harness.Key(Qt::Key_Return);
    EXPECT_EQ(SentChanges(), "");
}

TEST_F(CommonDeviceDialogsTest, TheSeveralDevicesDialogNamesAndDisablesThemInListOrderOnOkOnly)
{
    const struct
    {
        std::vector<const char*> order;
        Answer answer;
        const char* message;
        const char* sent;
    } cases[] = {
        {{"a", "b"}, Answer::OkButton, "Please confirm disabling device IDs: a, b", "a:false,b:false"},
        {{"b", "a"}, Answer::ReturnKey, "Please confirm disabling device IDs: b, a", "b:false,a:false"},
        {{"a", "b"}, Answer::CancelButton, "Please confirm disabling device IDs: a, b", ""},
        {{"a", "b"}, Answer::EscapeKey, "Please confirm disabling device IDs: a, b", ""},
        {{"c"}, Answer::OkButton, "Please confirm disabling device IDs: c", "c:false"},
        {{}, Answer::OkButton, "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.message << " answer " << static_cast<int>(c.answer));
        editor.client.Clear();
        entries.clear();
        std::vector<DeviceObject*> devices;
        for (const char* id : c.order)
            devices.push_back(AddDevice(QString::fromUtf8(id)));
        Load(QStringLiteral("Common.ConfirmMultipleDeviceDisableDialog { id: dialog }"), devices);
        EXPECT_EQ(Text("dialog.title"), "Disable devices");
        EXPECT_EQ(Text("dialog.message"), "") << "no devices yet";
        Run("dialog.selectedDevices = host.devices");
        EXPECT_EQ(Text("dialog.message"), c.message);
        Run("dialog.open()");
        commondialogtest::AnswerDialog(harness, root, c.answer);
        EXPECT_EQ(SentChanges(), c.sent);
        EXPECT_EQ(Text("dialog.visible"), "false");
        EXPECT_EQ(Text("dialog.selectedDevices.length"), "0") << "every close empties the list";
        EXPECT_EQ(Text("dialog.message"), "");
    }
}

TEST_F(CommonDeviceDialogsTest, TheEnableButtonEnablesAtOnceAndAsksBeforeDisabling)
{
    const struct
    {
        const char* name;
        bool enabled;
        bool removed;
        int key;            // pressed after the click
        const char* text;   // the button's text before the click
        const char* sent;   // after the click
        const char* sentAfterKey;
    } cases[] = {
        {"enabled, Return", true, false, Qt::Key_Return, "Disable", "", "d1:false"},
        {"enabled, Escape", true, false, Qt::Key_Escape, "Disable", "", ""},
        {"disabled", false, false, Qt::Key_Return, "Enable", "d1:true", "d1:true"},
        {"removed", true, true, Qt::Key_Return, "Enable", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        editor.client.Clear();
        entries.clear();
        DeviceObject* device = AddDevice(QStringLiteral("d1"), c.enabled);
        Load(QStringLiteral(R"(
            Common.DeviceEnableDisableButton {
                objectName: "button"
                device: host.devices.length > 0 ? host.devices[0] : null
            }
        )"),
             {device});
        if (c.removed)
        {
            entries.front().reset();
            QCoreApplication::processEvents();
        }
        QQuickItem* button = harness.Find("button");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->property("text").toString().toStdString(), c.text);
        harness.Click(button);
        EXPECT_EQ(SentChanges(), c.sent);
        harness.Key(c.key);
        EXPECT_EQ(SentChanges(), c.sentAfterKey);
    }
}
} // namespace commondevicedialogstest
