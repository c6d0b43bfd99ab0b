// The control menu over real abonent objects of a generated configuration:
// which entries an abonent gets by its device, its VX-604 board and the
// extended offer; which are enabled and checked by the test mode and the
// client's PFL as the server reports them, while the menu stays open; and
// what a click on an entry sends.

#include "LevelControlFixture.h"

#include "WaitFor.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace controlmenutest
{
using namespace levelcontroltest;

const QString kHost = QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: host
    width: 800
    height: 600
    property alias menu: menu
    ControlMenu { id: menu }

    // The entries as "|"-joined texts: a separator as "-", "*" after a
    // checked entry, "~" after a disabled one.
    function describe(): string {
        const texts = []
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            if (item instanceof MenuSeparator)
                texts.push("-")
            else
                texts.push(item.text + (item.checked ? "*" : "") + (item.enabled ? "" : "~"))
        }
        return texts.join("|")
    }
    // Every entry is checkable and shows its check box only while checked.
    function checksShowOnlyWhenOn(): bool {
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            if (!(item instanceof MenuSeparator) && (!item.checkable || item.indicator.visible !== item.checked))
                return false
        }
        return true
    }
    function entry(text: string): var {
        for (let i = 0; i < menu.count; ++i) {
            if (menu.itemAt(i).text === text)
                return menu.itemAt(i)
        }
        return null
    }
    // Open, with every entry placed in its list.
    function placed(): bool {
        const list = menu.contentItem
        const last = menu.count > 0 ? menu.itemAt(menu.count - 1) : null
        return menu.opened && (!last || (list.contentHeight > 0 && list.height >= list.contentHeight - 0.5
                                          && Math.abs(last.y + last.height - list.contentHeight) < 0.5))
    }
    function clear() {
        menu.close()
        while (menu.count > 0)
            menu.removeItem(menu.itemAt(0))
    }
}
)");

class ControlMenuTest : public LevelControlFixture
{
protected:
    void SetUp() override
    {
        LoadGenerated();
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
        root = harness->Load(kHost);
        ASSERT_NE(root, nullptr);
    }

    QVariant Run(const QString& expression)
    {
        const QVariant value = Eval(root, expression);
        harness->Settle();
        return value;
    }
    std::string Describe() { return Run(QStringLiteral("describe()")).toString().toStdString(); }

    // Fills the menu anew for `abonent` (none for null), as its users do.
    void Build(AbonentEntry* abonent, bool extended, bool separatorAfter = false)
    {
        Run(QStringLiteral("clear()"));
        QObject* menu = Run(QStringLiteral("menu")).value<QObject*>();
        ASSERT_NE(menu, nullptr);
        menu->setProperty("extended", extended);
        menu->setProperty("abonentObject",
                          abonent ? QVariant::fromValue<QObject*>(ObjectOf(*abonent)) : QVariant::fromValue<QObject*>(nullptr));
        Run(QStringLiteral("menu.addControlMenuItems()"));
        if (separatorAfter)
            Run(QStringLiteral("menu.addSeparator()"));
    }
    void Open()
    {
        Run(QStringLiteral("menu.open()"));
        EXPECT_TRUE(testsupport::WaitFor(
            [&]
            {
                harness->Settle();
                return Run(QStringLiteral("placed()")).toBool();
            }));
    }
    // Opens the menu and clicks the entry shown as `text`.
    void Click(const std::string& text)
    {
        Open();
        auto* item = qobject_cast<QQuickItem*>(
            Run(QStringLiteral("entry('%1')").arg(QString::fromStdString(text))).value<QObject*>());
        ASSERT_NE(item, nullptr) << text;
        harness->Click(item);
        harness->Settle();
    }

