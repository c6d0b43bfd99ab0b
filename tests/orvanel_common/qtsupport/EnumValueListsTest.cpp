// Value lists of EnumConvert as QML gets them: every fixed list and every
// exclusion list against the enumeration's keys and the display texts, the
// caller-ordered lists, the operation-mode menu list with its separators,
// and fixed lists that follow a change of language.

#include "qtsupport/EnumConvert.h"
#include "qtsupport/EnumHelpers.h"
#include "qtsupport/EnumValueLists.h"
#include "QtTestApp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaEnum>
#include <QtCore/QTranslator>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace OrvanelCommon::Ui;

// Finds an enumeration by name in the meta-object of the namespace. An unknown name gives index -1
// and a failed check, but no abort, because ASSERT cannot be used in a function that returns a
// value. The caller then gets an invalid QMetaEnum with no keys.
QMetaEnum EnumByName(const char* name)
{
    const int index = OrvanelCommon::Ui::staticMetaObject.indexOfEnumerator(name);
    EXPECT_GE(index, 0) << name;
    return OrvanelCommon::Ui::staticMetaObject.enumerator(index);
}

class EnumValueListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_engine = qttest::MakeEngine();
        // The caller object offers two generic functions, so one fixture can reach each method by
        // its name. In list, apply spreads the array over the parameters and passes the singleton
        // as this; in texts, the named converter is run over a whole array in one call.
        m_scope = qttest::CreateFromQml(*m_engine, QStringLiteral(
            "import QtQml\nimport orvanel_common.gui as OrvCommonUi\n"
            "QtObject {\n"
            "  function list(method, args) { const c = OrvCommonUi.EnumConvert; return c[method].apply(c, args); }\n"
            "  function texts(method, values) { return values.map(v => OrvCommonUi.EnumConvert[method](v)); }\n"
            "}\n"));
        ASSERT_TRUE(m_scope);
    }

    // Functions written in QML are invoked with QVariant parameters and a QVariant result, so the
    // method name and the arguments are wrapped. args holds the arguments themselves: an exclusion
    // list has to be one element of it, or its numbers would arrive as separate arguments.
    QVariantList List(const char* method, const QVariantList& args = {})
    {
        QVariant result;
        EXPECT_TRUE(QMetaObject::invokeMethod(m_scope.get(), "list", Q_RETURN_ARG(QVariant, result),
                                              Q_ARG(QVariant, QString::fromLatin1(method)), Q_ARG(QVariant, args)));
        return result.toList();
    }

    // Returns one text per value, in the order of values, through the same converter that QML code
    // would call.
    QStringList Texts(const char* method, const QVariantList& values)
    {
        QVariant result;
        EXPECT_TRUE(QMetaObject::invokeMethod(m_scope.get(), "texts", Q_RETURN_ARG(QVariant, result),
                                              Q_ARG(QVariant, QString::fromLatin1(method)), Q_ARG(QVariant, values)));
        return result.toStringList();
    }

    QVariant Eval(const QString& expression) { return qttest::Evaluate(*m_engine, m_scope.get(), expression); }

    // What a list built by the rule must hold: the enumeration's keys in
    // declaration order less `excluded`, each with its display text.
    void ExpectListOf(const QVariantList& list, const char* enumeration, const std::set<int>& excluded,
                      const char* textMethod, const std::string& context)
    {
        // The expectation is derived from the enumeration itself, so a value added there is
        // expected in the list without a change here, unless the caller excludes it.
        const QMetaEnum meta = EnumByName(enumeration);
        QVariantList values;
        for (int i = 0; i < meta.keyCount(); ++i)
        {
            // Exclusion goes by value and not by position: {-1, 7} takes out the keys whose values
            // are -1 and 7, wherever they are declared.
            if (excluded.count(meta.value(i)) == 0)
                values.append(meta.value(i));
        }
        const QStringList texts = Texts(textMethod, values);
        // The sizes must agree before the loop uses one index for both lists. This ASSERT leaves
        // only the helper; the calling test goes on.
        ASSERT_EQ(list.size(), values.size()) << context;
        for (qsizetype i = 0; i < list.size(); ++i)
        {
            const QVariantMap entry = list[i].toMap();
            // Keys come sorted from the map. The lists of EnumConvert carry exactly these two,
            // without the server name that EnumTranslator adds.
            EXPECT_EQ(entry.keys(), (QStringList{"number", "string"})) << context;
            EXPECT_EQ(entry.value("number").toInt(), values[i].toInt()) << context << " entry " << i;
            // value(i) gives an empty string if fewer texts came back than expected, where the
            // index operator would be out of range.
            EXPECT_EQ(entry.value("string").toString(), texts.value(i)) << context << " entry " << i;
        }
    }

    // The order matters for destruction: the scope object has to go before the engine it was
    // created in.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_scope;
};

