// The context-menu builder over the real objects of a generated
// configuration: which entries a connection member, a device and an abonent
// get, the eavesdropping and test-mode submenus, the requests a choice
// sends, and the member's self-filling menu. Every built entry is gone once
// a menu has closed.

#include "BaseMenuFixture.h"
#include "TestModeRulesTable.h"
#include "common/CommonItemsFixture.h"

#include "uirecords/DeviceData.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace basemenutest
{
class BaseMenuTest : public BaseMenuFixture
{
protected:
    // The generated devices, changed: the first VX-604 abonent (its
    // section is the variant's VX-604 alternative) sits on a DECT board
    // (its id in `dectAbonent`), the first trunk device is the master of a
    // proxy trunk, so that its abonents link with the abonents they name,
    // and only the desktop and service devices keep the test modes of their
    // abonents.
    std::vector<RestApi::Device> ChangedDevices()
    {
        std::vector<RestApi::Device> devices = GeneratedRecords().devices;
        bool trunk = false;
        for (RestApi::Device& device : devices)
        {
            const auto type = DeviceData(device).deviceType;
            if (type == OrvanelCommon::Ui::DeviceType::Trunk && !trunk)
            {
                device.specific.emplace<22>(
                    RestApi::DeviceTrunkSpecific{OrvanelCommon::TrunkRole::Master, OrvanelCommon::TrunkOperationMode::Proxy});
                trunk = true;
            }
            for (RestApi::Abonent& abonent : device.abonents)
            {
                auto* board = std::get_if<2>(&abonent.specific);
                if (type == OrvanelCommon::Ui::DeviceType::VX604 && board != nullptr && dectAbonent.isEmpty())
                {
                    board->boardType = OrvanelCommon::Vx604BoardType::DECT;
                    dectAbonent = QtCommon::ToQString(abonent.id);
                }
                if (type != OrvanelCommon::Ui::DeviceType::Desktop && type != OrvanelCommon::Ui::DeviceType::Merivo)
                    abonent.testMode = OrvanelCommon::ETestMode::Off;
            }
        }
        EXPECT_FALSE(dectAbonent.isEmpty()) << "the generated configuration has a VX-604 abonent";
        EXPECT_TRUE(trunk) << "the generated configuration has a trunk device";
        return devices;
    }

    // The server's report of the client's PFL.
    void NotifyPfl(const QString& abonentExpression, OrvanelCommon::PflType type)
    {
        RestApi::PflParams params;
        params.AbonentId = QString::fromStdString(Text(abonentExpression + QStringLiteral(".abonentId"))).toStdWString();
        params.PflType = type;
        manager->ApplySessionData(params);
        harness->Settle();
    }

    std::vector<std::string> PflRequests()
    {
        std::vector<std::string> texts;
        for (const auto& request : client.Requests(L"SetPflParams"))
            texts.push_back(QString::fromStdWString(request.args.at(0)).toStdString());
        return texts;
    }

    QString dectAbonent;
};

struct BaseMenuCase
{
    const char* name;
    const char* test;     // JavaScript of the object `o` that picks it
    const char* entries;  // the built entries, "|"-joined
};

TEST_F(BaseMenuTest, AMemberGetsTheSubmenusItsConnectionAndModesAllow)
{
    const BaseMenuCase cases[] = {
        {"partner member", "o.connectionType === 0 && o.deviceType !== 18 && o.allowedConnectionStates.length > 0"
                           " && o.operationMode !== 2 && !o.canChangeSpeakControlMode",
         "Mode|State|Tap"},
        {"group member", "o.connectionType === 1 && o.connectionSubtype === 0 && o.deviceType !== 18"
                         " && o.allowedConnectionStates.length > 0 && o.operationMode !== 2 && !o.canChangeSpeakControlMode",
         "Mode|State|Tap|Role"},
        {"member of a referenced multiabonent",
         "o.connectionType === 1 && o.connectionSubtype === 2 && o.deviceType !== 18"
         " && o.allowedConnectionStates.length > 0 && o.operationMode !== 2 && !o.canChangeSpeakControlMode",
         "Mode|State|Tap"},
        {"SIP proxy member", "o.deviceType === 18 && o.connectionType === 1 && o.connectionSubtype === 2"
                             " && o.allowedConnectionStates.length > 0 && o.operationMode !== 2 && !o.canChangeSpeakControlMode",
         "Mode|Tap"},
        {"member in VOX mode", "o.operationMode === 2 && o.connectionType === 1 && o.connectionSubtype === 4"
                               " && o.allowedConnectionStates.length === 0 && !o.canChangeSpeakControlMode",
         "Mode|Tap|Role|VOX"},
        {"member whose speak mode changes", "o.canChangeSpeakControlMode && o.connectionType === 0 && o.deviceType !== 18"
                                            " && o.allowedConnectionStates.length > 0 && o.operationMode !== 2",
         "Mode|State|Tap|Speak mode"},
    };
    Load(ChangedDevices());
    for (const BaseMenuCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString pick = QStringLiteral("host.picked = first(members(), o => o.allowedOperationModes.length > 0 && (%1))")
                                 .arg(QString::fromUtf8(c.test));
        ASSERT_TRUE(Bool(QStringLiteral("!!(%1)").arg(pick))) << "the generated configuration has one";
        EXPECT_EQ(BuildAndDescribe(QStringLiteral("menu"), QStringLiteral("menu.appendIcomAbonentMenuItems(host.picked)")),
                  c.entries);
        EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));
    }
}

