/*
 * Keeps lists of wide strings, each with an attached object pointer, and moves them to and from
 * text, files, streams and a tagged binary form. The base class builds its operations on a few
 * virtual ones such as Get, Insert and Delete, and the concrete list supplies these over a vector,
 * with sorting and duplicate rules added. Bulk operations sit between BeginUpdate and EndUpdate,
 * so that OnChange comes once at the end. The list only stores the object pointers and does not
 * delete them. While a list is sorted, new strings enter through Add, which finds their place.
 */
#include "widgets/themed/EnhUnicodeStrings.h"

#include "platform/Ansi.h"
#include "widgets/themed/EnhStrUtils.h"

#include <QFile>
#include <QIODevice>

#include <string>

namespace orv {

// ---- the abstract list ------------------------------------------------------------------

void TEnhWideStrings::Put(int index, const QString& s)
{
    // The object stays with its place.
    void* object = GetObject(index);
    Delete(index);
    Insert(index, s);
    PutObject(index, object);
}

int TEnhWideStrings::Add(const QString& s)
{
    const int index = Count();
    Insert(index, s);
    return index;
}

// Add says where the string ended up, which in a sorted list need not be the end. When duplicates
// are ignored, that is the existing entry, and its object is replaced.
int TEnhWideStrings::AddObject(const QString& s, void* object)
{
    const int index = Add(s);
    PutObject(index, object);
    return index;
}

void TEnhWideStrings::AddStrings(const TEnhWideStrings& source)
{
    BeginUpdate();
    for (int i = 0; i < source.Count(); ++i)
        AddObject(source.Get(i), source.GetObject(i));
    EndUpdate();
}

void TEnhWideStrings::Exchange(int a, int b)
{
    BeginUpdate();
    const QString sa = Get(a), sb = Get(b);
    void* oa = GetObject(a);
    void* ob = GetObject(b);
    Put(a, sb);
    PutObject(a, ob);
    Put(b, sa);
    PutObject(b, oa);
    EndUpdate();
}

void TEnhWideStrings::Move(int curIndex, int newIndex)
{
    if (curIndex == newIndex)
        return;
    BeginUpdate();
    const QString s = Get(curIndex);
    void* object = GetObject(curIndex);
    Delete(curIndex);
    // newIndex counts places after the removal. In A, B, C, D, Move(0, 2) first leaves B, C, D and
    // then gives B, C, A, D.
    Insert(newIndex, s);
    PutObject(newIndex, object);
    EndUpdate();
}

int TEnhWideStrings::IndexOf(const QString& s) const
{
    for (int i = 0; i < Count(); ++i)
        if (WideCompareStr(Get(i), s) == 0)
            return i;
    return -1;
}

int TEnhWideStrings::IndexOfName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString s = Get(i);
        // The first equals sign ends the name, so in "a=b=c" the name is "a" and Values gives
        // "b=c". Lines without one are passed over.
        const qsizetype eq = s.indexOf(u'=');
        if (eq >= 0 && WideCompareStr(s.left(eq), name) == 0)
            return i;
    }
    return -1;
}

QString TEnhWideStrings::Values(const QString& name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QString() : Get(i).mid(name.size() + 1);
}

void TEnhWideStrings::BeginUpdate()
{
    if (update_count_++ == 0)
        SetUpdateState(true);
}

void TEnhWideStrings::EndUpdate()
{
    // The count drops to zero before SetUpdateState is called, so Changed sees no open update and
    // reports. An EndUpdate without a matching begin does nothing.
    if (update_count_ > 0 && --update_count_ == 0)
        SetUpdateState(false);
}

QString TEnhWideStrings::Text() const
{
    QString t;
    for (int i = 0; i < Count(); ++i)
        t += Get(i) + QStringLiteral("\r\n");
    return t;
}

// Splits at CR, LF or the pair CR LF, which counts as one break. "a", CR LF, LF, "b" gives three
// lines: "a", an empty one and "b". A break at the very end adds no empty line, so what Text
// writes reads back with the same count, unless an entry itself contains a break.
void TEnhWideStrings::SetText(const QString& text)
{
    BeginUpdate();
    Clear();
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            Add(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < n)
        Add(text.mid(start));
    EndUpdate();
}

