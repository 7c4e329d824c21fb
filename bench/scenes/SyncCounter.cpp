/*
 * Defines fsync and fdatasync for the whole program, adds each call to one shared atomic counter,
 * then forwards it to the next definition found through dlsym.
 */
#include "SyncCounter.h"

#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<long> syncs{0};

template <class Call>
Call next(const char* name) {
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

}  // namespace

long sync_counter::count() {
    return syncs.load();
}

extern "C" int fsync(int fd) {
    static const auto real = next<int (*)(int)>("fsync");
    ++syncs;
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto real = next<int (*)(int)>("fdatasync");
    ++syncs;
    return real(fd);
}
