// The message record and the message bus: every exchange with the
// application library, and between parts of the user interface, is one
// KxMessage broadcast to the registered KxCommObjects.
#pragma once

#include <cstdint>

#include "KxArray.h"
#include "KxObject.h"
#include "KxString.h"

// A function on the library boundary. The five values cross in the order
// (cmd, data2, text, data, target), not in the record's field order.
using KxCommFunc = int (*)(int32_t cmd, int32_t data2, const char* text, int32_t data,
                           int32_t target);

// One message: command code, target reference id, two numbers and a text.
// A plain value; copies share the text buffer.
class KxMessage {
public:
    // Note the argument order: the text comes before data2.
    KxMessage(int32_t cmd, int32_t target, int32_t data, const KxString& str, int32_t data2)
        : mCmd(cmd), mTarget(target), mData(data), mData2(data2), mStr(str)
    {
    }

    int32_t GetCmd() const { return mCmd; }
    int32_t GetTarget() const { return mTarget; }
    int32_t GetData() const { return mData; }
    int32_t GetData2() const { return mData2; }
    KxString GetStr() const { return mStr; }

    // The only field that changes after construction.
    void SetTarget(int32_t target) { mTarget = target; }

private:
    int32_t mCmd;
    int32_t mTarget;
    int32_t mData;
    int32_t mData2;
    KxString mStr;
};

// The two crossings of the library boundary, the only places that know its
// argument order. Inline so that the stand-in library shares them.

// Boundary to record; a null text gives an empty one.
inline KxMessage KxMessageFromCall(int32_t cmd, int32_t data2, const char* text, int32_t data,
                                   int32_t target)
{
    return KxMessage(cmd, target, data, KxString(text), data2);
}

// Record to boundary: calls `func` with the message's values (0 without func).
inline int KxCallWithMessage(KxCommFunc func, const KxMessage& message)
{
    if (func == nullptr)
        return 0;
    const KxString text = message.GetStr();
    return func(message.GetCmd(), message.GetData2(), text.c_str(), message.GetData(),
                message.GetTarget());
}

// The words of a flow, one for each question. The library quits
// (KxAppHasQuit) and ends windows (IsEnded, EndCount), inside any call and
// any modal loop; a flow asks only whether it goes on: after a call to the
// library (KxCallResult::GoesOn), for its object (KxCommObject::GoesOn) and
// after a modal window returned (KxwxFlowGuard::GoesOn). Each means the
// same: the library has not quit and has not ended the window. Whether a
// modal window may open for a window (KxwxModalLoops::MayOpen), and whether
// its answer may still go to the library (KxwxFlowGuard::MayAnswer), are
// other questions: the library's own request after its quit is shown and
// answered, though no flow goes on.
//
// What a call to the library tells the flow that made it. The library
// answers inside the call and may quit or close the sender's window there;
// the flow then stops at once: no next message, no next window, no file, no
// printing. The check belongs where the call is:
//     if (!Call(KxMessage(...)).GoesOn())
//         return;
// and the last call of a flow says so: Call(KxMessage(...)).Done();
class [[nodiscard]] KxCallResult {
public:
    KxCallResult(int value, bool goesOn) : mValue(value), mGoesOn(goesOn) {}

    // The library's int (0 for a refused call).
    int Value() const { return mValue; }
    // The library has not quit and has not ended the sender, before or
    // during the call.
    bool GoesOn() const { return mGoesOn; }
    // Said of the last call of a flow: nothing after it to stop.
    void Done() const {}

private:
    int mValue;
    bool mGoesOn;
};

// A receiver and sender of messages, registered on the bus while it lives.
// All of it runs on the GUI thread; nothing is locked.
class KxCommObject : public KxObject {
public:
    KxCommObject(int32_t refID, bool doRegister);
    ~KxCommObject() override;
    KxCommObject(const KxCommObject&) = delete;
    KxCommObject& operator=(const KxCommObject&) = delete;

    void* Cast(const char* name) override;
    const char* GetTypeName() const override;
    // The release: the last reference unregisters the object and clears its
    // reference id before it is destroyed.
    void Delete() override;

    // True when the message's target is 0 or this object's reference id.
    virtual bool IsTarget(const KxMessage& message) const;
    // Handles an accepted message; nothing in the base.
    virtual void DoMessage(const KxMessage& message);
    // Sends to the application library (CallApp) for a flow that goes on
    // after the call: whether it may. It may not once the library ended the
    // object inside the call, also when the object lives on (a dialog that
    // hides on its close). Every window sends through this: a result left
    // unread is a warning.
    KxCallResult Call(const KxMessage& message);
    // Whether the library has ended this object: closed its window, which
    // is then on its way out. Never in the base.
    virtual bool IsEnded() const;
    // How often the library has ended this object so far (closed its
    // window, which may show again later). Always 0 in the base.
    virtual uint64_t EndCount() const;
    // Whether a flow of this object may go on: the library has not quit
    // and has not ended it.
    bool GoesOn() const;
    // Broadcasts inside the user interface through the bridge.
    virtual int CallUI(const KxMessage& message);

    int32_t GetRefID() const { return mRefID; }
    void SetRefID(int32_t refID) { mRefID = refID; }

    // Null and listed objects are ignored; else the first empty slot, or a
    // new one at the end.
    static void Register(KxCommObject* object);
    // Empties the object's slot; the list is cleared once every slot is
    // empty and no broadcast runs.
    static void Unregister(KxCommObject* object);
    void Unregister() { Unregister(this); }
    static bool IsRegistered(const KxCommObject* object);

    // Hands the message to every registered receiver in slot order and
    // returns the nesting depth left. An exception from a receiver ends the
    // broadcast and goes on to the caller.
    static int ProcessObjectList(const KxMessage& message);
    // Depth of the broadcasts running now.
    static int IsProcessing() { return mProcessing; }
    // Broadcasts are numbered from 1 as they start: the number of the one
    // being delivered now (0 outside any), and how many have started.
    static uint64_t CurrentBroadcast() { return mCurrentBroadcast; }
    static uint64_t BroadcastsStarted() { return mBroadcastsStarted; }

    // The receiver slots, empty ones as null (for inspection).
    static const KxArray<KxCommObject*>& GetObjectList() { return mObjList; }

protected:
    // Sends to the application library through the bridge; nothing is sent
    // for an object that has been ended (see IsEnded; said on the "General"
    // debug channel, as the bridge says what it refuses after the quit), but
    // what it tells as it goes (KxIsToldOnTheWayOut), which only the quit
    // holds back, without a word. The layer's own sending (ticks, settings,
    // translations, the test agent) and the place where a test stands in
    // for the library; a flow sends through Call.
    virtual int CallApp(const KxMessage& message);

private:
    static KxCommObject* Slot(int32_t index);
    static void Deliver(KxCommObject* receiver, const KxMessage& message);

    int32_t mRefID;

    static KxArray<KxCommObject*> mObjList;
    static int mProcessing;
    static uint64_t mCurrentBroadcast;
    static uint64_t mBroadcastsStarted;
};

// The user interface's receiver, which the bridge calls for every message
// from the library: broadcasts the five values as one message and returns 0.
// An exception from the broadcast goes no further; it is written on the
// "Error" debug channel.
int KxwxCommFunc(int32_t cmd, int32_t data2, const char* text, int32_t data, int32_t target);
