/*
 * Checks a queue whose elements keep the slot number they were pushed into. Slots count from 1,
 * frist() is the slot of the front element and last() is the slot the next push will fill, so the
 * two are equal when the queue is empty. Popping at the front moves frist() up, and popping at the
 * back moves last() down.
 */
#include "common/base/Queue.h"

#include "common/base/Value.h"

namespace {

// The element in a slot, or nothing.
template <class T>
std::optional<T> slot(const clsQueue<T>& q, typename clsQueue<T>::Slot s) {
    // at() gives a null pointer for a slot that holds nothing. Turning that into an optional lets
    // the tests compare elements and absence in one way.
    const T* item = q.at(s);
    return item ? std::optional<T>(*item) : std::nullopt;
}

} // namespace

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(Queue, ElementsKeepTheirAbsoluteSlots) {
    clsQueue<Value> q;
    EXPECT_EQ(q.frist(), 1);
    EXPECT_EQ(q.last(), 1);
    q.push("a");
    q.push("b");
    EXPECT_EQ(q.pop(), Value("a"));

    EXPECT_EQ(q.frist(), 2);
    EXPECT_EQ(q.last(), 3);
    EXPECT_EQ(q.size(), 1u);
    EXPECT_EQ(slot(q, 2), Value("b"));
    EXPECT_EQ(q.at(1), nullptr) << "a slot left by the front is empty, not renumbered";
    EXPECT_EQ(slot(q, 3), std::nullopt);
    ASSERT_NE(q.front(), nullptr);
    EXPECT_EQ(*q.front(), Value("b"));

    q.push("c");
    EXPECT_EQ(slot(q, 3), Value("c"));
    EXPECT_EQ(q.popFront(), Value("b"));
    EXPECT_EQ(slot(q, 3), Value("c")) << "the slot still names the same element";
}

TEST(Queue, PopBackFreesTheSlotTheNextPushFills) {
    clsQueue<std::string> q;
    q.push("a");
    q.push("b");
    // "b" sat in slot 2. Removing it puts last() back to 2, so "c" goes into that same slot.
    EXPECT_EQ(q.popBack(), "b");
    EXPECT_EQ(q.last(), 2);
    q.push("c");
    EXPECT_EQ(q.last(), 3);
    EXPECT_EQ(slot(q, 2), "c");
}

TEST(Queue, EmptyQueueGivesNothingAndStaysWhereItIs) {
    clsQueue<int> q;
    q.push(1);
    (void)q.pop();
    EXPECT_EQ(q.pop(), std::nullopt);
    EXPECT_EQ(q.popFront(), std::nullopt);
    EXPECT_EQ(q.popBack(), std::nullopt);
    EXPECT_EQ(q.front(), nullptr);
    // One push and one pop moved both ends to 2, and the pops on the empty queue must not move
    // them further.
    EXPECT_EQ(q.frist(), 2);
    EXPECT_EQ(q.last(), 2);
    EXPECT_EQ(q.size(), 0u);
}

TEST(Queue, ForeachWalksInSlotOrderAndSkipsWhatItPushes) {
    clsQueue<int> q;
    for (int i = 1; i <= 4; ++i) {
        q.push(i);
    }
    (void)q.pop();
    std::vector<int> seen;
    // Slots 2 to 4 are filled when the walk starts. The 9 goes into slot 5 during the walk and is
    // not visited, yet it counts in the size: 3 + 1 = 4.
    q.foreach ([&](int item) {
        seen.push_back(item);
        if (item == 2) {
            q.push(9);
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(q.size(), 4u);
}
