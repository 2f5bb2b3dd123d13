#pragma once
// Which platform profile the game runs under (chosen with --platform; Android by default).
#include "engine/core/Application.h"

class PlatformUtils {
public:
    static bool IsAndoridPlatform() { return engine::Application::platform() == engine::RuntimePlatform::Android; }
    static bool IsIOSPlatform() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }
    static bool IsEditorPlatform() { return engine::Application::platform() == engine::RuntimePlatform::Editor; }
};
