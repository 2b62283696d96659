/*
 * Turns undo records into fixed-size blocks and back. Fields are copied one by one at explicit
 * offsets, so the stored form depends neither on struct padding nor on the machine's byte order.
 * ToBytes and FromBytes must keep the same offsets, or stored histories are misread.
 */
#include "cardtable/Undo.h"

namespace orv {

namespace {

void putInt32(std::uint8_t* p, std::int32_t v)
{
    // Going through unsigned keeps the bit pattern of negative values: -2 becomes 0xFFFFFFFE,
    // stored as FE FF FF FF, and getInt32 turns it back into -2.
    const auto u = static_cast<std::uint32_t>(v);
    p[0] = static_cast<std::uint8_t>(u);
    p[1] = static_cast<std::uint8_t>(u >> 8);
    p[2] = static_cast<std::uint8_t>(u >> 16);
    p[3] = static_cast<std::uint8_t>(u >> 24);
}

std::int32_t getInt32(const std::uint8_t* p)
{
    const std::uint32_t u = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
        | (std::uint32_t(p[3]) << 24);
    return static_cast<std::int32_t>(u);
}

} // namespace

std::array<std::uint8_t, TUndoRecord::Size> TUndoRecord::ToBytes() const
{
    // The braces zero the block, so the gaps 1-3 and 18-27 that no line below fills are defined.
    std::array<std::uint8_t, Size> b{};
    b[0] = Animate;
    putInt32(&b[4], Left);
    putInt32(&b[8], Top);
    b[12] = Kind;
    b[13] = SourceID;
    b[14] = DestID;
    b[15] = Rotation;
    b[16] = Flip;
    b[17] = CardID;
    return b;
}

TUndoRecord TUndoRecord::FromBytes(const std::uint8_t* b)
{
    TUndoRecord r;
    r.Animate = b[0];
    r.Left = getInt32(&b[4]);
    r.Top = getInt32(&b[8]);
    r.Kind = b[12];
    r.SourceID = b[13];
    r.DestID = b[14];
    r.Rotation = b[15];
    r.Flip = b[16];
    r.CardID = b[17];
    return r;
}

QByteArray SerializeUndoRecords(const TUndoList& list)
{
    QByteArray out;
    out.reserve(static_cast<qsizetype>(list.size()) * TUndoRecord::Size);
    for (const TUndoRecord& r : list) {
        const auto b = r.ToBytes();
        out.append(reinterpret_cast<const char*>(b.data()), TUndoRecord::Size);
    }
    return out;
}

std::optional<TUndoList> ParseUndoRecords(const QByteArray& bytes)
{
    // 56 bytes give two records and 57 are refused; empty input passes and gives an empty list,
    // not nullopt.
    if (bytes.size() % TUndoRecord::Size != 0)
        return std::nullopt;
    TUndoList list;
    list.reserve(static_cast<size_t>(bytes.size() / TUndoRecord::Size));
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); i += TUndoRecord::Size)
        list.push_back(TUndoRecord::FromBytes(p + i));
    return list;
}

} // namespace orv
