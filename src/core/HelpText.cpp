/*
 * Builds the help text README.TXT line by line, so that each topic's list entry and text start on
 * the fixed lines the help viewer jumps to. kBodies holds each topic's title and body, and
 * helpTopics pairs them by index with the line numbers of the list entry and of the text. helpText
 * fills a 460-line grid with the intro, the TOPICS heading, the list entries and the bodies, and
 * joins the grid with "\r\n". Lines nothing is written to stay empty, so a topic's text keeps its
 * line however short the topics before it are.
 */
#include "core/HelpText.h"

namespace lumenta {

namespace {

// Entry i belongs to the i-th entry of helpTopics' list and text arrays, so the order here must
// match theirs.
struct TopicBody {
    const char* title;
    // Each body must fit, with its title and underline, in the lines before the next topic's
    // textLine, or it would overwrite that topic's title.
    const char* body;  // lines separated by '\n'
};

const TopicBody kBodies[] = {
    {"Getting Started", "Double click the disclaimer on the Forms page to start.\nThe Quotes page then lists your quotes, newest last."},
    {"The Quotes Page", "Pick a quote in the list to make it the current quote.\nNew Quote, Copy and Delete work on the list."},
    {"New Quote", "Press New Quote, fill in the customer and press Accept.\nThe quote gets the next number and a room named Kitchen."},
    {"Copy a Quote", "Copy makes a new quote with the same rooms, parts and add-ons."},
    {"Delete a Quote", "Delete removes the current quote with all its rooms and parts.\nQuote 1 and a quote in use on another workstation cannot be deleted."},
    {"The Customer Page", "Customer name, addresses, telephone numbers and dates of the quote."},
    {"The Rooms Page", "Each quote is divided into rooms. Add, rename and delete rooms here."},
    {"Room Parameters", "Door style first, then catalog, species, box, doors, drawer fronts,\nfinish, sheen and hardware. Choices that do not fit the style are refused."},
    {"The Cabinets Page", "Pick cabinets from the catalog tree and add them to the room."},
    {"The Catalog Tree", "Open a group of the tree and double click a cabinet to add it."},
    {"Searching Cabinets", "Type the first letters of a cabinet name to find it."},
    {"Modifying a Cabinet", "Modify adds modifications with sizes and quantities,\nand sets the finished, hinge and blind sides."},
    {"Custom Items by Dimension", "Custom sizes are priced by their area."},
    {"Add-Ons", "Add-ons are extra items of the quote with their own taxes."},
    {"Viewing and Printing", "View shows a document on screen, Print sends it to the printer."},
    {"Customer Quote", "The customer quote shows the customer prices."},
    {"Detailed Quote", "The detailed quote lists every part with its modifications."},
    {"Purchase Order", "The purchase order is what the manufacturer receives."},
    {"Invoice", "The invoice shows the prices with taxes, freight and installation."},
    {"Sending a Purchase Order", "Transmit sends the current quote to the manufacturer.\nA sent quote cannot be changed any more."},
    {"Program Updates", "After the start the program checks for newer price and program versions."},
    {"Backing Up Quotes", "Backup copies every quote into a set of files."},
    {"Restoring Quotes", "Restore reads a backup set back into the quote store."},
    {"Exporting a Quote", "Export copies one quote into a set of files for another workstation."},
    {"Importing a Quote", "Import reads an exported quote as a new quote."},
    {"Importing Cabinet Lists", "Cabinet lists of design programs can be imported into a room."},
    {"Program Setup", "Options/Setup holds the dealer's address, multipliers, freight,\ninstallation and tax."},
    {"Client Settings", "Each user may keep their own settings of the program."},
    {"Users and Logon", "When logon is required, each user enters a name and a password."},
    {"The Client Log", "The program records in LogFiles what was done with quotes."},
};

// Splits at every '\n' and always keeps the last piece, so a text without '\n' gives one line,
// "a\nb" gives "a" and "b", and a trailing '\n' or an empty text adds an empty line.
std::vector<std::string> splitLines(const char* text) {
    std::vector<std::string> out;
    std::string cur;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += *p;
        }
    }
    // The piece after the last break (or the whole text when there is none) is pushed here.
    out.push_back(cur);
    return out;
}

}  // namespace

const std::vector<HelpTopic>& helpTopics() {
    // Built once on first use; later calls return the same vector.
    static const std::vector<HelpTopic> topics = [] {
        // The list lines run from just after the TOPICS heading and underline (kHelpTopicsLine 35
        // and 36) up to 74.
        const int list[] = {37, 39, 40, 41, 42, 44, 46, 48, 49, 50, 51, 52, 53, 54, 55,
                            56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 68, 70, 72, 74};
        // Text starts in step with list; each gap must hold the topic's title, its underline and
        // its body lines. The first topic, for example, starts at 76: its title is on 76, the
        // underline on 77 and its two body lines on 78 and 79, before the next topic at 80.
        const int text[] = {76,  80,  91,  106, 126, 138, 150, 154, 160, 171, 187, 198, 220, 242, 246,
                            254, 271, 279, 302, 306, 333, 360, 364, 370, 385, 402, 417, 428, 432, 445};
        std::vector<HelpTopic> v;
        // list, text and kBodies are read with the same index, so all three must have the same
        // number of entries (30).
        for (std::size_t i = 0; i < std::size(list); ++i) v.push_back({list[i], text[i], kBodies[i].title});
        return v;
    }();
    return topics;
}

std::string helpText() {
    std::vector<std::string> lines(460);
    const char* intro[] = {"", "Lumenta", "=======", "", "Quoting and ordering program for the dealers of Drovik cabinets.", "",
                           "This file is the program's help. Choose a topic in the list below,", "or scroll through the text."};
    for (std::size_t i = 0; i < std::size(intro); ++i) lines[i] = intro[i];
    lines[kHelpTopicsLine] = "TOPICS";
    lines[kHelpTopicsLine + 1] = "------";
    const auto& topics = helpTopics();
    for (std::size_t i = 0; i < topics.size(); ++i) {
        // List entries are indented by three blanks, body lines by two.
        lines[static_cast<std::size_t>(topics[i].listLine)] = std::string("   ") + topics[i].title;
        std::size_t at = static_cast<std::size_t>(topics[i].textLine);
        lines[at++] = topics[i].title;
        // The underline has as many '-' as the title has bytes, for example 15 for "Getting
        // Started".
        lines[at++] = std::string(std::char_traits<char>::length(topics[i].title), '-');
        for (const auto& l : splitLines(kBodies[i].body)) lines[at++] = "  " + l;
    }
    std::string out;
    // Each line, the last one and the empty ones included, ends with "\r\n", so the text always
    // has 460 line breaks.
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

}  // namespace lumenta