TEST_F(BaseMenuTest, TheAggregateOfSelectedMembersServesAsAMember)
{
    Load(ChangedDevices());
    // Without members it allows no mode nor state: only Tap.
    EXPECT_EQ(BuildAndDescribe(QStringLiteral("menu"), QStringLiteral("menu.appendIcomAbonentMenuItems(aggregate)")), "Tap");
    EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));
    // Two members of one group: their common modes, the Role; values the
    // members do not share check no radio button.
    ASSERT_TRUE(Bool(R"(
        (() => {
            const group = members().filter(o => o.connectionType === 1 && o.connectionSubtype === 0 && o.deviceType !== 18
                                                && o.operationMode !== 2 && !o.canChangeSpeakControlMode
                                                && o.allowedConnectionStates.length > 0)
            for (const a of group)
                for (const b of group)
                    if (a !== b && a.tapMode !== b.tapMode) {
                        aggregate.objects = [a, b]
                        return true
                    }
            return false
        })())"));
    harness->Settle();
    ASSERT_TRUE(Bool("aggregate.allowedOperationModes.length > 0 && aggregate.allowedConnectionStates.length > 0"))
        << Text("aggregate.allowedOperationModes.length + ' ' + aggregate.allowedConnectionStates.length");
    const std::string entries =
        BuildAndDescribe(QStringLiteral("menu"), QStringLiteral("menu.appendIcomAbonentMenuItems(aggregate)"));
    EXPECT_EQ(entries, "Mode|State|Tap|Role");
    EXPECT_EQ(Text("describe(submenu(menu, 'Tap')).indexOf('*')"), "-1");
    EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));
}

TEST_F(BaseMenuTest, ADeviceGetsItsEntriesByItsFlags)
{
    const BaseMenuCase cases[] = {
        {"service device with a test mode on", "o.isServiceDevice && o.testModeAboAggregated !== 0", ""},
        {"plain device", "!o.isServiceDevice && !o.isVx6xxManaged && !o.isVx6xxWithScreen && !o.canManageAudioIoLayout()"
                         " && off(o)",
         "Control on"},
        {"panel with a screen", "!o.isVx6xxManaged && o.isVx6xxWithScreen && !o.canManageAudioIoLayout() && off(o)",
         "Control on|Enable identification"},
        {"managed panel without screen", "o.isVx6xxManaged && !o.isVx6xxWithScreen && off(o)",
         "Control on|Enable manage panel"},
        {"managed panel with a screen", "o.isVx6xxManaged && o.isVx6xxWithScreen && off(o)",
         "Control on|Enable manage panel|Enable identification"},
        {"device with an I/O layout", "!o.isServiceDevice && o.canManageAudioIoLayout() && off(o)",
         "Control on|I/O Layout..."},
        {"device with a test mode on", "!o.isServiceDevice && !o.isVx6xxManaged && !o.isVx6xxWithScreen"
                                       " && !o.canManageAudioIoLayout() && o.testModeAboAggregated !== 0",
         "Control on|-|Off test modes"},
    };
    Load(ChangedDevices());
    for (const BaseMenuCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Bool(QStringLiteral("!!(host.picked = first(devices(), o => %1))").arg(QString::fromUtf8(c.test))))
            << "the generated configuration has one";
        EXPECT_EQ(BuildAndDescribe(QStringLiteral("menu"), QStringLiteral("menu.appendDeviceMenuItems(host.picked)")),
                  c.entries);
        EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));
    }
}

