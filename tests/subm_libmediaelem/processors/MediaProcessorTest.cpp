// The processing-element base: the stream binding rule, binding by media
// type, and the pull protocol through a chain whose source delivers buffers
// of several streams and ends with the empty media buffer. The elements here
// are small audio doubles built on the base the way the real elements are.

#include "processors/MediaProcessorBase.h"

#include "buffers/AudioBufferHandle.h"
#include "buffers/VideoBufferHandle.h"
#include "formats/AudioFormat.h"
#include "formats/VideoFormat.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using media::AudioBufferHandle;
using media::CodecType;
using media::IMediaSource;
using media::MediaBuffer;
using media::MediaStreamDesc;
using media::MediaType;
using media::SampleCounter;
using media::StreamBinding;
using media::VideoBufferHandle;

// Descriptors from two calls with the same id are separate objects with equal names. The tests
// rely on this to tell a match by stream from a match by pointer.
std::shared_ptr<MediaStreamDesc> ProcessorStream(const std::wstring& id)
{
    std::shared_ptr<MediaStreamDesc> desc;
    media::MakeStreamDesc(desc, id);
    return desc;
}

// A block of 48 mono samples at 48 kHz, which is one millisecond. Its samples are never written,
// because the tests only compare which buffer comes back. The check is an EXPECT because an ASSERT
// cannot be used in a function that returns a value.
AudioBufferHandle ProcessorAudio()
{
    AudioBufferHandle audio =
        AudioBufferHandle::Allocate(std::make_shared<media::AudioFormat>(CodecType::PCM16Fixed, 48000, 1), 48);
    EXPECT_TRUE(audio);
    return audio;
}

// A 4 by 4 frame whose pixels are left unwritten. It only has to be a distinct, non-empty video
// handle that can be recognised by pointer.
VideoBufferHandle ProcessorVideo()
{
    VideoBufferHandle video = VideoBufferHandle::Allocate(
        std::make_shared<media::VideoFormat>(media::VideoCodecType::RGB24, Fraction{1, 25}, 4, 4),
        media::kVideoAllocRawFrame);
    EXPECT_TRUE(video);
    return video;
}

// Delivers its script in order, then empty media buffers for ever.
class ProcessorScriptedSource : public IMediaSource
{
public:
    explicit ProcessorScriptedSource(std::vector<MediaBuffer> script) : m_script(script.begin(), script.end()) {}

    MediaBuffer GetNextBuffer() override
    {
        // Counted before the script is checked, so pulls after the end count too. The chain test
        // depends on this when it expects two more pulls than there are script items.
        ++pulls;
        if (m_script.empty())
            return {};
        // The front element has to be copied out before pop_front, which destroys it.
        MediaBuffer next = m_script.front();
        m_script.pop_front();
        return next;
    }
    // The source refuses every negotiation. That doesn't disturb the tests, since AudioDouble
    // answers requests from its own state and never forwards them.
    CodecType SetOutputAudioCodecType(CodecType, std::shared_ptr<MediaStreamDesc>) override
    {
        return CodecType::Undefined;
    }
    CodecType SetOutputVideoCodecType(CodecType, std::shared_ptr<MediaStreamDesc>) override
    {
        return CodecType::Undefined;
    }
    SampleCounter SetBufferLength(SampleCounter, std::shared_ptr<MediaStreamDesc>) override { return 0; }

    int pulls = 0;

private:
    std::deque<MediaBuffer> m_script;
};

// An audio element that delivers PCM16Fixed or PCM32Float and remembers the
// audio buffers it processed; it learns its stream from the first request
// that names one, like the converting elements.
class AudioDouble : public media::MediaProcessorBase<>
{
public:
    explicit AudioDouble(StreamBinding binding = StreamBinding::Copy) : m_binding(binding) {}

