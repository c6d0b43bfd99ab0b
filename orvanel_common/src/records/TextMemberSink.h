#pragma once
// A MemberSink that writes the members straight into a JSON::Writer.

#include "records/MemberSink.h"

namespace RestApi
{
class TextMemberSink final : public MemberSink
{
public:
    explicit TextMemberSink(JSON::Writer& writer) : MemberSink(writer) {}
};
} // namespace RestApi
