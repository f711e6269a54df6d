/*
 * Hands keys from the benchmark thread to the program thread and times them there. ReadKey takes
 * one queued key, types it on the terminal and lets the real source read it. The mutex guards the
 * queue and both lists of times, and one condition variable signals both directions.
 */
#include "timed_keys.h"

#include <chrono>

namespace tarnwick::bench {
namespace {

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

}  // namespace

void TimedKeys::TypeAndWait(std::string_view keys) {
  std::unique_lock lock(mutex_);
  queued_.insert(queued_.end(), keys.begin(), keys.end());
  changed_.notify_all();
  // An empty queue is not enough: the last key may be taken but not yet dealt with.
  changed_.wait(lock, [this] { return queued_.empty() && waiting_; });
}

void TimedKeys::TypeLast(std::string_view keys) {
  std::lock_guard lock(mutex_);
  queued_.insert(queued_.end(), keys.begin(), keys.end());
  changed_.notify_all();
}

std::vector<double> TimedKeys::KeyToFrame() const {
  std::lock_guard lock(mutex_);
  std::vector<double> times;
  // Four keys read give three times, as the fourth frame is drawn by a fifth read.
  for (std::size_t key = 0; key < processing_.size() && key + 1 < read_and_draw_.size(); ++key) {
    times.push_back(processing_[key] + read_and_draw_[key + 1]);
  }
  return times;
}

std::uint8_t TimedKeys::ReadKey(const TextScreen& screen) {
  const Clock::time_point asked = Clock::now();
  char key = 0;
  {
    std::unique_lock lock(mutex_);
    if (delivered_) processing_.push_back(Seconds(asked - *delivered_));
    waiting_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !queued_.empty(); });
    key = queued_.front();
    queued_.pop_front();
    waiting_ = false;
  }
  terminal_.Drain();
  terminal_.Type(std::string_view(&key, 1));
  terminal_.WaitUntilTyped();
  // Started only now, so waiting for the queue and the terminal is not counted.
  const Clock::time_point start = Clock::now();
  const std::uint8_t code = terminal_keys_->ReadKey(screen);
  const Clock::time_point now = Clock::now();
  delivered_ = now;
  std::lock_guard lock(mutex_);
  read_and_draw_.push_back(Seconds(now - start));
  return code;
}

}  // namespace tarnwick::bench
