// The Default level control over real abonent objects: the four test-mode
// buttons by the reported test mode (the window's rules) and the test mode
// each click requests, the three PFL buttons by the client's PFL state and
// the PFL each click sends, all seven off without a valid abonent, the
// level-control switch that disables only the gain editors (a DECT handset
// shown with it off sends nothing, also on a reset), resets that go to the
// abonent they were made for, the columns by the channel layout, and the
// Russian texts.

#include "LevelControlFixture.h"

#include "../TestModeRulesTable.h"
#include "../common/CommonItemsFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace volumelevelsdefaulttest
{
using namespace levelcontroltest;

// The control as its hosts place it: a DECT handset's gains are not
// editable.
const QString kDefaultHost = QStringLiteral(R"(
import QtQuick
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    width: 800
    height: 600
    VolumeLevelsControlVerticalDefault {
        id: levels
        objectName: "levels"
        width: 150
        height: 300
        enableLevelControl: !abonent || abonent.deviceType !== OrvCommonUi.Enums.DeviceType.DECT
    }
}
)");

// The order is shared by every table below: position b here is column b of the sent table,
// characters 2b and 2b+1 of the rules text, and digit b of a States() result. Reordering the names
// without those tables checks the wrong button.
const char* const kTestButtons[] = {"tone1Button", "tone2Button", "loopButton", "loopBackButton"};
// Listen, speak, dialog: the checked digits and the clicks arrays of the PFL cases use this same
// order.
const char* const kPflButtons[] = {"listenButton", "speakButton", "dialogButton"};

// The helpers turn button states and recorded requests into plain strings and vectors, so one
// comparison covers a whole row of buttons and a failure prints the row.
class VolumeLevelsDefaultTest : public LevelControlFixture
{
protected:
    void SetUp() override { LoadHost(kDefaultHost); }

    // "1"/"0" per named item: enabled, or checked.
    template <size_t N> std::string States(const char* const (&names)[N], const char* property)
    {
        // One digit per name in array order, so results can be joined: loop back and listen
        // checked give "0001" + "100".
        std::string bits;
        for (const char* name : names)
            bits += Named(name)->property(property).toBool() ? '1' : '0';
        return bits;
    }
    // The test modes requested since the last clear.
    std::vector<std::string> TestModeSends() const
    {
        std::vector<std::string> modes;
        for (const std::string& text : client.ArgumentTexts(L"ChangeAbonentOperatorData"))
        {
            const QJsonObject request = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
            // Requests of this name without a TestMode member are skipped, and so is text that
            // does not parse as a JSON object, since it becomes an empty object. The result keeps
            // the order in which the requests were recorded.
            if (request.contains(QStringLiteral("TestMode")))
                modes.push_back(request.value(QStringLiteral("TestMode")).toString().toStdString());
        }
        return modes;
    }
    // Lets the tables use enumerator names: the name becomes the enumerator, the table gives its
    // counterpart, and TestModeToStr gives the text a request carries. A recorded request is
    // compared with this text and not with the name in the table.
    static std::string ServerText(const char* mode)
    {
        return WideToUtf8(OrvanelCommon::TestModeToStr(UiE::TestModeTable().Find(EnumNamed<UiE::ETestMode>(mode))));
    }
};

