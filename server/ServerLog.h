#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

namespace standin {

// The server's record of what it did. With a file, every frame in and out becomes one JSON line
// {"t":...,"dir":"in"|"out","conn":N,"code":N,"json":{...}} and every event (a dropped frame, a closed
// connection) one {"t":...,"event":...,"conn":N} line; t is monotonic seconds since the start. Session ids,
// signatures and keys never reach it: those members are taken out of every object before it is written.
class ServerLog {
  public:
    ServerLog(const std::string& path, bool eventsToStandardError);
    ~ServerLog();
    ServerLog(const ServerLog&) = delete;
    ServerLog& operator=(const ServerLog&) = delete;

    bool failed() const { return failed_; }

    void frameIn(long long connection, int code, std::string_view json);
    void frameOut(long long connection, bool reply, int type, int result, std::string_view json);
    void event(long long connection, std::string_view what);

  private:
    double now() const;
    void writeLine(const std::string& line);

    std::FILE* file_ = nullptr;
    bool failed_ = false;
    bool toStandardError_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace standin
