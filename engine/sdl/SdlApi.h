// SDL and its font, image and mixer libraries, reached through typed tables of their functions.
// Nothing links them: each library is opened with dlopen when it is first needed, so a headless
// run maps none of them and a windowed one opens the mixer on the sound thread. LoadSdl is the
// step that may fail (a library or function missing) and says why; the accessors below load on
// first use too, and end the program with that reason when they cannot, as the loader would.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <string>

namespace engine {

enum class SdlLibrary { Core, Ttf, Image, Mixer };

struct SdlCoreApi {
#define PLATEFUL_SDL(name) decltype(&::name) name = nullptr;
#include "engine/sdl/SdlFunctions.inc"
};

struct SdlTtfApi {
#define PLATEFUL_TTF(name) decltype(&::name) name = nullptr;
#include "engine/sdl/SdlFunctions.inc"
};

struct SdlImageApi {
#define PLATEFUL_IMG(name) decltype(&::name) name = nullptr;
#include "engine/sdl/SdlFunctions.inc"
};

struct SdlMixerApi {
#define PLATEFUL_MIX(name) decltype(&::name) name = nullptr;
#include "engine/sdl/SdlFunctions.inc"
};

// Opens the library (once; later calls give the first answer) and fills its table. On failure
// `error` says which file or function was missing. Safe from any thread.
bool LoadSdl(SdlLibrary library, std::string* error = nullptr);

// Whether the library has been opened and its table filled, without opening it.
bool SdlLoaded(SdlLibrary library);

// The file name the library is opened by: its soname, or the file named by its environment
// variable (PLATEFUL_LIBSDL2, PLATEFUL_LIBSDL2_TTF, PLATEFUL_LIBSDL2_IMAGE, PLATEFUL_LIBSDL2_MIXER).
std::string SdlLibraryFile(SdlLibrary library);

const SdlCoreApi& Sdl();
const SdlTtfApi& Ttf();
const SdlImageApi& Img();
const SdlMixerApi& Mix();

}  // namespace engine
