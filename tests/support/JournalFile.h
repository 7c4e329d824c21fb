#pragma once

#include <string>
#include <vector>

#include "tests/support/JsonFields.h"

// The journal a run of the program writes with --journal: one JSON object a line, each naming in "what"
// the platform call it records.
class JournalFile {
  public:
    explicit JournalFile(std::string path) : path_(std::move(path)) {}

    // The entries for WHAT, whole and in the order they were written; none when there is no file yet.
    std::vector<Json> entries(const std::string& what) const;

  private:
    std::string path_;
};
