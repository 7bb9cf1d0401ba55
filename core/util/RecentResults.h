#pragma once
// The last few results of a costly pure computation, found again by the inputs
// that made them. A result is shared, never changed, so that callers on
// several threads may hold it at once; the oldest result gives way when the
// list is full. Inputs that do not equal themselves (a not-a-number) are
// computed every time and never kept.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace hlm::util {

template <class Key, class Value, std::size_t Capacity>
class RecentResults {
    static_assert(Capacity > 0);

public:
    //! The result kept for key, else make() (a Value or a shared pointer to one),
    //! made outside the lock and then kept as the most recent.
    template <class Make>
    std::shared_ptr<const Value> get(const Key& key, const Make& make) {
        {
            const std::lock_guard lock(m_mutex);
            if (const Entry* kept = find(key)) return kept->value;
        }
        std::shared_ptr<const Value> made = shared(make());
        if (!(key == key)) return made;
        const std::lock_guard lock(m_mutex);
        // Another thread may have made the same result meanwhile: the one kept serves.
        if (const Entry* kept = find(key)) return kept->value;
        if (m_entries.size() == Capacity) m_entries.pop_back();
        m_entries.insert(m_entries.begin(), Entry{key, made});
        return made;
    }

private:
    struct Entry {
        Key key;
        std::shared_ptr<const Value> value;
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
