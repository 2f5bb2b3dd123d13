/*
 * Runs the game headless inside a test program: construction puts the process-wide state in order,
 * Boot() loads the first scene, and frames advance only when a test asks. StepSeconds() and
 * PumpUntil() both go through Step(), which moves the wall clock and the world together. Log lines
 * arrive through one static callback and collect in a list that the query methods scan.
 * Construction and restart share one order: reset, data path, store, then the optional boot.
 */
#include "TestWorld.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/app/boot/GameApp.h"
#include "game/app/boot/ProductIdentity.h"
#include "game/app/startup/GameControllor.h"
#include "game/network/NetworkManager.h"

#include <thread>

namespace testing_support {

// What is said is recorded here, so the console stays quiet from then on.
LogCapture::LogCapture() {
    engine::Log::SetConsoleEnabled(false);
    engine::Log::SetObserver(&LogCapture::Observe, this);
}
// The observer holds a raw pointer to this object, so it is detached before the list of lines goes
// away.
LogCapture::~LogCapture() { engine::Log::SetObserver(nullptr, nullptr); }

void LogCapture::Observe(engine::LogLevel level, std::string_view text, void* user) {
    static_cast<LogCapture*>(user)->lines_.push_back({level, std::string(text)});
}

// Counts lines, not occurrences: a line holding the fragment twice adds 1, and an empty fragment
// matches every line.
std::size_t LogCapture::Count(const std::string& fragment) const {
    std::size_t n = 0;
    for (const auto& line : lines_) n += line.text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

std::size_t LogCapture::ErrorCount() const {
    std::size_t n = 0;
    for (const auto& line : lines_) n += line.level == engine::LogLevel::Error ? 1 : 0;
    return n;
}

std::vector<std::string> LogCapture::ErrorLines() const {
    std::vector<std::string> errors;
    for (const auto& line : lines_) {
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
}

std::string LogCapture::Text() const {
    std::string text;
    for (const auto& line : lines_) text += line.text + "\n";
    return text;
}

void TestWorld::ResetProcess() { GameApp::ResetProcess(); }

// Members are built before this body, so log_ already records whatever the set-up says.
TestWorld::TestWorld(bool boot, std::int64_t utcMillis, std::int32_t utcOffset)
    : clock_(std::make_shared<engine::FakeWallClock>(utcMillis, utcOffset)) {
    engine::Log::SetConsoleEnabled(false);
    ResetProcess();
    // The game's names, even if an earlier test of this program tried others.
    ApplyProductIdentity();
    engine::WallClock::Set(clock_);
    engine::Application::SetPersistentDataPath(data_.path());
    GameApp::OpenStore(data_.path());
    GameApp::RegisterComponents();
    // Nothing listens on port 1: a booted world's login fails at once unless a test points
    // the game at its own server.
    NetworkManager::SetServerOverride("127.0.0.1:1");
    if (boot) Boot();
}

// Members outlive this body, so the reset still has its data folder, clock and log capture.
TestWorld::~TestWorld() {
    ResetProcess();
    engine::WallClock::UseSystem();
}

void TestWorld::Boot() {
    GameControllor::RegisterScenes();
    engine::World::Current().LoadScene(GameControllor::kFirstScene);
}

void TestWorld::Step(int frames, double delta) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so code run in the frame reads the wall time of the frame's end.
        clock_->AdvanceSeconds(delta);
        engine::World::Current().Step(delta);
    }
}

void TestWorld::StepSeconds(double seconds, double delta) {
    const double end = engine::Time::time() + seconds - 1e-9;
    while (engine::Time::time() < end) Step(1, delta);
}

// Tests `done` before the deadline and before any frame, so a condition that already holds returns
// true without stepping.
bool TestWorld::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Step(1, 0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Quits before the reset, while the old world still exists. The clock object is kept, so wall time
// carries on across the restart.
void TestWorld::Restart(bool boot) {
    engine::World::Current().Quit();
    ResetProcess();
    engine::Application::SetPersistentDataPath(data_.path());
    GameApp::OpenStore(data_.path());
    if (boot) Boot();
}

}  // namespace testing_support
