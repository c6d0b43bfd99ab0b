// The THD+N and level panels of the tests view, each shown alone over the
// manager and its test objects, driven as an administrator does: the limit
// fields written inside their ranges and refusing visibly outside them in
// edit mode (the tests configuration not applied while one refuses), wide
// enough for their widest number, and locked outside it
// (also those of the frequency response panel), a failed preparation with
// its reason, the result cells coloured
// by their verdicts, the network-error cells of the left and right points
// apart, "Start" of the stereo test waiting for both test points, the rows
// of the per-abonent test following its list, the stubs and relay switch,
// and every test action off while the device cannot be tested.

#include "MeasuredPanelsFixture.h"

#include "core/StringConvert.h"
#include "diagnostics/ExternalGenThdNTestObject.h"
#include "diagnostics/FrequencyResponseTestObject.h"
#include "diagnostics/TruePeakAndThdNForAbonentsTestObject.h"
#include "diagnostics/TruePeakAndThdNLeftRightTestObject.h"

#include <nlohmann/json.hpp>

#include <QtCore/QPointer>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace measuredpanelstest
{
namespace
{
// The colours of the result cells' verdicts. The network-error cells are compared with StyleRed()
// instead, which is read from the QML style and need not equal this red.
const QColor kOrange("orange");
const QColor kGreen("green");
const QColor kRed("red");

// What Host() needs to show one panel: the QML type, the device and the test type. The three have
// to fit together, as a panel expects the test object of its own kind.
struct PanelOf
{
    const char* file;
    const char* device;
    T type;
};
// The four panels most tests run over. The per-abonent and frequency response panels use "rack",
// whose boards include both AES and line ones.
const PanelOf kSingle{"ExternalGenThdNCheck", "p612", T::Vx6xxMicrophoneInputXLR};
const PanelOf kLeftRight{"TruePeakAndThdNLeftRightCheck", "p612", T::Vx6xxLineOutput};
const PanelOf kAbonents{"TruePeakAndThdNForAbonentsCheck", "rack", T::Vx604AesThdN};
const PanelOf kFrequency{"FrequencyResponseCheck", "rack", T::Vx604LineFrequencyResponse};

class MeasuredTestPanelsTest : public MeasuredPanelsFixture
{
protected:
    // Host() destroys the previous view, so item pointers found before a Show() must not be used
    // after it. The assertion inside leaves Show() alone, which is why callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE once more.
    void Show(const PanelOf& of) { ASSERT_NO_FATAL_FAILURE(Host(of.device, of.type, of.file)); }
    // Reads through the meta-object, so a property of a derived test class is found from the base
    // pointer. The name has to be a property of the shown test: an unknown one reads as 0.0
    // without an error.
    double Value(const char* property) const { return Test()->property(property).toDouble(); }
};

// In edit mode a limit keeps every key typed: a number of its range is
// written when the field is left, any other text is refused where it was
// typed (red, the range in its tool tip) and written nowhere, until edit
// mode ends and the field shows the test's value again. The frequencies
// are whole numbers of their own field: emptied, they take their lowest.
TEST_F(MeasuredTestPanelsTest, InEditModeALimitOutsideItsRangeIsRefusedAsTypedAndNotWritten)
{
    // NaN stands for "nothing written", since no limit can hold it. It compares unequal even to
    // itself, so the check below has to use std::isnan().
    const double kUnchanged = std::nan("");
    // The bounds themselves are accepted: -100 is written as "-100.0" and -10 as "-10.0". The text
    // -25.55 lies between its bounds and is refused all the same; the field's numbers have one
    // decimal. An accepted number is shown in the field's own format, so 0.25 becomes "0.250". An
    // empty text is refused by a limit, while an empty frequency becomes 1.
    const struct
    {
        PanelOf panel;
        const char* field;
        const char* typed;
        double written;
        const char* shown;
        const char* range; // the tool tip of a refused text
    } cases[] = {
        {kSingle, "thdNPercentTolerance", "0", kUnchanged, "0", "A number from 0.001 to 100.000"},
        {kSingle, "thdNPercentTolerance", "150", kUnchanged, "150", "A number from 0.001 to 100.000"},
        {kSingle, "truePeakUpperTolerance", "5", kUnchanged, "5", "A number from -99.9 to 0.0"},
        {kSingle, "truePeakLowerTolerance", "-120", kUnchanged, "-120", "A number from -99.9 to 0.0"},
        {kSingle, "truePeakLowerTolerance", "-25.55", kUnchanged, "-25.55", "A number from -99.9 to 0.0"},
        {kSingle, "truePeakLowerTolerance", "", kUnchanged, "", "A number from -99.9 to 0.0"},
        {kSingle, "truePeakLowerTolerance", "-25.5", -25.5, "-25.5", nullptr},
        {kLeftRight, "sinGendBFS", "-150", kUnchanged, "-150", "A number from -100.0 to 999,999.0"},
        {kLeftRight, "sinGendBFS", "-100", -100.0, "-100.0", nullptr},
        {kAbonents, "thdNPercentTolerance", "0.25", 0.25, "0.250", nullptr},
        {kFrequency, "freqUpperTolerance", "20", kUnchanged, "20", "A number from -10.0 to 10.0"},
        {kFrequency, "freqLowerTolerance", "-10", -10.0, "-10.0", nullptr},
        {kFrequency, "sinGendBFS", "-150", kUnchanged, "-150", "A number from -100.00 to 999,999.00"},
        {kFrequency, "sinGenFreqLow", "", 1.0, "1", nullptr},
        {kFrequency, "sinGenFreqHigh", "", 1.0, "1", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.panel.file) + " " + c.field + " <- '" + c.typed + "'");
        ASSERT_NO_FATAL_FAILURE(Show(c.panel));
        // Taken before edit mode and typing, as the value that a refused text must leave in place.
        const double before = Value(c.field);
        SetEditMode(true);
        QQuickItem* field = One(std::string(c.field) + "Field");
        TypeAndLeave(field, QString::fromLatin1(c.typed));
        if (std::isnan(c.written))
            EXPECT_EQ(Value(c.field), before) << "nothing written";
        else
            EXPECT_NEAR(Value(c.field), c.written, 1e-5);
        EXPECT_EQ(TextOf(field), c.shown) << "as typed";
        // A null range marks an accepted text, so the column serves both as the expected tool tip
        // and as the expected error flag.
        EXPECT_EQ(field->property("errorState").toBool(), c.range != nullptr);
        if (c.range != nullptr)
        {
            EXPECT_EQ(harness->Eval(field, QStringLiteral("ToolTip.text")).toString().toStdString(), c.range);
            // Ending edit mode drops the refused text. For "-120" the field goes back to the lower
            // limit of -30 that the fixture configured, and that differs from what was typed, as
            // the last check needs.
            SetEditMode(false);
            EXPECT_FALSE(field->property("errorState").toBool()) << "edit mode ended";
            EXPECT_NE(TextOf(field), c.shown) << "the test's value again";
        }
    }
}

// A refused limit keeps the tests configuration from being applied: "Apply"
// is off and a click on it sends nothing (it would send the test's value
// from before while the field shows another) until the field goes, or
// "Cancel" shows the test's value again; "Cancel" works all along, and the
// configuration applied afterwards holds the limit from before.
TEST_F(MeasuredTestPanelsTest, ARefusedLimitKeepsTheTestsConfigurationFromBeingApplied)
{
    // The held values are those the fixture put into the configuration, -30 and 3. Both differ
    // from 0, the default used when the sent key is looked up, so a key that was not sent fails
    // the comparison.
    const struct
    {
        PanelOf panel;
        const char* field;
        const char* typed;
        const char* test; // the test's object in the configuration sent
        const char* key;
        double held;
    } cases[] = {
        {kSingle, "truePeakLowerTolerance", "-120", "Vx6xxMicrophoneInputTestXLR", "TruePeakLowerTolerance", -30.0},
        {kFrequency, "freqUpperTolerance", "20", "Vx604LineFrequencyResponseTest", "FrequencyResponseUpperTolerance",
         3.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.panel.file) + " " + c.field + " <- '" + c.typed + "'");
        // The panel sits in a Loader beside the configuration block. Setting panelShown to false
        // destroys the panel with its fields while the block, its buttons and the view state live
        // on, which is how the refusing field is made to go.
        ASSERT_NO_FATAL_FAILURE(HostQml(c.panel.device, std::string(R"(
    property bool panelShown: true
    Column {
        width: parent.width
        TestsConfigBlock {
            width: parent.width
            view: tests_state
        }
        Loader {
            objectName: "panelHolder"
            width: parent.width
            active: host.panelShown
            sourceComponent: )") + c.panel.file + R"( {
                objectName: "panel"
                view: tests_state
                testType: )" + std::to_string(static_cast<int>(c.panel.type)) + R"(
            }
        }
    })"));
        // HostQml() gives the view a height of 400. The block and the panel stand one above the
        // other here, and clicks have to land on items inside the window.
        harness->View().resize(1100, 800);
        harness->Settle();
        // The buttons and the Loader are outside the loaded panel, so these pointers stay valid
        // when the panel is made anew. Pointers to its fields do not.
        QQuickItem* apply = harness->Find(QStringLiteral("applyTestsConfigButton"));
        // One button with two roles: outside edit mode a click enters it, and in edit mode a click
        // is the "Cancel" that leaves it.
        QQuickItem* edit = harness->Find(QStringLiteral("editTestsConfigButton"));
        QQuickItem* holder = harness->Find(QStringLiteral("panelHolder"));
        ASSERT_TRUE(apply && edit && holder);
        const auto sent = [&] { return client.Requests(L"SetDeviceDiagnosticTestsConfig"); };
        // The field is looked up on each call, because the Loader may have replaced it since. The
        // search starts at the holder, as HostQml(), unlike Host(), does not set the fixture's
        // panel pointer.
        const auto typeRefused = [&] {
            QQuickItem* field = One(std::string(c.field) + "Field", holder);
            TypeAndLeave(field, QString::fromLatin1(c.typed));
            EXPECT_TRUE(field->property("errorState").toBool());
            return field;
        };
        Click(edit);
        ASSERT_TRUE(host->property("editMode").toBool());
        // Shows that "Apply" is enabled in edit mode with nothing refused, so the refused text is
        // what turns it off below.
        EXPECT_TRUE(apply->isEnabled());

        QQuickItem* field = typeRefused();
        EXPECT_FALSE(apply->isEnabled()) << "a limit refused";
        // The click is made although the button is off, to show that nothing is sent, edit mode
        // goes on and the refused text stays in the field.
        Click(apply);
        EXPECT_TRUE(sent().empty()) << "Apply sent the limit from before";
        EXPECT_TRUE(host->property("editMode").toBool());
        EXPECT_EQ(TextOf(field), c.typed);

        // The field is destroyed while it still refuses its text. Its refusal has to be withdrawn
        // with it, or "Apply" would stay off with no field left to correct.
        host->setProperty("panelShown", false);
        harness->Settle();
        EXPECT_TRUE(apply->isEnabled()) << "the refusing field has gone";
        host->setProperty("panelShown", true);
        harness->Settle();

        // The panel made anew starts with nothing refused, so the text is typed again to give
        // "Cancel" a refusal to clear.
        typeRefused();
        EXPECT_FALSE(apply->isEnabled());
        Click(edit);
        EXPECT_FALSE(host->property("editMode").toBool()) << "Cancel works";
        EXPECT_FALSE(One(std::string(c.field) + "Field", holder)->property("errorState").toBool());
        Click(edit);
        EXPECT_TRUE(apply->isEnabled()) << "nothing refused after Cancel";
        Click(apply);
        const auto configs = sent();
        // One request in all: the click on the disabled "Apply" added none, and the click after
        // "Cancel" added one.
        ASSERT_EQ(configs.size(), 1u);
        const nlohmann::json config = nlohmann::json::parse(WideToUtf8(configs[0].args.at(0)));
        // The refused -120 must not be in what was sent; the configuration still holds the -30
        // from before. The tolerance allows for the limits being stored as floats.
        EXPECT_NEAR(config[c.test].value(c.key, 0.0), c.held, 1e-5);
        // The recorded requests outlive the view of this case. Left in place, they would break the
        // checks for no request and for one request in the next.
        client.Clear();
    }
}

// Each limit field holds the widest text of its range (its lower level
// bound "-100.0" above all) with room to spare beside its padding, and the
// limits row keeps its labels and fields apart.
TEST_F(MeasuredTestPanelsTest, EachLimitFieldHoldsTheWidestNumberOfItsRange)
{
    // Each text is a number its field accepts, so it stays in the field in its own format and with
    // all its decimals when the widths are measured.
    const struct
    {
        PanelOf panel;
        const char* field;
        const char* widest;
    } cases[] = {
        {kSingle, "thdNPercentTolerance", "100.000"},
        {kSingle, "truePeakLowerTolerance", "-99.9"},
        {kSingle, "truePeakUpperTolerance", "-99.9"},
        {kLeftRight, "sinGendBFS", "-100.0"},
        {kFrequency, "freqLowerTolerance", "-10.0"},
        {kFrequency, "sinGendBFS", "-100.00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.panel.file) + " " + c.field);
        ASSERT_NO_FATAL_FAILURE(Show(c.panel));
        SetEditMode(true);
        QQuickItem* field = One(std::string(c.field) + "Field");
        TypeAndLeave(field, QString::fromLatin1(c.widest));
        EXPECT_EQ(TextOf(field), c.widest);
        // The text has the field's width less both paddings. A field 60 wide with paddings of 6
        // has room for 48, so a content width of 50 fails although it is less than the field.
        const double room = field->width() - field->property("leftPadding").toDouble() -
                            field->property("rightPadding").toDouble();
        EXPECT_LE(field->property("contentWidth").toDouble(), room) << "room " << room;
        // The neighbours in the row stand beside the field, not over it.
        QQuickItem* row = field->parentItem();
        // Hidden items and items without width take no place in the row and cannot cover the
        // field, so they are passed over, as is the field itself.
        for (QQuickItem* other : row->childItems())
        {
            if (other == field || !other->isVisible() || other->width() <= 0)
                continue;
            // Apart means that the neighbour ends before the field or begins after it, with half a
            // pixel allowed for fractional layout positions. Beside a field from 100 to 160, a
            // label that ends at 100.4 passes and one that ends at 101 fails.
            const bool apart = other->x() + other->width() <= field->x() + 0.5 ||
                               other->x() >= field->x() + field->width() - 0.5;
            EXPECT_TRUE(apart) << other->metaObject()->className() << " at " << other->x() << " width "
                               << other->width() << ", the field at " << field->x() << " width "
                               << field->width();
        }
    }
}

// "Start" that ends in "Preparation error" says why beside the state chip;
// the reason is not shown before.
TEST_F(MeasuredTestPanelsTest, APreparationThatFailsSaysWhyBesideItsState)
{
    // The preparation step is a function because it needs the panel that Show() makes later in the
    // loop. It captures by reference and looks its items up when it is called.
    const struct
    {
        PanelOf panel;
        std::function<void()> before;
        const char* reason;
    } cases[] = {
        {kLeftRight, [&] { TypeAndLeave(One("rightAbonentIdField"), QStringLiteral("nobody")); },
         "The abonent nobody is not in the server's configuration"},
        // Leaving the diagnostic mode drops the held tests configuration,
        // and entering it again asks the server for it.
        {kSingle,
         [&] {
             SetMode(false);
             SetMode(true);
         },
         "The server has not sent the tests configuration yet"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.panel.file);
        ASSERT_NO_FATAL_FAILURE(Show(c.panel));
        c.before();
        harness->Settle();
        // All() leaves out invisible items, so a label that exists but is hidden counts as not
        // shown.
        EXPECT_TRUE(All("testFailureReason").empty()) << "no reason before the start";
        // "Start" is enabled with the unknown abonent "nobody", since the button asks for an id
        // and not for a known one. The refusal comes from the preparation.
        Click(One("startTestButton"));
        // The state is reached through events after the click, so the test pumps them until it
        // arrives instead of reading it at once.
        ASSERT_TRUE(PumpUntil([&] {
            harness->Settle();
            return Test()->state() == S::PreparationError;
        }));
        harness->Settle();
        EXPECT_EQ(TextOf(One("testStateText")), "Preparation error");
        EXPECT_EQ(TextOf(One("testFailureReason")), c.reason);
    }
}

// Each limit is typed into without edit mode, and neither the test's property nor the shown text
// may move. The reference frequency is then tried in both modes, as edit mode does not open it.
TEST_F(MeasuredTestPanelsTest, OutsideEditModeNoLimitTakesTypingAndTheReferenceFrequencyNever)
{
    const struct
    {
        PanelOf panel;
        std::vector<const char*> fields;
    } cases[] = {
        {kSingle, {"thdNPercentTolerance", "truePeakLowerTolerance", "truePeakUpperTolerance"}},
        {kLeftRight, {"thdNPercentTolerance", "truePeakLowerTolerance", "truePeakUpperTolerance", "sinGendBFS"}},
        {kAbonents, {"thdNPercentTolerance", "sinGendBFS"}},
        {kFrequency, {"freqLowerTolerance", "freqUpperTolerance", "sinGendBFS", "sinGenFreqLow", "sinGenFreqHigh"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.panel.file);
        ASSERT_NO_FATAL_FAILURE(Show(c.panel));
        for (const char* name : c.fields)
        {
            SCOPED_TRACE(name);
            QQuickItem* field = One(std::string(name) + "Field");
            const double before = Value(name);
            const std::string shown = TextOf(field);
            // For the levels and the response tolerances -7 is a number inside their range, so an
            // unlocked field would write it, and the checks below would see it.
            TypeAndLeave(field, QStringLiteral("-7"));
            EXPECT_EQ(Value(name), before);
            EXPECT_EQ(TextOf(field), shown);
        }
    }
    ASSERT_NO_FATAL_FAILURE(Show(kFrequency));
    // The expected frequency is read from the test object once, before any typing, and has to hold
    // through both modes.
    const uint reference = Test<FrequencyResponseTestObject>()->refSinGenFreq();
    for (const bool edit : {false, true})
    {
        SetEditMode(edit);
        QQuickItem* field = One("refSinGenFreqField");
        EXPECT_FALSE(field->isEnabled()) << "edit mode " << edit;
        TypeAndLeave(field, QStringLiteral("5"));
        EXPECT_EQ(Test<FrequencyResponseTestObject>()->refSinGenFreq(), reference);
        // The frequency is shown as bare digits: 1000 would read "1000", with no group separator.
        EXPECT_EQ(TextOf(field), std::to_string(reference));
    }
}

TEST_F(MeasuredTestPanelsTest, AResultCellTakesTheColourOfItsVerdict)
{
    // The cell is shown without a panel or a measurement, so that passState can be set directly to
    // verdicts that are hard to reach through a running test.
    ASSERT_NO_FATAL_FAILURE(HostQml("p612", R"(TestResultCell {
        objectName: "cell"
        view: tests_state
        value: "0.25"
        decimals: 4
    })"));
    // The fixture's panel pointer is set to the cell, so that One() and All() search inside it.
    panel = harness->Find(QStringLiteral("cell"));
    ASSERT_NE(panel, nullptr);
    QQuickItem* label = One("resultValue");
    EXPECT_EQ(TextOf(label), "0.2500");
    // The label is passed because Base() otherwise looks for the description field of a whole
    // panel, which is not here.
    const QColor base = Base(label);
    // Base() gives an invalid colour when it finds no palette, and the three rows that expect the
    // base colour would then compare with nothing real.
    ASSERT_TRUE(base.isValid());
    // Preparation, its error and a running test leave the cell in the base colour; a test not
    // started is orange. One cell goes through all the rows, so each colour also has to replace
    // the one before.
    const struct
    {
        S verdict;
        QColor color;
    } cases[] = {
        {S::NotStarted, kOrange}, {S::Preparation, base}, {S::PreparationError, base},
        {S::InProgress, base},    {S::Passed, kGreen},    {S::Error, kRed},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.verdict));
        panel->setProperty("passState", static_cast<int>(c.verdict));
        EXPECT_EQ(ColorOf(panel), c.color);
    }
}

TEST_F(MeasuredTestPanelsTest, TheSingleChannelPanelShowsItsMeasurementOnTheColoursOfTheVerdicts)
{
    ASSERT_NO_FATAL_FAILURE(Show(kSingle));
    auto* test = Test<ExternalGenThdNTestObject>();
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(TextOf(One("testTitle")), "Input microphone check XLR");
    EXPECT_TRUE(All("sinGendBFSField").empty()) << "no generator level for an external generator";
    EXPECT_EQ(TextOf(One("thdNPercentToleranceField")), "1.000");
    QQuickItem* thdn = One("thdnCell");
    QQuickItem* dbfs = One("dbfsCell");
    QQuickItem* netError = One("netErrorCell");
    EXPECT_EQ(ColorOf(thdn), kOrange);
    EXPECT_EQ(ColorOf(dbfs), kOrange);
    // The network-error cell follows a flag and not a verdict, so it has the base colour where the
    // other two are orange.
    EXPECT_EQ(ColorOf(netError), Base());
    // The level shown before a reading is the floor of -100 dBFS.
    EXPECT_EQ(TextOf(One("resultValue", dbfs)), "-100.0");

    QQuickItem* start = One("startTestButton");
    ASSERT_TRUE(start->isEnabled());
    Click(start);
    // The test passes through its pauses first, and a report is meant for a test that measures, so
    // each Report() in these tests waits for this step.
    ASSERT_TRUE(WaitMeasuring());
    EXPECT_EQ(test->state(), S::InProgress);
    EXPECT_FALSE(start->isEnabled()) << "while the test measures";
    EXPECT_TRUE(One("stopTestButton")->isEnabled());
    // Before a reading: no THD+N passes the limit, the floor level does not.
    EXPECT_EQ(ColorOf(thdn), kGreen);
    // The floor of -100 lies below the lower limit of -30, so the level cell is red as soon as the
    // verdicts count.
    EXPECT_EQ(ColorOf(dbfs), kRed);

    // Both numbers are inside the limits, 0.25 % below 1 % and -20 between -30 and -10, so a
    // single report ends the test as passed.
    Report("p612", "p612-a0", 0.25, -20.0f);
    EXPECT_EQ(test->state(), S::Passed);
    // The numbers of the last reading stay on show after the test has ended, though the cells go
    // back to orange.
    EXPECT_EQ(TextOf(One("resultValue", thdn)), "0.2500");
    EXPECT_EQ(TextOf(One("resultValue", dbfs)), "-20.0");
    EXPECT_EQ(ColorOf(thdn), kOrange) << "no verdict outside the measurement";
    EXPECT_EQ(ColorOf(netError), Base());

    Click(start);
    ASSERT_TRUE(WaitMeasuring());
    // The same good numbers as in the first run with the network error added, so the error alone
    // turns Passed into Error.
    Report("p612", "p612-a0", 0.25, -20.0f, true);
    EXPECT_EQ(test->state(), S::Error);
    EXPECT_EQ(ColorOf(netError), StyleRed()) << "a network error";
}

TEST_F(MeasuredTestPanelsTest, TheLeftAndRightNetworkErrorCellsFollowTheirOwnTestPoint)
{
    ASSERT_NO_FATAL_FAILURE(Show(kLeftRight));
    auto* test = Test<TruePeakAndThdNLeftRightTestObject>();
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(TextOf(One("testTitle")), "Line output check");
    // The generator level comes from the tests configuration the fixture applied, and the two
    // abonent ids below come from its local test settings.
    EXPECT_EQ(TextOf(One("sinGendBFSField")), "-2.7");
    QQuickItem* left = One("leftResultRow");
    QQuickItem* right = One("rightResultRow");
    QQuickItem* leftField = One("leftAbonentIdField");
    QQuickItem* rightField = One("rightAbonentIdField");
    EXPECT_EQ(TextOf(leftField), "p612-a1");
    EXPECT_EQ(TextOf(rightField), "p612-a2");

    Click(One("startTestButton"));
    ASSERT_TRUE(WaitMeasuring());
    EXPECT_FALSE(leftField->isEnabled()) << "the test points stay while the test measures";
    EXPECT_FALSE(rightField->isEnabled());
    EXPECT_FALSE(One("startTestButton")->isEnabled());
    EXPECT_TRUE(One("stopTestButton")->isEnabled());

    // The numbers are inside the limits and only the network error is set. The verdict waits for
    // both points, so a report of the left one leaves the test running.
    Report("p612", "p612-a1", 0.5, -20.0f, true);
    EXPECT_EQ(test->state(), S::InProgress) << "the right point has not reported";
    EXPECT_EQ(ColorOf(One("netErrorCell", left)), StyleRed());
    EXPECT_EQ(ColorOf(One("netErrorCell", right)), Base());
    EXPECT_EQ(TextOf(One("resultValue", One("thdnCell", left))), "0.5000");
    // The network error does not touch the verdicts of the numbers: 0.5 % and -20 dBFS are still
    // green.
    EXPECT_EQ(ColorOf(One("thdnCell", left)), kGreen);
    EXPECT_EQ(ColorOf(One("dbfsCell", left)), kGreen);
    // -1 marks a THD+N that has not been measured; the right row still has it, so the left report
    // did not spill over.
    EXPECT_EQ(TextOf(One("resultValue", One("thdnCell", right))), "-1.0000");

    // The stop switches the headset back after its pause.
    Click(One("stopTestButton"));
    ASSERT_TRUE(PumpUntil([&] { return test->state() == S::NotStarted; }));
    harness->Settle();
    // The test points are free to be changed again once the stop has brought the test back to
    // NotStarted.
    EXPECT_TRUE(leftField->isEnabled());
}

TEST_F(MeasuredTestPanelsTest, TheStereoTestStartsOnlyWithBothTestPointsWhateverTheEditMode)
{
    // What counts is that both fields are filled: the same abonent on both sides is accepted. That
    // row stands last on purpose, as its id is what the check after the loops expects to find.
    const struct
    {
        const char* left;
        const char* right;
        bool start;
    } cases[] = {
        {"p612-a1", "p612-a2", true},
        {"", "p612-a2", false},
        {"p612-a1", "", false},
        {"", "", false},
        {"p612-a3", "p612-a3", true},
    };
    ASSERT_NO_FATAL_FAILURE(Show(kLeftRight));
    for (const bool edit : {false, true})
    {
        SetEditMode(edit);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.left) + " / " + c.right + (edit ? " in edit mode" : ""));
            // Each case writes both fields, an empty text included, so nothing of the case before
            // is left to influence "Start".
            TypeAndLeave(One("leftAbonentIdField"), QString::fromLatin1(c.left));
            TypeAndLeave(One("rightAbonentIdField"), QString::fromLatin1(c.right));
            EXPECT_EQ(TextOf(One("leftAbonentIdField")), c.left);
            EXPECT_EQ(One("startTestButton")->isEnabled(), c.start);
        }
    }
    // Read from the test object and not from the field, to show that the typed id reached the
    // test.
    EXPECT_EQ(Test<TruePeakAndThdNLeftRightTestObject>()->leftAbonentId(), "p612-a3") << "the field writes its text";

    // A double click asks the view for the pick menu for that field.
    for (const char* name : {"rightAbonentIdField", "leftAbonentIdField"})
    {
        QQuickItem* field = One(name);
        harness->Grab();
        // Mouse events of QTest go to the window, so the centre of the field is mapped to scene
        // coordinates first.
        QTest::mouseDClick(&harness->View(), Qt::LeftButton, {},
                           field->mapToScene({field->width() / 2, field->height() / 2}).toPoint());
        harness->Settle();
        // The host keeps the name of the last field that asked. The two fields expect different
        // names, so the second double click has to change it.
        EXPECT_EQ(host->property("pickedField").toString().toStdString(), name);
    }
}

