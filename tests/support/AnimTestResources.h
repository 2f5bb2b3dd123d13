#pragma once
// A throw-away resources folder for the animation tests: files are written under it and the
// engine reads from it until the object goes away (the previous folder comes back).
#include "TempDir.h"

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/ui/AtlasData.h"
#include "engine/ui/Templates.h"
#include "engine/ui/anim/AnimationClip.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

class AnimTestResources {
public:
    AnimTestResources() : previous_(engine::Application::resourcesPath()) {
        engine::Application::SetResourcesPath(dir_.path());
        DropCaches();
    }
    ~AnimTestResources() {
        engine::Application::SetResourcesPath(previous_);
        DropCaches();
    }
    AnimTestResources(const AnimTestResources&) = delete;
    AnimTestResources& operator=(const AnimTestResources&) = delete;

    // Writes `text` to resources/`relative` (folders made as needed).
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = std::filesystem::path(dir_.path()) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    static void DropCaches() {
        engine::Resources::ClearCache();
        engine::AtlasData::ClearCache();
        engine::AnimationClip::ClearCache();
        engine::Templates::ClearCache();
    }
    TempDir dir_;
    std::string previous_;
};

}  // namespace testing_support
