/*
 * Turns the JSON text of a player profile into a checked Profile, or into one error line that
 * names the member at fault. ReadProfile loads a file and hands its text to ParseProfile, which
 * tests the members one after another and stops at the first that breaks a rule. A Profile comes
 * back only when every test has passed, so callers never see a half-filled one. The session rules
 * applied here are what let PlayMinutesPerDay simply add up lengths.
 */
#include "Profile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace sim {
namespace {

using nlohmann::json;

// A short form of the first failure: "<origin>: <member>: <what>".
struct Reader {
    // Both members are references to the arguments of ParseProfile, so a Reader must not outlive
    // that call.
    const std::string& origin;
    std::string& error;

    // Overwrites the caller's error text and returns false in every case; ParseProfile ignores the
    // result and returns an empty optional itself.
    bool Fail(const std::string& member, const std::string& what) {
        error = origin + ": " + member + ": " + what;
        return false;
    }
};

// Accepts two-digit hours and minutes only: "07:30" gives 7 * 60 + 30 = 450, while "7:30" and
// "24:00" are refused. The pattern guarantees digits, so stoi can't throw, and `minute` is left
// alone on failure.
bool ParseClock(const std::string& text, int& minute) {
    static const std::regex clock(R"(^([01][0-9]|2[0-3]):([0-5][0-9])$)");
    std::smatch m;
    if (!std::regex_match(text, m, clock)) return false;
    minute = std::stoi(m[1].str()) * 60 + std::stoi(m[2].str());
    return true;
}

}  // namespace

// Adds the lengths without looking for overlaps, relying on the sessions being disjoint as
// ParseProfile ensures.
int Profile::PlayMinutesPerDay() const {
    int total = 0;
    for (const Session& s : sessions) total += s.minutes;
    return total;
}

// Gives the same words that ParseProfile accepts for "videos"; a change to one needs the other.
std::string VideoHabitName(VideoHabit habit) {
    switch (habit) {
        case VideoHabit::Never: return "never";
        case VideoHabit::Sometimes: return "sometimes";
        case VideoHabit::Always: return "always";
    }
    return "never";
}

