// Window and row templates as a content author could get them wrong: any text, parsed and
// built with every game component registered. The loader's contract is a logged failure and no
// tree; nothing may escape, crash or misbehave, and no half-built object may stay behind.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Templates.h"
#include "game/app/boot/GameApp.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);  // a million refused templates need no console
    GameApp::RegisterComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        return 0;  // what Templates::Load logs and refuses
    }
    engine::GameObject* root = engine::Templates::InstantiateJson(json, "Windows/Fuzz");
    if (root) engine::GameObject::Destroy(*root);
    engine::World::Current().Step(0);
    return 0;
}
