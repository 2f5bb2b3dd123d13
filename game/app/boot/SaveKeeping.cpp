/*
 * Turns the state of the save store into short hints for the player. Install puts one lasting
 * object in the world, carrying the backup schedule and a notice queue, and fills the queue with
 * what the store reported on opening. From then on the queue's component polls the store's health
 * and adds a notice when that state changes. Update shows the queued texts first in, first out,
 * once the main view is up and the loading window is gone.
 */
#include "game/app/boot/SaveKeeping.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ui/facade/GameUIUtils.h"
#include "game/ui/localization/Localization.h"
#include "game/ui/smallwindows/HintHelper.h"

#include <fmt/format.h>

#include <deque>

namespace {

using engine::StoreWriteProblem;

// Long enough to read a sentence about one's progress.
constexpr double kNoticeSeconds = 5;
// How often the store's state is looked at while playing.
constexpr double kHealthPoll = 1;

// Builds the localization key from the hint window's prefix and `name`, so "SavingAgain" looks up
// "Assets/Resources/Window/HintView.prefab_SavingAgain". `args` fill the numbered places such as
// {0}.
std::string Notice(const char* name, const char* english, const std::vector<std::string>& args = {}) {
    return Localization::Format(std::string("Assets/Resources/Window/HintView.prefab_") + name, english, args);
}

// Shows the notices one after the other once the main screen is up, and adds the ones the
// store's state calls for while playing.
class SaveNotices : public engine::Component {
public:
    std::deque<std::string> queue;
    // Queues `text` and says it in the log too.
    void Add(std::string text) {
        engine::Log::Warning("save notice: " + text);
        queue.push_back(std::move(text));
    }
    // The problem last announced. Starting at None means a healthy store says nothing at first,
    // while a problem already present is announced by the first poll.
    StoreWriteProblem shownProblem = StoreWriteProblem::None;
    bool shownBackupsFailing = false;

    void Update() override {
        const double now = engine::Time::realtimeSinceStartup();
        // Both times start at 0, so the first poll comes once the real-time clock has reached one
        // second. Real time is used so that the pace does not hang on the game's own time.
        if (now - lastPoll_ >= kHealthPoll) {
            lastPoll_ = now;
            Poll();
        }
        if (queue.empty() || now < nextAt_) return;
        // Returning before the pop keeps the notice at the front of the queue until the screen can
        // show it.
        if (!GameUIUtils::HasShowWindow(WindowID::MainView) || GameUIUtils::HasShowWindow(WindowID::Loading)) return;
        HintHelper::ShowHintView(queue.front(), kNoticeSeconds);
        queue.pop_front();
        // Leaves half a second between hints: one shown at 20 s holds the next back until 25.5 s.
        nextAt_ = now + kNoticeSeconds + 0.5;
    }

private:
    // Speaks on changes only, or the same notice would be queued every second. Going from DiskFull
    // to ReadOnly announces the new problem, and going back to None announces that saving works
    // again.
    void Poll() {
        const engine::StoreHealth health = engine::PlayerPrefs::Health();
        if (health.writeProblem != shownProblem) {
            Add(health.writeProblem != StoreWriteProblem::None ? SaveKeeping::WriteProblemNotice(health.writeProblem)
                                                               : SaveKeeping::SavingAgainNotice());
            shownProblem = health.writeProblem;
        }
        if (health.backupsFailing && !shownBackupsFailing) Add(SaveKeeping::BackupsFailingNotice());
        // Follows the state both ways: recovery is silent, but a later failure is announced anew.
        shownBackupsFailing = health.backupsFailing;
    }

    double lastPoll_ = 0;
    double nextAt_ = 0;
};

}  // namespace

std::string SaveKeeping::RestoredHintText(std::int64_t localSeconds) {
    const engine::CivilDateTime t = engine::CivilFromSeconds(localSeconds);
    // The time is taken as already local, with no zone conversion here. Both parts are padded to
    // two digits, so five past nine reads "09:05".
    return Notice("RestoredFromBackup", "Your progress was restored from a backup of {0}",
                  {fmt::format("{:02}:{:02}", t.hour, t.minute)});
}

std::string SaveKeeping::WriteProblemNotice(StoreWriteProblem problem) {
    switch (problem) {
        case StoreWriteProblem::DiskFull:
            return Notice("SaveDiskFull", "Progress cannot be saved right now: the disk is full");
        case StoreWriteProblem::ReadOnly:
            return Notice("SaveReadOnly", "Progress cannot be saved right now: the save folder is read-only");
        case StoreWriteProblem::CannotOpen:
            return Notice("SaveCannotWrite", "Progress cannot be saved right now: the save file cannot be written");
        case StoreWriteProblem::None:
            break;
    }
    return {};
}

std::string SaveKeeping::BackupsFailingNotice() {
    return Notice("BackupsFailing", "Backups of your progress cannot be made right now");
}

std::string SaveKeeping::SavingAgainNotice() { return Notice("SavingAgain", "Your progress is being saved again"); }

std::vector<std::string> SaveKeeping::OpenNotices(const engine::StoreOpenReport& report) {
    using Outcome = engine::StoreOpenReport::Outcome;
    std::vector<std::string> out;
    switch (report.outcome) {
        case Outcome::Restored:
            out.push_back(RestoredHintText(report.backupLocalSeconds));
            break;
        case Outcome::PartlyLost:
            out.push_back(Notice("PartlyLost", "Part of your progress could not be read"));
            break;
        case Outcome::NewAfterLoss:
            out.push_back(Notice("ProgressLost", "Your saved progress could not be read; a new game has started"));
            break;
        case Outcome::MemoryOnly:
            // If the values did load, opening adds no notice; a write problem can still be
            // announced by the poll.
            if (!report.valuesLoaded)
                out.push_back(Notice("ProgressUnreadable", "Your saved progress cannot be read right now; this game will not be saved"));
            break;
        case Outcome::Clean:
        case Outcome::Salvaged:
            break;
    }
    return out;
}

void SaveKeeping::Install() {
    // The object's name serves as the guard: a second call finds it and leaves the queue and the
    // schedule as they are.
    if (engine::GameObject::Find("SaveKeeping")) return;
    engine::GameObject& object = engine::GameObject::Create("SaveKeeping");
    engine::GameObject::DontDestroyOnLoad(object);
    object.AddComponent<engine::PrefsBackupSchedule>();
    auto& notices = object.AddComponent<SaveNotices>();
    const engine::StoreOpenReport report = engine::PlayerPrefs::OpenReport();
    // Queued during installation, so what happened at opening is told before anything a later poll
    // finds.
    for (std::string& text : OpenNotices(report)) notices.Add(std::move(text));
}
