#pragma once
// Helpers of the periphery message tests: JSON texts in and out of messages,
// and the round trip through text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ErrInfo.h"
#include "intercom/IntercomAbonentRef.h"
#include "jsonmsg/JsonMsg.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

namespace periphery_test
{
inline JSON::Value Parse(const std::wstring& text)
{
    return testsupport::ParsedJson(text);
}

// A reference to the abonent, group or other party `id`.
inline OrvanelCommon::IntercomAbonentRef Ref(const wchar_t* id,
                                             OrvanelCommon::AbonentType type = OrvanelCommon::AbonentType::Abonent)
{
    OrvanelCommon::IntercomAbonentRef ref;
    ref.Type = type;
    ref.Id = id;
    return ref;
}

// The message's JSON text as Serialize writes it.
inline std::wstring Text(const Network::JsonMsg& msg)
{
    JSON::Value value;
    ErrInfo err = msg.Serialize(value);
    EXPECT_TRUE(err.IsOk()) << err.ToString();
    return value.ToString();
}

// Reads `text` (a JSON object) into the message; the result of Deserialize,
// marked handled.
inline ErrInfo Read(Network::JsonMsg& msg, const std::wstring& text)
{
    ErrInfo err = msg.Deserialize(Parse(text));
    err.SetHandled();
    return err;
}

// Serializes `msg`, reads the text into a new message of the same class and
// expects the new message to write the same text: every member written is
// read back where it was written.
template <class M> std::unique_ptr<M> RoundTrip(const M& msg)
{
    const std::wstring text = Text(msg);
    auto back = std::make_unique<M>();
    ErrInfo err = Read(*back, text);
    EXPECT_TRUE(err.IsOk()) << err.ToString();
    EXPECT_EQ(Text(*back), text);
    return back;
}
} // namespace periphery_test
