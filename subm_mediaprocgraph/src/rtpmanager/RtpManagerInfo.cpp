/*
 * Checks the two parameters that must not be zero and stops at the first one that fails.
 */
#include "rtpmanager/RtpManagerInfo.h"

namespace Network
{
ErrInfo RtpManagerInfo::IsValid() const
{
    ErrInfo err(ERR_HERE);
    if (SampleFreq == 0)
        return err.SetError(L"SampleFreq con not be 0").SetHandled();
    if (PacketSmplSize == 0)
        return err.SetError(L"PacketSmplSize rate con not be 0").SetHandled();
    return err;
}
} // namespace Network