    AbonentEntry& Vx604() { return AbonentWhere([](const DeviceEntry& d) { return d.data.deviceType == UiE::DeviceType::VX604; }); }
    AbonentEntry& NotVx604()
    {
        return AbonentWhere([](const DeviceEntry& d)
                            { return d.data.deviceType != UiE::DeviceType::VX604 && d.data.deviceType != UiE::DeviceType::None; });
    }
    // The server's report of the board a VX-604 channel sits on.
    void ReportBoard(const AbonentEntry& abonent, OrvanelCommon::Vx604BoardType board)
    {
        Notify(abonent, [&](RestApi::Abonent& r) { r.specific.emplace<2>().boardType = board; });
    }
    // "<abonent id>:<mode>" per test mode sent since the last clear.
    std::vector<std::string> TestModeRequests() const
    {
        std::vector<std::string> sent;
        for (const std::string& text : client.ArgumentTexts(L"ChangeAbonentOperatorData"))
        {
            const QJsonObject request = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
            if (request.contains(QStringLiteral("TestMode")))
                sent.push_back(request.value(QStringLiteral("Id")).toString().toStdString() + ":" +
                               request.value(QStringLiteral("TestMode")).toString().toStdString());
        }
        return sent;
    }
    // A test mode (by its name in the QML enumeration) as the server names it.
    static std::string ServerText(const char* mode)
    {
        return WideToUtf8(OrvanelCommon::TestModeToStr(UiE::TestModeTable().Find(EnumNamed<UiE::ETestMode>(mode))));
    }
};

const char* const kAbonentSide = "Tone#1|Tone#2|Listen|Speak|Dialog";
const char* const kExtendedSides = "Tone#1 AB|Tone#2 AB|Tone#1 SRV|Tone#2 SRV|-|Listen AB|Listen SRV|Listen|-"
                                   "|Speak AB|Speak SRV|Speak|-|Dialog AB|Dialog SRV|Dialog";

