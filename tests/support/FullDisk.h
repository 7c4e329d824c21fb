#pragma once

#include <signal.h>
#include <sys/resource.h>

// While one lives, this process can write no file past LIMIT bytes: writes beyond fail as they would on a
// full disk (with EFBIG in place of ENOSPC), without filling a real one.
class FullDisk {
  public:
    explicit FullDisk(rlim_t limit = 8) {
        getrlimit(RLIMIT_FSIZE, &before_);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit capped = before_;
        capped.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before_);
        signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit before_{};
    sighandler_t previousHandler_ = SIG_DFL;
};
