/*
 * Turns resource names into text from the resources folder, and builds settings objects from two
 * JSON files. LoadText asks the cache first, then has Locate find the file, reads it and stores
 * the text; the mutex covers the cache accesses but not the disk work between them. Settings::Load
 * reads its files directly, so ClearCache has no effect on it.
 */
#include "engine/core/Resources.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

namespace engine {
namespace {

std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}

std::unordered_map<std::string, std::string>& Cache() {
    static std::unordered_map<std::string, std::string> cache;
    return cache;
}

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A resource path may not climb out of the resources folder.
bool IsSafeRelative(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_absolute()) return false;
    // Compares whole path parts: "a..b" passes, while "a/../b" is refused even though it would
    // stay inside.
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

std::string Resources::Locate(const std::string& path) {
    if (!IsSafeRelative(path)) return {};
    // The order is the precedence: the exact name wins, then .csv, .json and .txt.
    static const char* kExtensions[] = {"", ".csv", ".json", ".txt"};
    for (const char* ext : kExtensions) {
        std::filesystem::path candidate = std::filesystem::path(Application::resourcesPath()) / (path + ext);
        // With an error_code a failed lookup counts as "not a file" instead of throwing, and the
        // next extension is tried.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    {
        std::lock_guard lock(CacheMutex());
        auto it = Cache().find(path);
        if (it != Cache().end()) return it->second;
    }
    std::string file = Locate(path);
    if (file.empty()) return std::nullopt;
    auto text = ReadFile(file);
    if (!text) return std::nullopt;
    // Two threads that miss together both read the file and the later one overwrites the entry.
    // Misses are not stored, so a file that appears later is found.
    std::lock_guard lock(CacheMutex());
    Cache()[path] = *text;
    return text;
}

void Resources::ClearCache() {
    std::lock_guard lock(CacheMutex());
    Cache().clear();
}

nlohmann::json Settings::Load(const std::string& name) {
    nlohmann::json result = nlohmann::json::object();
    auto merge = [&](const std::string& file, const char* origin) {
        auto text = ReadFile(file);
        if (!text) return;
        auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            Log::Error("settings " + name + ": " + origin + " file " + file + " is not a JSON object; ignored");
            return;
        }
        // Replaces top-level keys only: a nested object in the user file takes the place of the
        // whole shipped one.
        for (auto it = parsed.begin(); it != parsed.end(); ++it) result[it.key()] = it.value();
    };
    if (!name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos) {
        merge(Application::resourcesPath() + "/Settings/" + name + ".json", "shipped");
        merge(Application::persistentDataPath() + "/Settings/" + name + ".json", "user");
    }
    return result;
}

}  // namespace engine
