// A flag that asks work in progress to give up at its next check: set by a stop, a closing window or a signal.
#pragma once

#include <atomic>

namespace deckwright {

class CancelToken {
public:
    CancelToken() = default;
    CancelToken(const CancelToken&) = delete;
    CancelToken& operator=(const CancelToken&) = delete;

    // Safe from a signal handler: a lock-free atomic store.
    void cancel() noexcept { m_cancelled.store(true, std::memory_order_relaxed); }
    bool cancelled() const noexcept { return m_cancelled.load(std::memory_order_relaxed); }
    // For a token that serves one run after another.
    void reset() noexcept { m_cancelled.store(false, std::memory_order_relaxed); }

private:
    std::atomic<bool> m_cancelled{false};
    static_assert(std::atomic<bool>::is_always_lock_free);
};

// A token nobody sets, for reads that cannot be cancelled (tools, tests).
inline const CancelToken& NeverCancelled() {
    static const CancelToken token;
    return token;
}

} // namespace deckwright
