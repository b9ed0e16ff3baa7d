#pragma once
// The splash: black, borderless, on top, with a white panel in the middle.

#include <QWidget>

namespace lumenta {

class TSplashForm : public QWidget {
public:
    explicit TSplashForm(const QString& title, QWidget* parent = nullptr);
};

}  // namespace lumenta
