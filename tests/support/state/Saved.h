#pragma once
// One program-wide value, copied when the test starts and put back when it
// ends. Plain values are read and written under the data lock, which the
// link worker takes for the image, the texts and the device address;
// atomics (and arrays of them) are copied one by one.
#include "model/DataLock.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace teststate {

template <class T>
class Saved {
public:
    explicit Saved(T& value) : m_value(value), m_saved(Copy(value)) {}
    ~Saved()
    {
        DataLockGuard lock(g_csData);
        m_value = m_saved;
    }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

private:
    static T Copy(const T& value)
    {
        DataLockGuard lock(g_csData);
        return value;
    }

    T& m_value;
    T m_saved;
};

template <class T>
class Saved<std::atomic<T>> {
public:
    explicit Saved(std::atomic<T>& value) : m_value(value), m_saved(value.load()) {}
    ~Saved() { m_value = m_saved; }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

private:
    std::atomic<T>& m_value;
    T m_saved;
};

template <class T, std::size_t N>
class Saved<std::array<std::atomic<T>, N>> {
public:
    explicit Saved(std::array<std::atomic<T>, N>& values) : m_values(values)
    {
        for (std::size_t i = 0; i < N; ++i)
            m_saved[i] = values[i].load();
    }
    ~Saved()
    {
        for (std::size_t i = 0; i < N; ++i)
            m_values[i] = m_saved[i];
    }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

private:
    std::array<std::atomic<T>, N>& m_values;
    std::array<T, N> m_saved{};
};

} // namespace teststate
