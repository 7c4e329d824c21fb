/*
 * Prints one tagged line to stderr, bounded by the view's length.
 */
#include "net/NetLog.h"

#include <cstdio>

namespace Pawnloom {

void NetLog::write(std::string_view line) {
    std::fprintf(stderr, "[net] %.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace Pawnloom
