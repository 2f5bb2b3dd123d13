/*
 * Opens SDL and its companion libraries on demand and fills one table of function pointers for
 * each. The accessors at the end go through LoadSdl, which runs Open once per library; Open fills
 * the table and sets the entry's ok flag last. On failure the reason stays in the entry, where
 * LoadSdl copies it out and Fail prints it. With PLATEFUL_SDL_LINKED defined, the tables take the
 * addresses of linked functions instead and nothing is opened here.
 */
#include "engine/sdl/SdlApi.h"

#ifndef PLATEFUL_SDL_LINKED
#include <dlfcn.h>
#endif

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

// error is written only inside the call_once run, so whoever has returned from LoadSdl can read it
// without a lock.
struct Library {
    const char* soname;
    const char* variable;
    std::once_flag once;
    std::atomic<bool> ok{false};
    std::string error;
};

Library& Entry(SdlLibrary library) {
    static Library core{"libSDL2-2.0.so.0", "PLATEFUL_LIBSDL2", {}, {false}, {}};
    static Library ttf{"libSDL2_ttf-2.0.so.0", "PLATEFUL_LIBSDL2_TTF", {}, {false}, {}};
    static Library image{"libSDL2_image-2.0.so.0", "PLATEFUL_LIBSDL2_IMAGE", {}, {false}, {}};
    static Library mixer{"libSDL2_mixer-2.0.so.0", "PLATEFUL_LIBSDL2_MIXER", {}, {false}, {}};
    switch (library) {
        case SdlLibrary::Ttf: return ttf;
        case SdlLibrary::Image: return image;
        case SdlLibrary::Mixer: return mixer;
        case SdlLibrary::Core: break;
    }
    return core;
}

// The slots are null until Open runs, and a failed Fill can leave a table partly filled, so read
// one only once its entry is ok.
SdlCoreApi coreApi;
SdlTtfApi ttfApi;
SdlImageApi imageApi;
SdlMixerApi mixerApi;

#ifndef PLATEFUL_SDL_LINKED
// Fills one slot; a function pointer cannot be cast from dlsym's void* portably, so it is copied.
template <typename Function>
bool Resolve(void* handle, const char* name, Function& slot, std::string& error) {
    void* symbol = dlsym(handle, name);
    if (!symbol) {
        // Keeps the first missing name: if two lookups fail, the message names the earlier one.
        if (error.empty()) error = std::string("no function ") + name;
        return false;
    }
    static_assert(sizeof slot == sizeof symbol);
    std::memcpy(&slot, &symbol, sizeof slot);
    return true;
}

bool Fill(SdlLibrary library, void* handle, std::string& error) {
    bool ok = true;
    switch (library) {
        case SdlLibrary::Core:
// Resolve stands left of && so that it still runs after a miss; ok stays false from then on.
#define PLATEFUL_SDL(name) ok = Resolve(handle, #name, coreApi.name, error) && ok;
#include "engine/sdl/SdlFunctions.inc"
            break;
        case SdlLibrary::Ttf:
#define PLATEFUL_TTF(name) ok = Resolve(handle, #name, ttfApi.name, error) && ok;
#include "engine/sdl/SdlFunctions.inc"
            break;
        case SdlLibrary::Image:
#define PLATEFUL_IMG(name) ok = Resolve(handle, #name, imageApi.name, error) && ok;
#include "engine/sdl/SdlFunctions.inc"
            break;
        case SdlLibrary::Mixer:
#define PLATEFUL_MIX(name) ok = Resolve(handle, #name, mixerApi.name, error) && ok;
#include "engine/sdl/SdlFunctions.inc"
            break;
    }
    return ok;
}
#endif

#ifdef PLATEFUL_SDL_LINKED
// Linked: the tables point at the functions the loader already bound.
void Open(SdlLibrary library, Library& entry) {
    switch (library) {
        case SdlLibrary::Core:
#define PLATEFUL_SDL(name) coreApi.name = &::name;
#include "engine/sdl/SdlFunctions.inc"
            break;
        case SdlLibrary::Ttf:
#define PLATEFUL_TTF(name) ttfApi.name = &::name;
#include "engine/sdl/SdlFunctions.inc"
            break;
        case SdlLibrary::Image:
#define PLATEFUL_IMG(name) imageApi.name = &::name;
#include "engine/sdl/SdlFunctions.inc"
            break;
        case SdlLibrary::Mixer:
#define PLATEFUL_MIX(name) mixerApi.name = &::name;
#include "engine/sdl/SdlFunctions.inc"
            break;
    }
    // No step here can fail, so error stays empty.
    entry.ok.store(true, std::memory_order_release);
}
#else
void Open(SdlLibrary library, Library& entry) {
    const std::string file = SdlLibraryFile(library);
    // A companion's callers also use SDL's own calls (its errors, its surfaces).
    if (library != SdlLibrary::Core && !LoadSdl(SdlLibrary::Core, &entry.error)) return;
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call. The handle is not
    // closed after success, since the table points into the library.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message when read and may return null, so it is called once and
        // checked.
        const char* why = dlerror();
        entry.error = "cannot load " + file + (why ? std::string(": ") + why : std::string());
        return;
    }
    std::string missing;
    if (!Fill(library, handle, missing)) {
        entry.error = file + ": " + missing;
        return;
    }
    entry.ok.store(true, std::memory_order_release);
}
#endif

[[noreturn]] void Fail(SdlLibrary library) {
    std::fprintf(stderr, "plateful: %s\n", Entry(library).error.c_str());
    std::exit(1);
}

}  // namespace

std::string SdlLibraryFile(SdlLibrary library) {
    const Library& entry = Entry(library);
    const char* chosen = std::getenv(entry.variable);
    // A variable set to an empty string counts as unset and gives the soname.
    return chosen && *chosen ? chosen : entry.soname;
}

bool LoadSdl(SdlLibrary library, std::string* error) {
    Library& entry = Entry(library);
    // A failed Open returns normally, so call_once counts it as done and does not retry. Threads
    // arriving meanwhile wait for it. The nested load of Core uses another entry's flag, so it
    // does not deadlock.
    std::call_once(entry.once, [&] { Open(library, entry); });
    if (!entry.ok && error) *error = entry.error;
    return entry.ok;
}

// Does not wait for an Open in progress: it gives false until the release store, and true means
// the filled slots are visible too.
bool SdlLoaded(SdlLibrary library) { return Entry(library).ok.load(std::memory_order_acquire); }

namespace {

// Loads the library on first use; a program that skipped LoadSdl and meets a missing one ends
// with its reason.
template <SdlLibrary library, typename Api>
const Api& Require(const Api& api) {
    // Each instantiation has its own static, so later calls for that library skip LoadSdl.
    static const bool loaded = LoadSdl(library);
    if (!loaded) Fail(library);
    return api;
}

}  // namespace

const SdlCoreApi& Sdl() { return Require<SdlLibrary::Core>(coreApi); }
const SdlTtfApi& Ttf() { return Require<SdlLibrary::Ttf>(ttfApi); }
const SdlImageApi& Img() { return Require<SdlLibrary::Image>(imageApi); }
const SdlMixerApi& Mix() { return Require<SdlLibrary::Mixer>(mixerApi); }

}  // namespace engine
