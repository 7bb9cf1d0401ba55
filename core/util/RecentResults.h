#pragma once
// The last few results of a costly pure computation, found again by the inputs
// that made them. A result is shared, never changed, so that callers on
// several threads may hold it at once; the oldest result gives way when the
// list is full. A result is made once: callers that ask for it while it is
// being made wait for it and help with the parallel work of making it. Inputs
// that do not equal themselves (a not-a-number) are computed every time and
// never kept.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <tbb/collaborative_call_once.h>

namespace hlm::util {

template <class Key, class Value, std::size_t Capacity>
class RecentResults {
    static_assert(Capacity > 0);

public:
    //! The result kept for key, else make() (a Value or a shared pointer to one),
    //! kept as the most recent from the moment it is asked for.
    template <class Make>
    std::shared_ptr<const Value> get(const Key& key, const Make& make) {
        if (!(key == key)) return shared(make());
        std::shared_ptr<Slot> slot;
        {
            const std::lock_guard lock(m_mutex);
            if (const Entry* kept = find(key)) {
                slot = kept->slot;
            } else {
                if (m_entries.size() == Capacity) m_entries.pop_back();
                slot = std::make_shared<Slot>();
                m_entries.insert(m_entries.begin(), Entry{key, slot});
            }
        }
        // Outside the lock: other keys are found and made meanwhile.
        tbb::collaborative_call_once(slot->made, [&] { slot->value = shared(make()); });
        return slot->value;
    }

private:
    //! A result, made once; shared with the callers making it, so that it may give
    //! way in the list meanwhile.
    struct Slot {
        tbb::collaborative_once_flag made;
        std::shared_ptr<const Value> value;
    };
    struct Entry {
        Key key;
        std::shared_ptr<Slot> slot;
    };

    //! The entry of key moved to the front, or null. Call with the lock held.
    const Entry* find(const Key& key) {
        const auto found =
            std::find_if(m_entries.begin(), m_entries.end(), [&key](const Entry& e) { return e.key == key; });
        if (found == m_entries.end()) return nullptr;
        std::rotate(m_entries.begin(), found, found + 1);
        return &m_entries.front();
    }

    static std::shared_ptr<const Value> shared(std::shared_ptr<const Value> value) { return value; }
    static std::shared_ptr<const Value> shared(Value value) {
        return std::make_shared<const Value>(std::move(value));
    }

    std::mutex m_mutex;
    std::vector<Entry> m_entries;  // most recently used first
};

}  // namespace hlm::util
