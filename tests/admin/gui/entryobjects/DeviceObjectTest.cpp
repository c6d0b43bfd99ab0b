// The device object's own rules: the receive-delay clamp, the stretch buffer
// numbering, connection times and uptime on one clock in the local time
// zone, default abonent titles, the audio layout, enable and disable, the
// codec parameter objects across a change of codec, the factory's choice of
// class, and an object whose entry went away.

#include "DeviceObjectFixture.h"

#include "qtsupport/UiEnumTables.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace
{
using namespace devobjtest;
using UiEnums::DeviceType;

// Checks the device object by comparing three places: the entry's record, the object's buffered
// values and the requests in the recording client. A test builds a record, hands it to Make, then
// edits through QML or changes the entry directly, as a server notification would. Edits stay in
// the buffer until they are applied or reset, while direct changes to the entry need the matching
// refresh call before buffered values follow. Spies are created after Make so that they count just
// the signals of the steps under test. The last test calls static type tables and needs no object.
DeviceData Device(DeviceType type, const QString& title = QStringLiteral("Studio"))
{
    DeviceData data = entrytest::MakeDevice(QStringLiteral("d1"), type);
    data.title = title;
    return data;
}

using DeviceObjectTest = DeviceObjectFixture;

// One write of the same number to both delays. The stored value is the expected recvDelay; the
// expected maximum is the same with the own-queue flag on and the default 30 with it off.
struct DelayCase
{
    DeviceType type;
    bool useOwn;
    unsigned int given;
    unsigned int stored;
};

// A SIP proxy with its own queue raises 30 to 60 and keeps 100, a virtual device keeps 30, and
// without the flag both ignore the write and stay at 15 and 30.
TEST_F(DeviceObjectTest, ReceiveDelaysFollowTheOwnQueueFlagAndTheSipProxyMinimum)
{
    const DelayCase cases[] = {
        {DeviceType::SipProxy, true, 30, 60},
        {DeviceType::SipProxy, true, 100, 100},
        {DeviceType::Virtual, true, 30, 30},
        {DeviceType::SipProxy, false, 100, 15},
        {DeviceType::Virtual, false, 100, 15},
    };
    for (const DelayCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " own " << c.useOwn << " given " << c.given);
        DeviceData data = Device(c.type);
        // Part of the record from the start, since the setters consult the flag when a delay is
        // written.
        data.useOwnRtpQueueParams = c.useOwn;
        Make(std::move(data));
        QSignalSpy delay(object, &DeviceObject::recvDelayChanged);
        QSignalSpy delayMax(object, &DeviceObject::recvDelayMaxChanged);
        EditThroughQml({{"recvDelay", c.given}, {"recvDelayMax", c.given}});
        // The record's defaults are 15 and 30.
        EXPECT_EQ(object->recvDelay(), c.stored);
        EXPECT_EQ(object->recvDelayMax(), c.useOwn ? c.stored : 30u);
        EXPECT_EQ(delay.count(), c.useOwn ? 1 : 0);
        // The virtual device is given 30 for a maximum that is 30 already, so that row expects no
        // signal although the flag is on.
        EXPECT_EQ(delayMax.count(), c.useOwn && c.stored != 30u ? 1 : 0);
    }

    // The given value is compared, not the clamped one: 20 after a stored 60
    // stores and signals again.
    DeviceData data = Device(DeviceType::SipProxy);
    data.useOwnRtpQueueParams = true;
    Make(std::move(data));
    QSignalSpy delay(object, &DeviceObject::recvDelayChanged);
    // The first call stores 60 in place of 15. The second compares 20 with 60, finds a difference,
    // stores 60 again and signals, which makes two signals for one visible change.
    object->setRecvDelay(20);
    object->setRecvDelay(20);
    EXPECT_EQ(object->recvDelay(), 60u);
    EXPECT_EQ(delay.count(), 2);
}

