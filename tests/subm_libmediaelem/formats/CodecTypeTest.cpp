/*
 * Checks the codec type names, the PCM sample records and the predicates against each other, and
 * checks how long the name tables live. A LibraryInitTerm object is a reference to those tables:
 * name lookups give real answers while one exists and fall back otherwise. Tests on the CodecTypes
 * fixture hold such a reference for their whole body, while the CodecTypesNoTables tests either
 * take their own or do without. The sample record checks derive their expected values from the
 * type names, so the two sources must change together.
 */
#include "formats/CodecType.h"
#include "formats/LibraryInitTerm.h"
#include "formats/PcmSampleInfo.h"
#include "formats/StaticTables.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace
{
using media::CodecType;

// Looked up while this unit is statically initialised, before main and in no
// particular order with the library's own units.
const std::wstring kNameLookedUpBeforeMain = [] {
    // The reference ends when the lambda returns. The text is returned by value, so the constant
    // stays usable after that.
    const media::impl::LibraryInitTerm holder;
    return media::CodecTypeToString(CodecType::CompressedPCM);
}();

TEST(CodecTypesNoTables, TablesWorkDuringStaticInitialisation)
{
    EXPECT_EQ(kNameLookedUpBeforeMain, L"CompressedPCM");
}

// The first references race; every thread must find the tables complete.
// All references are dropped only after every thread took its own, so no
// release overlaps a first reference.
TEST(CodecTypesNoTables, ConcurrentFirstReferencesSeeCompleteTables)
{
    constexpr int kThreads = 8;
    // Lines up all eight threads, so that their first references are taken as close together as
    // possible.
    std::latch start(kThreads);
    std::latch checked(kThreads);
    // The threads only count mismatches; the assertion runs on the main thread after the joins.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
    {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            const media::impl::LibraryInitTerm holder;
            for (int round = 0; round < 100; ++round)
            {
                // A nested reference is taken and dropped 100 times per thread. Dropping it must
                // not remove the tables, because the thread's outer holder still counts.
                const media::impl::LibraryInitTerm more;
                if (media::CodecTypeFromString(L"G726") != CodecType::G726 ||
                    media::CodecTypeToString(CodecType::AC_OTHER) != L"AC_OTHER")
                    wrong.fetch_add(1);
            }
            // Without this wait a fast thread could drop its holder while a slow one is still
            // taking its first.
            checked.arrive_and_wait();
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

CodecType CodecTypeOf(uint32_t value)
{
    // The cast has no range check, so tests can pass numbers that have no name, such as 31.
    return static_cast<CodecType>(value);
}

class CodecTypes : public ::testing::Test
{
protected:
    // Built before and released after each test body, so every TEST_F below sees complete tables.
    media::impl::LibraryInitTerm m_tables;
};

// Every value names itself and reads back; values without a name write the
// empty text, which reads back as Undefined.
TEST_F(CodecTypes, NamesReadBackToTheirValues)
{
    for (uint32_t t = 0; t <= media::kMaxCodecType; ++t)
    {
        const std::wstring name = media::CodecTypeToString(CodecTypeOf(t));
        EXPECT_FALSE(name.empty()) << t;
        EXPECT_EQ(media::CodecTypeFromString(name), CodecTypeOf(t)) << t;
    }
    // With the tables built, a value without a name gives empty text. Without them the same call
    // gives "Undefined", as the last test shows.
    EXPECT_EQ(media::CodecTypeToString(CodecTypeOf(31)), L"");
    EXPECT_EQ(media::CodecTypeToString(CodecTypeOf(0xFFFFFFFF)), L"");
    EXPECT_EQ(media::CodecTypeToString(CodecType::OPUS), L"OPUS");
    EXPECT_EQ(media::CodecTypeToString(CodecType::PCM16FixedPM), L"PCM16FixedPM");
    EXPECT_EQ(media::CodecTypeToString(CodecType::AC_OTHER), L"AC_OTHER");
}

// Letter case and surrounding spaces count, and digits are not taken as a type number: each such
// text reads as Undefined.
TEST_F(CodecTypes, NameMatchIsExact)
{
    const struct
    {
        const wchar_t* text;
        CodecType expected;
    } cases[] = {
        {L"OPUS", CodecType::OPUS},
        {L"opus", CodecType::Undefined},
        {L"Opus", CodecType::Undefined},
        {L"OPUS ", CodecType::Undefined},
        {L" OPUS", CodecType::Undefined},
        {L"27", CodecType::Undefined},
        {L"", CodecType::Undefined},
        {L"PCM16Fixed", CodecType::PCM16Fixed},
        {L"PCM16fixed", CodecType::Undefined},
        {L"CompressedPCM", CodecType::CompressedPCM},
        {L"G726", CodecType::G726},
    };
    for (const auto& c : cases)
        EXPECT_EQ(media::CodecTypeFromString(c.text), c.expected) << std::wstring(c.text).size();
}

// The PCM names spell out their layout; the sample table and the predicates
// must agree with what each name says.
TEST_F(CodecTypes, SampleTableAndPredicatesAgreeWithTheNames)
{
    // Runs past the last named value, so that unnamed values must get the default record and fail
    // every predicate too.
    for (uint32_t t = 0; t <= 32; ++t)
    {
        SCOPED_TRACE(t);
        const CodecType type = CodecTypeOf(t);
        const std::wstring name = t <= media::kMaxCodecType ? media::CodecTypeToString(type) : L"";
        // The prefix must stand at position 0: "CompressedPCM" contains the letters but is not a
        // PCM type.
        const bool pcm = name.rfind(L"PCM", 0) == 0;
        const media::PcmSampleInfo& info = media::GetPcmSampleInfo(type);
        EXPECT_EQ(media::IsPcmCodecType(type), pcm);
        EXPECT_EQ(media::IsValidCodecType(type), t >= 1 && t <= 30);
        EXPECT_EQ(media::IsCompressedCodecType(type), t >= 23 && t <= 30);
        if (!pcm)
        {
            EXPECT_EQ(info, media::PcmSampleInfo{});
            EXPECT_FALSE(media::IsFloatPcmCodecType(type));
            EXPECT_FALSE(media::IsInterleavedPcmCodecType(type));
            EXPECT_FALSE(media::IsPlanarPcmCodecType(type));
            continue;
        }
        const bool isFloat = name.find(L"Float") != std::wstring::npos;
        // "Float" and "Fixed" both have five letters, hence the 5. For "PCM16FixedPM" the suffix
        // is "PM": planar, most significant byte first.
        const size_t kindEnd = name.find(isFloat ? L"Float" : L"Fixed") + 5;
        std::wstring suffix = name.substr(kindEnd);
        const bool unsignedBytes = !suffix.empty() && suffix.front() == L'U';
        // The U has to go first, since the planar mark is looked for at the front of what remains.
        if (unsignedBytes)
            suffix.erase(0, 1);
        const bool planar = !suffix.empty() && suffix.front() == L'P';
        const bool msb = !suffix.empty() && suffix.back() == L'M';
        // The conversion stops at the first letter, so "16FixedPM" gives 16.
        const uint32_t bits = static_cast<uint32_t>(std::stoul(name.substr(3)));

        EXPECT_EQ(info.Bits, bits);
        // Samples are packed without padding: 24 bits take 3 bytes, not 4.
        EXPECT_EQ(info.BytesPerSample * 8, bits);
        EXPECT_EQ(info.IsFloat, isFloat);
        EXPECT_EQ(info.IsPlanar, planar);
        EXPECT_EQ(info.IsMsbFirst, msb);
        EXPECT_EQ(unsignedBytes, bits == 8);
        EXPECT_EQ(media::IsFloatPcmCodecType(type), isFloat);
        EXPECT_EQ(media::IsPlanarPcmCodecType(type), planar);
        EXPECT_EQ(media::IsInterleavedPcmCodecType(type), !planar);
        // Every record is distinct, so the record finds its own type.
        EXPECT_EQ(media::CodecTypeFromPcmSampleInfo(info), type);
    }
}

TEST(CodecTypesNoTables, RecordsWithoutAPcmTypeFindNone)
{
    // Each record misses a real type by some detail. The fourth, for example, puts 24 bits into 4
    // bytes, while the 24-bit types use 3.
    const media::PcmSampleInfo cases[] = {
        {},
        {8, 1, false, false, true}, // 8-bit samples have no byte order
        {16, 2, true, false, false}, // no 16-bit float type
        {24, 4, false, false, false},
        {64, 8, false, false, false},
    };
    for (const auto& info : cases)
        EXPECT_EQ(media::CodecTypeFromPcmSampleInfo(info), CodecType::Undefined) << info.Bits;
}

TEST(CodecTypesNoTables, FloatWorkingType)
{
    // Small PCM types work in 32-bit float, others in 64-bit. The invalid values 0 and 31 and the
    // compressed type 27 also give PCM64Float.
    const struct
    {
        uint32_t type;
        CodecType expected;
    } cases[] = {
        {1, CodecType::PCM32Float},  {3, CodecType::PCM32Float},  {7, CodecType::PCM32Float},
        {15, CodecType::PCM32Float}, {19, CodecType::PCM64Float}, {11, CodecType::PCM64Float},
        {4, CodecType::PCM64Float},  {2, CodecType::PCM64Float},  {16, CodecType::PCM64Float},
        {0, CodecType::PCM64Float},  {27, CodecType::PCM64Float}, {31, CodecType::PCM64Float},
    };
    for (const auto& c : cases)
        EXPECT_EQ(media::GetFloatCodecTypeFor(CodecTypeOf(c.type)), c.expected) << c.type;
}

// Without any holder the lookups fall back instead of touching a table that
// does not exist.
TEST(CodecTypesNoTables, LookupsFallBackWhileTheTablesAreNotBuilt)
{
    // A holder elsewhere in the program would keep the tables alive and make the fallback
    // unreachable, so the test is skipped then.
    if (media::AreStaticTablesBuilt())
        GTEST_SKIP() << "a unit of this program holds the tables for its lifetime";
    EXPECT_EQ(media::CodecTypeToString(CodecType::OPUS), L"Undefined");
    EXPECT_EQ(media::CodecTypeToString(CodecTypeOf(31)), L"Undefined");
    EXPECT_EQ(media::CodecTypeFromString(L"OPUS"), CodecType::Undefined);
    // The sample records do not depend on the tables: the 3 bytes of a 24-bit sample are known
    // without a holder.
    EXPECT_EQ(media::GetPcmSampleInfo(CodecType::PCM24Fixed).BytesPerSample, 3u);
    {
        media::impl::LibraryInitTerm holder;
        EXPECT_EQ(media::CodecTypeFromString(L"OPUS"), CodecType::OPUS);
    }
    // The inner holder was the last reference, so its end takes the names away again.
    EXPECT_EQ(media::CodecTypeFromString(L"OPUS"), CodecType::Undefined);
}
} // namespace
