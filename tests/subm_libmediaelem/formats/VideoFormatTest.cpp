// Video format: raster layout for every raw pixel format (odd sizes, the
// rounding to whole chroma units, sizes whose frames would not fit), the
// validity rules, the text form, the JSON form byte for byte, odd and
// hostile JSON, and copies.

#include "formats/VideoFormat.h"
#include "formats/CodecParameters.h"

#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using media::ColorSpace;
using media::VideoCodecType;
using media::VideoFormat;

// Parameters of the test's own with a text form, to show where the format
// prints them.
class NamedParameters : public media::CodecParameters
{
public:
    explicit NamedParameters(std::wstring text) : m_text(std::move(text)) {}
    std::shared_ptr<CodecParameters> Clone() const override { return std::make_shared<NamedParameters>(*this); }
    void ToJson(JSON::Value& value) const override { value.Item(L"Text").SetString(m_text); }
    std::wstring ToString() const override { return m_text; }
    std::wstring m_text;
};

using testsupport::ParsedJson;

std::wstring WriteJson(const VideoFormat& format)
{
    JSON::Value value;
    format.ToJson(value);
    return value.ToString();
}

VideoFormat ReadJson(const std::wstring& text)
{
    VideoFormat format;
    EXPECT_TRUE(format.FromJson(ParsedJson(text))) << text;
    return format;
}

constexpr Fraction kVideo25Hz{1, 25};

struct ExpectedPlane
{
    uint32_t width, height;
    uint64_t stride, bytes;
};

struct RasterCase
{
    std::string name;
    VideoCodecType type;
    uint32_t width, height;
    uint32_t roundedWidth, roundedHeight;
    std::vector<ExpectedPlane> planes;
};

void ExpectRaster(const VideoFormat& format, const RasterCase& c)
{
    EXPECT_EQ(format.GetWidth(), c.roundedWidth);
    EXPECT_EQ(format.GetHeight(), c.roundedHeight);
    ASSERT_EQ(format.GetPlaneCount(), c.planes.size());
    uint64_t total = 0;
    for (uint32_t p = 0; p < c.planes.size(); ++p)
    {
        const VideoFormat::Plane plane = format.GetPlane(p);
        EXPECT_EQ(plane.width, c.planes[p].width) << "plane " << p;
        EXPECT_EQ(plane.height, c.planes[p].height) << "plane " << p;
        EXPECT_EQ(plane.stride, c.planes[p].stride) << "plane " << p;
        EXPECT_EQ(plane.bytes, c.planes[p].bytes) << "plane " << p;
        total += c.planes[p].bytes;
    }
    EXPECT_EQ(format.GetFrameBytes(), total);
    EXPECT_EQ(format.GetPlane(static_cast<uint32_t>(c.planes.size())).bytes, 0u);
}

