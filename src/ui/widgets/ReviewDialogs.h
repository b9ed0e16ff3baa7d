#pragma once
// The two reviews before a quote document: "Select Options" (TQuoteReview) and "Purchase
// Order Ship Review" (TPoReview). They draw their logic and forward every edit and click.
// Keyboard: each control has its mnemonic, Enter is "Ok"/"OK", Esc is "Cancel". A typed value
// that is refused keeps its text and the focus; OK then stays open.

#include <functional>
#include <map>
#include <string>

#include <QDialog>

#include "ui/PoReview.h"
#include "ui/QuoteReview.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lumenta {

// Line edits whose typed text goes to the logic when they lose the focus or before OK.
class ReviewEdits {
public:
    using Setter = std::function<bool(const std::string&, const std::string&)>;
    using Getter = std::function<std::string(const std::string&)>;
    // The fields of a review: read with fFieldText, typed with pSetFieldText.
    template <class Review>
    explicit ReviewEdits(Review& logic)
        : port_(logic.port()),
          get_([&logic](const std::string& f) { return logic.fFieldText(f); }),
          set_([&logic](const std::string& f, const std::string& t) { return logic.pSetFieldText(f, t); }) {}
    void add(const std::string& field, QLineEdit* e);
    QLineEdit* edit(const std::string& field) const;
    // False when a changed text was refused: it stays, with the focus.
    bool commit(const std::string& field);
    bool commitAll();
    void show();  // the stored values, except in a field whose refused text is kept

private:
    UserPort& port_;
    Getter get_;
    Setter set_;
    std::map<std::string, QLineEdit*> edits_;
    std::map<std::string, std::string> refused_;  // the text last refused, per field: told once
    bool committing_ = false;
};

class QuoteReviewDialog : public QDialog {
public:
    QuoteReviewDialog(TQuoteReview& logic, QWidget* parent = nullptr);

    QListWidget* multiplierBox() const { return custList_; }
    QListWidget* dealerMultBox() const { return dealerList_; }
    QLineEdit* edit(const std::string& control) const { return edits_.edit(control); }
    QCheckBox* check(const std::string& control) const;

    void accept() override;  // "Ok"
    void reject() override;  // "Cancel", Esc

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void showState();
    void listChosen(QListWidget* list, int row);
    QCheckBox* addCheck(const char* control, const char* caption);

    TQuoteReview& logic_;
    ReviewEdits edits_;
    bool filling_ = false;
    std::map<std::string, QCheckBox*> checks_;
    QListWidget *custList_, *dealerList_;
    QComboBox* installType_;
    QWidget *dealerLabel_, *invoiceLabel_;
};

class PoReviewDialog : public QDialog {
public:
    PoReviewDialog(TPoReview& logic, QWidget* parent = nullptr);

    QLineEdit* edit(const std::string& field) const { return edits_.edit(field); }
    QCheckBox* mark(const std::string& field) const;

    void accept() override;  // "OK": stays open while a number is missing
    void reject() override;  // "Cancel", Esc

private:
    void showValues();

    TPoReview& logic_;
    ReviewEdits edits_;
    std::map<std::string, QCheckBox*> marks_;
};

// Open modally: what the originals did on opening runs first (the quote review's activation,
// the ship review's first address); true when closed with OK.
// `help` opens the help viewer over the review; without it "Help" stays disabled.
bool runQuoteReviewDialog(QWidget* parent, TQuoteReview& logic,
                          const std::function<void(QWidget*)>& help = {});
bool runPoReviewDialog(QWidget* parent, TPoReview& logic, const std::function<void(QWidget*)>& help = {});

}  // namespace lumenta
