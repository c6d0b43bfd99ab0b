#include "jsonmsg/AsioDriverJsonMsgFactory.h"

#include "jsonmsg/AsioDriverJsonMsgs.h"

namespace Network
{
namespace
{
template <class Msg> std::unique_ptr<JsonMsg> Make()
{
    return std::make_unique<Msg>();
}

struct MsgMaker
{
    const wchar_t* name;
    std::unique_ptr<JsonMsg> (*make)();
};

// Requests first, then the answers beside them, as the units use them.
constexpr MsgMaker kMakers[] = {
    {JsonMsgDevFind::kMsgName, &Make<JsonMsgDevFind>},
    {JsonMsgGetDevInfo::kMsgName, &Make<JsonMsgGetDevInfo>},
    {JsonMsgDevInfo::kMsgName, &Make<JsonMsgDevInfo>},
    {JsonMsgGetState::kMsgName, &Make<JsonMsgGetState>},
    {JsonMsgSetState::kMsgName, &Make<JsonMsgSetState>},
    {JsonMsgState::kMsgName, &Make<JsonMsgState>},
    {JsonMsgGetInputs::kMsgName, &Make<JsonMsgGetInputs>},
    {JsonMsgSetInputs::kMsgName, &Make<JsonMsgSetInputs>},
    {JsonMsgInputs::kMsgName, &Make<JsonMsgInputs>},
    {JsonMsgGetFmFreq::kMsgName, &Make<JsonMsgGetFmFreq>},
    {JsonMsgSetFmFreq::kMsgName, &Make<JsonMsgSetFmFreq>},
    {JsonMsgFmFreq::kMsgName, &Make<JsonMsgFmFreq>},
    {JsonMsgGetFmQuality::kMsgName, &Make<JsonMsgGetFmQuality>},
    {JsonMsgFmQuality::kMsgName, &Make<JsonMsgFmQuality>},
    {JsonMsgGetRdsData::kMsgName, &Make<JsonMsgGetRdsData>},
    {JsonMsgRdsData::kMsgName, &Make<JsonMsgRdsData>},
    {JsonMsgGetTime::kMsgName, &Make<JsonMsgGetTime>},
    {JsonMsgCurTime::kMsgName, &Make<JsonMsgCurTime>},
    {JsonMsgGetBypass::kMsgName, &Make<JsonMsgGetBypass>},
    {JsonMsgSetBypass::kMsgName, &Make<JsonMsgSetBypass>},
    {JsonMsgBypass::kMsgName, &Make<JsonMsgBypass>},
};
} // namespace

std::unique_ptr<JsonMsg> AsioDriverJsonMsgFactory::Create(const std::wstring& name)
{
    for (const MsgMaker& maker : kMakers)
    {
        if (name == maker.name)
            return maker.make();
    }
    return nullptr;
}

AsioDriverJsonMsgFactory& AsioDriverJsonMsgFactory::Instance()
{
    // Function-local, so a connection set up during another unit's static
    // initialisation still finds it constructed.
    static AsioDriverJsonMsgFactory factory;
    return factory;
}
} // namespace Network
