// Stream descriptors: the name hash against reference values computed
// independently over the name's UTF-16LE bytes, stream identity by hash,
// the empty-stream rules, copies, renaming and names no decoder would
// produce (never a crash, never two distinct code points folded together).

#include "formats/MediaStreamDesc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
using media::MediaStreamDesc;
using Desc = std::shared_ptr<MediaStreamDesc>;

// The pointer starts out null, so whatever a test sees in it was put there by MakeStreamDesc.
Desc Make(const std::wstring& id)
{
    Desc desc;
    media::MakeStreamDesc(desc, id);
    return desc;
}

TEST(MediaStreamDesc, HashIsFnv1aOverUtf16LittleEndian)
{
    struct Case
    {
        const char* label;
        std::wstring name;
        uint64_t hash;
    };
    // Each UTF-16 unit is hashed low byte first: the letter a goes in as 61 00, and U+1F600 as the
    // pair D83D DE00, so as 3D D8 00 DE. The two rows past U+10FFFF need a 32-bit wchar_t; with 16
    // bits 0x110000 would shrink to 0 and become the "one NUL" name.
    const std::vector<Case> cases = {
        {"empty name is the offset basis", L"", 0xcbf29ce484222325ULL},
        {"one letter, two bytes", L"a", 0x089be207b544f1e4ULL},
        {"plain id", L"Audio1", 0x69d9a07f923ec33aULL},
        {"letter case changes the hash", L"audio1", 0x168eff46fd0ed4daULL},
        {"non-ASCII below U+FFFF", L"Stream-\u00e9\u4e2d", 0xed13ad4d29e25da2ULL},
        {"embedded NUL is hashed, not a terminator", std::wstring(L"a\0b", 3), 0x8f682b24faff67d6ULL},
        {"one NUL", std::wstring(1, L'\0'), 0x08328807b4eb6fedULL},
        {"above U+FFFF as a surrogate pair", L"\U0001F600", 0xf39a100fb654058aULL},
        {"U+F600 is not folded into U+1F600", L"\uF600", 0x0831d207b4ea3aabULL},
        {"beyond U+10FFFF as four bytes", std::wstring(1, static_cast<wchar_t>(0x110000)), 0x4d58707f9df9635cULL},
        {"all ones as four bytes", std::wstring(1, static_cast<wchar_t>(-1)), 0x994f76653e2a3951ULL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(MediaStreamDesc::HashName(c.name), c.hash);
        // The static function, MakeStreamDesc and the constructor must agree on one hash, or
        // streams made in different ways would not compare as the same.
        const Desc made = Make(c.name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetName(), c.name);
        EXPECT_EQ(made->GetHash(), c.hash);
        EXPECT_EQ(MediaStreamDesc(c.name).GetHash(), c.hash);
    }
    // With no byte to hash, the default descriptor keeps the FNV offset basis, just like one made
    // from an empty name.
    EXPECT_EQ(MediaStreamDesc().GetHash(), 0xcbf29ce484222325ULL);
    EXPECT_TRUE(MediaStreamDesc().GetName().empty());
}

TEST(MediaStreamDesc, SameStreamAndEmptiness)
{
    const Desc audio = Make(L"Audio1");
    const Desc audioAgain = Make(L"Audio1");
    const Desc otherCase = Make(L"audio1");
    const Desc emptyName = Make(L"");
    const Desc emptyNameAgain = Make(L"");
    const Desc null;
    const Desc nullAgain;

    struct Case
    {
        const char* label;
        // References, so that the first row really passes one variable twice; the descriptors
        // above must outlive the table.
        const Desc& a;
        const Desc& b;
        bool same;
    };
    // Null and an empty name are different streams here, although IsEmptyStream below counts both
    // as empty. Code that wants "no stream" in either form has to ask IsEmptyStream instead of
    // comparing with null.
    const std::vector<Case> cases = {
        {"same pointer variable", audio, audio, true},
        {"made separately from one id", audio, audioAgain, true},
        {"id differing in letter case", audio, otherCase, false},
        {"two null pointers", null, nullAgain, true},
        {"null and an empty name", null, emptyName, false},
        {"empty name and null", emptyName, null, false},
        {"two empty names", emptyName, emptyNameAgain, true},
        {"named and null", audio, null, false},
        {"named and empty name", audio, emptyName, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(media::SameStream(c.a, c.b), c.same);
        EXPECT_EQ(media::DifferentStream(c.a, c.b), !c.same);
    }

    EXPECT_TRUE(media::IsEmptyStream(null));
    EXPECT_TRUE(media::IsEmptyStream(emptyName));
    EXPECT_FALSE(media::IsEmptyStream(audio));
    // Emptiness goes by the length of the name: one NUL character is a name of length 1.
    EXPECT_FALSE(media::IsEmptyStream(Make(std::wstring(1, L'\0'))));
}

TEST(MediaStreamDesc, MakeReplacesTheTarget)
{
    Desc target = Make(L"first");
    // A second owner of the first descriptor. Had MakeStreamDesc renamed the shared object instead
    // of putting a new one into the pointer, this one would read "second" too.
    const Desc kept = target;
    media::MakeStreamDesc(target, L"second");
    EXPECT_NE(target, kept);
    EXPECT_EQ(target->GetName(), L"second");
    EXPECT_EQ(kept->GetName(), L"first");
}

TEST(MediaStreamDesc, CopyIsANewDescriptorOfTheSameStream)
{
    EXPECT_EQ(media::CopyStreamDesc(nullptr), nullptr);

    const Desc original = Make(L"Video7");
    const Desc copy = media::CopyStreamDesc(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), original.get());
    EXPECT_EQ(copy->GetName(), L"Video7");
    EXPECT_EQ(copy->GetHash(), original->GetHash());
    EXPECT_TRUE(media::SameStream(copy, original));

    // The copy is independent: renaming it leaves the original as it was.
    copy->SetName(L"Video8");
    EXPECT_EQ(original->GetName(), L"Video7");
    EXPECT_TRUE(media::DifferentStream(copy, original));

    // An empty name is copied to a real descriptor, and only null gives null. The assertion has to
    // say so, since IsEmptyStream would accept a null result as well.
    const Desc emptyCopy = media::CopyStreamDesc(Make(L""));
    ASSERT_NE(emptyCopy, nullptr);
    EXPECT_TRUE(media::IsEmptyStream(emptyCopy));
}

TEST(MediaStreamDesc, SetNameKeepsTheHashInStep)
{
    MediaStreamDesc desc(L"Audio1");
    // The names go from short to empty and back, then to 4096 characters that take a surrogate
    // pair each, 16384 hashed bytes, so a hash left over from the previous name would show.
    for (const std::wstring& name :
         {std::wstring(L"audio1"), std::wstring(), std::wstring(L"Audio1"), std::wstring(4096, L'\U0010FFFF')})
    {
        desc.SetName(name);
        EXPECT_EQ(desc.GetName(), name);
        EXPECT_EQ(desc.GetHash(), MediaStreamDesc(name).GetHash());
    }
    desc.SetName(L"Audio1");
    // A fixed value, because the comparison with a fresh descriptor in the loop would also hold if
    // both hashes were wrong in the same way.
    EXPECT_EQ(desc.GetHash(), 0x69d9a07f923ec33aULL);

    // Assigning a descriptor carries name and hash together.
    MediaStreamDesc other(L"x");
    other = desc;
    EXPECT_EQ(other.GetName(), L"Audio1");
    EXPECT_EQ(other.GetHash(), desc.GetHash());
}

TEST(MediaStreamDesc, StreamNameOfNullIsOneLastingEmptyText)
{
    const std::wstring& first = media::GetStreamName(nullptr);
    // The null pointer passed here is a temporary. The equal addresses below show that the empty
    // text belongs to neither call, so a caller may hold on to the reference.
    const std::wstring& second = media::GetStreamName(Desc());
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(&first, &second);

    const Desc named = Make(L"Audio1");
    // For a real descriptor the reference is to the very text GetName gives, not to a copy.
    EXPECT_EQ(&media::GetStreamName(named), &named->GetName());
    EXPECT_EQ(media::GetStreamName(named), L"Audio1");
}
} // namespace