TEST(VideoFormatRaster, LayoutOfEveryRawFormat)
{
    constexpr uint32_t kMax = UINT32_MAX;
    const std::vector<RasterCase> cases = {
        {"packed 3 bytes, odd size", VideoCodecType::RGB24, 641, 479, 641, 479, {{641, 479, 1923, 921117}}},
        {"packed 3 bytes BGR", VideoCodecType::BGR24, 1, 1, 1, 1, {{1, 1, 3, 3}}},
        {"packed 4 bytes", VideoCodecType::BGRA32, 3, 2, 3, 2, {{3, 2, 12, 24}}},
        // A stride beyond 32 bits must not wrap.
        {"packed 4 bytes, stride above 4 GiB",
         VideoCodecType::RGBA32,
         0x40000000u,
         4,
         0x40000000u,
         4,
         {{0x40000000u, 4, 0x100000000ull, 0x400000000ull}}},
        {"4:4:4 planes", VideoCodecType::YUV444P, 3, 3, 3, 3, {{3, 3, 3, 9}, {3, 3, 3, 9}, {3, 3, 3, 9}}},
        {"packed 4:2:2 pairs, odd width", VideoCodecType::YUYV422, 641, 479, 642, 479, {{321, 479, 1284, 615036}}},
        {"4:2:2 planes, odd width",
         VideoCodecType::YUV422P,
         641,
         479,
         642,
         479,
         {{642, 479, 642, 307518}, {321, 479, 321, 153759}, {321, 479, 321, 153759}}},
        {"4:2:0 planes rounded both ways",
         VideoCodecType::YUV420P,
         641,
         479,
         642,
         480,
         {{642, 480, 642, 308160}, {321, 240, 321, 77040}, {321, 240, 321, 77040}}},
        {"4:1:1 planes",
         VideoCodecType::YUV411P,
         641,
         479,
         644,
         479,
         {{644, 479, 644, 308476}, {161, 479, 161, 77119}, {161, 479, 161, 77119}}},
        {"4:1:0 planes",
         VideoCodecType::YUV410P,
         641,
         479,
         644,
         480,
         {{644, 480, 644, 309120}, {161, 240, 161, 38640}, {161, 240, 161, 38640}}},
        {"semi-planar 640x480",
         VideoCodecType::YUV420NV12,
         640,
         480,
         640,
         480,
         {{640, 480, 640, 307200}, {320, 240, 640, 153600}}},
        {"semi-planar single pixel", VideoCodecType::YUV420NV21, 1, 1, 2, 2, {{2, 2, 2, 4}, {1, 1, 2, 2}}},
        {"largest size that rounds",
         VideoCodecType::YUV420P,
         kMax - 1,
         2,
         kMax - 1,
         2,
         {{kMax - 1, 2, kMax - 1, 2ull * (kMax - 1)},
          {kMax / 2, 1, kMax / 2, kMax / 2},
          {kMax / 2, 1, kMax / 2, kMax / 2}}},
        // Sizes whose layout does not fit the fields get no raster, and
        // their size stays as given.
        {"width cannot round up", VideoCodecType::YUV420P, kMax, 2, kMax, 2, {}},
        {"height cannot round up", VideoCodecType::YUV410P, 4, kMax, 4, kMax, {}},
        {"plane bytes beyond 64 bits", VideoCodecType::BGRA32, kMax, kMax, kMax, kMax, {}},
        {"frame bytes beyond 64 bits", VideoCodecType::YUV420P, kMax - 1, kMax - 1, kMax - 1, kMax - 1, {}},
        {"coded format", VideoCodecType::H264AVC, 641, 479, 641, 479, {}},
        {"undefined format", VideoCodecType::Undefined, 641, 479, 641, 479, {}},
        {"no width", VideoCodecType::YUV420P, 0, 479, 0, 479, {}},
        {"no height", VideoCodecType::RGB24, 640, 0, 640, 0, {}},
        {"type beyond the table", static_cast<VideoCodecType>(40), 640, 480, 640, 480, {}},
    };
    for (const RasterCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const VideoFormat format(c.type, kVideo25Hz, c.width, c.height);
        ExpectRaster(format, c);
        // Computing again from the rounded size changes nothing.
        VideoFormat again = format;
        again.ComputeRaster();
        ExpectRaster(again, c);
    }
}

TEST(VideoFormatRaster, RecomputingClearsTheOldRaster)
{
    VideoFormat format(VideoCodecType::YUV420P, kVideo25Hz, 640, 480);
    ASSERT_EQ(format.GetPlaneCount(), 3u);
    format.Set(VideoCodecType::H264AVC, kVideo25Hz, 640, 480, ColorSpace::BT_709);
    EXPECT_EQ(format.GetPlaneCount(), 0u);
    EXPECT_EQ(format.GetFrameBytes(), 0u);
    EXPECT_EQ(format.GetPlane(0).bytes, 0u);
    format.Set(VideoCodecType::RGB24, kVideo25Hz, 65536, 65536, ColorSpace::RGB);
    EXPECT_EQ(format.GetPlaneCount(), 1u);
    format.Set(VideoCodecType::RGBA32, kVideo25Hz, UINT32_MAX, UINT32_MAX, ColorSpace::RGB);
    EXPECT_EQ(format.GetPlaneCount(), 0u);
    EXPECT_EQ(format.GetFrameBytes(), 0u);
}

