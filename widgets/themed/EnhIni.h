#pragma once

// A tree of keys and typed values kept in a file, either as a sectioned text file or in a
// binary form. Key paths are names joined by the delimiter; a path that starts with the
// delimiter is absolute, any other is relative to the current key. Names compare trimmed
// and ignoring case. Texts are 8-bit, as the files hold them. The registry mode of the
// old storage is not built: nothing in the program switches it on.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QIODevice;

namespace orv {

class EEnhIniError : public std::runtime_error {
public:
    explicit EEnhIniError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

enum TIniValueType : uint8_t {
    ivtNone = 0, ivtBoolean = 1, ivtInteger = 2, ivtString = 3, ivtMultiString = 4, ivtBinary = 5, ivtEightBytes = 6,
};

// One node: a key (section) or a value.
struct TEnhIniEntry {
    std::vector<std::unique_ptr<TEnhIniEntry>> Children;
    bool IsKey = false;
    TEnhIniEntry* Parent = nullptr;
    TIniValueType ValueType = ivtNone;
    bool Bool = false;
    int32_t Integer = 0;
    QByteArray String;
    QList<QByteArray> Lines;  // MultiString
    QByteArray Binary;
    int32_t Low = 0, High = 0; // EightBytes, low half first
    QByteArray Name;

    // The first child whose name matches, trimmed and ignoring case.
    TEnhIniEntry* Find(const QByteArray& name) const;
    TEnhIniEntry* AddChild(const QByteArray& name);
    void RemoveChild(TEnhIniEntry* child);
    // Drops the value's content; the type becomes None.
    void Release();
};

class TEnhIniFile : public QObject {
public:
    using TNotifyEvent = std::function<void(TEnhIniFile* sender)>;

    explicit TEnhIniFile(QObject* owner = nullptr);
    ~TEnhIniFile() override;

    // --- properties -----------------------------------------------------------------------
    QString Path() const { return path_; }
    void SetPath(const QString& path) { path_ = path; }
    bool BinaryMode() const { return binary_; }
    void SetBinaryMode(bool on) { binary_ = on; }
    bool Simple() const { return simple_; }
    // Rewrites the tree in the other shape (one level of sections, Booleans as digits).
    void SetSimple(bool on);
    char Delimiter() const { return delimiter_; }
    void SetDelimiter(char c);
    char DivChar() const { return div_char_; }
    void SetDivChar(char c) { div_char_ = c; }
    QByteArray Comment() const { return comment_; }
    void SetComment(const QByteArray& c) { comment_ = c; }
    bool LazyWrite() const { return lazy_write_; }
    void SetLazyWrite(bool on) { lazy_write_ = on; }
    QByteArray WarningMessage() const { return warning_; }
    void SetWarningMessage(const QByteArray& w) { warning_ = w; }
    bool UseRegistry() const { return false; }
    bool Modified() const { return modified_; }

    TNotifyEvent OnBeforeLoad, OnAfterLoad, OnBeforeSave, OnAfterSave;

    // --- keys and values ------------------------------------------------------------------
    QByteArray CurrentPath() const { return current_path_; }
    TEnhIniEntry* Root() const { return root_.get(); }
    bool OpenKey(const QByteArray& key, bool canCreate);
    bool KeyExists(const QByteArray& key);
    QByteArray FullKey(const QByteArray& key) const;
    bool ReadBool(const QByteArray& key, const QByteArray& valueName, bool def, bool& value);
    bool ReadString(const QByteArray& key, const QByteArray& valueName, const QByteArray& def, QByteArray& value);
    bool WriteString(const QByteArray& key, const QByteArray& valueName, const QByteArray& value);
    TEnhIniEntry* CreateValue(const QByteArray& key, const QByteArray& valueName);
    virtual TEnhIniEntry* GetValueEntry(const QByteArray& key, const QByteArray& valueName);
    virtual bool SetValueType(const QByteArray& key, const QByteArray& valueName, TIniValueType type);
    bool Delete(const QByteArray& key, const QByteArray& valueName);
    virtual bool ClearKey(const QByteArray& key);
    bool EnumSubKeys(const QByteArray& key, QList<QByteArray>& names);
    bool EnumValues(const QByteArray& key, QList<QByteArray>& names);
    virtual bool RenameKey(const QByteArray& key, const QByteArray& newName);
    virtual bool RenameValue(const QByteArray& key, const QByteArray& valueName, const QByteArray& newName);

    // --- files ----------------------------------------------------------------------------
    // Errors of the file escape as EEnhIniError after OnAfterLoad / OnAfterSave fired.
    bool Load();
    // Writes to a temporary file beside Path and renames it over: a failed save keeps
    // the old file and raises.
    bool Save();
    // After the storage was set up from a form: a Path is loaded at once, errors ignored.
    void Loaded();

    void LoadFromStrings(const QList<QByteArray>& lines, int firstLine);
    QList<QByteArray> SaveToStrings() const;
    // A length or count reaching past the end stops the load with an error; what was read stays.
    void LoadFromBinaryStream(QIODevice& stream);
    void SaveToBinaryStream(QIODevice& stream) const;

    // The texts of the file forms.
    static QByteArray BinaryToHex(const QByteArray& data);
    QByteArray ValueText(const TEnhIniEntry& e) const;

protected:
    virtual void ParseLine(const QByteArray& line, QByteArray& name, bool& hasDiv, QByteArray& value) const;
    virtual void DoBeforeSave() { if (OnBeforeSave) OnBeforeSave(this); }
    virtual void DoAfterLoad() { if (OnAfterLoad) OnAfterLoad(this); }
    virtual void DoBeforeLoad() { if (OnBeforeLoad) OnBeforeLoad(this); }
    virtual void DoAfterSave() { if (OnAfterSave) OnAfterSave(this); }

private:
    // Opens key (optionally creating it), runs work there and returns to the key that was current.
    bool atKey(const QByteArray& key, bool canCreate, const std::function<bool()>& work);
    void clearTree();
    void changed();
    void saveIfEager();
    void writeKeyLines(const TEnhIniEntry& key, const QByteArray& sectionPath, QList<QByteArray>& out) const;
    void writeValueLines(const TEnhIniEntry& e, QList<QByteArray>& out) const;
    void writeKeyBinary(QIODevice& s, const TEnhIniEntry& key, const QByteArray& sectionPath) const;
    void typeFromText(TEnhIniEntry& e, const QByteArray& text) const;

    QString path_;
    bool binary_ = false;
    bool simple_ = false;
    char delimiter_ = '\\';
    char div_char_ = '=';
    QByteArray comment_ = ";";
    bool lazy_write_ = true;
    bool modified_ = false;
    QByteArray warning_ = "Automatically generated file. DO NOT MODIFY!!!";
    std::unique_ptr<TEnhIniEntry> root_;
    TEnhIniEntry* current_ = nullptr;
    QByteArray current_path_;
};

} // namespace orv
