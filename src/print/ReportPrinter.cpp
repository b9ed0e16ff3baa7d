/*
 * Lays out a ReportDocument's bands on Letter pages and draws them with QPainter, either on a
 * paged device or into a PDF file. Printer works in two passes. paginate turns every visible body
 * band into lines and places each line at a height on a page. It keeps headings with the lines
 * after them, splits long blocks only where the rules allow, and repeats a continued room's title
 * and column headings at the top of a new page. run then draws each page: its header, the shading
 * and texts of each placed line, and an optional footer. "Page n of m" needs the page count, so
 * all pagination finishes before any drawing. Placed lines point into deques, whose elements stay
 * in place as more are appended.
 */
#include "print/ReportPrinter.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "core/FileUtil.h"

namespace lumenta {

namespace {

// Over the document's text size.
constexpr double kTitleScale = 9.5 / 7.5;
constexpr double kHeadingScale = 6.5 / 7.5;  // column headings over narrow columns
constexpr std::size_t kTotalsKept = 6;       // lines of a totals block kept together at a split
constexpr std::size_t kShortTotals = 20;     // a totals block this short never splits
constexpr int kLetterColumn = 2;             // fields this narrow are never set smaller
constexpr double kSmallestPoints = 5.0;      // a text shrunk to fit its field stops here
constexpr double kLineFactor = 1.4;          // line height over the body size

const char* const kFontDir = "/usr/share/fonts/truetype/dejavu/";

// The one family, loaded from its files once per process.
QString documentFamily() {
    // The function-local static loads both files the first time only. If a file is missing or
    // unreadable it throws, and the static is then not initialized, so the next call tries again.
    static const QString family = [] {
        QString name;
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
            const QString path = QString::fromUtf8(kFontDir) + QString::fromUtf8(file);
            if (!QFile::exists(path))
                throw std::runtime_error("The document font " + path.toStdString() +
                                         " is missing (package fonts-dejavu-core).");
            const int id = QFontDatabase::addApplicationFont(path);
            if (id < 0)
                throw std::runtime_error("The document font " + path.toStdString() + " cannot be read.");
            // The family name comes from the first file that loads; the bold file only adds its
            // face to the database.
            if (name.isEmpty()) name = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        return name;
    }();
    return family;
}

// A band line placed on a page.
struct Placed {
    // Points into the document's bands or into made_, and the line into lines_, so these must
    // outlive drawing.
    const ReportBand* band;
    const ReportLine* line;
    // Measured in device units from the top of the printable area.
    double y;
    bool first, last;  // the first or last line of its band on this page
};

struct Page {
    std::vector<Placed> lines;
};

class Printer {
public:
    Printer(const ReportDocument& doc, QPagedPaintDevice& device) : doc_(doc), dev_(device) {
        const QString family = documentFamily();
        body_ = QFont(family);
        body_.setPointSizeF(doc.fontPoints);
        body_.setHintingPreference(QFont::PreferNoHinting);
        // No ligatures: "fi" stays two letters for a reader of the PDF text.
        body_.setStyleStrategy(QFont::PreferNoShaping);
        bold_ = body_;
        bold_.setBold(true);
        title_ = bold_;
        title_.setPointSizeF(doc.fontPoints * kTitleScale);
        heading_ = bold_;
        heading_.setPointSizeF(doc.fontPoints * kHeadingScale);
        dpi_ = device.logicalDpiY();
        // Column n starts at n times this. For example, a device 7500 units wide with 150 columns
        // gives 50 per column.
        unit_ = double(device.width()) / doc.columns;
        // In device units. For example, 7.5 pt at 1.4 gives 10.5 pt, or 175 units at 1200 dpi.
        line_ = pt(doc.fontPoints * kLineFactor);
        width_ = device.width();
        height_ = device.height();
    }

