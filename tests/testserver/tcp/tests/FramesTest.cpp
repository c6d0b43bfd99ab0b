// The peer's reader of client bytes and its writers of server frames.

#include "FrameReader.h"
#include "FrameWriter.h"
#include "TlsTestClient.h"

#include <gtest/gtest.h>

namespace testserver::tcp::test
{
namespace
{
using namespace std::string_literals;

// Cuts `bytes` into pieces of `chunk` bytes and collects the events of all the calls in one
// vector; 12 bytes with a chunk of 5 are fed as 5, 5 and 2. `chunk` must not be 0, or the loop
// would never advance. What Feed returns is dropped, so a caller that cares about failure asks the
// reader itself.
std::vector<FrameEvent> FeedAll(FrameReader& reader, const std::string& bytes, size_t chunk)
{
    std::vector<FrameEvent> events;
    for (size_t i = 0; i < bytes.size(); i += chunk)
    {
        const size_t n = std::min(chunk, bytes.size() - i);
        reader.Feed({reinterpret_cast<const uint8_t*>(bytes.data() + i), n}, events);
    }
    return events;
}

TEST(FrameReader, MessagesAttachmentsAndBinaryFramesInAnyChunking)
{
    // A text ends at its NUL, and "att":3 makes the three bytes after that NUL its attachment,
    // although one of them is zero. A binary frame is 0xFF, an ignored byte, then the length with
    // its low byte first: 02 00 means two payload bytes. The `s` suffix is needed, as a plain
    // literal would be cut at its first zero byte.
    const std::string stream = R"({"msg":"btn","msg_id":1,"btn_id":3})"s + '\0' +
                               R"({"att":3,"msg":"screen","msg_id":2})"s + '\0' + "\x01\x00\x02"s +
                               "\xFF\x07\x02\x00\xAA\xBB"s // binary, second byte ignored
                               + "\xFF\x00\x00\x00"s       // empty binary frame
                               + R"({"msg":"error","msg_id":3,"txt":"Привет"})"s + '\0';
    // A chunk of 1 splits the stream inside each header, attachment and two-byte Cyrillic letter,
    // while stream.size() hands it over in a single call. The events must be the same five either
    // way.
    for (size_t chunk : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, stream.size()})
    {
        SCOPED_TRACE(chunk);
        FrameReader reader;
        const std::vector<FrameEvent> events = FeedAll(reader, stream, chunk);
        ASSERT_EQ(events.size(), 5u);
        EXPECT_EQ(events[0].kind, FrameEvent::Kind::Message);
        EXPECT_EQ(events[0].message["btn_id"], 3);
        EXPECT_EQ(events[1].message["msg"], "screen");
        EXPECT_EQ(events[1].attachment, "\x01\x00\x02"s);
        EXPECT_EQ(events[2].kind, FrameEvent::Kind::Binary);
        EXPECT_EQ(events[2].payload, "\xAA\xBB"s);
        EXPECT_EQ(events[3].kind, FrameEvent::Kind::Binary);
        EXPECT_EQ(events[3].payload, "");
        EXPECT_EQ(events[4].message["txt"], "Привет");
        EXPECT_FALSE(reader.Failed());
    }
}

// `bytes` carries its own terminating NUL, and `error` is only a part of the expected error text.
struct BadText
{
    const char* name;
    std::string bytes;
    const char* error;
};

TEST(FrameReader, BadTextsAreErrorsAndTheNextFrameIsRead)
{
    // Two rows depend on the 256-byte limit set below. The deep nesting text has 17 + 200 + 1 =
    // 218 bytes, so it meets the depth limit and not the length limit; the long one has 8 + 300 +
    // 2 = 310 bytes. In the UTF-8 row, 0xC3 opens a two-byte character that 0x28 cannot continue.
    const BadText cases[] = {
        {"not JSON", "hello\0"s, "malformed JSON text"},
        {"truncated object", R"({"msg":"btn")"s + '\0', "malformed JSON text"},
        {"invalid UTF-8", "{\"msg\":\"\xC3\x28\"}\0"s, "malformed JSON text"},
        {"array", "[1,2]\0"s, "is not an object"},
        {"no msg", R"({"msg_id":1})"s + '\0', "without a \"msg\" text"},
        {"msg not a text", R"({"msg":5})"s + '\0', "without a \"msg\" text"},
        {"empty msg", R"({"msg":""})"s + '\0', "without a \"msg\" text"},
        {"negative att", R"({"msg":"btn","att":-1})"s + '\0', "\"att\" is not a non-negative integer"},
        {"att a text", R"({"msg":"btn","att":"3"})"s + '\0', "\"att\" is not a non-negative integer"},
        {"deep nesting", R"({"msg":"btn","x":)"s + std::string(100, '[') + std::string(100, ']') + "}\0"s,
         "nested deeper than"},
        {"too long", "{\"msg\":\"" + std::string(300, 'x') + "\"}\0"s, "longer than 256 bytes"},
    };
    for (const BadText& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrameReader reader(256, 1024);
        // A good message and a one-byte binary frame follow the bad text. Exactly three events
        // show that the reader dropped the bad text up to its NUL and no further.
        const std::string stream = c.bytes + R"({"msg":"btn"})" + '\0' + "\xFF\x00\x01\x00\x09"s;
        const std::vector<FrameEvent> events = FeedAll(reader, stream, 5);
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0].kind, FrameEvent::Kind::Error);
        EXPECT_NE(events[0].error.find(c.error), std::string::npos) << events[0].error;
        EXPECT_FALSE(events[0].fatal);
        EXPECT_EQ(events[1].message["msg"], "btn");
        EXPECT_EQ(events[2].payload, "\x09"s);
    }
}

