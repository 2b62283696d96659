// The structure check of a Qt binary resource bundle (.rcc), made before Qt sees it.
//
// Layout, all numbers big-endian: "qres", version (1..3), then the offsets of the
// tree, the data and the names, and from version 3 a word of flags. The tree is an
// array of nodes (14 bytes, 22 from version 2 with a time stamp): name offset, flags,
// then for a folder its child count and the index of its first child, for a file its
// locale and data offset. A name is its length in UTF-16 units, a hash and the
// characters; a data block is its size and its bytes, packed with zlib (led by the
// unpacked size) or zstd (a frame header that may state it).
#include "platform/Resources.h"

#include <cstdint>
#include <vector>

namespace orv {

namespace {

constexpr quint16 kCompressed = 0x01;
constexpr quint16 kDirectory = 0x02;
constexpr quint16 kCompressedZstd = 0x04;
// Deflate cannot pack better than about 1032 to 1.
constexpr qint64 kZlibMaxRatio = 1032;

class Reader {
public:
    explicit Reader(const QByteArray& b) : p_(reinterpret_cast<const unsigned char*>(b.constData())), n_(b.size()) {}
    qint64 size() const { return n_; }
    bool has(qint64 at, qint64 len) const { return at >= 0 && len >= 0 && at <= n_ && len <= n_ - at; }
    quint32 be32(qint64 at) const
    {
        return quint32(p_[at]) << 24 | quint32(p_[at + 1]) << 16 | quint32(p_[at + 2]) << 8 | quint32(p_[at + 3]);
    }
    quint16 be16(qint64 at) const { return quint16(p_[at] << 8 | p_[at + 1]); }
    quint64 le(qint64 at, int len) const
    {
        quint64 v = 0;
        for (int i = len - 1; i >= 0; --i)
            v = v << 8 | p_[at + i];
        return v;
    }
    unsigned char byte(qint64 at) const { return p_[at]; }

private:
    const unsigned char* p_;
    qint64 n_;
};

bool refuse(QString* why, const char* reason)
{
    if (why)
        *why = QString::fromLatin1(reason);
    return false;
}

// The size a zstd frame says it unpacks to; -1 when it does not say (Qt then unpacks
// nothing), -2 when the frame header itself is damaged.
qint64 zstdContentSize(const Reader& r, qint64 at, qint64 len)
{
    if (len < 5 || r.le(at, 4) != 0xFD2FB528u)
        return -2;
    const unsigned char fhd = r.byte(at + 4);
    if (fhd & 0x08) // reserved bit
        return -2;
    const int fcsFlag = fhd >> 6;
    const bool single = (fhd >> 5) & 1;
    static constexpr int dictSizes[4] = {0, 1, 2, 4};
    qint64 pos = 5 + (single ? 0 : 1) + dictSizes[fhd & 3];
    const int fcsSize = fcsFlag == 0 ? (single ? 1 : 0) : (1 << fcsFlag);
    if (pos + fcsSize > len)
        return -2;
    if (fcsSize == 0)
        return -1;
    const quint64 v = r.le(at + pos, fcsSize) + (fcsSize == 2 ? 256 : 0);
    return v > quint64(kMaxResourceEntrySize) ? kMaxResourceEntrySize + 1 : qint64(v);
}

bool checkData(const Reader& r, qint64 at, quint16 flags, QString* why)
{
    if (!r.has(at, 4))
        return refuse(why, "a data block lies outside the bundle");
    const qint64 len = r.be32(at);
    if (!r.has(at + 4, len))
        return refuse(why, "a data block runs past the end of the bundle");
    if (flags & kCompressed) {
        if (len < 4)
            return refuse(why, "a packed data block is too short");
        const qint64 unpacked = r.be32(at + 4);
        if (unpacked > kMaxResourceEntrySize || unpacked > (len - 4) * kZlibMaxRatio + 64)
            return refuse(why, "a packed data block claims an impossible size");
    } else if (flags & kCompressedZstd) {
        const qint64 unpacked = zstdContentSize(r, at + 4, len);
        if (unpacked == -2)
            return refuse(why, "a packed data block has a damaged frame header");
        if (unpacked > kMaxResourceEntrySize)
            return refuse(why, "a packed data block claims an impossible size");
    }
    return true;
}

} // namespace

bool CheckResourceBundle(const QByteArray& bytes, QString* why)
{
    const Reader r(bytes);
    if (!r.has(0, 20) || bytes.left(4) != "qres")
        return refuse(why, "not a resource bundle");
    const quint32 version = r.be32(4);
    if (version < 1 || version > 3)
        return refuse(why, "unknown bundle version");
    const qint64 headerSize = version >= 3 ? 24 : 20;
    if (!r.has(0, headerSize))
        return refuse(why, "the header is cut short");
    if (version >= 3 && (r.be32(20) & ~quint32(kCompressed | kCompressedZstd)))
        return refuse(why, "unknown bundle flags");
    const qint64 tree = r.be32(8);
    const qint64 data = r.be32(12);
    const qint64 names = r.be32(16);
    if (tree >= r.size() || data >= r.size() || names >= r.size())
        return refuse(why, "an offset of the header lies outside the bundle");

    const qint64 nodeSize = version >= 2 ? 22 : 14;
    const qint64 maxNodes = (r.size() - tree) / nodeSize;
    if (maxNodes < 1)
        return refuse(why, "the tree is cut short");
    // Each node is reached once from the root: the work is bounded by the bundle's size,
    // and a node claimed by two folders (or a loop) is refused.
    std::vector<bool> reached(static_cast<std::size_t>(maxNodes), false);
    std::vector<qint64> pending{0};
    reached[0] = true;
    while (!pending.empty()) {
        const qint64 index = pending.back();
        pending.pop_back();
        const qint64 at = tree + index * nodeSize;
        const quint16 flags = r.be16(at + 4);
        if (flags & ~(kCompressed | kDirectory | kCompressedZstd))
            return refuse(why, "a node has unknown flags");
        if (index != 0) {
            const qint64 name = names + qint64(r.be32(at));
            if (!r.has(name, 6) || !r.has(name + 6, 2 * qint64(r.be16(name))))
                return refuse(why, "a name lies outside the bundle");
        }
        if (flags & kDirectory) {
            if (flags & (kCompressed | kCompressedZstd))
                return refuse(why, "a folder is marked packed");
            const qint64 count = r.be32(at + 6);
            const qint64 first = r.be32(at + 10);
            if (count == 0)
                continue;
            if (first >= maxNodes || count > maxNodes - first)
                return refuse(why, "a folder's children lie outside the tree");
            for (qint64 k = first; k < first + count; ++k) {
                if (reached[static_cast<std::size_t>(k)])
                    return refuse(why, "a node belongs to two folders");
                reached[static_cast<std::size_t>(k)] = true;
                pending.push_back(k);
            }
        } else {
            if (index == 0)
                return refuse(why, "the root is not a folder");
            if ((flags & kCompressed) && (flags & kCompressedZstd))
                return refuse(why, "a node is packed two ways");
            if (!checkData(r, data + qint64(r.be32(at + 10)), flags, why))
                return false;
        }
    }
    return true;
}

} // namespace orv
