/*
 * Drives a text field through the shared keyboard dispatcher and checks what the field, its
 * delegate and the visibility handler each see. Text sent to the dispatcher goes to the attached
 * field, which asks its delegate before it changes. The fixture logs those questions and the
 * keyboard's shows and hides, so the tests can compare both the result and the order of events.
 * Since the dispatcher outlives each test, a field left attached would carry over into the next
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/KeyboardDispatcher.h"
#include "engine/TextField.h"

using namespace engine;

namespace {

// Records every question and answers with the refusals it is given.
struct Recorder : TextFieldDelegate {
  // In all four answers true means refuse, so a recorder with its flags untouched lets everything
  // through.
  bool refuseAttach = false;
  bool refuseDetach = false;
  bool refuseInsert = false;
  bool refuseDelete = false;
  std::vector<std::string> log;

  bool onTextFieldAttachWithIME(TextField*) override {
    log.push_back("attach");
    return refuseAttach;
  }
  bool onTextFieldDetachWithIME(TextField*) override {
    log.push_back("detach");
    return refuseDetach;
  }
  bool onTextFieldInsertText(TextField*, std::string_view text) override {
    log.push_back("insert " + std::string(text));
    return refuseInsert;
  }
  bool onTextFieldDeleteBackward(TextField*, std::string_view deleted) override {
    log.push_back("delete " + std::string(deleted));
    return refuseDelete;
  }
};

class TextFieldTest : public testing::Test {
 protected:
  void SetUp() override {
    field->setDelegate(&recorder);
    // The handler captures the fixture, so it must be cleared before the fixture's members are
    // destroyed.
    keyboard.setVisibilityHandler([this](bool shown) { shows.push_back(shown); });
  }
  // The field may still be attached when the fixture goes; its detach must not reach the
  // fixture's log, which goes first.
  void TearDown() override { keyboard.setVisibilityHandler(nullptr); }
  KeyboardDispatcher& keyboard = KeyboardDispatcher::instance();
  RefPtr<TextField> field = TextField::create("nick", "Helvetica Bold", 30);
  Recorder recorder;
  std::vector<bool> shows;
};

TEST_F(TextFieldTest, TypingReachesOnlyAnAttachedField) {
  // Nothing is attached yet, so the text is dropped and not kept for later: the log compared at
  // the end has no entry for it.
  keyboard.dispatchInsertText("lost");
  EXPECT_EQ(field->getString(), "");
  EXPECT_TRUE(field->attachWithIME());
  EXPECT_TRUE(field->isAttachedWithIME());
  EXPECT_EQ(shows, std::vector<bool>{true});
  keyboard.dispatchInsertText("Ab");
  keyboard.dispatchInsertText("ğ한");
  EXPECT_EQ(field->getString(), "Abğ한");
  // In UTF-8 the last letter takes three bytes and the one before it two, so deleting by byte
  // would leave a broken sequence.
  keyboard.dispatchDeleteBackward();
  EXPECT_EQ(field->getString(), "Abğ") << "a whole multi-byte letter goes";
  keyboard.dispatchDeleteBackward();
  EXPECT_EQ(field->getString(), "Ab");
  EXPECT_EQ(recorder.log,
            (std::vector<std::string>{"attach", "insert Ab", "insert ğ한", "delete 한", "delete ğ"}));
}

TEST_F(TextFieldTest, EachDelegateAnswerCanRefuse) {
  struct Case {
    const char* name;
    // A pointer to member lets each case switch on exactly one refusal and lets the expectations
    // below ask which one it is.
    bool Recorder::*refusal;
  };
  for (const Case& c : {Case{"attach", &Recorder::refuseAttach}, Case{"insert", &Recorder::refuseInsert},
                        Case{"delete", &Recorder::refuseDelete}, Case{"detach", &Recorder::refuseDetach}}) {
    SCOPED_TRACE(c.name);
    auto subject = TextField::create("", "", 20);
    Recorder delegate;
    delegate.*c.refusal = true;
    subject->setDelegate(&delegate);
    subject->setString("xy");
    const bool attached = subject->attachWithIME();
    EXPECT_EQ(attached, c.refusal != &Recorder::refuseAttach);
    EXPECT_EQ(subject->isAttachedWithIME(), attached);
    if (!attached) continue;
    keyboard.dispatchInsertText("z");
    EXPECT_EQ(subject->getString(), c.refusal == &Recorder::refuseInsert ? "xy" : "xyz");
    keyboard.dispatchDeleteBackward();
    // The delete starts from what the insert left: "xy" becomes "x" if the insert was refused,
    // "xyz" stays if the delete is refused, and otherwise "xyz" becomes "xy".
    EXPECT_EQ(subject->getString(), c.refusal == &Recorder::refuseInsert   ? "x"
                                    : c.refusal == &Recorder::refuseDelete ? "xyz"
                                                                           : "xy");
    EXPECT_EQ(subject->detachWithIME(), c.refusal != &Recorder::refuseDetach);
    EXPECT_EQ(subject->isAttachedWithIME(), c.refusal == &Recorder::refuseDetach);
    // In the detach case the field is still attached here. Removing the delegate first leaves
    // nobody to refuse, and it also ends the field's use of a local that is destroyed before the
    // field.
    subject->setDelegate(nullptr);
    subject->detachWithIME();
  }
}

TEST_F(TextFieldTest, ADelegateThatTakesTheTextShowsWhatItWants) {
  // As a nick field does: it refuses every insert and shows its own upper-cased text.
  struct Upper : TextFieldDelegate {
    bool onTextFieldInsertText(TextField* sender, std::string_view text) override {
      std::string shown = sender->getString();
      // The cast to unsigned char matters because toupper is undefined for negative values, which
      // the bytes of non-ASCII letters can be.
      for (char c : text) shown.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
      sender->setString(shown);
      // True keeps the field from adding the text itself; with false the "ab" would be appended
      // after the "AB" already set.
      return true;
    }
  } upper;
  field->setDelegate(&upper);
  field->attachWithIME();
  keyboard.dispatchInsertText("ab");
  EXPECT_EQ(field->getString(), "AB");
}

TEST_F(TextFieldTest, ALineBreakOrTheCloseKeyAsksToDetach) {
  field->attachWithIME();
  // The part before the break is inserted and the part after it is discarded, as the field has let
  // go by then.
  keyboard.dispatchInsertText("ok\nlost");
  EXPECT_EQ(field->getString(), "ok");
  EXPECT_FALSE(field->isAttachedWithIME());
  EXPECT_EQ(shows, (std::vector<bool>{true, false}));

  field->attachWithIME();
  recorder.refuseDetach = true;
  keyboard.dispatchKeyboardClose();
  EXPECT_TRUE(field->isAttachedWithIME()) << "the delegate kept it";
  recorder.refuseDetach = false;
  keyboard.dispatchKeyboardClose();
  EXPECT_FALSE(field->isAttachedWithIME());
}

TEST_F(TextFieldTest, OneFieldAtATimeAndAFieldThatGoesLetsTheKeyboardGo) {
  auto other = TextField::create("", "", 20);
  field->attachWithIME();
  // Attaching a second field takes the keyboard over from the first without a hide in between,
  // hence the single show.
  other->attachWithIME();
  EXPECT_FALSE(field->isAttachedWithIME());
  EXPECT_TRUE(other->isAttachedWithIME());
  EXPECT_EQ(shows, std::vector<bool>{true}) << "the keyboard stayed up";
  // This drops the last reference, so the field is destroyed while attached and has to clear the
  // dispatcher's pointer to it and hide the keyboard.
  other = nullptr;
  EXPECT_EQ(keyboard.getAttachedField(), nullptr);
  EXPECT_EQ(shows, (std::vector<bool>{true, false}));
  keyboard.dispatchInsertText("x");  // nobody there: nothing breaks
  keyboard.dispatchDeleteBackward();
}

TEST_F(TextFieldTest, ContentSizeFollowsTheTextOrThePlaceholder) {
  const Size placeholder = field->getContentSize();
  EXPECT_GT(placeholder.width, 0);
  // Setting the string from code does not ask the delegate, which is why the log can still be
  // empty at the end.
  field->setString("a much longer nick");
  EXPECT_GT(field->getContentSize().width, placeholder.width);
  field->setString("");
  EXPECT_EQ(field->getContentSize(), placeholder);
  field->deleteBackward();  // empty: nothing to delete, the delegate is not asked
  EXPECT_TRUE(recorder.log.empty());
}

}  // namespace
