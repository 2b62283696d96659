/*
 * Keeps a tree of named entries, keys that hold children and values that hold typed data, and
 * reads and writes it as text lines or as binary records. The access methods take a key and a
 * value name; OpenKey walks the tree and moves the shared position (current_ with its textual twin
 * current_path_), and atKey does its work there and then moves the position back. The two loaders
 * fill the tree section by section, and the two writers emit each key's values before its subkeys,
 * because a value belongs to the last section named before it. Load empties the tree before
 * filling it, and Save builds the whole output in memory before it writes the file. Edits and
 * loaders set modified_, a finished Load or Save clears it, and in lazy mode the destructor uses
 * it to decide whether to save.
 */
#include "widgets/themed/EnhIni.h"

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "widgets/themed/EnhTools.h"

#include <QBuffer>
#include <QFile>

namespace orv {

// ---- entries ---------------------------------------------------------------------------

TEnhIniEntry* TEnhIniEntry::Find(const QByteArray& name) const
{
    // Names match without regard to case or outer spaces, and the first match wins, so a second
    // sibling of the same name would be out of reach.
    const QByteArray want = name.trimmed();
    for (const auto& c : Children)
        if (c->Name.trimmed().compare(want, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

// Does not look for a duplicate, so callers try Find first. The returned pointer stays valid while
// further siblings are added, because the list holds owning pointers and not the entries
// themselves.
TEnhIniEntry* TEnhIniEntry::AddChild(const QByteArray& name)
{
    auto e = std::make_unique<TEnhIniEntry>();
    e->Name = name;
    e->Parent = this;
    Children.push_back(std::move(e));
    return Children.back().get();
}

// Destroys the child with everything below it, so no pointer into that subtree may be used
// afterwards; Delete moves current_ away before it calls this. A pointer that is not among the
// children changes nothing.
void TEnhIniEntry::RemoveChild(TEnhIniEntry* child)
{
    for (auto it = Children.begin(); it != Children.end(); ++it)
        if (it->get() == child) {
            Children.erase(it);
            return;
        }
}

// Resets the value only. Name, parent, key flag and children stay, so an entry can take a new
// value without losing its place in the tree.
void TEnhIniEntry::Release()
{
    String.clear();
    Lines.clear();
    Binary.clear();
    Bool = false;
    Integer = Low = High = 0;
    ValueType = ivtNone;
}

// ---- the storage -----------------------------------------------------------------------

TEnhIniFile::TEnhIniFile(QObject* owner) : QObject(owner), root_(std::make_unique<TEnhIniEntry>())
{
    root_->IsKey = true;
    current_ = root_.get();
    current_path_ = QByteArray(1, delimiter_);
}

TEnhIniFile::~TEnhIniFile()
{
    // An exception leaving a destructor would end the program, so a failed save is swallowed here.
    if (lazy_write_ && modified_) {
        try {
            Save();
        } catch (const std::exception&) {
            // Nobody is left to tell.
        }
    }
}

void TEnhIniFile::changed()
{
    modified_ = true;
}

// Writes the whole storage, not just the change. Save can throw, and by then the change is already
// in the tree.
void TEnhIniFile::saveIfEager()
{
    if (!lazy_write_)
        Save();
}

void TEnhIniFile::SetDelimiter(char c)
{
    if (c == delimiter_)
        return;
    // The path is rewritten while delimiter_ still holds the old character, so that it goes on
    // naming the same entry. The save follows because section paths in the file contain the
    // delimiter.
    current_path_.replace(delimiter_, c);
    delimiter_ = c;
    saveIfEager();
}

bool TEnhIniFile::OpenKey(const QByteArray& key, bool canCreate)
{
    // Simple mode has one level of keys: apart from one leading delimiter the whole key is a
    // single name under the root, and it is not split.
    if (simple_) {
        if (key.isEmpty())
            return true;
        // The position goes to the root before the search, so a key that is not found leaves the
        // root current.
        current_path_ = QByteArray(1, delimiter_);
        current_ = root_.get();
        const QByteArray name = key.startsWith(delimiter_) ? key.mid(1) : key;
        TEnhIniEntry* e = root_->Find(name);
        if (!e) {
            if (!canCreate || name.isEmpty())
                return false;
            e = root_->AddChild(name);
            e->IsKey = true;
            changed();
        }
        current_ = e;
        current_path_ += name;
        return true;
    }
    // The current path begins with the delimiter, so only an absolute key can match it here; an
    // empty key means the current one.
    if (key.isEmpty() || key.compare(current_path_, Qt::CaseInsensitive) == 0)
        return true;
    QByteArray k = key;
    TEnhIniEntry* e;
    QByteArray path;
    if (k.startsWith(delimiter_)) {
        e = root_.get();
        path = QByteArray(1, delimiter_);
        k.remove(0, 1);
    } else {
        e = current_;
        path = current_path_;
        // The path needs a delimiter at its end before names are added. With / as the delimiter
        // and /A current, opening B/C builds /A/B/C/ and the last character is cut off below.
        if (path != QByteArray(1, delimiter_))
            path += delimiter_;
    }
    // One trailing delimiter is allowed, so /A/ opens the same key as /A, and a lone delimiter
    // leaves nothing to walk and gives the root.
    if (k.endsWith(delimiter_))
        k.chop(1);
    bool ok = true;
    if (!k.isEmpty()) {
        for (const QByteArray& comp : k.split(delimiter_)) {
            // An empty name, as in A//B, stops the walk. Keys opened or created before it stay.
            if (comp.isEmpty()) {
                ok = false;
                break;
            }
            TEnhIniEntry* child = e->Find(comp);
            if (!child) {
                if (!canCreate) {
                    ok = false;
                    break;
                }
                child = e->AddChild(comp);
                child->IsKey = true;
                changed();
            } else if (!child->IsKey) {
                if (!canCreate) {
                    ok = false;
                    break;
                }
                // A value entry of this name becomes a key, and from then on it is listed and
                // written as one.
                child->IsKey = true;
                changed();
            }
            path += comp + delimiter_;
            e = child;
        }
    }
    // The size test keeps the root's path, which is nothing but the delimiter.
    if (path.size() >= 2 && path.endsWith(delimiter_))
        path.chop(1);
    // The position moves even when the walk failed: it is then the deepest key reached. A caller
    // that must not lose its place has to go through atKey.
    current_ = e;
    current_path_ = path;
    return ok;
}

// Runs work with key as the current key and returns its answer, or false without running it when
// the key cannot be opened.
bool TEnhIniFile::atKey(const QByteArray& key, bool canCreate, const std::function<bool()>& work)
{
    const QByteArray remembered = current_path_;
    bool result = false;
    if (OpenKey(key, canCreate))
        result = work();
    // Goes back by path, and this is needed after a failed open too, since that also moves the
    // position. The result is not used: in simple mode reopening the root can return false
    // although the root has been made current.
    OpenKey(remembered, false);
    return result;
}

bool TEnhIniFile::KeyExists(const QByteArray& key)
{
    return atKey(key, false, [] { return true; });
}

// Works on text alone and does not ask whether the key exists. With /A current, B/ gives /A/B,
// while an absolute key loses at most one trailing delimiter.
QByteArray TEnhIniFile::FullKey(const QByteArray& key) const
{
    QByteArray k = key;
    if (!k.startsWith(delimiter_)) {
        if (current_path_ == QByteArray(1, delimiter_))
            k = delimiter_ + k;
        else
            k = current_path_ + delimiter_ + k;
    }
    if (k.size() > 1 && k.endsWith(delimiter_))
        k.chop(1);
    return k;
}

TEnhIniEntry* TEnhIniFile::GetValueEntry(const QByteArray& key, const QByteArray& valueName)
{
    TEnhIniEntry* found = nullptr;
    atKey(key, false, [&] {
        // An empty value name asks for the key's own entry. The root is reported as not found,
        // which keeps Delete, ClearKey and RenameKey from acting on it.
        found = valueName.isEmpty() ? (current_ == root_.get() ? nullptr : current_) : current_->Find(valueName);
        return true;
    });
    return found;
}

bool TEnhIniFile::ReadBool(const QByteArray& key, const QByteArray& valueName, bool def, bool& value)
{
    // The default is stored first, so value is usable whatever is returned; false tells that it is
    // the default.
    value = def;
    TEnhIniEntry* e = GetValueEntry(key, valueName);
    if (!e)
        return false;
    if (e->ValueType == ivtBoolean) {
        value = e->Bool;
        return true;
    }
    // Integers count because simple mode writes booleans as 1 and 0, which typeFromText reads back
    // as integers.
    if (e->ValueType == ivtInteger) {
        value = e->Integer != 0;
        return true;
    }
    return false;
}

// Gives the marker, the size in hexadecimal and then two digits per byte, each part followed by a
// space: the bytes 10 and 255 become "454C 2 0A FF ". typeFromText recognises the marker and reads
// this form back.
QByteArray TEnhIniFile::BinaryToHex(const QByteArray& data)
{
    QByteArray out = "454C " + QByteArray::number(qulonglong(data.size()), 16).toUpper() + ' ';
    for (char c : data)
        out += QByteArray::number(uint8_t(c), 16).toUpper().rightJustified(2, '0') + ' ';
    return out;
}

bool TEnhIniFile::ReadString(const QByteArray& key, const QByteArray& valueName, const QByteArray& def, QByteArray& value)
{
    value = def;
    TEnhIniEntry* e = GetValueEntry(key, valueName);
    if (!e)
        return false;
    switch (e->ValueType) {
    case ivtMultiString: {
        QByteArray joined;
        // Each line gets its own ending, the last one included, so two lines a and b give a, CR
        // LF, b, CR LF.
        for (const QByteArray& l : e->Lines)
            joined += l + "\r\n";
        value = joined;
        return true;
    }
    case ivtString:
        value = e->String;
        return true;
    case ivtInteger:
        value = QByteArray::number(e->Integer);
        return true;
    case ivtBoolean:
        value = e->Bool ? "true" : "false";
        return true;
    case ivtBinary:
        value = BinaryToHex(e->Binary);
        return true;
    // An integer pair and an entry without a type have no string form here, so the caller keeps
    // the default.
    default:
        return false;
    }
}

// Finds or makes the entry, creating missing keys on the way. An existing entry is reused after
// its old value is dropped, so it keeps its place among its siblings. It comes back with type
// ivtNone, which both writers leave out, and the caller must set the type. The result is null when
// the key cannot be opened.
TEnhIniEntry* TEnhIniFile::CreateValue(const QByteArray& key, const QByteArray& valueName)
{
    TEnhIniEntry* made = nullptr;
    atKey(key, true, [&] {
        made = current_->Find(valueName);
        if (made)
            made->Release();
        else
            made = current_->AddChild(valueName);
        made->ValueType = ivtNone;
        changed();
        return true;
    });
    return made;
}

bool TEnhIniFile::WriteString(const QByteArray& key, const QByteArray& valueName, const QByteArray& value)
{
    TEnhIniEntry* e = CreateValue(key, valueName);
    if (!e)
        return false;
    e->ValueType = ivtString;
    e->String = value;
    changed();
    // The save waits until type and text are both set; CreateValue does not save, so a half-made
    // entry does not reach the file from here.
    saveIfEager();
    return true;
}

bool TEnhIniFile::SetValueType(const QByteArray& key, const QByteArray& valueName, TIniValueType type)
{
    // CreateValue drops the old value, so the entry ends up with the new type and cleared data:
    // false, 0 or empty.
    TEnhIniEntry* e = CreateValue(key, valueName);
    if (!e)
        return false;
    e->ValueType = type;
    changed();
    return true;
}

bool TEnhIniFile::Delete(const QByteArray& key, const QByteArray& valueName)
{
    TEnhIniEntry* e = GetValueEntry(key, valueName);
    if (!e || e == root_.get() || !e->Parent)
        return false;
    // The current key may be the entry or lie under it.
    for (TEnhIniEntry* c = current_; c; c = c->Parent)
        if (c == e) {
            // The position has to leave the doomed subtree before RemoveChild destroys it. With
            // /A/B/C current and /A/B deleted, the loop climbs to /A/B and the step after it to
            // /A.
            while (current_ != e) {
                current_ = current_->Parent;
                const qsizetype cut = current_path_.lastIndexOf(delimiter_);
                current_path_.truncate(cut);
            }
            current_ = e->Parent;
            const qsizetype cut = current_path_.lastIndexOf(delimiter_);
            // For a key directly under the root the last delimiter is at 0, and the one character
            // kept is the root's path.
            current_path_.truncate(cut <= 0 ? 1 : cut);
            if (current_path_.isEmpty())
                current_path_ = QByteArray(1, delimiter_);
            break;
        }
    e->Parent->RemoveChild(e);
    changed();
    return true;
}

bool TEnhIniFile::ClearKey(const QByteArray& key)
{
    TEnhIniEntry* e = GetValueEntry(key, {});
    if (!e || !e->IsKey)
        return false;
    // The key's own entry stays; its values and its subkeys go.
    e->Children.clear();
    changed();
    if (!lazy_write_ && modified_)
        Save();
    return true;
}

bool TEnhIniFile::EnumSubKeys(const QByteArray& key, QList<QByteArray>& names)
{
    // Names are added to what the list already holds. The key is opened with creation allowed, so
    // a missing one comes into being empty and marks the storage as modified.
    return atKey(key, true, [&] {
        for (const auto& c : current_->Children)
            if (c->IsKey)
                names << c->Name;
        return true;
    });
}

bool TEnhIniFile::EnumValues(const QByteArray& key, QList<QByteArray>& names)
{
    return atKey(key, true, [&] {
        for (const auto& c : current_->Children)
            if (!c->IsKey)
                names << c->Name;
        return true;
    });
}

bool TEnhIniFile::RenameKey(const QByteArray& key, const QByteArray& newName)
{
    TEnhIniEntry* e = GetValueEntry(key, {});
    // A delimiter in the name would be read back as two levels. Find ignores case, so a new name
    // differing from the old one only in case meets the entry itself and is refused.
    if (!e || !e->Parent || newName.contains(delimiter_) || e->Parent->Find(newName))
        return false;
    e->Name = newName;
    changed();
    return true;
}

bool TEnhIniFile::RenameValue(const QByteArray& key, const QByteArray& valueName, const QByteArray& newName)
{
    TEnhIniEntry* e = GetValueEntry(key, valueName);
    if (!e || !e->Parent || newName.contains(delimiter_) || e->Parent->Find(newName))
        return false;
    e->Name = newName;
    changed();
    return true;
}

// ---- text form ---------------------------------------------------------------------------

QByteArray TEnhIniFile::ValueText(const TEnhIniEntry& e) const
{
    // The text is meant for typeFromText, which has to recover the type from its looks alone. A
    // boolean written in simple mode therefore comes back as an integer.
    switch (e.ValueType) {
    case ivtBoolean:
        return simple_ ? (e.Bool ? "1" : "0") : (e.Bool ? "true" : "false");
    case ivtInteger:
        return QByteArray::number(e.Integer);
    case ivtString:
        return e.String;
    case ivtBinary:
        return BinaryToHex(e.Binary);
    case ivtEightBytes:
        return QByteArray::number(e.Low) + '.' + QByteArray::number(e.High);
    default:
        return {};
    }
}

void TEnhIniFile::writeValueLines(const TEnhIniEntry& e, QList<QByteArray>& out) const
{
    // Names starting with # are those LoadFromStrings gives to lines without a divider. Writing
    // only the text puts such a line back as it was: a third line reading hello is stored as #3
    // and written as hello.
    const bool bare = e.Name.isEmpty() || e.Name.startsWith('#');
    if (e.ValueType == ivtNone)
        return;
    if (e.ValueType == ivtMultiString) {
        // A list of a and b under the name L becomes L[0] and L[1], one line each. An empty list
        // writes no line and so does not survive the text form.
        for (int i = 0; i < e.Lines.size(); ++i)
            out << (bare ? e.Lines[i] : e.Name + '[' + QByteArray::number(i) + ']' + div_char_ + e.Lines[i]);
        return;
    }
    const QByteArray text = ValueText(e);
    out << (bare ? text : e.Name + div_char_ + text);
}

void TEnhIniFile::writeKeyLines(const TEnhIniEntry& key, const QByteArray& sectionPath, QList<QByteArray>& out) const
{
    // Values come first because a line belongs to the nearest header above it; after a subkey's
    // header they would be read into that subkey. The root has no header, so its values stand at
    // the top.
    for (const auto& c : key.Children)
        if (!c->IsKey)
            writeValueLines(*c, out);
    for (const auto& c : key.Children) {
        if (!c->IsKey)
            continue;
        const QByteArray path = sectionPath.isEmpty() ? c->Name : sectionPath + delimiter_ + c->Name;
        out << QByteArray() << '[' + path + ']';
        writeKeyLines(*c, path, out);
    }
}

QList<QByteArray> TEnhIniFile::SaveToStrings() const
{
    QList<QByteArray> out;
    if (!warning_.isEmpty())
        out << comment_ + warning_;
    writeKeyLines(*root_, {}, out);
    return out;
}

// Splits at the first divider outside quotes; later dividers belong to the value, and outside
// quotes a comment mark ends the line. Quotes and spaces are kept. With = as divider and ; as
// comment mark, a="x;y";note gives the name a and the value "x;y" with its quotes.
void TEnhIniFile::ParseLine(const QByteArray& line, QByteArray& name, bool& hasDiv, QByteArray& value) const
{
    name.clear();
    value.clear();
    hasDiv = false;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && !comment_.isEmpty() && line.mid(i).startsWith(comment_))
            break;
        else if (!quoted && !hasDiv && c == div_char_) {
            hasDiv = true;
            continue;
        }
        (hasDiv ? value : name) += c;
    }
}

// Picks the type from the text, with string as the last resort. Numbers and pairs are accepted
// only when writing them would give exactly the same text, so that loading and saving does not
// alter them.
void TEnhIniFile::typeFromText(TEnhIniEntry& e, const QByteArray& text) const
{
    const QByteArray upper = text.toUpper();
    if (upper == "TRUE" || upper == "FALSE") {
        e.ValueType = ivtBoolean;
        e.Bool = upper == "TRUE";
        return;
    }
    const qsizetype dot = text.indexOf('.');
    // At least one character must stand on each side of the dot, so .5 and 5. are not tried as
    // pairs.
    if (dot >= 1 && dot < text.size() - 1) {
        int code = 0;
        const TEnhIntPair pair = ParseIntPair(QString::fromLatin1(text), code);
        if (code == 0 && FormatIntPair(pair.A, pair.B).toLatin1() == text) {
            e.ValueType = ivtEightBytes;
            e.Low = pair.A;
            e.High = pair.B;
            return;
        }
    }
    bool ok = false;
    const int v = text.toInt(&ok);
    // 007 would be written back as 7, and a number too large for int fails to convert; both stay
    // strings.
    if (ok && QByteArray::number(v) == text) {
        e.ValueType = ivtInteger;
        e.Integer = v;
        return;
    }
    if (text.startsWith("454C")) {
        // Size, then that many bytes; a size larger than the bytes given keeps what is there.
        const QList<QByteArray> parts = text.mid(4).simplified().split(' ');
        // Accepts a sign and a $ before the digits, and counts unreadable text as 0. The mask
        // below turns -1 into the byte 255.
        auto hexValue = [](QByteArray t) {
            bool negative = false;
            if (t.startsWith('-') || t.startsWith('+')) {
                negative = t.startsWith('-');
                t.remove(0, 1);
            }
            if (t.startsWith('$'))
                t.remove(0, 1);
            bool good = false;
            const long long n = t.toLongLong(&good, 16);
            return good ? (negative ? -n : n) : 0LL;
        };
        const long long size = parts.isEmpty() ? 0 : hexValue(parts[0]);
        QByteArray data;
        // Stops at the stated size, so "454C 2 0A FF 01" yields two bytes and the third is
        // ignored.
        for (qsizetype i = 1; i < parts.size() && data.size() < size; ++i)
            data += char(hexValue(parts[i]) & 0xFF);
        e.ValueType = ivtBinary;
        e.Binary = data;
        return;
    }
    e.ValueType = ivtString;
    e.String = text;
}

// Merges the lines into the tree as it stands, starting in the root section; a caller that wants
// only the lines' content clears the tree first, as Load does.
void TEnhIniFile::LoadFromStrings(const QList<QByteArray>& lines, int firstLine)
{
    TEnhIniEntry* section = root_.get();
    QByteArray sectionPath(1, delimiter_);
    bool skipping = false;
    int n = 0;
    for (qsizetype i = firstLine; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        // Counts every line from firstLine on, blank and comment lines too, because the number
        // becomes the name of a line without a divider.
        ++n;
        if (line.isEmpty() || (!comment_.isEmpty() && line.startsWith(comment_)))
            continue;
        if (line.startsWith('[')) {
            QByteArray path;
            if (line.endsWith(']'))
                path = delimiter_ + line.mid(1, line.size() - 2);
            else
                path = delimiter_ + line.mid(1);
            // A header repeating the last opened section needs no new search and also ends any
            // skipping. The starting path is the root's, so a leading [] means the root.
            if (path == sectionPath) {
                skipping = false;
            } else if (OpenKey(path, true)) {
                section = current_;
                sectionPath = path;
                skipping = false;
            } else {
                // Lines under a header that cannot be opened must not fall into the section before
                // it, so they are dropped until a header opens again.
                skipping = true;
            }
            // The section pointer holds the target from here on. The position returns to the root
            // because a failed OpenKey would leave it at the deepest key reached.
            OpenKey(QByteArray(1, delimiter_), false);
            continue;
        }
        if (skipping)
            continue;
        QByteArray name, value;
        bool hasDiv = false;
        ParseLine(line, name, hasDiv, value);
        if (!hasDiv) {
            value = name;
            name = '#' + QByteArray::number(n);
        }
        bool item = false;
        if (name.endsWith(']') && name.contains('[')) {
            item = true;
            // The number in the brackets is not used: items join the list in the order of their
            // lines.
            name.truncate(name.lastIndexOf('['));
        }
        TEnhIniEntry* e = section->Find(name);
        if (!e) {
            if (name.isEmpty())
                continue;
            e = section->AddChild(name);
        } else if (!(item && e->ValueType == ivtMultiString)) {
            // Only a further item of an existing list adds to it; otherwise the later line
            // replaces the value. L[0]=a and L[1]=b make a list of two, and a following L=c turns
            // it into the single string c.
            e->Release();
        }
        if (item) {
            e->ValueType = ivtMultiString;
            e->Lines << value;
        } else {
            typeFromText(*e, value);
        }
        changed();
    }
}

// ---- binary form -------------------------------------------------------------------------

namespace {

// Writes the lowest byte first whatever the machine's own order is: 258 goes out as 2, 1, 0, 0.
void writeInt32(QIODevice& s, int32_t v)
{
    char b[4];
    for (int i = 0; i < 4; ++i)
        b[i] = char((uint32_t(v) >> (8 * i)) & 0xFF);
    s.write(b, 4);
}

[[noreturn]] void pastTheEnd()
{
    throw EEnhIniError(QStringLiteral("A length read from the stream reaches past its end"));
}

int32_t readInt32(QIODevice& s)
{
    char b[4];
    if (s.read(b, 4) != 4)
        pastTheEnd();
    uint32_t v = 0;
    // The step through uint8_t matters where char is signed: a byte of 128 or more would otherwise
    // spread ones into the higher bits.
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(b[i])) << (8 * i);
    return int32_t(v);
}

uint8_t readByte(QIODevice& s)
{
    char c;
    if (!s.getChar(&c))
        pastTheEnd();
    return uint8_t(c);
}

// Every length is checked against what is left before anything is allocated for it.
QByteArray readBytes(QIODevice& s, qint64 n)
{
    if (n < 0 || n > s.bytesAvailable())
        pastTheEnd();
    return s.read(n);
}

QByteArray readString(QIODevice& s)
{
    const int32_t n = readInt32(s);
    // Tested here for the sake of its own message; readBytes would report a negative length as
    // reaching past the end.
    if (n < 0)
        throw EEnhIniError(QStringLiteral("Invalid string header read from the stream"));
    return readBytes(s, n);
}

} // namespace

// A record starts with 1 for a section, followed by its path, or with 0 for a value, followed by
// name, type, data size and data. The size lets the loader step over a value it cannot place.
void TEnhIniFile::writeKeyBinary(QIODevice& s, const TEnhIniEntry& key, const QByteArray& sectionPath) const
{
    // The section record is written even for a key without values, so empty keys survive.
    s.putChar(1);
    WriteStringToStream(s, sectionPath);
    for (const auto& c : key.Children) {
        if (c->IsKey || c->ValueType == ivtNone)
            continue;
        s.putChar(0);
        WriteStringToStream(s, c->Name);
        s.putChar(char(c->ValueType));
        switch (c->ValueType) {
        case ivtBoolean:
            writeInt32(s, 1);
            s.putChar(c->Bool ? 1 : 0);
            break;
        case ivtInteger:
            writeInt32(s, 4);
            writeInt32(s, c->Integer);
            break;
        case ivtString:
            // The size covers the string's four-byte length as well: abc counts as 7.
            writeInt32(s, int32_t(c->String.size() + 4));
            WriteStringToStream(s, c->String);
            break;
        case ivtMultiString: {
            // No line count is stored; the reader goes on until the size is used up. The lines ab
            // and c make 6 + 5 = 11 bytes.
            qsizetype size = 0;
            for (const QByteArray& l : c->Lines)
                size += l.size() + 4;
            writeInt32(s, int32_t(size));
            for (const QByteArray& l : c->Lines)
                WriteStringToStream(s, l);
            break;
        }
        case ivtBinary:
            writeInt32(s, int32_t(c->Binary.size() + 4));
            writeInt32(s, int32_t(c->Binary.size()));
            s.write(c->Binary);
            break;
        case ivtEightBytes:
            writeInt32(s, 8);
            writeInt32(s, c->Low);
            writeInt32(s, c->High);
            break;
        default:
            break;
        }
    }
    for (const auto& c : key.Children)
        if (c->IsKey)
            writeKeyBinary(s, *c, sectionPath.isEmpty() ? c->Name : sectionPath + delimiter_ + c->Name);
}

void TEnhIniFile::SaveToBinaryStream(QIODevice& stream) const
{
    writeKeyBinary(stream, *root_, {});
}

// Values go to the current key until a section record names another, and an empty path also means
// the current key. Load and SetSimple clear the tree first, so for them that is the root.
void TEnhIniFile::LoadFromBinaryStream(QIODevice& s)
{
    TEnhIniEntry* section = current_;
    while (!s.atEnd()) {
        const uint8_t kind = readByte(s);
        if (kind == 1) {
            QByteArray path = readString(s);
            // Paths are stored without a leading delimiter. It is added here because OpenKey would
            // otherwise look below the section opened before.
            if (!path.isEmpty() && !path.startsWith(delimiter_))
                path = delimiter_ + path;
            section = OpenKey(path, true) ? current_ : nullptr;
            continue;
        }
        const QByteArray name = readString(s);
        const uint8_t type = readByte(s);
        const int32_t size = readInt32(s);
        if (size < 0 || size > s.bytesAvailable())
            pastTheEnd();
        // The range test relies on ivtBoolean and ivtEightBytes being the first and last storable
        // types. Skipping by size keeps the stream at the start of the next record.
        if (!section || type < ivtBoolean || type > ivtEightBytes) {
            s.skip(size);
            continue;
        }
        // Marks where a list of strings stops. This needs a device that reports its position, as
        // the file and the buffer used here do.
        const qint64 end = s.pos() + size;
        TEnhIniEntry* e = section->Find(name);
        if (!e)
            e = section->AddChild(name);
        e->Release();
        e->ValueType = TIniValueType(type);
        switch (type) {
        case ivtBoolean:
            e->Bool = readByte(s) != 0;
            break;
        case ivtInteger:
            e->Integer = readInt32(s);
            break;
        case ivtString:
            e->String = readString(s);
            break;
        case ivtMultiString:
            while (s.pos() < end)
                e->Lines << readString(s);
            break;
        case ivtBinary:
            e->Binary = readBytes(s, readInt32(s));
            break;
        case ivtEightBytes:
            e->Low = readInt32(s);
            e->High = readInt32(s);
            break;
        }
        changed();
    }
}

// ---- load and save -----------------------------------------------------------------------

void TEnhIniFile::clearTree()
{
    // The root entry itself is kept. The position is reset in the same step because it may point
    // into the entries just destroyed.
    root_->Children.clear();
    current_ = root_.get();
    current_path_ = QByteArray(1, delimiter_);
}

namespace {

// Lines end at CR LF, LF or CR, as a string list reads them.
QList<QByteArray> splitLines(const QByteArray& data)
{
    QList<QByteArray> out;
    QByteArray line;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            out << line;
            line.clear();
            // CR LF counts as one ending, while two LF in a row give an empty line. Keeping empty
            // lines matters, since LoadFromStrings numbers by line.
            if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.isEmpty())
        out << line;
    return out;
}

// Runs its function when the scope is left, by return or by exception. The function must not
// throw, because an exception leaving a destructor ends the program.
struct AfterEvent {
    std::function<void()> fire;
    ~AfterEvent() { fire(); }
};

} // namespace

