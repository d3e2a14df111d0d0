// The loop of the monitor's refresh ticks (70 a second of real time), apart
// from what it plays: each round takes the keys that came, plays every tick
// that has ended since, and shows one frame. A machine too slow for 70
// frames drops frames, not time; one held up for long (a window dragged)
// lets that time go rather than race through it.
#pragma once

#include <deque>

#include "shared/machine.h"

namespace vartola::peli {

class TickLoop {
 public:
  // What the loop plays: a competition, or a throw played again.
  class Player {
   public:
    virtual ~Player() = default;
    virtual bool finished() const = 0;
    // The keys that came, each with the refresh tick it arrived in.
    virtual void TakeKeys(TickLoop& loop) = 0;
    // One refresh tick, with the keys that arrived in it.
    virtual void Tick(long long tick) = 0;
    // Draws the frame of the ticks played and shows it whole.
    virtual void Show(int frames_per_second) = 0;
  };

  explicit TickLoop(Machine& m) : m_(m) {}

  // Plays until the player is finished.
  void Run(Player& player);
  // After a pause (a screen over the game, waiting for a key): the clock
  // stood still meanwhile.
  void Resume();

 private:
  int CountFrame();

  Machine& m_;
  long long next_tick_ = 0;           // the refresh tick played next
  std::deque<double> frame_times_s_;  // when the frames of the last seconds were shown
};

}  // namespace vartola::peli
