#pragma once

// Base of every object that can sit in a KObjectList: the two links of the intrusive list.
// Both are null while the object is in no list.
class KObjectListable {
public:
    KObjectListable() = default;
    // Copies are not in any list.
    KObjectListable(const KObjectListable&) {}
    KObjectListable& operator=(const KObjectListable&) { return *this; }

    KObjectListable* _lpNext = nullptr;  // toward newer elements; null at the newest
    KObjectListable* _lpPrev = nullptr;  // toward older elements; null at the oldest
};
