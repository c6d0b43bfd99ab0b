#pragma once
// What every metric snapshot and statistics record does: write itself into a
// JSON value and read itself back.

namespace JSON
{
class Value;
}

namespace metrics
{
class IJsonSerializable
{
public:
    // Makes `value` an object when it is still undefined and sets this
    // record's members in it.
    virtual void ToJson(JSON::Value& value) const = 0;
    // Reads this record's members; true on success.
    [[nodiscard]] virtual bool FromJson(const JSON::Value& value) = 0;

    // Snapshots are held by value; the destructor is virtual only so that the
    // compiler's polymorphic-class checks hold.
    virtual ~IJsonSerializable() = default;

protected:
    IJsonSerializable() = default;
    IJsonSerializable(const IJsonSerializable&) = default;
    IJsonSerializable& operator=(const IJsonSerializable&) = default;
    IJsonSerializable(IJsonSerializable&&) = default;
    IJsonSerializable& operator=(IJsonSerializable&&) = default;
};
} // namespace metrics
