/*
 * Turns a banded report model into fixed-column plain text and formats numbers for its values.
 * bandLines flattens a band's items into printed lines and splits multi-line values onto the rows
 * that follow. renderReportText then places each caption at its item's column and each value after
 * it, or right-aligned or centred in the item's width. formatDisplay and PriceS share
 * formatNumber, which reads grouping, required digits and decimals from a picture and rounds half
 * to even.
 */
#include "pricing/ReportModel.h"

#include <algorithm>
#include <cmath>

#include "core/Money.h"
#include "core/NumberText.h"
#include "core/Text.h"

namespace lumenta {

ReportItem reportItem(std::string name, std::string caption, std::string value, int row, int column) {
    ReportItem i;
    i.name = std::move(name);
    i.caption = std::move(caption);
    i.value = std::move(value);
    i.row = row;
    i.column = column;
    return i;
}

ReportItem* ReportBand::find(const std::string& n) {
    for (ReportItem& i : items)
        if (i.name == n) return &i;
    return nullptr;
}

const ReportItem* ReportBand::find(const std::string& n) const {
    // Shares the search with the non-const overload; both return the first item with the name, or
    // null when none has it.
    return const_cast<ReportBand*>(this)->find(n);
}

// The pointers point into bands and become invalid once that vector is changed.
std::vector<const ReportBand*> ReportDocument::bandsOf(BandKind kind) const {
    std::vector<const ReportBand*> out;
    for (const ReportBand& b : bands)
        if (b.kind == kind) out.push_back(&b);
    return out;
}

namespace {

std::string grouped(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: for
        // "1234567" that is indices 1 and 4, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// The number part of a display format.
std::string formatNumber(double v, const std::string& run) {
    const std::size_t dot = run.find('.');
    const std::string intPart = run.substr(0, dot);
    const std::string frac = dot == std::string::npos ? "" : run.substr(dot + 1);
    const bool groups = intPart.find(',') != std::string::npos;
    // For "#,0.00" this gives grouping on, one required integer digit, two required decimals and
    // two decimals in all.
    const auto minInt = std::count(intPart.begin(), intPart.end(), '0');
    const auto reqDec = std::count(frac.begin(), frac.end(), '0');
    const int decimals = static_cast<int>(reqDec + std::count(frac.begin(), frac.end(), '#'));
    const double r = roundHalfEven(std::fabs(v), decimals);
    std::string fixed = formatFixed(r, decimals);
    std::string digits = fixed.substr(0, fixed.find('.'));
    std::string decs = decimals > 0 ? fixed.substr(fixed.find('.') + 1) : "";
    // Optional decimals are trimmed when they are zero: "#.##" turns 3.10 into "3.1".
    while (static_cast<long>(decs.size()) > reqDec && decs.back() == '0')
        decs.pop_back();
    // With no required integer digit, a zero integer part vanishes, so 0.5 in "#.##" prints as
    // ".5".
    if (digits == "0" && minInt == 0) digits.clear();
    while (static_cast<long>(digits.size()) < minInt)
        digits.insert(digits.begin(), '0');
    // The sign depends on the rounded value, so -0.001 with two decimals prints "0.00", not
    // "-0.00".
    std::string out = (r != 0 && v < 0 ? "-" : "") + (groups ? grouped(digits) : digits);
    if (!decs.empty()) out += "." + decs;
    return out;
}

// Pads the line with spaces to the end of the text, then overwrites it; a later text that overlaps
// an earlier one wins, and a negative column counts as 0.
void place(std::string& line, int column, const std::string& text) {
    const std::size_t col = static_cast<std::size_t>(std::max(column, 0));
    if (line.size() < col + text.size()) line.resize(col + text.size(), ' ');
    line.replace(col, text.size(), text);
}

}  // namespace

std::string formatDisplay(double v, const std::string& format) {
    const std::size_t start = format.find_first_of("#0");
    // A format with no '#' or '0' is returned unchanged, and the value is not printed.
    if (start == std::string::npos) return format;
    std::size_t end = start;
    while (end < format.size() && std::string("#0,.").find(format[end]) != std::string::npos)
        ++end;
    return format.substr(0, start) + formatNumber(v, format.substr(start, end - start)) + format.substr(end);
}

std::string plainNumber(double v) {
    return formatReal(v, 15);
}

std::string PriceS(double Num) {
    return formatNumber(Num, "#,0.00");
}

std::vector<ReportLine> bandLines(const ReportBand& b) {
    std::vector<ReportLine> lines;
    std::vector<bool> used;
    const auto lineAt = [&](int row) -> ReportLine& {
        if (static_cast<int>(lines.size()) <= row) {
            lines.resize(static_cast<std::size_t>(row) + 1);
            used.resize(lines.size(), false);
        }
        used[static_cast<std::size_t>(row)] = true;
        return lines[static_cast<std::size_t>(row)];
    };
    for (const ReportItem& i : b.items) {
        // White items are skipped here just like invisible ones.
        if (!i.visible || i.white) continue;
        if (!i.caption.empty()) lineAt(i.row).texts.push_back({&i, i.caption, true, true});
        if (i.value.empty()) {
            // Even when the caption is empty, an empty value still reserves its row, so the row
            // prints as a blank line.
            lineAt(i.row);
            continue;
        }
        int row = i.row;
        std::size_t from = 0;
        // The value is split at each newline onto consecutive rows; the "<=" makes a trailing
        // newline give one more, empty, line.
        while (from <= i.value.size()) {
            const std::size_t nl = std::min(i.value.find('\n', from), i.value.size());
            lineAt(row).texts.push_back({&i, i.value.substr(from, nl - from), false, row == i.row});
            from = nl + 1;
            ++row;
        }
    }
    std::vector<ReportLine> out;
    for (std::size_t l = 0; l < lines.size(); ++l)
        if (used[l]) out.push_back(std::move(lines[l]));
    return out;
}

std::string renderReportText(const ReportDocument& doc) {
    std::string out;
    for (const ReportBand& b : doc.bands) {
        if (!b.visible || b.kind == BandKind::PageHeader) continue;
        for (const ReportLine& l : bandLines(b)) {
            std::string line;
            for (const ReportText& t : l.texts) {
                const ReportItem& i = *t.item;
                const int size = static_cast<int>(t.text.size());
                if (t.caption) {
                    place(line, i.column, t.text);
                    continue;
                }
                const int captionEnd = i.column + (t.firstLine ? static_cast<int>(i.caption.size()) : 0);
                // A value never starts before the end of its caption: with column 10, width 12, a
                // caption of 7 characters and a value of 8, the right-aligned start 10 + 12 − 8 =
                // 14 is pushed to 17.
                if (i.align == Align::Right && i.width > 0)
                    place(line, std::max(captionEnd, i.column + i.width - size), t.text);
                else if (i.align == Align::Center && i.width > 0)
                    place(line, std::max(captionEnd, i.column + (i.width - size) / 2), t.text);
                else
                    place(line, captionEnd, t.text);
            }
            out += rtrim(line) + "\n";
        }
    }
    return out;
}

}  // namespace lumenta
