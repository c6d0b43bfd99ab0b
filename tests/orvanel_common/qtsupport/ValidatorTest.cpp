// Device-type rules as the device views ask them through QML: the codec
// lists over every device group, protocol version and device class, the
// family and panel table of every device type, receive buffers, the preset
// and complexity lists in both languages; an unknown type answers as None.

#include "qtsupport/EnumConvert.h"
#include "qtsupport/Validator.h"
#include "QtTestApp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace OrvanelCommon::Ui;
using T = DeviceType;
using Codecs = std::vector<int>;

// Codec numbers as they come back through QML. Their order matters as well as their values: the
// codec test treats everything up to k32F (15) as PCM, so 3, 7, 11 and 15 pass while 27 and 28 are
// filtered out.
constexpr int k16 = 3, k24 = 7, k32 = 11, k32F = 15, kOpus = 27, kCPcm = 28;
const Codecs kPcm16{k16};
const Codecs kAllPcm{k16, k24, k32, k32F};

// Reaches the Validator singleton through a QML engine, so enum arguments travel as plain ints and
// results come back as QVariant, just as a view would see them.
class ValidatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_engine = qttest::MakeEngine();
        m_scope = qttest::CreateSingletonCaller(*m_engine, QStringLiteral("Validator"));
        // A fatal failure in SetUp keeps gtest from running the test body, so Call never works
        // with an empty m_scope.
        ASSERT_TRUE(m_scope);
    }

    QVariant Call(const char* method, const QVariantList& args) { return qttest::CallSingleton(m_scope.get(), method, args); }

    // The codec numbers of a list, checking each entry's keys and text.
    Codecs CodecNumbers(const char* method, const QVariantList& args)
    {
        Codecs numbers;
        // A result that is not a list converts to an empty one. Every expected list holds at least
        // k16, so such a result still shows up as a mismatch in the caller.
        for (const QVariant& item : Call(method, args).toList())
        {
            const QVariantMap entry = item.toMap();
            // QVariantMap returns its keys sorted, so the comparison is independent of insertion
            // order, and a missing or extra key fails it.
            EXPECT_EQ(entry.keys(), (QStringList{"number", "string"})) << method;
            const int number = entry.value("number").toInt();
            EXPECT_EQ(entry.value("string").toString(),
                      EnumConvert::AudioCodecTypeToStr(static_cast<AudioCodecType>(number)));
            numbers.push_back(number);
        }
        return numbers;
    }

    std::unique_ptr<QQmlEngine> m_engine;
    // Declared after m_engine so that it is destroyed first; the caller object was created from
    // that engine.
    std::unique_ptr<QObject> m_scope;
};

struct CodecRow
{
    std::vector<T> types;
    // By protocol version Legacy, LegacyCorrection, MultiPcm, Compressed,
    // CompressedPcm, CompressedExt, and a version outside (as Legacy).
    std::vector<Codecs> hardware;
    // Indexed by version like hardware; the test asks for it with device class 1, and for hardware
    // with class 0.
    std::vector<Codecs> emulator;
};

// Spreads three lists over the seven version positions. Legacy, LegacyCorrection and the outside
// version always expect PCM16 alone, and CompressedExt repeats the CompressedPcm list.
std::vector<Codecs> ByVersion(const Codecs& multiPcm, const Codecs& compressed, const Codecs& compressedPcm)
{
    // The positions must stay in step with the versions array of the codec test, which walks both
    // with the same index.
    return {kPcm16, kPcm16, multiPcm, compressed, compressedPcm, compressedPcm, kPcm16};
}

// Takes the list by value, so shared constants such as kAllPcm stay unchanged. The additions go at
// the end, and that position counts because lists are compared in order.
Codecs With(Codecs codecs, std::initializer_list<int> more)
{
    codecs.insert(codecs.end(), more);
    return codecs;
}