// One fixed list and what it must hold. ExpectListOf follows the enumeration, so a value added to
// both enumeration and list would pass it. The count and the first and last key are written out
// here to make such a change show up.
struct FixedRow
{
    const char* method;
    const char* enumeration;
    const char* textMethod;
    std::vector<const char*> leftOut; // keys
    // Entries after leaving out: IntercomOperationMode has 19 keys, and without Undefined and Any
    // 17 remain.
    int count;
    const char* first;
    const char* last;
};

// The table drives a single test. A new fixed list needs a row here and a higher row count in that
// test. The left-out keys are values the list must not offer although the enumeration has them.
const std::vector<FixedRow>& FixedRows()
{
    static const std::vector<FixedRow> rows = {
        {"getAllStreamingProtocols", "StreamingProtocol", "streamingProtocolToStr", {}, 2, "RtpOverUdp", "RtpOverTcp"},
        {"getAllSipSecondLineActions", "CallActionOnBusyAbonent", "callActionOnBusyAbonentToStr", {}, 2, "Join", "Reject"},
        {"getAllDectCtrlTypes", "DectCtrlType", "dectCtrlTypeToStr", {}, 3, "DECT_606", "DECT_606M2"},
        {"getAllIntercomOperationModes", "IntercomOperationMode", "intercomOperationModeToStr", {"Undefined", "Any"}, 17, "Vox", "IndependentTapDialog"},
        {"getAllIntercomRoles", "IntercomRole", "intercomRoleToStr", {}, 12, "Default", "InGroupMaster"},
        {"getAllIntercomTapModes", "IntercomTapMode", "intercomTapModeToStr", {}, 5, "TapIn", "TapDevice"},
        {"getAllServiceTapModes", "ServiceTapMode", "serviceTapModeToStr", {}, 5, "Disabled", "TapDevice"},
        {"getAllIntercomVoxModes", "IntercomVoxMode", "intercomVoxModeToStr", {}, 6, "OffSpeak", "TapDialog"},
        {"getAllFreeChannelSlotTypes", "EFreeChannelSlotType", "eFreeChannelTypeToStr", {}, 3, "Permanent", "Invisible"},
        {"getAllIntercomSpeakControlModes", "IntercomSpeakControlMode", "intercomSpeakControlModeToStr", {"Unavailable"}, 3, "Auto", "Hold"},
        {"getAllIntercomStateControlModes", "IntercomStateControlMode", "intercomStateControlModeToStr", {}, 2, "Classic", "Cycle"},
        {"getAllLanguages", "UiLanguage", "interfaceLanguageToStr", {}, 2, "en_US", "ru_RU"},
        {"getAllNoiseReductionLevel", "NoiseReductionLevel", "noiseReductionLevelToStr", {}, 4, "Low", "VeryHigh"},
        {"getAllUserRoles", "UserRole", "userRoleToStr", {}, 4, "Abonent", "Admin"},
        {"getAllPageSwitchingModes", "EPageSwitchingMode", "pageSwitchingModeToStr", {}, 3, "Cycle", "Combined"},
        {"getAllIsolatedPageModes", "EVx6xxIsolatedPageMode", "isolatedPageModeToStr", {}, 3, "None", "SwitchPartnerIgnoringStateInConnections"},
        // DuplicateDelete has no text and no server value: not offered.
        {"getAllStretchBufferTypes", "StretchBufferType", "stretchBufferTypeToStr", {"DuplicateDelete"}, 4, "Default", "Bypass"},
        {"getAllUserValues", "UserValue", "userValueToStr", {}, 3, "Undefined", "True"},
        {"getAllEncodings", "AudioCodecType", "audioCodecTypeToStr", {"Undefined"}, 6, "PCM16Fixed", "CompressedPCM"},
        {"getAllSourceTransmissionModes", "SourceTransmissionMode", "SourceTransmissionModeToStr", {}, 2, "Default", "ToAll"},
        {"getAllTelHybridConferenceModes", "TelHybridConferenceMode", "telHybridConferenceModeToStr", {}, 2, "Off", "On"},
        {"getAllTelHybridCallAutoHangups", "TelephoneHybridCallAutoHangup", "telHybridCallAutoHangupToStr", {}, 2, "Off", "On"},
        {"getAllTelHybridAirSwitchModes", "TelephoneHybridAirSwitchMode", "telephoneHybridAirSwitchModeToStr", {}, 2, "Manual", "Auto"},
        {"getAllAutomationTypes", "AutomatonType", "automatonTypeToStr", {}, 2, "Full", "ConditionOperated"},
        {"getAllAudioResamplerTypes", "AudioResamplerType", "audioResamplerTypeToStr", {}, 9, "ByPass", "Soxr"},
        {"getAllOpusAppTypes", "OpusAppType", "opusAppTypeToStr", {}, 3, "Voip", "RestrictedDelay"},
        {"getAllOpusFrameSizes", "OpusFrameSize", "opusFrameSizeToStr", {}, 10, "MS_2_5", "Default"},
        {"getAllOpusBandwidths", "OpusBandwidth", "opusBandwidthToStr", {}, 5, "NB", "FB"},
        {"getAllIncomingConnectionIndication", "EIncomingConnectionIndication", "incomingConnectionIndicationToStr", {}, 3, "FlashingScreen", "Off"},
        {"getAllVx604BoardTypes", "Vx604BoardType", "vx604BoardTypeToStr", {}, 7, "None", "MIC"},
        {"getAllTrunkRoles", "TrunkRole", "trunkRoleToStr", {"Unknown"}, 2, "Master", "Partner"},
        {"getAllAudioSpectrumAnalyzerWindowTypes", "AudioSpectrumAnalyzerWindowType", "audioSpectrumAnalyzerWindowTypeToStr", {"MaxType"}, 10, "NotUsed", "FlatTop"},
        {"getAllTrunkOperationModes", "TrunkOperationMode", "trunkOperationModeToStr", {}, 2, "Conference", "Proxy"},
        {"getAllDbgLevels", "DbgLevel", "dbgLevelToStr", {"NoLevel"}, 6, "ErrorsOnly", "Everything"},
        {"getAllVx604MicBoardGainAdjustingMode", "Vx604MicBoardGainAdjustingMode", "vx604MicBoardGainAdjustingModeToStr", {}, 2, "ImmediateGainUpdate", "ZeroCrossingGainUpdate"},
        {"getAllCommutatorTapControlModes", "CommutatorTapControlMode", "commutatorTapControlModeToStr", {}, 3, "Auto", "Hold"},
        {"getAllQtQuickBackend", "QtQuickBackend", "qtQuickBackendToStr", {}, 5, "Default", "Direct3D12"},
        {"getAllWindowBehavior", "WindowBehavior", "windowBehaviorToStr", {}, 3, "Ordinary", "StaysOnTop"},
    };
    return rows;
}

