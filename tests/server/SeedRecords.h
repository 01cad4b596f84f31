// Fills a server's database through the store itself before the server starts: thousands of
// stages in a second, where creates over HTTP would take many.
#pragma once

#include <string>

namespace servertest {

// `count` stages named `name`, each with a layout of its own; answers the last one's object id
// (empty when the store failed).
std::string SeedStages(const std::string& url, int count, const std::string& name);

}  // namespace servertest
