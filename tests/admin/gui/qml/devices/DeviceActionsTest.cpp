// The Devices tab's action row over selections of the pane's table: which
// buttons a selection enables (an empty one none of those that need
// something of every device), and what each confirmed action sends: one
// deletion per id in order, one restart for all ids, the flash, the
// enabling and disabling per device, the titles' reset; the dialogs' texts
// with the ids; confirmations that close when their device is disabled or
// goes; the creation dialog kept open while its form holds input; the
// replacement sent only with a substitute.

#include "DevicesTablePaneTest.h"

#include "rest_api/Device.h"

#include <algorithm>

namespace
{
using namespace devicestablepanetest;

class DeviceActionsTest : public DevicesTablePaneFixture
{
protected:
    bool Enabled(const char* name)
    {
        QQuickItem* item = Named(name);
        EXPECT_NE(item, nullptr) << name;
        return item && item->isEnabled();
    }
    bool Visible(const char* name)
    {
        QQuickItem* item = Named(name);
        EXPECT_NE(item, nullptr) << name;
        return item && item->isVisible();
    }
    void Press(const char* name)
    {
        QQuickItem* item = Named(name);
        ASSERT_TRUE(item && item->isVisible() && item->isEnabled()) << name;
        harness->Click(item);
        Settle();
    }
    bool Open(const char* dialog) { return Eval(QStringLiteral("dialogs.%1.visible").arg(QString::fromLatin1(dialog))).toBool(); }
    std::string Message(const char* dialog)
    {
        return Eval(QStringLiteral("dialogs.%1.message").arg(QString::fromLatin1(dialog))).toString().toStdString();
    }
    void Accept(const char* dialog)
    {
        Run(QStringLiteral("dialogs.%1.accept()").arg(QString::fromLatin1(dialog)));
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return !Open(dialog);
        }));
    }
    void SetState(const std::wstring& id, bool connected)
    {
        RestApi::DeviceState state;
        state.state = connected ? RestApi::DeviceState::LinkState::Connected : RestApi::DeviceState::LinkState::Disconnected;
        manager->OnDeviceState(id, state);
        Settle();
    }
};

struct RowCase
{
    std::string name;
    std::vector<std::string> selected;
    bool remove;
    bool enableDisable;
    const char* enableText;
    bool restart;
    bool replace;
    bool flash;
};

class DeviceActionsRowRules : public DeviceActionsTest, public ::testing::WithParamInterface<RowCase>
{
};