// Turns a key into its number. The ok flag is needed because keyToValue answers -1 for an unknown
// key, and -1 is also a real value: ByPass of AudioResamplerType.
int ValueOf(const char* enumeration, const char* key)
{
    bool ok = false;
    const int value = EnumByName(enumeration).keyToValue(key, &ok);
    EXPECT_TRUE(ok) << enumeration << "::" << key;
    return value;
}
} // namespace

TEST_F(EnumValueListsTest, EveryFixedListIsItsEnumerationLessTheLeftOutValues)
{
    // Pins the number of rows, so a row lost from the table is noticed and not just left untested.
    ASSERT_EQ(FixedRows().size(), 38u);
    for (const FixedRow& row : FixedRows())
    {
        // Keys are turned into numbers first, as ExpectListOf and the loop below compare numbers.
        std::set<int> leftOut;
        for (const char* key : row.leftOut)
            leftOut.insert(ValueOf(row.enumeration, key));
        const QVariantList list = List(row.method);
        ExpectListOf(list, row.enumeration, leftOut, row.textMethod, row.method);
        // Fatal, because first() and last() below must not be called on an empty list, and
        // ExpectListOf may have returned early without stopping this test.
        ASSERT_EQ(list.size(), row.count) << row.method;
        EXPECT_EQ(list.first().toMap().value("number").toInt(), ValueOf(row.enumeration, row.first)) << row.method;
        EXPECT_EQ(list.last().toMap().value("number").toInt(), ValueOf(row.enumeration, row.last)) << row.method;
        for (const QVariant& entry : list)
        {
            EXPECT_EQ(leftOut.count(entry.toMap().value("number").toInt()), 0u) << row.method;
        }
    }
    // Signed values keep their sign.
    EXPECT_EQ(List("getAllAudioResamplerTypes").first().toMap().value("number").toInt(), -1);
}

