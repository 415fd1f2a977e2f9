// ObjectiveBase: one objective of the running level, as the registry holds it. Stand-in: the
// title and text every objective gives; the row, completion and the objective kinds come with
// the economy's own work.
#pragma once

#include <string>

namespace gamecore {

class ObjectiveBase {
 public:
  virtual ~ObjectiveBase() = default;
  virtual std::string GetTitle() const = 0;
  virtual std::string GetText() const = 0;
};

}  // namespace gamecore
