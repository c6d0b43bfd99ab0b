#pragma once
// Names one component instance; the JSON link managers put the name at the
// start of their log lines.

#include <string>

struct ComponentInfo
{
    std::wstring Name;
};
