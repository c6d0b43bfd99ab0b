/*
 * Keeps a model's configuration in a JSON file between runs. Loading parses the file, tries its
 * configuration in a scratch model and moves it into the caller's model only after each check has
 * passed; a refused file is renamed aside and the caller's model keeps what it held. Saving writes
 * a complete file beside the target first and then renames it over the target.
 */
#include "StateFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

namespace testserver
{
using json = nlohmann::json;

namespace
{
// The member that tells a state file from any other JSON file.
constexpr const char* kFormKey = "orv_test_server_state";
constexpr int kForm = 1;

// The first free name beside `path` for a damaged file.
std::string SetAsideName(const std::string& path)
{
    std::string name = path + ".damaged";
    // With "s.json.damaged" already taken, the loop tries "s.json.damaged-2", then "-3", until a
    // name is free. LoadState renames onto this name, and a POSIX rename replaces an existing
    // file, so a used name would cost an earlier damaged copy.
    for (int n = 2; std::filesystem::exists(name); ++n)
        name = path + ".damaged-" + std::to_string(n);
    return name;
}

// Why `document` cannot be served in place of `generated`; empty when it can.
std::string Refusal(const json& document, const gen::Configuration& generated, gen::Configuration& loaded)
{
    // The order matters: `document` is const, and operator[] on a const object needs the key to
    // exist, so contains() comes first. Text that failed to parse is no object and ends here too.
    if (!document.is_object() || !document.contains(kFormKey) || document[kFormKey] != kForm ||
        !document.contains("configuration"))
        return "not a state file of this server";
    Model check(0);
    std::string error;
    if (!check.LoadJson(document["configuration"], error))
        return error;
    std::set<std::string> names;
    for (const gen::Collection& collection : check.Configuration().collections)
        names.insert(collection.name);
    // The check runs one way only: a collection that the file has beyond the generated ones is
    // accepted.
    for (const gen::Collection& collection : generated.collections)
        if (!names.contains(collection.name))
            return "the collection \"" + collection.name + "\" is missing";
    loaded = check.Configuration();
    return {};
}
} // namespace

json StateLoad::ToJson(const std::string& file) const
{
    // Indexed by the enum's value, so the names must stay in the order of StateLoad::Outcome.
    static constexpr const char* kOutcomes[] = {"none", "loaded", "damaged"};
    json info = {{"file", file}, {"outcome", kOutcomes[static_cast<int>(outcome)]}};
    if (outcome == Outcome::Damaged)
    {
        info["reason"] = reason;
        info["set_aside"] = setAside;
    }
    return info;
}

StateLoad LoadState(const std::string& path, Model& model)
{
    StateLoad result;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return result;
    std::ifstream file(path, std::ios::binary);
    // With the last argument false, bad JSON gives a discarded value instead of an exception, and
    // Refusal turns that into a reason.
    const json document = json::parse(file, nullptr, false);
    gen::Configuration loaded;
    result.reason = file.is_open() ? Refusal(document, model.Configuration(), loaded) : "it cannot be read";
    if (result.reason.empty())
    {
        model.Load(std::move(loaded));
        result.outcome = StateLoad::Outcome::Loaded;
        return result;
    }
    file.close();
    result.outcome = StateLoad::Outcome::Damaged;
    result.setAside = SetAsideName(path);
    std::filesystem::rename(path, result.setAside, ec);
    if (ec)
        result.setAside.clear(); // left where it is: the next save replaces it
    return result;
}

bool SaveState(const std::string& path, const Model& model, std::string& error)
{
    const std::string writing = path + ".writing";
    {
        std::ofstream file(writing, std::ios::binary | std::ios::trunc);
        file << DumpJson({{kFormKey, kForm}, {"configuration", model.ConfigurationJson()}}) << '\n';
        // Flushing brings a late write error, such as a full disk, into the stream's state before
        // the test below; the closing brace then closes the file ahead of the rename.
        file.flush();
        if (!file)
        {
            error = "cannot write " + writing;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(writing, path, ec);
    if (ec)
    {
        error = "cannot replace " + path + ": " + ec.message();
        return false;
    }
    return true;
}
} // namespace testserver
