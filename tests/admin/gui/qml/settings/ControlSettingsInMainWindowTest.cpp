// The General page's "Operator interface" and "Control" sections in the
// program's real main window: the mode box lists the window's modes, the
// cell fields name the window's keys, and what the sections apply becomes
// the window's mode in use and reaches the settings file under the window's
// keys, the other modes' sizes untouched.

#include "qml/MainWindowFixture.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <gtest/gtest.h>

namespace
{
using OrvAdmin::testdouble::MainWindowFixture;

// Starts the main window twice over one settings file: the first start leaves defaults, two values
// are stored while the window is stopped, and the second start has to pick them up. MakeSections
// builds the two sections inside the window by evaluating QML, then finds their controls by name.
// Set changes the controls and Apply calls applyChanges() on both sections. The outcome is read
// first from the running window and then, after Stop, from the file.
const QString kControlInWindowGroup = QStringLiteral("General_settings");

class ControlSettingsInMainWindowTest : public MainWindowFixture
{
protected:
    // Both sections made in the window over the window itself, as the page
    // makes them.
    void MakeSections()
    {
        // An expression that yields no object leaves a null pointer here, which the assertion
        // after Settle turns into a stop of the test.
        controlSection = Eval(QStringLiteral(
                                  "Qt.createQmlObject('import admin.gui; ControlAreaSettingsSection "
                                  "{ objectName: \"controlSection\"; window: appWindow }', appWindow.contentItem)"))
                             .value<QObject*>();
        operatorSection = Eval(QStringLiteral("Qt.createQmlObject('import admin.gui; OperatorInterfaceSettingsSection "
                                              "{ objectName: \"operatorSection\"; settings: appWindow.generalSettings "
                                              "}', appWindow.contentItem)"))
                              .value<QObject*>();
        Settle();
        ASSERT_TRUE(controlSection && operatorSection);
        modeBox = Named("controlModeBox");
        widthField = Named("controlCellWidthField");
        heightField = Named("controlCellHeightField");
        groupsBox = Named("operatorGroupsTextSizeBox");
        ASSERT_TRUE(modeBox && widthField && heightField && groupsBox);
    }
    void Set(QObject* item, const char* property, const QVariant& value)
    {
        // The property is written directly, without key presses, and Settle lets the bindings
        // react before the next read.
        item->setProperty(property, value);
        Settle();
    }
    void Apply()
    {
        EvalIn(controlSection, QStringLiteral("applyChanges()"));
        EvalIn(operatorSection, QStringLiteral("applyChanges()"));
        Settle();
    }

    // Null until MakeSections fills them; the test reads them only before the final Stop.
    QObject* controlSection = nullptr;
    QObject* operatorSection = nullptr;
    QObject* modeBox = nullptr;
    QObject* widthField = nullptr;
    QObject* heightField = nullptr;
    QObject* groupsBox = nullptr;
};

TEST_F(ControlSettingsInMainWindowTest, AppliedSizesAndModeReachTheWindowAndItsSettingsFile)
{
    // After the first start, which writes the defaults over the file.
    ASSERT_NE(Start(), nullptr);
    Stop();
    // 170 differs from the 300 of the default mode, so a field showing 170 must have read the
    // simplified mode's key.
    Store(kControlInWindowGroup, QStringLiteral("controlSimplifiedModeCellHeight"), 170);
    Store(kControlInWindowGroup, QStringLiteral("operatorLayoutGroupsTextPixelSize"), 12);
    ASSERT_NE(Start(), nullptr);
    ASSERT_NO_FATAL_FAILURE(MakeSections());

    EXPECT_EQ(EvalIn(modeBox, QStringLiteral("[0, 1, 2].map(i => textAt(i)).join('|')")).toString(),
              QStringLiteral("Default|Extended|Simplified"));
    // Index 0 is the default mode, so the height has to be 300 here although 170 is stored for
    // another mode.
    EXPECT_EQ(modeBox->property("currentIndex").toInt(), 0);
    EXPECT_EQ(widthField->property("text").toString(), QStringLiteral("150"));
    EXPECT_EQ(heightField->property("text").toString(), QStringLiteral("300"));
    EXPECT_EQ(groupsBox->property("value").toInt(), 12);
    EXPECT_FALSE(controlSection->property("modified").toBool());
    EXPECT_FALSE(operatorSection->property("modified").toBool());

    // Choosing a mode already points the fields at that mode's keys, before anything is applied.
    // The width is 150 in both modes, so the property name is what tells them apart, while the
    // height goes from 300 to 170.
    Set(modeBox, "currentIndex", 2);
    EXPECT_EQ(widthField->property("propertyName").toString(), QStringLiteral("controlSimplifiedModeCellWidth"));
    EXPECT_EQ(widthField->property("text").toString(), QStringLiteral("150"));
    EXPECT_EQ(heightField->property("text").toString(), QStringLiteral("170"));
    Set(widthField, "text", QStringLiteral("200"));
    Set(groupsBox, "value", 16);
    Apply();

    EXPECT_EQ(Eval(QStringLiteral("appWindow.controlMode")).toInt(), 2);
    EXPECT_EQ(Eval(QStringLiteral("appWindow.controlWidthPropertyName")).toString(),
              QStringLiteral("controlSimplifiedModeCellWidth"))
        << "the control area takes the sizes of the new mode";
    EXPECT_EQ(Eval(QStringLiteral("appWindow.generalSettings.controlSimplifiedModeCellWidth")).toInt(), 200);
    // The new 200 belongs to the chosen mode; the default mode's width has to stay at 150.
    EXPECT_EQ(Eval(QStringLiteral("appWindow.generalSettings.controlDefaultModeCellWidth")).toInt(), 150);
    EXPECT_EQ(Eval(QStringLiteral("appWindow.generalSettings.operatorLayoutGroupsTextPixelSize")).toInt(), 16);
    EXPECT_FALSE(controlSection->property("modified").toBool());
    EXPECT_FALSE(operatorSection->property("modified").toBool());

    Stop();
    // Read after Stop, so these are the values left in the file and not the live ones checked
    // above.
    EXPECT_EQ(Stored(kControlInWindowGroup, QStringLiteral("controlSimplifiedModeCellWidth")).toInt(), 200);
    EXPECT_EQ(Stored(kControlInWindowGroup, QStringLiteral("controlSimplifiedModeCellHeight")).toInt(), 170);
    EXPECT_EQ(Stored(kControlInWindowGroup, QStringLiteral("operatorLayoutGroupsTextPixelSize")).toInt(), 16);
    // The window holds the mode as index 2, while the file holds its name.
    EXPECT_EQ(Stored(kControlInWindowGroup, QStringLiteral("storedControlMode")).toString(),
              QStringLiteral("Simplified"));
    // The key may be absent or hold 150: either way the default mode's width was left alone.
    const QVariant defaultWidth = Stored(kControlInWindowGroup, QStringLiteral("controlDefaultModeCellWidth"));
    EXPECT_TRUE(!defaultWidth.isValid() || defaultWidth.toInt() == 150) << defaultWidth.toString().toStdString();
}
} // namespace