// The UI enumeration and the server number these types differently, so each row names the value
// set, the value read back, the server's number and its text.
TEST_F(DeviceObjectTest, StretchBufferTypesTravelInTheServersNumbering)
{
    const struct
    {
        UiEnums::StretchBufferType set;
        // Differs from the value set in one row: DuplicateDelete has no counterpart on the server,
        // maps to number 0 and reads back as Default.
        UiEnums::StretchBufferType read;
        int serverNumber;
        const wchar_t* serverText;
    } cases[] = {
        {UiEnums::StretchBufferType::Channels, UiEnums::StretchBufferType::Channels, 4, L"Channels"},
        {UiEnums::StretchBufferType::Soxr, UiEnums::StretchBufferType::Soxr, 2, L"Soxr"},
        {UiEnums::StretchBufferType::Bypass, UiEnums::StretchBufferType::Bypass, 3, L"Bypass"},
        {UiEnums::StretchBufferType::DuplicateDelete, UiEnums::StretchBufferType::Default, 0, L"Default"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.set));
        DeviceData data = Device(DeviceType::Virtual);
        // Starts from server number 1, which no row maps to (they give 4, 2, 3 and 0), so each
        // edit is a change and is sent.
        data.rtpQueueParams.stretchBufferParams.type = Orvanel::Core::StretchBufferType{1};
        Make(std::move(data));
        EditThroughQml({{"stretchBufferType", static_cast<int>(c.set)}});
        EXPECT_EQ(Run(QStringLiteral("stretchBufferType")).toInt(), static_cast<int>(c.read));
        // The edit lives in the object's buffer; the entry keeps its number until the server
        // reports a new one.
        EXPECT_EQ(static_cast<int>(entry->data.rtpQueueParams.stretchBufferParams.type), 1);
        EXPECT_NE(ApplyThroughQml(false), -1);
        JSON::Value sent;
        ASSERT_TRUE(JSON::ParseString(SentDeviceChange(), sent));
        EXPECT_EQ(sent.GetItem(L"StretchBufferParams").GetItem(L"StretchBufferType").GetString(), c.serverText);
        EXPECT_EQ(static_cast<int>(UiEnums::StretchBufferTypeTable().Find(c.set)), c.serverNumber);
        // The client outlives the round, and a leftover request would make the next
        // SentDeviceChange come back empty.
        editor.client.Clear();
    }
}

