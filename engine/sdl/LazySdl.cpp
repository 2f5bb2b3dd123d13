// Finds the SDL function behind a slot of LazySdl.S: loads its library the first time one of its
// functions is called (SDL itself, or its font, image or mixer companion, by the name's prefix),
// so a headless run starts without mapping any of them and a windowed one loads the mixer on the
// sound thread. A library or function that cannot be found ends the program with its name, as
// the loader would have at start.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" void* plateful_sdl_slots[];

namespace {

const char* const kNames[] = {
#define PLATEFUL_SDL_FUNCTION(name) #name,
#include "engine/sdl/LazySdlFunctions.inc"
#undef PLATEFUL_SDL_FUNCTION
};

[[noreturn]] void Fail(const char* what, const char* name) {
    std::fprintf(stderr, "cannot %s %s: %s\n", what, name, dlerror());
    std::abort();
}

void* Open(const char* soname) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) Fail("load", soname);
    return handle;
}

// Each library is opened once, on first need (static locals start thread-safely).
void* LibraryFor(const char* name) {
    if (std::strncmp(name, "TTF_", 4) == 0) {
        static void* ttf = Open("libSDL2_ttf-2.0.so.0");
        return ttf;
    }
    if (std::strncmp(name, "IMG_", 4) == 0) {
        static void* image = Open("libSDL2_image-2.0.so.0");
        return image;
    }
    if (std::strncmp(name, "Mix_", 4) == 0) {
        static void* mixer = Open("libSDL2_mixer-2.0.so.0");
        return mixer;
    }
    static void* sdl = Open("libSDL2-2.0.so.0");
    return sdl;
}

}  // namespace

extern "C" __attribute__((visibility("hidden"))) void* plateful_sdl_resolve(void** slot) {
    const char* name = kNames[slot - plateful_sdl_slots];
    void* function = dlsym(LibraryFor(name), name);
    if (!function) Fail("find", name);
    // Two threads may both resolve a function; they write the same address.
    __atomic_store_n(slot, function, __ATOMIC_RELEASE);
    return function;
}
