/*
 * Answers whether a mouse button or a modifier key is held, using the button and modifier state Qt
 * reports for the mouse and keyboard.
 */
#include "ui/widgets/myQtKeyState.h"

#include <QGuiApplication>

namespace skivra {

bool TMyQtKeyStateSource::KeyDown(TMyKey key) {
    switch (key) {
    case TMyKey::LeftButton:
        return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    case TMyKey::RightButton:
        return QGuiApplication::mouseButtons().testFlag(Qt::RightButton);
    case TMyKey::MiddleButton:
        return QGuiApplication::mouseButtons().testFlag(Qt::MiddleButton);
    case TMyKey::Shift:
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    case TMyKey::Control:
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    case TMyKey::Alt:
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    }
    // Reached only for a key value that none of the cases above covers.
    return false;
}

} // namespace skivra
