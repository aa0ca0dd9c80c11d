// The message boxes: the box Qt shows for each style, the requests the convenience forms put to
// the prompter, and the answers of a real modal box.

#include "platform/MessageBoxes.h"
#include "platform/ErrorWording.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kalvitone::platform {
namespace {

// Builds each box without running it and reads back its properties. Caption and text are compared
// with the request itself, so the wording of two caption constants is checked separately after the
// loop.
TEST(MessageBoxes, EachStyleHasItsCaptionIconAndButtons)
{
    struct Case {
        const char* name;
        MessageRequest request;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        // The button that Escape or closing the window stands for. An error box has only OK, so
        // that is its way out too.
        QMessageBox::StandardButton escape;
        // The first two cases leave this out and get OK; only the unsaved-work question names
        // another default, Save.
        QMessageBox::StandardButton byDefault = QMessageBox::Ok;
    };
    // clang-format off
    const Case cases[] = {
        {"error", {nullptr, "Could not open the read file!", ErrorCaption, MessageStyle::Error, {}},
         QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok},
        {"overwrite question",
         {nullptr, "Do you wish to write over the file:\n\n/x/<boom>.kvt?", QuestionCaption,
          MessageStyle::OkCancelQuestion, {}},
         QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel},
        {"unsaved-work question",
         {nullptr, "Save the changes to boom.kvt?", UnsavedWorkCaption, MessageStyle::SaveDiscardCancelQuestion, {}},
         QMessageBox::Warning, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
         QMessageBox::Cancel, QMessageBox::Save},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QMessageBox> box = makeMessageBox(c.request);
        EXPECT_EQ(box->windowTitle().toStdString(), c.request.caption);
        EXPECT_EQ(box->text().toStdString(), c.request.text);
        EXPECT_EQ(box->textFormat(), Qt::PlainText); // a "<" in a path is shown as it is
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->standardButtons(), c.buttons);
        // button() gives the box's own button object, so this compares identity, not labels.
        EXPECT_EQ(box->defaultButton(), box->button(c.byDefault));
        EXPECT_EQ(box->escapeButton(), box->button(c.escape));
        // An error says in plain words what happened; a question has nothing more to say.
        EXPECT_EQ(box->informativeText().isEmpty(), c.request.style != MessageStyle::Error);
    }
    // Spelled out here because the cases above use the constants on both sides and would not
    // notice a changed caption.
    EXPECT_EQ(std::string(ErrorCaption), "Kalvitone Error");
    EXPECT_EQ(std::string(QuestionCaption), "Save File");
}

// The informative text is the explanation for the message, a blank line, then "Details: " and the
// detail. "Odd!" has no explanation, so its text starts directly with "Details: ", without a blank
// line in front.
TEST(MessageBoxes, PlainWordsFirstThenTheTechnicalDetail)
{
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox({nullptr, "Could not open the write file!", ErrorCaption, MessageStyle::Error,
                        "No space left on device"});
    EXPECT_EQ(box->text(), "Could not open the write file!");
    EXPECT_EQ(box->informativeText(),
              "The file could not be written. Any file that was there before is unchanged.\n\n"
              "Details: No space left on device");
    // A message of no known kind keeps just its detail.
    EXPECT_EQ(makeMessageBox({nullptr, "Odd!", ErrorCaption, MessageStyle::Error, "why"})->informativeText(),
              "Details: why");
}

TEST(MessageBoxes, EveryErrorOfTheProgramHasPlainWords)
{
    // The explanation is looked up by the message text, so a message that is reworded needs its
    // entry changed along with it, here and in plainExplanation.
    for (const char* message :
         {"Invalid file format!", "Not a valid table format!", "Could not open the read file!",
          "Could not open the write file!", "Could not open clipboard!", "Could not open the sound device!",
          "Could not encode the sound!", "Could not reopen the last sound!"})
        EXPECT_FALSE(plainExplanation(message).empty()) << message;
}

