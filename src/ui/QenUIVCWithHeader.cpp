#include "ui/QenUIVCWithHeader.h"

void QenUIVCWithHeader::InitHeader() {
  engine::Node* root = getNode();
  header = root ? root->getChildByTag(kHeaderTag) : nullptr;
}
