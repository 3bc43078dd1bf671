#pragma once
// Progress of long commands on the standard error: a command that has run
// longer than a delay is announced with what it is doing, again at an
// interval while it runs and whenever it says it moved on, and its time is
// given when it ends. Commands shorter than the delay print nothing. A
// thread of its own watches the clock; it only ever writes to the stream.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace dozuv {

class HostProgress {
public:
    explicit HostProgress(std::ostream& stream);
    HostProgress(const HostProgress&) = delete;
    HostProgress& operator=(const HostProgress&) = delete;
    ~HostProgress();

    void setTimes(std::chrono::milliseconds delay, std::chrono::milliseconds interval);
    // A command starts (its name as typed) and ends.
    void begin(const std::wstring& command);
    void end();
    // What the running command does now ("triangulating 1000000 points").
    void phase(const std::wstring& what);
    // How far the phase is (shown with the next report; nothing printed now).
    void step(long long done, long long total);

private:
    using Clock = std::chrono::steady_clock;
    void watch();
    void report(const char* state);  // with the mutex held

    std::ostream& m_stream;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_stop = false;
    bool m_running = false;
    bool m_announced = false;
    std::chrono::milliseconds m_delay{2000};
    std::chrono::milliseconds m_interval{10000};
    std::wstring m_command;
    std::wstring m_phase;
    long long m_done = 0, m_total = 0;
    Clock::time_point m_started;
    Clock::time_point m_reported;
};

}  // namespace dozuv