TEST_F(BaseMenuTest, ADevicesEntriesCallTheWindowAndTheManager)
{
    Load(ChangedDevices());
    ASSERT_TRUE(Bool("!!(host.picked = first(devices(), o => o.isVx6xxManaged && o.isVx6xxWithScreen && off(o)))"));
    const std::string deviceId = Text("host.picked.deviceId");
    const QString build = QStringLiteral("menu.appendDeviceMenuItems(host.picked)");

    BuildAndDescribe(QStringLiteral("menu"), build);
    ClickEntry(QStringLiteral("menu"), QStringLiteral("Control on"));
    BuildAndDescribe(QStringLiteral("menu"), build);
    ClickEntry(QStringLiteral("menu"), QStringLiteral("Enable manage panel"));
    BuildAndDescribe(QStringLiteral("menu"), build);
    ClickEntry(QStringLiteral("menu"), QStringLiteral("Enable identification"));
    EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));
    const QStringList calls = harness->AppWindowCalls();
    ASSERT_EQ(calls.size(), 2) << calls.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(calls[0].startsWith(QStringLiteral("assignToControl(")));
    EXPECT_TRUE(calls[1].startsWith(QStringLiteral("assignOnRemotePanel(")));
    const auto identified = RequestTexts(L"IdentifyDevice");
    ASSERT_EQ(identified.size(), 1u);
    EXPECT_NE(identified[0].find(deviceId), std::string::npos) << identified[0];

    // Controlled and managed, read when the menu is built.
    Run("host.kept = abonents().find(a => a.deviceId === host.picked.deviceId)");
    manager->OnAbonentAssignedToControlCell(QString::fromStdString(Text("host.kept.abonentId")).toStdWString());
    manager->OnDeviceAssignedToRemote(QString::fromStdString(deviceId).toStdWString());
    EXPECT_EQ(BuildAndDescribe(QStringLiteral("menu"), build), "Control off|Disable manage panel|Enable identification");
    ClickEntry(QStringLiteral("menu"), QStringLiteral("Control off"));
    BuildAndDescribe(QStringLiteral("menu"), build);
    ClickEntry(QStringLiteral("menu"), QStringLiteral("Disable manage panel"));
    EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));
    const QStringList more = harness->AppWindowCalls().mid(2);
    ASSERT_EQ(more.size(), 2) << more.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(more[0].startsWith(QStringLiteral("removeFromControl(")));
    EXPECT_TRUE(more[1].startsWith(QStringLiteral("assignOffRemotePanel(")));

    // The I/O layout goes through the window's signal.
    ASSERT_TRUE(Bool("!!(host.picked = first(devices(), o => !o.isServiceDevice && o.canManageAudioIoLayout()))"));
    BuildAndDescribe(QStringLiteral("menu"), build);
    ClickEntry(QStringLiteral("menu"), QStringLiteral("I/O Layout..."));
    EXPECT_TRUE(harness->AppWindowCalls().last().startsWith(QStringLiteral("ioLayoutRequested(")));
    EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));
}

