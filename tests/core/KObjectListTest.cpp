/*
 * Checks an intrusive doubly linked list whose elements derive from KObjectListable and carry
 * their own _lpPrev and _lpNext links, while the list keeps first, last and a count. checkedIds
 * walks the links, checks each back link against the previous node, and checks last, the count and
 * both ends being null when empty. iterate instead uses getFirst/getNext with an out pointer. The
 * tests cover append order, removal at each position and during iteration, refused removals that
 * log, a list destroyed with elements still in it, and a long random run checked against
 * std::list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/KObjectList.h"
#include "tests/support/TestSupport.h"

namespace {

// Listed objects with virtual operations: the links sit after the virtual table.
class Item : public KObjectListable {
public:
    explicit Item(int id) : id(id) {}
    virtual ~Item() = default;
    virtual int kind() const { return 1; }
    int id;
};

// Checks every invariant of the list and gives its ids oldest first.
std::vector<int> checkedIds(const KObjectList& list) {
    std::vector<int> ids;
    const KObjectListable* prev = nullptr;
    for (const KObjectListable* p = list.first(); p; p = p->_lpNext) {
        EXPECT_EQ(p->_lpPrev, prev);
        // The static_cast moves from the base part back to the whole Item. Because the class has a
        // virtual table, the two addresses need not be equal.
        ids.push_back(static_cast<const Item*>(p)->id);
        prev = p;
        // The cap ends a walk that would loop forever, so a broken list fails the count checks
        // below instead of hanging.
        if (ids.size() > 10000) break;  // a cycle
    }
    EXPECT_EQ(list.last(), prev);
    EXPECT_EQ(list.getCount(), static_cast<int32_t>(ids.size()));
    if (list.getCount() == 0) {
        EXPECT_EQ(list.first(), nullptr);
        EXPECT_EQ(list.last(), nullptr);
    }
    return ids;
}

std::vector<int> iterate(const KObjectList& list) {
    std::vector<int> ids;
    Item* item = nullptr;
    // getNext moves the out pointer from the element it holds to the one after it, and returns
    // false at the end.
    for (bool ok = list.getFirst(item); ok; ok = list.getNext(item)) ids.push_back(item->id);
    return ids;
}

}  // namespace

TEST(KObjectList, AppendKeepsInsertionOrder) {
    KObjectList list;
    Item a(1), b(2), c(3);
    EXPECT_EQ(checkedIds(list), std::vector<int>{});
    Item* out = &a;
    // On an empty list getFirst returns false and does not write the out pointer.
    EXPECT_FALSE(list.getFirst(out));
    EXPECT_EQ(out, &a);  // untouched

    list.append(&a);
    // A lone element has both links null.
    EXPECT_EQ(a._lpNext, nullptr);
    EXPECT_EQ(a._lpPrev, nullptr);
    list.append(&b);
    list.append(&c);
    EXPECT_EQ(checkedIds(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(iterate(list), (std::vector<int>{1, 2, 3}));

    out = &c;
    // getNext from the last element returns false and leaves the pointer on it.
    EXPECT_FALSE(list.getNext(out));
    EXPECT_EQ(out, &c);
}

TEST(KObjectList, RemoveFromEachPlace) {
    struct Case {
        int removed;
        std::vector<int> left;
    };
    for (const Case& c : {Case{1, {2, 3}}, Case{2, {1, 3}}, Case{3, {1, 2}}}) {
        KObjectList list;
        // Fresh items for each case, so no links carry over from the previous case.
        Item items[3] = {Item(1), Item(2), Item(3)};
        for (Item& it : items) list.append(&it);
        list.remove(&items[c.removed - 1]);
        EXPECT_EQ(checkedIds(list), c.left) << "removed " << c.removed;
    }
}

TEST(KObjectList, RemovingTheOnlyElementEmptiesTheList) {
    KObjectList list;
    Item a(1);
    list.append(&a);
    list.remove(&a);
    EXPECT_EQ(checkedIds(list), std::vector<int>{});
}

TEST(KObjectList, IterationGoesOnFromARemovedElement) {
    KObjectList list;
    Item items[4] = {Item(1), Item(2), Item(3), Item(4)};
    for (Item& it : items) list.append(&it);
    std::vector<int> visited;
    Item* item = nullptr;
    for (bool ok = list.getFirst(item); ok; ok = list.getNext(item)) {
        visited.push_back(item->id);
        // Item 2 still links to 3, so getNext from it goes on, and all four ids are visited.
        if (item->id % 2 == 0) list.remove(item);  // its links are kept
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(checkedIds(list), (std::vector<int>{1, 3}));
}

TEST(KObjectList, RemovingAnElementTwiceIsRefused) {
    KObjectList list;
    Item a(1), b(2), c(3), stranger(9);
    list.append(&a);
    list.append(&b);
    list.append(&c);
    list.remove(&b);
    testsupport::clearLog();
    // Three refused calls, one each: an element already removed, one never added, and null. Each
    // writes one log line and leaves the list unchanged.
    list.remove(&b);
    list.remove(&stranger);
    list.remove(nullptr);
    EXPECT_EQ(checkedIds(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(testsupport::logMessages().size(), 3u);
    EXPECT_TRUE(testsupport::logContains("is not in the list, ERROR"));
}

TEST(KObjectList, DestroyingTheListLeavesElementsAlone) {
    Item a(1), b(2);
    {
        KObjectList list;
        list.append(&a);
        list.append(&b);
    }
    // The list's destructor does not unlink its elements, so their links and their objects stay as
    // they were.
    EXPECT_EQ(a._lpNext, &b);
    EXPECT_EQ(b._lpPrev, &a);
    EXPECT_EQ(a.kind(), 1);
}

TEST(KObjectList, RandomAppendsAndRemovesMatchAModel) {
    // The fixed seed makes the same 5000 steps every run. Each step toggles one of 64 items in or
    // out, and the list is compared with the model every 97 steps.
    std::mt19937 rng(1234);
    std::vector<std::unique_ptr<Item>> pool;
    for (int i = 0; i < 64; ++i) pool.push_back(std::make_unique<Item>(i));
    std::vector<bool> inList(pool.size(), false);
    std::list<int> model;
    KObjectList list;
    for (int step = 0; step < 5000; ++step) {
        int i = static_cast<int>(rng() % pool.size());
        if (inList[i]) {
            list.remove(pool[i].get());
            // std::list::remove drops every equal id, but the toggle keeps at most one copy of
            // each id in the model.
            model.remove(i);
        } else {
            list.append(pool[i].get());
            model.push_back(i);
        }
        inList[i] = !inList[i];
        if (step % 97 == 0) {
            ASSERT_EQ(checkedIds(list), std::vector<int>(model.begin(), model.end()));
        }
    }
    EXPECT_EQ(checkedIds(list), std::vector<int>(model.begin(), model.end()));
    // Owners empty a list by taking the first element until none is left.
    KObjectListable* first;
    while ((first = list.first())) list.remove(first);
    // Taking the first element until none is left leaves first, last and count all empty.
    EXPECT_EQ(checkedIds(list), std::vector<int>{});
}
