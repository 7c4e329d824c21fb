/*
 * Reads the journal anew on each call and passes over lines that do not parse, such as one half
 * written.
 */
#include "tests/support/JournalFile.h"

#include <fstream>

std::vector<Json> JournalFile::entries(const std::string& what) const {
    std::vector<Json> found;
    std::ifstream file(path_);
    for (std::string line; std::getline(file, line);) {
        Json entry = parseJson(line);
        if (entry && textOf(entry.get(), "what") == what) found.push_back(std::move(entry));
    }
    return found;
}
