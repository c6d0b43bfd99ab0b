#!/usr/bin/env python3
"""Checks that the libraries' headers declare their names inside a namespace.

A handful of foundation headers keep global names on purpose: the error
value, the debug log and its writers, the text, path, time and statistics
helpers and a few process-wide services are global throughout the system,
and every library and the administrator call them unqualified. They are
listed in GLOBAL_HEADERS; every other header of a library's src/ must
declare nothing at file scope but namespaces, preprocessor lines and
specialisations of std templates.

A class registered with QML (a QML_ macro beside Q_OBJECT) must name its
first base by the qualified name when the base is one of ours: Qt 6.4's type
registrar takes the name as written, and an unqualified base leaves the
type without its prototype in the module's type description, where qmllint
then cannot see the inherited properties. Qt's own bases (QObject,
QAbstractListModel, ...) are found unqualified.

Prints every offending declaration (file, line, text) and exits 1 when there
is one; exits 0 and prints one summary line otherwise.
Usage: check_namespaces.py [repository root]
"""
import os
import re
import sys

LIBRARIES = [
    "subm_common/src",
    "subm_libmediaelem/src",
    "subm_mediaprocgraph/src",
    "subm_libaec/src",
    "subm_merivo/orvanel_core/src",
    "orvanel_common/src",
    "admin/core/src",
    "admin/gui/src",
]

# The global foundation vocabulary (see docs/design/libraries.md,
# "Namespaces"). Adding a header here needs a reason of the same weight.
GLOBAL_HEADERS = {
    "subm_common/src/audiodevs/TimeBaseRescale.h",
    "subm_common/src/core/ComponentInfo.h",
    "subm_common/src/core/ConcurrentQueue.h",
    "subm_common/src/core/Cypher.h",
    "subm_common/src/core/EnumStringMap.h",
    "subm_common/src/core/Environment.h",
    "subm_common/src/core/ErrException.h",
    "subm_common/src/core/ErrInfo.h",
    "subm_common/src/core/FormatWString.h",
    "subm_common/src/core/Fraction.h",
    "subm_common/src/core/Guid.h",
    "subm_common/src/core/ICypher.h",
    "subm_common/src/core/IDebugLog.h",
    "subm_common/src/core/IDebugLogCallbackSniffer.h",
    "subm_common/src/core/IDebugLogSniffer.h",
    "subm_common/src/core/IEnvironment.h",
    "subm_common/src/core/LazyRecursiveMutex.h",
    "subm_common/src/core/LocalTimeStamp.h",
    "subm_common/src/core/NoCopyable.h",
    "subm_common/src/core/NumberText.h",
    "subm_common/src/core/OsUtils.h",
    "subm_common/src/core/PathUtils.h",
    "subm_common/src/core/PerfCounter.h",
    "subm_common/src/core/RefCountedInit.h",
    "subm_common/src/core/ScopeExitGuard.h",
    "subm_common/src/core/StringConvert.h",
    "subm_common/src/core/StringUtils.h",
    "subm_common/src/core/TimeUtils.h",
    "subm_common/src/core/UnpackedValue.h",
    "subm_common/src/core/Utf8Locale.h",
    "subm_common/src/debuglog/CDebugLog.h",
    "subm_common/src/debuglog/DebugLogFactory.h",
    "subm_common/src/debuglog/DebugLogParams.h",
    "subm_common/src/debuglog/DebugLogWrite.h",
    "subm_common/src/debuglog/LogToConsoleSniffer.h",
    "subm_common/src/env/EnvironmentCommon.h",
    "subm_common/src/metrics/HardwareComputation.h",
    "subm_common/src/metrics/IHardwareComputation.h",
    "subm_common/src/metrics/StatisticCollector.h",
    "subm_common/src/os/IProcessDumper.h",
    "subm_common/src/os/IStackTraceLogger.h",
    "subm_common/src/os/NamedMutex.h",
    "subm_common/src/os/StackTraceLogger.h",
    "subm_common/src/stats/DurationStatistic.h",
    "subm_common/src/stats/DurationTrace.h",
    "subm_common/src/stats/ErrorState.h",
    "subm_common/src/stats/HistogramStatistic.h",
    "subm_common/src/stats/PeriodicTrigger.h",
    "subm_common/src/stats/StateDebouncer.h",
    "subm_common/src/stats/ValueStatistic.h",
    "subm_libmediaelem/src/dsp/SineGenerator.h",
}