TEST_P(DeviceActionsRowRules, TheSelectionEnablesTheButtonsItsDevicesAllow)
{
    const RowCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(Select(c.selected));
    EXPECT_TRUE(Enabled("addDeviceButton"));
    EXPECT_EQ(Enabled("removeDeviceButton"), c.remove);
    EXPECT_EQ(Enabled("enableDisableDevicesButton"), c.enableDisable);
    EXPECT_EQ(NamedObject("enableDisableDevicesButton")->property("text").toString().toStdString(), c.enableText);
    EXPECT_EQ(Enabled("restartDevicesButton"), c.restart);
    EXPECT_EQ(Enabled("replaceDeviceButton"), c.replace);
    EXPECT_EQ(Visible("flashDeviceButton"), c.flash);
    // Whatever is allowed, nothing is sent by looking.
    EXPECT_TRUE(Sent().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Selections, DeviceActionsRowRules,
    ::testing::Values(
        RowCase{"nothing", {}, false, false, "Disable", false, false, false},
        RowCase{"connected_panel", {"p1"}, false, true, "Disable", true, true, true},
        RowCase{"disconnected_panel", {"p2"}, true, true, "Disable", false, true, false},
        RowCase{"disabled_panel", {"p3"}, true, true, "Enable", false, true, false},
        RowCase{"dect_with_a_handset", {"d1"}, false, true, "Disable", false, false, false},
        RowCase{"dect_without_handsets", {"d0"}, true, true, "Disable", false, false, false},
        RowCase{"connected_virtual", {"v1"}, true, false, "Enable", false, false, false},
        RowCase{"one_of_two_connected", {"p1", "p2"}, false, true, "Disable", false, false, false},
        RowCase{"enabled_and_disabled", {"p2", "p3"}, true, true, "Enable", false, false, false},
        RowCase{"two_connected_panels", {"p1", "p4"}, false, true, "Disable", true, false, false},
        RowCase{"panel_and_virtual", {"p2", "v1"}, false, false, "Enable", false, false, false}),
    datamanagertest::CaseName<RowCase>);

// Flash shows only for one connected panel, but keeps its place in the row
// while it does not: in a pane narrow enough to wrap the buttons, a
// selection that brings it must not move the filter field and the table
// down under the pointer (a click meant for the field would land on Flash).
TEST_F(DeviceActionsTest, ASelectionThatBringsFlashMovesNothingBelowTheButtons)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    QQuickItem* row = Named("deviceActionsRow");
    ASSERT_NE(row, nullptr);
    // The widths at which the five other buttons fill the row exactly, and
    // at which Flash would still fit beside them: a wide pane, and one
    // where only Flash goes onto a line of its own.
    const double spacing = row->property("spacing").toDouble();
    double five = 4 * spacing;
    for (const char* name : {"addDeviceButton", "removeDeviceButton", "enableDisableDevicesButton",
                             "restartDevicesButton", "replaceDeviceButton"})
    {
        QQuickItem* button = Named(name);
        ASSERT_NE(button, nullptr) << name;
        five += button->width();
    }
    Run(QStringLiteral("host.width = 800"));
    const double margins = 800 - row->width();
    for (const double rowWidth : {five + 400, five + 1})
    {
        SCOPED_TRACE(rowWidth);
        Run(QStringLiteral("host.width = %1").arg(rowWidth + margins));
        ASSERT_NO_FATAL_FAILURE(Select({}));
        // A Flow places its children when the window is polished for a
        // frame: a drawn frame first, then the places.
        harness->Grab();
        Settle();
        QQuickItem* field = Named("devicesFilterField");
        ASSERT_NE(field, nullptr);
        const double before = field->mapToScene(QPointF(0, 0)).y();
        EXPECT_FALSE(Visible("flashDeviceButton"));
        ASSERT_NO_FATAL_FAILURE(Select({"p1"}));
        harness->Grab();
        Settle();
        EXPECT_TRUE(Visible("flashDeviceButton"));
        EXPECT_EQ(field->mapToScene(QPointF(0, 0)).y(), before) << "the filter field moved when Flash showed";
    }
}

// No restart goes out without a device, whoever asks.
TEST_F(DeviceActionsTest, RestartSendsOneRequestForAllIdsAndNoneForAnEmptySelection)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(Select({}));
    Run("actions.restart(pane.deviceTable.objectSelection)");
    EXPECT_TRUE(Sent().empty());

    ASSERT_NO_FATAL_FAILURE(Select({"p1", "p4"}));
    ASSERT_NO_FATAL_FAILURE(Press("restartDevicesButton"));
    const std::vector<QmlSentRequest> sent = QmlRequests(client);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, L"RestartDevices");
    ASSERT_EQ(sent[0].args.size(), 1u);
    std::vector<std::string> ids = sent[0].args[0].get<std::vector<std::string>>();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"p1", "p4"}));
    EXPECT_FALSE(Open("deletionDialog"));
}

