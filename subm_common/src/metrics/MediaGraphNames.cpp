/*
 * Keeps one table per enumeration and answers lookups in both directions from it. The ToName
 * functions return the table's text, and the FromName functions search by text and fall back to a
 * fixed value. A start-up initialiser touches the three tables so that they exist early.
 */
#include "metrics/MediaGraphNames.h"

namespace metrics
{
const EnumStringMap<std::int32_t>& StretchBufferKindNames()
{
    // As a function-local static the table is built on the first call, under the language's own
    // locking, so start-up code elsewhere may call this before g_tablesBuilt is initialised.
    static const EnumStringMap<std::int32_t> table{
        {kStretchBufferKindDD, L"DD"},
        {kStretchBufferKindSoxr, L"Soxr"},
        {kStretchBufferKindBypass, L"Bypass"},
        {kStretchBufferKindChannels, L"Channels"},
    };
    return table;
}

const EnumStringMap<std::int32_t>& SinusDetectorCheckStateNames()
{
    static const EnumStringMap<std::int32_t> table{
        {0, L"Inactive"}, {1, L"Starting"}, {2, L"Terminating"}, {3, L"Dirty"}, {4, L"Pure"}, {5, L"NotConnected"},
    };
    return table;
}

const EnumStringMap<std::int32_t>& AudioSpectrumAnalyzerWindowTypeNames()
{
    static const EnumStringMap<std::int32_t> table{
        {0, L"NotUsed"},  {1, L"Dirichlet"}, {2, L"Lanczos"},         {3, L"Hanning"},        {4, L"Hamming"},
        {5, L"Blackman"}, {6, L"Nuttall"},   {7, L"BlackmanNuttall"}, {8, L"BlackmanHarris"}, {9, L"FlatTop"},
    };
    return table;
}

namespace
{
// Built before the program entry runs, like every other start-up table, so
// that the first lookup on a media thread does not pay for it.
[[maybe_unused]] const bool g_tablesBuilt = (StretchBufferKindNames().Size() + SinusDetectorCheckStateNames().Size() +
                                             AudioSpectrumAnalyzerWindowTypeNames().Size()) != 0;
} // namespace

const std::wstring& StretchBufferKindToName(std::int32_t kind)
{
    return StretchBufferKindNames().ToStr(kind);
}

const std::wstring& SinusDetectorCheckStateToName(std::int32_t state)
{
    return SinusDetectorCheckStateNames().ToStr(state);
}

const std::wstring& AudioSpectrumAnalyzerWindowTypeToName(std::int32_t windowType)
{
    return AudioSpectrumAnalyzerWindowTypeNames().ToStr(windowType);
}

std::int32_t SinusDetectorCheckStateFromName(const std::wstring& text)
{
    // The fallback cannot be told from a real "Inactive"; a caller that must know the difference
    // has to use FindEnum itself.
    return SinusDetectorCheckStateNames().FindEnum(text).value_or(kSinusDetectorCheckStateInactive);
}

std::int32_t AudioSpectrumAnalyzerWindowTypeFromName(const std::wstring& text)
{
    // An unlisted number does not survive a round trip: 42 becomes an empty text, which reads back
    // as 3.
    return AudioSpectrumAnalyzerWindowTypeNames().FindEnum(text).value_or(kAudioSpectrumAnalyzerWindowHanning);
}
} // namespace metrics
