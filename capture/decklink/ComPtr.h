#pragma once

#include "KxvDeckLinkDriver.h"

#include <QString>

#include <memory>
#include <utility>

// Owns one reference to a COM-style object, so that no Release is forgotten
// on an early return and none is made twice.
template <class T> class ComPtr
{
public:
    ComPtr() = default;
    // Takes over a reference the caller already holds.
    explicit ComPtr(T* adopted) : m_ptr(adopted) {}
    ComPtr(const ComPtr& other) : m_ptr(other.m_ptr)
    {
        if (m_ptr) m_ptr->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_ptr, other.m_ptr);
        return *this;
    }
    ~ComPtr() { reset(); }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

    void reset()
    {
        if (T* old = std::exchange(m_ptr, nullptr)) old->Release();
    }
    // Gives up the reference without releasing it.
    T* detach() { return std::exchange(m_ptr, nullptr); }
    // For out parameters that hand back a new reference.
    T** put()
    {
        reset();
        return &m_ptr;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }

    // Asks for another interface of the same object.
    template <class U> HRESULT queryInterface(REFIID iid, ComPtr<U>& out) const
    {
        if (!m_ptr) return E_POINTER;
        return m_ptr->QueryInterface(iid, out.putVoid());
    }

private:
    T* m_ptr = nullptr;
};

// Takes a driver-allocated text, frees it and returns it as a QString.
inline QString takeDriverString(DLString text)
{
    if (!text) return {};
    std::unique_ptr<char16_t, void (*)(DLString)> owned(text, &DLFreeString);
    return QString::fromUtf16(owned.get());
}
