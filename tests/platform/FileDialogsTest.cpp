// The file dialogs: the filter lists the commands use, the dialog Qt shows for a request, the
// rule for over-long answers, and one real modal run answered from a timer.

#include "platform/FileDialogs.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <fstream>

namespace kalvitone::platform {
namespace {

// Pairs of strings compare and print in gtest without any support from FileFilter, so a mismatch
// shows the label and pattern at fault.
std::vector<std::pair<std::string, std::string>> pairs(const std::vector<FileFilter>& filters)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const FileFilter& f : filters)
        out.emplace_back(f.label, f.pattern);
    return out;
}

// The order counts as much as the content: the dialog opens with the first filter selected, as the
// next test checks.
TEST(FileDialogs, TheCommandsFilterListsInOrder)
{
    using List = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(pairs(documentFilters()), (List {{"Kalvitone 1.0 (*.kvt)", "*.kvt"}, {"All (*.*)", "*.*"}}));
    EXPECT_EQ(pairs(tableFilters()),
              (List {{"Table (*.tbl)", "*.tbl"}, {"Kalvitone 1.0 (*.kvt)", "*.kvt"}, {"All (*.*)", "*.*"}}));
    EXPECT_EQ(pairs(audioFilters(AudioFormat::Wave)),
              (List {{"Wave (*.wav)", "*.wav"}, {"All (*.*)", "*.*"}}));
    EXPECT_EQ(pairs(audioFilters(AudioFormat::Flac)),
              (List {{"FLAC (*.flac)", "*.flac"}, {"All (*.*)", "*.*"}}));
    EXPECT_EQ(pairs(audioFilters(AudioFormat::OggVorbis)),
              (List {{"Ogg Vorbis (*.ogg)", "*.ogg"}, {"All (*.*)", "*.*"}}));
}

TEST(FileDialogs, TheDialogHasTheTitleTheFiltersAndTheFirstSelected)
{
    struct Case {
        const char* title;
        FileDialogKind kind;
        std::vector<FileFilter> filters;
        QFileDialog::AcceptMode mode;
    };
    // clang-format off
    const Case cases[] = {
        {"Load Kalvitone 1.0 File", FileDialogKind::Open, documentFilters(), QFileDialog::AcceptOpen},
        {"Save Kalvitone 1.0 File", FileDialogKind::Save, documentFilters(), QFileDialog::AcceptSave},
        {"Load Table", FileDialogKind::Open, tableFilters(), QFileDialog::AcceptOpen},
        {"Save Table", FileDialogKind::Save, tableFilters(), QFileDialog::AcceptSave},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        FileDialogRequest request;
        request.kind = c.kind;
        request.title = c.title;
        request.filters = c.filters;
        // The dialog is built but not run, so its settings can be read without an event loop or an
        // answer.
        const std::unique_ptr<QFileDialog> dialog = makeFileDialog(request);

        EXPECT_EQ(dialog->windowTitle().toStdString(), c.title);
        EXPECT_EQ(dialog->acceptMode(), c.mode);
        // Qt is given the labels alone and takes the patterns from their parentheses, so a label
        // such as "Table (*.tbl)" has to agree with its filter's pattern.
        QStringList labels;
        for (const FileFilter& f : c.filters)
            labels << QString::fromStdString(f.label);
        EXPECT_EQ(dialog->nameFilters(), labels);
        EXPECT_EQ(dialog->selectedNameFilter(), labels.first());
        // The other tests find child widgets by name and send key presses, which works only with
        // Qt's own dialog, not with one drawn by the desktop.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        // With Qt's own question about replacing a file turned off, asking is left to the caller;
        // askOverwrite in MessageBoxes.h puts such a question.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        // AnyFile also accepts a name that does not exist, even when opening, so a caller can be
        // given the path of a missing file.
        EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
        EXPECT_EQ(dialog->directory().absolutePath(), QDir::currentPath()); // no folder of its own
    }
}