TEST_F(BaseMenuTest, OffTestModesOfADeviceSwitchesItsAbonentsTestModesOrItsPflOff)
{
    Load(ChangedDevices());
    // Test modes on, PFL off: the abonents' test modes go off.
    ASSERT_TRUE(Bool("!!(host.picked = first(devices(), o => !o.isServiceDevice && o.testModeAboAggregated !== 0"
                     " && o.pflTypeAboAggregated === 0))"));
    client.Clear();
    BuildAndDescribe(QStringLiteral("menu"), QStringLiteral("menu.appendDeviceMenuItems(host.picked)"));
    ClickEntry(QStringLiteral("menu"), QStringLiteral("Off test modes"));
    EXPECT_FALSE(client.Requests(L"ChangeAbonentOperatorData").empty());
    EXPECT_TRUE(PflRequests().empty());
    EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));

    // PFL on one abonent, no test mode: the PFL goes off.
    ASSERT_TRUE(Bool("!!(host.picked = first(devices(), o => !o.isServiceDevice && off(o) && o.abonentsCount > 0"
                     " && o.deviceType !== 2))"));
    Run("host.kept = abonents().find(a => a.deviceId === host.picked.deviceId)");
    NotifyPfl(QStringLiteral("host.kept"), OrvanelCommon::PflType::Listen);
    ASSERT_EQ(Text("host.picked.pflTypeAboAggregated"), "1");
    client.Clear();
    const std::string entries =
        BuildAndDescribe(QStringLiteral("menu"), QStringLiteral("menu.appendDeviceMenuItems(host.picked)"));
    EXPECT_NE(entries.find("|-|Off test modes"), std::string::npos) << entries;
    ClickEntry(QStringLiteral("menu"), QStringLiteral("Off test modes"));
    EXPECT_TRUE(client.Requests(L"ChangeAbonentOperatorData").empty());
    const auto pfl = PflRequests();
    ASSERT_EQ(pfl.size(), 1u);
    EXPECT_EQ(pfl[0], "{\"AbonentId\":\"\",\"PflType\":\"Off\"}");
    EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));
}

struct AbonentMenuCase
{
    const char* name;
    bool operatorRole;
    const char* setup;    // statements run before the menu is built
    const char* test;     // JavaScript of the abonent `o` that picks it
    const char* entries;
};

TEST_F(BaseMenuTest, AnAbonentGetsItsEntriesByTheUsersRoleAndItsState)
{
    const char* tail = "-|Eavesdropping (off)|Test mode (off)";
    const std::string quietTail = std::string("|") + tail;
    const AbonentMenuCase cases[] = {
        {"managed panel, administrator", false, "", "quiet(o) && dev(o).isVx6xxManaged && dev(o).isVx6xxWithScreen",
         "Control on|Enable manage panel|Enable identification"},
        {"managed panel, operator", true, "", "quiet(o) && dev(o).isVx6xxManaged && dev(o).isVx6xxWithScreen",
         "Control on|Enable identification"},
        {"linked trunk abonent, administrator", false, "",
         "o.getTrunkLinkedAbonentId() !== '' && dev(o).deviceType === 19 && o.testMode === 0",
         "Unlink trunk abonent|-|Control on"},
        {"linked trunk abonent, operator", true, "",
         "o.getTrunkLinkedAbonentId() !== '' && dev(o).deviceType === 19 && o.testMode === 0", "Control on"},
        {"connectable", false, "menu.canConnect = true",
         "quiet(o) && !dev(o).isVx6xxManaged && !dev(o).isVx6xxWithScreen", "Connect|-|Control on"},
        {"connectable with a member", false, "menu.canConnect = true; menu.canConnectWithIcomAboName = 'Desk 1'",
         "quiet(o) && !dev(o).isVx6xxManaged && !dev(o).isVx6xxWithScreen", "Connect with Desk 1|-|Control on"},
    };
    Load(ChangedDevices());
    for (const AbonentMenuCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        bridge.setCurrentUserRole(c.operatorRole ? QmlBridge::UserRole::Operator : QmlBridge::UserRole::Admin);
        Run(QStringLiteral("menu.canConnect = false; menu.canConnectWithIcomAboName = ''; %1").arg(QString::fromUtf8(c.setup)));
        ASSERT_TRUE(Bool(QStringLiteral("!!(host.picked = first(abonents(), o => dev(o) && (%1)))").arg(QString::fromUtf8(c.test))))
            << "the generated configuration has one";
        EXPECT_EQ(BuildAndDescribe(QStringLiteral("menu"), QStringLiteral("menu.appendAbonentMenuItems(host.picked)")),
                  c.entries + quietTail);
        EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));
    }
}

