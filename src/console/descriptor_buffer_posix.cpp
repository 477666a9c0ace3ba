/*
 * Backs one standard descriptor with a one-page buffer: underflow refills the read area from it,
 * and overflow and sync drain the write area into it. Reads and writes that find the descriptor
 * not ready poll until it is, and interrupted calls are retried.
 */
#include "console/descriptor_buffer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

DescriptorBuffer::int_type DescriptorBuffer::underflow() {
  for (;;) {
    const ssize_t got = read(fd_, buffer_, sizeof buffer_);
    if (got > 0) {
      setg(buffer_, buffer_, buffer_ + got);
      return traits_type::to_int_type(buffer_[0]);
    }
    // A read of 0 bytes is the end of the input, and any other failed read ends it as well.
    if (got == 0 || !WaitAgain(POLLIN)) {
      return traits_type::eof();
    }
  }
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
  if (sync() != 0) {
    return traits_type::eof();
  }
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    // Sync has just emptied the write area, so the character always fits.
    sputc(traits_type::to_char_type(c));
  }
  return traits_type::not_eof(c);
}

int DescriptorBuffer::sync() {
  const char* next = pbase();
  bool failed = false;
  while (next < pptr() && !failed) {
    const ssize_t put = write(fd_, next, static_cast<std::size_t>(pptr() - next));
    if (put > 0) {
      next += put;
    } else if (!WaitAgain(POLLOUT)) {
      failed = true;
      // A write that returns 0 sets no errno, so EIO is recorded for it.
      error_ = put == 0 ? EIO : errno;
    }
  }
  // The write area is emptied even after a failure, which drops the rest.
  setp(buffer_, buffer_ + sizeof buffer_);
  return failed ? -1 : 0;
}

// After a call that did nothing: whether to try again, once the descriptor
// is ready if it was only not ready yet.
bool DescriptorBuffer::WaitAgain(short events) const {
  if (errno == EINTR) {
    return true;
  }
  if (errno != EAGAIN && errno != EWOULDBLOCK) {
    return false;
  }
  pollfd ready{fd_, events, 0};
  // Waits with no time limit, and an interrupted poll still tries again.
  return poll(&ready, 1, -1) >= 0 || errno == EINTR;
}
