// The window's busy state: a count held by the long operations (a rename run, a folder add), so one ending
// never ends another's.
#pragma once

#include <functional>

namespace deckwright {

class BusyState {
public:
    // Holds the window busy for as long as it lives.
    class Hold {
    public:
        explicit Hold(BusyState& state) : m_state(&state) { m_state->change(+1); }
        ~Hold() {
            if (m_state)
                m_state->change(-1);
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        BusyState* m_state;
    };

    bool busy() const { return m_count > 0; }
    // Told when the window becomes busy or idle (it shows the wait pointer meanwhile).
    void setOnChange(std::function<void(bool busy)> onChange) { m_onChange = std::move(onChange); }

private:
    void change(int delta) {
        bool was = busy();
        m_count += delta;
        if (was != busy() && m_onChange)
            m_onChange(busy());
    }

    int m_count = 0;
    std::function<void(bool)> m_onChange;
};

} // namespace deckwright
