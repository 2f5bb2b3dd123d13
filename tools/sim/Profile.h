#pragma once
// A player profile of the balance simulator: when and how long the player plays each day and
// what they do where players differ (videos, claims, spins, investments). Read from a small
// JSON file; every member is checked, and a bad file is refused with a message that names the
// member and what was wrong.
#include <optional>
#include <string>
#include <vector>

namespace sim {

enum class VideoHabit { Never, Sometimes, Always };

struct Session {
    int startMinute = 0;  // minutes after local midnight
    int minutes = 0;      // length of play
};

struct Profile {
    std::string name;
    std::vector<Session> sessions;  // in order of the day, none overlapping
    VideoHabit videos = VideoHabit::Never;
    double videoChance = 0;  // the share of offers a "sometimes" player accepts
    bool claims = true;
    bool spins = true;
    bool invests = true;

    int PlayMinutesPerDay() const;
};

// The profile in `text` (what the file `origin` holds), or none with `error` set.
std::optional<Profile> ParseProfile(const std::string& text, const std::string& origin, std::string& error);
// The same for a file.
std::optional<Profile> ReadProfile(const std::string& path, std::string& error);

std::string VideoHabitName(VideoHabit habit);

}  // namespace sim