TEST_F(MeasuredTestPanelsTest, ThePerAbonentRowsFollowTheTestsListAndTheSwitchRowItsChoice)
{
    // The abonents follow from the boards of "rack", AES, Analog, AES, Analog and MIC, numbered
    // from 0. The AES tests take 0 and 2; the line test takes 1, 3 and 4, so the MIC board counts
    // as a line. The relay test has no switch between stubs and relay.
    const struct
    {
        T type;
        const char* title;
        std::vector<std::string> abonents;
        bool switchShown;
    } cases[] = {
        {T::Vx604AesThdN, "THD+n VX-604-AES check", {"rack-a0", "rack-a2"}, true},
        {T::Vx604AesRelay, "VX-604-AES relay check", {"rack-a0", "rack-a2"}, false},
        {T::Vx604LineThdN, "THD+n VX-604-line check", {"rack-a1", "rack-a3", "rack-a4"}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        ASSERT_NO_FATAL_FAILURE(Host("rack", c.type, "TruePeakAndThdNForAbonentsCheck"));
        EXPECT_EQ(TextOf(One("testTitle")), c.title);
        std::vector<std::string> shown;
        for (QQuickItem* label : All("abonentIdLabel"))
            shown.push_back(TextOf(label));
        EXPECT_EQ(shown, c.abonents);
        // All() gives an empty list for a row that is missing or hidden, so the count covers both
        // ways of not showing the switch.
        EXPECT_EQ(All("stubsRelayRow").size(), c.switchShown ? 1u : 0u);
        EXPECT_EQ(All("stubsButton").size(), c.switchShown ? 1u : 0u);
    }

    ASSERT_NO_FATAL_FAILURE(Show(kAbonents));
    auto* test = Test<TruePeakAndThdNForAbonentsTestObject>();
    ASSERT_NE(test, nullptr);
    Click(One("startTestButton"));
    ASSERT_TRUE(WaitMeasuring());
    const std::vector<QQuickItem*> before = All("abonentResultRow");
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[1]->mapToScene({0, 0}).y() - before[0]->mapToScene({0, 0}).y(), 21.0) << "21 pixels an abonent";
    // A QPointer turns null when its item is destroyed, which a plain pointer cannot tell. The
    // pointers in `before` must not be used after the report below.
    const QPointer<QQuickItem> firstBefore = before[0];
    Report("rack", "rack-a0", 0.5, -20.0f);
    EXPECT_TRUE(firstBefore.isNull()) << "a new list makes the rows anew";
    // The rows are found again because the report has replaced them; the same is done after the
    // second report.
    std::vector<QQuickItem*> rows = All("abonentResultRow");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(TextOf(One("resultValue", One("thdnCell", rows[0]))), "0.5000");
    EXPECT_EQ(ColorOf(One("thdnCell", rows[0])), kGreen);
    EXPECT_EQ(ColorOf(One("dbfsCell", rows[0])), kGreen);
    // The first abonent has been measured once and the second not yet, so the counts are 1 and 0
    // while the test goes on.
    EXPECT_EQ(TextOf(One("startCountLabel", rows[0])), "1");
    EXPECT_EQ(ColorOf(One("thdnCell", rows[1])), kOrange) << "not measured yet";
    EXPECT_EQ(TextOf(One("startCountLabel", rows[1])), "0");

    // Out of the limits with no restart left: the test fails, its rows stay.
    Report("rack", "rack-a2", 5.0, -20.0f, true);
    // 5 % is above the limit of 1 %, and the fixture allows no restarts, so this one reading ends
    // the test.
    EXPECT_EQ(test->state(), S::Error);
    rows = All("abonentResultRow");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(TextOf(One("resultValue", One("thdnCell", rows[1]))), "5.0000");
    EXPECT_EQ(ColorOf(One("thdnCell", rows[1])), kRed);
    // Each cell judges its own number: the level of -20 is inside its limits and stays green
    // beside the red THD+N.
    EXPECT_EQ(ColorOf(One("dbfsCell", rows[1])), kGreen);
    EXPECT_EQ(ColorOf(One("netErrorCell", rows[1])), StyleRed());
    // The network error belongs to the second abonent and must not mark the row of the first.
    EXPECT_EQ(ColorOf(One("netErrorCell", rows[0])), Base());
}

