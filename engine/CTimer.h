// The play clock: runs while the player is active and stops by itself after
// more than five seconds without activity, when the window loses the focus
// and when the statistics show.  Each running stretch is added, in whole
// seconds, to the current player's time for the deal in progress.
#pragma once

#include <cstdint>

class CTimer {
 public:
  CTimer();
  ~CTimer();

  // A note of activity: starts the clock (and opens a stretch) when stopped.
  void Start();
  // Ends the current stretch and adds it to the player's deal time.
  void Stop();
  // The 50 ms tick: stops the clock after more than five idle seconds.
  void Idle();
  // Marks the clock running without opening a new stretch.
  void Reset();
  uint8_t IsRunning() const { return running; }

  uint32_t GetLastActivity() const { return lastActivity; }

 private:
  uint8_t running = 0;
  uint32_t lastActivity = 0;
};

// The one play clock.
extern CTimer gGameTimer;
