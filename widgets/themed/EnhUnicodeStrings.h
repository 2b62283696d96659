#pragma once

// Lists of wide (UTF-16) strings: the abstract list with text, file and stream forms,
// and the concrete list with sorting, duplicates and change events. Comparisons are by
// code unit, case-sensitive.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

class QIODevice;

namespace orv {

using TEnhFString = QString;

class EStringListError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Form data that is not a wide string list ("Error while reading wide strings list").
class EReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TEnhWideStrings {
public:
    virtual ~TEnhWideStrings() = default;

    virtual QString Get(int index) const = 0;
    virtual int Count() const = 0;
    virtual void* GetObject(int) const { return nullptr; }
    virtual void Put(int index, const QString& s);
    virtual void PutObject(int, void*) {}
    virtual int Capacity() const { return Count(); }
    virtual void SetCapacity(int) {}
    virtual int Add(const QString& s);
    int AddObject(const QString& s, void* object);
    void AddStrings(const TEnhWideStrings& source);
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    virtual void Insert(int index, const QString& s) = 0;
    virtual void Exchange(int a, int b);
    void Move(int curIndex, int newIndex);
    virtual int IndexOf(const QString& s) const;
    int IndexOfName(const QString& name) const;
    QString Values(const QString& name) const;
    QString operator[](int index) const { return Get(index); }

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return update_count_; }

    // Every item followed by CR LF; setting splits at CR, LF or CR LF.
    QString Text() const;
    void SetText(const QString& text);

    void Assign(const TEnhWideStrings& source);
    // The class library's 8-bit lists, here plain string lists.
    void Assign(const QStringList& source);
    void AssignTo(QStringList& dest) const;

    bool SaveUnicode() const { return save_unicode_; }
    void SetSaveUnicode(bool on) { save_unicode_ = on; }
    bool LoadFromFile(const QString& fileName);
    bool SaveToFile(const QString& fileName) const;
    void LoadFromStream(QIODevice& stream);
    void SaveToStream(QIODevice& stream) const;

    // The "Strings" property of a form: a list of values, each written as a wide string
    // (type 18); read also from long (12) and short (6) 8-bit strings.
    QByteArray WriteStringsData() const;
    void ReadStringsData(const QByteArray& data);
    // Whether the property is written: always without an ancestor when there are items;
    // with an 8-bit ancestor only when it differs.
    bool ShouldWriteStrings(const QStringList* ancestor) const;

protected:
    virtual void SetUpdateState(bool) {}

private:
    int update_count_ = 0;
    bool save_unicode_ = false;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TEnhWideStringList : public TEnhWideStrings {
public:
    using TNotifyEvent = std::function<void(TEnhWideStringList* sender)>;
    using TCompare = std::function<int(TEnhWideStringList* list, int a, int b)>;

    ~TEnhWideStringList() override;

    QString Get(int index) const override;
    int Count() const override { return int(items_.size()); }
    void* GetObject(int index) const override;
    void Put(int index, const QString& s) override;
    void PutObject(int index, void* object) override;
    int Capacity() const override { return capacity_; }
    void SetCapacity(int value) override;
    int Add(const QString& s) override;
    void Clear() override;
    void Delete(int index) override;
    void Insert(int index, const QString& s) override;
    void Exchange(int a, int b) override;
    int IndexOf(const QString& s) const override;

    virtual bool Find(const QString& s, int& index) const;
    virtual void Sort();
    virtual void CustomSort(const TCompare& compare);

    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates d) { duplicates_ = d; }
    bool Sorted() const { return sorted_; }
    void SetSorted(bool on);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    void SetUpdateState(bool updating) override;
    virtual void Changed();
    virtual void Changing();

private:
    struct Item {
        QString s;
        void* object = nullptr;
    };
    void checkIndex(int index, int count) const;
    void insertItem(int index, const QString& s);
    void grow();
    void quickSort(int l, int r, const TCompare& compare);

    std::vector<Item> items_;
    int capacity_ = 0;
    TDuplicates duplicates_ = dupIgnore;
    bool sorted_ = false;
};

} // namespace orv
