#pragma once
// An immutable value shared by many records instead of copied into each (the
// optimizer's candidates of one sweep all carry the same material verdict).
// Compares by value, so sharing never changes equality.
#include <memory>
#include <utility>

namespace hlm::util {

template <typename T>
class SharedValue {
public:
    SharedValue() = default;
    SharedValue(T value) : m_value(std::make_shared<const T>(std::move(value))) {}

    const T& get() const {
        static const T empty{};
        return m_value ? *m_value : empty;
    }
    const T& operator*() const { return get(); }
    const T* operator->() const { return &get(); }

    friend bool operator==(const SharedValue& a, const SharedValue& b) {
        return a.m_value == b.m_value || a.get() == b.get();
    }

private:
    std::shared_ptr<const T> m_value;
};

}  // namespace hlm::util