TEST_F(DeviceActionsTest, RemoveAsksWithTheIdsAndSendsOneDeletionPerIdInOrder)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(Select({"p2"}));
    ASSERT_NO_FATAL_FAILURE(Press("removeDeviceButton"));
    ASSERT_TRUE(Open("deletionDialog"));
    EXPECT_EQ(Message("deletionDialog"), "Please confirm deleting device ID: p2");
    EXPECT_TRUE(Sent().empty());
    ASSERT_NO_FATAL_FAILURE(Accept("deletionDialog"));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"DeleteDevice p2"}));

    ASSERT_NO_FATAL_FAILURE(Select({"p2", "p3", "d1"}));
    ASSERT_NO_FATAL_FAILURE(Press("removeDeviceButton"));
    ASSERT_TRUE(Open("multipleDeletionDialog"));
    const std::string ids = Eval("dialogs.multipleDeletionDialog.ids.join(', ')").toString().toStdString();
    EXPECT_EQ(Message("multipleDeletionDialog"), "Please confirm deleting device IDs: " + ids);
    ASSERT_NO_FATAL_FAILURE(Accept("multipleDeletionDialog"));
    std::vector<std::string> expected;
    for (const QString& id : QString::fromStdString(ids).split(QStringLiteral(", ")))
        expected.push_back("DeleteDevice " + id.toStdString());
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(Sent(), expected);
}

TEST_F(DeviceActionsTest, FlashAsksForTheOnePanelAndSendsItsFirmwareUpdate)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(Select({"p1"}));
    ASSERT_NO_FATAL_FAILURE(Press("flashDeviceButton"));
    ASSERT_TRUE(Open("flashDialog"));
    EXPECT_EQ(Message("flashDialog"), "Please confirm flashing device ID: p1");
    ASSERT_NO_FATAL_FAILURE(Accept("flashDialog"));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"UpdateDeviceFirmware p1"}));
}

// Enabled devices only: asked with their ids, disabled on OK one by one. A
// mixed selection is enabled at once without asking: the one disabled
// device is asked to enable (the editor sends nothing for a device already
// in that state).
TEST_F(DeviceActionsTest, DisableAsksWithTheEnabledIdsAndEnableSendsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(Select({"p2", "p4"}));
    ASSERT_NO_FATAL_FAILURE(Press("enableDisableDevicesButton"));
    QObject* confirm = NamedObject("confirmDevicesDisableDialog");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->property("visible").toBool());
    const std::string ids = Eval("actions.enabledDevicesIDs()").toString().toStdString();
    EXPECT_TRUE(ids == "p2, p4" || ids == "p4, p2") << ids;
    EXPECT_EQ(confirm->property("message").toString().toStdString(), "Please confirm disabling device(s) ID: " + ids);
    EXPECT_TRUE(Sent().empty());
    QMetaObject::invokeMethod(confirm, "accept");
    Settle();
    const std::vector<std::string> disabled = Sent();
    ASSERT_EQ(disabled.size(), 2u);
    for (const std::string& line : disabled)
        EXPECT_NE(line.find("\"Enabled\":false"), std::string::npos) << line;

    ASSERT_NO_FATAL_FAILURE(Select({"p2", "p3"}));
    ASSERT_NO_FATAL_FAILURE(Press("enableDisableDevicesButton"));
    EXPECT_FALSE(confirm->property("visible").toBool());
    const std::vector<std::string> enabled = Sent();
    ASSERT_EQ(enabled.size(), 1u);
    EXPECT_NE(enabled[0].find("\"Enabled\":true"), std::string::npos) << enabled[0];
    EXPECT_NE(enabled[0].find("p3"), std::string::npos) << enabled[0];
}

TEST_F(DeviceActionsTest, TheTitlesResetAsksWithTheIdAndResetsTheDevicesAbonents)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    Run("dialogs.confirmMassRename(objectOf('p2'))");
    ASSERT_TRUE(Open("massRenameDialog"));
    EXPECT_EQ(Message("massRenameDialog"), "Please confirm resetting all device ID p2 abonents' titles to default");
    ASSERT_NO_FATAL_FAILURE(Accept("massRenameDialog"));
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("a2"), std::string::npos) << sent[0];
}

