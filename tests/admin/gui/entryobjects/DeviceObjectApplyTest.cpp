// What a device object sends: a panel component in a QML engine binds to the
// object (plain, VX-6xx, VX-601), writes its properties and applies them, and
// the recording client receives the change record, compared as JSON text.

#include "DeviceObjectFixture.h"

#include "formats/OpusCodecParameters.h"
#include "qtsupport/EnumConvert.h"
#include "uirecords/CustomAttributeData.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>

namespace
{
using namespace devobjtest;

// Builds device records, edits them through the QML panel and checks the text of the change
// request that follows. The parameterized suite takes one record, one list of edits and one
// expected text per row, while the separate tests cover abonents, emulators, codec parameters and
// custom attributes. Data runs from the record through Make into the entry and its object, from
// the panel's writes into the object's buffer, and from apply into the recording client. Applying
// leaves the buffer modified and requests pile up in the client, so a test that sends twice clears
// the log or reads the whole list.
DeviceData Plain()
{
    DeviceData data = entrytest::MakeDevice(QStringLiteral("d1"), UiEnums::DeviceType::Virtual);
    data.title = QStringLiteral("Studio");
    return data;
}

// The title and both screensaver values are part of expected results: the PanelBlockWhole row
// spells out "x" and false, and NothingChangedSendsNothing writes "Desk" back as an edit that
// changes nothing. A new value here has to be carried over to both.
DeviceData Panel(UiEnums::DeviceType type = UiEnums::DeviceType::VX603)
{
    DeviceData data = entrytest::MakeDevice(QStringLiteral("p1"), type);
    data.title = QStringLiteral("Desk");
    Vx6xxPanelData panel;
    panel.useScreensaver = false;
    panel.screensaverText = QStringLiteral("x");
    // Selects the variant alternative that the emulator tests later fetch with std::get, which
    // throws if another one is held.
    data.specific = panel;
    return data;
}

// Same screensaver values as Panel, but in the VX-601 block, so the request carries
// "Vx601Specific". It takes no argument, which lets the case table point to it directly.
DeviceData ApplyVx601()
{
    DeviceData data = entrytest::MakeDevice(QStringLiteral("p601"), UiEnums::DeviceType::VX601);
    Vx601Data block;
    block.useScreensaver = false;
    block.screensaverText = QStringLiteral("x");
    data.specific = block;
    return data;
}

struct ApplyCase
{
    const char* name;
    // A plain function pointer without arguments. Panel does not fit it, since a default argument
    // is not part of a function's type, so its row wraps the call in a lambda without captures,
    // which converts.
    DeviceData (*make)();
    // Written in this order, and the order can decide the result: a receive delay written before
    // useOwnRtpQueueParams is set is not stored.
    std::vector<Edit> edits;
    const wchar_t* expected;
};

class DeviceObjectApply : public DeviceObjectFixture, public ::testing::WithParamInterface<ApplyCase>
{
};

// Runs once per row of kApplyCases.
TEST_P(DeviceObjectApply, SendsOnlyTheDifferingMembersInServerForm)
{
    const ApplyCase& c = GetParam();
    Make(c.make());
    EditThroughQml(c.edits);
    // Read from the panel's binding and not from the object, so it also shows that the change
    // signal reached QML.
    EXPECT_TRUE(panel->property("shownModified").toBool());
    // -1 is the result when there was nothing to send.
    EXPECT_NE(ApplyThroughQml(false), -1);
    // SentDeviceChange gives an empty text unless exactly one request was recorded, so a second
    // request fails here as well.
    EXPECT_EQ(SentDeviceChange(), Canonical(c.expected));
    EXPECT_TRUE(object->modified()) << "the buffer waits for the server's notification";
}

// Id, Abonents and CustomAttributeValues stand in each expected text; other members appear when
// they differ. Line breaks leave the texts: "\r\nNew\r\nTitle" goes out as "New Title" and "a\nb"
// as "a b". Nested queue, threshold and stretch buffer groups carry just the changed members,
// whereas a panel block goes out whole once one of its members changed: voxIndicationDelayS 5
// becomes VoxIndicationDelayMs 5000, next to an untouched DialogIndicationDelayMs of 3000. In the
// delay row 44 comes before the flag and is dropped, then 40 and 80 are kept.
const ApplyCase kApplyCases[] = {
    {"TitleCommentEnabled",
     &Plain,
     {{"title", QStringLiteral("\r\nNew\r\nTitle")}, {"comment", QStringLiteral("a\nb")}, {"enabled", true}},
     LR"({"Abonents":[],"Comment":"a b","CustomAttributeValues":{},"Enabled":true,"Id":"d1","Title":"New Title"})"},
    {"OwnQueueDelaysAfterTheFlag",
     &Plain,
     {{"recvDelay", 44}, {"useOwnRtpQueueParams", true}, {"recvDelay", 40}, {"recvDelayMax", 80}},
     LR"({"Abonents":[],"CustomAttributeValues":{},"Id":"d1","RtpQueueParams":{"RecvDelay":40,"RecvDelayMax":80},
         "UseOwnRtpQueueParams":true})"},
    {"PartialVoxThresholds",
     &Plain,
     {{"signalActivationLevel", -30.5}},
     LR"({"Abonents":[],"CustomAttributeValues":{},"Id":"d1","VoxThresholds":{"SignalActivationLevel":-30.5}})"},
    {"EnumerationsMapped",
     &Plain,
     {{"streamingProtocol", static_cast<int>(UiEnums::StreamingProtocol::RtpOverTcp)},
      {"stretchBufferType", static_cast<int>(UiEnums::StretchBufferType::Channels)},
      {"syncResamplerType", static_cast<int>(UiEnums::AudioResamplerType::Soxr)},
      {"syncEnabled", false},
      {"syncPtpEnabled", true},
      {"enableDBLoggingGpio", true},
      {"signalDeactivationCount", 12}},
     LR"({"Abonents":[],"CustomAttributeValues":{},"EnableDBLoggingGpio":true,"Id":"d1",
         "StreamingProtocol":"RtpOverTcp","StretchBufferParams":{"StretchBufferType":"Channels"},
         "SyncEnabled":false,"SyncPtpEnabled":true,"SyncResamplerType":"Soxr",
         "VoxThresholds":{"SignalDeactivationCount":12}})"},
    {"PanelBlockWhole",
     [] { return Panel(); },
     {{"voxIndicationDelayS", 5}, {"micAutoMute", true}},
     LR"({"Abonents":[],"CustomAttributeValues":{},"Id":"p1","Vx603Specific":{"CurrentPage":0,"DeviceClass":"Hardware",
         "DialogIndicationDelayMs":3000,"IncomingConnectionIndication":"FlashingScreen","MicAutoMute":true,
         "MicAutoMuteOnTimeMin":5,"PagesInfo":[],"ScreensaverConfig":{"ForcedScreensaver":false,
         "ScreensaverOnTimeS":180,"ScreensaverText":"x","UseScreensaver":false},"TimeToSwitchToHoldModeMs":500,
         "VoxIndicationDelayMs":5000}})"},
    {"Vx601BlockWhole",
     &ApplyVx601,
     {{"streamMode", true}, {"programModeAmplifier", 1.5}, {"screensaverText", QStringLiteral("Hi")}},
     LR"({"Abonents":[],"CustomAttributeValues":{},"Id":"p601","Vx601Specific":{"CurrentPage":0,"DeviceClass":"Hardware",
         "DialogIndicationDelayMs":3000,"IncomingConnectionIndication":"FlashingScreen","MicAutoMute":false,
         "MicAutoMuteOnTimeMin":5,"PagesInfo":[],"ProgramStreamModeAmplifier":1.5,"ScreensaverConfig":{
         "ForcedScreensaver":false,"ScreensaverOnTimeS":180,"ScreensaverText":"Hi","UseScreensaver":false},
         "StreamMode":"Program","TimeToSwitchToHoldModeMs":500,"VoxIndicationDelayMs":3000}})"},
};

