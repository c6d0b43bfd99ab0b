/*
 * Keeps one name table per audio device enumeration and converts in both directions through it.
 * Each table is a local static, so the first caller builds it, even one that runs during start-up,
 * and g_tablesBuilt calls all three so that they exist before normal work begins. The to-text
 * functions ask the table directly, while the from-text functions go through ReadOrDefault, which
 * also reports a text that matches no name.
 */
#include "formats/AudioDeviceNames.h"

#include <memory>
#include <optional>

#include "core/Environment.h"
#include "core/IDebugLog.h"

namespace media
{
namespace
{
// The lookup the three readers share: the named value, or the default after
// a line in the debug log (written without a level, so it is never
// filtered out).
template <class E>
E ReadOrDefault(const EnumStringMap8<E>& names, std::wstring_view text, E defaultValue, const wchar_t* message)
{
    // The match decides alone: "asio" is not "ASIO", so it falls through to the default like an
    // unknown word.
    if (const std::optional<E> value = names.FindEnum(text))
        return *value;
    // The process may have no debug log; the default is then given without a trace.
    if (const std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
        log->Log(std::wstring(message) + names.ToStr(defaultValue));
    return defaultValue;
}
} // namespace

const EnumStringMap8<AudioDeviceState>& AudioDeviceStateNames()
{
    // A new enumerator needs a row here, or its text cannot be read back and it has no name to
    // write.
    static const EnumStringMap8<AudioDeviceState> table{
        {AudioDeviceState::Created, L"Created"},   {AudioDeviceState::Initialized, L"Initialized"},
        {AudioDeviceState::Started, L"Started"},   {AudioDeviceState::Draining, L"Draining"},
        {AudioDeviceState::Recovery, L"Recovery"},
    };
    return table;
}

const EnumStringMap8<AudioDeviceType>& AudioDeviceTypeNames()
{
    static const EnumStringMap8<AudioDeviceType> table{
        {AudioDeviceType::Undefined, L"Undefined"},
        {AudioDeviceType::Capture, L"Capture"},
        {AudioDeviceType::Playback, L"Playback"},
    };
    return table;
}

const EnumStringMap8<AudioDriverType>& AudioDriverTypeNames()
{
    static const EnumStringMap8<AudioDriverType> table{
        {AudioDriverType::Platform, L"Platform"},     {AudioDriverType::ASIO, L"ASIO"},
        {AudioDriverType::Vantlink, L"Vantlink"},     {AudioDriverType::Router, L"Router"},
        {AudioDriverType::NullDevice, L"NullDevice"}, {AudioDriverType::Emulation, L"Emulation"},
        {AudioDriverType::Internet, L"Internet"},
    };
    return table;
}

namespace
{
// Built before the program entry runs, like the other start-up tables.
[[maybe_unused]] const bool g_tablesBuilt =
    (AudioDeviceStateNames().Size() + AudioDeviceTypeNames().Size() + AudioDriverTypeNames().Size()) != 0;
} // namespace

const std::wstring& AudioDeviceStateToString(AudioDeviceState state)
{
    return AudioDeviceStateNames().ToStr(state);
}

const std::wstring& AudioDeviceTypeToString(AudioDeviceType type)
{
    return AudioDeviceTypeNames().ToStr(type);
}

const std::wstring& AudioDriverTypeToString(AudioDriverType driverType)
{
    return AudioDriverTypeNames().ToStr(driverType);
}

AudioDeviceState AudioDeviceStateFromString(std::wstring_view text)
{
    return ReadOrDefault(AudioDeviceStateNames(), text, AudioDeviceState::Created,
                         L"ERROR: Can't read JSON audio device state. Set def value ");
}

AudioDeviceType AudioDeviceTypeFromString(std::wstring_view text)
{
    return ReadOrDefault(AudioDeviceTypeNames(), text, AudioDeviceType::Undefined,
                         L"ERROR: Can't read JSON audio device type. Set def value ");
}

AudioDriverType AudioDriverTypeFromString(std::wstring_view text, AudioDriverType defaultValue)
{
    // The log line ends with the name of the caller's default, so a failed read with Router ends
    // in "Set def value Router".
    return ReadOrDefault(AudioDriverTypeNames(), text, defaultValue,
                         L"ERROR: Can't read JSON audio driver type. Set def value ");
}

AudioDriverType AudioDriverTypeFromString(std::wstring_view text)
{
    // Forwarding keeps the lookup and the log text the same for both overloads.
    return AudioDriverTypeFromString(text, AudioDriverType::Platform);
}
} // namespace media
