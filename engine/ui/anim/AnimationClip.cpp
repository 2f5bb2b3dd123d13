/*
 * Parses clips from JSON, caches those loaded from files, and writes their values to objects at a
 * given time. FromJson leaves each track with at least one key, sorted by time, and the lookups in
 * KeyAt and VectorAt depend on that. Sample resolves and applies all tracks in one go, while
 * Resolve and Apply can also be used separately by a player that binds targets once.
 */
#include "engine/ui/anim/AnimationClip.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

// Maps a path to its clip, or to null when loading failed.
std::map<std::string, std::shared_ptr<const AnimationClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>> cache;
    return cache;
}

std::optional<TrackProperty> ParseProperty(const std::string& s) {
    static const std::map<std::string, TrackProperty> names = {
        {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale}, {"rotation", TrackProperty::Rotation},
        {"alpha", TrackProperty::Alpha},       {"sprite", TrackProperty::Sprite}, {"active", TrackProperty::Active}};
    // The match is exact and case-sensitive; a missing or misspelt property yields nothing, which
    // makes FromJson reject the whole clip.
    auto it = names.find(s);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// Checks the JSON type for the property and fills only the matching member of the key: vector,
// text or flag. False means the value has the wrong shape.
bool ReadValue(TrackProperty property, const nlohmann::json& v, AnimationKey& key) {
    switch (property) {
        case TrackProperty::Position:
            if (!v.is_array() || v.size() < 2) return false;
            key.vector = tmpl::ToVector3(v);
            return true;
        case TrackProperty::Scale:
            if (v.is_number()) {
                const float s = v.get<float>();
                // A single number scales all three axes alike.
                key.vector = {s, s, s};
                return true;
            }
            if (!v.is_array() || v.size() < 2) return false;
            key.vector = tmpl::ToVector3(v, Vector3::One());
            return true;
        case TrackProperty::Rotation:
            if (v.is_number()) {
                // A single number is a turn about z, the usual case for flat UI.
                key.vector = {0, 0, v.get<float>()};
                return true;
            }
            if (!v.is_array() || v.size() < 2) return false;
            key.vector = tmpl::ToVector3(v);
            return true;
        case TrackProperty::Alpha:
            if (!v.is_number()) return false;
            // Alpha travels in x, so it shares VectorAt's interpolation; Apply reads it back from
            // there.
            key.vector = {v.get<float>(), 0, 0};
            return true;
        case TrackProperty::Sprite:
            if (!v.is_string()) return false;
            key.text = v.get<std::string>();
            return true;
        case TrackProperty::Active:
            if (!v.is_boolean()) return false;
            key.flag = v.get<bool>();
            return true;
    }
    return false;
}

// Index of the last key at or before `time` (0 before the first key).
std::size_t KeyAt(const std::vector<AnimationKey>& keys, float time) {
    // upper_bound finds the first key after `time`, and the one before it is wanted. With keys at
    // 0, 1 and 2, time 1 gives index 1 and time 0.5 gives index 0. The keys must be sorted.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

Vector3 VectorAt(const AnimationTrack& track, float time) {
    const auto& keys = track.keys;
    const std::size_t i = KeyAt(keys, time);
    // Holds the key's value for step tracks, after the last key, and before or exactly on a key.
    if (track.step || i + 1 >= keys.size() || time <= keys[i].time) return keys[i].vector;
    const AnimationKey& a = keys[i];
    const AnimationKey& b = keys[i + 1];
    const float span = b.time - a.time;
    if (span <= 0) return b.vector;
    // Between 0 at 0 s and 10 at 0.5 s, time 0.2 gives f = 0.4 and a value of 4.
    const float f = (time - a.time) / span;
    return a.vector * (1 - f) + b.vector * f;
}

}  // namespace

std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, const std::string& fallbackName, std::string* error) {
    // Any failure drops the whole clip; the reason is written only if the caller passed a string
    // for it.
    auto fail = [&](const std::string& why) -> std::optional<AnimationClip> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!json.is_object()) return fail("a clip is not an object");
    AnimationClip clip;
    clip.name = fallbackName;
    tmpl::Read(json, "name", clip.name);
    if (clip.name.empty()) return fail("a clip has no name");
    const std::string where = "clip '" + clip.name + "': ";
    std::string wrap = "Once";
    tmpl::Read(json, "wrap", wrap);
    if (wrap == "Loop") clip.wrap = Wrap::Loop;
    else if (wrap != "Once") return fail(where + "unknown wrap '" + wrap + "'");
    if (json.contains("tracks") && !json["tracks"].is_array()) return fail(where + "\"tracks\" is not an array");
    // Starting at 0 keeps the default length from going negative when all keys have negative
    // times.
    float lastKey = 0;
    for (const auto& t : json.value("tracks", nlohmann::json::array())) {
        if (!t.is_object()) return fail(where + "a track is not an object");
        AnimationTrack track;
        tmpl::Read(t, "path", track.path);
        std::string property, interpolation;
        tmpl::Read(t, "property", property);
        tmpl::Read(t, "interpolation", interpolation);
        tmpl::Read(t, "pixelPerfect", track.pixelPerfect);
        auto parsed = ParseProperty(property);
        if (!parsed) return fail(where + "unknown track property '" + property + "'");
        track.property = *parsed;
        // Names and flags cannot be blended, so these tracks step whatever the file says. Other
        // tracks interpolate linearly unless "step" is given.
        track.step = interpolation == "step" || track.property == TrackProperty::Sprite || track.property == TrackProperty::Active;
        if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty()) {
            return fail(where + "the " + property + " track of '" + track.path + "' has no keys");
        }
        for (const auto& k : t["keys"]) {
            AnimationKey key;
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !ReadValue(track.property, k[1], key)) {
                return fail(where + "a key of the " + property + " track of '" + track.path + "' is not [time, value]");
            }
            key.time = k[0].get<float>();
            track.keys.push_back(std::move(key));
        }
        // Stable, so keys sharing a time keep their written order. Two keys at 1 s make a jump:
        // values run towards the first, and from 1 s on KeyAt picks the second.
        std::stable_sort(track.keys.begin(), track.keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
        lastKey = std::max(lastKey, track.keys.back().time);
        clip.tracks.push_back(std::move(track));
    }
    // The last key sets the default length; "length" may override it. With the last key at 0.8 and
    // length 1, the final values hold for 0.2 s.
    clip.length = lastKey;
    tmpl::Read(json, "length", clip.length);
    // Sample clamps time to 0..length, which requires a length of at least 0.
    if (clip.length < 0) return fail(where + "negative length");
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& path) {
    auto& cache = Cache();
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    std::shared_ptr<const AnimationClip> result;
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("animation clip '" + path + "': file not found under resources/");
    } else {
        // Parsing without exceptions yields a discarded value on bad input, tested below.
        auto json = nlohmann::json::parse(*text, nullptr, false);
        // The file name is the fallback clip name: "Food/MergerAnim" gives "MergerAnim". Without a
        // slash, npos + 1 wraps to 0 and the whole path is used.
        const std::string fileName = path.substr(path.find_last_of('/') + 1);
        std::string why = "not valid JSON";
        std::optional<AnimationClip> clip;
        if (!json.is_discarded()) clip = FromJson(json, fileName, &why);
        if (clip) result = std::make_shared<const AnimationClip>(std::move(*clip));
        else Log::Error("animation clip '" + path + "': " + why);
    }
    // Failures are stored as null too, so a bad path is logged once and not retried until
    // ClearCache.
    cache[path] = result;
    return result;
}

