// The media element interfaces: which queries an element answers, through
// any of its interfaces, for a plain source (a file channel) and for a
// processor; one root per element; and a small pull chain whose end is the
// empty media buffer. The elements here are test doubles.

#include "buffers/IMediaProcessor.h"

#include "buffers/IMediaConnPoint.h"
#include "buffers/IMediaIfaceBase.h"
#include "buffers/IMediaSource.h"
#include "buffers/MediaBuffer.h"
#include "formats/AudioFormat.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using media::CodecType;
using media::IMediaConnPoint;
using media::IMediaIfaceBase;
using media::IMediaProcessor;
using media::IMediaSource;
using media::MediaBuffer;
using media::MediaStreamDesc;
using media::SampleCounter;

// The descriptor comes back through an out parameter, so the local pointer starts null and
// MakeStreamDesc fills it. The tests call this again for a name already in use, so that a match
// has to come from SameStream and not from equal pointers.
std::shared_ptr<MediaStreamDesc> InterfaceStream(const std::wstring& id)
{
    std::shared_ptr<MediaStreamDesc> desc;
    media::MakeStreamDesc(desc, id);
    return desc;
}

// A media file channel: delivers its queued buffers, then empty ones.
class ChannelDouble : public IMediaSource
{
public:
    // The stream given here decides which audio codec and length requests are accepted. Queued
    // buffers are not checked against it.
    explicit ChannelDouble(std::shared_ptr<MediaStreamDesc> stream) : m_stream(std::move(stream)) {}

    // A buffer of any stream is accepted, which lets the chain test put an Audio2 buffer into the
    // Audio1 channel.
    void Queue(MediaBuffer buffer) { m_queue.push_back(std::move(buffer)); }

    MediaBuffer GetNextBuffer() override
    {
        // A drained queue is the normal end of the data, reported as a default buffer. The test
        // must come first, because front() on an empty deque is undefined.
        if (m_queue.empty())
            return {};
        // The move has to precede pop_front, which destroys the element. Moving a MediaBuffer
        // leaves the source still sharing the audio and video, so it is the pop that drops the
        // queue's share of them.
        MediaBuffer next = std::move(m_queue.front());
        m_queue.pop_front();
        return next;
    }
    CodecType SetOutputAudioCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) override
    {
        // Returning the requested type means acceptance and Undefined means refusal. Both
        // conditions must hold: OPUS on the channel's own stream is refused just like PCM16Fixed
        // on a foreign one.
        return media::SameStream(stream, m_stream) && codecType == CodecType::PCM16Fixed ? codecType
                                                                                         : CodecType::Undefined;
    }
    CodecType SetOutputVideoCodecType(CodecType, std::shared_ptr<MediaStreamDesc>) override
    {
        return CodecType::Undefined;
    }
    SampleCounter SetBufferLength(SampleCounter length, std::shared_ptr<MediaStreamDesc> stream) override
    {
        // The accepted length is echoed back and 0 stands for refusal, so 160 gives 160 on Audio1
        // and 0 on Audio2.
        return media::SameStream(stream, m_stream) ? length : SampleCounter(0);
    }

private:
    std::shared_ptr<MediaStreamDesc> m_stream;
    std::deque<MediaBuffer> m_queue;
};

