// Running a process out of file descriptors, for tests of servers that must
// outlive it: the limit is lowered to a few above what is open, connections
// are opened until none more can be, and everything is undone on leaving.
#pragma once

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

namespace testsupport {

// The sanitizers check memory through a pipe of their own, so a process out
// of descriptors makes them report faults that are not there: tests that run
// the process out skip themselves in such builds.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizerNeedsDescriptors = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
inline constexpr bool kSanitizerNeedsDescriptors = true;
#else
inline constexpr bool kSanitizerNeedsDescriptors = false;
#endif
#else
inline constexpr bool kSanitizerNeedsDescriptors = false;
#endif

// A TCP connection to 127.0.0.1:port; -1 when none can be made.
inline int connectLoopback(uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

class DescriptorSqueeze {
 public:
  // Leaves `spare` descriptors free.
  explicit DescriptorSqueeze(int spare) {
    getrlimit(RLIMIT_NOFILE, &old_);
    rlimit low = old_;
    low.rlim_cur = static_cast<rlim_t>(openCount() + spare);
    ok_ = setrlimit(RLIMIT_NOFILE, &low) == 0;
  }
  ~DescriptorSqueeze() {
    release();
    setrlimit(RLIMIT_NOFILE, &old_);
  }
  DescriptorSqueeze(const DescriptorSqueeze&) = delete;
  DescriptorSqueeze& operator=(const DescriptorSqueeze&) = delete;

  bool ok() const { return ok_; }
  // Connects to 127.0.0.1:port until socket() or connect() fails, at most
  // `max` times; the number of connections made.
  int flood(uint16_t port, int max) {
    for (int i = 0; i < max; ++i) {
      int fd = connectLoopback(port);
      if (fd < 0) break;
      fds_.push_back(fd);
    }
    return static_cast<int>(fds_.size());
  }
  // Closes the connections (the limit stays low).
  void release() {
    for (int fd : fds_) ::close(fd);
    fds_.clear();
  }

  static int openCount() {
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
      while (::readdir(d)) ++n;
      ::closedir(d);
      n -= 3;  // ".", ".." and the folder's own descriptor
    }
    return n;
  }

 private:
  rlimit old_{};
  bool ok_ = false;
  std::vector<int> fds_;
};

}  // namespace testsupport
