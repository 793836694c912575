// A time limit inside a test, for what must never wait (a FIFO opened for reading or writing
// waits for its other end forever): past the limit the program ends at once with a message, so
// that a regression fails the run instead of hanging it, also when the test program is run by
// hand. ctest's TIMEOUT on every test is the limit of last resort.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

class HangWatchdog
{
public:
    explicit HangWatchdog(std::chrono::seconds limit = std::chrono::seconds(30))
        : m_thread([this, limit] {
            std::unique_lock lock(m_mutex);
            if (!m_finished.wait_for(lock, limit, [this] { return m_done; })) {
                std::fputs("HangWatchdog: the test did not finish in time (it hangs)\n", stderr);
                std::_Exit(EXIT_FAILURE);
            }
        })
    {}

    ~HangWatchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_finished.notify_one();
        m_thread.join();
    }

    HangWatchdog(const HangWatchdog &) = delete;
    HangWatchdog &operator=(const HangWatchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::thread m_thread; // last: it starts once the members it waits on exist
};
