// The window's "Transmit" menu: the sending runs off the window's thread, so the window keeps
// painting and answering while the server is waited for.
#include <QAction>
#include <QMenu>

#include "ui/PrMainTransmit.h"
#include "ui/widgets/CustomerPageView.h"
#include "ui/widgets/EmailStatusDialog.h"
#include "ui/widgets/MainFormView.h"

namespace lumenta {

bool MainFormView::sending() const {
    return transmitSession_ && transmitSession_->running();
}

bool MainFormView::fGetShowEMailStatus() const {
    return setupLogic_ ? setupLogic_->fGetShowEMailStatus() : true;
}

void MainFormView::buildTransmitMenu(QMenu* menu) {
    transmitMenu_ = menu;
    sendAsPo_ = addItem(menu, "Send Current Quote as PO", "SendCurrentQuoteAsPO", transmit_ != nullptr);
    cancelSending_ = addItem(menu, "&Cancel Sending", "CancelSending", true);
    cancelSending_->setVisible(false);
    connect(menu, &QMenu::aboutToShow, this, guardedAction(logic_.port(), [this] {
                if (transmit_ && !sending()) sendAsPo_->setVisible(transmit_->pActivateTransmit());
            }));
    connect(sendAsPo_, &QAction::triggered, this, guardedAction(logic_.port(), [this] { runTransmit(); }));
    connect(cancelSending_, &QAction::triggered, this, [this] {
        if (transmitSession_) transmitSession_->cancel();
    });
}

void MainFormView::runTransmit() {
    if (!transmit_ || sending()) return;
    // The typed text belongs to the quote being sent.
    if (!customer_->commitFocusedEdit()) return;
    if (!transmit_->mnEMailClick()) {
        refresh();
        return;
    }
    if (!transmitSession_) {
        transmitSession_ =
            new TransmitSession(*transmit_, logic_.port(), this, [this] { return fGetShowEMailStatus(); });
        connect(transmitSession_, &TransmitSession::finished, this, [this] { refresh(); });
    }
    transmitSession_->start();
    refresh();
}

}  // namespace lumenta