TEST_F(VolumeLevelsDefaultTest, TestButtonsFollowTheReportedModeAndEachClickRequestsItsModeAgainstIt)
{
    // What the abonent sends for a click on tone 1, tone 2, loop and loop
    // back in each mode; "-" for a disabled button.
    const std::map<std::string, std::array<const char*, 4>> sent = {
        {"Off", {"Tone", "Tone2", "Loop", "LoopBack"}},
        {"Tone", {"Off", "-", "LoopAndTone", "-"}},
        {"Loop", {"LoopAndTone", "LoopAndTone2", "Off", "-"}},
        {"LoopAndTone", {"Loop", "-", "Tone", "-"}},
        {"LoopBack", {"-", "-", "-", "Off"}},
        {"Tone2", {"-", "Off", "LoopAndTone2", "-"}},
        {"LoopAndTone2", {"-", "Loop", "Tone2", "-"}},
        {"ToneServer", {"ToneAll", "Off", "Off", "Off"}},
        {"Tone2Server", {"Off", "Tone2All", "Off", "Off"}},
        {"ToneAll", {"ToneServer", "Off", "Off", "Off"}},
        {"Tone2All", {"Off", "Tone2Server", "Off", "Off"}},
        {"MuteIn", {"Off", "Off", "Off", "Off"}},
        {"PlayAudioFile", {"Off", "Off", "Off", "Off"}},
    };
    // One abonent serves all modes. Each report replaces the mode before it, so the cases need no
    // reset between them.
    AbonentEntry& abonent = Plain();
    Show(ObjectOf(abonent));
    // A mode added to the shared rules without a row in the sent table stops the test here. With
    // equal counts but a differing name, sent.at() below throws.
    ASSERT_EQ(sent.size(), std::size(testmoderules::kCases));
    for (const testmoderules::Case& c : testmoderules::kCases)
    {
        SCOPED_TRACE(c.mode);
        ReportTestMode(abonent, c.mode);
        // Even positions say whether a button is available, odd ones whether it is on. For Tone
        // the sent table has "-" at tone 2 and loop back, so positions 0, 2, 4 and 6 have to read
        // 1, 0, 1, 0.
        const std::string rules = testmoderules::Expected(c); // available, on; per button
        EXPECT_EQ(States(kTestButtons, "enabled"), (std::string{rules[0], rules[2], rules[4], rules[6]}));
        EXPECT_EQ(States(kTestButtons, "checked"), (std::string{rules[1], rules[3], rules[5], rules[7]}));
        for (size_t b = 0; b < std::size(kTestButtons); ++b)
        {
            SCOPED_TRACE(kTestButtons[b]);
            // Cleared for each button, so the list read below holds the requests of this one
            // click.
            client.Clear();
            // Disabled buttons are clicked as well; for them the expected list is empty.
            harness->Click(Named(kTestButtons[b]));
            const char* expected = sent.at(c.mode)[b];
            // The whole list is compared, so a second test-mode request from the same click fails
            // as surely as a wrong one.
            EXPECT_EQ(TestModeSends(), std::string(expected) == "-" ? std::vector<std::string>{}
                                                                    : std::vector<std::string>{ServerText(expected)});
            // The click must not toggle the button by itself. In LoopBack a click on loop back
            // requests Off, yet the button stays checked. The next button in this loop also relies
            // on it, as its expected request is the one for the reported mode.
            EXPECT_EQ(States(kTestButtons, "checked"), (std::string{rules[1], rules[3], rules[5], rules[7]}))
                << "the reported mode until the server reports another";
        }
    }
}