std::optional<Profile> ParseProfile(const std::string& text, const std::string& origin, std::string& error) {
    Reader r{origin, error};
    // The false turns exceptions off, so bad JSON comes back as a discarded value. Because `doc`
    // is const, indexing a member that isn't there is not allowed, which is why each lookup below
    // follows a contains() test.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        r.Fail("file", "not valid JSON");
        return std::nullopt;
    }
    if (!doc.is_object()) {
        r.Fail("file", "must be a JSON object");
        return std::nullopt;
    }
    // An unknown member is refused so that a misspelt one, such as "claim" for "claims", can't
    // silently leave the default in force. "about" is accepted but not read.
    static const std::set<std::string> known = {"name", "about", "sessions", "videos", "video_chance", "claims", "spins", "invests"};
    for (const auto& [key, value] : doc.items()) {
        if (!known.count(key)) {
            r.Fail(key, "unknown member");
            return std::nullopt;
        }
    }
    Profile p;
    static const std::regex nameForm(R"(^[a-z][a-z0-9_-]{0,31}$)");
    if (!doc.contains("name") || !doc["name"].is_string()) {
        r.Fail("name", "missing or not a string");
        return std::nullopt;
    }
    p.name = doc["name"].get<std::string>();
    if (!std::regex_match(p.name, nameForm)) {
        r.Fail("name", "must be 1 to 32 lower-case letters, digits, '-' or '_', starting with a letter");
        return std::nullopt;
    }
    if (!doc.contains("sessions") || !doc["sessions"].is_array() || doc["sessions"].empty()) {
        r.Fail("sessions", "missing, not an array, or empty");
        return std::nullopt;
    }
    if (doc["sessions"].size() > 24) {
        r.Fail("sessions", "at most 24 sessions a day");
        return std::nullopt;
    }
    // Starts below zero so that the first session may begin at 00:00, minute 0.
    int previousEnd = -1;
    for (std::size_t i = 0; i < doc["sessions"].size(); ++i) {
        const json& s = doc["sessions"][i];
        const std::string at = "sessions[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("start") || !s["start"].is_string() || !s.contains("minutes")) {
            r.Fail(at, "must be an object with \"start\" (\"HH:MM\") and \"minutes\"");
            return std::nullopt;
        }
        Session session;
        if (!ParseClock(s["start"].get<std::string>(), session.startMinute)) {
            r.Fail(at + ".start", "must be a time of day \"HH:MM\" (00:00 to 23:59)");
            return std::nullopt;
        }
        // The type test must come first, as get() throws on a non-number. Reading 64 bits lets the
        // range test see a large value before it is narrowed to int. 30.0 is refused because it
        // isn't an integer in JSON.
        if (!s["minutes"].is_number_integer() || s["minutes"].get<long long>() < 1 || s["minutes"].get<long long>() > 600) {
            r.Fail(at + ".minutes", "must be a whole number from 1 to 600");
            return std::nullopt;
        }
        session.minutes = s["minutes"].get<int>();
        // Equality is refused too: after 08:00 for 30 minutes, which ends at minute 510, the next
        // session may start at 08:31 but not at 08:30.
        if (session.startMinute <= previousEnd) {
            r.Fail(at + ".start", "must come after the end of the session before it");
            return std::nullopt;
        }
        // Ending exactly at midnight is allowed: 23:30 for 30 minutes gives 1410 + 30 = 1440, and
        // 31 minutes is refused.
        if (session.startMinute + session.minutes > 24 * 60) {
            r.Fail(at + ".minutes", "the session must end by midnight");
            return std::nullopt;
        }
        previousEnd = session.startMinute + session.minutes;
        p.sessions.push_back(session);
    }
    if (!doc.contains("videos") || !doc["videos"].is_string()) {
        r.Fail("videos", "missing or not a string (never, sometimes or always)");
        return std::nullopt;
    }
    const std::string videos = doc["videos"].get<std::string>();
    if (videos == "never") p.videos = VideoHabit::Never;
    else if (videos == "sometimes") p.videos = VideoHabit::Sometimes;
    else if (videos == "always") p.videos = VideoHabit::Always;
    else {
        r.Fail("videos", "must be never, sometimes or always, not \"" + videos + "\"");
        return std::nullopt;
    }
    if (p.videos == VideoHabit::Sometimes) {
        if (!doc.contains("video_chance") || !doc["video_chance"].is_number()) {
            r.Fail("video_chance", "a \"sometimes\" player needs a number from 0 to 1");
            return std::nullopt;
        }
        p.videoChance = doc["video_chance"].get<double>();
        if (!(p.videoChance >= 0 && p.videoChance <= 1)) {
            r.Fail("video_chance", "must be from 0 to 1");
            return std::nullopt;
        }
    } else if (doc.contains("video_chance")) {
        r.Fail("video_chance", "only a \"sometimes\" player has one");
        return std::nullopt;
    } else {
        // Fills in 1 or 0 for the other habits, so videoChance holds the right share whatever the
        // habit.
        p.videoChance = p.videos == VideoHabit::Always ? 1 : 0;
    }
    // A missing flag counts as true, the same as the defaults of Profile. A further flag needs its
    // own branch below, since the last else takes whatever is left, and an entry in `known`.
    for (const char* flag : {"claims", "spins", "invests"}) {
        bool value = true;
        if (doc.contains(flag)) {
            if (!doc[flag].is_boolean()) {
                r.Fail(flag, "must be true or false");
                return std::nullopt;
            }
            value = doc[flag].get<bool>();
        }
        if (std::string(flag) == "claims") p.claims = value;
        else if (std::string(flag) == "spins") p.spins = value;
        else p.invests = value;
    }
    return p;
}

std::optional<Profile> ReadProfile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which ParseProfile then reports as not valid JSON.
    text << in.rdbuf();
    // The path serves as the origin, so it opens each error message about the content.
    return ParseProfile(text.str(), path, error);
}

}  // namespace sim