// The two buttons mirror one property, so exactly one of them is checked at any time. Both panels
// that have the switch are tried.
TEST_F(MeasuredTestPanelsTest, TheStubsAndRelayButtonsShowAndSetUseStubsWithoutTogglingThemselves)
{
    for (const PanelOf& of : {kAbonents, kFrequency})
    {
        SCOPED_TRACE(of.file);
        ASSERT_NO_FATAL_FAILURE(Show(of));
        // The two panels have test objects of different classes, so useStubs is reached by its
        // property name through QObject.
        QObject* test = Test();
        ASSERT_NE(test, nullptr);
        QQuickItem* stubs = One("stubsButton");
        QQuickItem* relay = One("relayButton");
        const auto shown = [&](bool useStubs) {
            EXPECT_EQ(test->property("useStubs").toBool(), useStubs);
            EXPECT_EQ(stubs->property("checked").toBool(), useStubs);
            EXPECT_EQ(relay->property("checked").toBool(), !useStubs);
        };
        shown(true);
        Click(relay);
        shown(false);
        // A click on the button already checked must leave it checked. A button that toggled
        // itself would go off here, and neither of the two would show the choice.
        Click(relay);
        shown(false);
        Click(stubs);
        shown(true);
        Click(stubs);
        shown(true);
        // The last change comes from the test object and not from a click: after all the clicks
        // above, the buttons still have to follow the property.
        test->setProperty("useStubs", false);
        harness->Settle();
        shown(false);
    }
}

