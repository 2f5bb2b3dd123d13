// The balance simulator's profile reader: the shipped profiles, and bad files refused with a
// message that names the member at fault.
#include "Profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each shipped profile is read from the source tree through sim::ReadProfile and compared with the
// values in its row. Changing a shipped profile's sessions, minutes or video habit means changing
// that row too.
TEST(SimProfile, ShippedProfilesReadAsDescribed) {
    struct Case {
        const char* name;
        std::size_t sessions;
        int minutes;
        sim::VideoHabit videos;
    };
    for (const Case& c : {Case{"casual", 3, 15, sim::VideoHabit::Never}, Case{"regular", 5, 50, sim::VideoHabit::Sometimes},
                          Case{"grinder", 2, 120, sim::VideoHabit::Always}}) {
        // A fresh string for each profile, so a failure prints that profile's own message.
        std::string error;
        const auto profile = sim::ReadProfile(std::string(PLATEFUL_SOURCE_DIR "/tools/sim/profiles/") + c.name + ".json", error);
        // The lines below dereference the profile, so a failed read has to end the test here; the
        // remaining profiles then go unchecked.
        ASSERT_TRUE(profile) << error;
        EXPECT_EQ(profile->name, c.name);
        EXPECT_EQ(profile->sessions.size(), c.sessions) << c.name;
        EXPECT_EQ(profile->PlayMinutesPerDay(), c.minutes) << c.name;
        EXPECT_EQ(profile->videos, c.videos) << c.name;
    }
}

// Past the first two texts, which are not JSON objects at all, each text has a single fault, so
// the message can be pinned to one member.
TEST(SimProfile, BadFilesAreRefusedNamingTheMember) {
    // A valid sessions member, spliced into the cases whose fault lies elsewhere.
    const std::string session = R"("sessions": [{"start": "08:00", "minutes": 5}])";
    struct Case {
        std::string text;
        std::string expected;  // a fragment of the error
    };
    // The times are chosen to cross a limit: 23:50 plus 20 minutes ends at 00:10 the next day, and
    // 08:00 plus 30 minutes ends at 08:30, after the second session's start at 08:20.
    const std::vector<Case> cases = {
        {"{", "file: not valid JSON"},
        {"[1]", "file: must be a JSON object"},
        {R"({"name": "x", )" + session + R"(, "videos": "never", "colour": 1})", "colour: unknown member"},
        {R"({)" + session + R"(, "videos": "never"})", "name: missing"},
        {R"({"name": "Big Name", )" + session + R"(, "videos": "never"})", "name: must be"},
        {R"({"name": "x", "sessions": [], "videos": "never"})", "sessions: missing, not an array, or empty"},
        {R"({"name": "x", "sessions": [{"start": "24:00", "minutes": 5}], "videos": "never"})", "sessions[0].start"},
        {R"({"name": "x", "sessions": [{"start": "8:00", "minutes": 5}], "videos": "never"})", "sessions[0].start"},
        {R"({"name": "x", "sessions": [{"start": "08:00", "minutes": 0}], "videos": "never"})", "sessions[0].minutes: must be a whole number"},
        {R"({"name": "x", "sessions": [{"start": "08:00", "minutes": 2.5}], "videos": "never"})", "sessions[0].minutes"},
        {R"({"name": "x", "sessions": [{"start": "23:50", "minutes": 20}], "videos": "never"})", "sessions[0].minutes: the session must end by midnight"},
        {R"({"name": "x", "sessions": [{"start": "08:00", "minutes": 30}, {"start": "08:20", "minutes": 5}], "videos": "never"})",
         "sessions[1].start: must come after"},
        {R"({"name": "x", "sessions": [{"minutes": 5}], "videos": "never"})", "sessions[0]: must be an object"},
        {R"({"name": "x", )" + session + R"(})", "videos: missing"},
        {R"({"name": "x", )" + session + R"(, "videos": "often"})", "videos: must be never, sometimes or always"},
        {R"({"name": "x", )" + session + R"(, "videos": "sometimes"})", "video_chance: a \"sometimes\" player needs"},
        {R"({"name": "x", )" + session + R"(, "videos": "sometimes", "video_chance": 1.5})", "video_chance: must be from 0 to 1"},
        {R"({"name": "x", )" + session + R"(, "videos": "always", "video_chance": 0.5})", "video_chance: only a"},
        {R"({"name": "x", )" + session + R"(, "videos": "never", "spins": "yes"})", "spins: must be true or false"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The checks in this loop are EXPECTs, so one case that fails does not hide the others.
        EXPECT_FALSE(sim::ParseProfile(c.text, "bad.json", error)) << c.text;
        // Joining the file name to the fragment demands that the member comes straight after
        // "bad.json: ", while the message may run on beyond the fragment.
        EXPECT_NE(error.find("bad.json: " + c.expected), std::string::npos) << c.text << "\n  said: " << error;
    }
    std::string error;
    // A file that cannot be opened has to fail with a message of its own, not as a JSON error.
    EXPECT_FALSE(sim::ReadProfile("/nonexistent/profile.json", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace
