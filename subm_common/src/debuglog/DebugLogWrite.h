#pragma once
// Writing a text at a level to a debug log that may be absent: with an empty
// handle nothing is written. Callable from any thread.

#include "core/IDebugLog.h"

#include <memory>
#include <string>

// A null text writes nothing.
void WriteDebugLogText(const std::shared_ptr<IDebugLog>& log, int level, const wchar_t* text);
// The string is taken by value and released in any case.
void WriteDebugLogUtf8(const std::shared_ptr<IDebugLog>& log, int level, std::string utf8Text);
void WriteDebugLogString(const std::shared_ptr<IDebugLog>& log, int level, std::wstring text);