void TEnhWideStrings::Assign(const TEnhWideStrings& source)
{
    // Clear would empty the source before it was copied.
    if (&source == this)
        return;
    BeginUpdate();
    Clear();
    AddStrings(source);
    EndUpdate();
}

void TEnhWideStrings::Assign(const QStringList& source)
{
    BeginUpdate();
    Clear();
    for (const QString& s : source)
        Add(s);
    EndUpdate();
}

void TEnhWideStrings::AssignTo(QStringList& dest) const
{
    dest.clear();
    // The 8-bit list holds the system code page's form of each line.
    for (int i = 0; i < Count(); ++i)
        dest << fromAnsi(toAnsi(Get(i)));
}

bool TEnhWideStrings::LoadFromFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    LoadFromStream(f);
    return true;
}

bool TEnhWideStrings::SaveToFile(const QString& fileName) const
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    SaveToStream(f);
    return f.error() == QFileDevice::NoError;
}

void TEnhWideStrings::LoadFromStream(QIODevice& stream)
{
    BeginUpdate();
    const QByteArray all = stream.readAll();
    // The first two bytes tell the byte order: FF FE puts the low byte first, FE FF the high byte.
    // Without either mark, the data is read in the system code page. save_unicode_ remembers which
    // kind it was, so that SaveToStream writes the same kind, though a wide save uses low byte
    // first in both cases.
    const bool le = all.size() >= 2 && uint8_t(all[0]) == 0xFF && uint8_t(all[1]) == 0xFE;
    const bool be = all.size() >= 2 && uint8_t(all[0]) == 0xFE && uint8_t(all[1]) == 0xFF;
    if (le || be) {
        save_unicode_ = true;
        // The mark is left out of the count, and an odd last byte is dropped: 5 bytes give one
        // character.
        const qsizetype units = (all.size() - 2) / 2;
        QString text(units, QChar(0));
        for (qsizetype i = 0; i < units; ++i) {
            const uint8_t b0 = uint8_t(all[2 + 2 * i]), b1 = uint8_t(all[3 + 2 * i]);
            text[i] = QChar(le ? char16_t(b0 | (b1 << 8)) : char16_t(b1 | (b0 << 8)));
        }
        SetText(text);
    } else {
        save_unicode_ = false;
        SetText(fromAnsi(all));
    }
    EndUpdate();
}

void TEnhWideStrings::SaveToStream(QIODevice& stream) const
{
    const QString text = Text();
    if (save_unicode_) {
        QByteArray out("\xFF\xFE", 2);
        for (QChar c : text) {
            out += char(c.unicode() & 0xFF);
            out += char(c.unicode() >> 8);
        }
        stream.write(out);
    } else {
        stream.write(toAnsi(text));
    }
}

namespace {

enum : uint8_t { vaNull = 0, vaList = 1, vaString = 6, vaLString = 12, vaWString = 18 };

void putInt32(QByteArray& out, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += char((uint32_t(v) >> (8 * i)) & 0xFF);
}

} // namespace

// Writes a list tag, the entries and a closing null tag; the objects are left out. Each entry is a
// tag, a four-byte count of UTF-16 units and the units, low byte first. A list holding just "Hi"
// takes 1 + 1 + 4 + 4 + 1 = 11 bytes.
QByteArray TEnhWideStrings::WriteStringsData() const
{
    QByteArray out;
    out += char(vaList);
    for (int i = 0; i < Count(); ++i) {
        const QString s = Get(i);
        out += char(vaWString);
        putInt32(out, int32_t(s.size()));
        for (QChar c : s) {
            out += char(c.unicode() & 0xFF);
            out += char(c.unicode() >> 8);
        }
    }
    out += char(vaNull);
    return out;
}