// Runs each method twice, with the numbers of its row and with an empty list. Unlike the fixed
// lists, these leave out nothing by themselves.
TEST_F(EnumValueListsTest, ExclusionListsLeaveOutOnlyWhatTheCallerNames)
{
    struct Row
    {
        const char* method;
        const char* enumeration;
        const char* textMethod;
        // Numbers are given raw, as a caller could pass them. For DeviceType {1, 1, 22, 999} takes
        // out two entries: the second 1 adds nothing and 999 matches no value, so 23 of 25 remain.
        QVariantList excluded; // may hold duplicates and numbers of no value
        bool sorted;
        // True where the method is also called without an argument; that must give the same list
        // as an empty exclusion.
        bool hasNoArgumentForm;
    };
    const Row rows[] = {
        {"getDeviceTypesExcept", "DeviceType", "deviceTypeToStr", {1, 1, 22, 999}, false, true},
        {"getDeviceTypesSortedExcept", "DeviceType", "deviceTypeToStr", {0, 15, 1, 2, 18, 19, 20, 21, 22}, true, true},
        {"getServerRedundancyStatesExcept", "ServerRedundancyState", "serverStateToStr", {1, -5}, false, true},
        {"getDeviceConnectionStatesExcept", "DeviceConnectionState", "deviceConnectionStateToStr", {0}, false, true},
        {"getDeviceConnectionStatesSortedExcept", "DeviceConnectionState", "deviceConnectionStateToStr", {7}, true, true},
        {"getAudioResamplerTypesExcept", "AudioResamplerType", "audioResamplerTypeToStr", {-1, 7}, false, true},
        {"getFreeChannelSlotTypesExcept", "EFreeChannelSlotType", "eFreeChannelTypeToStr", {2}, false, true},
        {"getEncodingsExcept", "AudioCodecType", "audioCodecTypeToStr", {27, 28}, false, false},
        {"getOpusAppTypesExcept", "OpusAppType", "opusAppTypeToStr", {2049}, false, false},
        {"getOpusFrameSizesExcept", "OpusFrameSize", "opusFrameSizeToStr", {0, 8}, false, false},
        {"getOpusBandwidthsExcept", "OpusBandwidth", "opusBandwidthToStr", {1105, 1105}, false, false},
        {"getStreamingProtocolsExcept", "StreamingProtocol", "streamingProtocolToStr", {1}, false, true},
    };
    for (const Row& row : rows)
    {
        // The set folds duplicates, which gives the expected outcome of a repeated number: left
        // out once, with no further effect.
        std::set<int> excluded;
        for (const QVariant& v : row.excluded)
            excluded.insert(v.toInt());
        // No row has an empty exclusion list, so an empty argument always marks the second pass.
        for (const QVariantList& argument : {row.excluded, QVariantList{}})
        {
            const std::set<int> expectedOut = argument.isEmpty() ? std::set<int>{} : excluded;
            // The extra QVariant keeps the list together as one argument. Without it the
            // exclusions would be spread over the parameters of the method.
            QVariantList list = List(row.method, {QVariant(argument)});
            // Sorted lists are checked in two steps, and the order of the steps matters: first the
            // order by text, then the contents after putting the list back into value order, which
            // destroys the text order. Equal lowered texts are allowed to stand side by side.
            if (row.sorted)
            {
                // The text order: ascending by the lowered text.
                for (qsizetype i = 1; i < list.size(); ++i)
                    EXPECT_LE(QString::compare(list[i - 1].toMap().value("string").toString().toLower(),
                                               list[i].toMap().value("string").toString().toLower()),
                              0)
                        << row.method;
                // The same entries as the unsorted rule gives.
                std::stable_sort(list.begin(), list.end(), [](const QVariant& a, const QVariant& b) {
                    // Ordering by number makes the list comparable with the keys in declaration
                    // order, so the same helper serves sorted and unsorted methods.
                    return a.toMap().value("number").toInt() < b.toMap().value("number").toInt();
                });
                // Declaration order is value order in both sorted enumerations.
                ExpectListOf(list, row.enumeration, expectedOut, row.textMethod, row.method);
            }
            else
            {
                ExpectListOf(list, row.enumeration, expectedOut, row.textMethod, row.method);
            }
            if (row.hasNoArgumentForm && argument.isEmpty())
            {
                EXPECT_EQ(List(row.method), List(row.method, {QVariant(argument)})) << row.method;
            }
        }
    }
    // Nine distinct numbers out of 25 leave 16.
    EXPECT_EQ(List("getDeviceTypesSortedExcept", {QVariant(QVariantList{0, 15, 1, 2, 18, 19, 20, 21, 22})}).size(), 16);
    const QVariantList encodings = List("getEncodingsExcept", {QVariant(QVariantList{})});
    // Seven entries, one more than getAllEncodings has: with an empty exclusion the Undefined
    // value is offered as well, which the fixed list leaves out.
    ASSERT_EQ(encodings.size(), 7);
    EXPECT_EQ(encodings.first().toMap().value("number").toInt(), 0);
    // Device types run from 0 to 24 without a gap, so these 25 numbers exclude all of them and the
    // result must be empty.
    QVariantList everyDeviceType;
    for (int v = 0; v <= 24; ++v)
        everyDeviceType.append(v);
    EXPECT_TRUE(List("getDeviceTypesExcept", {QVariant(everyDeviceType)}).isEmpty());
}

