#pragma once
// Creating debug logs. Both construct the log completely (settings read or
// written, writer thread started) before they return; releasing the last
// reference stops the writer after it has written every queued record. An
// exception of the construction propagates.

#include "debuglog/CDebugLog.h"
#include "debuglog/DebugLogParams.h"

#include <memory>

// From the settings file "<log name>.log_settings.json" in the application
// folder. Null arguments: the executable's file name and folder.
std::shared_ptr<CDebugLog> CreateDebugLog(const wchar_t* logName, const wchar_t* appFolder);
// From a parameters record; a null folder: the executable's folder.
std::shared_ptr<CDebugLog> CreateDebugLog(const DebugLogParams& params, const wchar_t* appFolder);
