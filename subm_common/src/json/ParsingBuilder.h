#pragma once
// Builds a JSON::Value from what the parser reports. The builder keeps the
// open containers on a heap stack, so any nesting depth is safe.
//
// Observable rules: {} and [] are empty; when a key occurs twice in one
// object the first member is kept and the later value is read and dropped; a
// member "temporary_key" followed by another member fails with "value
// already assigned" (the name is reserved by the building scheme that peers
// of this system share), while a "temporary_key" member that is the last one
// of its object is kept.

#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <memory>
#include <string>
#include <vector>

#include "json/ElementSink.h"
#include "json/ElementSpares.h"
#include "json/IParserCallback.h"
#include "json/JsonValue.h"

namespace JSON
{
class ParsingBuilder final : public IParserCallback
{
public:
    // What a syntax error the parser reports does: throw JSON::Exception
    // with the text of its code, or end the building quietly (the parser
    // stops by itself and returns false). Readers of outside bytes take the
    // quiet way: bad input is common there, and a throw costs far more than
    // the parse.
    enum class SyntaxErrors : std::uint8_t
    {
        Throw,
        Quiet,
    };

    // Clears `target` and builds into it; `target` is owned by the caller.
    explicit ParsingBuilder(Value& target, SyntaxErrors syntaxErrors = SyntaxErrors::Throw);
    ~ParsingBuilder() override;
    ParsingBuilder(const ParsingBuilder&) = delete;
    ParsingBuilder& operator=(const ParsingBuilder&) = delete;

    void Reset() override;
    // Keeps what was read before the error; throws JSON::Exception with the
    // text of the code unless the builder is quiet.
    void OnError(int code, wchar_t c) override;
    void OnBeginObject() override;
    void OnNextMember() override;
    void OnEndObject() override;
    void OnBeginArray() override;
    void OnNextElement() override;
    void OnEndArray() override;
    void OnBeginKey() override;
    void OnKeyChar(std::uint32_t c) override;
    void OnEndKey() override;
    void OnBeginString() override;
    void OnStringChar(std::uint32_t c) override;
    void OnEndString() override;
    void OnLiteral(int code) override;
    void OnInteger(std::int64_t value) override;
    void OnDouble(double value) override;

    // When the target turns out to be an array, each of its elements goes
    // to `sink` as soon as it is complete (its closing comma or bracket is
    // read); the target stays an empty array. Set before the first
    // callback; `sink` must outlive the parse. After a failure the target
    // holds the element being read and the sink's elements are only what
    // came before.
    //
    // What the sink leaves of an element (it may move it out) is taken
    // apart, and the next elements are built from its storage
    // (detail::ElementSpares, bounded); it dies with the builder.
    void StreamElements(ElementSink* sink) { m_elementSink = sink; }

    // The text being filled (the pending key, or the current string value):
    // lets the whole-text parser append runs of plain characters directly.
    std::wstring& StringSink(bool inKey) { return inKey ? m_key : m_current->m_text; }

private:
    struct Frame
    {
        Value* container;
        // Arrays: the first pending slot of this array's elements.
        std::size_t firstPending;
        // The object holds a member named "temporary_key".
        bool hasTemporaryKey;
        // The next member must fail (it follows a "temporary_key" member).
        bool poisoned;
    };

    // Elements of the open arrays wait in pending slots, innermost array
    // last, and move into their array when it closes: every array is
    // allocated once, at its final size, instead of growing while it is
    // read. The slots live in blocks that never move, so a pointer to an
    // element being read stays valid while later slots are added. The first
    // block is small: most documents (a message, a datagram) hold few
    // elements, and a parser is often made for one of them.
    static constexpr std::size_t kFirstBlockSlots = 16;
    static constexpr std::size_t kBlockSlots = 256;
    Value& PushPending();
    Value& PendingAt(std::size_t i)
    {
        if (i < kFirstBlockSlots)
            return m_blocks[0][i];
        i -= kFirstBlockSlots;
        return m_blocks[1 + i / kBlockSlots][i % kBlockSlots];
    }
    // Moves the slots from `first` on into `array` (which holds no elements
    // yet) and frees them.
    void MovePendingInto(Value& array, std::size_t first);
    // After a failure: the open arrays take their pending elements, so the
    // target holds what was read before the failure.
    void FlushPending() noexcept;
    [[noreturn]] void Fail(const char* text);

    void EndContainer();
    // The element being read is an element of the streamed top-level array.
    bool AtStreamedElement() const { return m_elementSink != nullptr && m_stack.size() == 1; }
    // Hands the complete element in `*m_current` to the sink, then keeps its
    // storage for the next elements.
    void HandOverElement();
    // Reads the next value into `member`, the new member of the object on
    // top; null: the key was there already, the value is read and dropped.
    void EnterMember(Frame& top, Value* member, bool isTemporaryKey);
    Value& Undefined();
    void Append(std::wstring& text, std::uint32_t c);

    Value* m_target;
    Value* m_current;
    std::vector<Frame> m_stack;
    std::wstring m_key;
    // Stands in for the member of an object whose key is not read yet.
    Value m_placeholder;
    // Receives values that are read but not kept (duplicate keys). A list
    // allocates nothing until a key repeats (a deque makes two blocks when
    // it is made, and a builder is made for every datagram).
    std::forward_list<Value> m_dropped;
    // A value that is already assigned.
    Value m_assigned;
    std::vector<std::unique_ptr<Value[]>> m_blocks;
    std::size_t m_pending = 0;
    SyntaxErrors m_syntaxErrors;
    ElementSink* m_elementSink = nullptr;
    // Elements handed to the sink so far.
    std::size_t m_handedOver = 0;
    // Storage of handed-over elements, for the next ones.
    detail::ElementSpares m_spares;
};
} // namespace JSON