TEST_F(BaseMenuTest, AnAbonentsEntriesCallTheWindowAndEmitTheConnection)
{
    Load(ChangedDevices());
    bridge.setCurrentUserRole(QmlBridge::UserRole::Admin);
    ASSERT_TRUE(Bool("!!(host.picked = first(abonents(), o => dev(o) && o.getTrunkLinkedAbonentId() !== ''"
                     " && dev(o).deviceType === 19))"));
    const QString build = QStringLiteral("menu.canConnect = true; menu.appendAbonentMenuItems(host.picked)");
    BuildAndDescribe(QStringLiteral("menu"), build);
    ClickEntry(QStringLiteral("menu"), QStringLiteral("Connect"));
    EXPECT_EQ(Text("host.connects"), "1");
    BuildAndDescribe(QStringLiteral("menu"), build);
    ClickEntry(QStringLiteral("menu"), QStringLiteral("Unlink trunk abonent"));
    EXPECT_TRUE(harness->AppWindowCalls().last().startsWith(QStringLiteral("unlinkTrunk(")));

    const std::string id = Text("host.picked.abonentId");
    manager->OnAbonentAssignedToControlCell(QString::fromStdString(id).toStdWString());
    const std::string entries = BuildAndDescribe(QStringLiteral("menu"), build);
    EXPECT_EQ(entries.find("Connect|Unlink trunk abonent|-|Control off|Select in the control cell|-|"), 0u) << entries;
    ClickEntry(QStringLiteral("menu"), QStringLiteral("Select in the control cell"));
    EXPECT_EQ(harness->AppWindowCalls().last().toStdString(), "navigateToAbonentControlCell(" + id + ")");
    BuildAndDescribe(QStringLiteral("menu"), build);
    ClickEntry(QStringLiteral("menu"), QStringLiteral("Control off"));
    EXPECT_TRUE(harness->AppWindowCalls().last().startsWith(QStringLiteral("removeFromControl(")));
    EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));
}

TEST_F(BaseMenuTest, TheEavesdroppingSubmenuFollowsTheClientsPfl)
{
    Load(ChangedDevices());
    ASSERT_TRUE(Bool("!!(host.picked = first(abonents(), o => dev(o) && quiet(o)))"));
    ASSERT_TRUE(Bool("!!(host.kept = first(abonents(), o => dev(o) && quiet(o) && o !== host.picked))"));
    const std::string id = Text("host.picked.abonentId");
    const QString build = QStringLiteral("menu.appendAbonentMenuItems(host.picked)");
    const QString pfl = QStringLiteral("submenu(menu, 'Eavesdropping')");

    NotifyPfl(QStringLiteral("host.picked"), OrvanelCommon::PflType::Listen);
    client.Clear();
    const std::string entries = BuildAndDescribe(QStringLiteral("menu"), build);
    EXPECT_NE(entries.find("|Eavesdropping (listen)|Test mode (off)|Off test modes"), std::string::npos) << entries;
    EXPECT_EQ(Text(QStringLiteral("describe(%1)").arg(pfl)), "Off Listen|Dialog|Speak");
    Open(pfl);
    ClickEntry(pfl, QStringLiteral("Dialog"));
    ASSERT_EQ(PflRequests().size(), 1u);
    EXPECT_EQ(PflRequests()[0], "{\"AbonentId\":\"" + id + "\",\"PflType\":\"Dialog\"}");
    EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));

    // The title and entries follow the PFL while the menu is open.
    NotifyPfl(QStringLiteral("host.picked"), OrvanelCommon::PflType::Dialog);
    BuildAndDescribe(QStringLiteral("menu"), build);
    EXPECT_EQ(Text(pfl + QStringLiteral(".title")), "Eavesdropping (dialog)");
    EXPECT_EQ(Text(QStringLiteral("describe(%1)").arg(pfl)), "Listen|Off Dialog|Speak");
    const struct
    {
        OrvanelCommon::PflType type;
        const char* title;
        const char* entries;
    } states[] = {
        {OrvanelCommon::PflType::Speak, "Eavesdropping (speak)", "Listen|Dialog|Off Speak"},
        {OrvanelCommon::PflType::Off, "Eavesdropping (off)", "Listen|Dialog|Speak"},
        // Types set elsewhere have no word: no empty brackets.
        {OrvanelCommon::PflType::ServerListen, "Eavesdropping", "Listen|Dialog|Speak"},
        {OrvanelCommon::PflType::MixDialog, "Eavesdropping", "Listen|Dialog|Speak"},
        {OrvanelCommon::PflType::AbonentListen, "Eavesdropping", "Listen|Dialog|Speak"},
        {OrvanelCommon::PflType::ServerSpeak, "Eavesdropping", "Listen|Dialog|Speak"},
    };
    for (const auto& state : states)
    {
        SCOPED_TRACE(state.title);
        NotifyPfl(QStringLiteral("host.picked"), state.type);
        EXPECT_EQ(Text(pfl + QStringLiteral(".title")), state.title);
        EXPECT_EQ(Text(QStringLiteral("describe(%1)").arg(pfl)), state.entries);
    }
    // Another abonent's PFL is off for this one.
    NotifyPfl(QStringLiteral("host.kept"), OrvanelCommon::PflType::Listen);
    EXPECT_EQ(Text(pfl + QStringLiteral(".title")), "Eavesdropping (off)");
    EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));

    // Choosing the current type switches the PFL off.
    NotifyPfl(QStringLiteral("host.picked"), OrvanelCommon::PflType::Speak);
    client.Clear();
    BuildAndDescribe(QStringLiteral("menu"), build);
    Open(pfl);
    ClickEntry(pfl, QStringLiteral("Off Speak"));
    ASSERT_EQ(PflRequests().size(), 1u);
    EXPECT_EQ(PflRequests()[0], "{\"AbonentId\":\"\",\"PflType\":\"Off\"}");
    EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));
}

