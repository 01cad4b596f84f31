// Copies of a SQLite store: a backup taken while a server writes to it, and its restore.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace server {

// "vantile-server backup --db sqlite:PATH --to FILE" and "vantile-server restore --db sqlite:PATH
// --from FILE": answers the exit status, having printed one JSON line or an error.
int RunBackupCommand(const std::vector<std::string>& args);
int RunRestoreCommand(const std::vector<std::string>& args);

// One consistent snapshot of the live store at `storePath` into `toFile`, written beside it and
// moved into place only once it is complete and on disk. Answers the error, if any.
std::optional<std::string> BackupSqliteStore(const std::string& storePath, const std::string& toFile);
// Puts the backup `fromFile` in place as the store at `storePath` (with its server stopped); a
// store already there is kept beside it as PATH.before-restore. Answers the error, if any.
std::optional<std::string> RestoreSqliteStore(const std::string& fromFile, const std::string& storePath);

}  // namespace server