TEST(VideoFormat, Validity)
{
    struct Case
    {
        std::string name;
        VideoFormat format;
        bool valid, raw, coded;
    };
    const std::vector<Case> cases = {
        {"default", VideoFormat(), false, false, false},
        {"raw", VideoFormat(VideoCodecType::YUV420P, kVideo25Hz, 2, 2), true, true, false},
        {"coded", VideoFormat(VideoCodecType::VC_OTHER, kVideo25Hz, 2, 2), true, false, true},
        {"no numerator", VideoFormat(VideoCodecType::RGB24, Fraction{0, 25}, 2, 2), false, true, false},
        {"no denominator", VideoFormat(VideoCodecType::MPEG2, Fraction{1, 0}, 2, 2), false, false, true},
        {"no width", VideoFormat(VideoCodecType::RGB24, kVideo25Hz, 0, 2), false, true, false},
        {"no height", VideoFormat(VideoCodecType::RGB24, kVideo25Hz, 2, 0), false, true, false},
        {"undefined type", VideoFormat(VideoCodecType::Undefined, kVideo25Hz, 2, 2), false, false, false},
        {"type 18", VideoFormat(static_cast<VideoCodecType>(18), kVideo25Hz, 2, 2), false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.format.IsValid(), c.valid);
        EXPECT_EQ(c.format.IsRawVideo(), c.raw);
        EXPECT_EQ(c.format.IsCodedVideo(), c.coded);
        EXPECT_EQ(c.format.GetMediaType(), media::MediaType::Video);
    }
}

