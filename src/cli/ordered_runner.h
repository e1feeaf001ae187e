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

// work(i) runs on a worker thread; consume(i, result) runs in index order, on one thread at a time: the
// worker that completes the next result in line hands over that result and every ready one after it, so
// that no thread sits waiting for the next result and no result changes threads (each hand-off between
// threads costs two context switches, as much as reading a small file). At most `window` results wait ahead
// of the consumer. consume returning false stops the run. An exception thrown by work(i) becomes
// failed(i, what) as that item's result, so that one item's failure never ends the process; one thrown by
// consume ends the run and is thrown again on the calling thread.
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
    std::condition_variable roomMade;
    std::vector<std::optional<R>> results(count);
    std::size_t next = 0, consumed = 0;
    bool consuming = false, stop = false;
    std::exception_ptr consumeError;
    const std::size_t window = 2 * static_cast<std::size_t>(jobs);

    // With the lock held: hands over results in order for as long as the next one is ready.
    auto handOver = [&](std::unique_lock<std::mutex>& lock) {
        consuming = true;
        while (!stop && consumed < count && results[consumed]) {
            const std::size_t i = consumed;
            R result = std::move(*results[i]);
            results[i].reset();
            lock.unlock();
            bool go = false;
            try {
                go = consume(i, result);
            } catch (...) {
                lock.lock();
                consumeError = std::current_exception();
                stop = true;
                break;
            }
            lock.lock();
            consumed = i + 1;
            stop = stop || !go;
            roomMade.notify_all();
        }
        consuming = false;
        if (stop)
            roomMade.notify_all();
    };
    auto worker = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            roomMade.wait(lock, [&] { return stop || next >= count || next < consumed + window; });
            if (stop || next >= count)
                return;
            const std::size_t i = next++;
            lock.unlock();
            R result = attempt(i);
            lock.lock();
            results[i] = std::move(result);
            // Whoever is consuming will come to this result; otherwise this thread takes the turn.
            if (!consuming)
                handOver(lock);
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs; ++t)
        threads.emplace_back(worker);
    for (auto& t : threads)
        t.join();
    if (consumeError)
        std::rethrow_exception(consumeError);
}

} // namespace deckwright
