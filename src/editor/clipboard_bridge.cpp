#include "editor/clipboard_bridge.h"

namespace snibox {

ClipboardBridge::ClipboardBridge(bool allocate) {
    if (allocate) block_.resize(kTransferBlockSize);
}

}  // namespace snibox
