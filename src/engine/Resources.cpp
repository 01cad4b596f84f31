// Named resources.
#include "engine/Resources.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace engine {
namespace {
// Templates live in a map per Resources object, while the text folder is one string shared by the
// whole process.
std::string& RootDir() {
    static std::string root;
    return root;
}
}  // namespace

void Resources::RegisterTemplate(const std::string& name, Template source) { _templates[name] = std::move(source); }

// The pointer leads into the map, so registering other names leaves it valid, but registering the
// same name again replaces the template it points to.
const Template* Resources::FindTemplate(const std::string& name) const {
    auto it = _templates.find(name);
    return it == _templates.end() ? nullptr : &it->second;
}

void Resources::SetRoot(std::string root) { RootDir() = std::move(root); }
const std::string& Resources::Root() { return RootDir(); }

std::optional<std::string> Resources::LoadText(const std::string& name) {
    // Resource names are ours, never a player's; still refuse anything that leaves the folder.
    if (name.find("..") != std::string::npos) return std::nullopt;
    // The first file that opens wins: "level" tries level, level.json, level.tsv, then level.txt.
    for (const char* ext : {"", ".json", ".tsv", ".txt"}) {
        std::ifstream in(RootDir() + "/" + name + ext, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

}  // namespace engine