// While a ScriptedPrompter exists, the convenience functions put their requests to it instead of
// opening a box. It records each request and gives back whatever answer was set last, so the
// answer is set before the call it is meant for.
TEST(MessageBoxes, ThePrompterAnswersEveryRequestAndAnErrorHasOnlyOk)
{
    testing::ScriptedPrompter prompter;
    prompter.answer = MessageAnswer::Cancel;
    showErrorMessage(nullptr, "Invalid file format!", "");
    prompter.answer = MessageAnswer::Ok;
    EXPECT_TRUE(askOverwrite(nullptr, "Do you wish to write over the file:\n\n/x/a.kvt?"));
    prompter.answer = MessageAnswer::Cancel;
    EXPECT_FALSE(askOverwrite(nullptr, "Do you wish to write over the file '/x/a.tbl'?"));
    // The script still says Cancel, but an error offers only OK, so showMessage must answer Ok
    // whatever the prompter returns.
    EXPECT_EQ(showMessage({nullptr, "x", ErrorCaption, MessageStyle::Error, {}}), MessageAnswer::Ok);

    const std::vector<MessageRequest>& shown = prompter.messages;
    // All four calls are recorded, the direct showMessage included; ASSERT keeps the lines below
    // from indexing a shorter list.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, "Invalid file format!");
    EXPECT_EQ(shown[0].caption, "Kalvitone Error");
    EXPECT_EQ(shown[0].style, MessageStyle::Error);
    EXPECT_EQ(shown[1].caption, "Save File");
    EXPECT_EQ(shown[1].style, MessageStyle::OkCancelQuestion);
    // The question's wording is the caller's and reaches the prompter unchanged; askOverwrite adds
    // the caption and the style.
    EXPECT_EQ(shown[2].text, "Do you wish to write over the file '/x/a.tbl'?");
}

// Runs real modal boxes, with no prompter in between. Each way of leaving the box is tried, and
// only those that press OK, by click or by Return on the default button, may give true; Cancel,
// Escape and closing the window all mean that the file is not written over.
TEST(MessageBoxes, TheRealQuestionGoesOnOnlyForOk)
{
    struct Case {
        const char* name;
        std::function<void(QMessageBox&)> answer;
        bool goesOn;
    };
    // clang-format off
    const Case cases[] = {
        {"OK clicked", [](QMessageBox& b) { b.button(QMessageBox::Ok)->click(); }, true},
        {"Return on the default button", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, true},
        {"Cancel clicked", [](QMessageBox& b) { b.button(QMessageBox::Cancel)->click(); }, false},
        {"Escape", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, false},
        {"closed", [](QMessageBox& b) { b.close(); }, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Queued before askOverwrite, which blocks until the box closes; the timer then fires in
        // the box's own event loop. Capturing the case by reference works because that happens
        // within the same pass of the loop.
        QTimer::singleShot(0, [&c] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            c.answer(*box);
        });
        EXPECT_EQ(askOverwrite(nullptr, "Do you wish to write over the file:\n\n/x/a.kvt?"), c.goesOn);
    }
}

// Return saves, since Save is the default button, while Escape and closing the window answer
// Cancel and not Discard. Throwing the work away therefore takes a deliberate click on Discard.
TEST(MessageBoxes, TheRealUnsavedWorkQuestionAnswersWithTheButtonChosen)
{
    struct Case {
        const char* name;
        std::function<void(QMessageBox&)> answer;
        MessageAnswer expected;
    };
    // clang-format off
    const Case cases[] = {
        {"Save clicked", [](QMessageBox& b) { b.button(QMessageBox::Save)->click(); }, MessageAnswer::Save},
        {"Return on the default button", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, MessageAnswer::Save},
        {"Discard clicked", [](QMessageBox& b) { b.button(QMessageBox::Discard)->click(); }, MessageAnswer::Discard},
        {"Escape", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, MessageAnswer::Cancel},
        {"closed", [](QMessageBox& b) { b.close(); }, MessageAnswer::Cancel},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // As in the test above, the answer has to be waiting before showMessage starts the modal
        // box.
        QTimer::singleShot(0, [&c] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            c.answer(*box);
        });
        // Called directly because the answer has three values, which the bool of askOverwrite
        // could not tell apart.
        EXPECT_EQ(showMessage({nullptr,
                               "Save the changes?",
                               UnsavedWorkCaption,
                               MessageStyle::SaveDiscardCancelQuestion,
                               {}}),
                  c.expected);
    }
}

} // namespace
} // namespace kalvitone::platform
