#include "game/screens/board/NoticeBoardRegistration.h"

#include "game/navigation/ScreenFlow.h"
#include "game/screens/board/NoticeLayer.h"

void NoticeBoardRegistration::registerScreen() {
    ScreenFlow::addPopup<NoticeBoardRequest>([](const NoticeBoardRequest&, ke::Node&) -> ke::Node* {
        NoticeLayer* board = NoticeLayer::create();
        // By this name the map's state dump finds the board without knowing its class.
        if (board) board->setName(NoticeBoardRequest::NAME);
        return board;
    });
}
