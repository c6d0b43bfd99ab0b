/*
 * Turns a numeric exception code into the fixed text that a crash report prints. A constant
 * ordered map holds the pairs, and one lookup reads it without ever changing it.
 */
#include "os/ExceptionNameTable.h"

namespace os
{
// Filled by a run-time initializer, so static constructors of other units must not rely on it.
// Each code may stand here once: a repeated key would be dropped silently.
const std::map<uint32_t, std::string> ExceptionNameTable = {
    {0x40000005u, "SEGMENT_NOTIFICATION"},
    {0x80000001u, "GUARD_PAGE_VIOLATION"},
    {0x80000002u, "DATATYPE_MISALIGNMENT"},
    {0xC0000005u, "ACCESS_VIOLATION"},
    {0xC0000006u, "IN_PAGE_ERROR"},
    {0xC0000017u, "NO_MEMORY"},
    {0xC000001Du, "ILLEGAL_INSTRUCTION"},
    {0xC0000026u, "INVALID_DISPOSITION"},
    {0xC000008Cu, "ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008Du, "FLOAT_DENORMAL_OPERAND"},
    {0xC000008Eu, "FLOAT_DIVIDE_BY_ZERO"},
    {0xC000008Fu, "FLOAT_INEXACT_RESULT"},
    {0xC0000090u, "FLOAT_INVALID_OPERATION"},
    {0xC0000091u, "FLOAT_OVERFLOW"},
    {0xC0000092u, "FLOAT_STACK_CHECK"},
    // The two trailing blanks belong to the name as reports have always
    // printed it.
    {0xC0000093u, "FLOAT_UNDERFLOW  "},
    {0xC0000094u, "INTEGER_DIVIDE_BY_ZERO"},
    {0xC0000095u, "INTEGER_OVERFLOW"},
    {0xC0000096u, "PRIVILEGED_INSTRUCTION"},
    {0xC00000FDu, "STACK_OVERFLOW"},
    {0xC000013Au, "CONTROL_C_EXIT"},
};

const char* GetExceptionName(uint32_t code)
{
    const auto it = ExceptionNameTable.find(code);
    // 0xC0000094 gives "INTEGER_DIVIDE_BY_ZERO"; 0 is not a key and gives "UNKNOWN", so the result
    // is never null.
    return it != ExceptionNameTable.end() ? it->second.c_str() : "UNKNOWN";
}
} // namespace os
