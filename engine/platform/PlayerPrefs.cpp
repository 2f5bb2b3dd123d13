#include "engine/platform/PlayerPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/platform/SqliteStore.h"

namespace engine {
namespace {

struct PrefsState {
    SqliteStore store;
    // Hooked on the first open after start-up or a reset: the reset action and the flushes on
    // the application's quit and focus-loss signals.
    bool hooked = false;
    Signal<>::Token quitToken = 0;
    Signal<bool>::Token focusToken = 0;
};

// Never destroyed: a store closed from a static destructor could log after the log is gone.
// Every set is already committed, so nothing is lost at exit; the store flushes on quit.
PrefsState& State() {
    static PrefsState* state = new PrefsState;
    return *state;
}

// The open store, opening it in the data folder on first use.
SqliteStore& Store() {
    if (!State().store.isOpen()) PlayerPrefs::Open(Application::persistentDataPath());
    return State().store;
}

}  // namespace

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* value = Store().Find(key);
    return value ? *value : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().Set(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) { return Store().Find(key) != nullptr; }

void PlayerPrefs::Save() {
    // Nothing was used yet, so there is nothing to flush.
    if (State().store.isOpen()) State().store.Flush();
}

void PlayerPrefs::SaveInBackground() {
    if (State().store.isOpen()) State().store.FlushInBackground();
}

void PlayerPrefs::BeginBatch() { Store().BeginBatch(); }

void PlayerPrefs::EndBatch() {
    if (State().store.isOpen()) State().store.EndBatch();
}

bool PlayerPrefs::Open(const std::string& directory) {
    auto& state = State();
    const bool onDisk = state.store.Open(directory, kFileName);
    if (!state.hooked) {
        state.hooked = true;
        // What is set must be durable when the app quits or goes to the background, where a
        // platform may end it without another word. Before the first open there is nothing to flush.
        state.quitToken = Application::QuitSignal().Subscribe([] { PlayerPrefs::Save(); });
        state.focusToken = Application::FocusSignal().Subscribe([](bool focused) {
            if (!focused) PlayerPrefs::Save();
        });
        // A reset closes the store, so the next use opens it in whatever data folder is set then.
        ResetRegistry::Add([] {
            auto& s = State();
            Application::QuitSignal().Unsubscribe(s.quitToken);
            Application::FocusSignal().Unsubscribe(s.focusToken);
            s.quitToken = s.focusToken = 0;
            s.hooked = false;
            PlayerPrefs::Close();
            s.store.SetValueCheck(nullptr);
        });
    }
    return onDisk;
}

StoreOpenReport PlayerPrefs::OpenReport() { return Store().openReport(); }

void PlayerPrefs::SetValueCheck(std::shared_ptr<const StoreValueCheck> check) {
    State().store.SetValueCheck(std::move(check));
}

StoreHealth PlayerPrefs::Health() { return State().store.health(); }

bool PlayerPrefs::RetryWrite() { return State().store.isOpen() && State().store.RetryWrite(); }

void PlayerPrefs::BackupInBackground() { Store().BackupInBackground(); }

std::string PlayerPrefs::WaitForBackup() {
    return State().store.isOpen() ? State().store.WaitForBackup() : std::string();
}

void PrefsBackupSchedule::Start() {
    lastRealtime_ = Time::realtimeSinceStartup();
    const StoreOpenReport report = PlayerPrefs::OpenReport();
    if (report.valuesRead && (report.outcome == StoreOpenReport::Outcome::Clean ||
                              report.outcome == StoreOpenReport::Outcome::Salvaged))
        PlayerPrefs::BackupInBackground();
}

void PrefsBackupSchedule::Update() {
    const double now = Time::realtimeSinceStartup();
    sinceLast_ += now - lastRealtime_;
    sinceRetry_ += now - lastRealtime_;
    lastRealtime_ = now;
    if (sinceRetry_ >= retryInterval) {
        sinceRetry_ = 0;
        PlayerPrefs::RetryWrite();
    }
    if (sinceLast_ < interval) return;
    sinceLast_ = 0;
    PlayerPrefs::BackupInBackground();
}

void PlayerPrefs::Close() { State().store.Close(); }

std::string PlayerPrefs::FilePath() { return State().store.filePath(); }

}  // namespace engine
