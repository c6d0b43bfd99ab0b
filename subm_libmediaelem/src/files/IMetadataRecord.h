#pragma once
// A key-value record that media metadata can be loaded from. The system has
// no implementation of its own: the callers that hold such records supply
// one. Keys are narrow texts; string values are UTF-8.

#include <cstdint>
#include <string>

namespace media
{
class IMetadataRecord
{
public:
    virtual ~IMetadataRecord() = default;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) = 0;
    virtual int64_t GetInt64(const std::string& key, int64_t defaultValue) = 0;
};
} // namespace media
