// KxTemplates.h - KxSmartPtr, the holder of one reference to a KxObject,
// and KxScopeGuard, which undoes a step however its scope is left.
#pragma once

#include <utility>

#include "KxObject.h"

// Runs `undo` when the scope is left, by return or by an exception, unless
// dismissed first. State set for the length of a call (a busy flag, a count)
// is reset this way, so an exception cannot leave it set. The undo may
// throw on a normal exit, as the code it stands for could.
template <class Undo>
class KxScopeGuard {
public:
    explicit KxScopeGuard(Undo undo) : mUndo(std::move(undo)) {}
    ~KxScopeGuard() noexcept(false)
    {
        if (mActive)
            mUndo();
    }
    KxScopeGuard(const KxScopeGuard&) = delete;
    KxScopeGuard& operator=(const KxScopeGuard&) = delete;

    // The step stands: the undo is not run.
    void Dismiss() { mActive = false; }

private:
    Undo mUndo;
    bool mActive = true;
};

// Owns one reference of the held object (a KxObject or a class derived from
// it) while it holds one.
template <class T>
class KxSmartPtr {
public:
    // Adds a reference unless handOver passes the caller's own reference on.
    explicit KxSmartPtr(T* object = nullptr, bool handOver = false) : mObject(object)
    {
        if (mObject && !handOver)
            mObject->NewRef();
    }

    // A copy holds a reference of its own.
    KxSmartPtr(const KxSmartPtr& other) : mObject(other.mObject)
    {
        if (mObject)
            mObject->NewRef();
    }

    // An object whose count is already 0 or below is a caller's error: it is
    // reported (logged and recorded as the last error, code 20) but never
    // thrown, since a destructor must not throw.
    ~KxSmartPtr()
    {
        if (!mObject)
            return;
        if (mObject->RefCount() > 0) {
            mObject->Delete();
            return;
        }
        try {
            KxError report(KxErr::PtrInvalid, nullptr, __FILE__, __LINE__, 0);
            (void)report;
        } catch (...) {
            // Out of memory while reporting: nothing more can be done here.
        }
    }

    KxSmartPtr& operator=(const KxSmartPtr& other)
    {
        if (mObject == other.mObject)
            return *this;
        // Read the other holder before releasing: it may live inside the object
        // this holder lets go of.
        Replace(other.mObject);
        return *this;
    }

    // Holds object instead of the current one; with handOver the holder takes
    // over the caller's reference.
    void Set(T* object, bool handOver)
    {
        Replace(object);
        if (object && handOver)
            object->Delete();
    }

    // The held object; error 20 when none is held.
    T* operator->() const
    {
        if (!mObject)
            KX_THROW(KxErr::PtrInvalid);
        return mObject;
    }

    // The held object or null.
    T* Get() const { return mObject; }

private:
    // New reference first (releasing the old object may release the new one),
    // and the new object is held before the old one goes.
    void Replace(T* object)
    {
        if (object)
            object->NewRef();
        T* old = mObject;
        mObject = object;
        if (old)
            old->Delete();
    }

    T* mObject;
};
