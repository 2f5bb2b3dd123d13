/*
 * Fills in the engine's identity record and moves it into the engine. Names are literals, while
 * the resource folders and the version come from macros and are thus fixed when the program is
 * built.
 */
#include "game/app/boot/ProductIdentity.h"

#include "engine/core/Application.h"

#include <utility>

void ApplyProductIdentity() {
    engine::ApplicationIdentity identity;
    identity.productName = "plateful";
    identity.dataFolderName = "plateful";
    identity.bundleId = "com.plateful.game";
    identity.resourcesEnvVar = "PLATEFUL_RESOURCES";
    identity.installedResourcesDir = PLATEFUL_INSTALLED_RESOURCES;  // beside an installed binary
    identity.resourcesDir = PLATEFUL_RESOURCES_DIR;  // the build's resources folder
    identity.version = PLATEFUL_VERSION;
    engine::Application::SetIdentity(std::move(identity));
}
