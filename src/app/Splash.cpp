/*
 * Builds a full-screen black splash window with a sunken white panel centred on it, showing the
 * title twice in a large bold font above two plain caption lines.
 */
#include "app/Splash.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace lumenta {

TSplashForm::TSplashForm(const QString& title, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, Qt::white);
    pp.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(pp);
    auto* lay = new QVBoxLayout(panel);
    QFont big = font();
    big.setPointSize(28);
    big.setBold(true);
    // The title is listed twice on purpose, and the comparison with `title` gives both of those
    // labels the 28-point bold font.
    for (const QString& t : {title, title, QStringLiteral("Loading Please Wait..."),
                             QStringLiteral("Developed by Drovik, Inc.")}) {
        auto* l = new QLabel(t, panel);
        l->setAlignment(Qt::AlignCenter);
        if (t == title) l->setFont(big);
        lay->addWidget(l);
    }
    // The panel gets its fixed 420×260 size before the window is sized, because the centring below
    // reads `panel->width()` and `panel->height()`.
    panel->resize(420, 260);

    // Without a primary screen an 800×600 area stands in. On a 1920×1080 screen the panel lands at
    // (750, 410).
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                          : QRect(0, 0, 800, 600);
    setGeometry(screen);
    panel->move((screen.width() - panel->width()) / 2, (screen.height() - panel->height()) / 2);
}

}  // namespace lumenta
