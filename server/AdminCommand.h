// "vantile-server admin": an operator's moderation of the shared store, on the database itself.
#pragma once

#include <string>
#include <vector>

namespace server {

// "vantile-server admin --config FILE --db URL reported | hide CODE | restore CODE |
// withdraw-account ACCOUNT_ID | default-name CODE": runs only with the config file's
// VANTILE_MASTER_KEY set, prints one JSON object and answers the exit status.
int RunAdminCommand(const std::vector<std::string>& args);

}  // namespace server
