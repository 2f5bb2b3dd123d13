// plateful-atlas-preview: draws every sprite of an atlas onto one sheet, named, for a look at
// the procedural art without starting the game.
//   plateful-atlas-preview [--resources DIR] [--scale S] ATLAS OUT.png
#include "engine/core/Application.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/ui/AtlasData.h"
#include "game/app/boot/ProductIdentity.h"
#include "engine/sdl/SdlApi.h"


#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

// Takes options and two positional arguments, looks up the atlas, sizes one sheet for its sprite
// count, then rasterizes, blits and labels the sprites one by one before saving the sheet. The
// exit status is 2 for bad usage, 1 when the atlas is not found or the PNG cannot be written, and
// 0 otherwise. The resources path has to be set before the atlas lookup, and the fonts have to be
// closed before SDL_ttf shuts down.
int main(int argc, char** argv) {
    ApplyProductIdentity();  // the game's names, as the game takes them first thing
    std::string resources = PLATEFUL_RESOURCES_DIR, atlasName, out;
    float scale = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--resources" && i + 1 < argc) resources = argv[++i];
        else if (arg == "--scale" && i + 1 < argc) scale = std::strtof(argv[++i], nullptr);
        else if (atlasName.empty()) atlasName = arg;
        else out = arg;
    }
    if (atlasName.empty() || out.empty() || scale <= 0) {
        std::fprintf(stderr, "usage: plateful-atlas-preview [--resources DIR] [--scale S] ATLAS OUT.png\n");
        return 2;
    }
    engine::Application::SetResourcesPath(resources);
    const engine::AtlasData* atlas = engine::AtlasData::Find(atlasName);
    if (!atlas) return 1;
    engine::Sdl().SDL_Init(0);
    engine::Ttf().TTF_Init();
    // Cells are square, 240 pixels at scale 1. The 24-pixel strip for the name under each cell
    // keeps its height at every scale.
    const int cell = static_cast<int>(240 * scale), columns = 8;
    const int count = static_cast<int>(atlas->sprites().size());
    // Rounds up so that a part-filled last row gets its space: 17 sprites give (17 + 7) / 8 = 3
    // rows.
    const int rows = (count + columns - 1) / columns;
    SDL_Surface* sheet = engine::Sdl().SDL_CreateRGBSurfaceWithFormat(0, columns * cell, rows * (cell + 24), 32, SDL_PIXELFORMAT_ARGB8888);
    engine::Sdl().SDL_FillRect(sheet, nullptr, engine::Sdl().SDL_MapRGB(sheet->format, 250, 237, 219));
    engine::SpriteRasterizer rasterizer;
    TTF_Font* font = engine::FontLibrary::Get("Default", 14);
    int index = 0;
    for (const auto& name : atlas->SpriteNamesWithPrefix("")) {
        const engine::SpriteData* sprite = atlas->GetSprite(name);
        // Fills row by row: at scale 1, index 10 lands in column 2 of row 1, at x 480 and y 264.
        const int cx = (index % columns) * cell, cy = (index / columns) * (cell + 24);
        if (SDL_Surface* s = rasterizer.Rasterize(*sprite, scale)) {
            SDL_Rect dst{cx + (cell - s->w) / 2, cy + (cell - s->h) / 2, s->w, s->h};
            engine::Sdl().SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            if (s->w > cell || s->h > cell) {
                // The longer side sets the factor, so the proportions stay: 480 by 240 in a cell
                // of 240 gives k = 0.5 and 240 by 120, set at the cell's top left corner instead
                // of its centre.
                const float k = static_cast<float>(cell) / static_cast<float>(std::max(s->w, s->h));
                dst = {cx, cy, static_cast<int>(static_cast<float>(s->w) * k), static_cast<int>(static_cast<float>(s->h) * k)};
                engine::Sdl().SDL_UpperBlitScaled(s, nullptr, sheet, &dst);
            } else {
                engine::Sdl().SDL_UpperBlit(s, nullptr, sheet, &dst);
            }
            engine::Sdl().SDL_FreeSurface(s);
        }
        // Without a font the sheet is still drawn, only without names.
        if (font) {
            if (SDL_Surface* t = engine::Ttf().TTF_RenderUTF8_Blended(font, name.c_str(), SDL_Color{90, 60, 40, 255})) {
                SDL_Rect dst{cx + 4, cy + cell + 2, t->w, t->h};
                engine::Sdl().SDL_UpperBlit(t, nullptr, sheet, &dst);
                engine::Sdl().SDL_FreeSurface(t);
            }
        }
        ++index;
    }
    const int rc = engine::Img().IMG_SavePNG(sheet, out.c_str()) == 0 ? 0 : 1;
    engine::Sdl().SDL_FreeSurface(sheet);
    engine::FontLibrary::CloseAll();
    engine::Ttf().TTF_Quit();
    engine::Sdl().SDL_Quit();
    return rc;
}
