// Named resources: object templates registered in code and text files under a resource folder.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class GameObject;
class Scene;

// A template builds a fresh, detached object subtree.
using Template = std::function<std::unique_ptr<GameObject>(Scene&)>;

class Resources {
public:
    void RegisterTemplate(const std::string& name, Template source);
    const Template* FindTemplate(const std::string& name) const;

    // Text resources come from files: NAME, NAME.json, NAME.tsv or NAME.txt under the root.
    static void SetRoot(std::string root);
    static const std::string& Root();
    static std::optional<std::string> LoadText(const std::string& name);

private:
    std::map<std::string, Template> _templates;
};

}  // namespace engine