bool TEnhIniFile::Load()
{
    DoBeforeLoad();
    AfterEvent after{[this] { DoAfterLoad(); }};
    // Emptied before the file is opened, so when the open fails the exception leaves an empty
    // tree.
    clearTree();
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly))
        throw EEnhIniError(QStringLiteral("Cannot open file \"%1\". %2").arg(shownPath(path_), f.errorString()));
    if (binary_) {
        LoadFromBinaryStream(f);
    } else {
        LoadFromStrings(splitLines(f.readAll()), 0);
    }
    // The binary loader leaves the position at the last section it opened, and both loaders mark
    // the storage modified, so both are reset here.
    current_ = root_.get();
    current_path_ = QByteArray(1, delimiter_);
    modified_ = false;
    return true;
}

bool TEnhIniFile::Save()
{
    DoBeforeSave();
    AfterEvent after{[this] { DoAfterSave(); }};
    // Without a path nothing is written, yet the after-save event still fires.
    if (path_.isEmpty())
        return false;
    QByteArray data;
    if (binary_) {
        QBuffer buf(&data);
        buf.open(QIODevice::WriteOnly);
        SaveToBinaryStream(buf);
    } else {
        // A line already ending in CR LF gets no second ending, which would read back as an extra
        // empty line.
        for (const QByteArray& line : SaveToStrings())
            data += line.endsWith("\r\n") ? line : line + "\r\n";
    }
    QString error;
    if (!writeFileAtomically(path_, data, &error))
        throw EEnhIniError(QStringLiteral("Cannot create file \"%1\". %2").arg(shownPath(path_), error));
    // Reached only when the write succeeded; after a failure the storage still counts as modified,
    // and in lazy mode the destructor tries again.
    modified_ = false;
    return true;
}

