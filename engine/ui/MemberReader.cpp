/*
 * Reads typed members out of a JSON object and reports what does not fit. The typed reads go
 * through Get, which records the key in known_ before looking it up; Finish then compares the
 * object's keys with that record and warns about the rest. Warnings go to the TemplateContext with
 * a location built by LocationOf. The reader keeps only pointers to the JSON and the context, so
 * both must outlive it.
 */
#include "engine/ui/MemberReader.h"

#include "engine/core/IntegerRead.h"
#include "engine/ui/Templates.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

// JSON pointer escaping of one reference token.
std::string Escape(std::string_view key) {
    // Escaping character by character keeps the tildes it adds from being escaped again: "a/b~c"
    // becomes "a~1b~0c".
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// A short quote of a value for a report.
std::string Quote(const nlohmann::json& value) {
    std::string text = value.dump();
    // Texts of up to 40 characters stay whole; a longer one becomes its first 37 plus three dots,
    // again 40.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

bool IsVector(const nlohmann::json& v) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    for (const auto& e : v) {
        if (!e.is_number()) return false;
    }
    return true;
}

bool IsColor(const nlohmann::json& v) {
    if (v.is_string()) return Color::FromHex(v.get_ref<const std::string&>()).has_value();
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    for (const auto& e : v) {
        if (!e.is_number()) return false;
    }
    return true;
}

}  // namespace

TemplateLocation TemplateLocation::Member(std::string_view key) const { return {file, pointer + "/" + Escape(key)}; }

TemplateLocation TemplateLocation::Index(std::size_t index) const { return {file, pointer + "/" + std::to_string(index)}; }

// The number of exceptions in flight is stored so that the destructor can tell a new one from one
// that was already unwinding when the reader was made.
MemberReader::MemberReader(const nlohmann::json& members, TemplateContext& ctx, TemplateLocation where)
    : json_(&members), ctx_(&ctx), where_(std::move(where)), uncaught_(std::uncaught_exceptions()) {
    if (!members.is_object()) {
        ctx.Warn(where_, "expected an object, found " + Quote(members));
        // Counts as finished, so Finish never walks the members of something that has none.
        done_ = true;
    }
}

MemberReader::MemberReader(MemberReader&& other) noexcept
    : json_(other.json_),
      ctx_(other.ctx_),
      where_(std::move(other.where_)),
      origins_(std::move(other.origins_)),
      known_(std::move(other.known_)),
      all_(other.all_),
      done_(other.done_),
      uncaught_(other.uncaught_) {
    // The moved-from reader must stay silent, or its destructor would report the same members a
    // second time.
    other.done_ = true;
}

MemberReader::~MemberReader() {
    if (std::uncaught_exceptions() > uncaught_) return;
    Finish();
}

void MemberReader::Finish() {
    if (done_) return;
    // Set before the loop, so an explicit Finish followed by the destructor reports once.
    done_ = true;
    if (all_) return;
    for (const auto& [key, value] : json_->items()) {
        if (std::find(known_.begin(), known_.end(), key) == known_.end()) ctx_->Warn(LocationOf(key), "unknown member");
    }
}

void MemberReader::SetOrigin(const std::string& key, TemplateLocation where) { origins_[key] = std::move(where); }

TemplateLocation MemberReader::LocationOf(std::string_view key) const {
    auto it = origins_.find(std::string(key));
    // An origin is the location of the node that holds the member, not of the member itself, so
    // the key is appended in both cases.
    return (it == origins_.end() ? where_ : it->second).Member(key);
}

bool MemberReader::Has(const char* key) const { return json_->is_object() && json_->contains(key); }

const nlohmann::json* MemberReader::Get(const char* key) {
    if (!json_->is_object()) return nullptr;
    // The key is recorded even when the member is missing, and only once however often it is read.
    if (std::find(known_.begin(), known_.end(), key) == known_.end()) known_.emplace_back(key);
    auto it = json_->find(key);
    return it == json_->end() ? nullptr : &*it;
}

void MemberReader::Mistyped(const char* key, std::string_view expected) {
    // The lookup is guarded by Has because operator[] on a const JSON object requires the key to
    // exist.
    const nlohmann::json* value = Has(key) ? &(*json_)[key] : nullptr;
    ctx_->Warn(LocationOf(key), "expected " + std::string(expected) + (value ? ", found " + Quote(*value) : std::string()));
}

MemberReader MemberReader::Element(const char* key, std::size_t index) {
    const nlohmann::json* list = Get(key);
    // Static because the returned reader keeps a pointer to it. A bad index or a missing list thus
    // gives a reader of an empty object: its reads find nothing and it reports nothing.
    static const nlohmann::json none = nlohmann::json::object();
    const bool ok = list && list->is_array() && index < list->size();
    MemberReader element(ok ? (*list)[index] : none, *ctx_, LocationOf(key).Index(index));
    return element;
}

bool MemberReader::Read(const char* key, int& out) {
    const nlohmann::json* v = Get(key);
    if (!v) return false;
    if (!v->is_number()) {
        Mistyped(key, "a number");
        return false;
    }
    std::string why;
    const auto value = IntegerFromJson<int>(*v, &why);
    if (!value) {
        // The value is a number but does not convert to int; the converter's own reason becomes
        // the report.
        ctx_->Warn(LocationOf(key), why);
        return false;
    }
    out = *value;
    return true;
}

bool MemberReader::Read(const char* key, float& out) {
    const nlohmann::json* v = Get(key);
    if (!v) return false;
    if (!v->is_number()) {
        Mistyped(key, "a number");
        return false;
    }
    out = v->get<float>();
    return true;
}

bool MemberReader::Read(const char* key, double& out) {
    const nlohmann::json* v = Get(key);
    if (!v) return false;
    if (!v->is_number()) {
        Mistyped(key, "a number");
        return false;
    }
    out = v->get<double>();
    return true;
}

bool MemberReader::Read(const char* key, bool& out) {
    const nlohmann::json* v = Get(key);
    if (!v) return false;
    if (!v->is_boolean()) {
        Mistyped(key, "true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool MemberReader::Read(const char* key, std::string& out) {
    const nlohmann::json* v = Get(key);
    if (!v) return false;
    if (!v->is_string()) {
        Mistyped(key, "a text");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool MemberReader::Read(const char* key, Vector3& out) {
    const nlohmann::json* v = Get(key);
    if (!v) return false;
    // What the lenient reader made of it before stays (a partial list keeps the other axes).
    out = tmpl::ToVector3(*v, out);
    if (!IsVector(*v)) {
        Mistyped(key, "[x, y] or [x, y, z]");
        return false;
    }
    return true;
}

bool MemberReader::Read(const char* key, Color& out) {
    const nlohmann::json* v = Get(key);
    if (!v) return false;
    // As with vectors, the value is applied before it is judged: a list with a wrong entry still
    // sets the colour, with 1 in that entry's place, and is then reported.
    tmpl::Read(*json_, key, out);
    if (!IsColor(*v)) {
        Mistyped(key, "\"RRGGBB\", \"RRGGBBAA\" or [r, g, b, a]");
        return false;
    }
    return true;
}

}  // namespace engine
