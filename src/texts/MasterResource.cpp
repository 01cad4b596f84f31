// Master table resources.
#include "texts/MasterResource.h"

#include "base/Log.h"
#include "core/rules/Define.h"
#include "engine/Resources.h"

namespace master_resource {

// Reads a master table's text and passes it to the parse function of the caller, which can use
// ReadArray, EntryName and FaultList to check it and word its faults. Each step reports by a
// returned string, where empty means success, and this function adds the label and path and logs
// the result.
std::string Load(const std::string& label, const std::string& fileName,
                 const std::function<std::string(std::string_view)>& parse) {
    const std::string name = std::string(Define::RES_MASTERS) + fileName;
    const std::string where = label + " " + engine::Resources::Root() + "/" + name;
    std::string error;
    if (auto text = engine::Resources::LoadText(name); !text) {
        error = where + ": not found (looked for " + name + ", .json, .tsv, .txt)";
    } else if (const std::string fault = parse(*text); !fault.empty()) {
        error = where + ": " + fault;
    }
    if (!error.empty()) base::Log::Error(error);
    return error;
}

std::string ReadArray(std::string_view jsonText, nlohmann::json& ary) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(jsonText.begin(), jsonText.end());
    } catch (const nlohmann::json::parse_error& e) {
        return "not valid JSON (" + ParserMessage(e.what()) + ")";
    }
    if (!doc.is_object()) return "not a JSON object";
    auto it = doc.find("ary");
    if (it == doc.end() || !it->is_array()) return "no \"ary\" array";
    // Reached only once the array is known to be there, so on a fault the caller's ary stays as it
    // was.
    ary = std::move(*it);
    return {};
}

std::string EntryName(size_t index) { return "ary[" + std::to_string(index) + "]"; }

std::string FaultList::Text() const {
    std::string message;
    for (const std::string& f : _shown) message += (message.empty() ? "" : "; ") + f;
    // Add counts past the stored limit: 7 faults give five messages and then "; and 2 more".
    if (_count > _shown.size()) message += "; and " + std::to_string(_count - _shown.size()) + " more";
    return message;
}

std::string ParserMessage(const char* what) {
    std::string message = what;
    const size_t end = message.find("] ");
    // "[json.exception.parse_error.101] parse error at..." loses everything through "] "; a
    // message without that opening is returned whole.
    if (message.rfind("[json.exception.", 0) == 0 && end != std::string::npos) message.erase(0, end + 2);
    return message;
}

}  // namespace master_resource
