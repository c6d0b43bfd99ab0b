/*
 * Sends nested records and ready-made values either to the JSON text writer, when the sink has
 * one, or to the sink's virtual handler.
 */
#include "records/MemberSink.h"

#include <utility>

#include "json/JsonValue.h"
#include "records/RecordFields.h"

namespace RestApi
{
void MemberSink::Record(const RecordFields& table, const void* record, WritePurpose purpose)
{
    if (m_text != nullptr)
        return WriteFieldsText(table, record, *m_text, purpose);
    OnRecord(table, record, purpose);
}

void MemberSink::WholeValue(JSON::Value&& value)
{
    // The writer gets the value as an lvalue; only the handler below may take over its contents.
    if (m_text != nullptr)
        return m_text->WriteValue(value);
    OnWholeValue(std::move(value));
}
} // namespace RestApi