    int run() {
        paginate();
        QPainter p;
        // Pagination runs before painting, so "Page n of m" already knows its total.
        if (!p.begin(&dev_)) throw std::runtime_error("The printer or file cannot be opened for drawing.");
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        for (std::size_t n = 0; n < pages_.size(); ++n) {
            // The device starts on its first page, so a new page is requested only from the second
            // on.
            if (n > 0 && !dev_.newPage()) throw std::runtime_error("The printer refused a new page.");
            drawPage(p, int(n) + 1);
        }
        p.end();
        return int(pages_.size());
    }

private:
    const ReportDocument& doc_;
    QPagedPaintDevice& dev_;
    QFont body_, bold_, title_, heading_;
    double dpi_ = 72, unit_ = 1, line_ = 10, width_ = 0, height_ = 0;
    std::vector<Page> pages_;
    std::deque<std::vector<ReportLine>> lines_;  // the lines of every band placed
    std::deque<ReportBand> made_;                // the continued room titles
    bool fresh_ = true;                          // paginating: the page holds no band yet

    // Converts points to device units with the vertical resolution.
    double pt(double points) const { return points * dpi_ / 72.0; }
    double x(int column) const { return column * unit_; }

    const ReportBand* band(BandKind kind) const {
        for (const ReportBand& b : doc_.bands)
            if (b.kind == kind) return &b;
        return nullptr;
    }
    // Page 1, or every page when the document asks, gets the title band, and the other pages get
    // the page header. Either may be absent.
    const ReportBand* headerFor(int page) const {
        if (page == 1 || doc_.titleOnEveryPage) return band(BandKind::Title);
        return band(BandKind::PageHeader);
    }
    // Without a title bar, the height follows the Title band's line count on every page, even
    // where the page header is drawn. With a bar, it is a fixed 2.2 lines, giving a margin below
    // the 1.6-line bar.
    double headerHeight() const {
        if (!doc_.titleBar) return line_ * double(bandLines(*band(BandKind::Title)).size()) + line_ / 2;
        return line_ * 2.2;
    }
    double bodyTop() const { return headerHeight(); }
    // The footer reserves 1.6 lines, and it is drawn 1.2 lines above the bottom.
    double bodyBottom() const { return height_ - (doc_.pageFooter ? line_ * 1.6 : 0); }

    double gapBefore(BandKind k) const {
        switch (k) {
            case BandKind::RoomHeading:
            case BandKind::ErrorList:
            case BandKind::Notes:
                return line_;
            case BandKind::PoHeading:
            case BandKind::QuoteHeading:
            case BandKind::RoomTotals:
            case BandKind::RoomAddOns:
            case BandKind::JobAddOns:
            case BandKind::JobTotals:
                return line_ / 2;
            default:
                return 0;
        }
    }
    // Lines a band needs below its own on the same page: a heading never ends a page.
    int keepWithNext(BandKind k) const {
        if (k == BandKind::RoomHeading) return 4;
        if (k == BandKind::PartsTitle) return 1;
        return 0;
    }
    // Lines of a band that go on to the next page only together; 0: the whole band. Long
    // blocks and memos split rather than leave half a page empty.
    static std::size_t keptLines(BandKind k) {
        switch (k) {
            case BandKind::ErrorList:
            case BandKind::Notes:
            case BandKind::NotePad:
                return 1;
            case BandKind::RoomTotals:
            case BandKind::JobTotals:
                return kTotalsKept;
            default:
                return 0;
        }
    }

    // Each call stores a new copy, and the returned reference stays valid because deque appends do
    // not move elements.
    const std::vector<ReportLine>& linesOf(const ReportBand& b) {
        lines_.push_back(bandLines(b));
        return lines_.back();
    }

