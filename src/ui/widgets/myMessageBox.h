#pragma once

#include <QString>
#include <functional>

namespace skivra {

// The buttons a box offers, and which of them is the default (the first unless the second
// is asked for), as the callers pass and tests check them.
enum class TMyMessageButtons { Ok, YesNo, YesCancel };
struct TMyMessageBoxStyle {
    TMyMessageButtons buttons = TMyMessageButtons::Ok;
    bool bSecondIsDefault = false;
};
// The button pressed; closing the box answers as its last button does.
enum class TMyMessageAnswer { Ok, Yes, No, Cancel };

using TMyMessageBoxHook = std::function<TMyMessageAnswer(
    const QString& sText, const QString& sCaption, const TMyMessageBoxStyle& style)>;

// Tests replace the real box with a hook that answers at once; an empty hook restores it.
void SetMessageBoxHook(TMyMessageBoxHook hook);

// Raises the active window, then shows a modal box in front of everything and returns the
// button pressed. UI thread only.
TMyMessageAnswer ShowTopMessageBox(const QString& sText, const QString& sCaption,
                                   const TMyMessageBoxStyle& style = {});
// An OK box captioned with the program's product name.
void ShowProgramMessage(const QString& sText);

} // namespace skivra
