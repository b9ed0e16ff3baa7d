#pragma once
// "Select Options": the review before a customer quote, detailed quote or invoice. The
// multipliers, tax, freight and installation values of the quote header and the dealer record,
// edited in place. The window draws `state()` and the fields and forwards every event here.

#include <string>
#include <vector>

#include "core/UserPort.h"

namespace lumenta {

class TQuote;
struct QuoteReviewSetup;

// Where a review field is kept and how it is typed.
struct ReviewField {
    const char* control;  // the control's name
    const char* field;    // the column
    bool dealer;          // dealer record, else the quote header
    const char* picture;  // "#.###", "#####.##", "9999999999" (ten digits) or "" for a check or a choice
    const char* label;
};

struct QuoteReviewState {
    bool dealerControlsEnabled = true;  // "Show dealer cost" and the dealer multiplier controls
    bool dealerMultVisible = false;     // follows "Show dealer cost"
    bool invoiceNoVisible = false;
    bool showValues = false;   // "Show values in list below."
    bool showCustMult = true;  // "Show Customer Mult. on Detail Quotes?"
    std::vector<std::string> customerItems, dealerItems;
    int customerSelected = -1, dealerSelected = -1;  // no selection: -1
};

// A typed number checked against its picture: at most as many digits before and after the
// point as the picture has. Puts the stored form in `value`; says what is wrong, empty when fine.
std::string fPictureProblem(const std::string& label, const std::string& picture, const std::string& text,
                            double& value);

class TQuoteReview {
public:
    static constexpr const char* Caption = "Select Options";
    static constexpr int HelpRow = 370;
    static constexpr const char* kInstallNote = "( Note: Enter Percents as: 5 for 5%, 10 for 10%, etc. )";
    static constexpr const char* kCancelHint = "Cancel this Print Job";
    static const std::vector<std::string>& installTypes();  // "Percent Actual", "Cabinet Count"
    static const std::vector<ReviewField>& fields();
    static const ReviewField* field(const std::string& control);

    TQuoteReview(TQuote& quote, UserPort& port) : q_(quote), port_(port) {}
    UserPort& port() const { return port_; }

    const QuoteReviewState& state() const { return st_; }

    // Set by the document checks before the dialog opens.
    void pSetup(const QuoteReviewSetup& setup);
    void pSetEnabledObjects(bool Enabled) { st_.dealerControlsEnabled = Enabled; }
    // A quote without a customer multiplier gets the dealer's active ones; the lists lose their
    // selection and show the letters only.
    void FormActivate();
    void pLoadMultiplierBox(bool ShowValues);
    void pLoadDealerMultBox();
    // Index 0 is "A - ": copies the dealer's value with that number and posts the header.
    void MultiplierBoxClick(int index);
    void DealerMultBoxClick(int index);
    void xbShowMultClick(bool checked) { pLoadMultiplierBox(checked); }
    void xbShowCustMultClick(bool checked) { st_.showCustMult = checked; }

    // Text of a field as the control shows it ("" for an empty header value).
    std::string fFieldText(const std::string& control);
    // A typed value; false (the user was told why) when its picture refuses it.
    bool pSetFieldText(const std::string& control, const std::string& text);
    bool fChecked(const std::string& control);
    void pSetChecked(const std::string& control, bool checked);

    // "Ok" posts a pending header edit; "Cancel" drops it.
    void OKClick();
    void CancelClick();

private:
    void setHeader(const std::string& field, double value);
    double dealerValue(const std::string& field);

    TQuote& q_;
    UserPort& port_;
    QuoteReviewState st_;
};

}  // namespace lumenta