// A processor that counts the buffers of its stream and passes the others.
class ProcessorDouble : public IMediaProcessor
{
public:
    MediaBuffer GetNextBuffer() override
    {
        // Without a source the result is the same empty buffer that a drained source gives, so a
        // pulling caller needs one end condition for both.
        if (!m_source)
            return {};
        MediaBuffer buffer = m_source->GetNextBuffer();
        // The count is a side effect: the buffer is returned unchanged whether or not it matches.
        // The empty end buffer is kept out of the count, so repeated pulls after the end do not
        // raise it.
        if (!buffer.IsEmpty() && media::SameStream(buffer.stream, m_stream))
            ++m_processed;
        return buffer;
    }
    CodecType SetOutputAudioCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) override
    {
        // The request goes on to the source without being compared with m_stream, so the answer is
        // the source's own. With no source there is nobody to accept it, hence Undefined.
        return m_source ? m_source->SetOutputAudioCodecType(codecType, std::move(stream)) : CodecType::Undefined;
    }
    CodecType SetOutputVideoCodecType(CodecType, std::shared_ptr<MediaStreamDesc>) override
    {
        return CodecType::Undefined;
    }
    SampleCounter SetBufferLength(SampleCounter length, std::shared_ptr<MediaStreamDesc> stream) override
    {
        return m_source ? m_source->SetBufferLength(length, std::move(stream)) : SampleCounter(0);
    }
    // Shares ownership of the source, so the source stays alive while it is connected. The bound
    // stream and the count are left as they were.
    void SetSource(std::shared_ptr<IMediaSource> source) override { m_source = std::move(source); }
    std::shared_ptr<IMediaSource> GetSource() override { return m_source; }
    void SetStream(std::shared_ptr<MediaStreamDesc> stream, media::MediaType mediaType) override
    {
        // A call for another media type leaves an earlier audio binding in place instead of
        // clearing it.
        if (mediaType == media::MediaType::Audio)
            m_stream = std::move(stream);
    }
    void Reset() override
    {
        // Reset undoes the wiring as well as the count, so SetSource and SetStream are both needed
        // before buffers are counted again. Flush clears the count and keeps the wiring.
        m_source.reset();
        m_stream.reset();
        m_processed = 0;
    }
    void Flush() override { m_processed = 0; }

    int Processed() const { return m_processed; }

private:
    std::shared_ptr<IMediaSource> m_source;
    std::shared_ptr<MediaStreamDesc> m_stream;
    int m_processed = 0;
};

TEST(MediaBufferInterfaces, QueriesAnswerTheImplementedInterfacesOnly)
{
    const auto channel = std::make_shared<ChannelDouble>(InterfaceStream(L"Audio1"));
    const auto processor = std::make_shared<ProcessorDouble>();
    IMediaProcessor* const asProcessor = processor.get();

    struct Query
    {
        const char* name;
        std::function<const void*(IMediaIfaceBase&)> ask;
        // The expected answers are bare addresses, and null means that the element does not offer
        // the interface. They must be cast to the interface type before they become void pointers,
        // since base parts of one object can lie at different addresses.
        const void* channelAnswer;
        const void* processorAnswer;
    };
    const std::vector<Query> queries = {
        {"GetIMediaSource", [](IMediaIfaceBase& e) -> const void* { return e.GetIMediaSource(); },
         static_cast<IMediaSource*>(channel.get()), static_cast<IMediaSource*>(asProcessor)},
        {"GetIMediaConnPoint", [](IMediaIfaceBase& e) -> const void* { return e.GetIMediaConnPoint(); }, nullptr,
         static_cast<IMediaConnPoint*>(asProcessor)},
        {"GetIMediaProcessor", [](IMediaIfaceBase& e) -> const void* { return e.GetIMediaProcessor(); }, nullptr,
         asProcessor},
        {"GetIPositionable", [](IMediaIfaceBase& e) -> const void* { return e.GetIPositionable(); }, nullptr, nullptr},
        {"GetIPositionableMediaSource",
         [](IMediaIfaceBase& e) -> const void* { return e.GetIPositionableMediaSource(); }, nullptr, nullptr},
        {"GetIMediaFile", [](IMediaIfaceBase& e) -> const void* { return e.GetIMediaFile(); }, nullptr, nullptr},
        {"GetIAudioStreamDecoder", [](IMediaIfaceBase& e) -> const void* { return e.GetIAudioStreamDecoder(); },
         nullptr, nullptr},
        {"GetIAudioStreamEncoder", [](IMediaIfaceBase& e) -> const void* { return e.GetIAudioStreamEncoder(); },
         nullptr, nullptr},
        {"GetIVideoPrerollProcessor", [](IMediaIfaceBase& e) -> const void* { return e.GetIVideoPrerollProcessor(); },
         nullptr, nullptr},
        {"GetIAudioStreamResampler", [](IMediaIfaceBase& e) -> const void* { return e.GetIAudioStreamResampler(); },
         nullptr, nullptr},
        {"GetIAudioStreamChannelMixer",
         [](IMediaIfaceBase& e) -> const void* { return e.GetIAudioStreamChannelMixer(); }, nullptr, nullptr},
    };

    // The root reached through each interface of the processor is one and
    // the same object, and every path gives the same answers.
    IMediaIfaceBase& processorViaSource = *static_cast<IMediaSource*>(asProcessor);
    IMediaIfaceBase& processorViaConnPoint = *static_cast<IMediaConnPoint*>(asProcessor);
    // Two separate base parts of the same type could not share an address, so equality shows that
    // both paths lead to one root.
    ASSERT_EQ(&processorViaSource, &processorViaConnPoint);

    for (const Query& q : queries)
    {
        SCOPED_TRACE(q.name);
        EXPECT_EQ(q.ask(*channel), q.channelAnswer);
        EXPECT_EQ(q.ask(processorViaSource), q.processorAnswer);
        EXPECT_EQ(q.ask(processorViaConnPoint), q.processorAnswer);
    }

    // An interface found by a query works as that interface.
    IMediaConnPoint* const connPoint = processorViaSource.GetIMediaConnPoint();
    ASSERT_NE(connPoint, nullptr);
    // Goes beyond comparing addresses: a source set through the found interface must be visible
    // through the processor itself.
    connPoint->SetSource(channel);
    EXPECT_EQ(processor->GetSource(), channel);
}