TEST(FileDialogs, TheDialogOpensInTheRequestsFolderWithItsNameAndSizesAndDatesInFull)
{
    testing::TempFolder folder;
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.filters = documentFilters();
    request.folder = folder.path();
    request.suggestedName = "laser-42.kvt";
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(request);
    EXPECT_EQ(dialog->directory().absolutePath().toStdString(), folder.path());
    // The object name comes from inside QFileDialog, not from its documented interface; should Qt
    // rename it, findChild gives null and the ASSERT stops the test before the pointer is used.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "laser-42.kvt");
    EXPECT_EQ(dialog->viewMode(), QFileDialog::Detail);
    auto* view = dialog->findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    // Column 0, the file name, is left out: only the columns after it must be as wide as their
    // contents.
    for (int column = 1; column < view->header()->count(); ++column)
        EXPECT_EQ(view->header()->sectionResizeMode(column), QHeaderView::ResizeToContents) << column;
}

// Read literally, "*.*" would hide a name without a dot, such as README. The test follows the
// filter from the dialog's type list down to the file model, where "*.*" has to arrive as "*".
TEST(FileDialogs, AllListsEveryFileAlsoThoseWithoutAnExtension)
{
    FileDialogRequest request;
    request.title = "Load Kalvitone 1.0 File";
    request.filters = documentFilters();
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(request);
    auto* model = dialog->findChild<QFileSystemModel*>();
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(model, nullptr);
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(model->nameFilters(), QStringList {"*.kvt"});

    types->setFocus();
    // A key press makes the combo box emit its activated signal as a user's choice does; setting
    // the index from code would not, and the model's filter would stay as it was.
    QTest::keyClick(types, Qt::Key_Down); // the user picks "All (*.*)"
    EXPECT_EQ(dialog->selectedNameFilter(), "All (*.*)");
    EXPECT_EQ(model->nameFilters(), QStringList {"*"});
}

// The limit is inclusive and counts characters: with 127 allowed, 127 letters are taken and 128
// are refused. A refused or empty answer looks to the caller just like a cancelled dialog, since
// all of them give nullopt.
TEST(FileDialogs, AScriptAnswersAndOverLongOrEmptyAnswersCountAsCancelled)
{
    struct Case {
        const char* name;
        std::optional<std::string> answer;
        size_t longestPath;
        bool taken;
    };
    // clang-format off
    const Case cases[] = {
        {"cancelled", std::nullopt, 511, false},
        {"a short path", "/x/boom.kvt", 511, true},
        {"exactly the longest", std::string(127, 'a'), 127, true},
        {"one character too long", std::string(128, 'a'), 127, false},
        {"characters, not bytes", "/\xc3\xa9\xc3\xa9", 3, true}, // three characters, five bytes
        {"empty", std::string(), 511, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so its list of requests starts empty and must hold exactly one
        // after the call.
        testing::ScriptedPrompter prompter;
        prompter.chosenPath = c.answer;
        FileDialogRequest request;
        request.kind = FileDialogKind::Save;
        request.title = "Save Table";
        request.filters = tableFilters();
        request.longestPath = c.longestPath;
        const std::optional<std::string> chosen = chooseFile(request);

        ASSERT_EQ(prompter.requests.size(), 1u);
        EXPECT_EQ(prompter.requests[0].title, "Save Table");
        EXPECT_EQ(chosen.has_value(), c.taken);
        if (c.taken) {
            EXPECT_EQ(*chosen, *c.answer);
        }
    }
}

// Answers the modal dialog that is about to run, from the event loop it runs.
void answerDialogLater(std::function<void(QFileDialog&)> answer)
{
    // The zero timer fires once an event loop runs, which here is the dialog's own. It must
    // therefore be queued before chooseFile, which does not return until the dialog closes. The
    // function is captured by copy because the parameter is gone by then.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

TEST(FileDialogs, TheRealDialogRunsModallyAndGivesTheChosenPathOrNothing)
{
    testing::TempFolder folder;
    const std::string existing = folder.file("boom.kvt");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the dialog looks for it.
    std::ofstream(existing) << "x";

    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.title = "Load Kalvitone 1.0 File";
    request.filters = documentFilters();

    answerDialogLater([&](QFileDialog& dialog) {
        // The folder is set first because the bare name given to selectFile is looked up in the
        // dialog's current folder.
        dialog.setDirectory(QString::fromStdString(folder.path().string()));
        dialog.selectFile("boom.kvt");
        QTest::keyClick(&dialog, Qt::Key_Return); // the Open button is the default
    });
    // Only "boom.kvt" was selected, yet the answer must be the full path.
    EXPECT_EQ(chooseFile(request), existing);

    // Each timer fires once, so the second dialog needs an answer of its own.
    answerDialogLater([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(chooseFile(request), std::nullopt);
}

} // namespace
} // namespace kalvitone::platform
