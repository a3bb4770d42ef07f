#pragma once

#include "KxvDeckLinkDriver.h"

#include <atomic>

namespace sim {

void objectCreated();
void objectDestroyed();
DLString newString(const char* utf8);

// Reference counting shared by every driver object; the count is touched from
// the caller's and the driver's threads alike.
template <class... Interfaces> class SimUnknown : public Interfaces...
{
public:
    SimUnknown() { objectCreated(); }
    SimUnknown(const SimUnknown&) = delete;
    SimUnknown& operator=(const SimUnknown&) = delete;

    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }

protected:
    virtual ~SimUnknown() { objectDestroyed(); }

    // Hands out `self` with a reference, the COM way.
    template <class I> HRESULT give(I* self, void** object)
    {
        self->AddRef();
        *object = self;
        return S_OK;
    }

    // QueryInterface of an object that has just the one interface `own`.
    template <class I> HRESULT answerOnly(I* self, REFIID own, REFIID iid, void** object)
    {
        if (!object) return E_INVALIDARG;
        if (iid == IID_IUnknown || iid == own) return give(self, object);
        *object = nullptr;
        return E_NOINTERFACE;
    }

private:
    std::atomic<ULONG> m_refs{1};
};

} // namespace sim