    MediaBuffer GetNextBuffer() override
    {
        // The buffer is returned whether or not it belongs to this element. Recording is the only
        // processing done here, so the next element in a chain sees exactly what the source
        // delivered.
        MediaBuffer buffer = PullFromSource();
        if (IsOwnAudioBuffer(buffer))
            processed.push_back(buffer.audio.Get());
        return buffer;
    }
    CodecType SetOutputAudioCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) override
    {
        // Undefined is a query. It goes through IsBoundStream and not AcceptStream, so merely
        // asking for the current type can't bind an unbound element.
        if (codecType == CodecType::Undefined)
            return IsBoundStream(stream) ? m_output : CodecType::Undefined;
        // The type has to be checked before AcceptStream, which may bind. In the other order, a
        // refused G726 request for "b" would leave the element bound to "b", and a later valid
        // request for "a" would fail.
        if (codecType != CodecType::PCM16Fixed && codecType != CodecType::PCM32Float)
            return CodecType::Undefined;
        if (!AcceptStream(stream))
            return CodecType::Undefined;
        // Written only after both checks have passed, so a refused request keeps the type agreed
        // earlier.
        m_output = codecType;
        return m_output;
    }
    CodecType SetOutputVideoCodecType(CodecType, std::shared_ptr<MediaStreamDesc>) override
    {
        return CodecType::Undefined;
    }
    SampleCounter SetBufferLength(SampleCounter length, std::shared_ptr<MediaStreamDesc> stream) override
    {
        // Setting a length is a request as well, so on an unbound element it binds the stream.
        // Zero means refused.
        return AcceptStream(stream) ? length : SampleCounter(0);
    }
    void SetSource(std::shared_ptr<IMediaSource> source) override { m_source = std::move(source); }
    void SetStream(std::shared_ptr<MediaStreamDesc> stream, MediaType mediaType) override
    {
        // The element's binding mode matters only on this path. A binding made through
        // AcceptStream doesn't consult m_binding.
        BindStream(stream, mediaType, MediaType::Audio, m_binding);
    }
    void Reset() override
    {
        Disconnect();
        // Cleared together with the binding. SetStream doesn't touch m_output, so a stale value
        // would be reported as the delivered type once the element was bound again.
        m_output = CodecType::Undefined;
        processed.clear();
    }
    // Forgets only the recorded buffers; the source, the binding and the negotiated type stay.
    void Flush() override { processed.clear(); }

    // Exposes the held pointer itself, so a test can check both the name and whether the element
    // shares the caller's object.
    const std::shared_ptr<MediaStreamDesc>& Bound() const { return m_stream; }

    // Plain pointers that keep nothing alive. They are for comparison only, and a test must hold
    // the buffers itself so that an address can't be reused by a later one.
    std::vector<const media::AudioBuffer*> processed;

private:
    StreamBinding m_binding;
    CodecType m_output = CodecType::Undefined;
};

// ---------------------------------------------------------------------------
// The binding rule.

enum class DescRule
{
    Null,
    EmptyName,
    A,
    OtherA,  // a separate descriptor made from the same id
    B,
    // Makes sense only as the offered descriptor, since it hands back whatever the element already
    // holds.
    SameObjectAsOwn,
};

// One row is one offer: what the element holds before, what it is offered, and the state expected
// afterwards.
struct AcceptCase
{
    const char* label;
    DescRule own;
    DescRule offered;
    bool accepted;
    // The name the element holds afterwards; "<null>" for none.
    std::wstring ownAfter;
    // The element holds a copy of the offered descriptor, not the caller's.
    bool tookCopy;
};

// `own` is used only for SameObjectAsOwn. A and OtherA run the same code, and they differ only
// because each call makes a new descriptor.
std::shared_ptr<MediaStreamDesc> MakeProcessorStream(DescRule desc, const std::shared_ptr<MediaStreamDesc>& own)
{
    switch (desc)
    {
    case DescRule::Null:
        return nullptr;
    case DescRule::EmptyName:
        return ProcessorStream(L"");
    case DescRule::A:
    case DescRule::OtherA:
        return ProcessorStream(L"a");
    case DescRule::B:
        return ProcessorStream(L"b");
    case DescRule::SameObjectAsOwn:
        return own;
    }
    // Reached only for a value outside the enumerators; it gives every path a return.
    return nullptr;
}