TEST_F(BaseMenuTest, TheTestModeSubmenuShowsThePartsThatAreOnAndThoseThatMayBeSwitched)
{
    Load(ChangedDevices());
    ASSERT_TRUE(Bool("!!(host.picked = first(abonents(), o => dev(o) && quiet(o) && o.deviceType !== 1))"));
    const QString build = QStringLiteral("menu.appendAbonentMenuItems(host.picked)");
    const QString tests = QStringLiteral("submenu(menu, 'Test mode')");
    Run("host.picked.testMode = OrvCommonUi.Enums.ETestMode.LoopAndTone");
    const std::string entries = BuildAndDescribe(QStringLiteral("menu"), build);
    EXPECT_NE(entries.find("|Test mode (tone#1; loop)|Off test modes"), std::string::npos) << entries;
    EXPECT_EQ(Text(QStringLiteral("describe(%1)").arg(tests)), "Tone#1*|Tone#2~|Loop*|Loop back~");

    // The title follows the test mode; the entries keep their built states.
    const struct
    {
        const char* mode;
        const char* title;
    } titles[] = {
        {"Tone2", "Test mode (tone#2)"},
        {"LoopAndTone2", "Test mode (tone#2; loop)"},
        {"LoopBack", "Test mode (loop back)"},
        {"Off", "Test mode (off)"},
        {"ToneServer", "Test mode (off)"},
    };
    for (const auto& title : titles)
    {
        Run(QStringLiteral("host.picked.testMode = OrvCommonUi.Enums.ETestMode.%1").arg(QLatin1String(title.mode)));
        EXPECT_EQ(Text(tests + QStringLiteral(".title")), title.title) << title.mode;
    }
    EXPECT_EQ(Text(QStringLiteral("describe(%1)").arg(tests)), "Tone#1*|Tone#2~|Loop*|Loop back~");
    // "Off test modes" follows the abonent's state.
    Run("host.picked.testMode = OrvCommonUi.Enums.ETestMode.Off");
    EXPECT_FALSE(Bool("entry(menu, 'Off test modes').enabled"));
    Run("host.picked.testMode = OrvCommonUi.Enums.ETestMode.Loop");
    EXPECT_TRUE(Bool("entry(menu, 'Off test modes').enabled"));
    EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));

    // A DECT board of a VX-604 has the tones only.
    ASSERT_TRUE(Bool(QStringLiteral("!!(host.kept = abonents().find(o => o.abonentId === '%1'))").arg(dectAbonent)));
    Run("host.kept.testMode = OrvCommonUi.Enums.ETestMode.Off");
    BuildAndDescribe(QStringLiteral("menu"), QStringLiteral("menu.appendAbonentMenuItems(host.kept)"));
    EXPECT_EQ(Text(QStringLiteral("describe(%1)").arg(tests)), "Tone#1|Tone#2");
    EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));
}

