// plateful-icon-gen: the desktop icon, a dish on a plate drawn from the game's own atlas, at the
// sizes a desktop asks for, written in the icon theme's layout:
//   OUT/SIZExSIZE/apps/plateful.png
//   plateful-icon-gen [--resources DIR] [--dish NAME] [--sizes 64,128,256] OUT
#include "engine/core/Application.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/ui/AtlasData.h"
#include "game/app/boot/ProductIdentity.h"
#include "engine/sdl/SdlApi.h"


#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The plate's rim (its natural 200 px sprite) and where a dish sits in it.
constexpr float kPlateSize = 200;
constexpr float kPlateCentreY = 96;
// The dish covers this share of the icon: the plate's rim stays visible around it.
constexpr float kDishShare = 0.64f;

// Draws `sprite` scaled by `scale` onto `icon`, centred at (cx, cy); false when it draws nothing.
bool Draw(engine::SpriteRasterizer& rasterizer, const engine::SpriteData& sprite, float scale, SDL_Surface* icon,
          float cx, float cy) {
    SDL_Surface* s = rasterizer.Rasterize(sprite, scale);
    if (!s) return false;
    engine::Sdl().SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_Rect dst{static_cast<int>(cx - static_cast<float>(s->w) / 2 + 0.5f),
                 static_cast<int>(cy - static_cast<float>(s->h) / 2 + 0.5f), s->w, s->h};
    const bool ok = engine::Sdl().SDL_UpperBlit(s, nullptr, icon, &dst) == 0;
    engine::Sdl().SDL_FreeSurface(s);
    return ok;
}

bool WriteIcon(const engine::AtlasData& atlas, const std::string& dishName, int size, const std::string& out) {
    const engine::SpriteData* plate = atlas.GetSprite("Plate");
    const engine::SpriteData* dish = atlas.GetSprite(dishName);
    if (!plate || !dish) {
        std::fprintf(stderr, "plateful-icon-gen: the atlas has no %s sprite\n", plate ? dishName.c_str() : "Plate");
        return false;
    }
    SDL_Surface* icon = engine::Sdl().SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return false;
    engine::Sdl().SDL_FillRect(icon, nullptr, engine::Sdl().SDL_MapRGBA(icon->format, 0, 0, 0, 0));
    // Each drawn at the icon's own size (the art is vector), not scaled down from a big one.
    engine::SpriteRasterizer rasterizer;
    const float n = static_cast<float>(size);
    const float plateScale = n / kPlateSize;
    const float dishScale = n * kDishShare / static_cast<float>(std::max(dish->width, dish->height));
    bool ok = Draw(rasterizer, *plate, plateScale, icon, n / 2, n / 2) &&
              Draw(rasterizer, *dish, dishScale, icon, n / 2, kPlateCentreY * plateScale);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(out).parent_path(), ec);
    ok = ok && engine::Img().IMG_SavePNG(icon, out.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "plateful-icon-gen: cannot write %s: %s\n", out.c_str(), engine::Sdl().SDL_GetError());
    engine::Sdl().SDL_FreeSurface(icon);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    ApplyProductIdentity();
    std::string resources = PLATEFUL_RESOURCES_DIR, dishName = "13", out;
    std::vector<int> sizes;
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--resources" && i + 1 < argc) resources = argv[++i];
        else if (arg == "--dish" && i + 1 < argc) dishName = argv[++i];
        else if (arg == "--sizes" && i + 1 < argc) {
            std::stringstream list(argv[++i]);
            for (std::string item; std::getline(list, item, ',');) sizes.push_back(std::atoi(item.c_str()));
        } else if (out.empty()) out = arg;
        else usage = true;
    }
    if (sizes.empty()) sizes = {64, 128, 256};
    bool sizesOk = true;
    for (int size : sizes) sizesOk = sizesOk && size >= 16 && size <= 1024;
    if (usage || out.empty() || !sizesOk) {
        std::fprintf(stderr, "usage: plateful-icon-gen [--resources DIR] [--dish NAME] [--sizes 64,128,256] OUT\n");
        return 2;
    }
    engine::Application::SetResourcesPath(resources);
    const engine::AtlasData* atlas = engine::AtlasData::Find("Game");
    if (!atlas) {
        std::fprintf(stderr, "plateful-icon-gen: no Game atlas in %s\n", resources.c_str());
        return 1;
    }
    engine::Sdl().SDL_Init(0);
    engine::Ttf().TTF_Init();
    int rc = 0;
    for (int size : sizes) {
        const std::string file = out + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/plateful.png";
        if (!WriteIcon(*atlas, dishName, size, file)) rc = 1;
    }
    engine::FontLibrary::CloseAll();
    engine::Ttf().TTF_Quit();
    engine::Sdl().SDL_Quit();
    return rc;
}
