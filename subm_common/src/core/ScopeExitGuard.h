#pragma once
// Runs a function when the scope it guards is left (for example the program
// entry's release of the process environment).

#include <functional>
#include <utility>

class ScopeExitGuard
{
public:
    ScopeExitGuard() = default;
    explicit ScopeExitGuard(std::function<void()> onExit) : m_onExit(std::move(onExit)) {}
    ~ScopeExitGuard()
    {
        if (m_onExit)
            m_onExit();
        m_onExit = nullptr;
    }
    ScopeExitGuard(const ScopeExitGuard&) = delete;
    ScopeExitGuard& operator=(const ScopeExitGuard&) = delete;

private:
    std::function<void()> m_onExit;
};
