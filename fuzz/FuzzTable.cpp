// Fuzzes the table file loader: any bytes read into each of the three kinds of table, then
// every operation the program applies to a loaded curve (evaluation over the sound, plotting,
// the editor's reshaping commands, hit tests and drags with the mouse, saving), so that points
// far outside the shapes' range reach all of the curve arithmetic.
//
// Checked for every input, besides the sanitizers' own checks:
// - a refused stream leaves the table (flags and points) unchanged;
// - an accepted one consumed exactly one 264-byte stream, and saving it gives a 264-byte
//   stream that loads back into the same kind of table unchanged;
// - reshaping and dragging never change the table's flags, and a drag sets its handle's point
//   to the value of the mouse row, within the editor's range.

#include "fuzz/FuzzSupport.h"
#include "model/CurveEditing.h"
#include "model/CurveTable.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

using namespace kalvitone;

namespace {

void exerciseLoadedTable(CurveTable table)
{
    const int32_t periodic = table.periodic;
    const int32_t unipolar = table.unipolar;

    // The lengths a render can have (1102 .. 441000 samples) and a few short ones.
    for (int32_t length : {1, 50, 127, 128, 1102, 16537, 441000}) {
        for (int32_t position : {0, 1, length / 3, length / 2, length - 1})
            (void)table.valueAt(position, length);
    }
    for (int32_t count : {8, 16, 32, 64}) {
        for (int32_t handle = 0; handle <= count; ++handle) {
            (void)table.handlePoint(handle, count);
            for (int32_t height : {1, 2, 100, 279, 4000})
                (void)table.plotY(handle, count, height);
        }
    }

    // The editor's canvas: a plot 297 by 168 pixels (the canvas of the editor window less its
    // frame), presses all over it, and drags of every handle to the top, middle and bottom.
    constexpr int32_t plotWidth = 297, plotHeight = 168;
    for (int32_t count : {8, 16, 32, 64}) {
        for (int32_t px : {0, 1, 7, 100, 298, 299})
            for (int32_t py : {0, 1, 60, 85, 169, 170})
                (void)findHandle(table, count, plotWidth, plotHeight, px, py);
        for (int32_t handle = 0; handle < count; handle += count / 8) {
            (void)handleColumn(table, handle, count, plotWidth);
            for (int32_t row : {-5, 0, plotHeight / 2, plotHeight + 1, plotHeight + 40}) {
                CurveTable dragged = table;
                const int32_t value = dragValue(dragged, plotHeight, row);
                KALVITONE_FUZZ_CHECK(value >= -DragLimit && value <= DragLimit);
                dragHandle(dragged, handle, count, value);
                KALVITONE_FUZZ_CHECK(dragged.values[dragged.handlePoint(handle, count)] == value);
                KALVITONE_FUZZ_CHECK(dragged.periodic == periodic && dragged.unipolar == unipolar);
            }
        }
    }
    for (auto [from, to] : {std::pair {0, 63}, std::pair {63, 0}, std::pair {10, 9}, std::pair {5, 5}}) {
        CurveTable filled = table;
        fillStretch(filled, from, to);
    }

    CurveTable smoothed = table;
    for (int pass = 0; pass < 3; ++pass)
        smoothed.smooth();
    smoothed.normalize();
    smoothed.normalize();
    KALVITONE_FUZZ_CHECK(smoothed.periodic == periodic && smoothed.unipolar == unipolar);

    std::vector<uint8_t> saved;
    table.writeStream(saved);
    KALVITONE_FUZZ_CHECK(saved.size() == CurveStreamSize);
    CurveTable reloaded;
    reloaded.init(periodic, unipolar);
    ByteReader reader {saved};
    KALVITONE_FUZZ_CHECK(reloaded.readStream(reader));
    KALVITONE_FUZZ_CHECK(reader.position == CurveStreamSize);
    KALVITONE_FUZZ_CHECK(reloaded == table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SoundParameters params;
    fuzz::startFresh(params);
    const std::span<const uint8_t> bytes(data, size);

    for (CurveTable* table : {&params.waveTable, &params.envelopeTable, &params.fmTable}) {
        const CurveTable before = *table;
        ByteReader reader {bytes};
        const bool accepted = table->readStream(reader);
        KALVITONE_FUZZ_CHECK(accepted == !curveStreamProblem(bytes, 0).has_value());
        if (!accepted) {
            KALVITONE_FUZZ_CHECK(*table == before);
            continue;
        }
        KALVITONE_FUZZ_CHECK(reader.position == CurveStreamSize);
        KALVITONE_FUZZ_CHECK(table->periodic == before.periodic);
        KALVITONE_FUZZ_CHECK(table->unipolar == before.unipolar);
        exerciseLoadedTable(*table);
    }
    return 0;
}
