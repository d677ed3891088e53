#include "engine/core/KObjectList.h"

void KObjectList::append(KObjectListable* lpElement) {
    lpElement->_lpNext = nullptr;
    lpElement->_lpPrev = _lpLast;
    if (_lpLast)
        _lpLast->_lpNext = lpElement;
    else
        _lpFirst = lpElement;
    _lpLast = lpElement;
    ++_nCount;
}

void KObjectList::remove(KObjectListable* lpElement) {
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
