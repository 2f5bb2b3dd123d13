#pragma once
// A keyframed curve, usually over 0..1 in time: the easing shape of a tween. Between two keys the
// curve is a cubic Hermite segment through their values with their tangents; a key written
// without tangents takes the slope towards its neighbours, so a curve given as bare points is
// piecewise linear. Outside the keys the curve holds the first or last value.
//
// JSON: a named shape ("Linear", "EaseIn", "EaseOut", "EaseInOut"), or a list of keys, each
// [time, value] or [time, value, inTangent, outTangent] or {"time","value","inTangent","outTangent"}:
//   "curve": [[0, 0], [0.7, 1.2], [1, 1]]
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Keyframe {
    Keyframe() = default;
    // A key whose tangents point towards its neighbours.
    Keyframe(float t, float v) : time(t), value(v) {}
    Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}

    float time = 0;
    float value = 0;
    // Slopes entering and leaving the key; none = towards the neighbouring key.
    std::optional<float> inTangent;
    std::optional<float> outTangent;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // (0,0) to (1,1), straight.
    static AnimationCurve Linear();
    // (0,0) to (1,1), flat at both ends.
    static AnimationCurve EaseInOut();
    // A named shape or a key list; none (and `error` filled) when the JSON is not a curve.
    static std::optional<AnimationCurve> FromJson(const nlohmann::json& json, std::string* error = nullptr);

    // Value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    // Adds a key, keeping the keys in time order.
    void AddKey(Keyframe key);
    bool empty() const { return keys_.empty(); }

private:
    float OutSlope(std::size_t i) const;
    float InSlope(std::size_t i) const;

    std::vector<Keyframe> keys_;
};

}  // namespace engine
