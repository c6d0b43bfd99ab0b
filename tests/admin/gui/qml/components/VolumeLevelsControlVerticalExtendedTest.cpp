// The Extended level control over real abonent objects: the side buttons'
// pictures by the test mode (both off in loop back) and their colours by the
// PFL type and the side's tones, the PFL type each click sends, the reset
// that zeroes both gains (also a direction not shown), a gain typed into a
// spin box for one abonent that is never taken for the next, and the
// Russian texts.

#include "LevelControlFixture.h"

#include "../common/CommonItemsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace volumelevelsextendedtest
{
using namespace levelcontroltest;

const QString kExtendedHost = QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    width: 800
    height: 600
    VolumeLevelsControlVerticalExtended {
        id: levels
        objectName: "levels"
        width: 150
        height: 300
    }
}
)");

// Every test starts with one plain abonent already shown. The one-argument report helpers hide the
// fixture's functions of the same names, so a test that reports for another abonent has to call
// those with the LevelControlFixture qualifier.
class VolumeLevelsExtendedTest : public LevelControlFixture
{
protected:
    void SetUp() override
    {
        LoadHost(kExtendedHost);
        abonent = &Plain();
        Show(ObjectOf(*abonent));
    }

    void ReportTestMode(const char* mode) { LevelControlFixture::ReportTestMode(*abonent, mode); }
    void ReportPfl(const char* type) { LevelControlFixture::ReportPfl(abonent->data.abonentId, type); }
    // A button's picture as its file name, "" for none.
    std::string Picture(const char* button)
    {
        // Keeps what follows the last slash, so a path ending in "/20x20Tone.svg" gives
        // "20x20Tone.svg" and the expectations do not depend on the folder.
        const QString source = Eval(Named(button), QStringLiteral("icon.source")).toString();
        return source.isEmpty() ? std::string() : source.section(QLatin1Char('/'), -1).toStdString();
    }
    // Lower case, to match the colour constants whatever case the property uses; empty when the
    // button has no blend colour.
    std::string Blend(const char* button)
    {
        return Named(button)->property("blendColor").toString().toLower().toStdString();
    }

    // Set in SetUp() to the entry Plain() returned; not owned here.
    AbonentEntry* abonent = nullptr;
};