// The other tests pass numbers from C++. Here the arrays are written in QML with enumerators of
// Enums, the way an interface file would do it.
TEST_F(EnumValueListsTest, QmlPassesEnumerationValuesAsArrays)
{
    const QVariantList devices =
        Eval(QStringLiteral("OrvCommonUi.EnumConvert.getDeviceTypesExcept([OrvCommonUi.Enums.DeviceType.VX604])")).toList();
    // Asserted because fixed positions are read next: 25 types less one.
    ASSERT_EQ(devices.size(), 24);
    EXPECT_EQ(devices[0].toMap().value("number").toInt(), 0);
    EXPECT_EQ(devices[1].toMap().value("number").toInt(), 2); // VX604 (1) left out
    // This method takes the values to show, not the ones to leave out. It keeps the caller's order
    // and duplicates: Speak, Off, Speak gives 3, 1, 3.
    const QVariantList states = Eval(QStringLiteral(
        "OrvCommonUi.EnumConvert.getIntercomConnectionStates([OrvCommonUi.Enums.IntercomConnectionState.Speak, "
        "OrvCommonUi.Enums.IntercomConnectionState.Off, OrvCommonUi.Enums.IntercomConnectionState.Speak])")).toList();
    ASSERT_EQ(states.size(), 3);
    EXPECT_EQ(states[0].toMap(), (QVariantMap{{"number", 3}, {"string", "Speak"}}));
    EXPECT_EQ(states[1].toMap(), (QVariantMap{{"number", 1}, {"string", "Off"}}));
    EXPECT_EQ(states[2], states[0]);
    // An unknown number is kept here, with an empty text, whereas an exclusion list ignores it.
    // The result therefore has as many entries as the caller passed.
    const QVariantList vox = Eval(QStringLiteral(
        "OrvCommonUi.EnumConvert.getIntercomVoxModes([OrvCommonUi.Enums.IntercomVoxMode.TapDialog, 42])")).toList();
    ASSERT_EQ(vox.size(), 2);
    EXPECT_EQ(vox[0].toMap(), (QVariantMap{{"number", 5}, {"string", "Tap-Dialog"}}));
    EXPECT_EQ(vox[1].toMap(), (QVariantMap{{"number", 42}, {"string", ""}}));
    // A caller that changes its copy changes no later answer.
    EXPECT_EQ(Eval(QStringLiteral("(function() { const c = OrvCommonUi.EnumConvert; const l = c.getAllTrunkRoles();"
                                  " l.push({number: 9, string: 'All'}); return c.getAllTrunkRoles().length; })()"))
                  .toInt(),
              2);
}

