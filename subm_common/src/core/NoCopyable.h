#pragma once
// Objects with an identity of their own: neither copied nor assigned.

class NoCopyable
{
public:
    NoCopyable(const NoCopyable&) = delete;
    NoCopyable& operator=(const NoCopyable&) = delete;

protected:
    NoCopyable() = default;
    ~NoCopyable() = default;
};
