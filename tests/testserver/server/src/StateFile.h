#pragma once
// The server's data kept between runs ("--state FILE"): the whole
// configuration, written when the server ends and read back at the next
// start, so that what a person changed in one run is there in the next.
// A file that cannot be read back is set aside (renamed, never removed) and
// the server serves the generated configuration instead.

#include "Model.h"

#include <nlohmann/json.hpp>

#include <string>

namespace testserver
{
struct StateLoad
{
    enum class Outcome
    {
        None,    // no file yet: the generated configuration is served
        Loaded,  // the file's configuration is served
        Damaged, // set aside as `setAside`; the generated configuration is served
    };
    Outcome outcome = Outcome::None;
    std::string reason;   // why a damaged file was refused
    std::string setAside; // where it now lies

    // {"file", "outcome": "none"|"loaded"|"damaged", "reason", "set_aside"}.
    nlohmann::json ToJson(const std::string& file) const;
};

// Reads the state file into `model`, which holds the generated
// configuration: a file that is not the state form, or that lacks one of
// the collections the generated configuration has, is damaged.
StateLoad LoadState(const std::string& path, Model& model);

// Writes the model's configuration to `path` through a file beside it, so
// that a run that ends while it writes leaves the previous state whole.
// False with a reason.
bool SaveState(const std::string& path, const Model& model, std::string& error);
} // namespace testserver
