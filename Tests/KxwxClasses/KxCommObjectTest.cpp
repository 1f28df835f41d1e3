/*
 * Drives the message bus that delivers a KxMessage to registered KxCommObjects, and fixes who
 * receives it, in which order, and what happens when receivers join, leave, throw or are destroyed
 * during a delivery. Most tests put small receivers on the bus that append a letter to one shared
 * log, so the resulting string shows both the reach and the order of a broadcast. The object list
 * and the processing counter are static and outlive a single test, which is why the fixture checks
 * that both are back at 0. The order in which a test declares its receivers matters, because it
 * decides their slots.
 */
#include "KxCommObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "KxIO/KxStderrCapture.h"
#include "KxTestSupport.h"

namespace {

using kxtest::BytesOf;

// A receiver that writes its name into a shared log when it handles a
// message, then runs an optional action.
class Receiver : public KxCommObject {
public:
    // Passing true to the base lists the object on the bus at construction, so the tests need no
    // Register call for a new receiver.
    Receiver(int32_t refID, std::string name, std::string* log)
        : KxCommObject(refID, true), mName(std::move(name)), mLog(log)
    {
    }

    // The name is logged before the action runs, so a receiver whose action starts a nested
    // broadcast still appears ahead of the receivers reached by that inner one.
    void DoMessage(const KxMessage& message) override
    {
        *mLog += mName;
        if (mAction)
            mAction(message);
    }

    // Empty unless a test sets it after construction, which lets the action capture receivers
    // declared later.
    std::function<void(const KxMessage&)> mAction;

private:
    std::string mName;
    std::string* mLog;
};

// Every test leaves the bus as it found it: empty.
class KxCommObjectTest : public ::testing::Test {
protected:
    // Runs after the test body's local receivers are destroyed, so a count above 0 here means a
    // slot that was not given up or a broadcast that did not restore its level.
    void TearDown() override
    {
        EXPECT_EQ(KxCommObject::GetObjectList().GetCount(), 0);
        EXPECT_EQ(KxCommObject::IsProcessing(), 0);
    }

    // The default target 0 addresses every receiver; data, text and data2 stay neutral because
    // these tests tell messages apart by command and target.
    static KxMessage Message(int32_t cmd, int32_t target = 0)
    {
        return KxMessage(cmd, target, 0, KxString(), 0);
    }

