#pragma once
// MemberReader: how a component loader reads its members from a template. Each read names a
// member the loader knows; once the loader is done, every member nobody asked for is reported (a
// misspelt name would otherwise never apply), and so is every value of the wrong type. A report
// is one warning naming the template file and the JSON path of the member:
//
//   Windows/SettingView.json: /children/2/components/UILabel/widht: unknown member
//
// Reports change nothing that is built: an unknown member is ignored and a mistyped value leaves
// the setting as it was. Members stay optional: a missing one is no report.
#include "engine/core/Vector3.h"
#include "engine/ui/Color.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class TemplateContext;

// Where a piece of JSON was written: the template file and a JSON pointer inside it.
struct TemplateLocation {
    std::string file;
    std::string pointer;  // "" is the file's root

    TemplateLocation Member(std::string_view key) const;
    TemplateLocation Index(std::size_t index) const;
    std::string ToString() const { return file + ": " + (pointer.empty() ? std::string("/") : pointer); }
};

class MemberReader {
public:
    // Reads the object `members`, written at `where`; anything but an object is reported.
    MemberReader(const nlohmann::json& members, TemplateContext& ctx, TemplateLocation where);
    // Reports the members never asked for (not while an exception unwinds the loader).
    ~MemberReader();
    MemberReader(MemberReader&& other) noexcept;
    MemberReader(const MemberReader&) = delete;
    MemberReader& operator=(const MemberReader&) = delete;
    MemberReader& operator=(MemberReader&&) = delete;

    const nlohmann::json& json() const { return *json_; }
    TemplateContext& context() const { return *ctx_; }
    const TemplateLocation& location() const { return where_; }
    // Where member `key` was written.
    TemplateLocation LocationOf(std::string_view key) const;

    // Whether `key` is present (declares nothing).
    bool Has(const char* key) const;

    // Typed reads: true when `key` was present with the right type and `out` took it. A missing
    // member leaves `out` as it was; so does a mistyped one, which is reported.
    bool Read(const char* key, int& out);
    bool Read(const char* key, float& out);
    bool Read(const char* key, double& out);
    bool Read(const char* key, bool& out);
    bool Read(const char* key, std::string& out);
    bool Read(const char* key, Vector3& out);  // [x, y] or [x, y, z]
    bool Read(const char* key, Color& out);    // "RRGGBB[AA]" or [r, g, b(, a)]

    // A text that must be one of `names`; anything else is reported and leaves `out` as it was.
    template <typename E>
    bool ReadName(const char* key, std::initializer_list<std::pair<const char*, E>> names, E& out) {
        const nlohmann::json* value = Get(key);
        if (!value) return false;
        if (value->is_string()) {
            for (const auto& [name, e] : names) {
                if (value->get_ref<const std::string&>() == name) {
                    out = e;
                    return true;
                }
            }
        }
        std::string expected = "one of";
        for (const auto& entry : names) expected += std::string(" ") + entry.first;
        Mistyped(key, expected);
        return false;
    }

    // The raw value of a member the loader reads by hand (curves, clips, lists); none when missing.
    const nlohmann::json* Get(const char* key);
    // A reader for element `index` of the array member `key` (a list of objects).
    MemberReader Element(const char* key, std::size_t index);
    // Reports member `key` as not what the loader expects ("a number", "one of A B").
    void Mistyped(const char* key, std::string_view expected);

    // Takes every member as known: loaders that read the raw JSON themselves.
    void KnowAll() { all_ = true; }
    // Reports the unknown members now rather than at destruction.
    void Finish();
    // A node built from a sub-template has members written in two files: where `key` came from.
    void SetOrigin(const std::string& key, TemplateLocation where);

private:
    const nlohmann::json* json_;
    TemplateContext* ctx_;
    TemplateLocation where_;
    std::map<std::string, TemplateLocation> origins_;
    std::vector<std::string> known_;  // a handful each: a list beats a tree
    bool all_ = false;
    bool done_ = false;
    int uncaught_ = 0;
};

}  // namespace engine
