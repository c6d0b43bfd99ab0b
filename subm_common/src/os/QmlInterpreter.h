#pragma once
// The QML engine runs the views' JavaScript in its byte-code interpreter,
// never in its just-in-time compiler. With Qt 6.4.2's compiler the engine's
// collector now and then marked an object of a memory chunk it had already
// given back (an engine stack slot read before it was written, by all
// signs) and the program crashed, at login or when a panel was shown;
// with the interpreter it never did, and the views' benchmarks take about
// as long (their time goes to the scene graph, the models and the
// ahead-of-time compiled bindings, not to the compiled JavaScript).
//
// The engine reads the setting when it is made: call this in main, before
// the first QML engine. A value the user set in the environment stays.

#include <cstdlib>

namespace os
{
inline void RunQmlOnItsInterpreter()
{
    (void)setenv("QV4_FORCE_INTERPRETER", "1", 0);
}
} // namespace os
