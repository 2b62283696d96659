#pragma once

#include <QByteArray>
#include <QCursor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace orv {

// A set of resources laid out as resources/README.md describes: the program's own
// compiled resources, or a Qt binary bundle (.rcc) opened under a root of its own.
// Identifiers are decimal numbers or names; names compare case-insensitively.
class ResourceModule {
public:
    virtual ~ResourceModule() = default;

    // The program's own resources (orvInitResources() must have run).
    static ResourceModule& program();
    // Opens a bundle file; nullptr when it is missing, not a resource bundle, or fails
    // CheckResourceBundle. The bytes checked are the bytes registered (the file is read
    // once, so it cannot change in between). The bundle is closed when the returned
    // object is destroyed.
    static std::unique_ptr<ResourceModule> openBundle(const QString& path);

    virtual QString root() const = 0; // ":/orv/" for the program, ":/bundle3/" for a bundle

    bool hasBitmap(const QString& id) const;
    QImage bitmap(const QString& id) const;     // null image when missing or undecodable
    bool hasRcData(const QString& id) const;
    QByteArray rcData(const QString& id) const; // empty when missing
    QStringList rcDataNames() const;           // identifiers as stored
    std::optional<QString> string(int id) const;
    bool hasCursor(const QString& id) const;
    // The cursor picture with its hot spot; the arrow when the cursor is missing.
    QCursor cursor(const QString& id) const;
    QImage icon(const QString& id) const;      // null image when missing
    QString path(const QString& kind, const QString& id) const; // resolved path or empty

    static QString idOf(int n) { return QString::number(n); }
};

// Qt reads a binary resource bundle (.rcc) where its header says the tree, the names
// and the data lie, trusting every offset and count in it: a damaged or crafted bundle
// makes it read far outside the file or allocate gigabytes. This checks the structure
// first: the header, every node reachable from the root (each one once, so the tree is
// a tree), every name, every data block, and for packed data the size it claims to
// unpack to, all inside the bytes and within sane limits. False (with the reason) for
// anything Qt must not be given.
bool CheckResourceBundle(const QByteArray& bytes, QString* why = nullptr);
// The largest bundle opened at all, and the largest size one entry may unpack to.
inline constexpr qint64 kMaxResourceBundleSize = 256LL * 1024 * 1024;
inline constexpr qint64 kMaxResourceEntrySize = 64LL * 1024 * 1024;

// Files in folder whose names match a wildcard pattern (e.g. "cdeck*.rcc"), ignoring case;
// full paths, sorted by name ignoring case.
QStringList findFilesNoCase(const QString& folder, const QString& pattern);

// The folder of the running program (where bundles are looked for).
QString programFolder();

} // namespace orv