TEST_F(VolumeLevelsDefaultTest, PflButtonsShowTheClientsPflOfThisAbonentAndTakeOrEndIt)
{
    AbonentEntry& abonent = Plain();
    // A second abonent to report PFL for, so that a PFL held elsewhere can be told from one of the
    // abonent shown.
    AbonentEntry& other = Plain(&abonent);
    Show(ObjectOf(abonent));
    const std::string self = Id(abonent);
    const struct
    {
        const char* type;
        bool thisAbonent;
        const char* checked; // listen, speak, dialog
        // Each entry is "<abonent id>:<PFL type>". Ending a PFL sends no id, hence ":Off". With
        // Listen reported for this abonent, a click on listen gives ":Off", while a click on speak
        // gives its id with ":Speak" and no Off before it.
        std::array<std::string, 3> clicks;
    } cases[] = {
        {"Off", false, "000", {self + ":Listen", self + ":Speak", self + ":Dialog"}},
        {"Listen", false, "000", {self + ":Listen", self + ":Speak", self + ":Dialog"}},
        {"Listen", true, "100", {":Off", self + ":Speak", self + ":Dialog"}},
        {"Speak", true, "010", {self + ":Listen", ":Off", self + ":Dialog"}},
        {"ServerSpeak", true, "010", {self + ":Listen", ":Off", self + ":Dialog"}},
        {"MixSpeak", true, "010", {self + ":Listen", ":Off", self + ":Dialog"}},
        {"Dialog", true, "001", {self + ":Listen", self + ":Speak", ":Off"}},
        {"AbonentListen", true, "000", {self + ":Listen", self + ":Speak", self + ":Dialog"}},
        {"ServerListen", true, "000", {self + ":Listen", self + ":Speak", self + ":Dialog"}},
        {"ServerDialog", true, "000", {self + ":Listen", self + ":Speak", self + ":Dialog"}},
        {"MixDialog", true, "000", {self + ":Listen", self + ":Speak", self + ":Dialog"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + (c.thisAbonent ? " of this abonent" : " of another"));
        // Rows marked false are reported for the other abonent. Its Listen leaves all three
        // buttons here unchecked, and a click on listen then takes the PFL for this abonent
        // instead of ending it.
        ReportPfl(c.thisAbonent ? abonent.data.abonentId : other.data.abonentId, c.type);
        // Unlike the test-mode buttons, none of these is disabled by the state reported.
        EXPECT_EQ(States(kPflButtons, "enabled"), "111");
        EXPECT_EQ(States(kPflButtons, "checked"), c.checked);
        for (size_t b = 0; b < std::size(kPflButtons); ++b)
        {
            client.Clear();
            harness->Click(Named(kPflButtons[b]));
            // Exactly one send per click, also when one PFL type replaces another.
            EXPECT_EQ(PflSends(), std::vector<std::string>{c.clicks[b]}) << kPflButtons[b];
            EXPECT_EQ(States(kPflButtons, "checked"), c.checked) << "until the server reports another state";
        }
    }
}

TEST_F(VolumeLevelsDefaultTest, WithoutAValidAbonentAllSevenButtonsAreOffAndSendNothing)
{
    AbonentEntry& abonent = Plain();
    AbonentObject* object = ObjectOf(abonent);
    Show(object);
    ReportTestMode(abonent, "LoopBack");
    ReportPfl(abonent.data.abonentId, "Listen");
    // Both groups need a checked button first, or the zeros expected later would prove nothing.
    // The first four digits are the test buttons with loop back on, the last three the PFL buttons
    // with listen on.
    ASSERT_EQ(States(kTestButtons, "checked") + States(kPflButtons, "checked"), "0001100");

    // Used for both ways of having no valid abonent. It clicks all seven buttons and then looks at
    // the requests of every name, so a click that sends something of another kind is caught too.
    const auto expectAllOff = [&] {
        EXPECT_EQ(States(kTestButtons, "enabled") + States(kPflButtons, "enabled"), "0000000");
        EXPECT_EQ(States(kTestButtons, "checked") + States(kPflButtons, "checked"), "0000000");
        client.Clear();
        for (const char* name : kTestButtons)
            harness->Click(Named(name));
        for (const char* name : kPflButtons)
            harness->Click(Named(name));
        EXPECT_TRUE(client.Requests().empty());
    };
    Show(nullptr);
    {
        SCOPED_TRACE("no abonent");
        expectAllOff();
    }
    // Shown again before its device is deleted, so the control has to react to the abonent going
    // away while it is on display.
    Show(object);
    manager->OnDeviceDeleted(QtCommon::ToStdWString(abonent.device->data.deviceId));
    harness->Settle();
    // The object outlives its device and only turns invalid. If it were still valid, the second
    // round would test an ordinary abonent.
    ASSERT_FALSE(object->valid());
    {
        SCOPED_TRACE("an abonent that is gone");
        expectAllOff();
    }
}

TEST_F(VolumeLevelsDefaultTest, LevelControlOffDisablesOnlyTheGainEditorsAndADectHandsetsGainsAreNeverSent)
{
    AbonentEntry& plain = Plain();
    AbonentEntry& dect = Dect();
    StoreGains(plain, 5.0f, -6.0f);
    StoreGains(dect, 3.0f, 3.0f);
    Show(ObjectOf(plain));
    // Sends caused by the set-up are fired and dropped, so the final check sees only what the
    // steps below cause.
    FireSends();
    client.Clear();

    const char* const editors[] = {"inSlider", "outSlider", "inResetButton", "outResetButton", "inGainField", "outGainField"};
    const char* const others[] = {"levelScale", "tone1Button", "tone2Button", "loopButton", "loopBackButton",
                                  "listenButton", "speakButton", "dialogButton"};
    EXPECT_EQ(States(editors, "enabled"), "111111");
    Show(ObjectOf(dect));
    // The host's binding on the device type has to give false for the handset; everything below
    // depends on it.
    ASSERT_FALSE(levels->property("enableLevelControl").toBool());
    EXPECT_EQ(States(editors, "enabled"), "000000");
    EXPECT_EQ(States(others, "enabled"), "11111111");
    // Two different levels, so bars wired to the wrong direction would show.
    SendLevels(dect, -25.0f, -35.0f);
    EXPECT_EQ(Named("inBar")->property("audioLevel").toInt(), -25) << "the bars show the levels";
    EXPECT_EQ(Named("outBar")->property("audioLevel").toInt(), -35);
    // Shown at 0 dB, reset by the host, clicked at: nothing reaches the server.
    EXPECT_DOUBLE_EQ(inSlider->property("gain").toDouble(), 0.0);
    // The call does not pass through the disabled reset buttons, so disabling them is not enough
    // to keep the handset's gains: the reset itself must send nothing.
    Eval(levels, QStringLiteral("resetLevel()"));
    harness->Click(Named("inResetButton"));
    // Gain sends can wait, so they are fired before the list is checked; an empty list without
    // this could just mean that nothing was due yet.
    FireSends();
    EXPECT_TRUE(GainSends().empty()) << "the handset's stored gains stay";
}

TEST_F(VolumeLevelsDefaultTest, ResetsSendZeroToTheAbonentTheyWereMadeFor)
{
    AbonentEntry& first = Plain();
    AbonentEntry& second = Plain(&first);
    AbonentObject* firstObject = ObjectOf(first);
    StoreGains(first, 5.0f, -6.0f);
    // Both abonents hold the same gains, so the id in a send is what tells them apart.
    StoreGains(second, 5.0f, -6.0f);
    Show(firstObject);
    FireSends();
    client.Clear();

    Eval(levels, QStringLiteral("resetLevel()"));
    FireSends();
    // One resetLevel() gives one send per direction, input first.
    EXPECT_EQ(GainSends(), (std::vector<std::string>{Id(first) + " InGain=0", Id(first) + " OutGain=0"}));

    // The reset above left zeros, so gains other than zero are stored again to give the next reset
    // something to change.
    StoreGains(first, 4.0f, -4.0f);
    FireSends();
    client.Clear();
    harness->Click(Named("outResetButton"));
    // The order matters: the abonent is switched after the click and before the sends are fired,
    // while the zero is still waiting. It must go out with the first abonent's id, and for the
    // output alone.
    Show(ObjectOf(second));
    FireSends();
    EXPECT_EQ(GainSends(), std::vector<std::string>{Id(first) + " OutGain=0"}) << "not the abonent shown next";
}

TEST_F(VolumeLevelsDefaultTest, TheColumnsFollowTheChannelLayoutAndTheButtonRowsStay)
{
    using M = OrvanelCommon::AudioIoMode;
    const struct
    {
        M mode;
        bool input;
        bool output;
    } cases[] = {{M::MonoIn, true, false}, {M::MonoOut, false, true}, {M::StereoIo, true, true}};
    // Over the three cases the input column is shown, hidden and shown again, and the output
    // column goes from hidden to shown, so both changes are covered on one live control.
    AbonentEntry& abonent = Plain();
    Show(ObjectOf(abonent));
    QQuickItem* scale = Named("levelScale");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Notify(abonent, [&](RestApi::Abonent& r) { r.audioIoMode = c.mode; });
        EXPECT_EQ(Named("inRow")->isVisible(), c.input);
        EXPECT_EQ(Named("inGainField")->isVisible(), c.input);
        EXPECT_EQ(Named("outRow")->isVisible(), c.output);
        EXPECT_EQ(Named("outResetButton")->isVisible(), c.output);
        // The scale stands for both directions: its left tick marks belong to the input and its
        // right ones to the output, and it stays visible when one side is gone.
        EXPECT_EQ(scale->property("showLeftTickmarks").toBool(), c.input);
        EXPECT_EQ(scale->property("showRightTickmarks").toBool(), c.output);
        EXPECT_TRUE(scale->isVisible());
        EXPECT_TRUE(Named("loopBackButton")->isVisible() && Named("dialogButton")->isVisible());
    }
}

