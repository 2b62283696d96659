/*
 * Gives the themed widgets hidden event receivers, stream and file helpers and small integer
 * routines. A utility window passes its events to the method given at allocation and is released
 * through a deferred delete, so that method may release it mid-event. The string writer and reader
 * share one length-prefixed format, and the pair parser reads back what the pair formatter writes.
 */
#include "widgets/themed/EnhTools.h"

#include "platform/SoundPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIODevice>
#include <QUuid>

namespace orv {

namespace {
// A window handed to deleteLater still counts until the event loop destroys it.
int g_utilWindows = 0;
}

QCursor cursorFor(int cursorId)
{
    return cursorId == crHandPoint ? QCursor(Qt::PointingHandCursor) : QCursor(Qt::ArrowCursor);
}

TEnhUtilWindow::TEnhUtilWindow(QObject* owner, TMethod method) : owner_(owner), method_(std::move(method))
{
    ++g_utilWindows;
}

TEnhUtilWindow::~TEnhUtilWindow()
{
    --g_utilWindows;
}

int TEnhUtilWindow::liveCount()
{
    return g_utilWindows;
}

bool TEnhUtilWindow::event(QEvent* e)
{
    // The deferred delete must reach QObject, which carries it out; handed to the method instead,
    // it would leave the window alive.
    if (e->type() != QEvent::DeferredDelete && method_) {
        // A copy: the method may deallocate this window while it runs.
        const TMethod method = method_;
        return method(e);
    }
    return QObject::event(e);
}

TEnhUtilWindow* AllocateUtilWindow(QObject* owner, TEnhUtilWindow::TMethod method)
{
    return new TEnhUtilWindow(owner, std::move(method));
}

void DeallocateUtilWindow(TEnhUtilWindow* window)
{
    if (window)
        window->deleteLater();
}

void ProcessMessages()
{
    QCoreApplication::processEvents();
}

unsigned CurrentShiftState()
{
    // Asks for the keys held at this moment, not those recorded with the last event Qt delivered.
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    unsigned s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    return s;
}

bool PlaySoundFile(const QString& fileName)
{
    QFile f(fileName);
    // Sounds are small; anything larger than a few megabytes is not one of ours.
    if (fileName.isEmpty() || !f.open(QIODevice::ReadOnly) || f.size() > 16 * 1024 * 1024)
        return false;
    SoundPlayer::current().play(f.readAll());
    return true;
}

QString IncludeTrailingSlash(const QString& path)
{
    if (path.isEmpty() || path.endsWith(u'/') || path.endsWith(u'\\'))
        return path;
    return path + u'/';
}

QString MakeUniqueFileName(const QString& directory)
{
    const QString dir = directory.isEmpty() ? IncludeTrailingSlash(QDir::tempPath()) : directory;
    return dir + QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

bool WriteTextLine(QIODevice& stream, const QByteArray& text)
{
    QByteArray line = text;
    if (line.size() < 2 || !line.endsWith("\r\n"))
        line += "\r\n";
    return stream.write(line) == line.size();
}

bool WriteStringToStream(QIODevice& stream, const QByteArray& text)
{
    // The length goes first as four bytes, lowest first on any machine: 258 is written 02 01 00
    // 00.
    const int32_t n = int32_t(text.size());
    char head[4];
    for (int i = 0; i < 4; ++i)
        head[i] = char((uint32_t(n) >> (8 * i)) & 0xFF);
    return stream.write(head, 4) == 4 && stream.write(text) == text.size();
}

bool ReadStringFromStream(QIODevice& stream, QByteArray& text)
{
    char head[4];
    if (stream.read(head, 4) != 4)
        return false;
    int32_t n = 0;
    for (int i = 0; i < 4; ++i)
        n |= int32_t(uint32_t(uint8_t(head[i])) << (8 * i));
    if (n < 0)
        return false;
    if (n == 0) {
        text.clear();
        return true;
    }
    // A length beyond what is left would allocate for nothing.
    if (!stream.isSequential() && qint64(n) > stream.bytesAvailable())
        return false;
    // A sequential stream could not be checked beforehand, so a short read is caught here; text
    // changes only on success.
    QByteArray data = stream.read(n);
    if (data.size() != n)
        return false;
    text = data;
    return true;
}

TEnhIntPair ParseIntPair(const QString& text, int& code)
{
    TEnhIntPair pair;
    const qsizetype dot = text.indexOf(u'.');
    if (dot <= 0 || dot == text.size() - 1) {
        code = dot < 0 ? -1 : int(dot) + 1;
        return pair;
    }
    auto readInt = [&](qsizetype from, qsizetype to, int& out) -> int {
        // Returns the 1-based position of the first bad character, 0 when all is well.
        qsizetype i = from;
        bool negative = false;
        if (text[i] == u'-' || text[i] == u'+') {
            negative = text[i] == u'-';
            ++i;
            if (i == to)
                return int(i) + 1;
        }
        qint64 v = 0;
        for (; i < to; ++i) {
            const QChar c = text[i];
            if (c < u'0' || c > u'9')
                return int(i) + 1;
            v = v * 10 + (c.unicode() - u'0');
            // One past INT32_MAX is let through so that -2147483648 can be read; stopping here
            // also keeps v from overflowing.
            if (v > qint64(INT32_MAX) + 1)
                return int(i) + 1;
        }
        v = negative ? -v : v;
        // Without a minus, 2147483648 is refused here with the position of its last digit, which
        // counted from 1 equals to.
        if (v > INT32_MAX)
            return int(to);
        out = int(v);
        return 0;
    };
    code = readInt(0, dot, pair.A);
    // When the second number fails, A keeps its parsed value and B stays 0.
    if (code == 0)
        code = readInt(dot + 1, text.size(), pair.B);
    return pair;
}

QString FormatIntPair(int a, int b)
{
    return QString::number(a) + u'.' + QString::number(b);
}

uint32_t SwapBytes32(uint32_t v)
{
    // 0x11223344 becomes 0x44332211.
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

QRect CenterRect(int w, int h, int containerW, int containerH)
{
    // Width 50 in 101 gives left 50 - 25 = 25 and right 74. A box wider than its container starts
    // at 0 and is cut to it: 200 in 100 spans 0 to 99.
    const int left = qMax(0, containerW / 2 - w / 2);
    const int top = qMax(0, containerH / 2 - h / 2);
    const int right = left + qMin(w, containerW) - 1;
    const int bottom = top + qMin(h, containerH) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace orv
