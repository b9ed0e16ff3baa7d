#pragma once

#include <functional>
// The window's side of a document run: the review dialogs, and the document drawn into the
// preview (maximized, page width) or onto the printer the dealer picks.

#include "ui/PrMainDocuments.h"

class QWidget;

namespace lumenta {

class QtDocumentViews : public DocumentViews {
public:
    QtDocumentViews(QWidget* parent, UserPort& port) : parent_(parent), port_(port) {}
    bool showQuoteReview(TQuoteReview& review) override;
    bool showPoReview(TPoReview& review) override;
    void showDocument(const ReportDocument& document, bool PrintIt) override;
    // What the reviews' "Help" opens (over the review); without it the button stays disabled.
    void setHelp(std::function<void(QWidget*)> help) { help_ = std::move(help); }

private:
    QWidget* parent_;
    UserPort& port_;
    std::function<void(QWidget*)> help_;
};

}  // namespace lumenta