TOKEN = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"([^(]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|[{};]|\n|[^{};\n"\'/]+|/',
    re.S)
# Namespaces, specialisations of std templates, and forward declarations
# (they name a type declared elsewhere, possibly a C library's).
ALLOWED_AT_FILE_SCOPE = re.compile(
    r'^(namespace\b|extern\s+"C"|template\s*<\s*>\s*(struct|class)\s+std::|(struct|class)\s+std::|(struct|class)\s+\w+$|typedef\s+struct\s+\w+\s+\w+$)')


PREPROCESSOR_LINE = re.compile(r'^[ \t]*#(?:[^\n]*\\\n)*[^\n]*', re.M)


def file_scope_statements(text):
    """(line, statement) for each statement or block opened at file scope."""
    # Preprocessor lines (with their continuations) declare nothing here; keep
    # their line breaks so that line numbers stay right.
    text = PREPROCESSOR_LINE.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    blocks = []  # one entry per open brace: True for a namespace body
    line = 1
    statement, start = "", None
    for match in TOKEN.finditer(text):
        token = match.group(0)
        if token.startswith("//") or token.startswith("/*"):
            line += token.count("\n")
            continue
        at_file_scope = not blocks
        if token == "\n":
            line += 1
            if statement:
                statement += " "
            continue
        if token == "{":
            head = statement.strip()
            if at_file_scope and head and not head.startswith("#"):
                yield start, head + " {"
            blocks.append(head.startswith(("namespace", 'extern "C"')) and all(blocks))
            statement, start = "", None
            continue
        if token == "}":
            if blocks:
                blocks.pop()
            statement, start = "", None
            continue
        if token == ";":
            if at_file_scope and statement.strip():
                yield start, statement.strip()
            statement, start = "", None
            continue
        if start is None and token.strip():
            start = line
        statement += token
        line += token.count("\n")


QML_CLASS_BASE = re.compile(r"^\s*class\s+(\w+)\s*(?:final\s*)?:\s*public\s+([\w:]+)", re.M)


def unqualified_qml_bases(text):
    """(line, class, base) of each class whose first base is one of ours named
    without its namespace, in a header that registers a class with QML."""
    if "QML_" not in text or "Q_OBJECT" not in text:
        return []
    found = []
    for match in QML_CLASS_BASE.finditer(text):
        base = match.group(2)
        if "::" in base or re.match(r"Q[A-Z]", base):
            continue
        found.append((text.count("\n", 0, match.start()) + 1, match.group(1), base))
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    offences = []
    headers = 0
    for lib in LIBRARIES:
        base = os.path.join(root, lib)
        for directory, _, names in os.walk(base):
            for name in sorted(names):
                if not name.endswith((".h", ".hpp")):
                    continue
                path = os.path.join(directory, name)
                relative = os.path.relpath(path, root)
                headers += 1
                if relative in GLOBAL_HEADERS:
                    continue
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for line, statement in file_scope_statements(text):
                    if ALLOWED_AT_FILE_SCOPE.match(statement):
                        continue
                    offences.append(f"{relative}:{line}: declared outside a namespace: {statement[:80]}")
                for line, cls, base in unqualified_qml_bases(text):
                    offences.append(f"{relative}:{line}: {cls} names its base {base} without its namespace")
    for offence in offences:
        print(offence)
    if offences:
        print(f"{len(offences)} offence(s): declarations outside a namespace or unqualified QML bases")
        return 1
    print(f"namespaces: {headers} headers checked, {len(GLOBAL_HEADERS)} global by design, none outside")
    return 0


if __name__ == "__main__":
    sys.exit(main())
