// Saving onto a full disk and into a read-only folder, through the functions the windows call:
// writeFileAtomically for a sound document and a table file, the engine's File render for a
// Wave export. Every case must report the failure, leave the old file byte for byte as it was
// (or leave no file where there was none) and leave no temporary file behind.

#include "FaultMounts.h"
#include "tests/support/RecordingServices.h"

#include "files/FileIo.h"
#include "model/ControlTable.h"
#include "model/Random.h"
#include "model/SoundDocument.h"
#include "program/RenderSound.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kalvitone::fault {
namespace {

using testing::RecordingServices;

enum class FileKind { Document, Table, Wave };
enum class Fault { None, DiskFull, DiskNearlyFull, ReadOnlyFolder };

struct Case {
    const char* name;
    FileKind kind;
    Fault fault;
    bool oldFileExists;
};

const char* fileNameFor(FileKind kind)
{
    switch (kind) {
    case FileKind::Document: return "boom.kvt";
    case FileKind::Table: return "curve.tbl";
    case FileKind::Wave: return "boom.wav";
    }
    return "";
}

class SaveFault : public ::testing::Test {
protected:
    void SetUp() override
    {
        soundParameters.resetToDefaults();
        writeBackScrollBarFields(soundParameters);
        randomState = RandomStartState;
        lastImage.reset();
    }
    void TearDown() override
    {
        setDeliveryServices(nullptr);
        lastImage.reset();
    }

    // What was in the file before: the same kind of file for the default sound.
    std::vector<uint8_t> oldBytes(FileKind kind)
    {
        switch (kind) {
        case FileKind::Document: return writeDocument(soundParameters);
        case FileKind::Table: {
            std::vector<uint8_t> stream;
            soundParameters.envelopeTable.writeStream(stream);
            return stream;
        }
        case FileKind::Wave:
            soundParameters.sampleFormat = 1; // a different image than the new one
            renderSound(RenderMode::Play);
            soundParameters.sampleFormat = 0;
            return lastImage->bytes;
        }
        return {};
    }

    // Saves the changed sound as `kind` to `path` the way the program does; false with the
    // reported reason when the save failed.
    bool save(FileKind kind, const std::string& path, std::string& reason)
    {
        soundParameters.durationMs = 1500; // a 33 KB Wave image, more than a nearly full disk holds
        soundParameters.envelopeTable.makeSquare();
        switch (kind) {
        case FileKind::Document:
        case FileKind::Table: {
            std::vector<uint8_t> bytes;
            if (kind == FileKind::Document)
                bytes = writeDocument(soundParameters);
            else
                soundParameters.envelopeTable.writeStream(bytes);
            const FileWriteResult result = writeFileAtomically(path, bytes);
            reason = result.problem;
            return result.ok;
        }
        case FileKind::Wave: {
            services.events.clear();
            renderSound(RenderMode::File, path);
            EXPECT_TRUE(lastImage) << "the exported image stays the last image";
            const std::vector<testing::DeliveryEvent> errors = services.only(testing::DeliveryEvent::Error);
            if (errors.empty())
                return true;
            EXPECT_EQ(errors.size(), 1u);
            reason = errors.front().message + " / " + errors.front().detail;
            return false;
        }
        }
        return false;
    }

    RecordingServices services;
};

TEST_F(SaveFault, AFailedSaveReportsWhyAndKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    // clang-format off
    const Case cases[] = {
        {"document, room to spare", FileKind::Document, Fault::None, true},
        {"document, full disk, old file", FileKind::Document, Fault::DiskFull, true},
        {"document, full disk, new file", FileKind::Document, Fault::DiskFull, false},
        {"document, read-only folder, old file", FileKind::Document, Fault::ReadOnlyFolder, true},
        {"document, read-only folder, new file", FileKind::Document, Fault::ReadOnlyFolder, false},
        {"table, room to spare", FileKind::Table, Fault::None, true},
        {"table, full disk, old file", FileKind::Table, Fault::DiskFull, true},
        {"table, full disk, new file", FileKind::Table, Fault::DiskFull, false},
        {"table, read-only folder, old file", FileKind::Table, Fault::ReadOnlyFolder, true},
        {"table, read-only folder, new file", FileKind::Table, Fault::ReadOnlyFolder, false},
        {"wave, room to spare", FileKind::Wave, Fault::None, true},
        {"wave, full disk, old file", FileKind::Wave, Fault::DiskFull, true},
        {"wave, full disk, new file", FileKind::Wave, Fault::DiskFull, false},
        {"wave, disk full after 8 KiB, old file", FileKind::Wave, Fault::DiskNearlyFull, true},
        {"wave, disk full after 8 KiB, new file", FileKind::Wave, Fault::DiskNearlyFull, false},
        {"wave, read-only folder, old file", FileKind::Wave, Fault::ReadOnlyFolder, true},
        {"wave, read-only folder, new file", FileKind::Wave, Fault::ReadOnlyFolder, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::string why;
        // Room for the old file and a full-size new one when nothing is filled.
        std::unique_ptr<TinyFileSystem> disk = TinyFileSystem::mount(128 * 1024, why);
        if (!disk)
            GTEST_SKIP() << "needs a private tmpfs mount (run as root): " << why;

        const std::string path = disk->file(fileNameFor(c.kind));
        if (c.oldFileExists) {
            ASSERT_TRUE(writeFileDirectly(path, oldBytes(c.kind)));
        }
        bool faultMade = true;
        switch (c.fault) {
        case Fault::None: break;
        case Fault::DiskFull: faultMade = disk->fill(); break;
        case Fault::DiskNearlyFull: faultMade = disk->fill(8 * 1024); break;
        case Fault::ReadOnlyFolder: faultMade = disk->makeReadOnly(); break;
        }
        ASSERT_TRUE(faultMade);
        const FolderContents before = folderContents(disk->path());

        std::string reason;
        const bool saved = save(c.kind, path, reason);

        const FolderContents after = folderContents(disk->path());
        if (c.fault == Fault::None) {
            EXPECT_TRUE(saved) << reason;
            EXPECT_EQ(after.size(), 1u) << "only the saved file";
            ASSERT_TRUE(after.count(fileNameFor(c.kind)));
            EXPECT_NE(after.at(fileNameFor(c.kind)), before.at(fileNameFor(c.kind)));
            continue;
        }
        EXPECT_FALSE(saved);
        const char* expected =
            c.fault == Fault::ReadOnlyFolder ? std::strerror(EROFS) : std::strerror(ENOSPC);
        EXPECT_NE(reason.find(expected), std::string::npos) << reason;
        if (c.kind == FileKind::Wave) {
            EXPECT_EQ(reason.rfind("Could not open the write file!", 0), 0u) << reason;
        }
        EXPECT_TRUE(after == before) << "the folder holds exactly what it held before";
    }
}

} // namespace
} // namespace kalvitone::fault