// Clips still held elsewhere through their shared pointers survive this.
void AnimationClip::ClearCache() { Cache().clear(); }

GameObject* AnimationClip::Resolve(GameObject& root, const std::string& path) {
    GameObject* at = &root;
    std::size_t begin = 0;
    while (at && begin < path.size()) {
        // Clamping npos to the size makes the last segment end the loop. "Bg/Icon" looks up "Bg",
        // then "Icon"; empty segments are skipped, and an empty path returns the root itself.
        const std::size_t end = std::min(path.find('/', begin), path.size());
        if (end > begin) at = at->FindChild(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return at;
}

void AnimationClip::Apply(const AnimationTrack& track, GameObject& target, float time) {
    if (track.keys.empty()) return;
    Transform& t = target.transform();
    switch (track.property) {
        case TrackProperty::Position: t.localPosition = VectorAt(track, time); break;
        case TrackProperty::Scale: t.localScale = VectorAt(track, time); break;
        case TrackProperty::Rotation: t.localEulerAngles = VectorAt(track, time); break;
        case TrackProperty::Alpha: {
            const float a = VectorAt(track, time).x;
            // On an object with both, the panel takes the alpha and the widget keeps its own.
            if (auto* panel = target.GetComponent<UIPanel>()) panel->alpha = a;
            else if (auto* widget = target.GetComponent<UIWidget>()) widget->alpha = a;
            break;
        }
        case TrackProperty::Sprite:
            if (auto* sprite = target.GetComponent<UISprite>()) {
                const std::string& name = track.keys[KeyAt(track.keys, time)].text;
                // Acting only on a change keeps the pixel-perfect resize from overwriting the size
                // on each call. The name must be set first, since the resize looks the sprite up
                // by it.
                if (sprite->spriteName != name) {
                    sprite->spriteName = name;
                    if (track.pixelPerfect) sprite->MakePixelPerfect();
                }
            }
            break;
        case TrackProperty::Active: target.SetActive(track.keys[KeyAt(track.keys, time)].flag); break;
    }
}

void AnimationClip::Sample(GameObject& root, float time) const {
    time = std::clamp(time, 0.0f, length);
    for (const auto& track : tracks) {
        // Tracks whose object is missing are skipped without a log entry.
        if (GameObject* target = Resolve(root, track.path)) Apply(track, *target, time);
    }
}

}  // namespace engine
