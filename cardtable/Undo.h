#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orv {

// One entry of the undo history, and the 28-byte little-endian block it is stored as
// in saved games and snapshots:
//
//   0  Animate    1   the move was animated
//   1  reserved   3
//   4  Left       4   signed; source pile's Left (written, never read)
//   8  Top        4   signed; never written
//  12  Kind       1   0 move/turn/rotation, 1 group begin, 2 group end, 3 pile transfer
//  13  SourceID   1
//  14  DestID     1
//  15  Rotation   1   1 marks a counted redeal
//  16  Flip       1   turn of one card (Kind 0), every card turned (Kind 3)
//  17  CardID     1   the lowest card of a moved group
//  18  reserved  10
//
// Reserved bytes are written as zero and ignored when read.
struct TUndoRecord {
    enum Kind : std::uint8_t { Move = 0, GroupBegin = 1, GroupEnd = 2, PileTransfer = 3 };

    static constexpr int Size = 28;

    std::uint8_t Animate = 0;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::uint8_t Kind = Move;
    std::uint8_t SourceID = 0;
    std::uint8_t DestID = 0;
    std::uint8_t Rotation = 0;
    std::uint8_t Flip = 0;
    std::uint8_t CardID = 0;

    bool IsRotation() const { return Kind == Move && Rotation != 0; }
    bool IsTurn() const { return Kind == Move && Rotation == 0 && Flip != 0; }
    bool IsCardMove() const { return Kind == Move && Rotation == 0 && Flip == 0; }

    std::array<std::uint8_t, Size> ToBytes() const;
    static TUndoRecord FromBytes(const std::uint8_t* bytes);

    bool operator==(const TUndoRecord&) const = default;
};

using TUndoList = std::vector<TUndoRecord>;

// The records back to back, 28 bytes each.
QByteArray SerializeUndoRecords(const TUndoList& list);
// nullopt when the length is not a whole number of records.
std::optional<TUndoList> ParseUndoRecords(const QByteArray& bytes);

} // namespace orv
