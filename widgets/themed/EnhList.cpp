/*
 * Keeps untyped pointers in vectors whose size is the capacity, while count_ says how many leading
 * slots are in use; slots beyond it may hold stale pointers. The list's deleting methods announce
 * an item through TriggerDeleted while it is still in its slot, then close the gap and may halve
 * the storage. Delete and Clear also pass items to FreeItem when automatic freeing is on. The
 * stack uses the same pair of fields but has no events and no ownership.
 */
#include "widgets/themed/EnhList.h"

#include <algorithm>
#include <string>

namespace orv {

TEnhList::~TEnhList()
{
    // An exception leaving a destructor would end the program, and a listener called from Clear
    // may throw.
    try {
        Clear();
    } catch (...) {
    }
}

void TEnhList::indexError(int value)
{
    throw EEnhListError("List index [" + std::to_string(value) + "] out of bounds...");
}

void TEnhList::Grow()
{
    // A full list grows from 0 to 1, then 4, then 13; from 640 items on, the step stays at 1280.
    SetCapacity(Capacity() + std::min(2 * count_ + 1, 1280));
}

void TEnhList::TriggerDeleted(void* item)
{
    if (OnItemDeleted)
        OnItemDeleted(this, item);
}

void TEnhList::shrinkIfSparse()
{
    // Nothing in use is cut off, because count_ is below the new size: with 7 items in 16 slots, 8
    // remain. Each call halves at most once.
    if (count_ < Capacity() / 2)
        items_.resize(size_t(Capacity() / 2));
}

int TEnhList::Add(void* item)
{
    if (count_ == Capacity())
        Grow();
    items_[size_t(count_)] = item;
    return count_++;
}

void TEnhList::Insert(int index, void* item)
{
    // An index equal to count_ is allowed and appends.
    if (index < 0 || index > count_)
        indexError(index);
    if (count_ == Capacity())
        Grow();
    // The ranges overlap and shift upward, so the copy has to run from the end.
    std::move_backward(items_.begin() + index, items_.begin() + count_, items_.begin() + count_ + 1);
    items_[size_t(index)] = item;
    ++count_;
}

void* TEnhList::Get(int index) const
{
    if (index < 0 || index >= count_)
        indexError(index);
    return items_[size_t(index)];
}

void TEnhList::Put(int index, void* item)
{
    if (index < 0 || index >= count_)
        indexError(index);
    // A null slot is filled without an event, whereas Delete announces null items too.
    if (items_[size_t(index)])
        TriggerDeleted(items_[size_t(index)]);
    items_[size_t(index)] = item;
}

int TEnhList::IndexOf(const void* item) const
{
    for (int i = 0; i < count_; ++i)
        if (items_[size_t(i)] == item)
            return i;
    return -1;
}

void TEnhList::Delete(int index)
{
    if (index < 0 || index >= count_)
        indexError(index);
    void* item = items_[size_t(index)];
    // The index is used again after the event and the freeing, so neither callback may add or
    // remove items in this list.
    TriggerDeleted(item);
    if (auto_free_ && item && FreeItem)
        FreeItem(item);
    std::move(items_.begin() + index + 1, items_.begin() + count_, items_.begin() + index);
    --count_;
    shrinkIfSparse();
}

void TEnhList::DeleteRange(int first, int last)
{
    if (first < 0 || first >= count_)
        indexError(first);
    if (last < first || last >= count_)
        indexError(last);
    for (int i = first; i <= last; ++i)
        TriggerDeleted(items_[size_t(i)]);
    // Both ends are included: removing 2 to 4 from 10 items moves 5 to 9 down to 2 and leaves 7.
    std::move(items_.begin() + last + 1, items_.begin() + count_, items_.begin() + first);
    count_ -= last - first + 1;
    shrinkIfSparse();
}

int TEnhList::Remove(void* item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return -1;
    TriggerDeleted(item);
    std::move(items_.begin() + index + 1, items_.begin() + count_, items_.begin() + index);
    --count_;
    shrinkIfSparse();
    return index;
}

// Hands the item back with no event and no freeing. The capacity stays too, so the Insert that
// follows in Move always finds a free slot.
void* TEnhList::ExtractAt(int index)
{
    if (index < 0 || index >= count_)
        indexError(index);
    void* item = items_[size_t(index)];
    std::move(items_.begin() + index + 1, items_.begin() + count_, items_.begin() + index);
    --count_;
    return item;
}

void TEnhList::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    // Checked before the item is taken out, so a bad target cannot lose it. The target is the
    // final position: moving 0 to 2 in A B C D gives B C A D.
    if (newIndex < 0 || newIndex >= count_)
        indexError(newIndex);
    void* item = ExtractAt(curIndex);
    Insert(newIndex, item);
}

void TEnhList::Clear()
{
    // Every item is announced before the first one is freed, so a listener never sees a
    // freed neighbour.
    for (int i = 0; i < count_; ++i)
        TriggerDeleted(items_[size_t(i)]);
    if (auto_free_ && FreeItem) {
        for (int i = 0; i < count_; ++i) {
            if (!items_[size_t(i)])
                continue;
            // One item that fails to free must not keep the rest from being freed.
            try {
                FreeItem(items_[size_t(i)]);
            } catch (...) {
            }
        }
    }
    count_ = 0;
    items_.clear();
    items_.shrink_to_fit();
}

void TEnhList::Assign(const TEnhList& source)
{
    // Clearing first would empty the source if both were the same list.
    if (&source == this)
        return;
    Clear();
    SetCapacity(source.Capacity());
    SetCount(source.Count());
    // Only pointers are copied; this list keeps its own ownership flag and callbacks.
    std::copy(source.items_.begin(), source.items_.begin() + source.count_, items_.begin());
}

void TEnhList::SetCapacity(int value)
{
    if (value < count_ || value > MaxListSize)
        indexError(value);
    items_.resize(size_t(value), nullptr);
}

void TEnhList::SetCount(int value)
{
    if (value < 0 || value > MaxListSize)
        indexError(value);
    if (value > Capacity())
        SetCapacity(value);
    // Slots past the old count may still hold pointers of removed items, so they are reset before
    // they become visible.
    for (int i = count_; i < value; ++i)
        items_[size_t(i)] = nullptr;
    count_ = value;
}

void TEnhStack::Push(void* item)
{
    if (count_ == Capacity()) {
        const int c = Capacity();
        // Capacity runs 0, 4, 8, 12, 28, 44, 60, 76, 95: small fixed steps first, then a quarter
        // more.
        SetCapacity(c + (c > 64 ? c / 4 : c > 8 ? 16 : 4));
    }
    items_[size_t(count_++)] = item;
}

void* TEnhStack::Pop()
{
    if (count_ == 0)
        throw EEnhStackError("EnhStack is empty.");
    void* item = items_[size_t(--count_)];
    // The item is already copied out, so shrinking cannot lose it. Popping down to 13 of 28 slots
    // leaves 14.
    if (count_ < Capacity() / 2)
        items_.resize(size_t(Capacity() / 2));
    return item;
}

void* TEnhStack::Items(int index) const
{
    if (index < 0 || index >= count_)
        throw EEnhStackError("EnhStack index out of bounds.");
    return items_[size_t(index)];
}

void TEnhStack::SetCapacity(int value)
{
    if (value < count_ || value > TEnhList::MaxListSize)
        throw EEnhStackError("Invalid EnhStack capacity.");
    items_.resize(size_t(value), nullptr);
}

} // namespace orv
