#pragma once
// A resources folder of the test's own: tables written into it are what the config layer reads.
// Every singleton and the resource cache start fresh, and the repository's resources come back
// afterwards.
#include "TempDir.h"

#include "engine/core/Application.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

class TempResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetRegistry::ResetAll();
        engine::Resources::ClearCache();
        engine::Application::SetResourcesPath(dir_.path());
    }

    void TearDown() override {
        engine::ResetRegistry::ResetAll();
        engine::Resources::ClearCache();
        engine::Application::SetResourcesPath(PLATEFUL_RESOURCES_DIR);
    }

    // Writes resources/CSVChart/NAME.csv and forgets any cached copy.
    void WriteTable(const std::string& name, const std::string& text) { WriteResource("CSVChart/" + name + ".csv", text); }

    void WriteResource(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = std::filesystem::path(dir_.path()) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        engine::Resources::ClearCache();
    }

    const std::string& root() const { return dir_.path(); }

private:
    testing_support::TempDir dir_;
};
