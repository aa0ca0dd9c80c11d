// CurveTable: the record, its two readings (valueAt, plotY) and its stream form.
// Every product that a point value takes part in is formed at 64-bit width, so a table read
// from a stream may hold any int32 without overflow; for points within +-32768 the results
// are those of plain 32-bit arithmetic.

#include "model/CurveTable.h"

#include <algorithm>
#include <limits>

namespace kalvitone {

namespace {

int32_t saturateToInt32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

void CurveTable::init(int32_t periodicFlag, int32_t unipolarFlag)
{
    periodic = periodicFlag;
    unipolar = unipolarFlag;
    values.fill(0);
}

int32_t CurveTable::handlePoint(int32_t handle, int32_t handleCount) const
{
    // A handle count below 2 has no spacing; every handle then stands on the first point.
    if (handleCount < 2)
        return 0;
    const int64_t masked = handle & (handleCount - 1);
    const int64_t divisor = periodic ? handleCount : handleCount - 1;
    const int64_t point = masked * CurvePointCount / divisor;
    return static_cast<int32_t>(std::min<int64_t>(point, CurvePointCount - 1));
}

int32_t CurveTable::valueAt(int32_t position, int32_t length) const
{
    const int64_t step = std::max(1, length >> 6);
    // p: the position in 64ths of a point.
    const int64_t p = int64_t(std::max(position, 0)) * 64 / step;
    const int64_t i = std::min<int64_t>(p >> 6, CurvePointCount - 1);
    const int64_t f = p & 63;
    const int64_t j = std::min<int64_t>(i + 1, CurvePointCount - 1);
    const int64_t vi = values[static_cast<size_t>(i)];
    const int64_t vj = values[static_cast<size_t>(j)];
    // The shift rounds toward minus infinity; the result lies between the two points.
    return static_cast<int32_t>(vi + (((vj - vi) * f) >> 6));
}

int64_t CurveTable::runEnd(int32_t position, int32_t length)
{
    const int64_t step = std::max(1, length >> 6);
    const int64_t p = int64_t(std::max(position, 0)) * 64 / step;
    // The smallest position x with x * 64 >= (p + 1) * step.
    const int64_t next = ((p + 1) * step + 63) / 64;
    return std::max<int64_t>(next, int64_t(position) + 1);
}

int32_t CurveTable::plotY(int32_t point, int32_t pointCount, int32_t height) const
{
    const int64_t v = values[static_cast<size_t>(handlePoint(point, pointCount))];
    if (unipolar)
        return saturateToInt32(int64_t(height) - v * height / 32768);
    const int64_t half = height >> 1;
    return saturateToInt32(int64_t(height) - half - v * (half - 1) / 32768);
}

bool CurveTable::readStream(ByteReader& reader)
{
    if (curveStreamProblem(reader.bytes, reader.position))
        return false;
    const uint8_t* at = reader.bytes.data() + reader.position;
    const int32_t stored = getLe32Signed(at + 4);
    for (int32_t i = 0; i < CurvePointCount; ++i)
        values[static_cast<size_t>(i)] = getLe32Signed(at + 8 + 4 * i);
    reader.position += CurveStreamSize;

    // Any stored flag other than the table's own counts as the other kind; the direction of
    // the conversion follows the table's flag alone.
    if (stored == unipolar)
        return true;
    for (int32_t& v : values) {
        if (unipolar)
            v = (v >> 1) + 16384;
        else
            v = saturateToInt32(int64_t(v) * 2 - 32768); // saturates only beyond +-2^30
    }
    return true;
}

void CurveTable::writeStream(std::vector<uint8_t>& out) const
{
    putLe32(out, CurveStreamMagic);
    putLe32(out, unipolar);
    for (int32_t v : values)
        putLe32(out, v);
}

std::optional<std::string> curveStreamProblem(std::span<const uint8_t> bytes, size_t offset)
{
    const std::string where = "the curve stream at byte " + std::to_string(offset);
    const size_t present = offset < bytes.size() ? bytes.size() - offset : 0;

    // The bytes that are there must match the magic; only then is a short stream "cut short".
    uint8_t magic[4];
    storeLe32(magic, CurveStreamMagic);
    for (size_t i = 0; i < std::min<size_t>(present, 4); ++i) {
        if (bytes[offset + i] != magic[i])
            return where + " lacks its magic";
    }
    if (present < CurveStreamSize)
        return where + " is cut short";
    return std::nullopt;
}

} // namespace kalvitone
