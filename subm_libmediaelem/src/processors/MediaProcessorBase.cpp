/*
 * Settles whether a stream is the element's own: pointer equality answers first, and a copied
 * descriptor still matches by hash.
 */
#include "processors/MediaProcessorBase.h"

namespace media
{
bool AcceptStreamDesc(std::shared_ptr<MediaStreamDesc>& own, const std::shared_ptr<MediaStreamDesc>& offered)
{
    if (IsEmptyStream(offered))
        return false;
    if (IsEmptyStream(own))
    {
        own = CopyStreamDesc(offered);
        return true;
    }
    return own == offered || own->GetHash() == offered->GetHash();
}
} // namespace media
