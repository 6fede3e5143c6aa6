#include "game/screens/board/NoticeBoardRegistration.h"

#include <string>

#include "game/screens/PopupRegistry.h"
#include "game/screens/board/NoticeLayer.h"

void NoticeBoardRegistration::registerScreen() {
    PopupRegistry::getInstance().add(PopupRegistry::noticeBoard(), [](const std::string&) -> ke::Node* {
        NoticeLayer* board = NoticeLayer::create();
        // By this name the map's state dump finds the board without knowing its class.
        if (board) board->setName(PopupRegistry::noticeBoard());
        return board;
    });
}
