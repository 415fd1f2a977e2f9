// Which thread is the engine's main thread, and the guard that main-thread-only calls use.
#pragma once

namespace engine {

// The thread that created the current runtime (or first asked, before any runtime exists).
bool IsMainThread();
// Makes the calling thread the main thread.
void SetMainThreadToCurrent();
// Logs an error naming the operation and returns false when called off the main thread.
bool RequireMainThread(const char* operation);

}  // namespace engine
