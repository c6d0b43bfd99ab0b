#pragma once
// Access to the one process environment.
//
// Hold an environment reference for the span of every use:
//     EnvironmentRef envRef;
//     std::shared_ptr<IDebugLog> log = GetEnvironment()->GetDebugLog();
// and keep the shared pointer of the service, not the environment: the
// service stays alive through it even when the environment is deleted.
//
// The first reference of the process (or the first after the environment was
// deleted) keeps one extra reference, so the environment lives on between
// uses. The program's entry calls InitEnvironment early and ReleaseEnvironment
// on leaving, which drops that extra reference.

#include "core/IEnvironment.h"

#include <memory>

void AcquireEnvironmentRef();
// Drops a reference; the last one deletes the environment.
void ReleaseEnvironmentRef();

// The environment, created with the executable's folder as base folder when
// none exists. Never null. Call it while holding a reference.
IEnvironment* GetEnvironment();

// Creates the environment with `baseFolder` when none exists yet. Returns
// false when one existed already; the argument is then ignored.
[[nodiscard]] bool InitEnvironment(const wchar_t* baseFolder);

// Drops the extra reference that the first use kept (same as
// ReleaseEnvironmentRef).
void ReleaseEnvironment();

// Constructs the process's environment object; `baseFolder` may be null (the
// executable's folder is then used). Called by GetEnvironment and
// InitEnvironment under the environment's guard; defined with
// EnvironmentCommon.
IEnvironment* CreateEnvironment(const wchar_t* baseFolder);

// The process debug log (an empty pointer when there is none), taken under
// an environment reference. Throws std::system_error when called on the
// thread that is constructing the environment.
std::shared_ptr<IDebugLog> GetProcessDebugLog();

// Holds an environment reference for its lifetime.
class EnvironmentRef
{
public:
    EnvironmentRef() { AcquireEnvironmentRef(); }
    ~EnvironmentRef() { ReleaseEnvironmentRef(); }
    EnvironmentRef(const EnvironmentRef&) = delete;
    EnvironmentRef& operator=(const EnvironmentRef&) = delete;
};