TEST_F(ControlMenuTest, TheEntriesFollowTheDeviceTheBoardAndTheExtendedOffer)
{
    using Board = OrvanelCommon::Vx604BoardType;
    enum class Pick { None, Vx604, Other };
    const struct
    {
        const char* name;
        Pick abonent;
        std::optional<Board> board;
        bool extended;
        bool separatorAfter;  // a user's own separator after the entries
        std::string entries;
    } cases[] = {
        {"no abonent", Pick::None, {}, false, false, ""},
        {"no abonent, extended", Pick::None, {}, true, false, ""},
        {"no abonent, a user's separator", Pick::None, {}, true, true, "-"},
        {"another device", Pick::Other, {}, false, false, kAbonentSide},
        {"another device, extended", Pick::Other, {}, true, false, kExtendedSides},
        {"another device, a user's separator", Pick::Other, {}, false, true, std::string(kAbonentSide) + "|-"},
        {"no board", Pick::Vx604, Board::None, false, false, std::string("Loop|Loop back|") + kAbonentSide},
        {"AES board", Pick::Vx604, Board::AES, false, false, std::string("Loop|Loop back|") + kAbonentSide},
        {"analog board", Pick::Vx604, Board::Analog, true, false, std::string("Loop|Loop back|") + kExtendedSides},
        {"Dante board", Pick::Vx604, Board::Dante, false, false, std::string("Loop back|") + kAbonentSide},
        {"Dante Ex board", Pick::Vx604, Board::Dante_Ex, true, false, std::string("Loop back|") + kExtendedSides},
        {"microphone board", Pick::Vx604, Board::MIC, false, false, std::string("Loop back|") + kAbonentSide},
        {"DECT board", Pick::Vx604, Board::DECT, false, false, kAbonentSide},
        {"DECT board, extended", Pick::Vx604, Board::DECT, true, false, kExtendedSides},
    };
    AbonentEntry& vx604 = Vx604();
    AbonentEntry& other = NotVx604();
    ReportTestMode(vx604, "Off");
    ReportTestMode(other, "Off");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.board)
            ReportBoard(vx604, *c.board);
        Build(c.abonent == Pick::None ? nullptr : c.abonent == Pick::Vx604 ? &vx604 : &other, c.extended,
              c.separatorAfter);
        Open();
        EXPECT_EQ(Describe(), c.entries);
    }
    EXPECT_TRUE(harness->Warnings().isEmpty()) << harness->Warnings().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ControlMenuTest, TheEntriesAreEnabledAndCheckedByTheTestModeAndThePflWhileOpen)
{
    // The modes of the same abonent as the server reports them, one after
    // the other into the open menu; `pfl` is this abonent's, `pflOfOther`
    // another abonent's (null: none).
    const struct
    {
        const char* testMode;
        const char* pfl;
        bool pflOfOther;
        const char* entries;
    } cases[] = {
        {"Off", "Off", false,
         "Loop|Loop back|Tone#1 AB|Tone#2 AB|Tone#1 SRV|Tone#2 SRV|-|Listen AB|Listen SRV|Listen|-"
         "|Speak AB|Speak SRV|Speak|-|Dialog AB|Dialog SRV|Dialog"},
        // Loop back goes with nothing else, and can be switched off.
        {"LoopBack", "Off", false,
         "Loop~|Loop back*|Tone#1 AB~|Tone#2 AB~|Tone#1 SRV~|Tone#2 SRV~|-|Listen AB~|Listen SRV~|Listen~|-"
         "|Speak AB~|Speak SRV~|Speak~|-|Dialog AB~|Dialog SRV~|Dialog~"},
        // ... but not while a PFL type is set.
        {"LoopBack", "Listen", false,
         "Loop~|Loop back*~|Tone#1 AB~|Tone#2 AB~|Tone#1 SRV~|Tone#2 SRV~|-|Listen AB~|Listen SRV~|Listen*~|-"
         "|Speak AB~|Speak SRV~|Speak~|-|Dialog AB~|Dialog SRV~|Dialog~"},
        // A tone keeps the other tone, loop back and the dialogs off.
        {"Tone", "Off", false,
         "Loop|Loop back~|Tone#1 AB*|Tone#2 AB~|Tone#1 SRV|Tone#2 SRV~|-|Listen AB|Listen SRV|Listen|-"
         "|Speak AB|Speak SRV|Speak|-|Dialog AB~|Dialog SRV~|Dialog~"},
        {"Tone2Server", "Off", false,
         "Loop~|Loop back~|Tone#1 AB~|Tone#2 AB|Tone#1 SRV~|Tone#2 SRV*|-|Listen AB|Listen SRV|Listen|-"
         "|Speak AB|Speak SRV|Speak|-|Dialog AB~|Dialog SRV~|Dialog~"},
        {"ToneAll", "Speak", false,
         "Loop~|Loop back~|Tone#1 AB*|Tone#2 AB~|Tone#1 SRV*|Tone#2 SRV~|-|Listen AB|Listen SRV|Listen|-"
         "|Speak AB*|Speak SRV|Speak|-|Dialog AB~|Dialog SRV~|Dialog~"},
        // Loop keeps the server-side tones off.
        {"Loop", "Off", false,
         "Loop*|Loop back~|Tone#1 AB|Tone#2 AB|Tone#1 SRV~|Tone#2 SRV~|-|Listen AB|Listen SRV|Listen|-"
         "|Speak AB|Speak SRV|Speak|-|Dialog AB|Dialog SRV|Dialog"},
        {"LoopAndTone2", "Off", false,
         "Loop*|Loop back~|Tone#1 AB~|Tone#2 AB*|Tone#1 SRV~|Tone#2 SRV~|-|Listen AB|Listen SRV|Listen|-"
         "|Speak AB|Speak SRV|Speak|-|Dialog AB~|Dialog SRV~|Dialog~"},
        // A dialog keeps every tone off; any PFL type keeps loop back off.
        {"Off", "Dialog", false,
         "Loop|Loop back~|Tone#1 AB~|Tone#2 AB~|Tone#1 SRV~|Tone#2 SRV~|-|Listen AB|Listen SRV|Listen|-"
         "|Speak AB|Speak SRV|Speak|-|Dialog AB*|Dialog SRV|Dialog"},
        {"Off", "ServerDialog", false,
         "Loop|Loop back~|Tone#1 AB~|Tone#2 AB~|Tone#1 SRV~|Tone#2 SRV~|-|Listen AB|Listen SRV|Listen|-"
         "|Speak AB|Speak SRV|Speak|-|Dialog AB|Dialog SRV*|Dialog"},
        {"Off", "MixDialog", false,
         "Loop|Loop back~|Tone#1 AB~|Tone#2 AB~|Tone#1 SRV~|Tone#2 SRV~|-|Listen AB|Listen SRV|Listen|-"
         "|Speak AB|Speak SRV|Speak|-|Dialog AB|Dialog SRV|Dialog*"},
        {"Off", "ServerListen", false,
         "Loop|Loop back~|Tone#1 AB|Tone#2 AB|Tone#1 SRV|Tone#2 SRV|-|Listen AB|Listen SRV*|Listen|-"
         "|Speak AB|Speak SRV|Speak|-|Dialog AB|Dialog SRV|Dialog"},
        {"Tone2", "MixSpeak", false,
         "Loop|Loop back~|Tone#1 AB~|Tone#2 AB*|Tone#1 SRV~|Tone#2 SRV|-|Listen AB|Listen SRV|Listen|-"
         "|Speak AB|Speak SRV|Speak*|-|Dialog AB~|Dialog SRV~|Dialog~"},
        // Another abonent's listening is not this one's.
        {"Off", "Dialog", true,
         "Loop|Loop back|Tone#1 AB|Tone#2 AB|Tone#1 SRV|Tone#2 SRV|-|Listen AB|Listen SRV|Listen|-"
         "|Speak AB|Speak SRV|Speak|-|Dialog AB|Dialog SRV|Dialog"},
    };
    AbonentEntry& abonent = Vx604();
    AbonentEntry& other = NotVx604();
    ReportBoard(abonent, OrvanelCommon::Vx604BoardType::Analog);
    Build(&abonent, true);
    Open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.testMode) + " " + c.pfl + (c.pflOfOther ? " of another abonent" : ""));
        ReportTestMode(abonent, c.testMode);
        ReportPfl(c.pflOfOther ? other.data.abonentId : abonent.data.abonentId, c.pfl);
        EXPECT_EQ(Describe(), c.entries);
        EXPECT_TRUE(Run(QStringLiteral("checksShowOnlyWhenOn()")).toBool());
    }

    // Without the extended offer the abonent side keeps the same rules.
    Build(&abonent, false);
    Open();
    ReportTestMode(abonent, "LoopAndTone");
    ReportPfl(abonent.data.abonentId, "Speak");
    EXPECT_EQ(Describe(), "Loop*|Loop back~|Tone#1*|Tone#2~|Listen|Speak*|Dialog~");
    EXPECT_TRUE(harness->Warnings().isEmpty()) << harness->Warnings().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ControlMenuTest, ATestModeEntryRequestsItsModeAgainstTheAbonentsMode)
{
    // The reported mode, the entry clicked, and the mode the abonent
    // then asks the server for.
    const struct
    {
        const char* reported;
        const char* entry;
        const char* sent;
    } cases[] = {
        {"Off", "Loop", "Loop"},
        {"Off", "Loop back", "LoopBack"},
        {"Off", "Tone#1 AB", "Tone"},
        {"Off", "Tone#2 AB", "Tone2"},
        {"Off", "Tone#1 SRV", "ToneServer"},
        {"Off", "Tone#2 SRV", "Tone2Server"},
        {"Loop", "Tone#1 AB", "LoopAndTone"},
        {"ToneServer", "Tone#1 AB", "ToneAll"},
        // The checked entry switches its part off.
        {"LoopBack", "Loop back", "Off"},
        {"Tone2All", "Tone#2 SRV", "Tone2"},
    };
    AbonentEntry& abonent = Vx604();
    ReportBoard(abonent, OrvanelCommon::Vx604BoardType::None);
    Build(&abonent, true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.reported) + " " + c.entry);
        ReportTestMode(abonent, c.reported);
        client.Clear();
        Click(c.entry);
        EXPECT_EQ(TestModeRequests(), std::vector<std::string>{Id(abonent) + ":" + ServerText(c.sent)});
        EXPECT_TRUE(client.ArgumentTexts(L"SetPflParams").empty());
    }
    // The click asked for a mode; the entry is checked only once the
    // abonent has it.
    ReportTestMode(abonent, "Off");
    Click("Tone#1 AB");
    Open();
    EXPECT_EQ(Run(QStringLiteral("entry('Tone#1 AB').checked")).toBool(), false);
    ReportTestMode(abonent, "Tone");
    EXPECT_EQ(Run(QStringLiteral("entry('Tone#1 AB').checked")).toBool(), true);
}