// Checks the grouped menu list with literal English texts. A comment is added to the first mode of
// its kind only, and separators stand between groups.
TEST_F(EnumValueListsTest, OperationModeMenuListGroupsModesUnderTheirComment)
{
    using M = IntercomOperationMode;
    const std::vector<M> modes = {M::Vox,         M::ListenTap, M::ListenTapDialog, M::OffTapDialog, M::OffListenDialog,
                                  M::OffListen,   M::ForcedOff, M::ForcedListen,    M::ForcedDialog};
    QVariantList modeNumbers;
    for (const M mode : modes)
        modeNumbers.append(static_cast<int>(mode));
    // The en dash with a blank on each side that joins a mode's text and its comment.
    // RandomListsNeverStartEndOrDoubleASeparator counts comments by the same characters.
    const QString dash = QStringLiteral(" \u2013 ");
    struct Expected
    {
        int number;
        QString text;
    };
    // A marker used only in the table below. The real separator entry has an empty text and is
    // known by its delegateRole, so the loop checks it in a branch of its own.
    const QString separator = QStringLiteral("<sep>");
    // Nine modes and four separators. The mode 7 opens the group "Mutable" and carries the
    // comment, so 8 shows just "Listen (M)"; 13 and 16 do the same for "Forced". No separator
    // stands before 5, although it is the first with a comment. Separators have the number -1.
    const std::vector<Expected> expected = {
        {2, "VOX"},
        {3, "Tap"},
        {5, "Dialog (T)" + dash + "with Tap"},
        {-1, separator},
        {6, "Dialog (MT)" + dash + "Mutable with Tap"},
        {-1, separator},
        {7, "Dialog (M)" + dash + "Mutable"},
        {8, "Listen (M)"},
        {-1, separator},
        {12, "Off"},
        {-1, separator},
        {13, "Listen (F)" + dash + "Forced"},
        {16, "Dialog (F)"},
    };
    const QVariantList withSeparators = List("getIntercomOperationModesWithComments", {QVariant(modeNumbers), true});
    // 9 items + 4 separators = 13; fatal, since the loop reads the list at each position of the
    // table.
    ASSERT_EQ(withSeparators.size(), 13);
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const QVariantMap entry = withSeparators[static_cast<qsizetype>(i)].toMap();
        EXPECT_EQ(entry.value("number").toInt(), expected[i].number) << i;
        if (expected[i].text == separator)
        {
            EXPECT_EQ(entry.value("delegateRole").toString(), "separator") << i;
            EXPECT_EQ(entry.value("string").toString(), "") << i;
        }
        else
        {
            EXPECT_EQ(entry.value("delegateRole").toString(), "item") << i;
            EXPECT_EQ(entry.value("string").toString(), expected[i].text) << i;
        }
    }
    // Without separators: the nine items with the same texts.
    for (const QVariantList& items : {List("getIntercomOperationModesWithComments", {QVariant(modeNumbers), false}),
                                      List("getIntercomOperationModesWithComments", {QVariant(modeNumbers)})})
    {
        // The expected list is the one above with the separators taken out. Whole maps are
        // compared, so leaving out separators may change neither number, text nor delegateRole.
        // Both ways of asking for it are covered: false as the second argument, and no second
        // argument.
        QVariantList expectedItems;
        for (const QVariant& entry : withSeparators)
        {
            if (entry.toMap().value("delegateRole") == "item")
            {
                expectedItems.append(entry);
            }
        }
        ASSERT_EQ(items.size(), 9);
        EXPECT_EQ(items, expectedItems);
    }
    // No modes means no entries, not even a separator.
    EXPECT_TRUE(List("getIntercomOperationModesWithComments", {QVariant(QVariantList{}), true}).isEmpty());
    EXPECT_EQ(List("getIntercomOperationModesWithComments", {QVariant(QVariantList{12}), true}).size(), 1);
    // The comment depends on the list and not on the mode: here 8 is the first of its kind and
    // gets "Mutable", which 7 carried above, while 9 follows without it. Both share a group, so
    // there are two entries and no separator.
    const QVariantList mutables = List("getIntercomOperationModesWithComments", {QVariant(QVariantList{8, 9}), true});
    ASSERT_EQ(mutables.size(), 2);
    EXPECT_EQ(mutables[0].toMap().value("string").toString(), "Listen (M)" + dash + "Mutable");
    EXPECT_EQ(mutables[1].toMap().value("string").toString(), "Speak (M)");
}

