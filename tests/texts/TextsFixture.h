// A save in a temporary folder, the real resources and a silent log, for the text tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/Log.h"
#include "engine/Resources.h"
#include "engine/SystemLocale.h"
#include "flow/GameServices.h"
#include "save/SaveManager.h"

namespace textstest {

// Gives each test its own game session on a new temporary save folder, with English as the device
// language. SetUp sets the log sink, resource root and device language, which are static, before
// it builds the session; TearDown resets only the root and deletes the folder.
class TextsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        base::Log::SetSink(nullptr);
        engine::Resources::SetRoot(VANTILE_RESOURCE_DIR);
        engine::SystemLocale::SetLanguage("en_US");
        std::string pattern = std::filesystem::temp_directory_path().string() + "/vantile-texts-XXXXXX";
        // mkdtemp writes the final name over the X's, so it needs a writable buffer.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        _game = std::make_unique<GameServices>(_dir);
        _game->save.InitAt(_dir);
    }
    void TearDown() override {
        engine::Resources::SetRoot(VANTILE_RESOURCE_DIR);
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    std::string _dir;
    std::unique_ptr<GameServices> _game;
};

}  // namespace textstest
