#pragma once
// The statistics of one side of a device's RTP audio link (the receiver and
// the sender), as "ClientSideState" or "ServerSideState" of the REST device
// metrics answer: {"Receiver": {...}, "Sender": {...}}.

#include "metrics/RtpReceiverStatistics.h"
#include "metrics/RtpSenderStatistics.h"

namespace RestApi
{
struct RtpSideStatistics
{
    RtpReceiverStatistics receiver;
    RtpSenderStatistics sender;

    // Reads "Receiver" and "Sender"; a half that is missing or not an object
    // is reset instead. A malformed required statistics member of a half
    // raises JSON::Exception (see the halves). Otherwise true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const RtpSideStatistics& other) const;
};
} // namespace RestApi
