// Numbered schema changes; each storage applies the ones it has not yet recorded, in order.
#pragma once

#include <vector>

namespace store {

struct Migration {
    int version = 0;
    const char* description = "";
    std::vector<const char*> sqlite;
    std::vector<const char*> postgres;
};

const std::vector<Migration>& StoreMigrations();

}  // namespace store
