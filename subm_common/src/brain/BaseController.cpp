/*
 * Stores the controller's fixed id and defines its virtual destructor.
 */
#include "brain/BaseController.h"

namespace Core
{
BaseController::BaseController(int32_t controllerId) : m_controllerId(controllerId) {}

BaseController::~BaseController() = default;
} // namespace Core