TEST_F(BaseMenuTest, ATestModeEntrySendsTheCombinedMode)
{
    Load(ChangedDevices());
    ASSERT_TRUE(Bool("!!(host.picked = first(abonents(), o => dev(o) && quiet(o)))"));
    client.Clear();
    BuildAndDescribe(QStringLiteral("menu"), QStringLiteral("menu.appendAbonentMenuItems(host.picked)"));
    const QString tests = QStringLiteral("submenu(menu, 'Test mode')");
    Open(tests);
    ClickEntry(tests, QStringLiteral("Tone#1"));
    const auto sent = RequestTexts(L"ChangeAbonentOperatorData");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("Tone"), std::string::npos) << sent[0];
    EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));
}

TEST_F(BaseMenuTest, PickingARadioValueSendsItAndPickingTheCurrentOneSendsNothing)
{
    Load(ChangedDevices());
    ASSERT_TRUE(Bool("!!(host.picked = first(members(), o => o.connectionType === 1 && o.connectionSubtype === 0))"));
    const QString tap = QStringLiteral("submenu(icomMenu, 'Tap')");
    const auto changes = [&] { return client.Requests(L"ChangeOrvIntercomConnections").size(); };

    Run("icomMenu.icomAbonentObject = host.picked");
    Open(QStringLiteral("icomMenu"));
    Open(tap);
    const QString current = QString::fromStdString(Text(tap + QStringLiteral(".items.find(r => r.number === host.picked.tapMode).string")));
    const QString other = QString::fromStdString(Text(tap + QStringLiteral(".items.find(r => r.number !== host.picked.tapMode).string")));
    ASSERT_FALSE(current.isEmpty());
    client.Clear();
    ClickEntry(tap, current);
    EXPECT_EQ(changes(), 0u);
    EXPECT_TRUE(Bool("icomMenu.icomAbonentObject === null"));

    Run("icomMenu.icomAbonentObject = host.picked");
    Open(QStringLiteral("icomMenu"));
    Open(tap);
    ClickEntry(tap, other);
    ASSERT_EQ(changes(), 1u);
    // The member's change, with the picked value.
    const std::string sent = RequestTexts(L"ChangeOrvIntercomConnections")[0];
    EXPECT_NE(sent.find("{\"AbonentId\":\"" + Text("host.picked.abonentId") + "\",\"TapMode\":"), std::string::npos)
        << sent;
    EXPECT_TRUE(CloseEmpties(QStringLiteral("icomMenu")));
}

TEST_F(BaseMenuTest, NoObjectOrNoParentDeviceGivesNoEntries)
{
    Load(ChangedDevices());
    EXPECT_TRUE(Bool("menu.createIcomAbonentMenuItems(null).length === 0 && menu.createDeviceMenuItems(null).length === 0"
                     " && menu.createAbonentMenuItems(null).length === 0"));
    EXPECT_TRUE(Bool("icomMenu.initIcomAbonentMenu() === false && icomMenu.count === 0"));
    // The abonent's device leaves the configuration.
    ASSERT_TRUE(Bool("!!(host.kept = first(abonents(), o => !!dev(o)))"));
    const std::string deviceId = Text("host.kept.deviceId");
    std::vector<RestApi::Device> devices;
    for (const RestApi::Device& device : GeneratedRecords().devices)
        if (QtCommon::ToQString(device.id).toStdString() != deviceId)
            devices.push_back(device);
    manager->LoadDevices(SharedDevices(devices));
    harness->Settle();
    EXPECT_TRUE(Bool("menu.createAbonentMenuItems(host.kept).length === 0"));
    Run("menu.appendAbonentMenuItems(host.kept)");
    EXPECT_EQ(Text("menu.count"), "0");
}

