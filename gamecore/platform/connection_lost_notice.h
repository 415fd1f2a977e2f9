// ConnectionLostNotice: the one message shown when a game-server request gets no answer at all.
// It shows once and stays silent until a later request gets any answer. Every game-server
// routine applies ApplyRule (the notice rule) after its request. Also the rounded ratio of the
// online lists' counters. Main thread only.
#pragma once

#include <cstdint>

namespace gamecore {

class ConnectionLostNotice {
 public:
  // Created on first use, never destroyed (Reset clears it).
  static ConnectionLostNotice& GetInstance();

  // The message was shown and no request has got an answer since.
  bool Shown = false;

  // When not shown: marks it shown and shows the message box (a missing box is a
  // MissingReferenceError).
  void Show();
  // Shown = false.
  void Reset() { Shown = false; }

  // The notice rule: response code 0 shows the notice, any other code clears it.
  static void ApplyRule(long responseCode);

  static void ResetStatic();
};

// a / b in single precision (b raised to 1 when it is <= 0), rounded to the nearest integer,
// ties to even.
std::int32_t RoundedRatio(std::int32_t a, std::int32_t b);

}  // namespace gamecore
