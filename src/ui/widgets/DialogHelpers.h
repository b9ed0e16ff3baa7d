#pragma once
// Small pieces the dialogs of the cabinet page share.

#include <initializer_list>
#include <string>

#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QString>
#include <QWidget>

namespace lumenta {

// A dialog without the close, minimise and help buttons: only its own buttons close it.
inline constexpr Qt::WindowFlags kDialogNoTitleButtons =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Digits "permitted, not required": a half-typed value still leaves the field, so the checks
// see it and say what is missing instead of the field silently keeping or dropping it.
inline constexpr const char* kPhoneMask = "(000) 000-0000;_";

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

inline bool isEnterKey(QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The arrows, Page Up/Down, Home and End move a scroll bar that has the focus (the style
// does not). True when the key was one of them.
inline bool scrollBarKey(QScrollBar* bar, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Right:
        case Qt::Key_Up:
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Down:
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            return true;
        case Qt::Key_PageUp:
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            return true;
        case Qt::Key_PageDown:
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            return true;
        case Qt::Key_Home:
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
            return true;
        case Qt::Key_End:
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            return true;
        default:
            return false;
    }
}

// Tab goes through the widgets in this order.
inline void setTabChain(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

}  // namespace lumenta
