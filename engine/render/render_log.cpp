// The render log's lists (a long run keeps its latest 2048 to 4096 camera renders).
#include "engine/render/render_log.h"

#include "engine/core/time.h"

namespace engine {
namespace {

// Sorts recorded commands by whether a camera is being rendered. Between BeginCamera and
// EndCamera, Add appends to the newest camera record and stamps the pass last given to
// SetCurrentPass; otherwise the command goes to the outside list with pass -1. Resource events
// have their own list, stamped with the frame.
struct Log {
  std::vector<CameraRenderRecord> cameras;
  std::vector<RenderCommand> outside;
  std::vector<RenderResourceEvent> resources;
  bool inCamera = false;
  int pass = -1;
};

Log& State() {
  static Log log;
  return log;
}

}  // namespace

const std::vector<CameraRenderRecord>& RenderLog::Cameras() { return State().cameras; }
const std::vector<RenderCommand>& RenderLog::Outside() { return State().outside; }
const std::vector<RenderResourceEvent>& RenderLog::Resources() { return State().resources; }

// The pointer leads into the vector, so it mustn't be kept past the next BeginCamera, which may
// move or erase records.
CameraRenderRecord* RenderLog::Current() { return State().inCamera ? &State().cameras.back() : nullptr; }

CameraRenderRecord& RenderLog::BeginCamera(CameraRenderRecord record) {
  // A long run keeps its most recent camera renders only.
  constexpr std::size_t kKept = 4096;
  auto& cameras = State().cameras;
  // At 4096 records the oldest 2048 go in one step, so the costly shift happens only once per 2048
  // renders.
  if (cameras.size() >= kKept) cameras.erase(cameras.begin(), cameras.begin() + kKept / 2);
  State().cameras.push_back(std::move(record));
  State().inCamera = true;
  return State().cameras.back();
}

void RenderLog::EndCamera() {
  State().inCamera = false;
  // Keeps the last pass number from carrying over to the next camera's commands.
  State().pass = -1;
}

void RenderLog::SetCurrentPass(int pass) { State().pass = pass; }

void RenderLog::Add(RenderCommand command) {
  command.pass = State().inCamera ? State().pass : -1;
  if (CameraRenderRecord* record = Current()) {
    record->commands.push_back(std::move(command));
  } else {
    State().outside.push_back(std::move(command));
  }
}

void RenderLog::AddResource(RenderResourceEvent event) {
  event.frame = Time::FrameCount();
  State().resources.push_back(std::move(event));
}

void RenderLog::Reset() { State() = Log{}; }

}  // namespace engine
