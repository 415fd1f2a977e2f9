// ObjectiveBase: the contract every objective of the running level keeps. Stand-in: only the
// type, so objectives can be made and registered; their texts, progress and HUD rows come with
// the economy's own work.
#pragma once

namespace gamecore {

class ObjectiveBase {
 public:
  virtual ~ObjectiveBase() = default;
};

}  // namespace gamecore