const std::vector<CodecRow>& CodecRows()
{
    static const std::vector<CodecRow> rows = [] {
        const std::vector<T> panels{T::VX601, T::VX602, T::VX603, T::VX603BP, T::VX605, T::VX608, T::VX610, T::VX612,
                                    T::VX616, T::VX616S, T::VX620, T::VX624, T::VX632, T::VX640, T::VX640T};
        const auto onlyPcm16 = ByVersion(kPcm16, kPcm16, kPcm16);
        const auto sip = ByVersion(kPcm16, {k16, kOpus}, {k16, kOpus});
        const auto desktop = ByVersion(kAllPcm, With(kAllPcm, {kOpus}), With(kAllPcm, {kOpus}));
        // Differs from desktop only from CompressedPcm on, where kCPcm joins Opus.
        const auto ingest = ByVersion(kAllPcm, With(kAllPcm, {kOpus}), With(kAllPcm, {kOpus, kCPcm}));
        // Never offers Opus: version 3 stays at the four PCM codecs, and versions 4 and 5 add only
        // kCPcm.
        const auto gateway = ByVersion(kAllPcm, kAllPcm, With(kAllPcm, {kCPcm}));
        const auto none = ByVersion(kAllPcm, kAllPcm, kAllPcm);
        // Only the panels row tells the two classes apart. A VX601 at version 4 expects {3} as
        // hardware but {3, 7, 11, 15, 27, 28} as emulator.
        return std::vector<CodecRow>{
            {panels, onlyPcm16, ingest},
            {{T::Virtual, T::DECT}, onlyPcm16, onlyPcm16},
            {{T::SipProxy}, sip, sip},
            {{T::Desktop, T::Trunk}, desktop, desktop},
            {{T::Ingest, T::Merivo}, ingest, ingest},
            {{T::VX604, T::VX607}, gateway, gateway},
            {{T::None, static_cast<T>(99), static_cast<T>(-1)}, none, none},
        };
    }();
    return rows;
}

struct FamilyRow
{
    T type;
    bool vx6xx;
    // In this table a subset of vx6xx: VX601, VX603 and VX605 are vx6xx without it, while the
    // gateways VX604 and VX607 are neither.
    bool vx612Like;
    bool gateway;
    bool service;
    // Also decides the expected canSetChannelsCount: an empty list means the count cannot be set.
    QStringList ioCounts;
    unsigned controlScreen;
    // -2 is the answer when there is no slot. A control screen does not imply one: VX616S has
    // screen 3 and still expects -2.
    int serviceSlot; // on screen 4
};

const QStringList kManyCounts{"1", "2", "4", "6", "8", "16", "17", "24", "32"};

// One row per device type. None must stay first, because the test copies the front row to describe
// an unknown type.
const std::vector<FamilyRow>& FamilyRows()
{
    static const std::vector<FamilyRow> rows = {
        {T::None, false, false, false, false, {}, 0, -2},
        {T::VX604, false, false, true, false, {}, 0, -2},
        {T::Desktop, false, false, false, false, {"1", "2"}, 0, -2},
        {T::VX601, true, false, false, false, {}, 0, -2},
        {T::VX602, true, true, false, false, {}, 0, -2},
        {T::VX603, true, false, false, false, {}, 0, -2},
        {T::VX603BP, true, true, false, false, {}, 0, -2},
        {T::VX605, true, false, false, false, {}, 0, -2},
        {T::VX608, true, true, false, false, {}, 4, 8},
        {T::VX610, true, true, false, false, {}, 0, -2},
        {T::VX612, true, true, false, false, {}, 6, 12},
        {T::VX616, true, true, false, false, {}, 3, 14},
        {T::VX616S, true, true, false, false, {}, 3, -2},
        {T::VX620, true, true, false, false, {}, 4, 18},
        {T::VX624, true, true, false, false, {}, 6, 12},
        {T::VX632, true, true, false, false, {}, 4, 12},
        {T::VX640, true, true, false, false, {}, 4, 18},
        {T::VX640T, true, true, false, false, {}, 4, 18},
        {T::SipProxy, false, false, false, false, {"16"}, 0, -2},
        {T::Trunk, false, false, false, false, {}, 0, -2},
        {T::Ingest, false, false, false, false, kManyCounts, 0, -2},
        {T::Virtual, false, false, false, false, kManyCounts, 0, -2},
        {T::DECT, false, false, false, false, {}, 0, -2},
        {T::VX607, false, false, true, false, {}, 0, -2},
        {T::Merivo, false, false, false, true, {}, 0, -2},
    };
    return rows;
}
} // namespace