TEST(MediaProcessorBaseTest, AcceptStreamBindsOnceAndThenAcceptsOnlyItsStream)
{
    const std::vector<AcceptCase> cases = {
        {"unbound, null offered", DescRule::Null, DescRule::Null, false, L"<null>", false},
        {"unbound, empty name offered", DescRule::Null, DescRule::EmptyName, false, L"<null>", false},
        {"unbound takes a copy", DescRule::Null, DescRule::A, true, L"a", true},
        {"empty binding takes a copy", DescRule::EmptyName, DescRule::A, true, L"a", true},
        {"empty binding, empty offered", DescRule::EmptyName, DescRule::EmptyName, false, L"", false},
        {"bound, same object", DescRule::A, DescRule::SameObjectAsOwn, true, L"a", false},
        {"bound, same stream made apart", DescRule::A, DescRule::OtherA, true, L"a", false},
        {"bound, other stream", DescRule::A, DescRule::B, false, L"a", false},
        {"bound, null offered", DescRule::A, DescRule::Null, false, L"a", false},
        {"bound, empty name offered", DescRule::A, DescRule::EmptyName, false, L"a", false},
    };
    for (const AcceptCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Built before the offer, because the offer may have to be this very object.
        std::shared_ptr<MediaStreamDesc> own = MakeProcessorStream(c.own, nullptr);
        // AcceptStreamDesc may replace `own`, so this second reference keeps the original for the
        // pointer comparison below. It also keeps that object alive, so a replacement can't turn
        // up at the same address.
        const std::shared_ptr<MediaStreamDesc> ownBefore = own;
        const std::shared_ptr<MediaStreamDesc> offered = MakeProcessorStream(c.offered, own);

        EXPECT_EQ(media::AcceptStreamDesc(own, offered), c.accepted);

        // Null is settled first because the remaining checks dereference `own`.
        if (c.ownAfter == L"<null>")
        {
            EXPECT_EQ(own, nullptr);
            continue;
        }
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->GetName(), c.ownAfter);
        if (c.tookCopy)
        {
            // Both checks together establish a copy: a different object with the same hash. With
            // an empty binding offered "a", for example, `own` must become a new descriptor named
            // "a", not the offered one.
            EXPECT_NE(own, offered);
            EXPECT_EQ(own->GetHash(), offered->GetHash());
        }
        else
        {
            EXPECT_EQ(own, ownBefore) << "a refused or matching offer must leave the binding alone";
        }
    }
}

TEST(MediaProcessorBaseTest, BindingCopyIsNotMovedByTheCallersDescriptor)
{
    AudioDouble element;
    const std::shared_ptr<MediaStreamDesc> offered = ProcessorStream(L"a");
    ASSERT_EQ(element.SetOutputAudioCodecType(CodecType::PCM16Fixed, offered), CodecType::PCM16Fixed);

    // Renames the caller's object after the binding was made. Had the element kept that object,
    // its binding would now read "b".
    offered->SetName(L"b");

    EXPECT_EQ(element.Bound()->GetName(), L"a");
    // The two queries separate the cases. With a copy, a fresh "a" still matches and the renamed
    // descriptor doesn't; with a shared object both answers would be reversed.
    EXPECT_EQ(element.SetOutputAudioCodecType(CodecType::Undefined, ProcessorStream(L"a")), CodecType::PCM16Fixed);
    EXPECT_EQ(element.SetOutputAudioCodecType(CodecType::Undefined, offered), CodecType::Undefined);
}

// ---------------------------------------------------------------------------
// SetStream: only the handled media type binds, in the element's way.

