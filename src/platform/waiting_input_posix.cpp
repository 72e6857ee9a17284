#include "platform/waiting_input.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr std::size_t kChunk = 4096;

// The rest of a regular file from the descriptor's offset, which stays.
void read_rest(int fd, std::size_t limit, std::string& text) {
  off_t at = lseek(fd, 0, SEEK_CUR);
  if (at < 0) return;
  char chunk[kChunk];
  while (limit > 0) {
    const ssize_t got = pread(fd, chunk, limit < kChunk ? limit : kChunk, at);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    text.append(chunk, static_cast<std::size_t>(got));
    limit -= static_cast<std::size_t>(got);
    at += got;
  }
}

// What waits in a pipe or socket: each read is made only once poll() says
// that it returns at once.
void read_waiting(int fd, std::size_t limit, std::string& text) {
  char chunk[kChunk];
  while (limit > 0) {
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, 0);
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0 || (ready.revents & POLLIN) == 0) return;
    const ssize_t got = read(fd, chunk, limit < kChunk ? limit : kChunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    text.append(chunk, static_cast<std::size_t>(got));
    limit -= static_cast<std::size_t>(got);
  }
}

}  // namespace

void read_input_as_taken(std::FILE* in) { std::setvbuf(in, nullptr, _IONBF, 0); }

bool waiting_input(std::FILE* in, std::size_t limit, std::string& text) {
  const int fd = fileno(in);
  struct stat status {};
  if (fd < 0 || isatty(fd) == 1 || fstat(fd, &status) != 0) return false;
  if (S_ISREG(status.st_mode)) {
    read_rest(fd, limit, text);
    return true;
  }
  if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
    read_waiting(fd, limit, text);
    return true;
  }
  return false;
}
