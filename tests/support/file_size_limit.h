// A limit on the size of the files this process writes, for tests of failed
// writes. Tests run as root, for whom a folder without write permission is
// still writable; a limit on the size of written files makes the write itself
// fail half-way, as a full disk would, in a folder that holds the old file.
#pragma once

#include <csignal>

#include <sys/resource.h>

namespace talvar::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &lim) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    bool active() const { return active_; }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
    bool active_ = false;
};

}  // namespace talvar::test