void TEnhIniFile::Loaded()
{
    if (path_.isEmpty())
        return;
    try {
        Load();
    } catch (const std::exception&) {
        // A storage set up with a missing file starts empty.
    }
}

void TEnhIniFile::SetSimple(bool on)
{
    if (on == simple_)
        return;
    // The tree goes out in the present shape and is read back in the new one.
    QByteArray data;
    QList<QByteArray> lines;
    if (binary_) {
        QBuffer buf(&data);
        buf.open(QIODevice::WriteOnly);
        SaveToBinaryStream(buf);
    } else {
        lines = SaveToStrings();
    }
    // Reading the tree back marks it modified, so the flag is remembered and restored: the change
    // of shape alone does not count as an edit.
    const bool wasModified = modified_;
    simple_ = on;
    const char delim = delimiter_;
    // With NUL as delimiter the loaders put NUL before each section path and OpenKey takes it off
    // again, so a section A/B becomes one key named A/B. When simple mode is turned off the real
    // delimiter stays, and the same section becomes B inside A.
    if (on)
        delimiter_ = '\0';
    clearTree();
    if (binary_) {
        QBuffer buf(&data);
        buf.open(QIODevice::ReadOnly);
        LoadFromBinaryStream(buf);
    } else {
        LoadFromStrings(lines, 0);
    }
    // Must come before the root path is rebuilt, which is made from the delimiter.
    delimiter_ = delim;
    current_ = root_.get();
    current_path_ = QByteArray(1, delimiter_);
    modified_ = wasModified;
}

} // namespace orv