TEST(OperationModeMenuList, RandomListsNeverStartEndOrDoubleASeparator)
{
    // A fixed seed makes the generator give the same numbers in each run, so a failure can be
    // repeated; the run number in the message tells which list it was.
    std::mt19937 random(20261214);
    // Length 0 is included, so the empty list is among the cases.
    std::uniform_int_distribution<int> length(0, 14);
    std::uniform_int_distribution<int> mode(0, 20); // 19 and 20 lie outside
    for (int run = 0; run < 1000; ++run)
    {
        std::vector<IntercomOperationMode> modes(static_cast<std::size_t>(length(random)));
        for (IntercomOperationMode& m : modes)
            m = static_cast<IntercomOperationMode>(mode(random));
        // The native function is called directly, so this test needs neither engine nor fixture.
        const QVariantList list = OperationModesWithComments(modes, true);
        std::size_t items = 0;
        // Starting with true lets a single check cover two rules: a separator at the first place
        // fails just like one that follows another separator.
        bool previousSeparator = true; // a separator may not come first
        for (const QVariant& v : list)
        {
            const bool separator = v.toMap().value("delegateRole") == "separator";
            ASSERT_FALSE(separator && previousSeparator) << "run " << run;
            previousSeparator = separator;
            items += separator ? 0 : 1;
        }
        // After the loop the flag tells whether the last entry was a separator. An empty list
        // leaves it at its starting value true, which is why that case is exempt.
        ASSERT_FALSE(!list.isEmpty() && previousSeparator) << "run " << run;
        // Each mode must give exactly one item, repeated modes and the numbers 19 and 20 included.
        ASSERT_EQ(items, modes.size()) << "run " << run;
        // Each comment is carried once, by the first mode of its kind.
        int commented = 0;
        // A comment is recognised by the en dash between blanks, so this count holds only while no
        // mode's own text contains that sequence.
        for (const QVariant& v : list)
            commented += v.toMap().value("string").toString().contains(QStringLiteral(" \u2013 ")) ? 1 : 0;
        std::set<int> kinds;
        for (const IntercomOperationMode m : modes)
        {
            // Kind 0 means that the mode has no comment. The others are collected in a set, so 8
            // and 9 together count as one kind and the list must show one comment for them.
            const int kind = static_cast<int>(OperationModeComment(m));
            if (kind != 0)
                kinds.insert(kind);
        }
        ASSERT_EQ(static_cast<std::size_t>(commented), kinds.size()) << "run " << run;
    }
}

// The number of each entry is its starting position, so the numbers after sorting show where each
// one went.
TEST(SortByText, LowerCasedCodeUnitOrderKeepsEqualTextsInPlace)
{
    QVariantList list = {ValueListEntry(0, "beta"), ValueListEntry(1, "Alpha"), ValueListEntry(2, "ALPHA"),
                         ValueListEntry(3, QString::fromUtf8("ёж")), ValueListEntry(4, QString::fromUtf8("Яма")),
                         ValueListEntry(5, "9"), ValueListEntry(6, "alpha")};
    // Sorts the list in place by lowered text: "9", then "alpha" three times, "beta", "яма" and
    // "ёж". In code units я is U+044F and ё is U+0451, which is why ё comes last here, unlike in
    // the Russian alphabet. The equal texts keep the order 1, 2, 6, so the sort has to be stable.
    SortByText(list);
    QList<int> order;
    for (const QVariant& entry : list)
        order.append(entry.toMap().value("number").toInt());
    // Digits and Latin before Cyrillic, "ё" after "я"; the three "alpha" in
    // their first order.
    EXPECT_EQ(order, (QList<int>{5, 1, 2, 6, 0, 4, 3}));
}

TEST_F(EnumValueListsTest, FixedListsFollowALanguageChange)
{
    const QString englishRole = List("getAllIntercomRoles").first().toMap().value("string").toString();
    // Makes sure the test starts in English, with no translator left behind by another test.
    ASSERT_EQ(englishRole, "Participant");
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/orvanel/common/translations/ru_RU.qm")));
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    // Asked for after the installation, from the shared native instance, so it gives the Russian
    // text that the list in QML has to match.
    const QString russianRole = EnumConvert::Shared().intercomRoleToStr(IntercomRole::Default);
    // If the text had not changed, the next check would pass without showing anything, so the test
    // stops here in that case.
    ASSERT_NE(russianRole, englishRole);
    EXPECT_EQ(List("getAllIntercomRoles").first().toMap().value("string").toString(), russianRole);
    // Other tests here compare literal English texts, so the translator must not stay installed.
    ASSERT_TRUE(QCoreApplication::removeTranslator(&translator));
    // The way back counts as a change too: a list that kept its Russian texts would fail here.
    EXPECT_EQ(List("getAllIntercomRoles").first().toMap().value("string").toString(), englishRole);
}
