// The panels of the tests the administrator judges by ear or by eye, over
// the diagnostic manager and its test objects: the speaker panel's play
// buttons (at most three, from the list read when the panel is made), one
// checked at a time, every click playing its file and the test's
// fileCleared() unchecking them; the included microphone panel's "Start"
// only with an abonent and while the test does not run; the verdict buttons
// of all three setting the state and filling with its colour; and every
// test action off while the device cannot be tested, the abonent id field
// still open.

#include "TestPanelsFixture.h"

#include "core/StringConvert.h"
#include "diagnostics/FilePlayTestObject.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"

#include <nlohmann/json.hpp>

#include <QtGui/QColor>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace judgedtestpanelstest
{
using diagnostictest::DeviceMembers;
using nlohmann::json;
using testpanelstest::LinkState;
using testpanelstest::TestPanelsFixture;
using S = OrvAdmin::Ui::Diagnostic::ETestState;
using T = OrvAdmin::Ui::Diagnostic::ETestType;
using Texts = std::vector<std::string>;

// The text becomes QML source, where the C++ enum has no name, so the type goes in as its number:
// a type of value 3 gives "testType: 3".
QString TypeLine(T testType)
{
    return QStringLiteral("testType: %1").arg(static_cast<int>(testType));
}

// The helpers turn a shown panel into plain values (flags, file names, colours), so that a test
// can compare them with a table of expected ones. They look items up by objectName or evaluate QML
// in the item's context, so renaming either in the QML breaks them.
class JudgedTestPanelsTest : public TestPanelsFixture
{
protected:
    // Two VX-612 panels (p612 under test, p608 the listener), a VX-604 and
    // a VX-612 that another administrator tests, all connected.
    void SetUp() override
    {
        // A fatal failure inside Enter() would only leave Enter(), so the macro is needed to stop
        // SetUp() as well. "busy" differs from "p612" by the diagnostics flag and the foreign
        // session id "s2" in its members.
        ASSERT_NO_FATAL_FAILURE(Enter(
            {DeviceMembers("p612", "VX612", 4), DeviceMembers("p608", "VX612", 4), DeviceMembers("rack", "VX604", 1),
             DeviceMembers("busy", "VX612", 4, {}, R"(,"InDiagnostics":true,"StartDiagnosticsSessionId":"s2")")}));
        // "busy" is connected too, so that the other administrator's session is the one reason why
        // it cannot be tested.
        for (const char* id : {"p612", "p608", "rack", "busy"})
            SetLink(id, LinkState::Connected);
    }

    // The order of the result matters: the tests take the first button as that of the first file
    // in the list.
    std::vector<QQuickItem*> PlayButtons(QQuickItem* panel) const
    {
        return AllNamed(panel, QStringLiteral("playWaveFileButton"));
    }
    // One flag for each play button, in the order of PlayButtons(): {false, true, false} means
    // that the second file's button alone is checked.
    std::vector<bool> Checked(QQuickItem* panel) const
    {
        std::vector<bool> checked;
        for (const QQuickItem* button : PlayButtons(panel))
            checked.push_back(button->property("checked").toBool());
        return checked;
    }
    // What each playing request since the last call asked the device's
    // playing abonent to do: a file's name, or "Off".
    Texts TakePlayRequests()
    {
        Texts asked;
        for (const auto& request : client.Requests(L"ChangeAbonent"))
        {
            // A request that starts a file is noted by the file's name and any other by its mode,
            // so a stop reads "Off". A missing member reads as an empty string, which equals none
            // of the expected entries.
            const json abonent = json::parse(WideToUtf8(request.args.at(0)));
            asked.push_back(abonent.value("TestMode", "") == "PlayAudioFile" ? abonent.value("TestAudioFileName", "")
                                                                             : abonent.value("TestMode", ""));
        }
        // Without this the next call would return the same requests again, and a step would be
        // charged with those of the step before.
        client.Clear();
        return asked;
    }
    // Null when the panel has no test object or one of another class, so callers assert the result
    // before they use it.
    OrvAdmin::Ui::Diagnostic::CommonTestObject* TestOf(QQuickItem* panel)
    {
        return qobject_cast<OrvAdmin::Ui::Diagnostic::CommonTestObject*>(
            harness->Eval(panel, QStringLiteral("testObj")).value<QObject*>());
    }
    // The verdict is painted on the button's background item, so the colour is read there and not
    // from the button itself.
    QColor Fill(QQuickItem* button)
    {
        return harness->Eval(button, QStringLiteral("background.color")).value<QColor>();
    }
    // The expected colour is read from the running QML style by its property name, so a change of
    // the palette in Style needs no change here.
    QColor StyleColour(const char* name)
    {
        return Eval(QStringLiteral("Style.%1").arg(QString::fromLatin1(name))).value<QColor>();
    }
};

TEST_F(JudgedTestPanelsTest, TheSpeakerPanelOffersTheFirstThreeFilesOfTheListItReadWhenMade)
{
    struct Case
    {
        const char* what;
        std::vector<std::wstring> files;
        Texts shown;
    };
    // No file, fewer files than the panel has room for, and more: of the five files the fourth and
    // fifth get no button.
    const Case cases[] = {
        {"no file", {}, {}},
        {"two files", {L"a.wav", L"b.wav"}, {"a.wav", "b.wav"}},
        {"five files", {L"1.wav", L"2.wav", L"3.wav", L"4.wav", L"5.wav"}, {"1.wav", "2.wav", "3.wav"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The list has to be opened before Show(), because the panel reads it once, while it is
        // being made.
        OpenWaveFiles(c.files);
        QQuickItem* panel = Show(QStringLiteral("SpeakerCheck"), "p612", TypeLine(T::Vx6xxSpeaker));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(VisibleTexts(PlayButtons(panel)), c.shown);
        // The verdict can be given even when there is no file to play, so both buttons are
        // expected in the empty case too.
        EXPECT_TRUE(harness->Find(QStringLiteral("passedButton"))->isVisible());
        EXPECT_TRUE(harness->Find(QStringLiteral("errorButton"))->isVisible());

        // The new list begins with a name that none of the cases holds, so a panel that followed
        // it would show "later.wav" and fail the comparison in each case, the empty one included.
        OpenWaveFiles({L"later.wav", L"b.wav"});
        harness->Settle();
        EXPECT_EQ(VisibleTexts(PlayButtons(panel)), c.shown) << "a later list waits for a panel made anew";
    }
}

TEST_F(JudgedTestPanelsTest, OnePlayButtonIsCheckedAtATimeAndEveryClickPlaysItsFile)
{
    OpenWaveFiles({L"a.wav", L"b.wav", L"c.wav"});
    QQuickItem* panel = Show(QStringLiteral("SpeakerCheck"), "p612", TypeLine(T::Vx6xxSpeaker));
    ASSERT_NE(panel, nullptr);
    const std::vector<QQuickItem*> plays = PlayButtons(panel);
    ASSERT_EQ(plays.size(), 3u);
    // The cast to the file playing class gives access to CurrentFile(), and fails with null if the
    // panel was given another kind of test.
    auto* test = qobject_cast<OrvAdmin::Ui::Diagnostic::FilePlayTestObject*>(TestOf(panel));
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(Checked(panel), (std::vector<bool>{false, false, false}));
    // Drops what was recorded while the panel was set up, so that the first step counts its own
    // requests alone.
    client.Clear();

    struct Step
    {
        const char* what;
        QQuickItem* clicked;
        std::vector<bool> checked;
        Texts asked;
        const char* playing;
    };
    // The steps build on each other and cannot be reordered. Going from a.wav to b.wav sends one
    // request, with no "Off" between them; a second click on b.wav sends "Off" and leaves nothing
    // checked; "c.wav" then plays so that the verdict has something to stop.
    const Step steps[] = {
        {"a file", plays[0], {true, false, false}, {"a.wav"}, "a.wav"},
        {"another file", plays[1], {false, true, false}, {"b.wav"}, "b.wav"},
        {"the file that plays, which ends the test", plays[1], {false, false, false}, {"Off"}, ""},
        {"the third file", plays[2], {false, false, true}, {"c.wav"}, "c.wav"},
        // The verdict stops playing: the test clears its file.
        {"Passed", harness->Find(QStringLiteral("passedButton")), {false, false, false}, {"Off"}, ""},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        harness->Click(step.clicked);
        EXPECT_EQ(Checked(panel), step.checked);
        // The whole list is compared, so an extra request fails the step just as a missing one
        // does.
        EXPECT_EQ(TakePlayRequests(), step.asked);
        EXPECT_EQ(test->CurrentFile().toStdString(), step.playing);
    }
    // The click on "Passed" had two effects, the stop checked in the last step and the verdict
    // checked here.
    EXPECT_EQ(test->state(), S::Passed);
}

TEST_F(JudgedTestPanelsTest, TheMicrophoneTestStartsOnlyWithAnAbonentAndNotWhileItRuns)
{
    QQuickItem* panel = Show(QStringLiteral("IncludedMicrophoneCheck"), "p612", TypeLine(T::Vx6xxIncludedMicrophone));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Text(harness->Find(QStringLiteral("testTitle"))), "Included microphone check");
    QQuickItem* start = harness->Find(QStringLiteral("startTestButton"));
    QQuickItem* stop = harness->Find(QStringLiteral("stopTestButton"));
    QQuickItem* field = harness->Find(QStringLiteral("abonentIdField"));
    OrvAdmin::Ui::Diagnostic::CommonTestObject* test = TestOf(panel);
    ASSERT_NE(test, nullptr);

    struct Step
    {
        const char* what;
        std::function<void()> act;
        S state;
        bool startEnabled;
        bool fieldEnabled;
        // The test point the field writes.
        const char* outAbonent;
    };
    // Plays the server's part: it reports a connection between p612-a0 of the tested panel and
    // p608-a1, the abonent typed in the step before. Without this report the test would stay in
    // Preparation.
    const auto connectionCreated = [this]
    {
        RestApi::OrvIntercomConnection connection;
        connection.id = L"c1";
        connection.connectionType = OrvanelCommon::IntercomConnectionType::PartnerConnection;
        connection.abonents.resize(2);
        connection.abonents[0].abonentId = L"p612-a0";
        connection.abonents[1].abonentId = L"p608-a1";
        manager->OnConnectionCreated(connection);
        harness->Settle();
    };
    // Each step goes on from the state the one before left. "Start" and the field are still
    // enabled in Preparation and are locked once the connection brings InProgress. After "Stop"
    // the typed abonent is kept, so "Start" is enabled again at once; emptying the field turns it
    // off.
    const Step steps[] = {
        {"no abonent", [] {}, S::NotStarted, false, true, ""},
        {"an abonent typed",
         [&]
         {
             // The click gives the field the keyboard focus; the keys typed next go to whichever
             // item has it.
             harness->Click(field);
             harness->Type(QStringLiteral("p608-a1"));
         },
         S::NotStarted, true, true, "p608-a1"},
        {"Start", [&] { harness->Click(start); }, S::Preparation, true, true, "p608-a1"},
        {"the connection made", connectionCreated, S::InProgress, false, false, "p608-a1"},
        {"Stop", [&] { harness->Click(stop); }, S::NotStarted, true, true, "p608-a1"},
        {"the abonent emptied", [&] { harness->ReplaceText(field, QString()); }, S::NotStarted, false, true, ""},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(test->state(), step.state);
        EXPECT_EQ(start->isEnabled(), step.startEnabled);
        EXPECT_EQ(field->isEnabled(), step.fieldEnabled);
        // "Stop" has no column in the table because it is expected enabled in all the steps, also
        // before the first start.
        EXPECT_TRUE(stop->isEnabled());
        // The value is read from the manager and not from the field. No Return is typed in these
        // steps, so this also shows that the field writes its text without being left.
        EXPECT_EQ(manager->GetLocalAbonentId(QStringLiteral("Vx6xxIncludedMicrophoneOutAbonentId")).toStdString(),
                  step.outAbonent);
    }
}

TEST_F(JudgedTestPanelsTest, TheVerdictButtonsSetTheStateAndFillWithItsColour)
{
    struct Case
    {
        const char* type;
        T testType;
        const char* device;
        const char* title;
    };
    // The three panels share the verdict buttons but differ in file, title and test type; the
    // speaker and DECT tests belong to the VX-604, hence "rack".
    const Case cases[] = {
        {"SpeakerCheck", T::Vx604Speaker, "rack", "Speaker check"},
        {"IncludedMicrophoneCheck", T::Vx6xxIncludedMicrophone, "p612", "Included microphone check"},
        {"ManualSelectionTest", T::Vx604Dect, "rack", "VX-604-DECT check"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        QQuickItem* panel = Show(QString::fromLatin1(c.type), c.device, TypeLine(c.testType));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Text(harness->Find(QStringLiteral("testTitle"))), c.title);
        OrvAdmin::Ui::Diagnostic::CommonTestObject* test = TestOf(panel);
        ASSERT_NE(test, nullptr);
        QQuickItem* passed = harness->Find(QStringLiteral("passedButton"));
        QQuickItem* error = harness->Find(QStringLiteral("errorButton"));
        // The unfilled colour is taken from the button's own palette, so the comparison holds
        // under whatever theme the tests run.
        const QColor base = harness->Eval(passed, QStringLiteral("palette.base")).value<QColor>();
        EXPECT_EQ(Fill(passed), base);
        EXPECT_EQ(Fill(error), base);

        harness->Click(passed);
        EXPECT_EQ(test->state(), S::Passed);
        // The same verdict is asked of the manager by device and test type, to show that it was
        // not set on an object known to the panel alone.
        EXPECT_EQ(manager->GetTestState(QString::fromLatin1(c.device), c.testType), S::Passed);
        EXPECT_EQ(Fill(passed), StyleColour("greenText"));
        EXPECT_EQ(Fill(error), base);

        // "Error" is clicked over a verdict already given: the state is replaced, and "Passed" has
        // to lose its green again.
        harness->Click(error);
        EXPECT_EQ(test->state(), S::Error);
        EXPECT_EQ(manager->GetTestState(QString::fromLatin1(c.device), c.testType), S::Error);
        EXPECT_EQ(Fill(passed), base);
        EXPECT_EQ(Fill(error), StyleColour("redText"));
    }
}

// The device tested by another administrator, or not connected: every
// test action off, the microphone's abonent still open to an edit.
TEST_F(JudgedTestPanelsTest, EveryTestActionIsOffWhileTheDeviceCannotBeTested)
{
    // The speaker panel makes its play buttons from this list; with no file there would be none to
    // check, and the assertion on empty items below would fail.
    OpenWaveFiles({L"a.wav", L"b.wav"});
    // SetUp() connected p608, so the link is taken back here. "busy" keeps its link, which leaves
    // each of the two devices a single reason for not being testable.
    SetLink("p608", LinkState::Disconnected);
    struct Device
    {
        const char* what;
        const char* id;
    };
    struct PanelCase
    {
        const char* type;
        T testType;
        Texts actions;
    };
    const Device devices[] = {
        {"tested by another administrator", "busy"},
        {"not connected", "p608"},
    };
    // Both devices are VX-612 panels, yet the VX-604 DECT test is shown over them as well: what
    // counts here is that its buttons follow the device's state.
    const PanelCase panels[] = {
        {"SpeakerCheck", T::Vx6xxSpeaker, {"playWaveFileButton", "passedButton", "errorButton"}},
        {"IncludedMicrophoneCheck",
         T::Vx6xxIncludedMicrophone,
         {"startTestButton", "stopTestButton", "passedButton", "errorButton"}},
        {"ManualSelectionTest", T::Vx604Dect, {"passedButton", "errorButton"}},
    };
    for (const Device& device : devices)
        for (const PanelCase& p : panels)
        {
            SCOPED_TRACE(std::string(device.what) + ", " + p.type);
            QQuickItem* panel = Show(QString::fromLatin1(p.type), device.id, TypeLine(p.testType));
            ASSERT_NE(panel, nullptr);
            // Makes sure that the view itself has testing off, so that the disabled buttons below
            // are not explained by something else.
            ASSERT_FALSE(Eval(QStringLiteral("tests_view.enableTesting")).toBool());
            for (const std::string& name : p.actions)
            {
                const std::vector<QQuickItem*> items = AllNamed(panel, QString::fromStdString(name));
                // A name that matches nothing would let the loop below pass without checking a
                // single button.
                ASSERT_FALSE(items.empty()) << name;
                for (const QQuickItem* item : items)
                    EXPECT_FALSE(item->isEnabled()) << name;
            }
            if (p.testType != T::Vx6xxIncludedMicrophone)
                continue;
            QQuickItem* field = harness->Find(QStringLiteral("abonentIdField"));
            EXPECT_TRUE(field->isEnabled());
            harness->Click(field);
            // Selects whatever the field already holds, so that the typed id replaces it instead
            // of being added to it.
            harness->Key(Qt::Key_A, Qt::ControlModifier);
            harness->Type(QStringLiteral("p612-a1"));
            EXPECT_EQ(harness->Eval(panel, QStringLiteral("testObj.outAbonentId")).toString(), "p612-a1");
            // An abonent is given now, so a missing one can no longer be why "Start" is off; the
            // device is.
            EXPECT_FALSE(harness->Find(QStringLiteral("startTestButton"))->isEnabled());
        }
}
} // namespace judgedtestpanelstest
