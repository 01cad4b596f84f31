// The request paths and the query answer of the record protocol, shared by every HTTP client of it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "online/backend/Backend.h"

namespace online::rest {

// Percent-encodes all but the unreserved characters, for path segments and query values alike.
std::string Encode(const std::string& s);
std::string ClassPath(const std::string& mountPath, const std::string& className);
std::string RecordPath(const std::string& mountPath, const std::string& className, const std::string& objectId);
std::string FindPath(const std::string& mountPath, const BackendQuery& query);
std::string FunctionPath(const std::string& mountPath, const std::string& function);
// The error of an answer outside 2xx. A body that is not a JSON object came from something other
// than a record server (a plain web host, a proxy's page): that counts as not reaching one.
BackendError AnswerError(int status, const nlohmann::json& body);
// Turns a query's answer body into the success or error callback.
Backend::RecordCallback QueryAnswer(Backend::QueryCallback success, Backend::ErrorCallback error);
// Turns a function's answer body {"result": ...} into the success (given the result) or error callback.
Backend::RecordCallback FunctionAnswer(Backend::RecordCallback success, Backend::ErrorCallback error);

}  // namespace online::rest
