#pragma once

#include <streambuf>

// A standard descriptor of a POSIX system as a stream buffer, used in one
// direction. A descriptor left non-blocking by whoever started the program
// is waited on: "nothing yet" is neither the end of the input nor a failed
// write.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }

  // The error number of the last write that failed; 0 while none has.
  int error() const { return error_; }

 protected:
  int_type underflow() override;
  int_type overflow(int_type c) override;
  // What cannot be written is dropped, and the stream fails from then on.
  int sync() override;

 private:
  bool WaitAgain(short events) const;

  int fd_;
  int error_ = 0;
  // A page. A larger one was no faster, only more memory resident once a
  // long input had been piped through it.
  char buffer_[4096];
};