TEST_F(VolumeLevelsExtendedTest, TheSidePicturesShowTheTestModeAndLoopBackTurnsBothButtonsOff)
{
    // A tone appears only on the side that sends it, a loop on both. LoopAndTone therefore has the
    // combined picture on the abonent side and the bare loop on the server side, while ToneAll has
    // the tone on both.
    const struct
    {
        const char* mode;
        const char* ab;
        const char* srv;
        bool enabled;
    } cases[] = {
        {"Off", "", "", true},
        {"MuteIn", "", "", true},
        {"PlayAudioFile", "", "", true},
        {"Tone", "20x20Tone.svg", "", true},
        {"Tone2", "20x20Tone2.svg", "", true},
        {"Loop", "20x20FBLoop.svg", "20x20FBLoop.svg", true},
        {"LoopAndTone", "20x20ToneFBLoop.svg", "20x20FBLoop.svg", true},
        {"LoopAndTone2", "20x20Tone2FBLoop.svg", "20x20FBLoop.svg", true},
        {"LoopBack", "20x20FFLoop.svg", "20x20FFLoop.svg", false},
        {"ToneServer", "", "20x20Tone.svg", true},
        {"Tone2Server", "", "20x20Tone2.svg", true},
        {"ToneAll", "20x20Tone.svg", "20x20Tone.svg", true},
        {"Tone2All", "20x20Tone2.svg", "20x20Tone2.svg", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        ReportTestMode(c.mode);
        EXPECT_EQ(Picture("abonentSideButton"), c.ab);
        EXPECT_EQ(Picture("serverSideButton"), c.srv);
        EXPECT_EQ(Named("abonentSideButton")->isEnabled(), c.enabled);
        EXPECT_EQ(Named("serverSideButton")->isEnabled(), c.enabled);
    }
    // The loop ended on Tone2All, so loop back is reported again before the clicks.
    ReportTestMode("LoopBack");
    client.Clear();
    harness->Click(Named("abonentSideButton"));
    harness->Click(Named("serverSideButton"));
    EXPECT_TRUE(client.Requests().empty()) << "loop back: both off";

    Show(nullptr);
    EXPECT_EQ(Picture("abonentSideButton") + Picture("serverSideButton"), "");
    EXPECT_FALSE(Named("abonentSideButton")->isEnabled());
}

TEST_F(VolumeLevelsExtendedTest, TheSideColoursShowThePflTypeOnEachSidePurpleWhileTheSidesToneListens)
{
    const std::string green = "#46db00", purple = "#bc2eff", red = "#db0000", blue = "#0072db";
    const struct
    {
        // The last four rows combine both inputs. LoopAndTone has its tone on the abonent side, so
        // Listen is purple there and green on the server side. ToneAll with ServerListen leaves
        // the abonent side uncoloured, as a tone without listening gives no colour. LoopBack with
        // Dialog stays red although the buttons are disabled.
        const char* mode;
        const char* type;
        std::string ab;
        std::string srv;
    } cases[] = {
        {"Off", "Off", "", ""},
        {"Off", "Listen", green, green},
        {"Off", "AbonentListen", green, ""},
        {"Off", "ServerListen", "", green},
        {"Off", "Dialog", red, ""},
        {"Off", "ServerDialog", "", red},
        {"Off", "MixDialog", red, red},
        {"Off", "Speak", blue, ""},
        {"Off", "ServerSpeak", "", blue},
        {"Off", "MixSpeak", blue, blue},
        {"LoopAndTone", "Listen", purple, green},
        {"ToneAll", "ServerListen", "", purple},
        {"Tone2Server", "Listen", green, purple},
        {"LoopBack", "Dialog", red, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.mode) + " " + c.type);
        ReportTestMode(c.mode);
        // The colour depends on the mode and the PFL type together, so both are reported before
        // either side is read.
        ReportPfl(c.type);
        EXPECT_EQ(Blend("abonentSideButton"), c.ab);
        EXPECT_EQ(Blend("serverSideButton"), c.srv);
    }
    Show(nullptr);
    EXPECT_EQ(Blend("abonentSideButton") + Blend("serverSideButton"), "");
}

TEST_F(VolumeLevelsExtendedTest, EachSideClickSendsTheNextPflTypeForThisAbonent)
{
    // In the listen and dialog rows a click adds or removes its own side: Dialog with a server
    // click becomes MixDialog, MixDialog with an abonent click leaves ServerDialog. The speak rows
    // do not combine: the abonent side ends the PFL and the server side starts ServerListen.
    const struct
    {
        const char* current;
        const char* afterAb;
        const char* afterSrv;
    } cases[] = {
        {"Off", "AbonentListen", "ServerListen"},     {"Listen", "ServerListen", "AbonentListen"},
        {"AbonentListen", "Off", "Listen"},           {"ServerListen", "Listen", "Off"},
        {"Dialog", "Off", "MixDialog"},               {"ServerDialog", "MixDialog", "Off"},
        {"MixDialog", "ServerDialog", "Dialog"},      {"Speak", "Off", "ServerListen"},
        {"ServerSpeak", "Off", "ServerListen"},       {"MixSpeak", "Off", "ServerListen"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.current);
        ReportPfl(c.current);
        client.Clear();
        harness->Click(Named("abonentSideButton"));
        // No state is reported between the two clicks, so the second is still judged by the
        // current type. From Off the pair is AbonentListen and ServerListen, not AbonentListen and
        // Listen.
        harness->Click(Named("serverSideButton"));
        EXPECT_EQ(PflSends(), (std::vector<std::string>{Id(*abonent) + ":" + c.afterAb, Id(*abonent) + ":" + c.afterSrv}));
    }
}