TEST(MediaBufferInterfaces, PullChainEndsWithTheEmptyBuffer)
{
    const auto audio1 = InterfaceStream(L"Audio1");
    const auto channel = std::make_shared<ChannelDouble>(audio1);
    const auto processor = std::make_shared<ProcessorDouble>();
    const auto format = std::make_shared<media::AudioFormat>(CodecType::PCM16Fixed, 48000, 1);

    // Buffers of the bound stream (matched by name, not by pointer) and of
    // another stream.
    for (const wchar_t* id : {L"Audio1", L"Audio2", L"Audio1"})
        channel->Queue(MediaBuffer(media::AudioBufferHandle::Allocate(format, 160), {}, InterfaceStream(id)));

    IMediaConnPoint* const input = processor->GetIMediaConnPoint();
    ASSERT_NE(input, nullptr);
    input->SetSource(channel);
    input->SetStream(InterfaceStream(L"Audio1"), media::MediaType::Audio);
    input->SetStream(InterfaceStream(L"Video1"), media::MediaType::Video); // not handled: ignored

    // The processor forwards the request and the channel decides. The descriptor is a new one, so
    // the 160 comes back because the names match.
    EXPECT_EQ(processor->SetBufferLength(160, InterfaceStream(L"Audio1")), SampleCounter(160));
    EXPECT_EQ(processor->SetBufferLength(160, InterfaceStream(L"Audio2")), SampleCounter(0));
    // This refusal comes from the channel, which does not take OPUS, while the video refusal on
    // the next line comes from the processor without asking its source.
    EXPECT_EQ(processor->SetOutputAudioCodecType(CodecType::OPUS, audio1), CodecType::Undefined);
    EXPECT_EQ(processor->SetOutputVideoCodecType(CodecType::Undefined, audio1), CodecType::Undefined);

    IMediaSource* const output = processor->GetIMediaSource();
    ASSERT_NE(output, nullptr);
    std::vector<std::wstring> seen;
    // The empty buffer ends the loop before the body runs, so it adds no name to the list.
    for (MediaBuffer buffer = output->GetNextBuffer(); !buffer.IsEmpty(); buffer = output->GetNextBuffer())
    {
        EXPECT_TRUE(buffer.audio);
        seen.push_back(media::GetStreamName(buffer.stream));
    }
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"Audio1", L"Audio2", L"Audio1"}));
    // Three buffers passed through in queue order, but Audio2 is not the bound stream, so two were
    // counted.
    EXPECT_EQ(processor->Processed(), 2);
    // Drained: empty again and again.
    EXPECT_TRUE(output->GetNextBuffer().IsEmpty());

    processor->GetIMediaProcessor()->Reset();
    EXPECT_EQ(processor->GetSource(), nullptr);
    // After Reset the empty result comes from the missing source and no longer from the drained
    // queue.
    EXPECT_TRUE(processor->GetNextBuffer().IsEmpty());
}
} // namespace
