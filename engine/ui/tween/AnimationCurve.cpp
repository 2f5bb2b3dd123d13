/*
 * Builds easing curves from names, JSON keys or code and evaluates them as cubic Hermite segments.
 * The constructor and AddKey keep keys_ sorted by time, which the binary search in Evaluate
 * depends on. Evaluate finds the segment around a time, then takes the leaving slope of its left
 * key from OutSlope and the entering slope of its right key from InSlope.
 */
#include "engine/ui/tween/AnimationCurve.h"

#include <algorithm>

namespace engine {
namespace {

// Returns false on a wrong length, a missing time or value, or a member that is not a number. The
// key may be partly written by then, so the caller must drop it.
bool ReadKey(const nlohmann::json& k, Keyframe& out) {
    auto number = [](const nlohmann::json& v, float& f) {
        if (!v.is_number()) return false;
        f = v.get<float>();
        return true;
    };
    if (k.is_array()) {
        if (k.size() != 2 && k.size() != 4) return false;
        if (!number(k[0], out.time) || !number(k[1], out.value)) return false;
        if (k.size() == 4) {
            float in = 0, outT = 0;
            if (!number(k[2], in) || !number(k[3], outT)) return false;
            out.inTangent = in;
            out.outTangent = outT;
        }
        return true;
    }
    if (k.is_object()) {
        if (!k.contains("time") || !k.contains("value") || !number(k["time"], out.time) || !number(k["value"], out.value)) return false;
        float t = 0;
        if (k.contains("inTangent")) {
            if (!number(k["inTangent"], t)) return false;
            out.inTangent = t;
        }
        if (k.contains("outTangent")) {
            if (!number(k["outTangent"], t)) return false;
            out.outTangent = t;
        }
        return true;
    }
    return false;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // The stable sort keeps keys with equal times in the order given. Two such keys make a jump:
    // with values 0 then 1 at time 0.5 inside a curve, Evaluate(0.5) returns 1.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear() { return AnimationCurve({{0, 0, 1.0f, 1.0f}, {1, 1, 1.0f, 1.0f}}); }

AnimationCurve AnimationCurve::EaseInOut() { return AnimationCurve({{0, 0, 0.0f, 0.0f}, {1, 1, 0.0f, 0.0f}}); }

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<AnimationCurve> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (json.is_string()) {
        const std::string name = json.get<std::string>();
        if (name == "Linear") return Linear();
        if (name == "EaseInOut") return EaseInOut();
        // Quadratic shapes written as Hermite keys: slope 0 at the eased end, 2 at the other.
        if (name == "EaseIn") return AnimationCurve({{0, 0, 0.0f, 0.0f}, {1, 1, 2.0f, 2.0f}});
        // Halfway through, this shape gives 0.5 + 0.125 * 2 = 0.75, while EaseIn gives 0.25.
        if (name == "EaseOut") return AnimationCurve({{0, 0, 2.0f, 2.0f}, {1, 1, 0.0f, 0.0f}});
        return fail("unknown curve '" + name + "'");
    }
    // An empty list is an error here, although a default-constructed curve may have no keys.
    if (!json.is_array() || json.empty()) return fail("a curve is a name or a non-empty list of keys");
    std::vector<Keyframe> keys;
    for (const auto& k : json) {
        Keyframe key;
        if (!ReadKey(k, key)) return fail("a curve key is not [time, value] or [time, value, inTangent, outTangent]");
        keys.push_back(key);
    }
    return AnimationCurve(std::move(keys));
}

void AnimationCurve::AddKey(Keyframe key) {
    // The new key goes after existing keys with the same time, the same order the constructor's
    // stable sort gives.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::OutSlope(std::size_t i) const {
    if (keys_[i].outTangent) return *keys_[i].outTangent;
    // The last key has no segment after it, so its missing tangent counts as flat.
    if (i + 1 >= keys_.size()) return 0;
    const float dt = keys_[i + 1].time - keys_[i].time;
    // Keys at the same time give slope 0 instead of a division by zero.
    return dt > 0 ? (keys_[i + 1].value - keys_[i].value) / dt : 0;
}

float AnimationCurve::InSlope(std::size_t i) const {
    if (keys_[i].inTangent) return *keys_[i].inTangent;
    if (i == 0) return 0;
    const float dt = keys_[i].time - keys_[i - 1].time;
    return dt > 0 ? (keys_[i].value - keys_[i - 1].value) / dt : 0;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // Besides holding the end values, these two tests leave times strictly between the first and
    // last key, for which both i - 1 and i below are valid indexes.
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key after `time`; the segment is [i-1, i].
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const std::size_t i = static_cast<std::size_t>(it - keys_.begin());
    const Keyframe& a = keys_[i - 1];
    const Keyframe& b = keys_[i];
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float t = (time - a.time) / dt;
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Slopes are per unit of curve time while t runs from 0 to 1, hence the factor dt. For bare
    // keys (0, 0) and (0.5, 1) both slopes are 2; at time 0.25 the sum is 0.125 + 0.5 - 0.125 =
    // 0.5, on the straight line.
    return h00 * a.value + h10 * dt * OutSlope(i - 1) + h01 * b.value + h11 * dt * InSlope(i);
}

}  // namespace engine
