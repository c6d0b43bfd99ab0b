// The device pieces of the single-object panel over real device objects
// whose edits go to a recording client: the receive-buffer bounds, that the
// buffers are corrected only after this panel's own edits, the encoding
// list and its default parameters, the streaming protocols, the
// synchronization group, the error row, the locked partner title, the
// enabled box, and every device type shown without a QML warning.

#include "DevicePanelInput.h"
#include "../aggregate/AggregateRig.h"

#include <QtCore/QMetaEnum>

#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

namespace devcomponentstest
{
using aggregatetest::AggregateRig;
using devicepaneltest::Defaults;
using devicepaneltest::Prop;
using devicepaneltest::Retype;
using OrvAdmin::Ui::DeviceData;
using DeviceType = OrvanelCommon::Ui::DeviceType;
using Codec = OrvanelCommon::Ui::AudioCodecType;
using Adjust = std::function<void(DeviceData&)>;

// The one page this file's tests load: three pieces of the device panel stacked in a column, all
// bound to `d0`, the first device added to the rig. A test therefore adds its device before it
// shows the page. With `abonent` null, the VOX piece edits the device's own levels, which is why
// those checks read `d0.signalActivationLevel`.
const QString kDevicePieces = QStringLiteral(R"(
import QtQuick
import admin.gui

Column {
    width: 600
    DevicePropertiesComponents.CommonProperties {
        objectName: "common"
        width: 560
        device: d0
    }
    DevicePropertiesComponents.Vox {
        objectName: "vox"
        width: 560
        device: d0
        abonent: null
    }
    DevicePropertiesComponents.Audio {
        objectName: "audio"
        width: 560
        device: d0
    }
}
)");

// Finds a field, box or group by its object name. Hidden items are found too, so a test that cares
// about visibility asks `isVisible()` itself. A missing item is recorded as a failure and returned
// as null, which `Prop` turns into "<no item>"; a caller that dereferences the result counts on
// the item existing.
QQuickItem* Piece(AggregateRig& rig, const char* name)
{
    QQuickItem* item = rig.FindShown(QString::fromUtf8(name));
    EXPECT_NE(item, nullptr) << name;
    return item;
}

// Builds the change that gives a device its starting buffers: `frame` is the L, `delay` the A of
// the bounds in the comments below, and `delayMax` the maximum. With `own` false the numbers are
// still stored, but the panel shows the default fields in place of the editable ones.
Adjust Buffers(bool own, unsigned frame, unsigned delay, unsigned delayMax)
{
    // Captured by value, since the returned function runs after the parameters are gone.
    return [=](DeviceData& data) {
        data.useOwnRtpQueueParams = own;
        data.rtpAudioDataLength = frame;
        data.rtpQueueParams.recvDelay = delay;
        data.rtpQueueParams.recvDelayMax = delayMax;
    };
}

// Types one value into one buffer field and reads back what the device holds after editing
// finishes. Every case starts at L = 20, A = 100 and a maximum of 300, so the expected numbers
// follow from these: the average may reach Q - 2L = 9999 - 40 = 9959, a desktop's average starts
// at 2L + 1 = 41 and its maximum at A + 2L = 140, while a SIP proxy's maximum starts at 2A = 200.
TEST(DevicePropertiesComponentsTest, TheReceiveBufferBoundsFollowTheFrameLengthTheQueueAndTheType)
{
    struct Case
    {
        const char* what;
        // The type decides both the lower bounds and Q. The VX-612 case expects 160 = Q - 2L,
        // which gives Q = 200, ten times a frame of 20.
        DeviceType type;
        // Serves twice: as the object name of the field to type into and as the name of the device
        // property read back.
        const char* field;
        // An empty text counts as an entry below the range, so the SIP proxy's emptied average
        // ends at its lower bound of 60.
        const char* typed;
        const char* stored;
    };
    // L = 20, Q = 9999 outside the VX-6xx panels (10 times their longest
    // frame there); a SIP proxy's server gives no delays here: 60 and 120.
    const Case cases[] = {
        {"SIP proxy average below its server's", DeviceType::SipProxy, "recvDelay", "30", "60"},
        {"SIP proxy average at the top", DeviceType::SipProxy, "recvDelay", "99999", "9959"},
        {"SIP proxy average emptied", DeviceType::SipProxy, "recvDelay", "", "60"},
        {"SIP proxy maximum below twice the average", DeviceType::SipProxy, "recvDelayMax", "130", "200"},
        {"desktop average below 2L + 1", DeviceType::Desktop, "recvDelay", "30", "41"},
        {"desktop maximum below A + 2L", DeviceType::Desktop, "recvDelayMax", "50", "140"},
        {"desktop maximum above Q", DeviceType::Desktop, "recvDelayMax", "99999", "9999"},
        {"panel average above Q - 2L", DeviceType::VX612, "recvDelay", "190", "160"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AggregateRig rig;
        // A new rig and device for each case, so a value corrected in one case cannot shift the
        // bounds of the next.
        rig.AddDevice(c.type, Buffers(true, 20, 100, 300));
        rig.Show(kDevicePieces);
        Retype(rig, Piece(rig, c.field), QString::fromUtf8(c.typed));
        // Reads the device and not the field's text, so the corrected number must have reached the
        // object.
        EXPECT_EQ(rig.Text(QStringLiteral("d0.%1").arg(QString::fromUtf8(c.field))), c.stored);
    }
}

// Three situations, each with its own rig: stored values out of bounds that nobody edits here and
// that must stay, a frame length edited in the panel, and the custom buffer box being checked. The
// last two are edits of this panel and bring the buffers back into their bounds.
TEST(DevicePropertiesComponentsTest, TheBuffersAreCorrectedAfterThePanelsOwnEditsOnly)
{
    // Stored buffers outside the bounds: average 5 below 2L + 1 = 21 and a
    // maximum 6 below A + 2L.
    {
        SCOPED_TRACE("shown, then a notification of a longer frame");
        AggregateRig rig;
        rig.AddDevice(DeviceType::SipProxy, Buffers(true, 10, 5, 6));
        rig.Show(kDevicePieces);
        // A correction made while the page loads would mark the device as modified before the user
        // touched anything.
        EXPECT_EQ(rig.Text(QStringLiteral("d0.modified")), "false") << "shown";
        // Plays a change coming from the server: the record gets the longer frame and the matching
        // refresh signal tells the panel. The new L = 20 raises the bounds further above the
        // stored 5 and 6, which makes a wrongly triggered correction show up.
        rig.Notify(0, [](DeviceData& data) { data.rtpAudioDataLength = 20; },
                   &OrvAdmin::Ui::DeviceObject::refreshRtpAudioDataLength);
        rig.harness.Settle();
        EXPECT_EQ(rig.Text(QStringLiteral("d0.rtpAudioDataLength")), "20");
        EXPECT_EQ(rig.Text(QStringLiteral("d0.modified")), "false") << "after the server's change";
        // The field has to show the stored 5 as it is, even though it lies below the lower bound.
        EXPECT_EQ(Prop(Piece(rig, "recvDelay"), "text"), "5");

        // Focus passing through a buffer field is no edit either.
        rig.harness.Eval(Piece(rig, "recvDelay"), QStringLiteral("forceActiveFocus()"));
        // Moving on takes the focus from the field before it, and a Qt Quick text input reports
        // finished editing on losing focus as well. The unchanged text must not be taken for an
        // edit, although correcting it would change the number.
        rig.harness.Eval(Piece(rig, "recvDelayMax"), QStringLiteral("forceActiveFocus()"));
        rig.harness.Eval(Piece(rig, "comment"), QStringLiteral("forceActiveFocus()"));
        rig.harness.Settle();
        EXPECT_EQ(rig.Text(QStringLiteral("d0.modified")), "false") << "after focus passed";
    }
    {
        SCOPED_TRACE("the frame length edited here");
        AggregateRig rig;
        // Starts within the SIP proxy's bounds: the average 70 is above 60, and the maximum 140 is
        // exactly twice the average.
        rig.AddDevice(DeviceType::SipProxy, Buffers(true, 10, 70, 140));
        rig.Show(kDevicePieces);
        Retype(rig, Piece(rig, "rtpAudioDataLength"), QStringLiteral("20"));
        EXPECT_EQ(rig.Text(QStringLiteral("d0.recvDelay")), "70") << "inside [60, Q - 40]";
        EXPECT_EQ(rig.Text(QStringLiteral("d0.recvDelayMax")), "140") << "2A = 140 is the bound";
        // A shorter frame first, then an average of 90: the maximum of 140 now lies below 2A = 180
        // and is raised to it, though the user edited the average alone.
        Retype(rig, Piece(rig, "rtpAudioDataLength"), QStringLiteral("15"));
        Retype(rig, Piece(rig, "recvDelay"), QStringLiteral("90"));
        EXPECT_EQ(rig.Text(QStringLiteral("d0.recvDelayMax")), "180") << "the maximum follows the average";
    }
    {
        SCOPED_TRACE("Custom buffer checked here");
        AggregateRig rig;
        // The custom buffer is off, so the stored 5 and 6 are out of sight and the default fields
        // stand in their place.
        rig.AddDevice(DeviceType::Desktop, Buffers(false, 20, 5, 6));
        rig.Show(kDevicePieces);
        EXPECT_FALSE(Piece(rig, "recvDelay")->isVisible());
        EXPECT_TRUE(Piece(rig, "defRecvDelay")->isVisible());
        // Checking the box is an edit of this panel, so both values are corrected at once.
        rig.harness.Click(Piece(rig, "useOwnRtpQueueParams"));
        rig.harness.Settle();
        EXPECT_EQ(rig.Text(QStringLiteral("d0.recvDelay")), "41");
        // The maximum is computed from the corrected average: 41 + 2 * 20 = 81. Taken from the old
        // average of 5 it would have been 45.
        EXPECT_EQ(rig.Text(QStringLiteral("d0.recvDelayMax")), "81");
        EXPECT_TRUE(Piece(rig, "recvDelay")->isVisible());
    }
}

// Follows the codec list from picking Opus to restoring its defaults: the device must get the
// codec together with its default parameters, the page must swap the groups, and choosing Default
// after a change must bring the same parameters back.
TEST(DevicePropertiesComponentsTest, ACompressedCodecPickedStartsFromItsDefaults)
{
    AggregateRig rig;
    // Starts from an uncompressed codec, so that picking Opus is a real change and no Opus
    // parameters are there beforehand.
    rig.AddDevice(DeviceType::Desktop, [](DeviceData& data) {
        data.protocolVersion = 5;
        data.audioCodecType = Codec::PCM16Fixed;
    });
    rig.Show(kDevicePieces);
    QQuickItem* box = Piece(rig, "audioCodecType");
    const int opus = static_cast<int>(Codec::OPUS);
    // `indexOfValue` gives -1 for a value the list lacks, so zero or more means the codec is
    // offered.
    EXPECT_GE(rig.harness.Eval(box, QStringLiteral("indexOfValue(%1)").arg(opus)).toInt(), 0);
    EXPECT_EQ(rig.harness.Eval(box, QStringLiteral("indexOfValue(%1)").arg(int(Codec::CompressedPCM))).toInt(), -1)
        << "a desktop has no compressed PCM";
    // Setting `currentIndex` from code does not emit `activated`, which a combo box sends for a
    // user's choice, so the test sends it itself.
    rig.harness.Eval(box, QStringLiteral("currentIndex = indexOfValue(%1); activated(currentIndex)").arg(opus));
    rig.harness.Settle();
    EXPECT_EQ(rig.Text(QStringLiteral("d0.audioCodecType")), std::to_string(opus));
    EXPECT_EQ(rig.Text(QStringLiteral("d0.checkDefaultAudioCodecParameters(%1)").arg(opus)), "true");
    EXPECT_TRUE(Piece(rig, "opusGroup")->isVisible());
    EXPECT_FALSE(Piece(rig, "pcmGroup")->isVisible());
    // The frame length row belongs to uncompressed audio here and disappears with Opus.
    EXPECT_FALSE(Piece(rig, "rtpAudioDataLength")->isVisible());

    // Changed parameters go back to the defaults on Default.
    const std::string complexity = rig.Text(QStringLiteral("d0.opusAudioCodecParameters.complexity"));
    rig.Do(QStringLiteral("d0.opusAudioCodecParameters.complexity = 3"));
    // Proves that 3 is not the default complexity; otherwise the restoring below would show
    // nothing.
    EXPECT_EQ(rig.Text(QStringLiteral("d0.checkDefaultAudioCodecParameters(%1)").arg(opus)), "false");
    // Searched below the Opus page, because the compressed PCM page has an item called "presets"
    // too.
    QQuickItem* presets = rig.FindShown(QStringLiteral("presets"), Piece(rig, "opus"));
    ASSERT_NE(presets, nullptr);
    rig.harness.Eval(presets, QStringLiteral("currentIndex = 1; activated(1)"));
    rig.harness.Eval(presets, QStringLiteral("currentIndex = 0; activated(0)"));
    rig.harness.Settle();
    EXPECT_EQ(rig.Text(QStringLiteral("d0.checkDefaultAudioCodecParameters(%1)").arg(opus)), "true");
    // Compares with the complexity read before the change, so the test holds no default number of
    // its own.
    EXPECT_EQ(rig.Text(QStringLiteral("d0.opusAudioCodecParameters.complexity")), complexity);
}

TEST(DevicePropertiesComponentsTest, ADeviceShownWithItsOwnCodecParametersKeepsThem)
{
    // The preset selector passes through "Default" while its list fills:
    // only the user's choice of Default may bring the defaults back.
    const struct
    {
        const char* page;
        Codec codec;
        DeviceType type;
        const char* param;
        const char* own;
    } cases[] = {
        {"opus", Codec::OPUS, DeviceType::Desktop, "opusAudioCodecParameters.complexity", "3"},
        {"pcm", Codec::CompressedPCM, DeviceType::VX604, "compressedPcmParams.maxEncodedLength", "1500"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        AggregateRig rig;
        // Stores parameters that differ from the defaults in a single number, which is the hardest
        // case for telling "Custom" from "Default".
        rig.AddDevice(c.type, [&c](DeviceData& data) {
            data.protocolVersion = 5;
            data.audioCodecType = c.codec;
            // Comes after the protocol version is set, since `Defaults` reads the version, the
            // device type and the audio channel count from this record.
            data.codecParameters = Defaults(data, c.codec);
            // The variant holds the parameters of one codec, so one of the two pointers is
            // non-null and the other change is skipped.
            if (auto* opus = std::get_if<OrvAdmin::Ui::OpusCodecParamsData>(&data.codecParameters))
                opus->complexity = 3;
            if (auto* pcm = std::get_if<OrvAdmin::Ui::CompressedPcmCodecParamsData>(&data.codecParameters))
                pcm->maxEncodedLength = 1500;
        });
        rig.Show(kDevicePieces);
        // Checked before any choice is made: had the filling list been taken for a choice of
        // Default, the device would be modified and its own number lost.
        EXPECT_EQ(rig.Text(QStringLiteral("d0.modified")), "false");
        EXPECT_EQ(rig.Text(QStringLiteral("d0.%1").arg(QLatin1String(c.param))), c.own);
        // Index 1 is the "Custom" entry and 0 is "Default", as the shown text and the choice
        // further down confirm.
        EXPECT_EQ(rig.Text(QStringLiteral("d0.rtpAudioCodecPreset")), "1");
        QQuickItem* presets = rig.FindShown(QStringLiteral("presets"), Piece(rig, c.page));
        ASSERT_NE(presets, nullptr);
        EXPECT_EQ(Prop(presets, "displayText"), "Custom");

        // The user's Default restores them.
        rig.harness.Eval(presets, QStringLiteral("currentIndex = 0; activated(0)"));
        rig.harness.Settle();
        EXPECT_EQ(rig.Text(QStringLiteral("d0.checkDefaultAudioCodecParameters(%1)").arg(int(c.codec))), "true");
        // Restoring the defaults is an edit like any other and waits in the device as a pending
        // change.
        EXPECT_EQ(rig.Text(QStringLiteral("d0.modified")), "true");
    }
}

// Checks per device type, and per role or service type where that matters, which choices are
// offered and which are locked. A trunk shows the difference: a partner has both the protocol and
// the codec locked, a master has both open.
TEST(DevicePropertiesComponentsTest, WhoMayChooseTheProtocolTheCodecAndTheClock)
{
    struct Case
    {
        const char* what;
        DeviceType type;
        // A piece of JSON added to the device's record, hence its leading comma; empty when the
        // type alone decides.
        std::wstring members;
        bool tcpOffered;
        bool protocolEnabled;
        bool codecEnabled;
        bool syncShown;
    };
    const Case cases[] = {
        {"a gateway", DeviceType::VX604, L"", false, true, true, true},
        {"a hardware panel", DeviceType::VX612, L"", true, false, true, true},
        {"a trunk partner", DeviceType::Trunk, L",\"TrunkSpecific\":{\"Role\":\"Partner\"}", true, false, false, true},
        {"a trunk master", DeviceType::Trunk, L",\"TrunkSpecific\":{\"Role\":\"Master\"}", true, true, true, true},
        {"a SIP proxy", DeviceType::SipProxy, L"", true, true, true, false},
        {"a logging service", DeviceType::Merivo, L",\"MerivoSpecific\":{\"ServiceType\":\"Logging\"}", true, true,
         true, false},
        {"a media server that follows the clock", DeviceType::Merivo, L"", true, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AggregateRig rig;
        rig.AddDevice(c.type, [](DeviceData&) {}, c.members);
        rig.Show(kDevicePieces);
        QQuickItem* protocol = Piece(rig, "streamingProtocol");
        const int tcp = static_cast<int>(OrvanelCommon::Ui::StreamingProtocol::RtpOverTcp);
        // Being offered and being enabled are separate: a hardware panel lists TCP while its
        // protocol box is locked, and a gateway has an open box without TCP.
        EXPECT_EQ(rig.harness.Eval(protocol, QStringLiteral("indexOfValue(%1) >= 0").arg(tcp)).toBool(), c.tcpOffered);
        EXPECT_EQ(Prop(protocol, "enabled"), c.protocolEnabled ? "true" : "false");
        EXPECT_EQ(Prop(Piece(rig, "audioCodecType"), "enabled"), c.codecEnabled ? "true" : "false");
        EXPECT_EQ(Piece(rig, "synchronizationGroup")->isVisible(), c.syncShown);
    }
}

TEST(DevicePropertiesComponentsTest, TheCommonRowsFollowTheDevice)
{
    struct Case
    {
        const char* what;
        DeviceType type;
        std::wstring members;
        Adjust adjust;
        // The text expected in the error row, or null when the row must be hidden.
        const char* error;
        bool titleEnabled;
        bool enabledBoxEnabled;
        bool boardRevisionShown;
    };
    const Case cases[] = {
        {"a blank error", DeviceType::VX612, L"", [](DeviceData& d) { d.errorMsg = QStringLiteral("  "); }, nullptr,
         true, true, true},
        {"an error", DeviceType::VX604, L"", [](DeviceData& d) { d.errorMsg = QStringLiteral("link down"); },
         "link down on Server 0", true, true, false},
        {"a trunk partner", DeviceType::Trunk, L",\"TrunkSpecific\":{\"Role\":\"Partner\"}", [](DeviceData&) {},
         nullptr, false, true, false},
        {"a trunk master", DeviceType::Trunk, L",\"TrunkSpecific\":{\"Role\":\"Master\"}", [](DeviceData&) {},
         nullptr, true, true, false},
        {"a virtual device", DeviceType::Virtual, L"", [](DeviceData&) {}, nullptr, true, false, false},
        {"a service device", DeviceType::Merivo, L"", [](DeviceData&) {}, nullptr, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AggregateRig rig;
        rig.AddDevice(c.type, c.adjust, c.members);
        rig.Show(kDevicePieces);
        // Opened first, so that a row missing below cannot be put down to a folded group.
        rig.FindShown(QStringLiteral("additionalInfoGroup"))->setProperty("expanded", true);
        rig.harness.Settle();
        QQuickItem* error = Piece(rig, "errorMsg");
        // A message of two blanks counts as no error. A real one is shown with its server added:
        // "link down" becomes "link down on Server 0".
        EXPECT_EQ(error->isVisible(), c.error != nullptr);
        if (c.error != nullptr)
        {
            EXPECT_EQ(Prop(error, "text"), c.error);
        }
        EXPECT_EQ(Prop(Piece(rig, "title"), "enabled"), c.titleEnabled ? "true" : "false");
        EXPECT_EQ(Prop(Piece(rig, "enabled"), "enabled"), c.enabledBoxEnabled ? "true" : "false");
        // Asks the rig directly, because `Piece` would record a failure for the types that have no
        // such row.
        EXPECT_EQ(rig.FindShown(QStringLiteral("vx6xxBoardRevision")) != nullptr, c.boardRevisionShown);
        EXPECT_EQ(Prop(Piece(rig, "deviceId"), "text"), "D0");
    }

    AggregateRig rig;
    rig.AddDevice(DeviceType::VX604);
    rig.Show(kDevicePieces);
    // Selects the old title so that typing replaces it. No Return follows, so the title reaches
    // the device while the user is still typing.
    rig.harness.Eval(Piece(rig, "title"), QStringLiteral("forceActiveFocus(); selectAll()"));
    rig.harness.Type(QStringLiteral("a;b"));
    rig.harness.Settle();
    EXPECT_EQ(rig.Text(QStringLiteral("d0.title")), "ab") << "no semicolon in a title";

    // The VOX fields over the device: clamped when editing finishes.
    Retype(rig, Piece(rig, "signalActivationLevel"), QStringLiteral(""));
    // An emptied level falls to the lower bound of -100; the 20 typed further down is cut to the
    // upper bound of 12.
    EXPECT_EQ(rig.Text(QStringLiteral("d0.signalActivationLevel")), "-100");
    Retype(rig, Piece(rig, "signalDeactivationCount"), QStringLiteral("123456"));
    EXPECT_EQ(rig.Text(QStringLiteral("d0.signalDeactivationCount")), "12345") << "the sixth digit is refused";
    Retype(rig, Piece(rig, "signalActivationLevel"), QStringLiteral("20"));
    EXPECT_EQ(rig.Text(QStringLiteral("d0.signalActivationLevel")), "12");
}

// Takes the types from the enum's meta-object, so a newly added device type is tested without any
// change here.
TEST(DevicePropertiesComponentsTest, EveryDeviceTypeShowsWithoutAWarning)
{
    const QMetaEnum types = QMetaEnum::fromType<DeviceType>();
    for (int i = 0; i < types.keyCount(); ++i)
    {
        const auto type = static_cast<DeviceType>(types.value(i));
        // `None` stands for no device type, so there is no device to show for it.
        if (type == DeviceType::None)
            continue;
        SCOPED_TRACE(types.key(i));
        AggregateRig rig;
        rig.AddDevice(type);
        rig.Show(kDevicePieces);
        for (const char* group : {"additionalInfoGroup", "opusGroup", "pcmGroup", "synchronizationGroup"})
            rig.FindShown(QString::fromUtf8(group))->setProperty("expanded", true);
        rig.harness.Settle();
        // Neither showing a device nor opening its groups may count as an edit, whatever the type.
        EXPECT_EQ(rig.Text(QStringLiteral("d0.modified")), "false");
        // On failure the collected warnings are printed one to a line, beside the type's name from
        // the trace.
        EXPECT_TRUE(rig.harness.Warnings().isEmpty()) << rig.harness.Warnings().join(QStringLiteral("\n")).toStdString();
    }
}
} // namespace devcomponentstest