// Start, Stop and the stubs and relay switch of every panel, while another
// administrator tests the device or it is not connected, and while it can
// be tested.
TEST_F(MeasuredTestPanelsTest, EveryTestActionIsOffWhileTheDeviceCannotBeTested)
{
    // Each panel is paired with a device of the same model that another administrator tests, so
    // that the panel still fits its device in that round.
    const struct
    {
        PanelOf panel;
        const char* busy;
    } panels[] = {
        {kSingle, "busy612"},
        {kLeftRight, "busy612"},
        {kAbonents, "busyrack"},
        {kFrequency, "busyrack"},
        {{"GPIOCheck", "p612", T::Vx6xxGpio}, "busy612"},
    };
    enum class Reason
    {
        Testable,
        AnotherAdministrator,
        NotConnected
    };
    for (const auto& p : panels)
        for (const Reason reason : {Reason::Testable, Reason::AnotherAdministrator, Reason::NotConnected})
        {
            SCOPED_TRACE(std::string(p.panel.file) + " " + std::to_string(static_cast<int>(reason)));
            // The not-connected round uses the panel's own device, so no round has both reasons at
            // once.
            const std::string device = reason == Reason::AnotherAdministrator ? p.busy : p.panel.device;
            // The link is set in each round because the device keeps it between rounds: the first
            // panel leaves p612 disconnected, and the next one needs it connected to be testable.
            SetLink(Utf8ToWide(device), reason == Reason::NotConnected ? RestApi::DeviceState::LinkState::Disconnected
                                                                       : RestApi::DeviceState::LinkState::Connected);
            ASSERT_NO_FATAL_FAILURE(Host(device, p.panel.type, p.panel.file));
            const bool on = reason == Reason::Testable;
            // The panels have different sets of these buttons. All() returns an empty list for one
            // a panel lacks, so a single list of names serves them all.
            for (const char* action : {"startTestButton", "stopTestButton", "stubsButton", "relayButton"})
                for (QQuickItem* control : All(action))
                    EXPECT_EQ(control->isEnabled(), on) << action;
            // The fields of the left and right points stay enabled in all three rounds: the choice
            // of a test point does not depend on whether the device can be tested.
            for (const char* name : {"leftAbonentIdField", "rightAbonentIdField"})
                for (QQuickItem* field : All(name))
                    EXPECT_TRUE(field->isEnabled()) << "a test point can still be chosen";
        }
}
} // namespace
} // namespace measuredpanelstest