TEST_F(ControlMenuTest, APflEntryEndsTheCurrentListeningOrMovesItHere)
{
    // Whose PFL of which type the server reported, the entry clicked, and
    // the PFL asked for ("" for none).
    const struct
    {
        const char* name;
        bool ofOther;
        const char* reported;
        const char* entry;
        std::string sent;
    } cases[] = {
        {"nothing heard", false, "Off", "Listen", "<id>:Listen"},
        {"mixed speak", false, "Off", "Speak", "<id>:MixSpeak"},
        {"the checked entry", false, "Dialog", "Dialog AB", ":Off"},
        {"another type of this abonent", false, "Dialog", "Listen SRV", "<id>:ServerListen"},
        {"the same type of another abonent", true, "Listen", "Listen", "<id>:Listen"},
        {"another abonent's dialog", true, "ServerDialog", "Dialog SRV", "<id>:ServerDialog"},
    };
    AbonentEntry& abonent = Plain();
    AbonentEntry& other = Plain(&abonent);
    ReportTestMode(abonent, "Off");
    Build(&abonent, true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReportPfl(c.ofOther ? other.data.abonentId : abonent.data.abonentId, c.reported);
        client.Clear();
        Click(c.entry);
        std::string expected = c.sent;
        if (expected.rfind("<id>", 0) == 0)
            expected.replace(0, 4, Id(abonent));
        EXPECT_EQ(PflSends(), std::vector<std::string>{expected});
        EXPECT_TRUE(TestModeRequests().empty());
    }
    // A click asks; the entry shows the PFL the server reports.
    ReportPfl(abonent.data.abonentId, "Off");
    Click("Listen");
    Open();
    EXPECT_EQ(Run(QStringLiteral("describe().includes('|Listen|')")).toBool(), true) << Describe();
    ReportPfl(abonent.data.abonentId, "Listen");
    EXPECT_EQ(Run(QStringLiteral("describe().includes('|Listen*|')")).toBool(), true) << Describe();
    EXPECT_TRUE(harness->Warnings().isEmpty()) << harness->Warnings().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ControlMenuTest, EntriesLeftWithoutAnAbonentAreOffAndSendNothing)
{
    AbonentEntry& abonent = Vx604();
    ReportBoard(abonent, OrvanelCommon::Vx604BoardType::None);
    ReportTestMode(abonent, "Loop");
    ReportPfl(abonent.data.abonentId, "Listen");
    Build(&abonent, true);
    Open();
    // The user lets go of the abonent while the entries are still there.
    Run(QStringLiteral("menu.abonentObject = null"));
    EXPECT_EQ(Describe(), "Loop~|Loop back~|Tone#1 AB~|Tone#2 AB~|Tone#1 SRV~|Tone#2 SRV~|-|Listen AB~|Listen SRV~|Listen~|-"
                          "|Speak AB~|Speak SRV~|Speak~|-|Dialog AB~|Dialog SRV~|Dialog~");
    client.Clear();
    Run(QStringLiteral("entry('Loop').triggered(); entry('Listen').triggered()"));
    EXPECT_TRUE(TestModeRequests().empty());
    EXPECT_TRUE(PflSends().empty());
    EXPECT_TRUE(harness->Warnings().isEmpty()) << harness->Warnings().join(QLatin1Char('\n')).toStdString();
}
} // namespace controlmenutest
