#include "game/screens/board/NoticeBoardRegistration.h"

#include <string>

#include "game/screens/PopupRegistry.h"
#include "game/screens/board/NoticeLayer.h"

void NoticeBoardRegistration::registerScreen() {
    PopupRegistry::getInstance().add("board",
                                     [](const std::string&) -> ke::Node* { return NoticeLayer::create(); });
}
