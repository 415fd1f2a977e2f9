// The game's one general worker thread and its way back to the main thread: callbacks queued
// from any thread run one at a time on the worker, or on the main thread at the next frame.
//
// The worker runs queued callbacks back to back and sleeps 32 ms whenever its queue is empty
// (so new work waits up to 32 ms). It honours the stop request only when its queue is empty, so
// callbacks queued before the quit still run; at application quit the worker is then joined. A background callback that throws
// is reported on the main thread as an Exception log and the worker goes on with the next one.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/jobs/concurrent_queue.h"

namespace gamecore {

class ThreadDispatcher : public engine::Component {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* kWorkerThreadName = "TW Dispatcher";
  static constexpr std::chrono::milliseconds kIdleSleep{32};

  // The last dispatcher that woke (absent before the first, and once it is destroyed).
  static engine::Ref<ThreadDispatcher> Instance();

  // Any thread. The callback is kept as given until it has run.
  void EnqueueBackground(Callback callback);
  void EnqueueMain(Callback callback);

  // The application-quit message: asks the worker to stop, lets it finish the callbacks
  // already queued, and joins it. A dispatcher whose worker ended gets no new one.
  void Stop();

  bool IsStopRequested() const { return StopRequested.load(); }
  // A worker was started and has not been joined yet.
  bool HasWorker() const { return WorkerThread.joinable(); }

  static void Reset();

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override { Stop(); }
  // Without a quit (the runtime torn down), the worker is stopped and joined the same way.
  void OnDestroy() override { Stop(); }

 private:
  void WorkerLoop();
  void RunBackground(Callback& callback);
  void ReportFailures();

  std::thread WorkerThread;
  std::atomic<bool> StopRequested{false};
  engine::ConcurrentQueue<Callback> BackgroundQueue;
  engine::ConcurrentQueue<Callback> MainThreadQueue;
  // Texts of background callbacks that threw, logged on the main thread so that the log
  // stream (and with it the error reporter) sees them.
  engine::ConcurrentQueue<std::string> failures_;
};

}  // namespace gamecore
