/*
 * Adds the RTP port and redundancy role to the set-up message and refuses a "connect" that cannot
 * be used. The set-up part runs first in both directions, and its error is returned before the two
 * keys are touched.
 */
#include "json/JsonMsgBasicConnect.h"

#include "json/JsonMembers.h"

namespace Network::Orvanel::Core
{
JsonMsgBasicConnect::JsonMsgBasicConnect() : JsonMsgBasicSetup(kMsgName) {}

JsonMsgBasicConnect::~JsonMsgBasicConnect() = default;

ErrInfo JsonMsgBasicConnect::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsgBasicSetup::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"rtp-port").SetInt32(RtpPort);
    value.Item(L"redund-role").SetUInt32(RedundRole);
    return err;
}

ErrInfo JsonMsgBasicConnect::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsgBasicSetup::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    RtpPort = JSON::GetInt32Or(value, L"rtp-port", 0);
    RedundRole = JSON::GetUInt32Or(value, L"redund-role", 0);
    // SamplingRate was filled by the set-up reader above, which accepts 0 itself; the stricter
    // rule applies here only.
    if (RtpPort == 0 || SamplingRate == 0)
        err.SetError(std::wstring(L"wrong 'connect' message!"));
    return err;
}
} // namespace Network::Orvanel::Core
