/*
 * Runs a save export or import from the command line as a straight sequence: set the resources and
 * data folder, let SaveTransfer do the work, then end through one of two closers. Both closers log
 * the outcome, close the log file, print a line and hand back the exit status. The paths must be
 * set first, because the transfer reads its key settings through them.
 */
#include "game/app/boot/SaveCommands.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/analytics/KbPlayerPrefsUtils.h"
#include "game/persistence/SaveTransfer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// The data folder and resources as the game would use them (the key settings may be overridden
// in the data folder). The log goes to the folder's file only: the player sees one line.
std::string Prepare(const GameAppOptions& options) {
    if (!options.resourcesDir.empty()) engine::Application::SetResourcesPath(options.resourcesDir);
    const std::string dataDir = options.dataDir.empty() ? engine::Application::DefaultDataPath() : options.dataDir;
    engine::Application::SetPersistentDataPath(dataDir);
    engine::Log::SetConsoleEnabled(false);
    std::error_code ec;
    // The error_code overload answers false instead of throwing, so a data folder that does not
    // exist yet only means that no log file is opened here.
    if (std::filesystem::is_directory(dataDir, ec)) engine::Log::OpenFile(dataDir);
    return dataDir;
}

int Refuse(const std::string& what, const std::string& problem) {
    engine::Log::Error(what + ": " + problem);
    engine::Log::CloseFile();
    std::fprintf(stderr, "plateful: %s: %s\n", what.c_str(), problem.c_str());
    return 1;
}

int Done(const std::string& line) {
    engine::Log::Info(line);
    engine::Log::CloseFile();
    std::printf("%s\n", line.c_str());
    return 0;
}

}  // namespace

int SaveCommands::Export(const GameAppOptions& options, const std::string& file) {
    const std::string dataDir = Prepare(options);
    std::string problem;
    if (!SaveTransfer::Export(dataDir, file, problem)) return Refuse("cannot export the save to " + file, problem);
    return Done("exported the save of " + dataDir + " to " + file);
}

int SaveCommands::Import(const GameAppOptions& options, const std::string& file) {
    const std::string dataDir = Prepare(options);
    std::string kept, problem;
    // The predicate tells the transfer which keys belong to the analytics helper. On success
    // `kept` stays empty if no earlier save was set aside, and the closing line then leaves out
    // that part.
    if (!SaveTransfer::Import(dataDir, file, KibanaEvent::KbPlayerPrefsUtils::IsOwnKey, kept, problem))
        return Refuse("cannot import " + file, problem + "; the current save is unchanged");
    engine::Log::OpenFile(dataDir);  // the folder may be new
    return Done("imported the save " + file + " into " + dataDir +
                (kept.empty() ? std::string() : "; the save it replaced is kept at " + kept));
}