// The row's name becomes the test's name. GoogleTest accepts letters, digits and underscores there
// and wants each name once, so a new row needs a unique name without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceObjectApply, ::testing::ValuesIn(kApplyCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

namespace
{
using DeviceObjectApplyWith = DeviceObjectFixture;

// One edited buffer is sent in two steps, first without and then with the abonents' edits, and the
// second request must hold just what the first left out.
TEST_F(DeviceObjectApplyWith, AbonentsGoInOneRequestAndTheSingleAbonentFollowsTheEnabledFlag)
{
    Make(Panel(), {QStringLiteral("a1")});
    EditThroughQml({{"title", QStringLiteral("Desk 2")}, {"enabled", true}});
    // Edits the abonent's own buffer. The device keeps a cached abonentsModified, which stays
    // false until updateAbonentsModified computes it anew.
    Run(QStringLiteral("getAbonentObject().title = 'Talk'"));
    EXPECT_TRUE(Run(QStringLiteral("abonentsModified")).toBool() == false) << "the cache follows the abonent's signal";
    object->updateAbonentsModified();
    EXPECT_TRUE(Run(QStringLiteral("abonentsModified")).toBool());

    EXPECT_EQ(ApplyThroughQml(false), 1);
    EXPECT_NE(ApplyThroughQml(true), -1);
    // Reads the whole list, because SentDeviceChange answers two requests with an empty text.
    const auto sent = editor.Sent(L"ChangeDevice");
    ASSERT_EQ(sent.size(), 2u);
    // The abonent's new title "Talk" is held back, while Enabled is copied to it from the device.
    EXPECT_EQ(sent[0], Canonical(LR"({"Abonents":[{"CustomAttributeValues":{},"DeviceId":"p1","Enabled":true,"Id":"a1"}],
        "CustomAttributeValues":{},"Enabled":true,"Id":"p1","Title":"Desk 2"})"))
        << "without abonents only the enabled flag of the single abonent goes along";
    // The device still counts as modified at this point, so the difference to the entry alone
    // would send "Desk 2" and Enabled again; what was sent before is left out too.
    EXPECT_EQ(sent[1], Canonical(LR"({"Abonents":[{"CustomAttributeValues":{},"DeviceId":"p1","Id":"a1","Title":"Talk"}],
        "CustomAttributeValues":{},"Id":"p1"})"))
        << "the device's edits, already on their way, do not go out again";

    // Drops the edits of the device and of its abonent. The abonent's title returns to the empty
    // one of its record, and the cached flag again needs its update before it can be read.
    Run(QStringLiteral("resetDeviceAndAbonentsChanges()"));
    EXPECT_FALSE(object->modified());
    EXPECT_FALSE(Run(QStringLiteral("getAbonentObject().modified")).toBool());
    EXPECT_EQ(Run(QStringLiteral("getAbonentObject().title")).toString(), QString());
    object->updateAbonentsModified();
    EXPECT_FALSE(object->abonentsModified());
}

TEST_F(DeviceObjectApplyWith, AnEmulatorSendsItsBlockEvenUnchanged)
{
    DeviceData data = Panel();
    // Has to be set before Make, which moves the record into the entry.
    std::get<Vx6xxPanelData>(data.specific).deviceClass = UiEnums::Vx6xxDeviceClass::Emulator;
    Make(std::move(data));
    EXPECT_TRUE(Run(QStringLiteral("isVx6xxDeviceEmulator")).toBool());
    EXPECT_FALSE(object->modified());
    EXPECT_NE(ApplyThroughQml(false), -1);
    // Looks just for the start of the block, since its presence is the point and not its contents.
    // The same record without the emulator class sends nothing when unchanged.
    EXPECT_NE(SentDeviceChange().find(L"\"Vx603Specific\":{"), std::wstring::npos);
}

TEST_F(DeviceObjectApplyWith, NothingChangedSendsNothing)
{
    Make(Panel(), {QStringLiteral("a1")});
    // Both writes repeat what the record holds, so the buffer ends up equal to the entry. Either
    // way of applying then returns -1 and records no request at all, not even an empty one.
    EditThroughQml({{"title", QStringLiteral("Desk")}, {"micAutoMute", false}});
    EXPECT_EQ(ApplyThroughQml(false), -1);
    EXPECT_EQ(ApplyThroughQml(true), -1);
    EXPECT_TRUE(editor.client.Requests().empty());
}

TEST_F(DeviceObjectApplyWith, CodecParametersGoOutWithTheCodecAndTheMinimumDataLength)
{
    // Of the panels only an emulator has codec defaults.
    DeviceData data = Panel();
    std::get<Vx6xxPanelData>(data.specific).deviceClass = UiEnums::Vx6xxDeviceClass::Emulator;
    // The record keeps the protocol version as a plain number, hence the cast from the
    // enumeration.
    data.protocolVersion = static_cast<std::uint32_t>(UiEnums::RtpPayloadProtocolVersion::CompressedExt);
    data.rtpAudioDataLength = 5;
    Make(std::move(data));
    // The length falls from 5 to 1, below what this panel accepts, and goes out as 2.
    EditThroughQml({{"rtpAudioDataLength", 1}, {"audioCodecType", static_cast<int>(UiEnums::AudioCodecType::OPUS)}});
    EXPECT_EQ(Run(QStringLiteral("opusAudioCodecParameters")).value<QObject*>(), nullptr)
        << "no parameters yet: the request makes the defaults";
    EXPECT_NE(ApplyThroughQml(false), -1);
    JSON::Value sent;
    ASSERT_TRUE(JSON::ParseString(SentDeviceChange(), sent));
    EXPECT_EQ(sent.GetItem(L"RtpAudioDataLength").GetUInt32(), 2u) << "raised to the panel's minimum";
    EXPECT_EQ(sent.GetItem(L"RtpAudioCodec").GetString(), L"OPUS");
    const JSON::Value* params = sent.FindItem(L"RtpAudioCodecParams");
    ASSERT_NE(params, nullptr);
    ASSERT_NE(object->opusAudioCodecParameters(), nullptr) << "the defaults got their object";
    // Compared with the object's value and not with a fixed number, so the test holds for whatever
    // the defaults are.
    EXPECT_EQ(params->GetItem(L"Complexity").GetInt32(), object->opusAudioCodecParameters()->complexity());
    EXPECT_TRUE(object->checkDefaultAudioCodecParameters(UiEnums::AudioCodecType::OPUS));
    // Preset 0 stands for the default parameters and 1, further down, for custom ones.
    EXPECT_EQ(Run(QStringLiteral("rtpAudioCodecPreset")).toInt(), 0);

    // An edit of the parameters makes them custom and goes out as such.
    editor.client.Clear();
    // The log was cleared just before, as SentDeviceChange needs a single request. The 9 must
    // differ from the default complexity, or the parameters would still count as default.
    Run(QStringLiteral("opusAudioCodecParameters.complexity = 9"));
    EXPECT_FALSE(object->checkDefaultAudioCodecParameters(UiEnums::AudioCodecType::OPUS));
    EXPECT_EQ(Run(QStringLiteral("rtpAudioCodecPreset")).toInt(), 1);
    EXPECT_NE(ApplyThroughQml(false), -1);
    ASSERT_TRUE(JSON::ParseString(SentDeviceChange(), sent));
    EXPECT_EQ(sent.GetItem(L"RtpAudioCodecParams").GetItem(L"Complexity").GetInt32(), 9);
}

// An Opus frame size from the server's record to the UI record, the
// parameter object (its value and the text the panel shows) and back into
// the change request that an edit of another parameter sends: every size
// goes out as it came, "Default" (the encoder's own choice) as "Default".
TEST_F(DeviceObjectApplyWith, EveryOpusFrameSizeGoesOutAsItCame)
{
    struct Case
    {
        // The server's spelling, with an underscore where the shown text has a point: "2_5"
        // against "2.5".
        const wchar_t* wire;
        UiEnums::OpusFrameSize shown;
        const char* text;
    };
    const Case cases[] = {
        {L"Default", UiEnums::OpusFrameSize::Default, "Default"}, {L"2_5", UiEnums::OpusFrameSize::MS_2_5, "2.5"},
        {L"5", UiEnums::OpusFrameSize::MS_5, "5"},               {L"10", UiEnums::OpusFrameSize::MS_10, "10"},
        {L"20", UiEnums::OpusFrameSize::MS_20, "20"},            {L"40", UiEnums::OpusFrameSize::MS_40, "40"},
        {L"60", UiEnums::OpusFrameSize::MS_60, "60"},            {L"80", UiEnums::OpusFrameSize::MS_80, "80"},
        {L"100", UiEnums::OpusFrameSize::MS_100, "100"},         {L"120", UiEnums::OpusFrameSize::MS_120, "120"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        JSON::Value json;
        // Complexity starts at 5 so that the later write of 9 is a real change; with equal values
        // there would be nothing to send.
        ASSERT_TRUE(JSON::ParseString(std::wstring(L"{\"Multistream\":{},\"Complexity\":5,\"FrameSize\":\"") + c.wire +
                                          L"\"}",
                                      json));
        media::OpusAudioCodecParameters params;
        (void)params.FromJson(json);
        DeviceData data = Plain();
        // Codec type and parameter block are set as a pair, because the object offers
        // opusAudioCodecParameters for an Opus device.
        data.audioCodecType = UiEnums::AudioCodecType::OPUS;
        data.codecParameters = OpusCodecParamsFromRest(params);
        editor.client.Clear();
        // Each round replaces the entry, the object and the panel, but the client is shared, which
        // is why its log is cleared first.
        Make(std::move(data));

        const QVariant shown = Run(QStringLiteral("opusAudioCodecParameters.frameSize"));
        EXPECT_EQ(shown.toInt(), static_cast<int>(c.shown));
        EXPECT_EQ(OrvanelCommon::Ui::EnumConvert::Shared().opusFrameSizeToStr(c.shown).toStdString(), c.text);

        // The frame size itself is not edited. This write makes the parameters go out, and the
        // unedited size has to travel with them unchanged.
        Run(QStringLiteral("opusAudioCodecParameters.complexity = 9"));
        EXPECT_NE(ApplyThroughQml(false), -1);
        JSON::Value sent;
        ASSERT_TRUE(JSON::ParseString(SentDeviceChange(), sent));
        const JSON::Value& sentParams = sent.GetItem(L"RtpAudioCodecParams");
        EXPECT_EQ(sentParams.GetItem(L"Complexity").GetInt32(), 9);
        EXPECT_EQ(sentParams.GetItem(L"FrameSize").GetString(), c.wire);
    }
}

TEST_F(DeviceObjectApplyWith, CustomAttributeRowsGoOutUnderTheKeysTheObjectWasBuiltWith)
{
    CustomAttributeData room;
    room.id = QStringLiteral("room");
    CustomAttributeData floor;
    floor.id = QStringLiteral("floor");
    CustomAttributeData owner;
    owner.id = QStringLiteral("owner");
    // The editor holds pointers, so the three definitions must live as long as the test uses them.
    // Their positions are the row numbers: room is row 0 and floor row 1.
    editor.deviceCustomAttributes = {&room, &floor};
    Make(Plain());
    // Values are matched to the definitions by position and written straight into the entry, so
    // the object sees them after the refresh.
    entry->customAttributeValues = {QStringLiteral("1"), QStringLiteral("2")};
    object->refreshCustomAttributes();

    // Changes row 1 from "2" to "9". Row 0 keeps "1" and is therefore missing from the request,
    // which names just "floor".
    Run(QStringLiteral("customAttributesModel.setData(customAttributesModel.index(1, 0), '9')"));
    EXPECT_TRUE(object->modified());
    EXPECT_NE(ApplyThroughQml(false), -1);
    EXPECT_EQ(SentDeviceChange(), Canonical(LR"({"Abonents":[],"CustomAttributeValues":{"floor":"9"},"Id":"d1"})"));

    // The definitions changed: row 1 now stands for another attribute.
    editor.client.Clear();
    // Swaps the definition behind row 1 without a refresh. The pending "9" must not go out as the
    // value of "owner", and it is not sent again for "floor" either.
    editor.deviceCustomAttributes = {&room, &owner};
    EXPECT_TRUE(object->modified()) << "the edit is still shown";
    EXPECT_EQ(ApplyThroughQml(false), -1);
    EXPECT_TRUE(editor.client.Requests().empty());
}
} // namespace