TEST_F(VolumeLevelsExtendedTest, TheResetZeroesBothGainsAlsoOfADirectionNotShown)
{
    StoreGains(*abonent, 5.0f, -6.0f);
    Notify(*abonent, [](RestApi::Abonent& r) { r.audioIoMode = OrvanelCommon::AudioIoMode::MonoOut; });
    FireSends();
    client.Clear();
    // The input must really be hidden, or the test would only repeat the case with both directions
    // shown.
    ASSERT_FALSE(Named("inRow")->isVisible());
    EXPECT_EQ(Named("extendedGrid")->property("columns").toInt(), 2);

    (void)harness->Grab(); // the grid laid out for the new layout
    harness->Click(Named("resetButton"));
    FireSends();
    // InGain=0 is expected although its row is hidden: the stored 5 must not survive unseen.
    EXPECT_EQ(GainSends(), (std::vector<std::string>{Id(*abonent) + " InGain=0", Id(*abonent) + " OutGain=0"}));
}

TEST_F(VolumeLevelsExtendedTest, AGainTypedForOneAbonentIsNeverTakenForTheNext)
{
    AbonentEntry& next = Plain(abonent);
    // Both abonents start at the same gain, so a 7 in the sends can only come from the typed text.
    StoreGains(*abonent, 2.0f, 2.0f);
    StoreGains(next, 2.0f, 2.0f);
    FireSends();
    client.Clear();

    QQuickItem* box = Named("inSpin");
    Eval(box, QStringLiteral("forceActiveFocus(); contentItem.selectAll()"));
    harness->Type(QStringLiteral("7"));
    ASSERT_EQ(box->property("typedText").toString(), QStringLiteral("7"));
    // Switched while the text is typed but not yet taken, the moment at which it could reach the
    // wrong abonent.
    Show(ObjectOf(next));
    (void)FireIfRunning(box, "typingTimer");
    // Whether the typing timer survives the switch is left open above; what counts is that nothing
    // is sent after both it and the sends had their chance.
    FireSends();
    EXPECT_TRUE(GainSends().empty()) << "the shown abonent keeps its gain";
    // The box has dropped the typed "7" and shows the new abonent's own gain.
    EXPECT_EQ(box->property("typedText").toString(), QStringLiteral("2.0"));

    // Typed for the abonent shown, it is taken.
    Eval(box, QStringLiteral("forceActiveFocus(); contentItem.selectAll()"));
    harness->Type(QStringLiteral("7"));
    // This time the timer must be running, which also shows that the empty result above was not
    // due to typing that never starts it.
    ASSERT_TRUE(FireIfRunning(box, "typingTimer"));
    FireSends();
    EXPECT_EQ(GainSends(), std::vector<std::string>{Id(next) + " InGain=7"});
}

TEST_F(VolumeLevelsExtendedTest, TheTextsReadRussianWithTheAdministratorsCatalogue)
{
    const auto texts = [&] {
        std::string all;
        for (const char* name : {"inHeader", "outHeader", "resetButton", "abonentSideLabel", "serverSideLabel"})
            all += Named(name)->property("text").toString().toStdString() + "|";
        // The reset button contributes twice: its face reads "dB", and its tooltip closes the text
        // without a separator.
        return all + Eval(Named("resetButton"), QStringLiteral("ToolTip.text")).toString().toStdString();
    };
    EXPECT_EQ(texts(), "In:|Out:|dB|AB|SRV|Reset");
    commontest::InstalledCatalogue catalogue(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm"));
    ASSERT_TRUE(catalogue.installed);
    // Needed for the second comparison: texts already bound stay English until the engine
    // evaluates them again.
    harness->Engine().retranslate();
    EXPECT_EQ(texts(), "Вход:|Выход:|дБ|АБ|СРВ|Сбросить");
}
} // namespace volumelevelsextendedtest