    void paginate() {
        pages_.assign(1, {});
        double y = bodyTop();
        // An alias of fresh_, so linesHere sees when a page holds only continued titles.
        bool& fresh = fresh_;  // nothing of the bands below the header yet, but continued titles
        fresh = true;
        const ReportBand* roomHead = nullptr;
        const ReportBand* partsHead = nullptr;
        const auto place = [&](const ReportBand& b, const std::vector<ReportLine>& ls) {
            for (std::size_t i = 0; i < ls.size(); ++i) {
                pages_.back().lines.push_back({&b, &ls[i], y, i == 0, i + 1 == ls.size()});
                y += line_;
            }
        };
        // A room going on to a new page: its title again, marked continued, and the column
        // headings when part lines follow.
        const auto newPage = [&](const ReportBand& next) {
            pages_.push_back({});
            y = bodyTop();
            // No continuation is drawn when there is no current room, when the band belongs to
            // another room, or when the band is itself the room's heading.
            if (!roomHead || next.roomId != roomHead->roomId || next.kind == BandKind::RoomHeading) return;
            ReportBand cont = *roomHead;
            // Only the RoomTitle items are kept, and the first is marked continued.
            cont.items.erase(std::remove_if(cont.items.begin(), cont.items.end(),
                                            [](const ReportItem& i) { return i.name != "RoomTitle"; }),
                             cont.items.end());
            if (!cont.items.empty()) cont.items[0].value += "   (continued)";
            // Kept in made_, so the Placed pointers to this band stay valid.
            made_.push_back(std::move(cont));
            place(made_.back(), linesOf(made_.back()));
            // The column headings are repeated only before part lines of the same room.
            if (next.kind == BandKind::PartLine && partsHead && partsHead->roomId == next.roomId)
                place(*partsHead, linesOf(*partsHead));
        };
        for (const ReportBand& b : doc_.bands) {
            if (!b.visible || b.kind == BandKind::Title || b.kind == BandKind::PageHeader) continue;
            const std::vector<ReportLine>& ls = linesOf(b);
            if (ls.empty()) continue;
            if (b.kind == BandKind::RoomHeading) roomHead = &b;
            if (b.kind == BandKind::PartsTitle) partsHead = &b;
            // A band outside any room ends the room context, so no continuation follows it.
            if (b.roomId == 0) roomHead = partsHead = nullptr;
            // The gap is skipped at the top of a page.
            if (!fresh) y += gapBefore(b.kind);
            std::size_t i = 0;
            while (i < ls.size()) {
                // A take of 0 moves the whole rest to a new page. A fresh page always takes at
                // least one line, so the loop ends.
                const std::size_t take = linesHere(b.kind, ls.size() - i, i == 0, y);
                for (std::size_t k = i; k < i + take; ++k) {
                    pages_.back().lines.push_back(
                        {&b, &ls[k], y, k == i, k + 1 == ls.size() || k + 1 == i + take});
                    y += line_;
                }
                fresh = false;
                i += take;
                if (i < ls.size()) {
                    newPage(b);
                    // This is set after newPage, so continued titles do not count as content and
                    // the fresh-page rules still apply.
                    fresh = true;
                }
            }
        }
    }

    // How many of the `left` lines of a band go on the page from `y` on; 0 moves the band on to
    // the next page. A fresh page takes at least one line.
    std::size_t linesHere(BandKind k, std::size_t left, bool first, double y) const {
        // Whole lines left before the body bottom. The small epsilon keeps an exact fit, such as
        // 10 line heights, from rounding down to 9.
        const std::size_t fits = std::size_t(std::max(0.0, (bodyBottom() - y) / line_ + 1e-6));
        const std::size_t follow = first ? std::size_t(keepWithNext(k)) : 0;
        if (left + follow <= fits) return left;
        // On a page that holds nothing yet, as much as fits goes here, and at least one line even
        // when nothing fits.
        if (fresh_) return std::max<std::size_t>(1, std::min(left, fits));
        const std::size_t kept = std::size_t(keptLines(k));
        // A short totals block (the customer's) stays whole.
        const bool totals = k == BandKind::RoomTotals || k == BandKind::JobTotals;
        // Bands that never split, pages with room for fewer than the kept lines, and totals of up
        // to 20 lines at their start all move on whole.
        if (kept == 0 || fits < kept || (totals && first && left <= kShortTotals)) return 0;
        // Split, leaving at least `kept` lines on either page.
        const std::size_t take = left - fits < kept ? left - kept : fits;
        return take >= kept ? take : 0;
    }