// Sets the process time zone for one test and puts the old one back.
class TimeZoneScope
{
public:
    // The environment belongs to the whole process, so no other thread may read or change it while
    // the zone is switched. The C library takes up the new value with tzset.
    explicit TimeZoneScope(const char* zone)
    {
        // Copied into a string at once, because the pointer from getenv may become invalid with
        // the next setenv.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZoneScope()
    {
        // A variable that was missing is removed again and not set to an empty text, which would
        // be a different setting. The second tzset makes the old zone effective.
        if (m_old)
            ::setenv("TZ", m_old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Without a value when TZ was not set at all.
    std::optional<std::string> m_old;
};

TEST_F(DeviceObjectTest, TimesShowInTheLocalZoneAndTheUptimeRunsOnTheServersClock)
{
    TimeZoneScope zone("XST-05:30"); // UTC+05:30, no daylight saving
    constexpr std::int64_t kConnected = 1700000000000; // 2023-11-14 22:13:20 UTC
    DeviceData data = Device(DeviceType::Virtual);
    data.deviceConnectionTime = kConnected;
    // A disconnect 42 ms before the connection, as left over from an earlier session. It must not
    // be shown while the device is connected.
    data.deviceDisconnectTime = kConnected - 42;
    Make(std::move(data));
    entry->networkState.connectionState = UiEnums::DeviceConnectionState::Connected;
    // A fixed clock makes the span exact: 90061000 ms are 90061 s, that is 86400 + 3600 + 60 + 1,
    // or one day, one hour, one minute and one second.
    object->SetClock([] { return kConnected + 90061000; });
    QSignalSpy uptime(object, &DeviceObject::deviceUptimeChanged);

    // Computes the uptime anew, now with the replaced clock.
    Run(QStringLiteral("resetDeviceUptime()"));
    EXPECT_EQ(uptime.count(), 1);
    EXPECT_EQ(panel->property("shownUptime").toString(), QStringLiteral("1d. 1h. 1min. 1sec. "))
        << "the span does not move with the time zone";
    // 22:13:20 UTC plus 5:30 hours passes midnight, so the date moves to the 15th as well.
    EXPECT_EQ(Run(QStringLiteral("deviceConnectionTime")).toString(), QStringLiteral("2023/11/15 03:43:20.000"));
    EXPECT_EQ(Run(QStringLiteral("deviceDisconnectTime")).toString(), QStringLiteral("---")) << "while connected";

    // Disconnected after a connection of exactly two hours.
    entry->networkState.connectionState = UiEnums::DeviceConnectionState::Disconnected;
    // 7200000 ms after the connection. The clock still stands at more than 25 hours, so a result
    // of two hours shows that the span now ends at the disconnect time.
    entry->data.deviceDisconnectTime = kConnected + 7200000;
    object->refreshDeviceDisconnectTime();
    // Units that are zero are left out, and the space after the last one stays. Refreshing the
    // disconnect time has updated the uptime too.
    EXPECT_EQ(object->deviceUptime(), QStringLiteral("2h. "));
    EXPECT_EQ(object->deviceDisconnectTime(), QStringLiteral("2023/11/15 05:43:20.000"));

    // A clock behind the connection time gives no negative span.
    entry->data.deviceDisconnectTime = kConnected - 1;
    object->refreshDeviceDisconnectTime();
    // Now both possible ends of the span lie before its start, the disconnect by 1 ms and the
    // clock by 5 s. The text is "0", which is distinct from "---" for no connection time.
    object->SetClock([] { return kConnected - 5000; });
    object->resetDeviceUptime();
    EXPECT_EQ(object->deviceUptime(), QStringLiteral("0"));
    // Zero means that there is no connection time, so neither a date nor a span can be shown.
    entry->data.deviceConnectionTime = 0;
    object->refreshDeviceConnectionTime();
    EXPECT_EQ(object->deviceUptime(), QStringLiteral("---"));
    EXPECT_EQ(object->deviceConnectionTime(), QStringLiteral("---"));
}

TEST_F(DeviceObjectTest, DefaultAbonentTitlesAndTheirReset)
{
    // The number is counted from 0 but shown from 1 with two digits, so 0 gives "01" and 11 gives
    // "12". A pure input or output adds its direction; a combined mode adds nothing.
    EXPECT_EQ(DeviceObject::DefaultAbonentTitle(QStringLiteral("Studio"), 0, UiEnums::AudioIoMode::MonoIn),
              QStringLiteral("Studio.01.In"));
    EXPECT_EQ(DeviceObject::DefaultAbonentTitle(QStringLiteral("Studio"), 11, UiEnums::AudioIoMode::StereoIo),
              QStringLiteral("Studio.12"));
    EXPECT_EQ(DeviceObject::DefaultAbonentTitle(QStringLiteral("Studio"), 3, UiEnums::AudioIoMode::MonoOut),
              QStringLiteral("Studio.04.Out"));

    // The device has no title, so the default titles start with its id "d1". Both abonents get
    // just those titles below, which leaves the first reset nothing to change.
    Make(Device(DeviceType::VX604, QString()), {QStringLiteral("a1"), QStringLiteral("a2")});
    entry->abonents[0].data.audioIoNum = 0;
    entry->abonents[0].data.audioIoMode = UiEnums::AudioIoMode::MonoIn;
    entry->abonents[0].data.title = QStringLiteral("d1.01.In");
    entry->abonents[1].data.audioIoNum = 1;
    entry->abonents[1].data.audioIoMode = UiEnums::AudioIoMode::StereoOut;
    entry->abonents[1].data.title = QStringLiteral("d1.02.Out");
    EXPECT_EQ(Run(QStringLiteral("resetAllAbonentsTitles()")).toInt(), -1) << "an empty title takes the id";
    EXPECT_TRUE(editor.client.Requests().empty());

    // The new title is in the buffer and not in the entry, yet the reset below builds "Hall.01.In"
    // and "Hall.02.Out" from it.
    EditThroughQml({{"title", QStringLiteral("Hall")}});
    EXPECT_NE(Run(QStringLiteral("resetAllAbonentsTitles()")).toInt(), -1);
    // The device's own new title goes along in the same request, so the server gets the abonents'
    // titles together with the name they are built from.
    EXPECT_EQ(SentDeviceChange(), Canonical(LR"({"Abonents":[
        {"CustomAttributeValues":{},"DeviceId":"d1","Id":"a1","Title":"Hall.01.In"},
        {"CustomAttributeValues":{},"DeviceId":"d1","Id":"a2","Title":"Hall.02.Out"}],
        "CustomAttributeValues":{},"Id":"d1","Title":"Hall"})"));
    EXPECT_EQ(object->title(), QStringLiteral("Hall")) << "the buffer is left alone";
}

TEST_F(DeviceObjectTest, AudioLayoutIsSortedByNumberThenMode)
{
    // The ids tell the expected place and are added out of order, so a layout that just kept the
    // entry's order would fail.
    Make(Device(DeviceType::VX604), {QStringLiteral("out2"), QStringLiteral("io0"), QStringLiteral("in2")});
    const struct
    {
        std::uint32_t num;
        UiEnums::AudioIoMode mode;
    } placements[] = {{2, UiEnums::AudioIoMode::MonoOut}, {0, UiEnums::AudioIoMode::StereoIo}, {2, UiEnums::AudioIoMode::MonoIn}};
    // Placements and abonents are matched by index; both lists have three elements.
    for (std::size_t i = 0; i < 3; ++i)
    {
        entry->abonents[i].data.audioIoNum = placements[i].num;
        entry->abonents[i].data.audioIoMode = placements[i].mode;
    }
    EXPECT_TRUE(Run(QStringLiteral("canManageAudioIoLayout()")).toBool());
    EXPECT_FALSE(Run(QStringLiteral("canAddRemoveAbonents()")).toBool());
    // Number 0 comes first, and of the two with number 2 the input precedes the output.
    EXPECT_EQ(Run(QStringLiteral("getAudioIoLayout().map(function(a) { return a.id + ':' + a.ioNum; }).join(',')"))
                  .toString(),
              QStringLiteral("io0:0,in2:2,out2:2"));
    EXPECT_EQ(Run(QStringLiteral("getAudioIoLayout()[1].hasConnections")).toBool(), false);
}

TEST_F(DeviceObjectTest, EnableAndDisableGoAgainstTheEntryAndCarryTheSingleAbonent)
{
    DeviceData data = Device(DeviceType::VX603);
    data.specific = Vx6xxPanelData{};
    // The entry is enabled already, which is why enableDevice returns -1 and sends nothing, while
    // disableDevice differs from the entry and is sent.
    data.enabled = true;
    Make(std::move(data), {QStringLiteral("a1")});
    EXPECT_EQ(Run(QStringLiteral("enableDevice()")).toInt(), -1);
    EXPECT_NE(Run(QStringLiteral("disableDevice()")).toInt(), -1);
    // The only abonent of the device gets the same Enabled value in the same request.
    EXPECT_EQ(SentDeviceChange(), Canonical(LR"({"Abonents":[{"CustomAttributeValues":{},"DeviceId":"d1",
        "Enabled":false,"Id":"a1"}],"CustomAttributeValues":{},"Enabled":false,"Id":"d1"})"));
    EXPECT_EQ(Run(QStringLiteral("abonentId")).toString(), QStringLiteral("a1"));
}

