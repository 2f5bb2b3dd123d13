// The installed game: `cmake --install` into a fresh prefix, then moved elsewhere, still finds
// its resources beside its executable (no --resources, no environment variable) and boots; the
// environment variable still overrides them; the menu entry and its icons are where a desktop
// looks for them.
#include "TempDir.h"
#include "engine/sdl/SdlApi.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Text(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(InstallTest, AnInstalledGameFindsItsResourcesWhereverThePrefixIs) {
    TempDir root;
    const std::string prefix = root.File("usr");
    ASSERT_EQ(Shell("cmake --install '" PLATEFUL_BINARY_DIR "' --prefix '" + prefix + "' >'" + root.File("install.log") +
                  "' 2>&1"),
              0)
        << Text(root.File("install.log"));
    for (const char* file : {"bin/plateful", "bin/plateful-devserver", "share/plateful/resources/Atlas/Game.json",
                             "share/plateful/resources/Settings/PrefsCrypto.json", "share/applications/plateful.desktop"})
        EXPECT_TRUE(fs::is_regular_file(fs::path(prefix) / file)) << file;
    EXPECT_NE(Text(prefix + "/share/applications/plateful.desktop").find("Icon=plateful"), std::string::npos);
    for (int size : {64, 128, 256}) {
        const std::string icon = prefix + "/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                                 "/apps/plateful.png";
        SDL_Surface* image = engine::Img().IMG_Load(icon.c_str());
        ASSERT_NE(image, nullptr) << icon;
        EXPECT_EQ(image->w, size);
        EXPECT_EQ(image->h, size);
        engine::Sdl().SDL_FreeSurface(image);
    }

    // Moved after installing: nothing of the first prefix is remembered.
    const std::string moved = root.File("elsewhere");
    fs::rename(prefix, moved);
    const std::string data = root.File("data");
    EXPECT_EQ(Shell("cd / && env -u PLATEFUL_RESOURCES DISPLAY= WAYLAND_DISPLAY= '" + moved +
                  "/bin/plateful' --headless --frames 10 --server 127.0.0.1:9 --data-dir '" + data + "' >'" +
                  root.File("run.log") + "' 2>&1"),
              0)
        << Text(root.File("run.log"));
    EXPECT_NE(Text(data + "/plateful.log").find("resources in " + moved + "/share/plateful/resources"),
              std::string::npos)
        << Text(data + "/plateful.log");
    EXPECT_TRUE(fs::is_regular_file(data + "/prefs.db"));

    // The environment variable still wins over the installed folder.
    const std::string other = root.File("other-data");
    EXPECT_EQ(Shell("cd / && PLATEFUL_RESOURCES='" PLATEFUL_RESOURCES_DIR "' '" + moved +
                    "/bin/plateful' --headless --frames 1 --server 127.0.0.1:9 --data-dir '" + other + "' >/dev/null 2>&1"),
              0);
    EXPECT_NE(Text(other + "/plateful.log").find("resources in " PLATEFUL_RESOURCES_DIR), std::string::npos);
}

}  // namespace
