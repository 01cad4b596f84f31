// The save loader: any bytes where the save file belongs open without a memory fault (a damaged
// file is moved aside), every entry reads back, and the record parsers take any text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "base/Log.h"
#include "save/SaveFile.h"
#include "save/SaveRecordJson.h"

namespace {

// Made once and never destroyed, so the exit handler that removes the folder can still name it.
const std::string& Folder() {
    static const std::string* dir = [] {
        char tmpl[] = "/tmp/vantile-fuzz-save.XXXXXX";
        return new std::string(mkdtemp(tmpl));
    }();
    return *dir;
}

void ParseRecords(const std::string& text) {
    std::string error;
    SaveRecordJson::ParseSlotData(text, &error);
    SaveRecordJson::ParseWorldPlayData(text, &error);
    SaveRecordJson::ParseMapData(text, &error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        base::Log::SetSink({});
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return true;
    }();
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ParseRecords(bytes);

    // The same bytes as a save file.
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    const std::string path = Folder() + "/SaveFile.sqlite";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    SaveFile save;
    save.Open(path);
    for (const auto& entry : save.ReadAll()) {
        if (auto type = SaveFile::TypeFromName(entry.storedType)) {
            const auto read = save.Read(entry.key, *type);
            ParseRecords(read.value.text);
        }
    }
    save.Write("fuzz", SaveFile::Value::Int(1));
    return 0;
}
