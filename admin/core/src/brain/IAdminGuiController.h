#pragma once
// The brain's GUI controller as the program's entry sees it: it takes the
// application object and the UI log sniffer and runs the user interface on
// the calling thread (the main thread) until its event loop ends.

#include <memory>

#include "brain/BaseController.h"

class QGuiApplication;

namespace QtCommon
{
class UiDebugLogSniffer;
}

namespace OrvAdmin
{
class IAdminGuiController : public Core::BaseController
{
public:
    using Core::BaseController::BaseController;

    // Takes both objects (moves them out of the caller's pointers); returns
    // the event loop's result (0 on success). May throw.
    virtual int Run(std::unique_ptr<QGuiApplication>&& application,
                    std::unique_ptr<QtCommon::UiDebugLogSniffer>&& sniffer) = 0;
};
} // namespace OrvAdmin
