#include "FrameWriter.h"

#include <cstdint>
#include <limits>

namespace testserver::tcp
{
std::string JsonFrame(const nlohmann::json& message, std::string_view attachment)
{
    // Non-ASCII text goes out as UTF-8; invalid UTF-8 in a scripted text is
    // replaced rather than thrown, since the peer must never fail on it.
    std::string bytes = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    bytes.push_back('\0');
    bytes.append(attachment);
    return bytes;
}

std::optional<std::string> BinaryFrame(std::string_view payload)
{
    if (payload.size() > kMaxBinaryPayload)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(4 + payload.size());
    bytes.push_back(static_cast<char>(0xFF));
    bytes.push_back('\0');
    bytes.push_back(static_cast<char>(payload.size() & 0xFF));
    bytes.push_back(static_cast<char>(payload.size() >> 8));
    bytes.append(payload);
    return bytes;
}

namespace
{
bool AppendLevel(std::string& out, const nlohmann::json& channel, const char* key, std::string& error)
{
    const auto found = channel.find(key);
    if (found == channel.end() || !found->is_number_integer() ||
        found->get<int64_t>() < std::numeric_limits<int16_t>::min() ||
        found->get<int64_t>() > std::numeric_limits<int16_t>::max())
    {
        error = std::string("VU channel \"") + key + "\" must be an integer from -32768 to 32767";
        return false;
    }
    const auto level = static_cast<uint16_t>(static_cast<int16_t>(found->get<int64_t>()));
    out.push_back(static_cast<char>(level & 0xFF));
    out.push_back(static_cast<char>(level >> 8));
    return true;
}

bool ChannelIndex(const nlohmann::json& channel, uint8_t& index, std::string& error)
{
    const auto found = channel.find("index");
    if (found == channel.end() || !found->is_number_integer() || found->get<int64_t>() < 0 ||
        found->get<int64_t>() > 254)
    {
        error = "VU channel \"index\" must be an integer from 0 to 254";
        return false;
    }
    index = static_cast<uint8_t>(found->get<int64_t>());
    return true;
}
} // namespace

std::optional<std::string> VuPayload(const nlohmann::json& records, std::string& error)
{
    if (!records.is_array())
    {
        error = "VU records must be an array";
        return std::nullopt;
    }
    std::string out;
    for (const nlohmann::json& record : records)
    {
        if (!record.is_object() || !record.contains("name") || !record["name"].is_string())
        {
            error = "VU record needs a \"name\" text";
            return std::nullopt;
        }
        const std::string& name = record["name"].get_ref<const std::string&>();
        if (name.size() > 255)
        {
            error = "VU record name longer than 255 bytes";
            return std::nullopt;
        }
        const nlohmann::json channels = record.value("channels", nlohmann::json::array());
        if (!channels.is_array())
        {
            error = "VU record \"channels\" must be an array";
            return std::nullopt;
        }
        out.push_back(static_cast<char>(name.size()));
        out.append(name);
        if (channels.empty())
        {
            out.push_back(static_cast<char>(0xFF));
            continue;
        }
        uint8_t index = 0;
        if (!channels[0].is_object() || !ChannelIndex(channels[0], index, error))
        {
            error = error.empty() ? "VU channel must be an object" : error;
            return std::nullopt;
        }
        out.push_back(static_cast<char>(index));
        for (size_t i = 0; i < channels.size(); ++i)
        {
            if (!channels[i].is_object())
            {
                error = "VU channel must be an object";
                return std::nullopt;
            }
            if (!AppendLevel(out, channels[i], "level1", error) || !AppendLevel(out, channels[i], "level2", error))
                return std::nullopt;
            if (i + 1 < channels.size())
            {
                if (!channels[i + 1].is_object() || !ChannelIndex(channels[i + 1], index, error))
                {
                    error = error.empty() ? "VU channel must be an object" : error;
                    return std::nullopt;
                }
                out.push_back(static_cast<char>(index));
            }
            else
                out.push_back(static_cast<char>(0xFF));
        }
    }
    return out;
}

std::string PatternBytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i & 0xFF);
    return bytes;
}

std::optional<std::string> FromHex(std::string_view hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    const auto digit = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}
} // namespace testserver::tcp