    QFont fontOf(const ReportBand& b, const ReportItem& i) const {
        if (b.kind == BandKind::Title || b.kind == BandKind::PageHeader) {
            if (doc_.titleBar) return title_;
            return i.emphasis ? title_ : body_;
        }
        if (b.kind == BandKind::PartsTitle) return heading_;
        if (i.emphasis) return bold_;
        return body_;
    }

    // Draws one line's texts with their top at `top`.
    void drawTexts(QPainter& p, const ReportBand& b, const ReportLine& l, double top, int page) {
        for (const ReportText& t : l.texts) {
            const ReportItem& i = *t.item;
            QFont f = fontOf(b, i);
            QString s = QString::fromStdString(t.text);
            // Page numbers are filled in while drawing, since only then the page and the total are
            // known.
            if (!t.caption && i.name == "PageCount") s = QString::number(page);
            if (!t.caption && i.name == "PageSet")
                s = QStringLiteral("Page %1 of %2").arg(page).arg(pages_.size());
            // A caption that carries a rule draws the rule in place of its text.
            if (t.caption && i.rule != Rule::None) {
                drawRule(p, i, top);
                continue;
            }
            QFontMetricsF fm(f, &dev_);
            const double captionWidth = fm.horizontalAdvance(QString::fromStdString(i.caption));
            // A value starts after its caption, at the later of the caption's measured end and its
            // length in grid columns. For example, "Qty:" at column 10 ends no earlier than column
            // 14.
            const double captionEnd = x(i.column) + (t.firstLine ? captionWidth : 0);
            const double gridEnd = x(i.column + (t.firstLine ? int(i.caption.size()) : 0));
            double left = t.caption ? x(i.column) : std::max(captionEnd, gridEnd);
            // A text wider than its field is set smaller, never cut.
            // (A letter column keeps the size of its neighbours.)
            if (!t.caption && i.width > kLetterColumn && i.align == Align::Left) {
                const double room = x(i.column + i.width) - left;
                // The font shrinks in quarter points down to 5 pt, and a text still too wide at 5
                // pt is drawn as it is.
                while (fm.horizontalAdvance(s) > room && f.pointSizeF() > kSmallestPoints) {
                    f.setPointSizeF(f.pointSizeF() - 0.25);
                    fm = QFontMetricsF(f, &dev_);
                }
            }
            const double w = fm.horizontalAdvance(s);
            // Right-aligned text ends at the field's right edge but never starts before the
            // caption's end. Centred text centres within the field width.
            if (!t.caption && i.width > 0 && i.align == Align::Right)
                left = std::max(captionEnd, x(i.column + i.width) - w);
            if (!t.caption && i.width > 0 && i.align == Align::Center)
                left = std::max(captionEnd, x(i.column) + (x(i.width) - w) / 2);
            p.setFont(f);
            // The baseline centres the font's height inside the line.
            const double base = top + (line_ - fm.height()) / 2 + fm.ascent();
            p.drawText(QPointF(left, base), s);
        }
    }

    void drawRule(QPainter& p, const ReportItem& i, double top) {
        const bool heavy = i.rule == Rule::Heavy;
        p.save();
        p.setPen(QPen(Qt::black, pt(heavy ? 1.5 : 0.5)));
        const double y = top + line_ / 2;
        // A rule spans its field, or the caption's length in columns when it has no width.
        const double end = i.width > 0 ? x(i.column + i.width) : x(i.column + int(i.caption.size()));
        p.drawLine(QPointF(x(i.column), y), QPointF(end, y));
        p.restore();
    }

