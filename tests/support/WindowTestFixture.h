/*
 * Lets a test put its own window JSON in front of the engine and watch what the window system does
 * with it. The fixture's constructor builds a linked copy of the resources, points the engine at
 * it and registers the component types and the probe. Tests then write or remove files, open
 * windows in `world`, and read the counters that the probe's hooks raise. Resource path, screen
 * size and caches are process-wide, so the destructor puts the first two back and empties the
 * caches.
 */
#pragma once
// Shared set-up of the window, pool, screen and localization suites: a headless world on a copy
// of the shipped resources whose Windows/, AinmationPrefab/ and Atlas/ folders a test can add
// files to, the framework's components registered, and a probe window that records its hooks.
#include "TempDir.h"
#include "TestWorld.h"

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/ui/AtlasData.h"
#include "engine/ui/Templates.h"
#include "engine/ui/anim/AnimComponents.h"
#include "engine/ui/tween/TweenComponents.h"
#include "engine/ui/widgets/WidgetComponents.h"
#include "game/ui/GameUIComponents.h"
#include "game/ui/base/WindowBase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ui_test {

// A window that counts its hooks and listens to one bus message.
class ProbeWindow : public WindowBase {
public:
    // `shown` and `reShown` are raised by separate hooks, so a test can tell a first show from the
    // return of a hidden window.
    int created = 0, started = 0, shown = 0, reShown = 0, updates = 0, destroyed = 0, messages = 0, resets = 0;
    int addedBg = 0;
    // Not owned: usable only while the background object itself lives.
    engine::GameObject* colliderBg = nullptr;
    std::shared_ptr<BaseWindowContextData> lastContext;
    // Extra settings the game's windows never use: navigation and show mode.
    UIWindowNavigationMode navigation = UIWindowNavigationMode::IgnoreNavigation;
    UIWindowShowMode show = UIWindowShowMode::DoNothing;

    // The base runs first, so the probe's two modes replace whatever it set. They are copied here,
    // so changing `navigation` or `show` afterwards has no effect on the window data.
    void InitWindowCoreData() override {
        WindowBase::InitWindowCoreData();
        windowData().navigationMode = navigation;
        windowData().showMode = show;
    }
    void OnCreatWindow() override { ++created; }
    void OnStartWindow() override { ++started; }
    void OnShowWindow(ContextPtr data) override {
        ++shown;
        lastContext = data;
    }
    void OnWindowHideShow(ContextPtr data) override {
        ++reShown;
        lastContext = data;
    }
    void OnWindowUpdate() override { ++updates; }
    void OnDestroyWindow() override { ++destroyed; }
    void ResetWindow() override { ++resets; }
    void OnAddColliderBg(engine::GameObject* obj) override {
        ++addedBg;
        colliderBg = obj;
    }
    // Each call appends another entry to the inherited list.
    std::vector<Message::MessageName>& AddMessage() override {
        notifyList.push_back(Message::MessageName::ChangeLanguageAction);
        return notifyList;
    }
    // Two live probes hearing one message end with `messages` at 1 each and `messagesSeen` up by
    // 2; the static total survives a destroyed window.
    void HandleMessage(const Message::MessageBody&) override {
        ++messages;
        ++messagesSeen;
    }
    // Messages heard by every probe, alive or not.
    static inline int messagesSeen = 0;
};

class UiFixture : public ::testing::Test {
protected:
    // `world` is built before this body, so the saved path is the one in force after its reset.
    UiFixture() {
        namespace fs = std::filesystem;
        savedResources_ = engine::Application::resourcesPath();
        savedWidth_ = engine::Screen::width;
        savedHeight_ = engine::Screen::height;
        const fs::path real = savedResources_;
        const fs::path copy = resources_.path();
        for (const auto& entry : fs::directory_iterator(real)) {
            const std::string name = entry.path().filename().string();
            // These folders become real directories with one link per file. A link to the whole
            // folder would send a test's new files into the shipped resources.
            if (name == "Windows" || name == "AinmationPrefab" || name == "Atlas") {
                fs::create_directories(copy / name);
                for (const auto& file : fs::recursive_directory_iterator(entry.path())) {
                    const fs::path rel = fs::relative(file.path(), entry.path());
                    // The recursive walk reaches a directory before its contents, so the parent
                    // exists when a file is linked. Windows/Sub/A.json has the relative path
                    // Sub/A.json and keeps it in the copy.
                    if (file.is_directory()) fs::create_directories(copy / name / rel);
                    else fs::create_symlink(file.path(), copy / name / rel);
                }
            } else {
                fs::create_directory_symlink(entry.path(), copy / name);
            }
        }
        // Covers a folder that the source tree lacks; existing ones are left as they are.
        for (const char* folder : {"Windows", "AinmationPrefab", "Atlas"}) fs::create_directories(copy / folder);
        engine::Application::SetResourcesPath(copy.string());
        // Anything cached up to now was read through the previous path.
        ClearCaches();
        // The count is static and would carry over from an earlier test in the same program.
        ProbeWindow::messagesSeen = 0;
        engine::Audio::UseSilent();
        engine::Audio::ClearPlayed();
        engine::RegisterTweenComponents();
        engine::RegisterAnimComponents();
        engine::RegisterWidgetComponents();
        RegisterGameUIComponents();
        // Reads the optional flags of the window's JSON; an absent flag counts as false and leaves
        // the probe's default mode.
        WindowBase::RegisterWindowType<ProbeWindow>("ProbeWindow", [](ProbeWindow& w, const nlohmann::json& p, engine::TemplateContext&) {
            if (p.value("normalNavigation", false)) w.navigation = UIWindowNavigationMode::NormalNavigation;
            if (p.value("hideOthers", false)) w.show = UIWindowShowMode::HideOtherWindow;
        });
    }

    ~UiFixture() override {
        // Runs before the members are destroyed, so the engine stops pointing at the copy before
        // its folder goes.
        engine::Application::SetResourcesPath(savedResources_);
        engine::Screen::width = savedWidth_;
        engine::Screen::height = savedHeight_;
        ClearCaches();
    }

    static void ClearCaches() {
        engine::Resources::ClearCache();
        engine::Templates::ClearCache();
        engine::AtlasData::ClearCache();
    }

    // Writes resources/<path>.json of the test copy.
    void WriteResource(const std::string& path, const nlohmann::json& content) {
        // "Windows/Probe" becomes Windows/Probe.json. Stay within the three copied folders: the
        // other shipped folders are links, and a write there would reach the originals.
        const std::filesystem::path file = std::filesystem::path(resources_.path()) / (path + ".json");
        // Drops the link first, because opening it for writing would follow it and overwrite the
        // shipped file. A missing file is no error.
        std::filesystem::remove(file);
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the caches are cleared.
        std::ofstream(file) << content.dump(2);
        ClearCaches();
    }

    // Removes resources/<path>.json from the test copy.
    void RemoveResource(const std::string& path) {
        // Deletes only the link or the test's own file; within the copied folders the shipped
        // original stays.
        std::filesystem::remove(std::filesystem::path(resources_.path()) / (path + ".json"));
        ClearCaches();
    }

    // Declared first, so it is destroyed last, after the temporary resource folder.
    testing_support::TestWorld world;

private:
    testing_support::TempDir resources_;
    std::string savedResources_;
    int savedWidth_ = 0, savedHeight_ = 0;
};

}  // namespace ui_test