TEST(MediaProcessorBaseTest, SetStreamBindsOnlyTheHandledMediaType)
{
    struct Case
    {
        const char* label;
        StreamBinding binding;
        MediaType mediaType;
        bool binds;
    };
    const std::vector<Case> cases = {
        {"audio, shared", StreamBinding::Shared, MediaType::Audio, true},
        {"audio, copied", StreamBinding::Copy, MediaType::Audio, true},
        {"video is ignored", StreamBinding::Copy, MediaType::Video, false},
        {"undefined is ignored", StreamBinding::Shared, MediaType::Undefined, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::shared_ptr<MediaStreamDesc> stream = ProcessorStream(L"a");

        // A new element for each row, so a binding from one row can't hide a missing one in the
        // next.
        AudioDouble fresh(c.binding);
        fresh.SetStream(stream, c.mediaType);
        if (!c.binds)
        {
            EXPECT_EQ(fresh.Bound(), nullptr);
            continue;
        }
        ASSERT_NE(fresh.Bound(), nullptr);
        EXPECT_EQ(fresh.Bound()->GetName(), L"a");
        // Checks both directions: Shared must hold the caller's object, and Copy must hold a
        // different one.
        EXPECT_EQ(fresh.Bound() == stream, c.binding == StreamBinding::Shared);
    }

    // An ignored media type leaves an existing binding alone.
    AudioDouble bound;
    bound.SetStream(ProcessorStream(L"a"), MediaType::Audio);
    bound.SetStream(ProcessorStream(L"b"), MediaType::Video);
    ASSERT_NE(bound.Bound(), nullptr);
    EXPECT_EQ(bound.Bound()->GetName(), L"a");
}

// ---------------------------------------------------------------------------
// Negotiation through the binding rule: requests bind, queries only look.

TEST(MediaProcessorBaseTest, OutputCodecNegotiationFollowsTheBoundStream)
{
    struct Step
    {
        const char* label;
        CodecType requested;
        const wchar_t* stream;  // nullptr: a null descriptor
        CodecType expected;
    };
    // The steps run in order on one element and build on each other. The G726 request for "b" must
    // leave it unbound, or the PCM32Float request for "a" right after it would be refused.
    // Likewise the refused PCM16Fixed request for "b" must leave PCM32Float in place for the query
    // that follows. Inserting or reordering rows changes what later rows should expect.
    const std::vector<Step> steps = {
        {"query before anything is set", CodecType::Undefined, L"a", CodecType::Undefined},
        {"request without a stream", CodecType::PCM16Fixed, nullptr, CodecType::Undefined},
        {"request with an empty stream", CodecType::PCM16Fixed, L"", CodecType::Undefined},
        {"query still unbound", CodecType::Undefined, L"a", CodecType::Undefined},
        {"unsupported type does not bind", CodecType::G726, L"b", CodecType::Undefined},
        {"request binds stream a", CodecType::PCM32Float, L"a", CodecType::PCM32Float},
        {"query on a", CodecType::Undefined, L"a", CodecType::PCM32Float},
        {"query on another stream", CodecType::Undefined, L"b", CodecType::Undefined},
        {"query without a stream", CodecType::Undefined, nullptr, CodecType::Undefined},
        {"request on another stream is refused", CodecType::PCM16Fixed, L"b", CodecType::Undefined},
        {"refusal keeps the delivered type", CodecType::Undefined, L"a", CodecType::PCM32Float},
        {"request on the bound stream changes it", CodecType::PCM16Fixed, L"a", CodecType::PCM16Fixed},
        {"query sees the change", CodecType::Undefined, L"a", CodecType::PCM16Fixed},
    };
    AudioDouble element;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.label);
        // Each step makes a new descriptor, so a match here can't come from pointer equality.
        EXPECT_EQ(element.SetOutputAudioCodecType(s.requested, s.stream ? ProcessorStream(s.stream) : nullptr), s.expected);
    }
    EXPECT_EQ(element.SetBufferLength(480, ProcessorStream(L"a")), SampleCounter(480));
    EXPECT_EQ(element.SetBufferLength(480, ProcessorStream(L"b")), SampleCounter(0));

    element.Reset();
    EXPECT_EQ(element.Bound(), nullptr);
    EXPECT_EQ(element.SetOutputAudioCodecType(CodecType::Undefined, ProcessorStream(L"a")), CodecType::Undefined);
    // Binding to "b" succeeds only if Reset dropped "a"; otherwise this request would be refused
    // like the earlier one for "b".
    EXPECT_EQ(element.SetOutputAudioCodecType(CodecType::PCM16Fixed, ProcessorStream(L"b")), CodecType::PCM16Fixed)
        << "after Reset the element binds afresh";
}

// ---------------------------------------------------------------------------
// The pull protocol.

TEST(MediaProcessorBaseTest, WithoutSourceEveryPullIsEmpty)
{
    AudioDouble element;
    element.SetStream(ProcessorStream(L"a"), MediaType::Audio);
    EXPECT_EQ(element.GetSource(), nullptr);
    EXPECT_TRUE(element.GetNextBuffer().IsEmpty());

    // Holds one buffer of the element's own stream, so a pull that still reached this source after
    // Reset would return data and raise its count.
    auto source = std::make_shared<ProcessorScriptedSource>(std::vector<MediaBuffer>{{ProcessorAudio(), {}, ProcessorStream(L"a")}});
    element.SetSource(source);
    EXPECT_EQ(element.GetSource(), source);
    element.Reset();
    EXPECT_EQ(element.GetSource(), nullptr);
    EXPECT_TRUE(element.GetNextBuffer().IsEmpty());
    EXPECT_EQ(source->pulls, 0) << "a disconnected element must not reach its old source";
}

