/*
 * Covers how the RTP settings record is read from JSON, written to it and kept in the key storage.
 * Reading depends on the RtpFormat member: without it FromJson throws, so texts meant to succeed
 * carry kFormat or come from a record whose format was set. Missing or mistyped values elsewhere
 * mostly turn into defaults, though a mistyped RtpAudioDataLength throws too. Write tests compare
 * the exact text and then read it into a fresh record, and the last two tests go through files in
 * a temporary folder.
 */
#include "json/ClientRtpParams.h"
#include "json/CoreValueTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CoreStorageRoundTrip.h"
#include "TestTempDir.h"
#include "json/JsonException.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "storage/IKeyStorageFiler.h"
#include "storage/KeyStorage.h"
#include "storage/StorageValueRegistry.h"
#include "storage/TypedValueHelpers.h"
#include "ParsedJson.h"

namespace
{
using Orvanel::Core::ClientRtpParams;

using testsupport::ParsedJson;

const std::wstring kFormat = L"{\"CodecType\":\"PCM16Fixed\",\"SampleFreq\":48000,\"NumChans\":2}";

// Reads into a fresh record, so what the tests see as defaults is not left over from an earlier
// read. The check is an EXPECT because the ASSERT macros need a function returning void; a false
// result is reported and the record is still returned.
ClientRtpParams Read(const std::wstring& text)
{
    ClientRtpParams params;
    EXPECT_TRUE(params.FromJson(ParsedJson(text)));
    return params;
}

TEST(ClientRtpParamsTest, FormatAloneReadsAsAnEmptyRecordWithTheReaderDefaults)
{
    const ClientRtpParams params = Read(L"{\"RtpFormat\":" + kFormat + L"}");
    EXPECT_FALSE(params.sendTransport.Address1.IsSet());
    EXPECT_FALSE(params.sendTransport.Address2.IsSet());
    EXPECT_FALSE(params.recvTransport.Address1.IsSet());
    EXPECT_FALSE(params.UseTcp);
    EXPECT_TRUE(params.sendTransport.PipeId.empty());
    EXPECT_TRUE(params.recvTransport.PipeId.empty());
    EXPECT_EQ(params.RecvDelay, 15);
    EXPECT_EQ(params.RecvDelayMax, 30);
    EXPECT_EQ(params.SyncScheme, 0);
    EXPECT_EQ(params.ResamplerType, -1);
    EXPECT_FALSE(params.FrameLengthMs.has_value());
    EXPECT_EQ(params.SyncProtocolVersion, 0);
    EXPECT_EQ(params.AudioFormat.GetSampleFreq(), 48000u);
    EXPECT_EQ(params.AudioFormat.GetNumChans(), 2u);
    EXPECT_TRUE(params.IsEmpty());

    // The TCP flag alone is enough to make a record count as not empty, even with no address in
    // it.
    EXPECT_FALSE(Read(L"{\"UseTcp\":true,\"RtpFormat\":" + kFormat + L"}").IsEmpty());
}

TEST(ClientRtpParamsTest, IsEmptyUnlessBothDirectionsHaveAnAddress)
{
    struct Case
    {
        const wchar_t* addresses;
        bool empty;
    };
    // Each non-empty fragment ends with a comma so that RtpFormat can follow it. The middle rows
    // fill one direction each and stay empty. The last row fills slot 2 of the server side and
    // slot 1 of the client side, so either slot counts for its direction.
    const Case cases[] = {
        {L"", true},
        {L"\"ServerIpAddress1\":\"127.0.0.1:5000\",", true},
        {L"\"ClientIpAddress2\":\"127.0.0.2:5002\",", true},
        {L"\"ServerIpAddress2\":\"127.0.0.1:5000\",\"ClientIpAddress1\":\"127.0.0.2:5002\",", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(L"{" + std::wstring(c.addresses) + L"\"RtpFormat\":" + kFormat + L"}").IsEmpty(), c.empty)
            << c.addresses;
}

TEST(ClientRtpParamsTest, EachAddressComesFromItsOwnText)
{
    // The server keys fill sendTransport and the client keys fill recvTransport. Every text has
    // its own host and port, so a swapped key would show up.
    const ClientRtpParams params = Read(L"{\"ServerIpAddress1\":\"127.0.0.5:4000\",\"ServerIpAddress2\":"
                                        L"\"127.0.0.6:4002\",\"ClientIpAddress1\":\"127.0.0.7:4004\",\"RtpFormat\":" +
                                        kFormat + L"}");
    EXPECT_EQ(params.sendTransport.Address1.ToString(), L"127.0.0.5:4000");
    EXPECT_EQ(params.sendTransport.Address2.ToString(), L"127.0.0.6:4002");
    EXPECT_EQ(params.recvTransport.Address1.ToString(), L"127.0.0.7:4004");
    EXPECT_FALSE(params.recvTransport.Address2.IsSet());
}

TEST(ClientRtpParamsTest, UnreadableAddressTextsLeaveTheAddressUnset)
{
    // In turn: a host with no port, a host that is no address, both parts empty, and numbers above
    // 255.
    for (const wchar_t* text : {L"127.0.0.1", L"not an address:80", L":", L"999.1.1.1:80"})
    {
        ClientRtpParams params;
        // The address is set beforehand, so the test shows that an unreadable text clears an old
        // address and does not merely leave an unset one alone.
        ASSERT_TRUE(params.sendTransport.Address1.Set(L"127.0.0.9", 9)) << "test address";
        JSON::Value value = ParsedJson(L"{\"RtpFormat\":" + kFormat + L"}");
        value.Item(L"ServerIpAddress1").SetString(text);
        EXPECT_TRUE(params.FromJson(value));
        EXPECT_FALSE(params.sendTransport.Address1.IsSet()) << text;
    }
}

TEST(ClientRtpParamsTest, WritesEveryKeyAndReadsBackEqual)
{
    ClientRtpParams params;
    ASSERT_TRUE(params.sendTransport.Address1.Set(L"127.0.0.1", 6000));
    ASSERT_TRUE(params.recvTransport.Address2.Set(L"127.0.0.2", 6002));
    params.UseTcp = true;
    params.sendTransport.PipeId = L"send-7";
    params.recvTransport.PipeId = L"recv-7";
    params.RecvDelay = 20;
    params.RecvDelayMax = 40;
    params.AudioFormat.Set(media::CodecType::PCM16Fixed, 16000, 1, nullptr);
    params.FrameLengthMs = 10;
    params.SyncScheme = 6;
    params.ResamplerType = 7;
    params.SyncProtocolVersion = 1;

    JSON::Value json;
    params.ToJson(json);
    EXPECT_EQ(json.GetItem(L"TcpAudioSendPipeId").GetString(), L"send-7");
    EXPECT_EQ(json.GetItem(L"RtpAudioDataLength").GetUInt32(), 10u);
    // Both delays are plain members of the record but sit in a nested object in the JSON. The
    // stretch buffer entry is written with its defaults although nothing here set it.
    EXPECT_EQ(json.GetItem(L"RtpQueueParams").ToString(),
              L"{\"RecvDelay\":20,\"RecvDelayMax\":40,\"StretchBufferParams\":{\"Args\":\"\",\"Type\":\"Default\"}}");
    // Resampler 7 keeps its name "Soxr" under scheme 6. Under scheme 1 the same number is written
    // as "Bez6", as the table in the next test shows.
    EXPECT_EQ(json.GetItem(L"RtpIoSyncParams").ToString(), L"{\"ResamplerType\":\"Soxr\",\"Scheme\":\"PtpOn\"}");

    ClientRtpParams read;
    EXPECT_TRUE(read.FromJson(json));
    EXPECT_EQ(read, params);
    // Changing one member must break the equality, which shows that the comparison above covers
    // PipeId.
    read.recvTransport.PipeId = L"other";
    EXPECT_NE(read, params);
}

// Writing and reading back is not an identity here. A record with scheme 0 and resampler -1 is
// written as "Bez6", and that name reads back as 5. Resampler 3 has a name that is kept under
// scheme 2, so it comes back as 3.
TEST(ClientRtpParamsTest, SynchronisationIsWrittenNormalised)
{
    struct Case
    {
        std::int32_t scheme;
        std::int32_t resampler;
        const wchar_t* written;
        std::int32_t readBack;
    };
    const Case cases[] = {
        {0, -1, L"{\"ResamplerType\":\"Bez6\",\"Scheme\":\"NoSync\"}", 5},
        {1, 7, L"{\"ResamplerType\":\"Bez6\",\"Scheme\":\"Channels\"}", 5},
        {2, -1, L"{\"ResamplerType\":\"Bez6\",\"Scheme\":\"PtpOff\"}", 5},
        {2, 3, L"{\"ResamplerType\":\"Chb44\",\"Scheme\":\"PtpOff\"}", 3},
    };
    for (const Case& c : cases)
    {
        ClientRtpParams params;
        params.AudioFormat.Set(media::CodecType::PCM16Fixed, 16000, 1, nullptr);
        params.SyncScheme = c.scheme;
        params.ResamplerType = c.resampler;
        JSON::Value json;
        params.ToJson(json);
        EXPECT_EQ(json.GetItem(L"RtpIoSyncParams").ToString(), c.written);
        ClientRtpParams read;
        EXPECT_TRUE(read.FromJson(json));
        EXPECT_EQ(read.ResamplerType, c.readBack);
    }
}

TEST(ClientRtpParamsTest, AnAddressWithoutPortIsWrittenWithoutOneAndReadsBackUnset)
{
    ClientRtpParams params;
    // Set accepts port 0, but the text then has no port, and the reader takes an address without a
    // port as unset. The address is therefore lost on the way back.
    ASSERT_TRUE(params.sendTransport.Address1.Set(L"127.0.0.1", 0));
    params.AudioFormat.Set(media::CodecType::PCM16Fixed, 16000, 1, nullptr);
    JSON::Value json;
    params.ToJson(json);
    EXPECT_EQ(json.GetItem(L"ServerIpAddress1").GetString(), L"127.0.0.1");
    EXPECT_EQ(json.GetItem(L"ServerIpAddress2").GetString(), L"");
    ClientRtpParams read;
    EXPECT_TRUE(read.FromJson(json));
    EXPECT_FALSE(read.sendTransport.Address1.IsSet());
}

TEST(ClientRtpParamsTest, MissingFormatOrBadDataLengthThrows)
{
    ClientRtpParams params;
    // The exception does not roll the record back: UseTcp was read before the missing format was
    // noticed and stays true. A caller that catches it must not take the record as unchanged.
    EXPECT_THROW((void)params.FromJson(ParsedJson(L"{\"UseTcp\":true}")), JSON::Exception);
    EXPECT_TRUE(params.UseTcp) << "the values read before the format stay";
    // The length is given as a string. Unlike the mistyped members in the next test, it throws and
    // does not fall back to a default.
    EXPECT_THROW((void)params.FromJson(ParsedJson(L"{\"RtpFormat\":" + kFormat + L",\"RtpAudioDataLength\":\"10\"}")),
                 JSON::Exception);
    EXPECT_THROW((void)params.FromJson(ParsedJson(L"[1,2]")), JSON::Exception);
}

TEST(ClientRtpParamsTest, GarbageMembersTakeTheirDefaults)
{
    const ClientRtpParams params =
        Read(L"{\"ServerIpAddress1\":5,\"UseTcp\":\"yes\",\"TcpAudioSendPipeId\":[],\"RtpQueueParams\":7,"
             L"\"RtpIoSyncParams\":{\"Scheme\":\"Bogus\",\"ResamplerType\":12},\"RtpSyncProtocolVersion\":\"x\","
             L"\"RtpFormat\":" +
             kFormat + L"}");
    EXPECT_FALSE(params.sendTransport.Address1.IsSet());
    EXPECT_FALSE(params.UseTcp);
    EXPECT_TRUE(params.sendTransport.PipeId.empty());
    EXPECT_EQ(params.RecvDelay, 15);
    EXPECT_EQ(params.RecvDelayMax, 30);
    EXPECT_EQ(params.SyncScheme, 0);
    EXPECT_EQ(params.ResamplerType, -1);
    EXPECT_EQ(params.SyncProtocolVersion, 0);
}

TEST(ClientRtpParamsTest, RoundTripsThroughTheSettingsStorage)
{
    testsupport::TempDir dir;
    auto value = std::make_shared<Orvanel::Core::ClientRtpParamsValue>();
    ClientRtpParams& params = value->Payload();
    ASSERT_TRUE(params.sendTransport.Address1.Set(L"127.0.0.1", 7000));
    ASSERT_TRUE(params.recvTransport.Address1.Set(L"127.0.0.3", 7002));
    params.AudioFormat.Set(media::CodecType::PCM16Fixed, 48000, 2, nullptr);
    params.SyncScheme = 2;
    // Resampler 5 is the number that "Bez6" reads back as, so it survives scheme 2 unchanged. With
    // -1 here the reloaded record would hold 5 and the comparison would fail.
    params.ResamplerType = 5;
    // A copy taken before storing, because params refers into the value that is handed over.
    const ClientRtpParams expected = params;

    auto read = Storage::CastValue<Orvanel::Core::ClientRtpParamsValue>(
        testsupport::StoreAndReload(dir.Path(), L"ClientRtpParams", value));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Payload(), expected);
}

TEST(ClientRtpParamsTest, AStoredValueWithoutFormatIsRefused)
{
    testsupport::TempDir dir;
    const std::filesystem::path folder = dir.Path() / "storage";
    std::filesystem::create_directories(folder);
    {
        // The stream lives in its own block so that the file is flushed and closed before the
        // storage is read.
        std::ofstream file(folder / "ClientRtpParams-ClientRtpParams.json");
        file << R"({"type":"ClientRtpParams","key":"ClientRtpParams","value":{"UseTcp":true}})";
    }
    auto storage = Storage::CreateKeyStorage();
    auto filer = Storage::CreateKeyStorageFiler();
    const int64_t handle = filer->AddStorage(storage, folder.wstring().c_str(), (dir.Path() / "b").wstring().c_str(),
                                             (dir.Path() / "i").wstring().c_str(), storage);
    ASSERT_GE(handle, 0);
    // FromJson throws for a record without a format, but at this level the failure arrives as a
    // false result, and no value is put in the storage under that key.
    EXPECT_FALSE(filer->ReadStorage(handle));
    EXPECT_FALSE(storage->GetValue(L"ClientRtpParams"));
    filer->RemoveStorage(handle);
}
} // namespace
