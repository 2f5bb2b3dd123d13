#pragma once
// A named animation: keyed tracks that drive objects below the animated object, sampled by time.
//
// JSON (inline in a template's "Animation" component, or one file per clip under
// resources/AinmationPrefab/):
//
//   { "name": "MergerAnim",          // a file's clip defaults to the file's own name
//     "length": 1.2,                 // seconds; default: the time of the last key
//     "wrap": "Once" | "Loop",       // default Once: the clip ends and reports it
//     "tracks": [
//       { "path": "Half1", "property": "position", "keys": [[0, [0, 0]], [0.5, [-40, 0]]] },
//       { "path": "",      "property": "alpha",    "keys": [[0, 1], [1.2, 0]] },
//       { "path": "Lid",   "property": "rotation", "keys": [[0, 0], [0.3, -90]] },
//       { "path": "Body",  "property": "scale",    "keys": [[0, [1, 1]], [0.2, [1.2, 1.2]]],
//         "interpolation": "step" },
//       { "path": "Smoke", "property": "sprite",   "keys": [[0, "CouldBoom1"], [0.1, "CouldBoom2"]],
//         "pixelPerfect": true },
//       { "path": "Smoke", "property": "active",   "keys": [[0, true], [0.6, false]] } ] }
//
// "path" names a child by name, "A/B" a grandchild; "" is the animated object itself. Position,
// scale and rotation are local; a rotation key may be a number (the screen axis) or [x, y, z].
// Alpha drives the object's panel when it has one, otherwise its widget. Numeric tracks are
// linear between keys unless "interpolation" is "step"; sprite and active tracks always step
// (the value of the last key at or before the time). Before its first key a track holds the
// first key's value.
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class TrackProperty { Position, Scale, Rotation, Alpha, Sprite, Active };

struct AnimationKey {
    float time = 0;
    Vector3 vector;     // position, scale, rotation; x holds alpha
    std::string text;   // sprite name
    bool flag = false;  // active
};

struct AnimationTrack {
    std::string path;
    TrackProperty property = TrackProperty::Position;
    bool step = false;
    bool pixelPerfect = false;
    std::vector<AnimationKey> keys;  // in time order
};

class AnimationClip {
public:
    enum class Wrap { Once, Loop };

    std::string name;
    float length = 0;
    Wrap wrap = Wrap::Once;
    std::vector<AnimationTrack> tracks;

    // Parses a clip; none (and `error` filled) when malformed. `fallbackName` names a clip
    // without "name".
    static std::optional<AnimationClip> FromJson(const nlohmann::json& json, const std::string& fallbackName,
                                                 std::string* error = nullptr);
    // The clip file at `path` under resources/ (loaded once and kept); none on error (logged).
    static std::shared_ptr<const AnimationClip> Load(const std::string& path);
    static void ClearCache();

    // Applies every track at `time` (clamped to the clip) to the objects below `root`.
    void Sample(GameObject& root, float time) const;
    // The object a track path names below `root`, or none.
    static GameObject* Resolve(GameObject& root, const std::string& path);
    // Applies one track at `time` to `target`.
    static void Apply(const AnimationTrack& track, GameObject& target, float time);
};

}  // namespace engine
