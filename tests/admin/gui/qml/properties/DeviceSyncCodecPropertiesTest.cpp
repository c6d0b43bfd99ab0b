// The synchronization page and the two codec parameter pages of one device,
// over real device objects whose edits go to a recording client: the
// resampler lists and load texts, which editors each kind of device may
// use, the preset selector and its editors, the clamping of the numeric
// fields when editing finishes, and that focus passing through a field
// that holds the codec's default writes nothing.

#include "DevicePanelInput.h"
#include "../aggregate/AggregateRig.h"

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace synccodectest
{
using aggregatetest::AggregateRig;
using devicepaneltest::Defaults;
using devicepaneltest::Prop;
using devicepaneltest::Retype;
using OrvAdmin::Ui::DeviceData;
using DeviceType = OrvanelCommon::Ui::DeviceType;
using Resampler = OrvanelCommon::Ui::AudioResamplerType;
using Codec = OrvanelCommon::Ui::AudioCodecType;

// The spelling "device: d0" matters beyond this page: the test without a device replaces exactly
// that text with "device: null". If the two drift apart, the replacement matches nothing and that
// page still asks for d0.
const QString kSyncPage = QStringLiteral(R"(
import QtQuick
import admin.gui

Item {
    width: 600
    height: 800
    SynchronizationProperties {
        objectName: "page"
        width: 560
        device: d0
    }
}
)");

// Both codec pages over the device `d0`, as the device panel binds them.
const QString kCodecPages = QStringLiteral(R"(
import QtQuick
import admin.gui

Column {
    width: 600
    OpusAudioCodecProperties {
        objectName: "opus"
        width: 560
        params: d0.opusAudioCodecParameters
        audioCodecPreset: d0.rtpAudioCodecPreset
    }
    CompressedPcmAudioCodecProperties {
        objectName: "pcm"
        width: 560
        params: d0.compressedPcmParams
        audioCodecPreset: d0.rtpAudioCodecPreset
    }
}
)");

// The search starts at the page and not at the root, because both codec pages have items of the
// same name, such as "presets" and "maxEncodedLength". Failures are only recorded and null is
// returned, so the calling test goes on. An item may be found while invisible; the version test
// depends on that for its hidden row.
QQuickItem* Item(AggregateRig& rig, const char* page, const char* name)
{
    QQuickItem* under = rig.harness.Find(QString::fromUtf8(page));
    EXPECT_NE(under, nullptr) << page;
    QQuickItem* item = under ? rig.FindShown(QString::fromUtf8(name), under) : nullptr;
    EXPECT_NE(item, nullptr) << page << "." << name;
    return item;
}

// Picks the entry of `value` in a combo box as the user does.
void Pick(AggregateRig& rig, QQuickItem* box, int value)
{
    // A combo box does not emit activated when its index is set from script, so the signal is
    // emitted by hand; without it the page's handler would not run and nothing would reach the
    // device. The argument is an entry's value and not its row: indexOfValue turns it into the
    // row.
    rig.harness.Eval(box, QStringLiteral("currentIndex = indexOfValue(%1); activated(currentIndex)").arg(value));
    rig.harness.Settle();
}

// Switch and resampler are set independently, so a device can hold a resampler while
// synchronization is off. The data is changed in place and returned by reference.
DeviceData& WithSync(DeviceData& data, bool on, Resampler type)
{
    data.syncEnabled = on;
    data.syncResamplerType = type;
    return data;
}

// Each device here stores ByPass, so what the page displays comes from the switch and the device
// kind and not from differing stored values. With the switch on, ByPass is not what the box
// displays: it falls back to the recommended entry, and the load text belongs to that entry.
TEST(DeviceSyncPropertiesTest, TheResamplerListAndTheLoadTextFollowTheSwitchAndTheDeviceKind)
{
    struct Case
    {
        const char* what;
        DeviceType type;
        bool on;
        // One entry stands for ByPass alone while the switch is off. With it on, the gateway gets
        // four entries and the other kinds tested get eight.
        int entries;
        const char* shown;
        const char* load;
        // This editor depends on both inputs: the Ingest device loses it when the switch is off,
        // while the SIP proxy and the desktop lack it even with the switch on.
        bool ptpEnabled;
    };
    const Case cases[] = {
        {"off", DeviceType::Ingest, false, 1, "ByPass", "None", false},
        {"on, the device keeps ByPass", DeviceType::Ingest, true, 8, "Bez6 (Recommended)", "Low", true},
        {"a gateway", DeviceType::VX604, true, 4, "Bez6 (Recommended)", "Low", true},
        {"a SIP proxy", DeviceType::SipProxy, true, 8, "Bez6 (Recommended)", "Low", false},
        {"a desktop", DeviceType::Desktop, true, 8, "Bez6 (Recommended)", "Low", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh rig per case makes the case's device the one that QML knows as d0.
        AggregateRig rig;
        rig.AddDevice(c.type, [&c](DeviceData& data) { WithSync(data, c.on, Resampler::ByPass); });
        rig.Show(kSyncPage);
        QQuickItem* box = Item(rig, "page", "syncResamplerType");
        EXPECT_EQ(Prop(box, "count"), std::to_string(c.entries));
        EXPECT_EQ(Prop(box, "displayText"), c.shown);
        EXPECT_EQ(Prop(box, "enabled"), c.on ? "true" : "false");
        EXPECT_EQ(Prop(Item(rig, "page", "cpuUsage"), "text"), c.load);
        // The switch itself stays usable in the off case too, otherwise synchronization could not
        // be turned on again from the page.
        EXPECT_EQ(Prop(Item(rig, "page", "syncEnabled"), "enabled"), "true");
        EXPECT_EQ(Prop(Item(rig, "page", "syncPtpEnabled"), "enabled"), c.ptpEnabled ? "true" : "false");
        EXPECT_EQ(rig.Text(QStringLiteral("d0.syncResamplerType")), std::to_string(int(Resampler::ByPass)))
            << "only shown";
        // Displaying a substitute for the stored ByPass must not count as an edit, or merely
        // opening the page would mark the device as changed.
        EXPECT_EQ(rig.Text(QStringLiteral("d0.modified")), "false");
    }

    // The loop above checks only how many entries a gateway gets; this part pins which ones and in
    // what order. The stored type is Lin, one of the four offered.
    AggregateRig rig;
    rig.AddDevice(DeviceType::VX604, [](DeviceData& data) { WithSync(data, true, Resampler::Lin); });
    rig.Show(kSyncPage);
    QQuickItem* box = Item(rig, "page", "syncResamplerType");
    std::vector<int> offered;
    for (int i = 0; i < 4; ++i)
        offered.push_back(rig.harness.Eval(box, QStringLiteral("valueAt(%1)").arg(i)).toInt());
    EXPECT_EQ(offered, (std::vector<int>{int(Resampler::Lin), int(Resampler::Bez2), int(Resampler::Bez3),
                                         int(Resampler::Bez6)}));
}

// Unlike the substitute entry of the test above, a pick by the user has to be written to the
// device and mark it modified.
TEST(DeviceSyncPropertiesTest, APickedResamplerGoesIntoTheDeviceWithItsLoad)
{
    AggregateRig rig;
    rig.AddDevice(DeviceType::Ingest, [](DeviceData& data) { WithSync(data, true, Resampler::ByPass); });
    rig.Show(kSyncPage);
    QQuickItem* box = Item(rig, "page", "syncResamplerType");
    // The order matters at the end: Bez6 is picked last, and the checks after the loop expect it
    // to come back when the switch is turned on again.
    const struct
    {
        Resampler type;
        const char* load;
    } picks[] = {{Resampler::Soxr, "Very high"}, {Resampler::Bez3f, "High"}, {Resampler::Bez6, "Low"}};
    for (const auto& pick : picks)
    {
        Pick(rig, box, int(pick.type));
        EXPECT_EQ(rig.Text(QStringLiteral("d0.syncResamplerType")), std::to_string(int(pick.type)));
        EXPECT_EQ(Prop(Item(rig, "page", "cpuUsage"), "text"), pick.load);
    }
    EXPECT_EQ(rig.Text(QStringLiteral("d0.modified")), "true");

    // Switching it off shows the one ByPass entry; back on, the device's.
    rig.Do(QStringLiteral("d0.syncEnabled = false"));
    EXPECT_EQ(Prop(box, "displayText"), "ByPass");
    EXPECT_EQ(Prop(Item(rig, "page", "cpuUsage"), "text"), "None");
    rig.Do(QStringLiteral("d0.syncEnabled = true"));
    EXPECT_EQ(Prop(box, "displayText"), "Bez6 (Recommended)");
    // ByPass was displayed while the switch was off but must not have been stored, so the last
    // picked type is still in the device.
    EXPECT_EQ(rig.Text(QStringLiteral("d0.syncResamplerType")), std::to_string(int(Resampler::Bez6)));
}

TEST(DeviceSyncPropertiesTest, HardwarePanelsAndTrunkPartnersKeepTheirClockSettings)
{
    using Adjust = std::function<void(DeviceData&)>;
    // The class is set only if the device's specific data holds the panel alternative; otherwise
    // get_if yields null and the data keeps its class. Synchronization is switched on in either
    // case.
    const auto emulator = [](DeviceData& data) {
        WithSync(data, true, Resampler::Bez6);
        if (auto* panel = std::get_if<OrvAdmin::Ui::Vx6xxPanelData>(&data.specific))
            panel->deviceClass = OrvanelCommon::Ui::Vx6xxDeviceClass::Emulator;
    };
    struct Case
    {
        const char* what;
        DeviceType type;
        // Further JSON members for the device. A non-empty text begins with a comma so that it can
        // continue an object already begun.
        std::wstring members;
        Adjust adjust;
        bool editable;
    };
    // Synchronization is on in all four cases, so a disabled editor is due to the kind or role of
    // the device and not to the switch. The two trunk cases differ in nothing but the role,
    // Partner or Master.
    const Case cases[] = {
        {"a hardware panel", DeviceType::VX612, L"", [](DeviceData& d) { WithSync(d, true, Resampler::Bez6); },
         false},
        {"a panel emulator", DeviceType::VX603, L",\"Vx603Specific\":{}", emulator, true},
        {"a trunk partner", DeviceType::Trunk, L",\"TrunkSpecific\":{\"Role\":\"Partner\"}",
         [](DeviceData& d) { WithSync(d, true, Resampler::Bez6); }, false},
        {"a trunk master", DeviceType::Trunk, L",\"TrunkSpecific\":{\"Role\":\"Master\"}",
         [](DeviceData& d) { WithSync(d, true, Resampler::Bez6); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AggregateRig rig;
        rig.AddDevice(c.type, c.adjust, c.members);
        rig.Show(kSyncPage);
        for (const char* editor : {"syncEnabled", "syncPtpEnabled", "syncResamplerType"})
            EXPECT_EQ(Prop(Item(rig, "page", editor), "enabled"), c.editable ? "true" : "false") << editor;
    }
}

// Version 0 marks the legacy device. The row keeps its text for version 2 as well, so only its
// visibility tells the two apart.
TEST(DeviceSyncPropertiesTest, OnlyALegacyDeviceShowsItsSynchronizationVersion)
{
    for (unsigned version : {0u, 2u})
    {
        AggregateRig rig;
        rig.AddDevice(DeviceType::Ingest, [version](DeviceData& data) { data.rtpSyncProtocolVersion = version; });
        rig.Show(kSyncPage);
        QQuickItem* row = Item(rig, "page", "rtpSyncVersion");
        // Item may return null after recording its failure, hence the test of the pointer before
        // it is used.
        EXPECT_EQ(row && row->isVisible(), version == 0) << version;
        EXPECT_EQ(Prop(row, "text"), "Legacy device type");
    }
}

TEST(DeviceSyncPropertiesTest, WithoutADeviceNothingCanBeSwitched)
{
    AggregateRig rig;
    // QString::replace changes the string it is called on, so it works on a copy and the constant
    // stays whole for the other tests. No device is added to this rig, so d0 must not remain in
    // the text.
    rig.Show(QString(kSyncPage).replace(QStringLiteral("device: d0"), QStringLiteral("device: null")));
    for (const char* editor : {"syncEnabled", "syncPtpEnabled", "syncResamplerType"})
        EXPECT_EQ(Prop(Item(rig, "page", editor), "enabled"), "false") << editor;
    EXPECT_EQ(Prop(Item(rig, "page", "cpuUsage"), "text"), "None");
    EXPECT_FALSE(Item(rig, "page", "rtpSyncVersion")->isVisible());
}


// A device of `type` on the newest RTP protocol with `codec` and its stored
// defaults, shown by both codec pages.
void ShowCodec(AggregateRig& rig, DeviceType type, Codec codec)
{
    // Version and codec are set before Defaults is called, because it is handed the same data and
    // should find both in place.
    rig.AddDevice(type, [codec](DeviceData& data) {
        data.protocolVersion = 5;
        data.audioCodecType = codec;
        data.codecParameters = Defaults(data, codec);
    });
    rig.Show(kCodecPages);
    // The tests start from the Default preset, which needs parameters that the device itself
    // recognizes as defaults. A failed ASSERT leaves only this function; the calling test
    // continues.
    ASSERT_EQ(rig.Text(QStringLiteral("d0.checkDefaultAudioCodecParameters(%1)").arg(int(codec))), "true");
}

// The page's selector and the device's preset are separate states. Picking Custom opens the
// editors while the device still holds preset 0 and is unmodified; the first changed parameter
// moves the device to preset 1.
TEST(DeviceCodecPropertiesTest, DefaultKeepsTheEditorsShutAndCustomOpensThemWithoutAChange)
{
    const struct
    {
        const char* page;
        Codec codec;
        DeviceType type;
        std::vector<const char*> editors;
    } cases[] = {
        {"pcm", Codec::CompressedPCM, DeviceType::VX604,
         {"pcmCodecType", "thresholdDb", "delayMs", "frameLengthMs", "maxEncodedLength"}},
        {"opus", Codec::OPUS, DeviceType::Desktop,
         {"appType", "bandwidth", "frameSize", "packetsLossPercents", "complexity", "dtx", "maxEncodedLength"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        AggregateRig rig;
        ShowCodec(rig, c.type, c.codec);
        QQuickItem* presets = Item(rig, c.page, "presets");
        EXPECT_EQ(Prop(presets, "displayText"), "Default");
        for (const char* editor : c.editors)
            EXPECT_EQ(Prop(Item(rig, c.page, editor), "enabled"), "false") << editor;
        // The value 1 is the Custom entry, the same number the device's preset takes after the
        // edit below.
        Pick(rig, presets, 1);
        EXPECT_EQ(Prop(Item(rig, c.page, "presets"), "displayText"), "Custom");
        for (const char* editor : c.editors)
            EXPECT_EQ(Prop(Item(rig, c.page, editor), "enabled"), "true") << editor;
        EXPECT_EQ(rig.Text(QStringLiteral("d0.modified")), "false");
        EXPECT_EQ(rig.Text(QStringLiteral("d0.rtpAudioCodecPreset")), "0");

        // A changed parameter makes the device's preset Custom; the page's
        // host restores the defaults on Default.
        Retype(rig, Item(rig, c.page, "maxEncodedLength"), QStringLiteral("1500"));
        EXPECT_EQ(rig.Text(QStringLiteral("d0.modified")), "true");
        EXPECT_EQ(rig.Text(QStringLiteral("d0.rtpAudioCodecPreset")), "1");
        EXPECT_EQ(Prop(Item(rig, c.page, "presets"), "displayText"), "Custom");
    }
}

// A value outside the range ends at the nearest bound: a frame length of 25 becomes 20, a
// threshold of -70 becomes -60 and a delay of 1500 is raised to 2000. An emptied frame length
// becomes 1. An encoded length of 1000 is raised to 1472, while 2000 is within the range and
// stays.
TEST(DeviceCodecPropertiesTest, NumericFieldsAreCorrectedIntoTheirRangesWhenEditingFinishes)
{
    const struct
    {
        const char* page;
        const char* field;
        const char* property;
        const char* typed;
        const char* shown;
        // Kept apart from the displayed text because the field formats its number: a delay
        // displayed as "2,000.00" is stored as 2000.
        const char* stored;
    } cases[] = {
        {"pcm", "frameLengthMs", "compressedPcmParams.frameLengthMs", "25", "20", "20"},
        {"pcm", "frameLengthMs", "compressedPcmParams.frameLengthMs", "", "1", "1"},
        {"pcm", "maxEncodedLength", "compressedPcmParams.maxEncodedLength", "1000", "1472", "1472"},
        {"pcm", "maxEncodedLength", "compressedPcmParams.maxEncodedLength", "2000", "2000", "2000"},
        {"pcm", "thresholdDb", "compressedPcmParams.thresholdDb", "-70", "-60.00", "-60"},
        {"pcm", "thresholdDb", "compressedPcmParams.thresholdDb", "-12.5", "-12.50", "-12.5"},
        {"pcm", "delayMs", "compressedPcmParams.delayMs", "1500", "2,000.00", "2000"},
        {"opus", "packetsLossPercents", "opusAudioCodecParameters.packetsLossPercents", "150", "100", "100"},
        {"opus", "maxEncodedLength", "opusAudioCodecParameters.maxEncodedLength", "20", "1472", "1472"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + " <- '" + c.typed + "'");
        AggregateRig rig;
        const bool opus = std::string(c.page) == "opus";
        ShowCodec(rig, opus ? DeviceType::Desktop : DeviceType::VX604, opus ? Codec::OPUS : Codec::CompressedPCM);
        // The editors are disabled under Default, so Custom has to be picked before anything is
        // typed.
        Pick(rig, Item(rig, c.page, "presets"), 1);
        QQuickItem* field = Item(rig, c.page, c.field);
        Retype(rig, field, QString::fromUtf8(c.typed));
        EXPECT_EQ(Prop(field, "text"), c.shown);
        EXPECT_EQ(rig.Text(QStringLiteral("d0.%1").arg(QString::fromUtf8(c.property))), c.stored);
    }
}

// Correcting a field whenever editing finishes would harm an untouched default: the PCM length
// 1432 would be raised to 1472, which would modify the device and turn its preset to Custom.
TEST(DeviceCodecPropertiesTest, FocusPassingThroughTheDefaultLengthWritesNothing)
{
    for (const char* page : {"pcm", "opus"})
    {
        SCOPED_TRACE(page);
        AggregateRig rig;
        const bool opus = std::string(page) == "opus";
        ShowCodec(rig, opus ? DeviceType::Desktop : DeviceType::VX604, opus ? Codec::OPUS : Codec::CompressedPCM);
        Pick(rig, Item(rig, page, "presets"), 1);
        QQuickItem* field = Item(rig, page, "maxEncodedLength");
        // Read before the field gets focus, so that it can be compared with the text afterwards.
        const std::string shown = Prop(field, "text");
        if (!opus)
        {
            EXPECT_EQ(shown, "1432") << "the compressed PCM default lies below the lowest length one may enter";
        }
        // Editing finishes in two ways without any typing: by Return, and by focus moving on to
        // the selector. Neither may write.
        rig.harness.Eval(field, QStringLiteral("forceActiveFocus()"));
        rig.harness.Key(Qt::Key_Return);
        rig.harness.Eval(Item(rig, page, "presets"), QStringLiteral("forceActiveFocus()"));
        rig.harness.Settle();
        EXPECT_EQ(Prop(field, "text"), shown);
        EXPECT_EQ(rig.Text(QStringLiteral("d0.modified")), "false");
        EXPECT_EQ(rig.Text(QStringLiteral("d0.rtpAudioCodecPreset")), "0");
    }
}

// Row and value differ by one: row 0 holds complexity 1 and row 9 holds 10.
TEST(DeviceCodecPropertiesTest, ComplexityRunsFromOneToTenAndADisabledOpusPageShutsItsSelector)
{
    AggregateRig rig;
    ShowCodec(rig, DeviceType::Desktop, Codec::OPUS);
    QQuickItem* complexity = Item(rig, "opus", "complexity");
    EXPECT_EQ(Prop(complexity, "count"), "10");
    EXPECT_EQ(rig.harness.Eval(complexity, QStringLiteral("valueAt(0)")).toInt(), 1);
    EXPECT_EQ(rig.harness.Eval(complexity, QStringLiteral("valueAt(9)")).toInt(), 10);
    // With Custom picked first, the editors are open, so finding them disabled below proves the
    // effect of the page's own state and not of the Default preset.
    Pick(rig, Item(rig, "opus", "presets"), 1);
    // In Qt Quick a disabled item disables its children too, which is how the selector, otherwise
    // usable under both presets, is shut.
    rig.harness.Find(QStringLiteral("opus"))->setProperty("enabled", false);
    rig.harness.Settle();
    for (const char* editor : {"presets", "appType", "dtx", "maxEncodedLength"})
        EXPECT_EQ(Prop(Item(rig, "opus", editor), "enabled"), "false") << editor;
}

// A device without codec parameters leaves the pages with null params. The fields must then be
// blank and disabled, while the preset selector stays enabled but displays nothing.
TEST(DeviceCodecPropertiesTest, WithoutParametersEveryEditorIsEmpty)
{
    AggregateRig rig;
    rig.AddDevice(DeviceType::Ingest);
    rig.Show(kCodecPages);
    ASSERT_EQ(rig.Text(QStringLiteral("d0.compressedPcmParams")), "null");
    for (const char* page : {"opus", "pcm"})
        for (const char* editor : {"presets", "maxEncodedLength"})
        {
            QQuickItem* item = Item(rig, page, editor);
            // A combo box exposes its current entry as displayText, a field its content as text,
            // so the property to read depends on the editor.
            EXPECT_EQ(Prop(item, std::string(editor) == "presets" ? "displayText" : "text"), "") << page << editor;
            EXPECT_EQ(Prop(item, "enabled"), std::string(editor) == "presets" ? "true" : "false") << page << editor;
        }
    // An index of -1 is a combo box with nothing selected; row 0 here would present a codec type
    // that the device does not have.
    EXPECT_EQ(Prop(Item(rig, "pcm", "pcmCodecType"), "currentIndex"), "-1");
    EXPECT_EQ(Prop(Item(rig, "opus", "appType"), "currentIndex"), "-1");
}
} // namespace synccodectest
