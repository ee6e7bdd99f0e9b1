/*
 * Receives texts sent to an X window: the constructor creates the window under parent and
 * subscribes to its session events, each MessageArrived drains the waiting texts, and the
 * destructor unsubscribes before destroying the window.
 */
#include "session/myMessagePanel.h"

#include "platform/x11/myX11MessageWindow.h"
#include "session/myX11Session.h"

namespace skivra {

TMyMessagePanel::TMyMessagePanel(TMyX11Session& session, TMyWindowId parent)
    : FSession(session), FhHandle(CreateMessageWindow(session.Connection(), parent)) {
    if (FhHandle != 0) {
        FSession.Subscribe(FhHandle, [this](const TMyX11Event& event) {
            if (event.kind == TMyX11Event::TKind::MessageArrived) {
                TakeTexts();
            }
        });
        FSession.Connection().Flush();
    }
}

TMyMessagePanel::~TMyMessagePanel() {
    if (FhHandle != 0) {
        FSession.Unsubscribe(FhHandle);
        FSession.Connection().DestroyWindow(FhHandle);
    }
}

void TMyMessagePanel::TakeTexts() {
    // Each text becomes Caption before OnTextChange fires, so a handler sees Caption equal to the
    // text it gets.
    for (auto& sText : TakeMessageTexts(FSession.Connection(), FhHandle)) {
        FsCaption = std::move(sText);
        if (OnTextChange) {
            OnTextChange(this, FsCaption);
        }
    }
}

} // namespace skivra