TEST_F(ValidatorTest, CodecListsOfEveryDeviceGroupVersionAndClass)
{
    // Same order as the lists from ByVersion; 9 is the version outside the known range.
    const int versions[] = {0, 1, 2, 3, 4, 5, 9};
    for (const CodecRow& row : CodecRows())
    {
        for (const T type : row.types)
        {
            for (std::size_t v = 0; v < std::size(versions); ++v)
            {
                const int t = static_cast<int>(type);
                const std::string where = "type " + std::to_string(t) + " version " + std::to_string(versions[v]);
                const Codecs& hardware = row.hardware[v];
                const Codecs& emulator = row.emulator[v];
                EXPECT_EQ(CodecNumbers("getAvailableRtpCodecs", {t, versions[v], 0}), hardware) << where;
                EXPECT_EQ(CodecNumbers("getAvailableRtpCodecs", {t, versions[v], 1}), emulator) << where;
                // Without a class: Hardware; an unknown class is Hardware too.
                EXPECT_EQ(CodecNumbers("getAvailableRtpCodecs", {t, versions[v]}), hardware) << where;
                EXPECT_EQ(CodecNumbers("getAvailableRtpCodecs", {t, versions[v], 7}), hardware) << where;

                // The expected PCM list is the emulator list with the larger numbers dropped and
                // the order kept: {3, 27} for a SipProxy at version 3 becomes {3}.
                Codecs pcm;
                for (const int codec : emulator)
                {
                    if (codec <= k32F)
                        pcm.push_back(codec);
                }
                EXPECT_EQ(CodecNumbers("getAvailablePcmRtpCodecs", {t, versions[v], 1}), pcm) << where;
                EXPECT_EQ(CodecNumbers("getAvailablePcmRtpCodecs", {t, versions[v]}),
                          CodecNumbers("getAvailablePcmRtpCodecs", {t, versions[v], 0})) << where;
                // PCM16Fixed is always offered, so the codec choice is never
                // switched off.
                EXPECT_TRUE(Call("isRtpCodecEnabled", {t, versions[v], 0}).toBool()) << where;
                EXPECT_TRUE(Call("isRtpCodecEnabled", {t, versions[v]}).toBool()) << where;
            }
        }
    }
}

TEST_F(ValidatorTest, FamiliesChannelCountsAndPanelsOfEveryType)
{
    // Adding or dropping a row means changing this count. Being fatal, it also guarantees that
    // front() below has a row to return.
    ASSERT_EQ(FamilyRows().size(), 25u);
    // A copy, since the table is const and one more row is appended here.
    std::vector<FamilyRow> rows = FamilyRows();
    FamilyRow unknown = rows.front();
    unknown.type = static_cast<T>(99);
    rows.push_back(unknown);
    for (const FamilyRow& row : rows)
    {
        const int t = static_cast<int>(row.type);
        EXPECT_EQ(Call("isDeviceTypeVx6xx", {t}).toBool(), row.vx6xx) << t;
        EXPECT_EQ(Call("isDeviceTypeVx612Like", {t}).toBool(), row.vx612Like) << t;
        EXPECT_EQ(Call("isGatewayDevice", {t}).toBool(), row.gateway) << t;
        EXPECT_EQ(Call("isServiceDevice", {t}).toBool(), row.service) << t;
        EXPECT_EQ(Call("getAvailableIoCount", {t}).toStringList(), row.ioCounts) << t;
        EXPECT_EQ(Call("canSetChannelsCount", {t}).toBool(), !row.ioCounts.isEmpty()) << t;
        EXPECT_EQ(Call("getControlScreenIndexByType", {t}).toUInt(), row.controlScreen) << t;
        // Screen 4 is passed for every type; it matters only for the VX632, whose other screens
        // are checked after the loop.
        EXPECT_EQ(Call("getServiceChannelSlot", {t, 4}).toInt(), row.serviceSlot) << t;
    }
    // Only the VX632 places its service channel by screen.
    const int vx632 = static_cast<int>(T::VX632);
    EXPECT_EQ(Call("getServiceChannelSlot", {vx632, 9}).toInt(), 12);
    EXPECT_EQ(Call("getServiceChannelSlot", {vx632, 5}).toInt(), -2);
    // The VX612 answers 12 whatever the screen, shown here with 0 and 9.
    EXPECT_EQ(Call("getServiceChannelSlot", {static_cast<int>(T::VX612), 0}).toInt(), 12);
    EXPECT_EQ(Call("getServiceChannelSlot", {static_cast<int>(T::VX612), 9}).toInt(), 12);
}