TEST_F(BaseMenuTest, AHostsHandlerAddsItsEntriesAfterTheMembersOnes)
{
    Load(ChangedDevices());
    ASSERT_TRUE(Bool("!!(host.picked = first(members(), o => o.connectionType === 0 && o.deviceType !== 18"
                     " && o.allowedConnectionStates.length > 0 && o.operationMode !== 2 && !o.canChangeSpeakControlMode))"));
    Run(R"(icomMenu.icomAbonentObjectChangeHandler = () => {
               if (icomMenu.initIcomAbonentMenu()) {
                   icomMenu.appendSeparator()
                   icomMenu.appendAbonentMenuItems(icomMenu.icomAbonentObject.getSelfSlotObject()
                       ? _icom_data_manager.getAbonentObjectFromEntryPtr(_icom_data_manager.getAbonentEntryPtrById(
                             icomMenu.icomAbonentObject.abonentId)) : null)
               }
           })");
    const std::string entries =
        BuildAndDescribe(QStringLiteral("icomMenu"), QStringLiteral("icomMenu.icomAbonentObject = host.picked"));
    EXPECT_EQ(entries.find("Mode|State|Tap|-|Control "), 0u) << entries;
    EXPECT_TRUE(CloseEmpties(QStringLiteral("icomMenu")));
    EXPECT_TRUE(Bool("icomMenu.icomAbonentObject === null"));
}

TEST_F(BaseMenuTest, TheWindowStandInAnswersTheTestModeRulesOfTheWindow)
{
    Load(ChangedDevices());
    for (const testmoderules::Case& c : testmoderules::kCases)
    {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(Text(testmoderules::Expression(c.mode)), testmoderules::Expected(c));
    }
    EXPECT_TRUE(Bool("appWindow.isMultiAboOrRefSubtype(1) && appWindow.isMultiAboOrRefSubtype(2)"));
    EXPECT_FALSE(Bool("appWindow.isMultiAboOrRefSubtype(0) || appWindow.isMultiAboOrRefSubtype(3)"
                      " || appWindow.isMultiAboOrRefSubtype(4)"));
}
TEST_F(BaseMenuTest, TheEntriesAreTranslatedButVox)
{
    Load(ChangedDevices());
    commontest::InstalledCatalogue catalogue(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm"));
    ASSERT_TRUE(catalogue.installed);
    bridge.setCurrentUserRole(QmlBridge::UserRole::Admin);
    ASSERT_TRUE(Bool("!!(host.picked = first(abonents(), o => dev(o) && quiet(o) && dev(o).isVx6xxManaged"
                     " && dev(o).isVx6xxWithScreen && o.deviceType !== 1))"));
    Run("host.picked.testMode = OrvCommonUi.Enums.ETestMode.LoopAndTone; menu.canConnect = true");
    NotifyPfl(QStringLiteral("host.picked"), OrvanelCommon::PflType::Listen);
    EXPECT_EQ(BuildAndDescribe(QStringLiteral("menu"), QStringLiteral("menu.appendAbonentMenuItems(host.picked)")),
              "Соединить|-|Включить контроль|Включить управление|Включить идентификацию|-|Подслушка (прием)"
              "|Тестовые режимы (тон#1; петля)|Выключить тестовые режимы");
    EXPECT_EQ(Text("describe(submenu(menu, 'Подслушка'))"), "Выключить Прием|Диалог|Передача");
    EXPECT_EQ(Text("describe(submenu(menu, 'Тестовые режимы'))"), "Тон#1*|Тон#2~|Петля*|Обратная петля~");
    EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));

    ASSERT_TRUE(Bool("!!(host.picked = first(members(), o => o.operationMode === 2 && o.connectionType === 1"
                     " && o.connectionSubtype === 4 && o.allowedConnectionStates.length === 0"
                     " && !o.canChangeSpeakControlMode))"));
    EXPECT_EQ(BuildAndDescribe(QStringLiteral("menu"), QStringLiteral("menu.appendIcomAbonentMenuItems(host.picked)")),
              "Режим|Подслушка|Роль|VOX");
    EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));
    Run("menu.canConnect = true; menu.canConnectWithIcomAboName = 'A1'");
    ASSERT_TRUE(Bool("!!(host.kept = first(abonents(), o => dev(o) && quiet(o) && !dev(o).isVx6xxManaged"
                     " && !dev(o).isVx6xxWithScreen))"));
    const std::string entries =
        BuildAndDescribe(QStringLiteral("menu"), QStringLiteral("menu.appendAbonentMenuItems(host.kept)"));
    EXPECT_EQ(entries.rfind("Соединить с A1|-|Включить контроль|", 0), 0u) << entries;
    EXPECT_TRUE(CloseEmpties(QStringLiteral("menu")));
}
} // namespace basemenutest
