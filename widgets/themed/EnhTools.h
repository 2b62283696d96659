#pragma once

// System flags, hidden utility objects that take messages for an owner, stream and file
// name helpers and small integer routines of the themed widgets.

#include <QByteArray>
#include <QCursor>
#include <QEvent>
#include <QObject>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

class QIODevice;

namespace orv {

// The system the widgets were written for knew several generations; this desktop is
// always the current one: wide text, wheel lines and keyboard cues all available.
inline constexpr bool OSIsWin9x = false;
inline constexpr bool OSIsWin9xBuild1000 = false;
inline constexpr bool OSIsNT = true;
inline constexpr bool OSIsNT5Up = true;
inline constexpr bool OSIsWin98Up = false;
inline constexpr bool OSIsWinMe = false;
inline constexpr bool OSIsXP = false;
inline constexpr bool OSIsNT51Up = true;
inline constexpr bool OSIsWin2000Up = true;

// The hand cursor over links.
inline constexpr int crHandPoint = 1458;
QCursor cursorFor(int cursorId);

// A hidden object that hands every event it receives to its owner's method. Timers,
// menus and hooks live on one.
class TEnhUtilWindow final : public QObject {
public:
    using TMethod = std::function<bool(QEvent* e)>;
    TEnhUtilWindow(QObject* owner, TMethod method);
    ~TEnhUtilWindow() override;
    QObject* Owner() const { return owner_; }
    // Utility windows alive (tests).
    static int liveCount();

protected:
    bool event(QEvent* e) override;

private:
    QObject* owner_;
    TMethod method_;
};

TEnhUtilWindow* AllocateUtilWindow(QObject* owner, TEnhUtilWindow::TMethod method);
// Safe from inside the window's own event: the object goes once that event is over.
void DeallocateUtilWindow(TEnhUtilWindow* window);

// Handles one waiting event; ProcessMessages all of them.
void ProcessMessages();

// ssShift 1, ssAlt 2, ssCtrl 4.
enum : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
unsigned CurrentShiftState();

// Plays a sound file through the program's player; a missing or unreadable file is silence.
bool PlaySoundFile(const QString& fileName);

// Adds "/" to a path that does not end in one; an empty path stays empty.
QString IncludeTrailingSlash(const QString& path);
// A fresh name in directory (the temporary folder when empty). Only the generated part
// is lower-cased: the folder keeps its case on a case-sensitive file system.
QString MakeUniqueFileName(const QString& directory = {});

bool WriteTextLine(QIODevice& stream, const QByteArray& text);
bool WriteStringToStream(QIODevice& stream, const QByteArray& text);
// A length the stream cannot hold is refused before anything is allocated.
bool ReadStringFromStream(QIODevice& stream, QByteArray& text);

struct TEnhIntPair {
    int A = 0;
    int B = 0;
};
// "12.34" gives 12 and 34 with code 0; otherwise code is the 1-based position of the
// first bad character, or of the full stop when it is first or last (-1 without one).
TEnhIntPair ParseIntPair(const QString& text, int& code);
QString FormatIntPair(int a, int b);

uint32_t SwapBytes32(uint32_t value);
inline int SignOf(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }
inline bool InRange(int lo, int hi, int v) { return lo <= v && v <= hi; }
inline int MaxInt2(int a, int b) { return a > b ? a : b; }
inline int MinInt2(int a, int b) { return a < b ? a : b; }
// A w x h box centred in a container of containerW x containerH, inclusive right/bottom
// as the drawing routines use it.
QRect CenterRect(int w, int h, int containerW, int containerH);

} // namespace orv
