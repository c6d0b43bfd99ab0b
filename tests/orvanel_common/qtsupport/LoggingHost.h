#pragma once
// The opening of a QML host text for component tests that log what the
// component under test emits.

#include <QtCore/QString>

namespace qttest
{
// `imports` (whole import lines), then an 800 x 600 item `host` with a `log`
// of what happened, which `take()` hands over, joined by commas, and
// empties. The caller writes the rest of the item and its closing brace.
inline QString LoggingHostHead(const QString& imports)
{
    return imports + QStringLiteral(R"(
Item {
    id: host
    width: 800
    height: 600
    property var log: []
    function take() {
        const taken = host.log.join(",")
        host.log = []
        return taken
    }
)");
}
} // namespace qttest
