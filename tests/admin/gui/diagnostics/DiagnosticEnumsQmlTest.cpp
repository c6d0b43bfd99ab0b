// The diagnostic enumerations as the tests views read them: every key
// through its enumeration's name in the one `DiagnosticEnums` namespace of
// the administrator's module, never without it.

#include "support/QmlViewHarness.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>

namespace
{
struct DiagnosticEnumKey
{
    // Both names are spliced into a QML expression as they stand, so they must match the QML
    // spelling exactly, case included.
    const char* enumeration;
    const char* key;
    int value;
};

// The test walks this table and nothing else, so a new key is covered only once it has a row here.
// `NotStarted` stands under two enumerations, which is why a row carries the enumeration's name
// too.
const DiagnosticEnumKey kDiagnosticEnumKeys[] = {
    {"ETestType", "Vx6xxSpeaker", 0},
    {"ETestType", "Vx6xxIncludedMicrophone", 1},
    {"ETestType", "Vx6xxMicrophoneInputXLR", 2},
    {"ETestType", "Vx6xxMicrophoneInputJack", 3},
    {"ETestType", "Vx6xxMicrophoneInputAddXLR", 4},
    {"ETestType", "Vx6xxMicrophoneInputAddJack", 5},
    {"ETestType", "Vx6xxHeadsetMicrophoneInput", 6},
    {"ETestType", "Vx6xxHeadsetHeadphoneOutput", 7},
    {"ETestType", "Vx6xxLineOutput", 8},
    {"ETestType", "Vx6xxGpio", 9},
    {"ETestType", "Vx604Speaker", 10},
    {"ETestType", "Vx604HeadsetMicrophoneInput", 11},
    {"ETestType", "Vx604HeadsetHeadphoneOutput", 12},
    {"ETestType", "Vx604Gpio", 13},
    {"ETestType", "Vx604LineRelay", 14},
    {"ETestType", "Vx604LineThdN", 15},
    {"ETestType", "Vx604LineFrequencyResponse", 16},
    {"ETestType", "Vx604AesRelay", 17},
    {"ETestType", "Vx604AesThdN", 18},
    {"ETestType", "Vx604DanteThdN", 19},
    {"ETestType", "Vx604Dect", 20},
    {"ETestType", "Vx601ThdN", 21},
    {"ETestType", "Vx601Gpio", 22},
    {"ETestType", "None", 23},
    {"ETestState", "NotStarted", 0},
    {"ETestState", "Preparation", 1},
    {"ETestState", "PreparationError", 2},
    {"ETestState", "InProgress", 3},
    {"ETestState", "Passed", 4},
    {"ETestState", "Error", 5},
    {"EDeviceDiagnosticState", "NotStarted", 0},
    {"EDeviceDiagnosticState", "InProcessCurrent", 1},
    {"EDeviceDiagnosticState", "InProcessAnother", 2},
};

TEST(DiagnosticEnumsQml, KeysAreReachedOnlyThroughTheirEnumeration)
{
    guitest::QmlViewHarness harness;
    // The import brings `DiagnosticEnums` into scope; the empty Item only gives the expressions a
    // context to run in.
    QQuickItem* root = harness.Load(QStringLiteral("import QtQuick\nimport admin.gui\nItem {}\n"));
    ASSERT_NE(root, nullptr);
    for (const DiagnosticEnumKey& key : kDiagnosticEnumKeys)
    {
        // The row {"ETestType", "Vx604Dect", 20} becomes `DiagnosticEnums.ETestType.Vx604Dect`.
        const QString scoped =
            QStringLiteral("DiagnosticEnums.%1.%2").arg(QLatin1String(key.enumeration), QLatin1String(key.key));
        SCOPED_TRACE(scoped.toStdString());
        const QVariant value = harness.Eval(root, scoped);
        // Compared as text because an invalid QVariant gives an empty string, which matches no
        // row; `toInt()` would turn it into 0 and pass for the first key of each enumeration.
        EXPECT_EQ(value.toString().toStdString(), std::to_string(key.value));
        // The comparison runs inside QML, so a key that is absent without its enumeration, as in
        // `DiagnosticEnums.None`, comes back as a plain true.
        const QString unscoped = QStringLiteral("DiagnosticEnums.%1 === undefined").arg(QLatin1String(key.key));
        EXPECT_TRUE(harness.Eval(root, unscoped).toBool()) << unscoped.toStdString();
    }
    // Checked after the loop, so that it covers the loading and every evaluation.
    EXPECT_TRUE(harness.Warnings().isEmpty()) << harness.Warnings().join(u'\n').toStdString();
}
} // namespace
