#include "ui/QenUIVCWithHeader.h"

void QenUIVCWithHeader::InitHeader() { header = bind({kHeaderTag}); }
