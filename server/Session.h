#pragma once

#include <string>
#include <vector>

namespace standin {

// One logged-in connection.
struct Session {
    long long connection = 0;
    int id = 0;
    std::string playerId;
    std::vector<std::string> computers;  // computer players it asked for
    int recoverySeconds = 0;
};

}  // namespace standin
