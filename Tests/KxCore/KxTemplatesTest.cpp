#include <gtest/gtest.h>

#include <type_traits>

#include "KxObject.h"
#include "KxTemplates.h"

namespace {

// Counts how many probes were destroyed.
class Probe : public KxObject {
public:
    static int sDestroyed;
    ~Probe() override { ++sDestroyed; }
    const char* GetTypeName() const override { return "Probe"; }
};
int Probe::sDestroyed = 0;

// A node that holds the next one: releasing a node releases the rest of the
// chain that only it held.
class Node : public KxObject {
public:
    KxSmartPtr<Node> next;
    int value = 0;
};

// An object whose count reads 0 while it is still alive, as a holder meets it
// when someone else released the holder's reference.
class ReleasedBehindTheHoldersBack : public KxObject {
public:
    int deletes = 0;
    int RefCount() const override { return 0; }
    void Delete() override { ++deletes; }
};

class KxSmartPtrTest : public ::testing::Test {
protected:
    void SetUp() override { Probe::sDestroyed = 0; }
};

TEST_F(KxSmartPtrTest, ConstructorAddsAReferenceUnlessHandedOver)
{
    Probe* shared = new Probe;
    Probe* handed = new Probe;
    {
        KxSmartPtr<Probe> a(shared, false);
        KxSmartPtr<Probe> b(handed, true);
        EXPECT_EQ(shared->RefCount(), 2);
        EXPECT_EQ(handed->RefCount(), 1);
    }
    EXPECT_EQ(Probe::sDestroyed, 1) << "the handed-over object goes with its holder";
    EXPECT_EQ(shared->RefCount(), 1);
    shared->Delete();
    EXPECT_EQ(Probe::sDestroyed, 2);
}

TEST_F(KxSmartPtrTest, SetTakesOverOrAddsAReferenceAndReleasesTheOldObject)
{
    KxSmartPtr<Probe> holder;
    EXPECT_EQ(holder.Get(), nullptr);

    Probe* first = new Probe;
    holder.Set(first, true);
    EXPECT_EQ(first->RefCount(), 1);
    EXPECT_EQ(holder.Get(), first);

    Probe* second = new Probe;
    holder.Set(second, false);
    EXPECT_EQ(second->RefCount(), 2);
    EXPECT_EQ(Probe::sDestroyed, 1) << "the first object lost its only reference";

    holder.Set(nullptr, true);
    EXPECT_EQ(second->RefCount(), 1);
    second->Delete();
    EXPECT_EQ(Probe::sDestroyed, 2);
}

TEST_F(KxSmartPtrTest, AssignmentAndCopyShareTheObject)
{
    KxSmartPtr<Probe> a(new Probe, true);
    KxSmartPtr<Probe> b;
    b = a;
    EXPECT_EQ(a->RefCount(), 2);
    b = a;  // already the same object: nothing changes
    EXPECT_EQ(a->RefCount(), 2);
    {
        KxSmartPtr<Probe> c(b);
        EXPECT_EQ(a->RefCount(), 3);
    }
    EXPECT_EQ(a->RefCount(), 2);

    KxSmartPtr<Probe> empty;
    a = empty;
    b = empty;
    EXPECT_EQ(a.Get(), nullptr);
    EXPECT_EQ(Probe::sDestroyed, 1);
}

TEST_F(KxSmartPtrTest, AssigningAHolderThatLivesInsideTheReleasedObject)
{
    // head is held only by holder, its successor only by head.
    KxSmartPtr<Node> holder(new Node, true);
    holder->value = 1;
    holder->next.Set(new Node, true);
    holder->next->value = 2;

    holder = holder->next;  // releasing the head destroys the holder read from
    EXPECT_EQ(holder->value, 2);
    EXPECT_EQ(holder->RefCount(), 1);
}

TEST_F(KxSmartPtrTest, ArrowOnAnEmptyHolderIsPtrInvalid)
{
    KxSmartPtr<Probe> empty;
    try {
        (void)empty->RefCount();
        FAIL() << "no error";
    } catch (const KxError& e) {
        EXPECT_EQ(e.GetCode(), KxErr::PtrInvalid);
        EXPECT_GT(e.GetLine(), 0);
    }
}

TEST_F(KxSmartPtrTest, DestroyingAHolderOfAReleasedObjectReportsButNeverThrows)
{
    static_assert(std::is_nothrow_destructible_v<KxSmartPtr<Probe>>);
    KxSetLastError(KxError());
    ReleasedBehindTheHoldersBack object;
    {
        KxSmartPtr<ReleasedBehindTheHoldersBack> holder(&object, true);
    }
    EXPECT_EQ(object.deletes, 0) << "a released object is not released again";
    KxError last = KxGetLastError();
    EXPECT_EQ(last.GetCode(), KxErr::PtrInvalid);
    EXPECT_GT(last.GetLine(), 0);
    KxSetLastError(KxError());
}

// ---------------------------------------------------------------- scope guard

// A busy flag set for a step is reset however the step ends, unless the
// step's result is kept (dismissed).
TEST(KxScopeGuard, UndoesUnlessDismissed)
{
    const struct {
        const char* name;
        bool throws;
        bool dismiss;
        bool undone;
    } cases[] = {{"normal exit", false, false, true},
                 {"exception", true, false, true},
                 {"dismissed", false, true, false}};
    for (const auto& c : cases) {
        bool busy = true;
        try {
            KxScopeGuard reset([&busy] { busy = false; });
            if (c.throws)
                throw KxError(KxErr::FormatErr, nullptr, __FILE__, __LINE__, 0);
            if (c.dismiss)
                reset.Dismiss();
            EXPECT_TRUE(busy) << c.name << ": not before the scope ends";
        } catch (const KxError&) {
            EXPECT_TRUE(c.throws) << c.name;
        }
        EXPECT_EQ(busy, !c.undone) << c.name;
    }
}

}  // namespace