TEST_F(DeviceObjectTest, TestModesOfTheAbonentsAreSwitchedOffOneByOne)
{
    Make(Device(DeviceType::VX604), {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3")});
    // Only the first and the third abonent are in a test mode, so switching off gives two
    // requests, one for each, and none for the second.
    entry->abonents[0].data.testMode = UiEnums::ETestMode::Tone;
    entry->abonents[2].data.testMode = UiEnums::ETestMode::Tone;
    EXPECT_TRUE(Run(QStringLiteral("checkAbonentsInTestModes()")).toBool());
    Run(QStringLiteral("offAllAbonentsTestModes()"));
    EXPECT_EQ(editor.client.Requests(L"ChangeAbonentOperatorData").size(), 2u);
    // abonentId names an abonent when the device has exactly one, as in the enable and disable
    // test; with three it is empty.
    EXPECT_EQ(Run(QStringLiteral("abonentId")).toString(), QString()) << "more than one abonent";
    EXPECT_EQ(Run(QStringLiteral("getAbonentObject()")).value<QObject*>(), nullptr) << "not a one-row device";
    EXPECT_EQ(Run(QStringLiteral("getAbonentObjects().length")).toInt(), 3);
    EXPECT_EQ(Run(QStringLiteral("getAllIcomAbonentObjects().length")).toInt(), 0);
}

TEST_F(DeviceObjectTest, CodecObjectsFollowTheCodecAndReadTheBlocksThroughTheDevice)
{
    DeviceData data = Device(DeviceType::Virtual);
    data.audioCodecType = UiEnums::AudioCodecType::OPUS;
    OpusCodecParamsData opus = DefaultOpusAudioParameters();
    // Must differ from the default 5, so that the later read can tell a stored value from a
    // default.
    opus.complexity = 7;
    opus.frameSize = UiEnums::OpusFrameSize::MS_20;
    data.codecParameters = opus;
    Make(std::move(data));
    // A QPointer turns null when its object is deleted, so the end of the old codec object can be
    // checked without touching freed memory.
    QPointer<OpusAudioParametersObject> opusObject = object->opusAudioCodecParameters();
    ASSERT_TRUE(opusObject);
    EXPECT_EQ(object->compressedPcmParams(), nullptr);
    EXPECT_EQ(Run(QStringLiteral("opusAudioCodecParameters.complexity")).toInt(), 7);
    EXPECT_EQ(Run(QStringLiteral("rtpAudioDataLength")).toUInt(), 20u) << "the server's frame, in ms";

    // A notification changes the codec: until the refreshes run, the old
    // object reads the blocks through the device and finds no Opus block.
    CompressedPcmCodecParamsData pcm;
    pcm.frameLengthMs = 4;
    // Type and block change together in the entry while the object still has its Opus parameters,
    // the state between a notification's arrival and the refreshes.
    entry->data.audioCodecType = UiEnums::AudioCodecType::CompressedPCM;
    entry->data.codecParameters = pcm;
    // The old object must survive this call: it finds a PCM block where Opus was and falls back to
    // 5 in place of 7.
    opusObject->refreshComplexity();
    EXPECT_EQ(opusObject->complexity(), 5) << "no stored Opus block any more: the default";
    QSignalSpy pcmChanged(object, &DeviceObject::compressedPcmParamsChanged);
    // Both refreshes run before checkModified, so the buffer matches the new entry when the two
    // are compared and the server's change does not count as an edit.
    object->refreshAudioCodecType();
    object->refreshAudioCodecParameters();
    object->checkModified();
    EXPECT_FALSE(opusObject) << "the Opus object is gone";
    ASSERT_NE(object->compressedPcmParams(), nullptr);
    EXPECT_EQ(pcmChanged.count(), 1);
    EXPECT_EQ(Run(QStringLiteral("compressedPcmParams.frameLengthMs")).toUInt(), 4u);
    EXPECT_EQ(Run(QStringLiteral("rtpAudioDataLength")).toUInt(), 4u);
    EXPECT_FALSE(object->modified());
}

TEST_F(DeviceObjectTest, ResetRestoresTheEntryAndANotModifiedObjectIsLeftAlone)
{
    DeviceData data = Device(DeviceType::Virtual);
    data.comment = QStringLiteral("c");
    Make(std::move(data));
    QSignalSpy title(object, &DeviceObject::titleChanged);
    // The protocol version is not edited in this test, so its signal shows whether a reset really
    // ran: none for the unmodified object, one after the edits.
    QSignalSpy protocol(object, &DeviceObject::protocolVersionChanged);
    Run(QStringLiteral("resetChanges()"));
    EXPECT_EQ(protocol.count(), 0) << "nothing while not modified";

    EditThroughQml({{"title", QStringLiteral("X")}, {"signalActivationLevel", -20.0}, {"syncEnabled", false}});
    EXPECT_TRUE(panel->property("shownModified").toBool());
    Run(QStringLiteral("resetChanges()"));
    EXPECT_FALSE(panel->property("shownModified").toBool());
    EXPECT_EQ(panel->property("shownTitle").toString(), QStringLiteral("Studio"));
    EXPECT_EQ(object->signalActivationLevel(), entry->data.signalActivationLevel);
    EXPECT_TRUE(object->syncEnabled());
    // One signal from the edit and one from the reset that brought "Studio" back.
    EXPECT_EQ(title.count(), 2);
    EXPECT_EQ(protocol.count(), 1);

    // Setting a value back clears `modified` without a reset; a new error
    // text of the device never sets it.
    EditThroughQml({{"comment", QStringLiteral("d")}, {"comment", QStringLiteral("c")}});
    entry->data.errorMsg = QStringLiteral("link down");
    object->checkModified();
    EXPECT_FALSE(object->modified());
    EXPECT_EQ(object->errorMsg(), QStringLiteral("link down"));
}

TEST_F(DeviceObjectTest, ARemovedEntryLeavesAnEmptyShellThatSendsNothing)
{
    DeviceData data = Device(DeviceType::VX603);
    data.specific = Vx6xxPanelData{};
    // Gives the device a codec parameter object, so the test can follow that one as well after the
    // entry is gone.
    data.audioCodecType = UiEnums::AudioCodecType::CompressedPCM;
    data.codecParameters = CompressedPcmCodecParamsData{};
    data.deviceConnectionTime = 1700000000000;
    Make(std::move(data), {QStringLiteral("a1")});
    // Leaves an edit pending. After the entry's removal the title must read as empty and the edit
    // must not be sent.
    EditThroughQml({{"title", QStringLiteral("Edited")}});
    QPointer<CompressedPcmAudioParametersObject> pcm = object->compressedPcmParams();
    ASSERT_TRUE(pcm);
    QSignalSpy valid(object, &OrvBaseObject::validChanged);

    // Destroys the entry while the QML engine still holds the object.
    entry.reset();
    EXPECT_FALSE(object->valid()) << "at once";
    // The value changes at once, but the signal waits for the event loop and arrives with
    // processEvents further down.
    EXPECT_EQ(valid.count(), 0);
    const struct
    {
        const char* expression;
        // Compared as text, so a null object pointer is expected as an empty string and a number
        // by its digits.
        QVariant expected;
    } reads[] = {
        {"deviceId", QString()},
        {"abonentId", QString()},
        {"title", QString()},
        {"modified", false},
        {"entryPtr", 0},
        {"deviceType", static_cast<int>(DeviceType::None)},
        {"rtpAudioDataLength", 1},
        {"rtpAudioDataLengthMin", 0},
        {"rtpAudioDataLengthMax", 0},
        {"defRecvDelay", 0},
        {"isVx6xx", false},
        {"abonentsCount", 0},
        {"deviceConnectionTime", QString()},
        {"vuText", QString()},
        {"getAudioIoLayout().length", 0},
        {"getAbonentObjects().length", 0},
        {"getAbonentObject()", QVariant::fromValue(static_cast<QObject*>(nullptr))},
        {"applyChanges(true)", -1},
        {"applyDeviceAndAbonentsChanges()", -1},
        {"enableDevice()", -1},
        {"disableDevice()", -1},
        {"resetAllAbonentsTitles()", -1},
        {"checkAbonentsInTestModes()", false},
        {"canAddRemoveAbonents()", false},
    };
    for (const auto& read : reads)
        EXPECT_EQ(Run(QString::fromLatin1(read.expression)).toString(), read.expected.toString()) << read.expression;
    // Calls without a result to compare: it is enough that they return and that the request log
    // stays empty.
    Run(QStringLiteral("resetChanges(); resetDeviceAndAbonentsChanges(); offAllAbonentsTestModes(); "
                       "generateDefaultAudioCodecParameters(28); resetDeviceUptime()"));
    // Refreshes that arrive after the removal must do nothing harmful, though they can no longer
    // read an entry.
    object->refreshTitle();
    object->refreshAudioCodecParameters();
    object->checkModified();
    // Reads 0 from the value-initialized block that the record was given, now held by the object
    // itself.
    EXPECT_EQ(Run(QStringLiteral("compressedPcmParams.frameLengthMs")).toUInt(), 0u) << "the buffer's block";
    EXPECT_TRUE(editor.client.Requests().empty());

    QCoreApplication::processEvents();
    EXPECT_EQ(valid.count(), 1);
    EXPECT_FALSE(panel->property("shownValid").toBool());
    // The parameter object must still exist, since QML may hold on to it; it reports itself
    // invalid and is not deleted.
    ASSERT_TRUE(pcm);
    EXPECT_FALSE(pcm->valid()) << "the parameter object follows the device";
}

TEST_F(DeviceObjectTest, TheFactoryChoosesTheClassByTheModelSpecificData)
{
    const struct
    {
        DeviceType type;
        // std::monostate stands for a device without model data and leads to the base class.
        DeviceSpecificData specific;
        const char* className;
    } cases[] = {
        {DeviceType::Virtual, std::monostate{}, "OrvAdmin::Ui::DeviceObject"},
        {DeviceType::VX603, Vx6xxPanelData{}, "OrvAdmin::Ui::DeviceVx6xxObject"},
        {DeviceType::VX605, Vx6xxPanelData{}, "OrvAdmin::Ui::DeviceVx6xxObject"},
        {DeviceType::VX601, Vx601Data{}, "OrvAdmin::Ui::DeviceVx601Object"},
    };
    for (const auto& c : cases)
    {
        DeviceData data = Device(c.type);
        data.specific = c.specific;
        Make(std::move(data));
        // The meta-object gives the real class of the object, although the fixture holds it as a
        // DeviceObject pointer.
        EXPECT_STREQ(object->metaObject()->className(), c.className);
        EXPECT_EQ(Run(QStringLiteral("type")).toInt(), static_cast<int>(EntryType::Device));
        // The VX-601 also counts as VX-6xx here, though it has a class and a data block of its
        // own.
        EXPECT_EQ(Run(QStringLiteral("isVx6xx")).toBool(), c.type != DeviceType::Virtual);
    }
}

TEST_F(DeviceObjectTest, TypeTablesGiveTheRtpLimits)
{
    const struct
    {
        DeviceType type;
        // The expected shortest and longest RTP data length and the longest queue. Where both
        // lengths are 1 there is no choice, as for a trunk, and a device of type None still gets
        // usable limits: 1, 1 and 9999.
        unsigned int min, max, queue;
    } cases[] = {
        {DeviceType::VX604, 1, 1, 9999},   {DeviceType::VX607, 1, 1, 9999},     {DeviceType::Desktop, 10, 20, 9999},
        {DeviceType::VX612, 2, 20, 200},   {DeviceType::VX632, 2, 20, 200},     {DeviceType::SipProxy, 1, 20, 9999},
        {DeviceType::Trunk, 1, 1, 9999},   {DeviceType::Merivo, 1, 1000, 9999}, {DeviceType::None, 1, 1, 9999},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(DeviceObject::RtpAudioDataLengthMin(c.type), c.min);
        EXPECT_EQ(DeviceObject::RtpAudioDataLengthMax(c.type), c.max);
        EXPECT_EQ(DeviceObject::RtpQueueLengthMax(c.type), c.queue);
    }
}
} // namespace