void TEnhWideStrings::ReadStringsData(const QByteArray& data)
{
    const auto fail = [] { throw EReadError("Error while reading wide strings list"); };
    qsizetype pos = 0;
    auto need = [&](qsizetype n) {
        // A negative count has to be caught by itself, since it would make the sum smaller and
        // pass the size test.
        if (n < 0 || pos + n > data.size())
            fail();
    };
    auto int32At = [&]() {
        need(4);
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(uint8_t(data[pos + i])) << (8 * i);
        pos += 4;
        return int32_t(v);
    };
    need(1);
    // The list tag is checked before Clear, so data of another kind leaves the list as it was. A
    // failure further on keeps the entries read up to that point.
    if (uint8_t(data[pos++]) != vaList)
        fail();
    BeginUpdate();
    try {
        Clear();
        for (;;) {
            need(1);
            const uint8_t type = uint8_t(data[pos++]);
            if (type == vaNull)
                break;
            if (type == vaWString) {
                const int32_t n = int32At();
                // The count is widened before it is doubled, as a large one would overflow 32
                // bits.
                need(qsizetype(n) * 2);
                QString s(n, QChar(0));
                for (int32_t i = 0; i < n; ++i)
                    s[i] = QChar(char16_t(uint8_t(data[pos + 2 * i]) | (uint8_t(data[pos + 2 * i + 1]) << 8)));
                pos += qsizetype(n) * 2;
                Add(s);
            } else if (type == vaLString || type == vaString) {
                qsizetype n;
                if (type == vaLString) {
                    n = int32At();
                } else {
                    need(1);
                    n = uint8_t(data[pos++]);
                }
                need(n);
                Add(fromAnsi(data.mid(pos, n)));
                pos += n;
            } else {
                fail();
            }
        }
    } catch (...) {
        // The update must be closed on failure as well, or the count would stay up and silence
        // later OnChange calls.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// With an ancestor, the strings are worth writing only if they differ from it in number, text or
// order. Objects are not compared.
bool TEnhWideStrings::ShouldWriteStrings(const QStringList* ancestor) const
{
    if (!ancestor)
        return Count() > 0;
    if (ancestor->size() != Count())
        return true;
    for (int i = 0; i < Count(); ++i)
        if (WideCompareStr(Get(i), ancestor->at(i)) != 0)
            return true;
    return false;
}

// ---- the concrete list ------------------------------------------------------------------

TEnhWideStringList::~TEnhWideStringList()
{
    // No notification while the list goes away.
    OnChange = nullptr;
    OnChanging = nullptr;
}

void TEnhWideStringList::checkIndex(int index, int count) const
{
    if (index < 0 || index >= count)
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TEnhWideStringList::Changed()
{
    if (UpdateCount() == 0 && OnChange)
        OnChange(this);
}

void TEnhWideStringList::Changing()
{
    if (UpdateCount() == 0 && OnChanging)
        OnChanging(this);
}

void TEnhWideStringList::SetUpdateState(bool updating)
{
    if (updating)
        Changing();
    else
        Changed();
}

QString TEnhWideStringList::Get(int index) const
{
    checkIndex(index, Count());
    return items_[size_t(index)].s;
}

void* TEnhWideStringList::GetObject(int index) const
{
    checkIndex(index, Count());
    return items_[size_t(index)].object;
}

void TEnhWideStringList::Put(int index, const QString& s)
{
    // A new text could break the order that Find depends on. PutObject has no such check, because
    // objects play no part in the order.
    if (sorted_)
        throw EStringListError("Operation not allowed on sorted list");
    checkIndex(index, Count());
    Changing();
    items_[size_t(index)].s = s;
    Changed();
}

void TEnhWideStringList::PutObject(int index, void* object)
{
    checkIndex(index, Count());
    Changing();
    items_[size_t(index)].object = object;
    Changed();
}

// Small lists grow by 4, middle ones by 16 and large ones by a quarter: 0, 4, 8, 12, 28, 44, 60,
// 76, 95.
void TEnhWideStringList::grow()
{
    const int c = capacity_;
    SetCapacity(c + (c > 64 ? c / 4 : c > 8 ? 16 : 4));
}

void TEnhWideStringList::SetCapacity(int value)
{
    if (value < Count())
        throw EStringListError("List index out of bounds (" + std::to_string(value) + ")");
    capacity_ = value;
    items_.reserve(size_t(value));
}

// Does no checks of its own. Insert tests the index and the sorted flag first, while Add uses a
// place that is known to be right, also in a sorted list.
void TEnhWideStringList::insertItem(int index, const QString& s)
{
    Changing();
    if (Count() == capacity_)
        grow();
    items_.insert(items_.begin() + index, Item{s, nullptr});
    Changed();
}

int TEnhWideStringList::Add(const QString& s)
{
    int index;
    if (!sorted_) {
        // In a sorted list, Find sets index whether or not it finds the string, so a new string
        // goes to its ordered place and an accepted duplicate goes before its equals.
        index = Count();
    } else if (Find(s, index)) {
        if (duplicates_ == dupIgnore)
            return index;
        if (duplicates_ == dupError)
            throw EStringListError("String list does not allow duplicates");
    }
    insertItem(index, s);
    return index;
}

void TEnhWideStringList::Insert(int index, const QString& s)
{
    if (sorted_)
        throw EStringListError("Operation not allowed on sorted list");
    if (index < 0 || index > Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    insertItem(index, s);
}

void TEnhWideStringList::Clear()
{
    if (items_.empty())
        return;
    Changing();
    items_.clear();
    items_.shrink_to_fit();
    capacity_ = 0;
    Changed();
}

void TEnhWideStringList::Delete(int index)
{
    checkIndex(index, Count());
    Changing();
    items_.erase(items_.begin() + index);
    Changed();
}

void TEnhWideStringList::Exchange(int a, int b)
{
    checkIndex(a, Count());
    checkIndex(b, Count());
    Changing();
    std::swap(items_[size_t(a)], items_[size_t(b)]);
    Changed();
}

// Binary search, valid only while the items are in ordinal order. index becomes the match or,
// without one, the place to insert. In a, c, d a search for b returns false with index 1.
bool TEnhWideStringList::Find(const QString& s, int& index) const
{
    bool found = false;
    int l = 0, h = Count() - 1;
    while (l <= h) {
        const int i = (l + h) / 2;
        const int c = WideCompareOrdinal(items_[size_t(i)].s, s);
        if (c < 0) {
            l = i + 1;
        } else {
            h = i - 1;
            if (c == 0) {
                found = true;
                // Without duplicates the first match is the only one, and l = i ends the loop.
                // With them the search goes on to the left, so in a, c, c, d a search for c ends
                // at index 1, the first of the two.
                if (duplicates_ != dupAccept)
                    l = i;
            }
        }
    }
    index = l;
    return found;
}

int TEnhWideStringList::IndexOf(const QString& s) const
{
    if (!sorted_)
        return TEnhWideStrings::IndexOf(s);
    int index;
    return Find(s, index) ? index : -1;
}

void TEnhWideStringList::SetSorted(bool on)
{
    if (sorted_ == on)
        return;
    // Sorting comes before the flag is set, because CustomSort returns at once on a sorted list.
    if (on)
        Sort();
    sorted_ = on;
}

void TEnhWideStringList::Sort()
{
    CustomSort([](TEnhWideStringList* list, int a, int b) {
        // Must stay the same comparison as in Find, or the binary search would miss entries.
        return WideCompareOrdinal(list->items_[size_t(a)].s, list->items_[size_t(b)].s);
    });
}

void TEnhWideStringList::CustomSort(const TCompare& compare)
{
    if (sorted_ || Count() <= 1)
        return;
    Changing();
    quickSort(0, Count() - 1, compare);
    Changed();
}

// Sorts the left part by recursion and the right part by looping. Equal entries may change places,
// so the sort is not stable.
void TEnhWideStringList::quickSort(int l, int r, const TCompare& compare)
{
    do {
        int i = l, j = r;
        int p = (l + r) / 2;
        do {
            while (compare(this, i, p) < 0)
                ++i;
            while (compare(this, j, p) > 0)
                --j;
            if (i <= j) {
                std::swap(items_[size_t(i)], items_[size_t(j)]);
                // compare takes indexes, so p must follow the pivot when a swap moves it. If i is
                // 0 and both j and p are 2, the pivot now lies at 0 and p becomes 0.
                if (p == i)
                    p = j;
                else if (p == j)
                    p = i;
                ++i;
                --j;
            }
        } while (i <= j);
        if (l < j)
            quickSort(l, j, compare);
        l = i;
    } while (l < r);
}

} // namespace orv