    void drawHeader(QPainter& p, int page) {
        const ReportBand* h = headerFor(page);
        if (!h) return;
        // The header's lines are made again for each page, because they are not kept in lines_.
        const std::vector<ReportLine> ls = bandLines(*h);
        p.save();
        if (doc_.titleBar) {
            // Every line of the header band is drawn at the same top inside the 1.6-line bar.
            const QRectF bar(0, 0, width_, line_ * 1.6);
            p.fillRect(bar, doc_.titleBarsBlack ? Qt::black : Qt::white);
            if (!doc_.titleBarsBlack) {
                p.setPen(QPen(Qt::black, pt(0.8)));
                p.drawRect(bar);
            }
            p.setPen(doc_.titleBarsBlack ? Qt::white : Qt::black);
            for (const ReportLine& l : ls)
                drawTexts(p, *h, l, line_ * 0.3, page);
        } else {
            p.setPen(Qt::black);
            double top = 0;
            for (const ReportLine& l : ls) {
                drawTexts(p, *h, l, top, page);
                top += line_;
            }
        }
        p.restore();
    }

    void drawFooter(QPainter& p, int page) {
        p.save();
        const double top = height_ - line_ * 1.2;
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), pt(0.5)));
        p.drawLine(QPointF(0, top), QPointF(width_, top));
        p.setPen(Qt::black);
        p.setFont(body_);
        const QFontMetricsF fm(body_, &dev_);
        const QString s = QStringLiteral("Page %1 of %2").arg(page).arg(pages_.size());
        p.drawText(QPointF(width_ - fm.horizontalAdvance(s), top + pt(2) + fm.ascent()), s);
        p.restore();
    }

    void drawLineShapes(QPainter& p, const Placed& at) {
        const ReportBand& b = *at.band;
        const QRectF row(0, at.y, width_, line_);
        // Only a room heading's first line is shaded.
        if (b.kind == BandKind::RoomHeading && at.first) p.fillRect(row, QColor(0xdd, 0xdd, 0xdd));
        if (b.kind == BandKind::PartLine && b.shaded) {
            // Borders close the band per page, the top border on its first placed line and the
            // bottom border on its last.
            if (b.shadeColour != "white") p.fillRect(row, QColor(0xee, 0xee, 0xee));
            if (b.shadePen) {
                p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), pt(0.4)));
                if (at.first) p.drawLine(row.topLeft(), row.topRight());
                if (at.last) p.drawLine(row.bottomLeft(), row.bottomRight());
            }
        }
        if (b.kind == BandKind::PartsTitle && at.last) {
            p.setPen(QPen(Qt::black, pt(0.6)));
            p.drawLine(row.bottomLeft(), row.bottomRight());
        }
        if (b.columnLines && (b.kind == BandKind::PartLine || b.kind == BandKind::PartsTitle)) {
            p.setPen(QPen(QColor(0x90, 0x90, 0x90), pt(0.4)));
            for (int c : b.columnRules)
                p.drawLine(QPointF(x(c) - unit_ / 2, at.y), QPointF(x(c) - unit_ / 2, at.y + line_));
        }
    }

    void drawPage(QPainter& p, int page) {
        drawHeader(p, page);
        for (const Placed& at : pages_[std::size_t(page) - 1].lines) {
            // Saving and restoring around each line keeps the shape pens from carrying over to its
            // texts.
            p.save();
            drawLineShapes(p, at);
            p.setPen(Qt::black);
            drawTexts(p, *at.band, *at.line, at.y, page);
            p.restore();
        }
        if (doc_.pageFooter) drawFooter(p, page);
    }
};

}  // namespace

QPageLayout reportPageLayout(const ReportDocument& doc) {
    // Letter pages with half-inch margins on every side, turned to landscape on request.
    return QPageLayout(QPageSize(QPageSize::Letter),
                       doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
}

int renderReportDocument(const ReportDocument& doc, QPagedPaintDevice& device) {
    // The layout must be set before Printer reads the device's size and resolution.
    device.setPageLayout(reportPageLayout(doc));
    return Printer(doc, device).run();
}

void writeReportPdf(const ReportDocument& doc, const std::string& path) {
    // Renders into memory, so that if rendering throws, nothing is written to the path.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("Lumenta"));
        pdf.setTitle(QString::fromStdString(doc.title));
        renderReportDocument(doc, pdf);
    }
    writeFileAtomically(path, buffer.data().toStdString());
}

}  // namespace lumenta