TEST(VideoFormat, TextForm)
{
    struct Case
    {
        std::string name;
        VideoFormat format;
        std::wstring text;
    };
    std::vector<Case> cases = {
        {"packed RGB at 25 frames", VideoFormat(VideoCodecType::RGB24, kVideo25Hz, 640, 480),
         L"RGB24 640x480 25Hz RGB raster 1planes 3components "},
        {"four-byte RGB", VideoFormat(VideoCodecType::BGRA32, Fraction{1, 60}, 2, 2),
         L"BGRA32 2x2 60Hz RGB raster 1planes 4components "},
        {"NTSC rate with two significant digits, size rounded",
         VideoFormat(VideoCodecType::YUV420P, Fraction{1001, 30000}, 641, 479, ColorSpace::BT_709),
         L"YUV420P 642x480 30.Hz YUV raster 4:2:0 BT_709 Planar 3planes 3components "},
        {"whole rate given as a fraction still prints the point",
         VideoFormat(VideoCodecType::YUYV422, Fraction{2, 50}, 4, 4, ColorSpace::BT_601),
         L"YUYV422 4x4 25.Hz YUV raster 4:2:2 BT_601 Single 1planes 1components "},
        {"unset rate", VideoFormat(VideoCodecType::YUV420NV12, Fraction{0, 25}, 640, 480),
         L"YUV420NV12 640x480 *invalid* FPS YUV raster 4:2:0 Undefined Planar 2planes 3components "},
        {"coded without parameters", VideoFormat(VideoCodecType::H264AVC, Fraction{1, 50}, 1920, 1080),
         L"H264AVC 1920x1080 50Hz "},
        {"coded with parameters",
         VideoFormat(VideoCodecType::H265HEVC, Fraction{1, 50}, 1920, 1080, ColorSpace::BT_2020,
                     std::make_shared<NamedParameters>(L"Main10")),
         L"H265HEVC 1920x1080 50Hz : Main10"},
        {"coded with parameters without text",
         VideoFormat(VideoCodecType::MPEG2, Fraction{1, 50}, 720, 576, ColorSpace::Undefined,
                     std::make_shared<NamedParameters>(L"")),
         L"MPEG2 720x576 50Hz "},
        {"raw formats print no parameters",
         VideoFormat(VideoCodecType::RGB24, kVideo25Hz, 2, 2, ColorSpace::RGB, std::make_shared<NamedParameters>(L"x")),
         L"RGB24 2x2 25Hz RGB raster 1planes 3components "},
        {"undefined", VideoFormat(VideoCodecType::Undefined, kVideo25Hz, 2, 2), L""},
        {"type 18", VideoFormat(static_cast<VideoCodecType>(18), kVideo25Hz, 2, 2), L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.format.ToString(), c.text) << c.name;
}

TEST(VideoFormatJson, GoldenTextsAndRoundTrips)
{
    struct Case
    {
        std::string name;
        VideoFormat format;
        std::wstring json;
    };
    const std::vector<Case> cases = {
        {"default", VideoFormat(),
         LR"({"CodecType":"Undefined","ColorsSp":"Undefined","FrameRate":[0,0],"Height":0,"Width":0})"},
        {"raw", VideoFormat(VideoCodecType::YUV420P, kVideo25Hz, 640, 480, ColorSpace::BT_601),
         LR"({"CodecType":"YUV420P","ColorsSp":"BT_601","FrameRate":[1,25],"Height":480,"Width":640})"},
        {"rounded raw size is what is written",
         VideoFormat(VideoCodecType::YUV420NV21, Fraction{1001, 30000}, 641, 479, ColorSpace::JPEG),
         LR"({"CodecType":"YUV420NV21","ColorsSp":"JPEG","FrameRate":[1001,30000],"Height":480,"Width":642})"},
        {"coded at the limits",
         VideoFormat(VideoCodecType::VC_OTHER, Fraction{UINT32_MAX, 1}, UINT32_MAX, UINT32_MAX, ColorSpace::SMPTE240),
         LR"({"CodecType":"VC_OTHER","ColorsSp":"SMPTE240","FrameRate":[4294967295,1],"Height":4294967295,)"
         LR"("Width":4294967295})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WriteJson(c.format), c.json);
        const VideoFormat read = ReadJson(c.json);
        EXPECT_EQ(read.GetCodecType(), c.format.GetCodecType());
        EXPECT_TRUE(IsSameRatio(read.GetFrameRate(), c.format.GetFrameRate()));
        EXPECT_EQ(read.GetFrameRate().numerator, c.format.GetFrameRate().numerator);
        EXPECT_EQ(read.GetWidth(), c.format.GetWidth());
        EXPECT_EQ(read.GetHeight(), c.format.GetHeight());
        EXPECT_EQ(read.GetColorSpace(), c.format.GetColorSpace());
        EXPECT_EQ(read.GetFrameBytes(), c.format.GetFrameBytes());
        EXPECT_EQ(read.GetPlaneCount(), c.format.GetPlaneCount());
        EXPECT_EQ(WriteJson(read), c.json);
    }
}

TEST(VideoFormatJson, ParametersAndOtherMembers)
{
    const VideoFormat format(VideoCodecType::H264AVC, kVideo25Hz, 16, 16, ColorSpace::BT_709,
                             std::make_shared<NamedParameters>(L"High"));
    JSON::Value value = ParsedJson(LR"({"Other":[1],"CodecType":5})");
    format.ToJson(value);
    EXPECT_EQ(value.ToString(), LR"({"CodecPars":{"Text":"High"},"CodecType":"H264AVC","ColorsSp":"BT_709",)"
                                LR"("FrameRate":[1,25],"Height":16,"Other":[1],"Width":16})");

    // Parameters are read from "_CodecPars" only, and then carry nothing
    // but their presence; "CodecPars" as written above is not read back.
    EXPECT_EQ(ReadJson(value.ToString()).GetCodecParameters(), nullptr);
    const VideoFormat withParameters = ReadJson(LR"({"CodecType":"H264AVC","_CodecPars":{"Text":"High"}})");
    ASSERT_NE(withParameters.GetCodecParameters(), nullptr);
    EXPECT_EQ(withParameters.GetCodecParameters()->ToString(), L"");
    EXPECT_EQ(ReadJson(LR"({"CodecType":"H264AVC","_CodecPars":null})").GetCodecParameters() != nullptr, true);

    // Reading drops the parameters held before.
    VideoFormat reused = format;
    EXPECT_TRUE(reused.FromJson(ParsedJson(LR"({"CodecType":"H264AVC"})")));
    EXPECT_EQ(reused.GetCodecParameters(), nullptr);
}

TEST(VideoFormatJson, OddMembersReadAsDefaults)
{
    struct Case
    {
        std::wstring json;
        VideoCodecType type;
        Fraction rate;
        uint32_t width, height;
        ColorSpace space;
    };
    const Fraction unset{};
    const std::vector<Case> cases = {
        {LR"({})", VideoCodecType::Undefined, unset, 0, 0, ColorSpace::Undefined},
        {LR"({"CodecType":"h264avc","ColorsSp":"bt_709"})", VideoCodecType::Undefined, unset, 0, 0,
         ColorSpace::Undefined},
        {LR"({"CodecType":15,"ColorsSp":3})", VideoCodecType::Undefined, unset, 0, 0, ColorSpace::Undefined},
        {LR"({"CodecType":"MPEG4P2","ColorsSp":"FCC","FrameRate":[1,30]})",
         VideoCodecType::MPEG4P2,
         {1, 30},
         0,
         0,
         ColorSpace::FCC},
        {LR"({"FrameRate":[1]})", VideoCodecType::Undefined, unset, 0, 0, ColorSpace::Undefined},
        {LR"({"FrameRate":[1,25,3]})", VideoCodecType::Undefined, unset, 0, 0, ColorSpace::Undefined},
        {LR"({"FrameRate":["1","25"]})", VideoCodecType::Undefined, unset, 0, 0, ColorSpace::Undefined},
        {LR"({"FrameRate":[1.5,25]})", VideoCodecType::Undefined, unset, 0, 0, ColorSpace::Undefined},
        {LR"({"FrameRate":[-1,25]})", VideoCodecType::Undefined, unset, 0, 0, ColorSpace::Undefined},
        {LR"({"FrameRate":[1,4294967296]})", VideoCodecType::Undefined, unset, 0, 0, ColorSpace::Undefined},
        {LR"({"FrameRate":{"num":1,"den":25}})", VideoCodecType::Undefined, unset, 0, 0, ColorSpace::Undefined},
        {LR"({"FrameRate":"1/25"})", VideoCodecType::Undefined, unset, 0, 0, ColorSpace::Undefined},
        {LR"({"FrameRate":null})", VideoCodecType::Undefined, unset, 0, 0, ColorSpace::Undefined},
        {LR"({"Width":-5,"Height":"480"})", VideoCodecType::Undefined, unset, 0, 0, ColorSpace::Undefined},
        {LR"({"Width":4294967296,"Height":1e3})", VideoCodecType::Undefined, unset, 0, 0, ColorSpace::Undefined},
        {LR"({"Width":true,"Height":[480]})", VideoCodecType::Undefined, unset, 0, 0, ColorSpace::Undefined},
        {LR"({"CodecType":"YUV420P","FrameRate":[1,25],"Width":641,"Height":479})",
         VideoCodecType::YUV420P,
         {1, 25},
         642,
         480,
         ColorSpace::Undefined},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        VideoFormat format(VideoCodecType::RGB24, Fraction{1, 50}, 8, 8, ColorSpace::RGB);
        ASSERT_TRUE(format.FromJson(ParsedJson(c.json)));
        EXPECT_EQ(format.GetCodecType(), c.type);
        EXPECT_EQ(format.GetFrameRate().numerator, c.rate.numerator);
        EXPECT_EQ(format.GetFrameRate().denominator, c.rate.denominator);
        EXPECT_EQ(format.GetWidth(), c.width);
        EXPECT_EQ(format.GetHeight(), c.height);
        EXPECT_EQ(format.GetColorSpace(), c.space);
        EXPECT_EQ(format.GetPlaneCount() != 0, format.IsRawVideo() && c.width != 0 && c.height != 0);
    }
    // Without a frame rate the format is not valid.
    EXPECT_FALSE(ReadJson(LR"({"CodecType":"RGB24","Width":640,"Height":480})").IsValid());
    EXPECT_TRUE(ReadJson(LR"({"CodecType":"RGB24","Width":640,"Height":480,"FrameRate":[1,25]})").IsValid());
}

TEST(VideoFormatJson, ValuesThatAreNoObjectReadAsEmpty)
{
    const std::vector<std::wstring> cases = {L"[]", LR"([{"CodecType":"RGB24"}])", L"5", L"\"RGB24\"", L"null", L"true",
                                             L"1.5"};
    for (const std::wstring& json : cases)
    {
        VideoFormat format(VideoCodecType::RGB24, kVideo25Hz, 8, 8, ColorSpace::RGB,
                           std::make_shared<NamedParameters>(L"x"));
        bool result = false;
        EXPECT_NO_THROW(result = format.FromJson(ParsedJson(json))) << json;
        EXPECT_TRUE(result) << json;
        EXPECT_EQ(format.GetCodecType(), VideoCodecType::Undefined) << json;
        EXPECT_EQ(format.GetWidth(), 0u) << json;
        EXPECT_EQ(format.GetFrameRate().denominator, 0u) << json;
        EXPECT_EQ(format.GetCodecParameters(), nullptr) << json;
    }
    VideoFormat format;
    EXPECT_NO_THROW(format.FromJson(JSON::Value()));
}

// Texts mangled byte by byte from a valid one: whatever parses must read
// without an exception or a crash, and a raster that is computed must match
// the size read.
TEST(VideoFormatJson, MangledTextsNeverThrow)
{
    const std::wstring base = LR"({"CodecType":"YUV410P","FrameRate":[1001,30000],"Width":641,"Height":479,)"
                              LR"("ColorsSp":"BT_709","_CodecPars":{"a":[1,2]}})";
    const std::wstring alphabet = L"{}[]\":,0123456789-eE.aZ \x00ff\x20ac";
    std::mt19937 random(20261213);
    int parsed = 0;
    for (int round = 0; round < 3000; ++round)
    {
        std::wstring text = base;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits && !text.empty(); ++e)
        {
            const size_t at = random() % text.size();
            switch (random() % 3)
            {
            case 0:
                text.erase(at, 1 + random() % 8);
                break;
            case 1:
                text.insert(at, 1, alphabet[random() % alphabet.size()]);
                break;
            default:
                text[at] = alphabet[random() % alphabet.size()];
                break;
            }
        }
        JSON::Value value;
        if (!JSON::ParseText(text, value))
            continue;
        ++parsed;
        VideoFormat format;
        EXPECT_NO_THROW(format.FromJson(value)) << text;
        if (format.GetPlaneCount() != 0)
        {
            EXPECT_NE(format.GetFrameBytes(), 0u) << text;
        }
        EXPECT_NO_THROW(format.ToString()) << text;
    }
    EXPECT_GT(parsed, 100);
}

TEST(VideoFormat, CopiesShareParametersAndKeepTheRaster)
{
    const auto parameters = std::make_shared<NamedParameters>(L"p");
    const VideoFormat format(VideoCodecType::H264AVC, kVideo25Hz, 1280, 720, ColorSpace::BT_709, parameters);
    const auto shared = media::MakeSharedVideoFormat(format);
    EXPECT_EQ(shared->GetCodecParameters(), parameters);
    EXPECT_EQ(WriteJson(*shared), WriteJson(format));

    const VideoFormat raw(VideoCodecType::YUV420NV12, kVideo25Hz, 641, 479);
    VideoFormat assigned;
    assigned = raw;
    const auto sharedRaw = media::MakeSharedVideoFormat(raw);
    for (const VideoFormat* copy : {sharedRaw.get(), &assigned})
    {
        EXPECT_EQ(copy->GetFrameBytes(), raw.GetFrameBytes());
        ASSERT_EQ(copy->GetPlaneCount(), 2u);
        EXPECT_EQ(copy->GetPlane(1).stride, raw.GetPlane(1).stride);
        EXPECT_EQ(copy->GetWidth(), 642u);
    }
}

TEST(VideoFormat, AnswersAsAVideoFormat)
{
    VideoFormat format(VideoCodecType::RGB24, kVideo25Hz, 2, 2);
    media::MediaFormat& base = format;
    EXPECT_EQ(base.AsVideoFormat(), &format);
    EXPECT_EQ(base.AsAudioFormat(), nullptr);
    EXPECT_TRUE(base.MediaFormat::FromJson(ParsedJson(LR"({"MediaType":"Video"})")));
    EXPECT_FALSE(base.MediaFormat::FromJson(ParsedJson(LR"({"MediaType":"Audio"})")));
}
} // namespace
