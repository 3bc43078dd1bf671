#pragma once
// Work that must end in bounded time: run on a thread of its own and waited
// for. Work that does not end cannot be stopped, so the test program is then
// ended at once with a failure (exit code 1) and the reason on standard error:
// a loop without end fails the run instead of hanging it.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tqtest {

inline void endsWithin(std::chrono::seconds limit, const std::string& what,
                       std::function<void()> work) {
    struct Shared {
        std::mutex lock;
        std::condition_variable done;
        bool finished = false;
    };
    auto shared = std::make_shared<Shared>();
    std::thread worker([shared, work = std::move(work)] {
        work();
        const std::lock_guard<std::mutex> hold(shared->lock);
        shared->finished = true;
        shared->done.notify_all();
    });
    std::unique_lock<std::mutex> hold(shared->lock);
    if (!shared->done.wait_for(hold, limit, [&] { return shared->finished; })) {
        std::fprintf(stderr, "FAILED: %s did not end within %lld s\n", what.c_str(),
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    hold.unlock();
    worker.join();
}

}  // namespace tqtest
