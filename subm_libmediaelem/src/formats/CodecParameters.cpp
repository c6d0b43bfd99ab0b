/*
 * Supplies what a codec class inherits when it overrides nothing: equality by exact dynamic class,
 * any format accepted, and no JSON members or text.
 */
#include "formats/CodecParameters.h"

#include <typeinfo>

namespace media
{
bool CodecParameters::IsEqual(const CodecParameters& other) const
{
    return typeid(*this) == typeid(other);
}

bool CodecParameters::IsValid(const AudioFormat& /*format*/) const
{
    return true;
}

void CodecParameters::ToJson(JSON::Value& /*value*/) const {}

bool CodecParameters::FromJson(const JSON::Value& /*value*/)
{
    return true;
}

std::wstring CodecParameters::ToString() const
{
    return {};
}
} // namespace media