TEST(MediaProcessorBaseTest, BuffersWithoutStreamPassAnElementWithoutStream)
{
    // "No stream" never matches "no stream": neither a null nor an empty-named
    // binding makes an element take buffers that carry no stream.
    for (const bool emptyNamedBinding : {false, true})
    {
        SCOPED_TRACE(emptyNamedBinding ? "bound to an empty name" : "never bound");
        const std::vector<MediaBuffer> buffers = {{ProcessorAudio(), {}, nullptr}, {ProcessorAudio(), {}, ProcessorStream(L"")}};
        // Shared, so the empty-named descriptor itself becomes the binding in the second round.
        auto element = std::make_shared<AudioDouble>(StreamBinding::Shared);
        if (emptyNamedBinding)
            element->SetStream(ProcessorStream(L""), MediaType::Audio);
        element->SetSource(std::make_shared<ProcessorScriptedSource>(buffers));

        for (const MediaBuffer& expected : buffers)
        {
            const MediaBuffer got = element->GetNextBuffer();
            EXPECT_EQ(got.audio.Get(), expected.audio.Get());
            // Compares descriptor pointers, so replacing the stream with an equal one would fail
            // too.
            EXPECT_EQ(got.stream, expected.stream);
        }
        EXPECT_TRUE(element->GetNextBuffer().IsEmpty());
        EXPECT_TRUE(element->processed.empty());
    }
}

TEST(MediaProcessorBaseTest, ChainProcessesItsOwnStreamAndPassesEverythingElseUnchanged)
{
    // One script, two elements: the upstream one bound to "a", the
    // downstream one to "b". `owner` names the element that processes the
    // buffer (0 none, 1 upstream, 2 downstream).
    struct Item
    {
        const char* label;
        bool audio;
        bool video;
        const wchar_t* stream;  // nullptr: a null descriptor
        int owner;
    };
    const std::vector<Item> script = {
        {"audio of a", true, false, L"a", 1},
        {"video of a", false, true, L"a", 0},
        {"audio of b", true, false, L"b", 2},
        {"audio with an empty stream", true, false, L"", 0},
        {"audio without a stream", true, false, nullptr, 0},
        {"audio of c", true, false, L"c", 0},
        {"audio and video of b", true, true, L"b", 2},
        {"audio of a again", true, false, L"a", 1},
    };

    // These handles stay alive for the whole test, which keeps the recorded raw pointers valid and
    // distinct.
    std::vector<MediaBuffer> buffers;
    for (const Item& item : script)
        buffers.emplace_back(item.audio ? ProcessorAudio() : AudioBufferHandle{},
                             item.video ? ProcessorVideo() : VideoBufferHandle{},
                             item.stream ? ProcessorStream(item.stream) : nullptr);

    auto source = std::make_shared<ProcessorScriptedSource>(buffers);
    auto upstream = std::make_shared<AudioDouble>();
    auto downstream = std::make_shared<AudioDouble>();
    upstream->SetStream(ProcessorStream(L"a"), MediaType::Audio);
    downstream->SetStream(ProcessorStream(L"b"), MediaType::Audio);
    // Data is pulled from the far end: downstream asks upstream, which asks the source. Each
    // buffer therefore passes the "a" element first and the "b" element second.
    upstream->SetSource(source);
    downstream->SetSource(upstream);

    std::vector<const media::AudioBuffer*> expectUp;
    std::vector<const media::AudioBuffer*> expectDown;
    for (size_t i = 0; i < script.size(); ++i)
    {
        SCOPED_TRACE(script[i].label);
        // No element drops or holds back a buffer, so pull number i has to return script item i.
        const MediaBuffer got = downstream->GetNextBuffer();
        EXPECT_EQ(got.audio.Get(), buffers[i].audio.Get());
        EXPECT_EQ(got.video.Get(), buffers[i].video.Get());
        EXPECT_EQ(got.stream, buffers[i].stream);
        if (script[i].owner == 1)
            expectUp.push_back(buffers[i].audio.Get());
        if (script[i].owner == 2)
            expectDown.push_back(buffers[i].audio.Get());
    }
    // Whole lists are compared, so order, omissions and extra entries all count. Upstream must
    // have recorded the first and last items, and downstream the third and seventh.
    EXPECT_EQ(upstream->processed, expectUp);
    EXPECT_EQ(downstream->processed, expectDown);

    // The end of data travels down as the empty media buffer, every time.
    for (int i = 0; i < 2; ++i)
    {
        const MediaBuffer end = downstream->GetNextBuffer();
        EXPECT_TRUE(end.IsEmpty());
        EXPECT_EQ(end.stream, nullptr);
    }
    // Eight items and two pulls past the end make ten. An element that retried on an empty buffer
    // would raise the count, and one that remembered the end and stopped asking would lower it.
    EXPECT_EQ(source->pulls, static_cast<int>(script.size()) + 2) << "one upstream pull per pull at the end";
    // Checked again after the end, since an empty media buffer must not be recorded as processed
    // audio.
    EXPECT_EQ(upstream->processed, expectUp);
}
} // namespace
