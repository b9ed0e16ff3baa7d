#pragma once
// The "Customer" page: quote and customer fields, New Quote / Accept / Cancel, the three
// radio groups and the install date with its calendar button and spinner.

#include <map>
#include <string>

#include <QWidget>

#include "ui/PrMain.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGroupBox;
class QButtonGroup;
class QToolButton;
class QLabel;
class QGridLayout;

namespace lumenta {

class CustomerPageView : public QWidget {
    Q_OBJECT
public:
    CustomerPageView(TMainForm& logic, QWidget* parent = nullptr);
    void refresh();
    QLineEdit* edit(const std::string& field) const;
    // Hands the text of the field that has the focus to the rules, as leaving it would; false
    // when they refused it (the field keeps the text and the focus).
    bool commitFocusedEdit();
    QPushButton* newQuoteButton() const { return newQuote_; }
    QPushButton* acceptButton() const { return accept_; }
    QPushButton* cancelButton() const { return cancel_; }

signals:
    void changed();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* addEdit(const std::string& field, int row, int col);
    QGroupBox* addRadioGroup(const char* title, const char* name, const std::vector<std::string>& captions,
                             QButtonGroup*& group);
    bool fieldEdited(const std::string& field, QLineEdit* e);
    int quoteKey() const;
    // Esc: drops a pending new quote, else gives the fields their stored values back.
    void escapePressed();

    TMainForm& logic_;
    std::map<std::string, QLineEdit*> edits_;
    std::map<std::string, QLabel*> labels_;
    QGridLayout* grid_;
    QLabel* readOnly_;
    QLineEdit* txtQuoteNo_;
    QPlainTextEdit* notes_;
    QPushButton* newQuote_;
    QPushButton* accept_;
    QPushButton* cancel_;
    QToolButton* calendar_;
    QWidget* spinner_;
    QGroupBox* orderTypeBox_;
    QGroupBox* shipBox_;
    QGroupBox* marketingBox_;
    QButtonGroup* orderType_ = nullptr;
    QButtonGroup* shipMethod_ = nullptr;
    QButtonGroup* marketing_ = nullptr;
    bool refreshing_ = false;
    bool committing_ = false;
    std::string refused_;  // the field whose typed text the rules refused; it keeps that text
    int shownKey_ = -2;    // the quote the fields show (-1: a new quote)
};

}  // namespace lumenta
