/*
 * Wraps one layout node as a letter box: createWithNode ties the view to its node, checks the
 * timelines and binds the label, after which showing and hiding the letter each come down to one
 * timeline run.
 */
#include "screens/match/missions/viMissionLetter.h"

#include "engine/Create.h"
#include "ui/QenUILabel.h"

const tavlo2::LayoutContract& viMissionLetter::contract() {
  static const tavlo2::LayoutContract letter{"", {{kLetterTag}}, {"opening", "closed"}};
  return letter;
}

engine::RefPtr<viMissionLetter> viMissionLetter::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viMissionLetter> box = engine::createRef<viMissionLetter>();
  box->wrap(node, &contract(), "mission letter " + node->getName());
  box->checkTimelines(node, contract(), {});
  box->label = box->bind<QenUILabel>({kLetterTag});
  // The panel leads; a box's own completions need no answer.
  box->setCompletion([] {});
  return box;
}

void viMissionLetter::Open() { runAnimation("opening"); }

void viMissionLetter::Close() { runAnimation("closed"); }

void viMissionLetter::setLetter(const std::string& letter) {
  // Without a bound label the letter is dropped silently.
  if (label) label->setString(letter);
}