// For a SipProxy the valid delay is the larger of the request and its default: 20 becomes 60, 80
// stays 80. The maximum works alike with 120. Other types keep the request even below their own
// default, down to 0.
TEST_F(ValidatorTest, ReceiveBuffersOnlyRaiseASipProxysDelay)
{
    const int sip = static_cast<int>(T::SipProxy);
    const int desktop = static_cast<int>(T::Desktop);
    struct Row
    {
        const char* method;
        QVariantList args;
        unsigned expected;
    };
    const Row rows[] = {
        {"getRtpRecvDelay", {sip}, 60},
        {"getRtpRecvDelay", {desktop}, 15},
        {"getRtpRecvDelay", {99}, 15},
        {"getRtpRecvDelayMax", {sip}, 120},
        {"getRtpRecvDelayMax", {desktop}, 30},
        {"getValidRecvDelay", {sip, 20}, 60},
        {"getValidRecvDelay", {sip, 80}, 80},
        {"getValidRecvDelay", {desktop, 1}, 1},
        {"getValidRecvDelay", {desktop, 0}, 0},
        {"getValidRecvDelayMax", {sip, 60}, 120},
        {"getValidRecvDelayMax", {sip, 500}, 500},
        {"getValidRecvDelayMax", {desktop, 5}, 5},
    };
    // value(1) yields an invalid QVariant, printed as 0, for the rows with a single argument,
    // where indexing would run out of range.
    for (const Row& row : rows)
        EXPECT_EQ(Call(row.method, row.args).toUInt(), row.expected) << row.method << " " << row.args.value(1).toInt();
    // Called directly in C++ with unsigned values, here one below the SipProxy floor.
    EXPECT_EQ(Validator::ValidRecvDelay(T::SipProxy, 59), 60u);
    // Beyond the signed 32-bit range: compared as an int this would be -294967296, fall under the
    // floor and come back as 60.
    EXPECT_EQ(Validator::ValidRecvDelay(T::SipProxy, 4000000000u), 4000000000u);
    EXPECT_EQ(Validator::ValidRecvDelay(T::Trunk, 3), 3u);
}

TEST_F(ValidatorTest, ComplexitiesAndPresetsInBothLanguages)
{
    const QVariantList complexities = Call("getAllComplexities", {}).toList();
    // Fatal, because the loop below indexes ten entries.
    ASSERT_EQ(complexities.size(), 10);
    for (int i = 0; i < 10; ++i)
    {
        const QVariantMap entry = complexities[i].toMap();
        EXPECT_EQ(entry.keys(), (QStringList{"number", "string"}));
        EXPECT_EQ(entry.value("number").toInt(), i + 1);
        EXPECT_EQ(entry.value("string").toString(), QString::number(i + 1));
    }

    // Fetches the list afresh on each call and checks that every number equals its position, so 0
    // belongs to the default preset and 1 to the custom one.
    const auto presetTexts = [this] {
        QStringList texts;
        int number = 0;
        for (const QVariant& item : Call("getAllAudioCodecPresets", {}).toList())
        {
            EXPECT_EQ(item.toMap().value("number").toInt(), number++);
            texts.append(item.toMap().value("string").toString());
        }
        return texts;
    };
    EXPECT_EQ(presetTexts(), (QStringList{"Default", "Custom"}));
    QTranslator translator;
    // The translation is read from the Qt resources, so the test stops here if they are not linked
    // into the binary.
    ASSERT_TRUE(translator.load(QStringLiteral(":/orvanel/common/translations/ru_RU.qm")));
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    // Built anew on every call: the texts follow the language at once.
    EXPECT_EQ(presetTexts(), (QStringList{QStringLiteral("По умолчанию"), QStringLiteral("Пользовательские")}));
    // The translator is installed application-wide, so it is taken out again before the English
    // texts are expected back.
    ASSERT_TRUE(QCoreApplication::removeTranslator(&translator));
    EXPECT_EQ(presetTexts(), (QStringList{"Default", "Custom"}));
}
