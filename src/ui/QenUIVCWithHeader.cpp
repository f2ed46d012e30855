/*
 * Builds the standard header panel from the layout's header node, handing it this screen.
 */
#include "ui/QenUIVCWithHeader.h"

void QenUIVCWithHeader::InitHeader() { header = viPanelHeader::createWithNode(bind({kHeaderTag}), this); }
