/*
 * Builds the XML listing of resource files in memory, escaping each name, and replaces the file on
 * disk only when its content differs.
 */
#include "ResGen.h"

#include <QFile>
#include <QSaveFile>

namespace resgen {

static QString xmlEscape(const QString& s)
{
    QString r = s;
    // Ampersands go first: done later, the & of an inserted &lt; would itself become &amp;lt;.
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return r;
}

// A resource collection for rcc; file paths are relative to the collection's own folder.
bool writeQrc(const QString& path, const QVector<QrcEntry>& entries, const QString& prefix)
{
    QByteArray text = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"" + xmlEscape(prefix).toUtf8() + "\">\n";
    for (const QrcEntry& e : entries)
        text += QStringLiteral("  <file alias=\"%1\">%2</file>\n").arg(xmlEscape(e.alias), xmlEscape(e.relPath)).toUtf8();
    text += "</qresource>\n</RCC>\n";

    // An identical file keeps its modification time, so timestamp-based builds see no change.
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == text)
        return true;
    old.close();
    // Until commit() succeeds, the previous file stays intact.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return false;
    return f.commit();
}

} // namespace resgen