TEST_F(VolumeLevelsDefaultTest, TheTextsReadRussianWithTheAdministratorsCatalogue)
{
    Show(ObjectOf(Plain()));
    const auto texts = [&] {
        std::string all;
        for (const char* name : kTestButtons)
            all += Eval(Named(name), QStringLiteral("ToolTip.text")).toString().toStdString() + "|";
        // ToolTip.text is an attached property, so it is evaluated as an expression on the button
        // and not read with property().
        for (const char* name : kPflButtons)
            all += Eval(Named(name), QStringLiteral("ToolTip.text")).toString().toStdString() + "|";
        for (const char* name : {"inHeader", "outHeader", "dbLabel"})
            all += Named(name)->property("text").toString().toStdString() + "|";
        return all;
    };
    EXPECT_EQ(texts(), "Tone#1|Tone#2|Loop|Loop back|Listen|Speak|Dialog|In:|Out:|dB|");
    commontest::InstalledCatalogue catalogue(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm"));
    ASSERT_TRUE(catalogue.installed);
    // Installing a catalogue does not change texts already bound; retranslate() makes the engine
    // evaluate the translated bindings again.
    harness->Engine().retranslate();
    EXPECT_EQ(texts(), "Тон#1|Тон#2|Петля|Обратная петля|Прием|Передача|Диалог|Вход:|Выход:|дБ|");
}
} // namespace volumelevelsdefaulttest
