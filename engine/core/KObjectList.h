#pragma once
#include <cstdint>

#include "engine/core/KObjectListable.h"

// Intrusive, non-owning double list of KObjectListable objects, in insertion order.
// Appending and removing never allocate; removal from anywhere is constant time. The list
// has no lock of its own: its owner guards it.
class KObjectList {
public:
    constexpr KObjectList() = default;
    ~KObjectList() = default;  // elements are neither owned nor unlinked
    KObjectList(const KObjectList&) = delete;
    KObjectList& operator=(const KObjectList&) = delete;

    void append(KObjectListable* lpElement);
    // Unlinks an element of this list; its own links are left as they were, so an
    // iteration may go on from it. An element that is not linked here is logged and left.
    void remove(KObjectListable* lpElement);
    int32_t getCount() const { return _nCount; }

    KObjectListable* first() const { return _lpFirst; }
    KObjectListable* last() const { return _lpLast; }

    // Typed iteration: getFirst, then getNext until it gives false. T derives from
    // KObjectListable.
    template <class T>
    bool getFirst(T*& lpElement) const {
        if (!_lpFirst) return false;
        lpElement = static_cast<T*>(_lpFirst);
        return true;
    }
    template <class T>
    bool getNext(T*& lpElement) const {
        KObjectListable* next = static_cast<KObjectListable*>(lpElement)->_lpNext;
        if (!next) return false;
        lpElement = static_cast<T*>(next);
        return true;
    }

private:
    // True when the element's neighbours (or this list's ends) point back at it.
    bool isLinkedHere(const KObjectListable* lpElement) const;

    int32_t _nCount = 0;
    KObjectListable* _lpFirst = nullptr;  // oldest
    KObjectListable* _lpLast = nullptr;   // newest
};
