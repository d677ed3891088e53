/*
 * append links an element after the newest and raises the count. remove first checks through
 * isLinkedHere that the element's neighbours, or the list's ends, point back at it. Only then does
 * it splice the element out and lower the count.
 */
#include "engine/core/KObjectList.h"

#include "engine/core/KPlatform.h"

void KObjectList::append(KObjectListable* lpElement) {
    if (!lpElement) return;
    lpElement->_lpNext = nullptr;
    lpElement->_lpPrev = _lpLast;
    if (_lpLast)
        _lpLast->_lpNext = lpElement;
    else
        _lpFirst = lpElement;
    _lpLast = lpElement;
    ++_nCount;
}

bool KObjectList::isLinkedHere(const KObjectListable* lpElement) const {
    const KObjectListable* prev = lpElement->_lpPrev;
    const KObjectListable* next = lpElement->_lpNext;
    // An element in no list has both links null, so it passes only if it is both the first and the
    // last here. In an empty list it always fails.
    return (prev ? prev->_lpNext == lpElement : _lpFirst == lpElement) &&
           (next ? next->_lpPrev == lpElement : _lpLast == lpElement);
}

void KObjectList::remove(KObjectListable* lpElement) {
    // Removing an element twice (its links are kept) would otherwise unlink its old
    // neighbours and corrupt the count.
    if (!lpElement || !isLinkedHere(lpElement)) {
        KPlatform::writeLog("System: object list: element %p is not in the list, ERROR",
                            static_cast<void*>(lpElement));
        return;
    }
    if (lpElement->_lpPrev)
        lpElement->_lpPrev->_lpNext = lpElement->_lpNext;
    else
        _lpFirst = lpElement->_lpNext;
    if (lpElement->_lpNext)
        lpElement->_lpNext->_lpPrev = lpElement->_lpPrev;
    else
        _lpLast = lpElement->_lpPrev;
    --_nCount;
}