// The disable confirmation closes once the device is disabled; the
// deletion confirmation once the device is gone; neither then sends.
TEST_F(DeviceActionsTest, ConfirmationsCloseWhenTheirDeviceIsDisabledOrGone)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    Run("dialogs.confirmDisable(objectOf('p2'))");
    ASSERT_TRUE(Open("disableDialog"));
    EXPECT_EQ(Message("disableDialog"), "Please confirm disabling device ID: p2");
    manager->OnDeviceChanged(DeviceRecordFromJson(PaneDevice("p2", "VX612", {{{"Id", "a2"}, {"Title", "a2"}}},
                                                             {{"Enabled", false}})));
    ASSERT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return !Open("disableDialog");
    }));

    Run("dialogs.confirmDeletion(objectOf('p4'))");
    ASSERT_TRUE(Open("deletionDialog"));
    manager->OnDeviceDeleted(L"p4");
    ASSERT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return !Open("deletionDialog");
    }));
    EXPECT_TRUE(Sent().empty());
}

// Escape and a press outside close the creation dialog only while its form
// is untouched; Apply sends the creation, clears the form and closes; the
// created device is selected once its row comes, however late.
TEST_F(DeviceActionsTest, TheCreationDialogStaysWhileModifiedAndItsDeviceIsSelectedWhenItComes)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(Press("addDeviceButton"));
    ASSERT_TRUE(Open("createDialog"));
    EXPECT_TRUE(Eval("dialogs.createDialog.form.modified === false").toBool());
    Run("dialogs.createDialog.form.deviceId = 'n1'; dialogs.createDialog.form.title = 'New'; "
        "dialogs.createDialog.form.abonentsCount = '2'");
    QTest::keyClick(&harness->View(), Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(Open("createDialog"));
    QTest::mouseClick(&harness->View(), Qt::LeftButton, {}, QPoint(5, 5));
    Settle();
    EXPECT_TRUE(Open("createDialog"));

    Run("dialogs.createDialog.form.applyPressed()");
    ASSERT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return !Open("createDialog");
    }));
    EXPECT_EQ(Eval("dialogs.createDialog.form.cleared").toInt(), 1);
    const std::vector<QmlSentRequest> sent = QmlRequests(client);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, L"CreateDevice");
    std::string where;
    EXPECT_TRUE(QmlJsonMatches(sent[0].args.at(0), {{"Id", "n1"}, {"Title", "New"}, {"AudioIoCount", 2}}, where))
        << where;
    client.Clear();
    EXPECT_EQ(Eval("actions.switchToCreatedId").toString().toStdString(), "n1");

    // Still pending while the row is missing; an unrelated row changes
    // nothing.
    SetState(L"p2", true);
    EXPECT_EQ(Eval("actions.switchToCreatedId").toString().toStdString(), "n1");
    // As the server's creation notice brings it: a row inserted.
    manager->OnDeviceCreated(DeviceRecordFromJson(PaneDevice("n1", "VX612", {{{"Id", "na"}, {"Title", "na"}}})), false);
    ASSERT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return Eval("selectedIds()").toString() == QStringLiteral("n1");
    })) << Eval("selectedIds()").toString().toStdString();
    EXPECT_TRUE(Eval("actions.switchToCreatedId === null").toBool());

    // Untouched, Escape closes it.
    ASSERT_NO_FATAL_FAILURE(Press("addDeviceButton"));
    ASSERT_TRUE(Open("createDialog"));
    QTest::keyClick(&harness->View(), Qt::Key_Escape);
    ASSERT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return !Open("createDialog");
    }));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(DeviceActionsTest, ReplaceSendsOnlyWithASubstitute)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(Select({"p2"}));
    ASSERT_NO_FATAL_FAILURE(Press("replaceDeviceButton"));
    ASSERT_TRUE(Open("replaceDialog"));
    EXPECT_EQ(Eval("dialogs.replaceDialog.form.replaceeDeviceId").toString().toStdString(), "p2");
    Run("dialogs.replaceDialog.form.replacePressed()");
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Open("replaceDialog"));
    Run("dialogs.replaceDialog.form.substituteDeviceId = 'p3'; dialogs.replaceDialog.form.replacePressed()");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"ReplaceDevice p2 p3"}));
    ASSERT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return !Open("replaceDialog");
    }));
}
} // namespace
