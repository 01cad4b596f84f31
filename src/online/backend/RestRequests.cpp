// Paths and answers of the record protocol.
#include "online/backend/RestRequests.h"

namespace online::rest {

using nlohmann::json;

// Builds the request paths of the record protocol and reads its answers, without I/O or shared
// state. The path functions pass names and text values through Encode and join them with literal
// separators, so a slash in a class name cannot start a new segment. AnswerError reads answers
// outside 2xx; QueryAnswer and FunctionAnswer wrap a caller's callbacks in one that takes the
// whole body, checks its shape and then calls success or error.
std::string Encode(const std::string& s) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that c >> 4 stays within 0 to 15 for bytes above 127 too: あ (E3 81 82) becomes
    // %E3%81%82.
    for (unsigned char c : s) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 15]);
        }
    }
    return out;
}

std::string ClassPath(const std::string& mountPath, const std::string& className) {
    return mountPath + "/classes/" + Encode(className);
}

std::string RecordPath(const std::string& mountPath, const std::string& className, const std::string& objectId) {
    return ClassPath(mountPath, className) + "/" + Encode(objectId);
}

std::string FindPath(const std::string& mountPath, const BackendQuery& query) {
    std::string path = ClassPath(mountPath, query.className) + "?where=" + Encode(query.where.dump());
    if (!query.order.empty()) path += "&order=" + Encode(query.order);
    // Tests whether a limit is set, so a limit of 0 is still sent.
    if (query.limit) path += "&limit=" + std::to_string(*query.limit);
    if (query.skip) path += "&skip=" + std::to_string(*query.skip);
    if (query.count) path += "&count=1";
    return path;
}

std::string FunctionPath(const std::string& mountPath, const std::string& function) {
    return mountPath + "/functions/" + Encode(function);
}

BackendError AnswerError(int status, const json& body) {
    if (!body.is_object()) {
        return {BackendErrorCode::CONNECTION_FAILED, "no record server answered (HTTP " + std::to_string(status) + ")"};
    }
    // Each default is replaced on its own: a 400 with only {"error": "bad"} keeps OTHER_CAUSE and
    // takes the message "bad".
    BackendError e{BackendErrorCode::OTHER_CAUSE, "HTTP " + std::to_string(status)};
    if (body.contains("code") && body["code"].is_number_integer()) e.code = body["code"].get<int>();
    if (body.contains("error") && body["error"].is_string()) e.message = body["error"].get<std::string>();
    return e;
}

Backend::RecordCallback QueryAnswer(Backend::QueryCallback success, Backend::ErrorCallback error) {
    return [success = std::move(success), error = std::move(error)](const json& body) {
        // An answer without a results array is reported as an error, not as an empty list.
        if (!body.contains("results") || !body["results"].is_array()) {
            if (error) error({BackendErrorCode::OTHER_CAUSE, "the backend's answer has no results"});
            return;
        }
        BackendQueryResult out;
        for (const auto& r : body["results"]) out.results.push_back(r);
        if (body.contains("count") && body["count"].is_number_integer()) out.count = body["count"].get<int64_t>();
        if (success) success(out);
    };
}

Backend::RecordCallback FunctionAnswer(Backend::RecordCallback success, Backend::ErrorCallback error) {
    return [success = std::move(success), error = std::move(error)](const json& body) {
        // Only the key must exist; a result of null still counts as success.
        if (!body.contains("result")) {
            if (error) error({BackendErrorCode::OTHER_CAUSE, "the backend's answer has no result"});
            return;
        }
        if (success) success(body["result"]);
    };
}

}  // namespace online::rest
