#include "KxCommObject.h"

#include <exception>

#include "KxAppLib.h"
#include "KxDebug.h"
#include "KxMessageCmd.h"
#include "KxTemplates.h"

namespace {

// A delivery in progress. The broadcast holds a reference on the receiver
// while it handles the message and releases it afterwards; a receiver that is
// destroyed meanwhile (a window the toolkit deletes while it handles the
// message) marks every delivery to it, so that the release never touches
// freed memory. Deliveries nest with the broadcasts; the innermost is first.
struct Delivery {
    KxCommObject* receiver;
    bool destroyed;
    Delivery* outer;
};

Delivery* gDeliveries = nullptr;

class DeliveryGuard {
public:
    explicit DeliveryGuard(KxCommObject* receiver) : mDelivery{receiver, false, gDeliveries}
    {
        receiver->NewRef();
        gDeliveries = &mDelivery;
    }

    ~DeliveryGuard()
    {
        gDeliveries = mDelivery.outer;
        if (!mDelivery.destroyed)
            mDelivery.receiver->Delete();
    }

    DeliveryGuard(const DeliveryGuard&) = delete;
    DeliveryGuard& operator=(const DeliveryGuard&) = delete;

private:
    Delivery mDelivery;
};

void MarkDestroyed(const KxCommObject* object)
{
    for (Delivery* delivery = gDeliveries; delivery != nullptr; delivery = delivery->outer) {
        if (delivery->receiver == object)
            delivery->destroyed = true;
    }
}

void ReportDroppedException(const KxMessage& message, const char* what)
{
    KxDebugPrintfImpl(kKxDebugError, "Message %d to %d: the broadcast dropped an exception: %s",
                      static_cast<int>(message.GetCmd()), static_cast<int>(message.GetTarget()),
                      what);
}

}  // namespace

KxArray<KxCommObject*> KxCommObject::mObjList;
int KxCommObject::mProcessing = 0;
uint64_t KxCommObject::mCurrentBroadcast = 0;
uint64_t KxCommObject::mBroadcastsStarted = 0;

KxCommObject::KxCommObject(int32_t refID, bool doRegister) : mRefID(refID)
{
    if (doRegister)
        Register(this);
}

KxCommObject::~KxCommObject()
{
    MarkDestroyed(this);
    Unregister(this);
}

void* KxCommObject::Cast(const char* name)
{
    if (StringsEqual(name, "KxCommObject"))
        return this;
    return KxObject::Cast(name);
}

const char* KxCommObject::GetTypeName() const
{
    return "KxCommObject";
}

void KxCommObject::Delete()
{
    if (RefCount() == 1) {
        Unregister(this);
        mRefID = 0;
    }
    KxObject::Delete();
}

bool KxCommObject::IsTarget(const KxMessage& message) const
{
    return message.GetTarget() == 0 || message.GetTarget() == mRefID;
}

void KxCommObject::DoMessage(const KxMessage&) {}

int KxCommObject::CallApp(const KxMessage& message)
{
    const bool onTheWayOut =
        KxIsToldOnTheWayOut(message.GetCmd(), message.GetData(), message.GetData2());
    // A library that has quit has no one left to hear of it.
    if (onTheWayOut && KxAppHasQuit())
        return 0;
    if (IsEnded() && !onTheWayOut) {
        KxDebugPrintfImpl(kKxDebugGeneral, "Not sent for a closed window: %d to %d",
                          static_cast<int>(message.GetCmd()),
                          static_cast<int>(message.GetTarget()));
        return 0;
    }
    return KxCallWithMessage(&::CallApp, message);
}

KxCallResult KxCommObject::Call(const KxMessage& message)
{
    const uint64_t ends = EndCount();
    const int value = CallApp(message);
    return KxCallResult(value, GoesOn() && EndCount() == ends);
}

bool KxCommObject::IsEnded() const
{
    return false;
}

uint64_t KxCommObject::EndCount() const
{
    return 0;
}

bool KxCommObject::GoesOn() const
{
    return !KxAppHasQuit() && !IsEnded();
}

int KxCommObject::CallUI(const KxMessage& message)
{
    return KxCallWithMessage(&::CallUI, message);
}

KxCommObject* KxCommObject::Slot(int32_t index)
{
    const KxArray<KxCommObject*>& list = mObjList;  // reads never copy the storage
    return list[index];
}

void KxCommObject::Register(KxCommObject* object)
{
    if (object == nullptr || IsRegistered(object))
        return;
    for (int32_t i = 0; i < mObjList.GetCount(); ++i) {
        if (Slot(i) == nullptr) {
            mObjList[i] = object;
            return;
        }
    }
    mObjList.AddBack(object);
}

void KxCommObject::Unregister(KxCommObject* object)
{
    bool anyLeft = false;
    for (int32_t i = 0; i < mObjList.GetCount(); ++i) {
        KxCommObject* held = Slot(i);
        if (held == object)
            mObjList[i] = nullptr;
        else if (held != nullptr)
            anyLeft = true;
    }
    // During a broadcast the list never shrinks: its loop reads the count.
    if (!anyLeft && mProcessing <= 0)
        mObjList.Clear();
}

bool KxCommObject::IsRegistered(const KxCommObject* object)
{
    if (object == nullptr)
        return false;
    for (int32_t i = 0; i < mObjList.GetCount(); ++i) {
        if (Slot(i) == object)
            return true;
    }
    return false;
}

void KxCommObject::Deliver(KxCommObject* receiver, const KxMessage& message)
{
    DeliveryGuard guard(receiver);
    if (receiver->IsTarget(message))
        receiver->DoMessage(message);
}

int KxCommObject::ProcessObjectList(const KxMessage& message)
{
    ++mProcessing;
    const uint64_t outer = mCurrentBroadcast;
    mCurrentBroadcast = ++mBroadcastsStarted;
    KxScopeGuard restore([outer] {
        mCurrentBroadcast = outer;
        --mProcessing;
    });
    // The count is read again at every step: receivers may register
    // (appended ones get this message too) or unregister meanwhile.
    for (int32_t i = 0; i < mObjList.GetCount(); ++i) {
        if (KxCommObject* receiver = Slot(i))
            Deliver(receiver, message);
    }
    // The depth that is left once the guard has run.
    return mProcessing - 1;
}

int KxwxCommFunc(int32_t cmd, int32_t data2, const char* text, int32_t data, int32_t target)
{
    const KxMessage message = KxMessageFromCall(cmd, data2, text, data, target);
    try {
        KxCommObject::ProcessObjectList(message);
    } catch (const KxError& error) {
        ReportDroppedException(message, error.what());
    } catch (const std::exception& error) {
        ReportDroppedException(message, error.what());
    } catch (...) {
        ReportDroppedException(message, "unknown exception");
    }
    return 0;
}
