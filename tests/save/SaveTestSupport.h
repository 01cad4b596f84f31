// Shared set-up for save tests: a fresh temporary data folder and a log recorder.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/Resources.h"
#include "engine/SystemLocale.h"
#include "flow/GameServices.h"
#include "save/SaveFile.h"
#include "save/SaveManager.h"

namespace savetest {

inline std::string MakeTempDir() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/vantile-save-XXXXXX";
    char* dir = ::mkdtemp(pattern.data());
    EXPECT_NE(dir, nullptr);
    return pattern;
}

inline bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Each test gets its own folder and a store loaded from it; the log is recorded.
class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(VANTILE_RESOURCE_DIR);
        engine::SystemLocale::SetLanguage("en_US.UTF-8");
        base::Log::SetSink([this](base::LogLevel, std::string_view m) { log.emplace_back(m); });
        dir = MakeTempDir();
        path = dir + "/" + SaveManager::SAVE_FILE_NAME;
        game = std::make_unique<GameServices>(dir, 12345);
    }
    void TearDown() override {
        base::Log::SetSink(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    SaveManager& Load() {
        game->save.InitAt(dir);
        return game->save;
    }

    // Reads what the file itself holds, through a second connection.
    SaveFile::ReadResult Stored(const std::string& key, SaveFile::TYPE type) {
        SaveFile file;
        EXPECT_TRUE(file.Open(path).ok());
        return file.Read(key, type);
    }

    void Store(const std::string& key, const SaveFile::Value& value) {
        SaveFile file;
        ASSERT_TRUE(file.Open(path).ok());
        ASSERT_EQ(file.Write(key, value), "");
    }

    static std::string ReadBytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Runs SQL on the file directly, as another program might.
    void Exec(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // Closes the save, so its last connection folds the WAL back into the file.
    void CloseSave() { game->save.InitAt(dir + "/elsewhere"); }

    bool LogMentions(const std::string& text) const {
        for (const std::string& line : log) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::string dir;
    std::string path;
    // The player's state around the store under test (the texts give its default language).
    std::unique_ptr<GameServices> game;
    std::vector<std::string> log;
};

}  // namespace savetest
