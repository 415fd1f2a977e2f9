// The worker thread and the main-thread queue.
#include "gamecore/foundation/thread_dispatcher.h"

#include <pthread.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"

namespace gamecore {
namespace {
engine::Ref<ThreadDispatcher>& InstanceSlot() {
  static engine::Ref<ThreadDispatcher> instance;
  return instance;
}
}  // namespace

engine::Ref<ThreadDispatcher> ThreadDispatcher::Instance() { return InstanceSlot(); }

void ThreadDispatcher::Reset() { InstanceSlot().Reset(); }

void ThreadDispatcher::Awake() {
  InstanceSlot() = this;
  StopRequested.store(false);
  WorkerThread = std::thread([this] { WorkerLoop(); });
  pthread_setname_np(WorkerThread.native_handle(), kWorkerThreadName);
  engine::SceneManager::DontDestroyOnLoad(&GetGameObject());
}

void ThreadDispatcher::EnqueueBackground(Callback callback) { BackgroundQueue.push(std::move(callback)); }

void ThreadDispatcher::EnqueueMain(Callback callback) { MainThreadQueue.push(std::move(callback)); }

void ThreadDispatcher::WorkerLoop() {
  // The stop request is honoured only with an empty queue, so work queued before the quit
  // (saves among it) is never dropped, even when it arrived during the last idle sleep.
  for (;;) {
    Callback callback;
    if (BackgroundQueue.try_pop(callback)) {
      RunBackground(callback);
      continue;
    }
    if (StopRequested.load()) return;
    std::this_thread::sleep_for(kIdleSleep);
  }
}

void ThreadDispatcher::RunBackground(Callback& callback) {
  try {
    if (callback) callback();
  } catch (...) {
    // One failing callback must not end the worker: later ones (saves among them) still run.
    failures_.push(engine::DescribeException(std::current_exception()));
  }
  callback = nullptr;
}

void ThreadDispatcher::ReportFailures() {
  std::string failure;
  while (failures_.try_pop(failure)) {
    engine::Debug::LogMessageOfType(engine::LogType::Exception,
                                    "ThreadDispatcher: a background callback failed: " + failure,
                                    this);
  }
}

void ThreadDispatcher::Update() {
  ReportFailures();
  Callback callback;
  while (MainThreadQueue.try_pop(callback)) {
    Callback running = std::move(callback);
    callback = nullptr;
    running();
  }
}

void ThreadDispatcher::Stop() {
  StopRequested.store(true);
  if (WorkerThread.joinable() && WorkerThread.get_id() != std::this_thread::get_id()) {
    WorkerThread.join();
    ReportFailures();
  }
}

}  // namespace gamecore