TEST(FrameReader, AttachmentAboveTheLimitStopsTheStream)
{
    FrameReader reader(64, 1024);
    std::vector<FrameEvent> events;
    // With 1025 attachment bytes announced against a limit of 1024, the reader gives up, so the
    // valid second message yields no event.
    const std::string bytes = R"({"att":1025,"msg":"btn"})"s + '\0' + R"({"msg":"btn"})" + '\0';
    EXPECT_FALSE(reader.Feed({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, events));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].fatal);
    EXPECT_NE(events[0].error.find("more than 1024"), std::string::npos);
    EXPECT_TRUE(reader.Failed());

    // At the limit it is an ordinary attachment.
    FrameReader atLimit(64, 4);
    events.clear();
    const std::string ok = R"({"att":4,"msg":"btn"})"s + '\0' + "abcd";
    EXPECT_TRUE(atLimit.Feed({reinterpret_cast<const uint8_t*>(ok.data()), ok.size()}, events));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].attachment, "abcd");
}

TEST(FrameWriter, VuPayloadHasTheMixerLevelByteForm)
{
    std::string error;
    const auto payload = VuPayload(nlohmann::json::parse(R"([
        {"name":"Mix","channels":[{"index":0,"level1":-123,"level2":45},{"index":3,"level1":0,"level2":-1000}]},
        {"name":"","channels":[]}])"),
                                   error);
    ASSERT_TRUE(payload) << error;
    // Traced by record: 03 is the name length and 4d6978 is "Mix". Channel 00 has -123 = 0xFF85,
    // written 85ff, and 45, written 2d00. Channel 03 has 0 and -1000 = 0xFC18, written 18fc. An ff
    // ends the channel list. The second record is an empty name, 00, and an empty list, ff.
    EXPECT_EQ(Hex(*payload), "034d6978"
                             "00"
                             "85ff"
                             "2d00"
                             "03"
                             "0000"
                             "18fc"
                             "ff"
                             "00"
                             "ff");
}

TEST(FrameWriter, VuRecordsOutsideTheByteFormAreRefused)
{
    // Index 255 would read as the ff that ends a channel list, and 40000 is above 32767, the
    // largest signed 16-bit level. In the row with index -1 the first channel is good, so one bad
    // channel refuses the whole payload.
    const char* cases[] = {
        R"({"name":"x"})",
        R"([{"channels":[]}])",
        R"([{"name":"x","channels":[{"index":255,"level1":0,"level2":0}]}])",
        R"([{"name":"x","channels":[{"index":0,"level1":40000,"level2":0}]}])",
        R"([{"name":"x","channels":[{"index":0,"level1":0}]}])",
        R"([{"name":"x","channels":[{"index":0,"level1":0,"level2":0},{"index":-1,"level1":0,"level2":0}]}])",
        R"([{"name":"x","channels":[7]}])",
    };
    for (const char* text : cases)
    {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(VuPayload(nlohmann::json::parse(text), error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(VuPayload(nlohmann::json::parse(R"([{"name":")" + std::string(256, 'n') + R"("}])"), error));
}

TEST(FrameWriter, BinaryFrameLengthIsLittleEndianUpTo65535)
{
    // The header takes four bytes and its length field two, so 65535 gives ffff and a frame of
    // 65539 bytes, while 65536 has no encoding and yields no frame.
    EXPECT_EQ(Hex(*BinaryFrame("")), "ff000000");
    const auto largest = BinaryFrame(std::string(65535, 'a'));
    ASSERT_TRUE(largest);
    EXPECT_EQ(Hex(largest->substr(0, 4)), "ff00ffff");
    EXPECT_EQ(largest->size(), 65539u);
    EXPECT_FALSE(BinaryFrame(std::string(65536, 'a')));
}

TEST(FrameWriter, HexTexts)
{
    // Digits of either case are accepted. Empty text is a valid empty string, unlike an odd number
    // of digits or a non-hex letter, which give no value.
    EXPECT_EQ(FromHex("00fFa1"), "\x00\xff\xa1"s);
    EXPECT_EQ(FromHex(""), "");
    EXPECT_FALSE(FromHex("abc"));
    EXPECT_FALSE(FromHex("zz"));
}
} // namespace
} // namespace testserver::tcp::test
