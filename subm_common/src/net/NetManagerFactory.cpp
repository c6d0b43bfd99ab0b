/*
 * Picks the manager type from the instance count; 0 and 1 both give the plain single-instance one.
 */
#include "net/NetManagerFactory.h"

#include "net/MultiNetManager.h"
#include "net/NetManager.h"

namespace Network
{

INetManager* CreateNetManager(const wchar_t* name, bool start, uint32_t instances, bool postProcessing)
{
    if (instances > 1)
        return new NetManagerMulti(name, start, instances, postProcessing);
    return new NetManager(name, start, postProcessing);
}

} // namespace Network
