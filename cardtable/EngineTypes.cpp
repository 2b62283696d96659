/*
 * Turns card ranks into short and worded texts and fills the places of a tip format with two such
 * strings.
 */
#include "cardtable/EngineTypes.h"

namespace orv {

QString RankLetter(int rank)
{
    switch (rank) {
    case 1: return QStringLiteral("A");
    case 11: return QStringLiteral("J");
    case 12: return QStringLiteral("Q");
    case 13: return QStringLiteral("K");
    // Without the range test a rank of 0 or 14 would come out as a number instead of an empty
    // text.
    default: return rank >= 2 && rank <= 10 ? QString::number(rank) : QString();
    }
}

QString RankName(int rank)
{
    switch (rank) {
    case -2: return QStringLiteral("any single card");
    case -1: return QStringLiteral("any card");
    case 0: return QString();
    case 1: return QStringLiteral("an Ace");
    case 11: return QStringLiteral("a Jack");
    case 12: return QStringLiteral("a Queen");
    case 13: return QStringLiteral("a King");
    default: return rank >= 2 && rank <= 10 ? QString::number(rank) : QString();
    }
}

QString FillTipFormat(const QString& format, const QString& first, const QString& second)
{
    QString out;
    out.reserve(format.size() + first.size() + second.size());
    int used = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // The bound check lets a lone % at the end pass as text, like %d or %%. Only the format is
        // scanned, so a %s inside an inserted text stays as it is.
        if (format[i] == QLatin1Char('%') && i + 1 < format.size() && format[i + 1] == QLatin1Char('s')) {
            out += used == 0 ? first : used == 1 ? second : QString();
            ++used;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

} // namespace orv
