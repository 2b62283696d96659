#pragma once

// A growable list of untyped pointers with a deletion event and optional ownership of
// its items, and a pointer stack. Growth is geometric up to steps of 1280 (list) or a
// quarter of the capacity (stack); both halve their capacity when less than half is used.

#include <functional>
#include <stdexcept>
#include <vector>

namespace orv {

class EEnhListError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class EEnhStackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TEnhList {
public:
    static constexpr int MaxListSize = 0x7FFFFFF;
    using TItemDeletedEvent = std::function<void(TEnhList* sender, void* item)>;
    // How an owned item is freed (the list holds untyped pointers).
    using TFreeItem = std::function<void(void* item)>;

    TEnhList() = default;
    virtual ~TEnhList();
    TEnhList(const TEnhList&) = delete;
    TEnhList& operator=(const TEnhList&) = delete;

    int Add(void* item);
    void Insert(int index, void* item);
    void* Get(int index) const;
    void Put(int index, void* item);
    void* operator[](int index) const { return Get(index); }
    void* Last() const { return count_ ? items_[size_t(count_ - 1)] : nullptr; }
    int IndexOf(const void* item) const;
    virtual void Delete(int index);
    virtual void DeleteRange(int first, int last);
    int Remove(void* item);
    void* ExtractAt(int index);
    void Move(int curIndex, int newIndex);
    virtual void Clear();
    void Assign(const TEnhList& source);

    int Count() const { return count_; }
    void SetCount(int value);
    int Capacity() const { return int(items_.size()); }
    void SetCapacity(int value);

    bool AutoFreeItems() const { return auto_free_; }
    void SetAutoFreeItems(bool on) { auto_free_ = on; }
    TFreeItem FreeItem;
    TItemDeletedEvent OnItemDeleted;

protected:
    virtual void Grow();
    virtual void TriggerDeleted(void* item);

private:
    [[noreturn]] static void indexError(int value);
    void shrinkIfSparse();

    bool auto_free_ = false;
    int count_ = 0;
    std::vector<void*> items_; // size() is the capacity
};

class TEnhStack {
public:
    void Push(void* item);
    void* Pop();
    // Range-checked read of the item at index (0 is the bottom).
    void* Items(int index) const;
    int Count() const { return count_; }
    int Capacity() const { return int(items_.size()); }
    void SetCapacity(int value);

private:
    int count_ = 0;
    std::vector<void*> items_;
};

} // namespace orv
