#include "engine/platform/PlayerPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/ResetRegistry.h"
#include "engine/platform/SqliteStore.h"

namespace engine {
namespace {

struct PrefsState {
    SqliteStore store;
    bool resetHooked = false;
};

// Never destroyed: a store closed from a static destructor could log after the log is gone.
// Every set is already committed, so nothing is lost at exit; the engine flushes at quit.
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
    // A reset closes the store, so the next use opens it in whatever data folder is set then.
    if (!state.resetHooked) {
        state.resetHooked = true;
        ResetRegistry::Add([] {
            State().resetHooked = false;
            PlayerPrefs::Close();
        });
    }
    return onDisk;
}

void PlayerPrefs::Close() { State().store.Close(); }

std::string PlayerPrefs::FilePath() { return State().store.filePath(); }

}  // namespace engine
