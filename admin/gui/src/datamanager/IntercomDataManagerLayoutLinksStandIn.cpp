// Stands in for the linking of layout buttons to the connections' slots
// until the connection handling provides it; links nothing.

#include "datamanager/IntercomDataManager.h"

namespace OrvAdmin::Ui
{
void IntercomDataManager::LinkLayoutButtonsToConnections(MatrixLayoutEntry&)
{
}
} // namespace OrvAdmin::Ui