    std::string mLog;
};

// The boundary passes (cmd, data2, text, data, target); a helper that put
// one value in another's place would swap two of these distinct numbers.
int32_t gSeen[4];
// Kept in a global because the boundary takes a plain function pointer, which cannot carry state
// of its own.
std::string gSeenText;

// Stores the numbers in boundary order with the text left out: cmd, data2, data, target. The text
// must not be null, since it is assigned to a std::string. The 99 lets the caller check that the
// result is passed back.
int RecordCall(int32_t cmd, int32_t data2, const char* text, int32_t data, int32_t target)
{
    gSeen[0] = cmd;
    gSeen[1] = data2;
    gSeen[2] = data;
    gSeen[3] = target;
    gSeenText = text;
    return 99;
}

TEST(KxMessage, FieldOrdersOfConstructorAndBoundary)
{
    const KxMessage built(11, 44, 33, "text", 22);  // (cmd, target, data, text, data2)
    EXPECT_EQ(built.GetCmd(), 11);
    EXPECT_EQ(built.GetTarget(), 44);
    EXPECT_EQ(built.GetData(), 33);
    EXPECT_EQ(built.GetData2(), 22);
    EXPECT_EQ(BytesOf(built.GetStr()), "text");

    // Compared with the constructor, target and data2 change places: here 22 comes second and is
    // data2, and 44 comes last and is the target.
    const KxMessage received = KxMessageFromCall(11, 22, "text", 33, 44);
    EXPECT_EQ(received.GetCmd(), 11);
    EXPECT_EQ(received.GetTarget(), 44);
    EXPECT_EQ(received.GetData(), 33);
    EXPECT_EQ(received.GetData2(), 22);
    EXPECT_EQ(BytesOf(received.GetStr()), "text");
    EXPECT_EQ(BytesOf(KxMessageFromCall(1, 2, nullptr, 3, 4).GetStr()), "");

    EXPECT_EQ(KxCallWithMessage(&RecordCall, built), 99);
    EXPECT_EQ(gSeen[0], 11);
    EXPECT_EQ(gSeen[1], 22);
    EXPECT_EQ(gSeen[2], 33);
    EXPECT_EQ(gSeen[3], 44);
    EXPECT_EQ(gSeenText, "text");
    EXPECT_EQ(KxCallWithMessage(nullptr, built), 0);

    // Changing the target of a copy must leave the source message alone, so built still says 44.
    KxMessage forwarded = built;
    forwarded.SetTarget(0);
    EXPECT_EQ(forwarded.GetTarget(), 0);
    EXPECT_EQ(built.GetTarget(), 44);
}

TEST_F(KxCommObjectTest, DeliversToTargetZeroAndToEveryHolderOfTheId)
{
    Receiver app(0, "A", &mLog);
    Receiver settings(-1, "B", &mLog);
    Receiver window(5, "C", &mLog);
    Receiver pane(5, "D", &mLog);
    Receiver dialog(7, "E", &mLog);
    const struct {
        // Target 0 reaches every receiver, whatever its id. Any other value, -1 included, reaches
        // only the holders of exactly that id, and an id nobody holds, such as 8, is no error.
        int32_t target;
        const char* reached;
    } cases[] = {{0, "ABCDE"}, {5, "CD"}, {-1, "B"}, {7, "E"}, {8, ""}};
    for (const auto& c : cases) {
        mLog.clear();
        EXPECT_EQ(KxCommObject::ProcessObjectList(Message(3, c.target)), 0);
        EXPECT_EQ(mLog, c.reached) << "target " << c.target;
    }
}

TEST_F(KxCommObjectTest, RegistrationFillsTheFirstEmptySlot)
{
    Receiver p(0, "P", &mLog);
    Receiver q(0, "Q", &mLog);
    Receiver r(0, "R", &mLog);
    KxCommObject::Register(&p);  // already listed
    KxCommObject::Register(nullptr);
    EXPECT_EQ(KxCommObject::GetObjectList().GetCount(), 3);
    EXPECT_FALSE(KxCommObject::IsRegistered(nullptr));

    // Leaving empties Q's slot without moving R forward. S then takes that slot, so the count
    // stays 3 and the delivery order is P, S, R; closing the gap and appending would have given P,
    // R, S.
    q.Unregister();
    EXPECT_FALSE(KxCommObject::IsRegistered(&q));
    Receiver s(0, "S", &mLog);
    EXPECT_EQ(KxCommObject::GetObjectList().GetCount(), 3);
    KxCommObject::ProcessObjectList(Message(1));
    EXPECT_EQ(mLog, "PSR");

    Receiver unlisted(0, "U", &mLog);
    unlisted.Unregister();
    s.Unregister();
    p.Unregister();
    r.Unregister();
    EXPECT_EQ(KxCommObject::GetObjectList().GetCount(), 0) << "the last one out clears the list";
}

TEST_F(KxCommObjectTest, TheListNeverShrinksDuringABroadcast)
{
    Receiver x(0, "X", &mLog);
    Receiver y(0, "Y", &mLog);
    // X empties its own slot and Y's while the broadcast stands at X, so the loop finds nothing to
    // call in the second slot.
    x.mAction = [&](const KxMessage&) {
        x.Unregister();
        y.Unregister();
    };
    KxCommObject::ProcessObjectList(Message(1));
    EXPECT_EQ(mLog, "X") << "Y left before its turn";
    // The count covers slots, empty ones included. Both are still there because the end of a
    // broadcast does not itself clear the list.
    EXPECT_EQ(KxCommObject::GetObjectList().GetCount(), 2);
    KxCommObject::Unregister(nullptr);  // a later pass with no broadcast running
    EXPECT_EQ(KxCommObject::GetObjectList().GetCount(), 0);
}

TEST_F(KxCommObjectTest, ReceiverRegisteredDuringABroadcastGetsItOnlyAfterTheCurrentSlot)
{
    // Appended after the receiver being served: it gets the same message.
    {
        Receiver a(0, "A", &mLog);
        Receiver b(0, "B", &mLog);
        std::unique_ptr<Receiver> late;
        // No slot is empty here, so N is added behind B, and the running loop picks up the longer
        // list.
        a.mAction = [&](const KxMessage&) { late.reset(new Receiver(0, "N", &mLog)); };
        KxCommObject::ProcessObjectList(Message(1));
        EXPECT_EQ(mLog, "ABN");
    }
    // Landing in an emptied slot before it: not this time, first the next.
    {
        mLog.clear();
        Receiver gone(0, "Z", &mLog);
        Receiver a(0, "A", &mLog);
        Receiver b(0, "B", &mLog);
        Receiver late(0, "N", &mLog);
        // This leaves the slots as empty, A, B, empty. Registering N while A is served fills the
        // first one, which the loop has already passed, so message 1 logs AB and message 2 adds
        // NAB.
        late.Unregister();
        gone.Unregister();
        a.mAction = [&](const KxMessage& message) {
            if (message.GetCmd() == 1)
                KxCommObject::Register(&late);
        };
        KxCommObject::ProcessObjectList(Message(1));
        EXPECT_EQ(mLog, "AB");
        KxCommObject::ProcessObjectList(Message(2));
        EXPECT_EQ(mLog, "ABNAB");
    }
}

// Throws whatever the given function throws, so one class covers library errors, standard
// exceptions and plain values.
class Thrower : public KxCommObject {
public:
    explicit Thrower(std::function<void()> doThrow)
        : KxCommObject(0, true), mThrow(std::move(doThrow))
    {
    }
    void DoMessage(const KxMessage&) override { mThrow(); }

private:
    std::function<void()> mThrow;
};

TEST_F(KxCommObjectTest, ThrowingReceiverEndsTheBroadcastWithCounterAndReferenceRestored)
{
    Receiver first(0, "A", &mLog);
    Thrower thrower(
        [] { throw KxError(KxErr::ArgErr, "receiver failed", nullptr, 0, KxError::kNoLog); });
    Receiver after(0, "C", &mLog);
    EXPECT_THROW(KxCommObject::ProcessObjectList(Message(1)), KxError);
    EXPECT_EQ(mLog, "A");
    EXPECT_EQ(KxCommObject::IsProcessing(), 0);
    // The broadcast holds a reference to a receiver while it delivers; a count of 1 shows that it
    // was given back although DoMessage ended by an exception.
    EXPECT_EQ(thrower.RefCount(), 1);

    // Nested in a running broadcast, the inner one's failure restores only
    // its own level.
    first.mAction = [&](const KxMessage& message) {
        // The inner message 1 reaches this receiver too; returning for it stops the recursion. The
        // thrower then fails the inner broadcast, which is caught here, and afterwards fails the
        // outer one as well, once message 2 gets to it.
        if (message.GetCmd() != 2)
            return;
        EXPECT_THROW(KxCommObject::ProcessObjectList(Message(1)), KxError);
        EXPECT_EQ(KxCommObject::IsProcessing(), 1);
    };
    mLog.clear();
    EXPECT_THROW(KxCommObject::ProcessObjectList(Message(2)), KxError);
    EXPECT_EQ(KxCommObject::IsProcessing(), 0);
}

// The receiver of library calls drops what the broadcast throws, and says so
// on the "Error" debug channel.
TEST_F(KxCommObjectTest, LibraryReceiverReportsEveryDroppedException)
{
    // One case for each kind of exception: the library's own error, a standard exception, and a
    // value with no text to report.
    const struct {
        std::function<void()> doThrow;
        const char* reported;
    } cases[] = {
        {[] { throw KxError(KxErr::ArgErr, "bad receiver", nullptr, 0, KxError::kNoLog); },
         "bad receiver"},
        {[] { throw std::runtime_error("runtime trouble"); }, "runtime trouble"},
        {[] { throw 42; }, "unknown exception"},
    };
    for (const auto& c : cases) {
        mLog.clear();
        Thrower thrower(c.doThrow);
        Receiver after(0, "C", &mLog);
        KxStderrCapture capture;
        // The caller gets 0 and no exception, even though the broadcast failed. The command 1013
        // and the target 0 come back in the reported line.
        EXPECT_EQ(KxwxCommFunc(1013, 0, "key", 0, 0), 0);
        const std::string output = capture.Text();
        EXPECT_NE(output.find("Message 1013 to 0: the broadcast dropped an exception"),
                  std::string::npos)
            << output;
        EXPECT_NE(output.find(c.reported), std::string::npos) << output;
        EXPECT_EQ(mLog, "") << "the receivers after the one that threw miss the message";
        EXPECT_EQ(KxCommObject::IsProcessing(), 0);
    }
}

TEST_F(KxCommObjectTest, NestedBroadcastsAreCounted)
{
    Receiver outer(0, "O", &mLog);
    std::string depths;
    // Starts at -1 so that a nested broadcast that never ran cannot pass for a result.
    int innerResult = -1;
    outer.mAction = [&](const KxMessage& message) {
        depths += std::to_string(KxCommObject::IsProcessing());
        if (message.GetCmd() == 1)
            innerResult = KxCommObject::ProcessObjectList(Message(2));
    };
    EXPECT_EQ(KxCommObject::ProcessObjectList(Message(1)), 0);
    EXPECT_EQ(depths, "12");
    // The result agrees with the number of broadcasts still running when this one ends: 1 for the
    // nested call, 0 for the outermost.
    EXPECT_EQ(innerResult, 1);
}

// Each broadcast gets the next number as it starts; a nested one's ends with
// it, and the outer one's is current again (a receiver made during a
// delivery can tell the messages that began before it).
TEST_F(KxCommObjectTest, BroadcastsAreNumberedAndTheOuterOneIsCurrentAfterANestedOne)
{
    Receiver outer(0, "O", &mLog);
    std::vector<uint64_t> seen;
    outer.mAction = [&](const KxMessage& message) {
        seen.push_back(KxCommObject::CurrentBroadcast());
        if (message.GetCmd() == 1) {
            KxCommObject::ProcessObjectList(Message(2));
            seen.push_back(KxCommObject::CurrentBroadcast());
        }
    };
    // The numbering runs on across the tests of one process, so the expected numbers are relative
    // to this start. Outside a broadcast the current number is 0.
    const uint64_t before = KxCommObject::BroadcastsStarted();
    EXPECT_EQ(KxCommObject::CurrentBroadcast(), 0u);
    KxCommObject::ProcessObjectList(Message(1));
    EXPECT_EQ(seen, (std::vector<uint64_t>{before + 1, before + 2, before + 1}));
    EXPECT_EQ(KxCommObject::CurrentBroadcast(), 0u);
    EXPECT_EQ(KxCommObject::BroadcastsStarted(), before + 2);
}

// Reports, from its destructor, how the object left the bus.
class Watched : public KxCommObject {
public:
    Watched(int32_t refID, std::string* report) : KxCommObject(refID, true), mReport(report) {}
    // This body runs before the base class's destructor, so it reports the id and registration as
    // the final Delete left them, not as the base destructor would.
    ~Watched() override
    {
        *mReport = "id " + std::to_string(GetRefID()) +
                   (IsRegistered(this) ? " registered" : " unregistered");
    }
    void DoMessage(const KxMessage&) override
    {
        // The object survives this call only because the broadcast holds a reference of its own,
        // which is what makes the write to mReport below valid.
        if (mReleaseSelf)
            Delete();  // the last reference outside the broadcast
        *mReport = "handled";
    }
    bool mReleaseSelf = false;

private:
    std::string* mReport;
};

TEST_F(KxCommObjectTest, LastReleaseUnregistersAndClearsTheIdBeforeDestruction)
{
    std::string report;
    Watched* shared = new Watched(5, &report);
    // The count goes from 1 to 2 and back to 1, which changes nothing on the bus. The second
    // Delete takes it to 0 and destroys the object, so shared must not be used after that.
    shared->NewRef();
    shared->Delete();
    EXPECT_TRUE(KxCommObject::IsRegistered(shared));
    EXPECT_EQ(shared->GetRefID(), 5);
    shared->Delete();
    EXPECT_EQ(report, "id 0 unregistered");
}

TEST_F(KxCommObjectTest, ReceiverReleasedWhileHandlingLivesUntilTheBroadcastLetsGo)
{
    std::string report;
    Watched* receiver = new Watched(0, &report);
    receiver->mReleaseSelf = true;
    Receiver after(0, "C", &mLog);
    const int32_t before = KxObject::gCount.load();
    KxCommObject::ProcessObjectList(Message(1));
    // The destructor's text has replaced "handled", so the object was destroyed only after
    // DoMessage had finished.
    EXPECT_EQ(report, "id 0 unregistered");
    EXPECT_EQ(KxObject::gCount.load(), before - 1);
    EXPECT_EQ(mLog, "C");
}

// A window that the toolkit destroys while it handles a message: deleted
// outright, whatever its reference count. Optionally from inside a nested
// broadcast that reaches it too.
class SelfDestroying : public KxCommObject {
public:
    SelfDestroying(bool nested, std::string* log)
        : KxCommObject(0, true), mNested(nested), mLog(log)
    {
    }
    void DoMessage(const KxMessage& message) override
    {
        std::string* log = mLog;
        *log += "D";
        // Message 2 reaches this same object, and that inner delivery deletes it. When control
        // returns here the members are gone, so the function must leave without reading any of
        // them.
        if (mNested && message.GetCmd() == 1) {
            KxCommObject::ProcessObjectList(KxMessage(2, 0, 0, KxString(), 0));
            return;  // this object is gone now
        }
        // Requires an object made with new, and nothing may follow that uses a member. The
        // broadcast must notice the loss itself, as no reference is released in the usual way.
        delete this;
    }

private:
    bool mNested;
    std::string* mLog;
};

TEST_F(KxCommObjectTest, ReceiverDestroyedDuringDeliveryIsNeverTouchedAgain)
{
    for (const bool nested : {false, true}) {
        mLog.clear();
        const int32_t before = KxObject::gCount.load();
        // No pointer is kept, because the constructor lists the object and handling the message
        // deletes it.
        new SelfDestroying(nested, &mLog);
        Receiver after(0, "C", &mLog);
        EXPECT_EQ(KxCommObject::ProcessObjectList(Message(1)), 0);
        // In the nested case the log grows as D for message 1, D and C for the inner message 2,
        // then C when the outer broadcast moves on.
        EXPECT_EQ(mLog, nested ? "DDCC" : "DC") << "later receivers still get the message";
        EXPECT_EQ(KxObject::gCount.load(), before + 1) << "only the plain receiver is left";
        EXPECT_EQ(KxCommObject::GetObjectList().GetCount(), 2);
    }
}

TEST_F(KxCommObjectTest, CastsByClassName)
{
    Receiver receiver(3, "R", &mLog);
    KxObject* object = &receiver;
    // A cast by name answers for the class itself and for its base, and gives null for a class the
    // object does not derive from.
    EXPECT_EQ(object->Cast("KxCommObject"), static_cast<KxCommObject*>(&receiver));
    EXPECT_EQ(object->Cast("KxObject"), static_cast<void*>(object));
    EXPECT_EQ(object->Cast("KxDataBase"), nullptr);
    // Receiver brings no type name of its own, so the one inherited from its base is reported.
    EXPECT_STREQ(object->GetTypeName(), "KxCommObject");
}

}  // namespace
