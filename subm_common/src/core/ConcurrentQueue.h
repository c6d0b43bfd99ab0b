#pragma once
// A first-in first-out queue guarded by one mutex, with a closed flag.
//
// Elements are inserted at the front and taken from the back, so the back
// always holds the oldest element. While the queue is closed, pushed elements
// are dropped. Elements that leave the queue without being popped (a push
// while closed, Clear) are released outside the mutex, so that a destructor
// that touches the queue again cannot deadlock.

#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

template <typename T> class ConcurrentQueue
{
public:
    ConcurrentQueue() = default;
    ConcurrentQueue(const ConcurrentQueue&) = delete;
    ConcurrentQueue& operator=(const ConcurrentQueue&) = delete;
    virtual ~ConcurrentQueue() = default;

    // Inserts `element` unless the queue is closed (it is then dropped).
    // Returns whether the queue was empty before; false when dropped.
    bool Push(T element)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_closed)
            return false; // `element` is released by the caller's frame, after the unlock
        const bool wasEmpty = m_queue.empty();
        m_queue.push_front(std::move(element));
        return wasEmpty;
    }

    // Removes and returns the oldest element; a default value (an empty
    // pointer for pointer elements) when the queue is empty.
    T Pop()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_queue.empty())
            return T();
        T element = std::move(m_queue.back());
        m_queue.pop_back();
        return element;
    }

    size_t Size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_queue.size();
    }

    // Releases every element and the queue's storage.
    void Clear()
    {
        std::deque<T> released;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            released.swap(m_queue);
        }
    }

    // The closed flag, set and cleared by the owner.
    void SetClosed(bool closed)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = closed;
    }

    [[nodiscard]] bool IsClosed() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_closed;
    }

private:
    mutable std::mutex m_mutex;
    std::deque<T> m_queue;
    bool m_closed = false;
};
