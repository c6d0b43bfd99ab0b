#pragma once
// The main window's test-mode rules as a table: for each test mode, which
// parts are on and which may be switched. The window and its stand-in for
// the component tests are both checked against it.

#include <QtCore/QString>

#include <string>

namespace testmoderules
{
struct Case
{
    const char* mode; // the name of OrvCommonUi.Enums.ETestMode
    bool tone1Available, tone1Enabled, tone2Available, tone2Enabled;
    bool loopAvailable, loopEnabled, loopBackAvailable, loopBackEnabled;
};

inline constexpr Case kCases[] = {
    {"Off", true, false, true, false, true, false, true, false},
    {"Tone", true, true, false, false, true, false, false, false},
    {"Loop", true, false, true, false, true, true, false, false},
    {"LoopAndTone", true, true, false, false, true, true, false, false},
    {"LoopBack", false, false, false, false, false, false, true, true},
    {"Tone2", false, false, true, true, true, false, false, false},
    {"LoopAndTone2", false, false, true, true, true, true, false, false},
    {"ToneServer", true, false, true, false, true, false, true, false},
    {"Tone2Server", true, false, true, false, true, false, true, false},
    {"ToneAll", true, false, true, false, true, false, true, false},
    {"Tone2All", true, false, true, false, true, false, true, false},
    {"MuteIn", true, false, true, false, true, false, true, false},
    {"PlayAudioFile", true, false, true, false, true, false, true, false},
};

// The window's eight answers for a mode, as "0"/"1" characters in the
// table's order.
inline QString Expression(const char* mode)
{
    return QStringLiteral("((m) => [appWindow.tone1Available(m), appWindow.tone1Enabled(m), appWindow.tone2Available(m),"
                          " appWindow.tone2Enabled(m), appWindow.loopAvailable(m), appWindow.loopEnabled(m),"
                          " appWindow.loopBackAvailable(m), appWindow.loopBackEnabled(m)].map(b => b ? '1' : '0').join(''))"
                          "(OrvCommonUi.Enums.ETestMode.%1)")
        .arg(QLatin1String(mode));
}

inline std::string Expected(const Case& c)
{
    std::string bits;
    for (const bool bit : {c.tone1Available, c.tone1Enabled, c.tone2Available, c.tone2Enabled, c.loopAvailable,
                           c.loopEnabled, c.loopBackAvailable, c.loopBackEnabled})
        bits += bit ? '1' : '0';
    return bits;
}
} // namespace testmoderules
