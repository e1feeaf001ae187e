// Runs work items on several threads while handing their results over strictly in order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace deckwright {

// work(i) runs on a worker thread; consume(i, result) runs on the calling thread in index order.
// At most `window` results wait ahead of the consumer. consume returning false stops the run.
// An exception thrown by work(i) becomes failed(i, what) as that item's result, so that one item's
// failure never ends the process.
template <class R>
void RunOrdered(std::size_t count, unsigned jobs, const std::function<R(std::size_t)>& work,
                const std::function<bool(std::size_t, R&)>& consume,
                const std::function<R(std::size_t, const std::string&)>& failed) {
    auto attempt = [&](std::size_t i) -> R {
        try {
            return work(i);
        } catch (const std::exception& e) {
            return failed(i, e.what());
        } catch (...) {
            return failed(i, "Unknown failure");
        }
    };
    if (jobs <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            R result = attempt(i);
            if (!consume(i, result))
                return;
        }
        return;
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::optional<R>> results(count);
    std::size_t next = 0, consumed = 0;
    bool stop = false;
    const std::size_t window = 2 * static_cast<std::size_t>(jobs);

    auto worker = [&] {
        for (;;) {
            std::size_t i;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stop || next >= count || next < consumed + window; });
                if (stop || next >= count)
                    return;
                i = next++;
            }
            R result = attempt(i);
            {
                std::lock_guard lock(mutex);
                results[i] = std::move(result);
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs; ++t)
        threads.emplace_back(worker);
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<R> result;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return results[i].has_value(); });
            result = std::move(results[i]);
            results[i].reset();
        }
        bool go = consume(i, *result);
        {
            std::lock_guard lock(mutex);
            consumed = i + 1;
            if (!go)
                stop = true;
        }
        changed.notify_all();
        if (!go)
            break;
    }
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    changed.notify_all();
    for (auto& t : threads)
        t.join();
}

} // namespace deckwright
